/*
 * Refuses typed text containing any character below U+0020 and builds the refusal message quoting
 * the field's label.
 */
#include <pages/CTypedText.h>

#include <algorithm>

bool CTypedText::HasNoControl(const std::wstring& text)
{
    // Tab, CR and LF all count as control characters here, since they are below 0x20; DEL (0x7F)
    // does not. Empty text passes.
    return std::none_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20; });
}

std::wstring CTypedText::ControlMessage(const std::wstring& label)
{
    return L"“" + label + L"”中含有控制字符或换行符，请重新输入！";
}
