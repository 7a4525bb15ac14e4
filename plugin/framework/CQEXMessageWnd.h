#pragma once
#include <base/BaseTypes.h>

#include <string>

// The owner of the message boxes that the text services show. There is no
// desktop window in the headless host: whoever hands an owner window to an
// analyser or the calculator hands an object that can show a box (the
// plug-in's adapter over the host's message boxes; a recorder in tests).
// Without an owner no box can be shown, and none is.
class CQEXMessageWnd
{
public:
    // Button and icon bits, with the values the message box calls use.
    static constexpr UINT MbOk = 0x0000;
    static constexpr UINT MbIconInformation = 0x0040;
    // The answer of an OK box.
    static constexpr int IdOk = 1;

    virtual ~CQEXMessageWnd() = default;

    // Shows one modal box and returns the button the user chose.
    virtual int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) = 0;
};
