/*
 * Reads a line-based 8-bit text file whose first meaningful line names its format version, as the
 * base for readers such as the version-info file. Open resets the line counter and the damage flag
 * and refuses files over MaxSize. ReadNextLine then trims each line and skips blank and comment
 * lines while counting every physical line, so ShowError can name where reading stopped.
 * ReadHeader must be the first read after Open: it fills m_dFileVersion, which ShowError also
 * quotes.
 */
#include <shell/CVersionedTextFile.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <jobs/CJobPrompter.h>

#include <cwctype>

CVersionedTextFile::CVersionedTextFile(CJobPrompter* prompter) : m_pPrompter(prompter)
{
}

CVersionedTextFile::~CVersionedTextFile()
{
    // Close touches the reader only while m_bOpen is set, so destroying an object that was never
    // opened leaves m_file alone.
    Close();
}

BOOL CVersionedTextFile::Open()
{
    // Reopening starts from a closed reader, so a second Open rereads from the first line.
    Close();
    if (m_file.Open(m_strPath, false) != CTextFileReader::Ok)
        return FALSE;
    m_nFileLength = m_file.GetSize();
    if (m_nFileLength > MaxSize)
    {
        m_file.Close();
        return FALSE;
    }
    m_nLineNumber = 0;
    m_bDamaged = FALSE;
    m_bOpen = TRUE;
    return TRUE;
}

void CVersionedTextFile::Close()
{
    if (m_bOpen)
        m_file.Close();
    m_bOpen = FALSE;
}

BOOL CVersionedTextFile::ReadNextLine(std::wstring& line)
{
    if (!m_bOpen)
        return FALSE;
    while (m_file.ReadLine(line))
    {
        ++m_nLineNumber;
        CStrUtil::Trim(line);
        // Only a leading match counts as a comment: with "//", the line "a // b" is returned and
        // "//x" is skipped.
        if (!line.empty() && line.compare(0, m_strComment.size(), m_strComment) != 0)
            return TRUE;
    }
    // Text that is not GBK or a failed read is no end of the file: what
    // follows is unknown, so nothing read may be trusted as complete.
    m_bDamaged = m_file.GetStatus() != CTextFileReader::Ok;
    return FALSE;
}

BOOL CVersionedTextFile::IsNumber(const std::wstring& text)
{
    size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
    bool point = false;
    for (; i < text.size(); ++i)
    {
        // A second point fails: "1.0" passes, "1.0.1" does not.
        if (text[i] == L'.' && !point)
            point = true;
        else if (text[i] < L'0' || text[i] > L'9')
            return FALSE;
    }
    return TRUE;
}

BOOL CVersionedTextFile::ReadHeader()
{
    std::wstring line;
    if (!ReadNextLine(line))
    {
        m_bEnd = TRUE;
        return FALSE;
    }
    // Only ASCII letters are raised, so "ver1.0" and "Ver 1.0" are both accepted.
    for (wchar_t& c : line)
        if (c >= L'a' && c <= L'z')
            c = c - L'a' + L'A';
    if (line.compare(0, 3, L"VER") != 0)
    {
        ShowError(L"文件头没有版本信息或版本信息错误！", L"");
        return FALSE;
    }
    // "VER 1.5" leaves " 1.5", trimmed to "1.5" before the number check.
    std::wstring rest = line.substr(3);
    CStrUtil::TrimLeft(rest);
    if (!IsNumber(rest))
    {
        ShowError(L"版本信息错误，版本应由VER和实数(一位小数)构成！", L"");
        return FALSE;
    }
    m_dFileVersion = CNumText::ParseDouble(rest);
    return TRUE;
}

void CVersionedTextFile::ShowError(const std::wstring& description, const std::wstring& text)
{
    if (!m_pPrompter)
        return;
    std::wstring message = m_strErrorCaption + L"，无法继续进行，请按以下错误信息描述检查该文件：\n\n文件名称："
                           + m_strPath + L"\n文件版本：Ver" + CNumText::FormatFixed(m_dFileVersion, 2)
                           + L"\n错误位置：第" + std::to_wstring(m_nLineNumber) + L"行\n错误描述：" + description;
    if (!text.empty())
        message += L"\n错误文本：" + text;
    m_pPrompter->ShowError(message, L"文件操作时出现错误");
}
