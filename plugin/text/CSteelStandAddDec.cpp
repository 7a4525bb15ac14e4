/*
 * Copies one grade's six hook and bend values, each argument into the field of its own name.
 */
#include <text/CSteelStandAddDec.h>

void CSteelStandAddDec::InitParam(double hook90, double hook135, double hook180, double bend45,
                                  double bend90, double largeBend90)
{
    m_dHook90 = hook90;
    m_dHook135 = hook135;
    m_dHook180 = hook180;
    m_dBend45 = bend45;
    m_dLargeBend90 = largeBend90;
    m_dBend90 = bend90;
}
