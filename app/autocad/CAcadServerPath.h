#pragma once
#include <base/BaseTypes.h>

#include <string>

// Points the CAD application class's server entry (LocalServer32) at one
// release's program while the object lives, so that creating the
// application object starts that release; the former entry is put back when
// the object goes. Meant to live on the stack around that creation.
class CAcadServerPath
{
public:
    // program: the program's path or its folder. Fewer than 10 characters
    // change nothing.
    explicit CAcadServerPath(const std::wstring& program);
    CAcadServerPath(const CAcadServerPath&) = delete;
    CAcadServerPath& operator=(const CAcadServerPath&) = delete;
    virtual ~CAcadServerPath();

    // A path holding a quote or a control character would change what the
    // entry's command line starts; it is refused and the caller must start
    // nothing.
    BOOL IsRefused() const { return m_bRefused; }

    static BOOL IsSafePath(const std::wstring& path);

private:
    std::wstring m_strSaved;
    BOOL m_bRefused = FALSE;
};
