/*
 * Stores each round's figure beside the load average read at that moment, and reduces the figures
 * to their minimum or median.
 */
#include "CBenchFigure.h"

#include <algorithm>
#include <fstream>

double CBenchFigure::Add(double value)
{
    m_values.push_back(value);
    m_loads.push_back(LoadAverage());
    return value;
}

double CBenchFigure::Min() const
{
    return *std::min_element(m_values.begin(), m_values.end());
}

double CBenchFigure::Median() const
{
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper middle value: four sorted values give index 2.
    return sorted[sorted.size() / 2];
}

double CBenchFigure::LoadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}
