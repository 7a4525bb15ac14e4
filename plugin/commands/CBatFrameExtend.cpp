/*
 * Fills each frame's text with the result of a formula analyser. The constructor seeds the
 * analyser with the file counters. BeginSheets gives it the formula and this drawing's page count,
 * with its own error display turned off. MakeFrameString sets the sheet index and the old text
 * before each evaluation. Failures go to ErrorCode and ErrorInfo, which the destructor writes out
 * with FrameIndex and DoCount.
 */
#include <commands/CBatFrameExtend.h>

CBatFrameExtend::CBatFrameExtend()
{
    SetCommandKey(kFrameFormulaProfile);
    ReadTextParameters(*this, Bindings());
    m_Analyse.filecount = FileCount;
    m_Analyse.fileindex = FileIndex;
    m_Analyse.pageindex = FrameIndex;
}

CBatFrameExtend::~CBatFrameExtend()
{
    WriteResult(kSheetCounters.Field(L"FrameIndex"), FrameIndex);
    WriteResult(kSheetTextBlock.Field(L"DoCount"), DoCount);
    WriteResult(kFrameFormulaProfile.Field(L"ErrorCode"), ErrorCode);
    WriteResult(kFrameFormulaProfile.Field(L"ErrorInfo"), ErrorInfo);
}

std::span<const CProfileBinding<CBatFrameExtend>> CBatFrameExtend::Bindings()
{
    using C = CBatFrameExtend;
    static constexpr CProfileBinding<C> bindings[] = {
        {kFrameFormulaProfile.Field(L"OrginPoint"), &C::OrginPoint},
        {kFrameFormulaProfile.Field(L"TextType"), &C::TextType},
    };
    static_assert(CProfileBinding<C>::Covers(CProfileSchema{L"", kFrameFormulaRows}, bindings));
    return bindings;
}

// The command reports failures through its profile; the analyser's own
// boxes would stop a batch on every frame.
void CBatFrameExtend::BeginSheets()
{
    CQEXMessageWnd* owner = &m_MessageWnd;
    m_Analyse.SetMessageWnd(owner);
    m_Analyse.SetShowErrorInfo(0);
    m_Analyse.SetInputString(FrameInfo);
    m_Analyse.filepagecount = m_nFilePageCount;
}

BOOL CBatFrameExtend::MakeFrameString(std::wstring& text)
{
    m_Analyse.pageindex = FrameIndex;
    m_Analyse.filepageindex = m_nFilePageIndex;
    m_Analyse.oldstring = m_strOldString;
    if (m_Analyse.DoAnalyse() != CQEXBaseStringAnalyse::AnalyseOk)
    {
        // A failed formula leaves the frame untouched and replaces any earlier failure, so only
        // the drawing's last failure is reported.
        RecordFailure(ErrorFormula, L"表达式错误（" + m_Analyse.GetAnalyseErrorInfo() + L"）");
        return FALSE;
    }
    text = m_Analyse.GetOutputString();
    // A text result comes in the double quotes of the language.
    if (m_Analyse.GetOutputType() == 1 && text.size() >= 2)
        text = text.substr(1, text.size() - 2);
    return TRUE;
}

void CBatFrameExtend::RecordFailure(int code, const std::wstring& info)
{
    ErrorCode = code;
    ErrorInfo = info;
}
