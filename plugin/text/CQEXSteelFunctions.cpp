/*
 * Supplies the table of rebar functions the expression language can call, each entry pairing a
 * name and an argument count with a runner. Every runner builds a fresh CQEXSteelPropInfo with its
 * default settings and reads its arguments from the call as integers. It then either sets a real
 * or truth result, or refuses with one of two messages. The templates fix, at compile time, the
 * looked-up size, the hook angle, or the bend angle and large flag, so several table rows share
 * one runner body.
 */
#include <text/CQEXSteelFunctions.h>

#include <text/CQEXFunctionCall.h>
#include <text/CQEXSteelPropInfo.h>

namespace
{
constexpr wchar_t kNotStandard[] = L"非标准钢筋直径";
constexpr wchar_t kBadGrade[] = L"第二个参数钢筋等级必须为1～4";

int RunStandard(CQEXFunctionCall& call)
{
    // strd never refuses; it answers 1 for a diameter in the built-in rows and 0 otherwise.
    return call.SetOValue(CQEXSteelPropInfo().IsStandRadio(call.GetIValue(0)));
}

// A value of one standard bar: inner or outer diameter, mass per metre.
double IntRadio(CQEXSteelPropInfo& info, int d) { return info.GetIntRadio(d); }
double OutRadio(CQEXSteelPropInfo& info, int d) { return info.GetOutRadio(d); }
double Density(CQEXSteelPropInfo& info, int d) { return info.GetDensity(d); }

template <double (*Get)(CQEXSteelPropInfo&, int)>
int RunSize(CQEXFunctionCall& call)
{
    CQEXSteelPropInfo info;
    const int d = call.GetIValue(0);
    if (!info.IsStandRadio(d))
        return call.Refuse(kNotStandard);
    // The diameter is checked first, because the size getters answer 0.0 rather than refusing for
    // a diameter not in the rows.
    return call.SetDValue(Get(info, d));
}

// Diameter first, then grade; 0 or the refusal code.
int CheckBar(CQEXFunctionCall& call, const CQEXSteelPropInfo& info, int d, int grade)
{
    if (!info.IsStandRadio(d))
        return call.Refuse(kNotStandard);
    if (grade < 1 || grade > 4)
        return call.Refuse(kBadGrade);
    return 0;
}

template <int Angle>
int RunHook(CQEXFunctionCall& call)
{
    CQEXSteelPropInfo info;
    const int d = call.GetIValue(0);
    const int grade = call.GetIValue(1);
    // A nonzero refusal code from CheckBar is returned to the caller as the function's result, and
    // no value is set.
    if (int refused = CheckBar(call, info, d, grade))
        return refused;
    // The language numbers grades 1 to 4 while the table uses 0 to 3, hence grade - 1; the arc and
    // straight lengths are not wanted here.
    return call.SetDValue(info.GetIncrease(grade - 1, d, Angle, nullptr, nullptr));
}

template <int Angle, int Large>
int RunBend(CQEXFunctionCall& call)
{
    CQEXSteelPropInfo info;
    const int d = call.GetIValue(0);
    const int grade = call.GetIValue(1);
    if (int refused = CheckBar(call, info, d, grade))
        return refused;
    // Large is 1 only for stde90m, which reads the large 90-degree bend instead of the ordinary
    // one.
    return call.SetDValue(info.GetDecrease(grade - 1, d, Angle, Large));
}

const CQEXFunctionEntry kSteelFunctions[] = {
    {L"strd", 1, RunStandard},
    {L"stir", 1, RunSize<IntRadio>},
    {L"stor", 1, RunSize<OutRadio>},
    {L"stds", 1, RunSize<Density>},
    {L"stin90", 2, RunHook<90>},
    {L"stin135", 2, RunHook<135>},
    {L"stin180", 2, RunHook<180>},
    {L"stde45", 2, RunBend<45, 0>},
    {L"stde90", 2, RunBend<90, 0>},
    {L"stde90m", 2, RunBend<90, 1>},
};
}

std::span<const CQEXFunctionEntry> CQEXSteelFunctions::GetTable()
{
    return kSteelFunctions;
}
