/*
 * Points the registered local server command of the host's application class at one program, and
 * restores the former command when the object is destroyed.
 */
#include <autocad/CAcadServerPath.h>

#include <autocad/CAcadInstallList.h>
#include <automation/CAutoRegKey.h>
#include <automation/CAutoRegistration.h>

#include <algorithm>

CAcadServerPath::CAcadServerPath(const std::wstring& program)
{
    // Short paths leave the entry untouched and are not refused, so creation uses whatever the
    // entry already names.
    if (program.size() < 10)
        return;
    if (!IsSafePath(program))
    {
        m_bRefused = TRUE;
        return;
    }
    std::wstring command = L"\"" + CAcadInstallList::ProgramPath(program) + L"\" /Automation";
    CAutoRegKey key;
    std::wstring former;
    if (!key.Open(HKEY_CLASSES_ROOT, CAutoRegistration::LocalServerKey(CAutoRegistration::AcadClassId()),
                  KEY_ALL_ACCESS) ||
        !key.ReadText(L"", former))
        return;
    // The former value is kept for the destructor to restore; if it cannot be read, nothing is
    // written.
    m_strSaved = former;
    key.WriteText(L"", command);
}

CAcadServerPath::~CAcadServerPath()
{
    if (m_strSaved.empty())
        return;
    CAutoRegKey key;
    if (key.Open(HKEY_CLASSES_ROOT, CAutoRegistration::LocalServerKey(CAutoRegistration::AcadClassId()),
                 KEY_ALL_ACCESS))
        key.WriteText(L"", m_strSaved);
}

BOOL CAcadServerPath::IsSafePath(const std::wstring& path)
{
    return std::none_of(path.begin(), path.end(),
                        [](wchar_t c) { return c == L'"' || c < 0x20 || c == 0x7F; });
}
