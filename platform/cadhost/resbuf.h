#pragma once

// A result buffer: one typed value handed between a plug-in and the host (a
// system variable's value). A text it holds belongs to the buffer and is
// released with it by acutRelRb.
constexpr int RTDXF0 = 0;   // a DXF type name in a selection filter
constexpr int RTNONE = 5000;
constexpr int RTREAL = 5001;
constexpr int RT3DPOINT = 5009;
constexpr int RTSHORT = 5003;
constexpr int RTSTR = 5005;

// Status codes of the editor calls.
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;

struct resbuf
{
    resbuf* rbnext = nullptr;
    int restype = RTNONE;
    union
    {
        short rint;
        double rreal;
        double rpoint[3];
        wchar_t* rstring;
    } resval{};
};

// Buffers of these types own a text: RTSTR and the DXF codes 0..9.
constexpr bool acutRbHoldsText(int type)
{
    return type == RTSTR || (type >= 0 && type <= 9);
}

// A buffer of the given type holding a zero value (an empty text for a text type).
resbuf* acutNewRb(int type);
// Releases the chain and the texts it holds; null is allowed.
int acutRelRb(resbuf* rb);
// A copy of the text that the buffer may own.
wchar_t* acutNewString(const wchar_t* text);
