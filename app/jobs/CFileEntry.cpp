#include <jobs/CFileEntry.h>

std::wstring CFileEntry::GetFullPath() const
{
    // Always joined, so a drawing in the root folder ("" and "a.dxf") keeps
    // its leading separator.
    return m_strFolder + L"/" + m_strName;
}
