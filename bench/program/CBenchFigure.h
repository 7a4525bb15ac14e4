#pragma once
#include <vector>

// One figure of a benchmark per round, each with the machine's load (the
// one-minute average) when it was taken; the minimum and the median.
class CBenchFigure
{
public:
    double Add(double value);
    double Min() const;
    double Median() const;
    double Value(int round) const { return m_values[round]; }
    double Load(int round) const { return m_loads[round]; }

    static double LoadAverage();

private:
    std::vector<double> m_values;
    std::vector<double> m_loads;
};
