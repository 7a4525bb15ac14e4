/*
 * Each time function splits its integer time value with CLocalTime::Split into a std::tm. RunPart
 * gives one field plus an offset, and timeformat writes the parts through CLocalTime::Format. A
 * failed split gives 0 for date parts, -1 for clock parts and the empty text for timeformat.
 */
#include <text/CQEXTimeFunctions.h>

#include <base/CLocalTime.h>
#include <text/CQEXFunctionCall.h>

#include <cstdint>
#include <ctime>

namespace
{
int RunCurTime(CQEXFunctionCall& call)
{
    return call.SetIValue(CQEXTimeFunctions::ToTimeValue(CLocalTime::Now()));
}

// One calendar part of a time value: the field, what is added to it, and the
// value for a time without a local time.
template <int std::tm::*Field, int Offset, int None>
int RunPart(CQEXFunctionCall& call)
{
    std::tm parts = {};
    if (!CLocalTime::Split(call.GetIValue(0), parts))
        return call.SetIValue(None);
    // tm_year counts from 1900, and tm_mon and tm_wday count from 0. So week gives 1 for Sunday up
    // to 7 for Saturday.
    return call.SetIValue(parts.*Field + Offset);
}

int RunTimeFormat(CQEXFunctionCall& call)
{
    std::tm parts = {};
    if (!CLocalTime::Split(call.GetIValue(0), parts))
        return call.SetSValue(std::wstring());
    return call.SetSValue(
        CLocalTime::Format(parts, call.GetSValue(1), CQEXTimeFunctions::MaxFormatLength));
}

const CQEXFunctionEntry kTimeFunctions[] = {
    {L"curtime", 0, RunCurTime},
    {L"year", 1, RunPart<&std::tm::tm_year, 1900, 0>},
    {L"month", 1, RunPart<&std::tm::tm_mon, 1, 0>},
    {L"day", 1, RunPart<&std::tm::tm_mday, 0, 0>},
    {L"hour", 1, RunPart<&std::tm::tm_hour, 0, -1>},
    {L"minute", 1, RunPart<&std::tm::tm_min, 0, -1>},
    {L"second", 1, RunPart<&std::tm::tm_sec, 0, -1>},
    {L"week", 1, RunPart<&std::tm::tm_wday, 1, 0>},
    {L"timeformat", 2, RunTimeFormat},
};
}

std::span<const CQEXFunctionEntry> CQEXTimeFunctions::GetTable()
{
    return kTimeFunctions;
}

int CQEXTimeFunctions::ToTimeValue(long long t)
{
    // The uint32_t cast keeps the low 32 bits, and int reads them as two's complement, so 2^31
    // seconds becomes -2^31.
    return static_cast<int>(static_cast<std::uint32_t>(t));
}
