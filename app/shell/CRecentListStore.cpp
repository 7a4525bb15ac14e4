/*
 * Keeps the recent list paths, oldest first, and the list settings, and reads and writes them as
 * values under the product key through CQEXRegeditBase. BuildRecentMenu trims the list to MaxFiles
 * and numbers the shown items so that the newest gets the highest command id. OnRecentFile
 * reverses that numbering, so both must use the same ShownCount and list. AddRecentFile changes
 * only the list; the caller rebuilds the menu.
 */
#include <shell/CRecentListStore.h>

#include <base/CFilePath.h>
#include <shared/CProductKey.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

const wchar_t* const CRecentListStore::MissingText = L"指定文件不存在，请通过资源管理器确认该文件是否存在！";
const wchar_t* const CRecentListStore::MissingCaption = L"文件不存在";

CRecentListStore::CRecentListStore() : m_strKeyPath(CProductKey::ProductKey() + L"\\OpenFileList")
{
}

std::wstring CRecentListStore::ValueName(int index)
{
    // 3 gives "03" and 12 gives "12".
    return (index < 10 ? L"0" : L"") + std::to_wstring(index);
}

int CRecentListStore::ReadInt(const wchar_t* name, int defaultValue) const
{
    // A 32-bit variable matches the size of the stored integer value.
    std::int32_t value = defaultValue;
    ReadKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeInt, &value);
    return value;
}

void CRecentListStore::WriteInt(const wchar_t* name, int value) const
{
    const std::int32_t stored = value;
    WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, name, TypeDword, &stored, TRUE);
}

void CRecentListStore::ReadRecentList()
{
    m_arrRecentFiles.clear();
    for (int i = 0; i < MaxFiles; ++i)
    {
        std::wstring path;
        // Slots that WriteRecentList filled with "" are shorter than MinPathChars, so reading
        // skips them and the list closes up.
        if (ReadKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, ValueName(i), TypeString, &path)
            && path.size() >= MinPathChars)
            m_arrRecentFiles.push_back(path);
    }
    // A count outside the menu's room would show entries that are not there.
    m_settings.nRecentShown = std::clamp(ReadInt(L"FileCount", m_settings.nRecentShown), 0, MaxFiles);
    // Any non-zero stored value is taken as the BOOL as it stands.
    m_settings.bRecentFullPath = ReadInt(L"FullPath", m_settings.bRecentFullPath);
    m_settings.bRecentImported = ReadInt(L"HasReadFile", m_settings.bRecentImported);
    m_settings.bShellRegister = ReadInt(L"FileExp", m_settings.bShellRegister);
    m_settings.bShellPathVerbs = ReadInt(L"FileChn", m_settings.bShellPathVerbs);
}

void CRecentListStore::WriteRecentList() const
{
    for (int i = 0; i < MaxFiles; ++i)
    {
        const std::wstring path = i < static_cast<int>(m_arrRecentFiles.size()) ? m_arrRecentFiles[i] : L"";
        WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKeyPath, ValueName(i), TypeString, &path, TRUE);
    }
    WriteInt(L"FileCount", m_settings.nRecentShown);
    WriteInt(L"FullPath", m_settings.bRecentFullPath);
    WriteInt(L"HasReadFile", m_settings.bRecentImported);
    WriteInt(L"FileExp", m_settings.bShellRegister);
    WriteInt(L"FileChn", m_settings.bShellPathVerbs);
}

bool CRecentListStore::SameFile(const std::wstring& first, const std::wstring& second)
{
    if (first == second)
        return true;
    struct stat a;
    struct stat b;
    // Both paths must exist for stat to match them, so a missing file only matches by identical
    // text.
    return ::stat(CFilePath::Native(first).c_str(), &a) == 0 && ::stat(CFilePath::Native(second).c_str(), &b) == 0
           && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Adding b to [a,b,c] gives [a,c,b]; a new file is simply appended.
void CRecentListStore::AddRecentFile(const std::wstring& path, BOOL always)
{
    if (!always && !m_settings.bRecentImported)
        return;
    const auto same = std::find_if(m_arrRecentFiles.begin(), m_arrRecentFiles.end(),
                                   [&](const std::wstring& entry) { return SameFile(entry, path); });
    if (same != m_arrRecentFiles.end())
        m_arrRecentFiles.erase(same);
    m_arrRecentFiles.push_back(path);
}

// The smaller of the list's length and the setting, where a negative setting counts as 0. Two
// entries with nRecentShown 4 show 2.
int CRecentListStore::ShownCount() const
{
    const int count = static_cast<int>(m_arrRecentFiles.size());
    return count > m_settings.nRecentShown ? std::max(m_settings.nRecentShown, 0) : count;
}

// Index 2 with "/x/A&B.lst" and fullPath FALSE gives "&2 A&&B.lst". C0 controls, 0x7F..0x9F,
// U+2028 and U+2029 become blanks.
std::wstring CRecentListStore::MenuText(int index, const std::wstring& path, BOOL fullPath)
{
    const std::wstring shown = CFilePath::Readable(fullPath ? path : CFilePath::GetFileName(path));
    std::wstring text = L"&" + std::to_wstring(index) + L" ";
    for (wchar_t c : shown)
    {
        // A lone '&' would make the next character a mnemonic; a control
        // character would break the item's row.
        if (c == L'&')
            text += L"&&";
        else
            text += (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) ? L' ' : c;
    }
    return text;
}

std::vector<CRecentListStore::MenuItem> CRecentListStore::BuildRecentMenu()
{
    // The oldest entries sit at the front, so those are the ones dropped.
    while (static_cast<int>(m_arrRecentFiles.size()) > MaxFiles)
        m_arrRecentFiles.erase(m_arrRecentFiles.begin());
    const int n = ShownCount();
    std::vector<MenuItem> items;
    for (int k = 0; k < n; ++k)
    {
        const std::wstring& path = m_arrRecentFiles[m_arrRecentFiles.size() - 1 - k];
        // With n=4, k=0 (the newest) gets id 1203 and k=3 gets 1200.
        items.push_back({MenuText(k, path, m_settings.bRecentFullPath), static_cast<UINT>(FirstCommand - 1 + n - k)});
    }
    return items;
}

CRecentListStore::RecentResult CRecentListStore::OnRecentFile(UINT id, std::wstring& path) const
{
    const int count = static_cast<int>(m_arrRecentFiles.size());
    const int shown = ShownCount();
    // Because id is unsigned, the first test also rejects anything below FirstCommand; ids past
    // the shown items have no entry.
    if (id < FirstCommand || id >= FirstCommand + static_cast<UINT>(shown))
        return RecentNone;
    // The shown items are the last `shown` entries. With 10 entries and 4 shown, id 1203 maps to
    // 3+6=9, the newest.
    const int index = static_cast<int>(id - FirstCommand) + (count - shown);
    path = m_arrRecentFiles[index];
    // The entry is returned either way; only RecentOpen asks the caller to open it.
    return CFilePath::Exists(path) ? RecentOpen : RecentMissing;
}
