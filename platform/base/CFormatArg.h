/*
 * Each constructor records the kind and fills only that kind's field: signed integers and wchar_t
 * in m_int, unsigned ones in m_uint, reals in m_real, and texts as a pointer.
 */
#pragma once
#include <string>

// One argument of CStrUtil::Format; built implicitly from the usual types.
class CFormatArg
{
public:
    enum Kind { Int, UInt, Real, Text, Char };
    CFormatArg(int v) : m_kind(Int), m_int(v) {}
    CFormatArg(long v) : m_kind(Int), m_int(v) {}
    CFormatArg(long long v) : m_kind(Int), m_int(v) {}
    CFormatArg(unsigned v) : m_kind(UInt), m_uint(v) {}
    CFormatArg(unsigned long v) : m_kind(UInt), m_uint(v) {}
    CFormatArg(unsigned long long v) : m_kind(UInt), m_uint(v) {}
    CFormatArg(double v) : m_kind(Real), m_real(v) {}
    CFormatArg(wchar_t v) : m_kind(Char), m_int(v) {}
    CFormatArg(const wchar_t* v) : m_kind(Text), m_text(v ? v : L"") {}
    // Keeps only c_str's pointer, so the string must live until Format has read it.
    CFormatArg(const std::wstring& v) : m_kind(Text), m_text(v.c_str()) {}

    Kind m_kind;
    long long m_int = 0;
    unsigned long long m_uint = 0;
    double m_real = 0.0;
    const wchar_t* m_text = L"";
};
