/*
 * The main frame's title is reached through the current host context; the free functions do
 * nothing when there is none. Every title change goes through Change, which drops repeats and
 * echoes the new title to the editor. Once SetWindowText marks the title as set by a plug-in,
 * changes of the active document no longer replace it.
 */
#include <cadhost/CHostMainFrame.h>

#include <cadhost/AcApDocument.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>

CHostMainFrame* acedGetAcadFrame()
{
    return CHostContext::CurrentPart(&CHostContext::GetMainFrame);
}

void acedGetAcadFrameText(std::wstring& title)
{
    // Cleared first, so without a frame the caller gets an empty title.
    title.clear();
    if (const CHostMainFrame* frame = acedGetAcadFrame())
        frame->GetWindowText(title);
}

void acedSetAcadFrameText(const std::wstring& title)
{
    if (CHostMainFrame* frame = acedGetAcadFrame())
        frame->SetWindowText(title);
}

void CHostMainFrame::SetRelease(const CHostRelease& release)
{
    m_release = release;
}

void CHostMainFrame::SetWindowText(const std::wstring& title)
{
    // Nothing here resets the flag, so a plug-in's title holds for good.
    m_bSetByPlugin = true;
    Change(title);
}

void CHostMainFrame::OnActiveDocument(const AcApDocument* document)
{
    if (!m_bSetByPlugin)
        Change(HostTitle(document));
}

std::wstring CHostMainFrame::HostTitle(const AcApDocument* document) const
{
    std::wstring title = L"AutoCAD " + m_release.GetYear();
    if (document)
        title += L" - [" + document->docTitle() + L"]";
    return title;
}

void CHostMainFrame::Change(const std::wstring& title)
{
    // A title equal to the current one is not echoed again.
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    m_editor.Show(L"窗口标题：" + title + L"\n");
}
