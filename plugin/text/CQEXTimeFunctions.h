#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>

// The time functions of the expression language. A time value is a whole
// number of seconds since 1970-01-01 00:00:00 UTC in the 32-bit integer
// type; its calendar parts are taken in the local time zone (TZ).
class CQEXTimeFunctions
{
public:
    // Longest text that timeformat gives; a longer one is empty.
    static constexpr int MaxFormatLength = 127;

    virtual ~CQEXTimeFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();
    // The low 32 bits of a time of the platform, as the integer type keeps it.
    static int ToTimeValue(long long t);
};
