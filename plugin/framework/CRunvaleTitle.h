#pragma once
#include <string>

// The host window's title while the plug-in is loaded: the title found is
// saved cut before its first "-" (so "AutoCAD 2007 - [a.dxf]" is saved as
// "AutoCAD 2007"), the window says "AutoCAD（紫檀木批量处理中）", and the saved
// title comes back when the plug-in goes.
class CRunvaleTitle
{
public:
    virtual ~CRunvaleTitle() = default;

    static void Mark();
    static void Restore();
    // The title without the character before its first "-", the "-" and
    // everything after it; empty when it starts with "-"; whole without "-".
    static std::wstring Cut(const std::wstring& title);
    static const std::wstring& GetSaved() { return Saved(); }

private:
    // Built on first use: the older builds mark the title while the module
    // is being mapped, before the module's other statics are constructed.
    static std::wstring& Saved();
};
