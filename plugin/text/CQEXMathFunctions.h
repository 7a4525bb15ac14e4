#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>

// The logical and numeric functions of the expression language. Angles are
// in degrees, converted with the system's ten-decimal pi, not the double's.
class CQEXMathFunctions
{
public:
    static constexpr double Pi = 3.1415926535;
    static constexpr double DegreesPerRadian = 57.29577951471995;
    // Largest n whose factorial an integer result holds.
    static constexpr int MaxFact = 12;

    virtual ~CQEXMathFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();
    // n! for n up to MaxFact, 1 below 2, clamped to the int range above.
    static int Base_fact(int n);
};
