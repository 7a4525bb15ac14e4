/*
 * Decides whether the text alignment point falls outside the information region, checking only the
 * coordinates the current text mode sets, and asks the user whether to run only in that case.
 */
#include <jobs/CFrameAlignCheck.h>

#include <jobs/CJobPrompter.h>
#include <base/CNumText.h>

namespace
{
const int kRegionCentre = 15;
const size_t kFlagX = 9;
const size_t kFlagY = 10;
}

BOOL CFrameAlignCheck::Sets(size_t index) const
{
    // Modes 0 and 1 set both coordinates. Mode 2 sets only those whose HasInfo character is '1'.
    // Any other mode sets none.
    if (m_values.TextType == 0 || m_values.TextType == 1)
        return TRUE;
    if (m_values.TextType != 2)
        return FALSE;
    return index < m_values.HasInfo.size() && m_values.HasInfo[index] == L'1';
}

BOOL CFrameAlignCheck::Between(const std::wstring& value, const std::wstring& start, const std::wstring& end)
{
    const double v = CNumText::ParseDouble(value);
    // The product is zero or negative exactly when v lies between start and end in either order:
    // v=5, start=10, end=0 gives (5-0)*(5-10) = -25, so it is inside.
    return (v - CNumText::ParseDouble(end)) * (v - CNumText::ParseDouble(start)) <= 0;
}

BOOL CFrameAlignCheck::IsOutside() const
{
    // Centre alignment is never reported as outside.
    if (m_values.Align == kRegionCentre)
        return FALSE;
    if (Sets(kFlagX) && !Between(m_values.AX, m_values.XS, m_values.XE))
        return TRUE;
    return Sets(kFlagY) && !Between(m_values.AY, m_values.YS, m_values.YE);
}

BOOL CFrameAlignCheck::Confirm(CJobPrompter* prompter) const
{
    if (!IsOutside() || !prompter)
        return TRUE;
    return prompter->AskYesNo(L"文本对齐点不在指定的文本信息区域，建议检查后确认\n现在是否继续运行命令？", L"确认继续");
}
