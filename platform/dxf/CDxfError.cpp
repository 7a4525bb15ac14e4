/*
 * Builds the text of a read or write error from the file name (or "DXF data" when none is set),
 * the line or byte offset when the error has a place, and the message. Quote shows raw file bytes
 * so that unprintable ones appear as two hex digits.
 */
#include <dxf/CDxfError.h>

#include <utility>

CDxfError::CDxfError(Place place, size_t position, std::wstring message)
    : m_place(place), m_nPosition(position), m_strMessage(std::move(message))
{
}

std::wstring CDxfError::GetText() const
{
    std::wstring text = m_strFile.empty() ? L"DXF data" : m_strFile;
    if (m_place == Line)
        text += L", line " + std::to_wstring(m_nPosition);
    else if (m_place == Offset)
        text += L", byte offset " + std::to_wstring(m_nPosition);
    return text + L": " + m_strMessage;
}

std::wstring CDxfError::Quote(std::string_view bytes)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text = L"'";
    // Only the first 40 bytes are shown. A 50-byte piece gives 40 characters and then "...'" to
    // mark the cut.
    for (size_t i = 0; i < bytes.size() && i < 40; ++i)
    {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F)
            text += static_cast<wchar_t>(c);
        else
            text += std::wstring(L"\\x") + kDigits[c >> 4] + kDigits[c & 15];
    }
    return text + (bytes.size() > 40 ? L"...'" : L"'");
}
