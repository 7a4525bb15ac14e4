#pragma once
#include <framework/BatFrameTextBase.h>
#include <framework/CAcadMessageWnd.h>
#include <shared/FrameSymbolProfile.h>
#include <text/CStringReplace.h>

#include <span>
#include <string>

// QUT_CLTFXX: writes into every frame's information region a text made from
// a template whose codes stand for the drawing's name and folder, the text
// the frame already holds and the sheet and file counters. Leaves FrameIndex
// (the next sheet) and DoCount; a template the expander rejects is shown in
// its own box, an empty one on the
// command line, and no frame is written.
class CBatFrame : public BatFrameTextBase
{
public:
    CBatFrame();
    ~CBatFrame() override;

    // The current drawing's name (folder 0) or the name of the folder that
    // holds it (folder 1), without a drawing extension.
    std::wstring GetDrawingName(int folder) const;
    // The same of a path: split at '/'; the folder is empty with fewer than
    // two separators, the name empty with none.
    static std::wstring GetPathName(const std::wstring& path, int folder);

    int NextType = 0;

    static std::span<const CProfileBinding<CBatFrame>> Bindings();

protected:
    void BeginSheets() override;
    BOOL MakeFrameString(std::wstring& text) override;

private:
    CAcadMessageWnd m_MessageWnd;
    CStringReplace m_Replace;
    bool m_bEmptyTold = false;
};
