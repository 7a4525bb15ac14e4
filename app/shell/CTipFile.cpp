#include <shell/CTipFile.h>

#include <base/CFilePath.h>

#include <cstdint>

BOOL CTipFile::Open(const std::wstring& path)
{
    Close();
    std::wstring error;
    if (!CFilePath::ReadRegular(path, MaxSize, m_bytes, error))
        return FALSE;
    if (!Restart())
    {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CTipFile::Close()
{
    m_archive.reset();
    m_bytes.clear();
    m_nCount = 0;
}

BOOL CTipFile::Restart()
{
    // The file was read whole when opened: starting again reads the same
    // tips, whatever became of the file since.
    m_archive = std::make_unique<CArchive>(m_bytes);
    std::int32_t count = 0;
    if (!m_archive->ReadInt(count) || count < 0)
        return FALSE;
    m_nCount = count;
    return TRUE;
}

BOOL CTipFile::ReadTip(int& index, std::wstring& text)
{
    if (!m_archive || m_nCount <= 0)
        return FALSE;
    const int wanted = index > m_nCount || index < 1 ? 1 : index;
    bool restarted = false;
    for (;;)
    {
        std::int32_t number = 0;
        std::wstring record;
        const bool read = m_archive->ReadInt(number) && number != 0 && number <= wanted
                          && m_archive->ReadString(record);
        if (read && number == wanted)
        {
            text = record.size() > MaxTipLength ? record.substr(0, MaxTipLength - 1) + L"…" : record;
            index = wanted + 1;
            return TRUE;
        }
        if (read)
            continue;
        // A record 0, one past the wanted number, the end or damage: start
        // again, but only once, so a file without the number cannot keep the
        // reader going round.
        if (restarted || !Restart() || m_nCount <= 0)
            return FALSE;
        restarted = true;
    }
}
