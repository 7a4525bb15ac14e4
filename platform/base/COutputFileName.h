#pragma once
#include <string>

// The name of one output file of the sheet commands (export, split, plot):
// in a common folder, FilePath and FileTitle with the number in place of
// every "*"; or beside the drawing, its name and the number appended.
// Names come from the registry and so from anybody who can write it: a
// title that would climb out of the folder and a folder that depends on the
// working directory are refused before anything is written.
class COutputFileName
{
public:
    virtual ~COutputFileName() = default;

    // IndexType 1: beside each drawing; any other value: the common folder.
    static constexpr int kBesideDrawing = 1;

    // Beside the drawing: its name without .dwg or .dxf, then "-0%d" or
    // "-%d" and ".ext"; in the folder: the title with the number ("00%d",
    // "0%d", "%d") in place of every "*", then ".ext". A negative index
    // counts as 0.
    static std::wstring Make(int indexType, const std::wstring& folder, const std::wstring& title, int pageIndex,
                             const std::wstring& extension, const std::wstring& drawing);
    // Why the naming cannot be used, empty when it can. The drawing's own
    // folder needs no check.
    static std::wstring CheckNaming(int indexType, const std::wstring& folder, const std::wstring& title);
    // A character no output name may hold: the C0 and C1 controls, DEL and
    // the Unicode line and paragraph separators, which end a line too.
    static bool IsControl(wchar_t c);
    static bool HasControl(const std::wstring& text);
    // A name as a message shows it: a control would break the line it is
    // on, so each is shown as '?'.
    static std::wstring Shown(std::wstring text);

    // The drawing's path without ".dwg" or ".dxf" in any case.
    static std::wstring WithoutDrawingExtension(const std::wstring& drawing);

private:
    static std::wstring IndexText(int pageIndex);
};
