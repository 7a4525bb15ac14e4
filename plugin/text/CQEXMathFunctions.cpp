#include <text/CQEXMathFunctions.h>

#include <base/CCrtRand.h>
#include <text/CQEXFunctionCall.h>

#include <climits>
#include <cmath>

namespace
{
constexpr double kPi = CQEXMathFunctions::Pi;

double Radians(double x) { return x * kPi / 180.0; }
double Degrees(double x) { return x * 180.0 / kPi; }
double Sin(double x) { return std::sin(Radians(x)); }
double Cos(double x) { return std::cos(Radians(x)); }
double Tan(double x) { return std::tan(Radians(x)); }
double Asin(double x) { return std::asin(x) * CQEXMathFunctions::DegreesPerRadian; }
double Acos(double x) { return std::acos(x) * CQEXMathFunctions::DegreesPerRadian; }
double Atan(double x) { return std::atan(x) * CQEXMathFunctions::DegreesPerRadian; }
double Abs(double x) { return std::fabs(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Pow2(double x) { return x * x; }
double Pow3(double x) { return x * x * x; }
double Area(double r) { return kPi * r * r; }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
// Cutting toward zero is exact for every double; a 32-bit intermediate
// would turn values beyond its range into wrong numbers.
double Int(double x) { return std::trunc(x); }

// An odd multiple of 90 degrees: x less 180 times x/180 cut toward zero.
bool TanRefused(double x)
{
    double rest = x - 180.0 * std::trunc(x / 180.0);
    return rest == 90.0 || rest == -90.0;
}
bool OutsideUnit(double x) { return x < -1.0 || x > 1.0; }
bool Negative(double x) { return x < 0.0; }
bool NotPositive(double x) { return x <= 0.0; }

constexpr wchar_t kTanText[] = L"tan函数的参数不能为κπ＋π/2";
constexpr wchar_t kAsinText[] = L"asin函数的参数必须位于区间[-1,1]";
constexpr wchar_t kAcosText[] = L"acos函数的参数必须位于区间[-1,1]";
constexpr wchar_t kSqrtText[] = L"sqrt函数的参数必须大于或等于0";
constexpr wchar_t kLogText[] = L"log函数的参数必须大于0";
constexpr wchar_t kLog10Text[] = L"log10函数的参数必须大于0";

template <double (*F)(double)>
int RunReal(CQEXFunctionCall& call)
{
    return call.SetDValue(F(call.GetDValue(0)));
}

template <double (*F)(double), bool (*Refused)(double), const wchar_t* Text>
int RunCheckedReal(CQEXFunctionCall& call)
{
    double x = call.GetDValue(0);
    if (Refused(x))
        return call.Refuse(Text);
    return call.SetDValue(F(x));
}

int RunIf(CQEXFunctionCall& call)
{
    return call.CopyValue(call.GetOValue(0) ? 1 : 2);
}

int RunTrue(CQEXFunctionCall& call) { return call.SetOValue(1); }
int RunFalse(CQEXFunctionCall& call) { return call.SetOValue(0); }
int RunNot(CQEXFunctionCall& call) { return call.SetOValue(call.GetOValue(0) ? 0 : 1); }
int RunPi(CQEXFunctionCall& call) { return call.SetDValue(kPi); }

int RunPow(CQEXFunctionCall& call)
{
    return call.SetDValue(std::pow(call.GetDValue(0), call.GetDValue(1)));
}

int RunFact(CQEXFunctionCall& call)
{
    int n = call.GetIValue(0);
    if (n > CQEXMathFunctions::MaxFact)
        return call.Refuse(L"fact函数的参数不能大于12");
    return call.SetIValue(CQEXMathFunctions::Base_fact(n));
}

// The remainder takes the sign of n. The smallest int by -1 has no 32-bit
// quotient, but its remainder is plainly 0.
int RunMod(CQEXFunctionCall& call)
{
    int n = call.GetIValue(0);
    int m = call.GetIValue(1);
    if (m == 0)
        return call.Refuse(L"mod函数除数不得为0");
    return call.SetIValue(m == -1 ? 0 : n % m);
}

// 0 and 1 included: the generator's largest value divided by itself.
int RunRand(CQEXFunctionCall& call)
{
    return call.SetDValue(CCrtRand::Rand() / 32767.0);
}

// Scales x by 10^d, applies cut, scales back. A scaled value that is not
// finite has no decimals left to cut, so x stays.
double Scaled(double x, int d, double (*cut)(double))
{
    double scale = std::pow(10.0, d);
    double scaled = x * scale;
    return std::isfinite(scaled) ? cut(scaled) / scale : x;
}

// Adding a half and cutting rounds half up where that sum is not negative;
// below it, halves round away from zero instead of toward it.
double RoundHalf(double scaled)
{
    return scaled + 0.5 >= 0.0 ? std::trunc(scaled + 0.5) : -std::trunc(0.5 - scaled);
}

int RunRound(CQEXFunctionCall& call)
{
    int d = call.GetIValue(1);
    if (d < 0)
        return call.Refuse(L"round函数小数位数不能为负数");
    return call.SetDValue(Scaled(call.GetDValue(0), d, RoundHalf));
}

int RunTrunc(CQEXFunctionCall& call)
{
    int d = call.GetIValue(1);
    if (d < 0)
        return call.Refuse(L"trunc函数小数位数不能为负数");
    return call.SetDValue(Scaled(call.GetDValue(0), d, Int));
}

int RunSign(CQEXFunctionCall& call)
{
    double x = call.GetDValue(0);
    return call.SetIValue(x < 0.0 ? -1 : (x > 0.0 ? 1 : 0));
}

int RunMax(CQEXFunctionCall& call)
{
    double value = call.GetDValue(0);
    for (int i = 1; i < call.GetParamSize(); ++i)
        if (call.GetDValue(i) > value)
            value = call.GetDValue(i);
    return call.SetDValue(value);
}

int RunMin(CQEXFunctionCall& call)
{
    double value = call.GetDValue(0);
    for (int i = 1; i < call.GetParamSize(); ++i)
        if (call.GetDValue(i) < value)
            value = call.GetDValue(i);
    return call.SetDValue(value);
}

int RunAverage(CQEXFunctionCall& call)
{
    double sum = 0.0;
    for (int i = 0; i < call.GetParamSize(); ++i)
        sum += call.GetDValue(i);
    return call.SetDValue(sum / call.GetParamSize());
}

// and and or never reach the table: the analyser computes them itself, so
// that it can stop at the deciding argument.
const CQEXFunctionEntry kMathFunctions[] = {
    {L"if", 3, RunIf},
    {L"true", 0, RunTrue},
    {L"false", 0, RunFalse},
    {L"not", 1, RunNot},
    {L"pi", 0, RunPi},
    {L"radians", 1, RunReal<Radians>},
    {L"degrees", 1, RunReal<Degrees>},
    {L"sin", 1, RunReal<Sin>},
    {L"cos", 1, RunReal<Cos>},
    {L"tan", 1, RunCheckedReal<Tan, TanRefused, kTanText>},
    {L"asin", 1, RunCheckedReal<Asin, OutsideUnit, kAsinText>},
    {L"acos", 1, RunCheckedReal<Acos, OutsideUnit, kAcosText>},
    {L"atan", 1, RunReal<Atan>},
    {L"abs", 1, RunReal<Abs>},
    {L"sqrt", 1, RunCheckedReal<Sqrt, Negative, kSqrtText>},
    {L"pow2", 1, RunReal<Pow2>},
    {L"pow3", 1, RunReal<Pow3>},
    {L"pow", 2, RunPow},
    {L"area", 1, RunReal<Area>},
    {L"floor", 1, RunReal<Floor>},
    {L"ceil", 1, RunReal<Ceil>},
    {L"int", 1, RunReal<Int>},
    {L"exp", 1, RunReal<Exp>},
    {L"log", 1, RunCheckedReal<Log, NotPositive, kLogText>},
    {L"log10", 1, RunCheckedReal<Log10, NotPositive, kLog10Text>},
    {L"fact", 1, RunFact},
    {L"mod", 2, RunMod},
    {L"rand", 0, RunRand},
    {L"round", 2, RunRound},
    {L"trunc", 2, RunTrunc},
    {L"sign", 1, RunSign},
    {L"max", CQEXFunctionEntry::AtLeastOne, RunMax},
    {L"min", CQEXFunctionEntry::AtLeastOne, RunMin},
    {L"average", CQEXFunctionEntry::AtLeastOne, RunAverage},
};
}

std::span<const CQEXFunctionEntry> CQEXMathFunctions::GetTable()
{
    return kMathFunctions;
}

int CQEXMathFunctions::Base_fact(int n)
{
    long long product = 1;
    for (int i = 2; i <= n && product <= INT_MAX; ++i)
        product *= i;
    return product > INT_MAX ? INT_MAX : static_cast<int>(product);
}
