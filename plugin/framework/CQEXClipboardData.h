#pragma once
#include <base/BaseTypes.h>

#include <string>

// The plug-in's clipboard text: what the frame-pick command copies for the
// program's frame pages and what the clipboard functions of formulas read.
// The host has no desktop clipboard; the shared clipboard store stands in
// for it, so the program sees the same text.
class CQEXClipboardData
{
public:
    virtual ~CQEXClipboardData() = default;

    // Replaces the clipboard's text; TRUE on success.
    static BOOL SetText(const std::wstring& text);
    // Copies the clipboard's text into text; FALSE, with text unchanged,
    // when the clipboard holds none or cannot be read.
    static BOOL GetText(std::wstring& text);
};
