#pragma once

// The hook and bend values of one grade for one bar diameter, in
// centimetres; -1 where the table has no value.
class CSteelStandAddDec
{
public:
    // The fifth value is the plain 90° bend and the sixth the large one,
    // the other way round from the fields' order.
    void InitParam(double hook90, double hook135, double hook180, double bend45, double bend90,
                   double largeBend90);

    double m_dHook90 = -1.0;
    double m_dHook135 = -1.0;
    double m_dHook180 = -1.0;
    double m_dBend45 = -1.0;
    double m_dLargeBend90 = -1.0;
    double m_dBend90 = -1.0;
};
