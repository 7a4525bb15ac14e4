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
