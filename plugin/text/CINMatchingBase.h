#pragma once

// The rules by which commands pick objects: a property compared with the
// user's value under a rule code. Integers and reals follow one set of
// numeric rules, written once here; an unknown code matches nothing, so a
// bad profile value never makes a command work on every object.
class CINMatchingBase
{
public:
    virtual ~CINMatchingBase() = default;

protected:
    // Codes 1 to 6 and 10 against r, 11 to 18 against lo and hi.
    template <class T>
    static int IsNumberMatch(T x, T r, T lo, T hi, int code);
    // Codes 11 to 18: the four intervals with closed or open ends, each
    // followed by its complement.
    template <class T>
    static int IsNumberInRange(T x, T lo, T hi, int code);

private:
    struct RangeRule
    {
        int m_nCode;
        bool m_bLowClosed;
        bool m_bHighClosed;
        bool m_bInside;
    };
    static constexpr RangeRule s_rangeRules[] = {
        {11, true, true, true},   {12, true, true, false},  {13, true, false, true},
        {14, true, false, false}, {15, false, true, true},  {16, false, true, false},
        {17, false, false, true}, {18, false, false, false},
    };

    // |x| without the overflow of the smallest int.
    static long long Magnitude(int x) { return x < 0 ? -static_cast<long long>(x) : x; }
    static double Magnitude(double x) { return x < 0 ? -x : x; }
};

template <class T>
int CINMatchingBase::IsNumberMatch(T x, T r, T lo, T hi, int code)
{
    switch (code)
    {
    case 1: return x == r;
    case 2: return x != r;
    case 3: return x > r;
    case 4: return x >= r;
    case 5: return x < r;
    case 6: return x <= r;
    case 10: return Magnitude(x) == r;
    default: return IsNumberInRange(x, lo, hi, code);
    }
}

template <class T>
int CINMatchingBase::IsNumberInRange(T x, T lo, T hi, int code)
{
    for (const RangeRule& rule : s_rangeRules)
    {
        if (rule.m_nCode != code)
            continue;
        bool inside = (rule.m_bLowClosed ? x >= lo : x > lo) && (rule.m_bHighClosed ? x <= hi : x < hi);
        return inside == rule.m_bInside;
    }
    return 0;
}
