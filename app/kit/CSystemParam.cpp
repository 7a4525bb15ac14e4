#include <kit/CSystemParam.h>

#include <shared/CProductKey.h>

#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
COLORREF SystemColor(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return colour.IsOk() ? static_cast<COLORREF>(colour.GetRGB()) : 0;
}
}

CSystemParam::CSystemParam() : m_strKeyPath(CProductKey::ProductKey() + L"\\SystemParam")
{
}

int CSystemParam::ReadDword(const std::wstring& name, int defaultValue) const
{
    std::int32_t value = defaultValue;
    ReadKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeInt, &value);
    return value < 0 ? defaultValue : value;
}

void CSystemParam::WriteDword(const std::wstring& name, int value) const
{
    const std::int32_t stored = value;
    WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeInt, &stored, TRUE);
}

// No test for negative values here: a colour with every bit set is a colour.
COLORREF CSystemParam::ReadColor(const std::wstring& name, COLORREF defaultValue) const
{
    COLORREF value = defaultValue;
    ReadKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeDword, &value);
    return value;
}

void CSystemParam::WriteColor(const std::wstring& name, COLORREF value) const
{
    WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeDword, &value, TRUE);
}

void CSystemParam::SaveWindowRect(int left, int top, int right, int bottom) const
{
    SetWindowPosx(left);
    SetWindowPosy(top);
    SetWindowWidth(right - left);
    SetWindowHeigh(bottom - top);
}

CSystemParam::Rect CSystemParam::LoadWindowRect() const
{
    Rect rect;
    rect.left = GetWindowPosx();
    rect.top = GetWindowPosy();
    // Stored values may be anything: the sums are kept in int's range.
    const auto sum = [](int a, int b) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
    };
    rect.right = sum(rect.left, GetWindowWidth());
    rect.bottom = sum(rect.top, GetWindowHeigh());
    return rect;
}

COLORREF CSystemParam::ButtonShadowColor()
{
    return SystemColor(wxSYS_COLOUR_BTNSHADOW);
}

// GTK themes draw tips light on dark, but the tips' default text is blue:
// a theme's dark background gives way to the pale yellow tips have had.
COLORREF CSystemParam::TooltipColor()
{
    const COLORREF theme = SystemColor(wxSYS_COLOUR_INFOBK);
    const unsigned red = theme & 0xFF, green = (theme >> 8) & 0xFF, blue = (theme >> 16) & 0xFF;
    const unsigned luma = (red * 299 + green * 587 + blue * 114) / 1000;
    return luma >= kLightLuma ? theme : kPaleYellow;
}
