#pragma once
#include <framework/CQEXMessageWnd.h>

// The host's message boxes as the owner of the text services' boxes: what a
// formula, a template or the calculator reports shows where the host shows
// a plug-in's boxes (the console, or the command-line log of a batch).
class CAcadMessageWnd : public CQEXMessageWnd
{
public:
    CAcadMessageWnd() = default;
    ~CAcadMessageWnd() override = default;

    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) override;
};
