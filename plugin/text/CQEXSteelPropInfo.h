#pragma once
#include <text/CSteelProperty.h>

#include <span>
#include <vector>

// The rebar property table: seventeen standard bar diameters with their
// sizes, mass and per-grade hook and bend values, and the rules that give a
// hook's added length, a bend's taken length and a link length, from the
// table or from formulas. Diameters d are nominal millimetres, grades g are
// 0 to 3, angles degrees, and every length result is in centimetres.
//
// The settings are public fields: add-ins choose snapping, formula mode and
// factors by setting them after construction.
class CQEXSteelPropInfo
{
public:
    // The constant that turns degrees into radians here; not the double's pi.
    static constexpr double Pi = 3.1415926535;

    CQEXSteelPropInfo();
    virtual ~CQEXSteelPropInfo();

    // Against the built-in table, whatever this object's copy holds.
    int IsStandRadio(int d) const;
    double GetIntRadio(const int& d) const;
    double GetOutRadio(const int& d) const;

    double GetDensity(const int& d);
    int GetSteelRadioList(std::vector<int>& list, int g);
    double GetSteelLink(int g, int d, int type) const;
    // arc and straight (either may be null) receive the hook's arc and
    // straight lengths; they are left alone when the result is 0 for an
    // angle out of range or a diameter not in the table.
    double GetIncrease(int g, int d, double angle, double* arc = nullptr,
                       double* straight = nullptr) const;
    double GetDecrease(int g, int d, double angle, int large) const;

    std::vector<CSteelProperty> m_arrSteel;
    int m_nIncreaseSnap;
    int m_nDecreaseSnap;
    int m_nIncreaseSnapMode;
    int m_nDecreaseSnapMode;
    double m_dStraightBelow135;
    double m_dStraightAbove135;
    int m_nRoundHeavyMass;
    int m_nFormulaMode;
    int m_nStepRound;
    double m_dBend90Factor[CSteelProperty::GradeCount];
    double m_dBendFactor[CSteelProperty::GradeCount];
    double m_dHookBendFactor[CSteelProperty::GradeCount];
    double m_dHookStraight90;
    double m_dHookStraight135;
    double m_dHookStraight180;
    int m_nLinkBase;
    double m_dLinkFactor0;
    double m_dLinkFactor1;
    double m_dLinkGradeFactor[CSteelProperty::GradeCount];

protected:
    void InitParam();
    void InitSteelProperty(std::vector<CSteelProperty>& table) const;
    const CSteelProperty* GetProperty(const int& d) const;

    double GetIncreaseByGrid(int g, int d, double angle, double* arc, double* straight) const;
    double GetIncreaseByFormula(int g, int d, double angle, double* arc, double* straight) const;
    double GetDecreaseByGrid(int g, int d, double angle, int large) const;
    double GetDecreaseByFormula(int g, int d, double angle, int large) const;

private:
    static bool IsGrade(int g);
    static double Round(double value, int digits);
    double StepRound(double value) const;
    static double SnapAngle(double angle, std::span<const double> standards, int mode);
    double SnapIncrease(double angle) const;
    double SnapDecrease(double angle) const;
    double HookByFixedRadius(int g, int d, double angle, double* arc, double* straight) const;
};
