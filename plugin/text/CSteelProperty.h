#pragma once
#include <text/CSteelStandAddDec.h>

// One bar diameter of the rebar table: its measured sizes (mm), section area
// (cm²), mass per metre (kg) and the hook and bend values of grades 0 to 3.
class CSteelProperty
{
public:
    static constexpr int GradeCount = 4;

    void InitParam(double diameter, double outer, double inner, double area, double mass);

    double m_dDiameter = 0.0;
    double m_dOuter = 0.0;
    double m_dInner = 0.0;
    double m_dArea = 0.0;
    double m_dMass = 0.0;
    CSteelStandAddDec m_arrGrade[GradeCount];
};
