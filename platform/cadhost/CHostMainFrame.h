#pragma once
#include <cadhost/CHostRelease.h>

#include <string>

class AcApDocument;
class CHostEditor;

// The host's main window, which has no screen: its title is a property that
// automation reads and the console shows when it changes. The host names the
// active drawing in it until a plug-in sets a title of its own; from then on
// the title stays as set until a plug-in sets it again.
class CHostMainFrame
{
public:
    explicit CHostMainFrame(CHostEditor& editor) : m_editor(editor) {}
    CHostMainFrame(const CHostMainFrame&) = delete;
    CHostMainFrame& operator=(const CHostMainFrame&) = delete;
    virtual ~CHostMainFrame() = default;

    // The release this host stands for; names it in the title.
    void SetRelease(const CHostRelease& release);
    const CHostRelease& GetRelease() const { return m_release; }

    // As a plug-in reads and sets the window's title.
    void GetWindowText(std::wstring& title) const { title = m_strTitle; }
    void SetWindowText(const std::wstring& title);
    const std::wstring& GetTitle() const { return m_strTitle; }
    bool IsTitleSetByPlugin() const { return m_bSetByPlugin; }

    // "AutoCAD 2007 - [a.dxf]", or "AutoCAD 2007" without a drawing.
    void OnActiveDocument(const AcApDocument* document);
    std::wstring HostTitle(const AcApDocument* document) const;

private:
    void Change(const std::wstring& title);

    CHostEditor& m_editor;
    CHostRelease m_release = CHostRelease::Default();
    std::wstring m_strTitle;
    bool m_bSetByPlugin = false;
};
