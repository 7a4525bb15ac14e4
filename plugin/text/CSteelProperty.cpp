/*
 * Sets one bar diameter's five measured values and leaves its grade values untouched.
 */
#include <text/CSteelProperty.h>

void CSteelProperty::InitParam(double diameter, double outer, double inner, double area, double mass)
{
    m_dDiameter = diameter;
    m_dOuter = outer;
    m_dInner = inner;
    m_dArea = area;
    m_dMass = mass;
}
