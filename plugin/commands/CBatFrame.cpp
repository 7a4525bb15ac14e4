/*
 * Fills each frame's text by running a template expander once per sheet. The constructor seeds the
 * expander with the file counters. BeginSheets gives it the template, the format options and the
 * drawing's name and folder once per drawing. MakeFrameString sets the sheet index and the frame's
 * old text before each expansion. The destructor writes FrameIndex and DoCount back so the run can
 * carry on.
 */
#include <commands/CBatFrame.h>

#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <climits>

CBatFrame::CBatFrame()
{
    SetCommandKey(kFrameSymbolProfile);
    ReadTextParameters(*this, Bindings());
    m_Replace.m_nFC = FileCount;
    m_Replace.m_nFI = FileIndex;
    m_Replace.m_nRI = FrameIndex;
}

CBatFrame::~CBatFrame()
{
    WriteResult(kSheetCounters.Field(L"FrameIndex"), FrameIndex);
    WriteResult(kSheetTextBlock.Field(L"DoCount"), DoCount);
}

std::span<const CProfileBinding<CBatFrame>> CBatFrame::Bindings()
{
    using C = CBatFrame;
    static constexpr CProfileBinding<C> bindings[] = {
        {kFrameSymbolProfile.Field(L"NumLen"), &C::NumLen},
        {kFrameSymbolProfile.Field(L"NumShow"), &C::NumShow},
        {kFrameSymbolProfile.Field(L"OrginPoint"), &C::OrginPoint},
        {kFrameSymbolProfile.Field(L"TextType"), &C::TextType},
        {kFrameSymbolProfile.Field(L"NextType"), &C::NextType},
    };
    static_assert(CProfileBinding<C>::Covers(CProfileSchema{L"", kFrameSymbolRows}, bindings));
    return bindings;
}

std::wstring CBatFrame::GetDrawingName(int folder) const
{
    const AcApDocument* document = acDocManager->curDocument();
    return GetPathName(document ? document->fileName() : std::wstring(), folder);
}

std::wstring CBatFrame::GetPathName(const std::wstring& path, int folder)
{
    // Only .dwg and .dxf are stripped, in any letter case. For example, /a/b/c.DWG gives c for
    // folder 0 and b for folder 1, while /a/b/c.txt keeps its extension.
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(path));
    const std::wstring name =
        extension == L".DWG" || extension == L".DXF" ? CFilePath::RemoveExtension(path) : path;
    const size_t last = name.rfind(L'/');
    if (last == std::wstring::npos)
        return L"";
    if (!folder)
        return name.substr(last + 1);
    // When the only separator is at 0 there is no folder. Searching from last - 1 would then wrap
    // to the end of the string and find that same separator.
    const size_t before = last == 0 ? std::wstring::npos : name.rfind(L'/', last - 1);
    return before == std::wstring::npos ? L"" : name.substr(before + 1, last - before - 1);
}

void CBatFrame::BeginSheets()
{
    m_Replace.SetMessageWnd(&m_MessageWnd);
    // NumShow is passed on plus one, but INT_MAX is passed unchanged so the addition cannot
    // overflow.
    m_Replace.m_nDefaultForm = NumShow < INT_MAX ? NumShow + 1 : NumShow;
    m_Replace.m_nDefaultWidth = NumLen;
    m_Replace.m_nStringCounter = NextType;
    m_Replace.m_strTemplate = FrameInfo;
    m_Replace.m_strF = GetDrawingName(0);
    m_Replace.m_strP = GetDrawingName(1);
    m_Replace.m_nIC = m_nFilePageCount;
}

BOOL CBatFrame::MakeFrameString(std::wstring& text)
{
    // An empty template would blank every frame's text and count it done:
    // nobody asks for that, a profile never filled in gives it.
    if (m_Replace.m_strTemplate.empty())
    {
        if (!m_bEmptyTold)
            acutPrintf(L"文本信息内容为空，图框中的文本没有处理。\n");
        // Set after the first notice, so the empty-template message prints once per command rather
        // than once per frame.
        m_bEmptyTold = true;
        return FALSE;
    }
    // Only the per-sheet values are refreshed here; the template and names stay as BeginSheets set
    // them.
    m_Replace.m_nRI = FrameIndex;
    m_Replace.m_nII = m_nFilePageIndex;
    m_Replace.m_strS = m_strOldString;
    // A rejected template leaves this frame's text unwritten.
    if (!m_Replace.DoReplace())
        return FALSE;
    text = m_Replace.m_strOutput;
    return TRUE;
}
