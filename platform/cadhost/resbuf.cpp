/*
 * Allocates result buffers and their owned texts with new, and frees a whole rbnext chain,
 * deleting each text-type buffer's string before the buffer itself.
 */
#include <cadhost/resbuf.h>

#include <cwchar>

wchar_t* acutNewString(const wchar_t* text)
{
    // A null text copies as an empty one.
    const wchar_t* source = text ? text : L"";
    size_t length = std::wcslen(source);
    wchar_t* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, source, length + 1);
    return copy;
}

resbuf* acutNewRb(int type)
{
    resbuf* rb = new resbuf;
    rb->restype = type;
    if (acutRbHoldsText(type))
        rb->resval.rstring = acutNewString(L"");
    return rb;
}

int acutRelRb(resbuf* rb)
{
    while (rb)
    {
        resbuf* next = rb->rbnext;
        if (acutRbHoldsText(rb->restype))
            delete[] rb->resval.rstring;
        delete rb;
        rb = next;
    }
    return RTNORM;
}
