#pragma once
// The text that explains a failing registry call, per thread, as Win32 keeps
// its last error: the store notes why it failed while a call runs, and the
// call's end keeps that text (or a plain description of its status) as the
// thread's last error text.
#include <base/BaseTypes.h>

#include <string>

class CRegError
{
public:
    virtual ~CRegError() = default;

    // Starts a call: forgets what an earlier call noted.
    static void BeginCall();
    // The reason for the current call's failure, with the file it concerns.
    static void Note(const std::wstring& text);
    // Ends a call with its status; a failure becomes the thread's last error.
    static LONG EndCall(LONG status);
    static std::wstring LastText();
    // A plain description of a status code.
    static std::wstring Describe(LONG status);
};
