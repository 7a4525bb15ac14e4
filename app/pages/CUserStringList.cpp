/*
 * Keeps the user's strings trimmed and in line order, reports counts for the preview, and encodes
 * them for the plug-in's file. FromText splits clipboard text, and FromFile takes the reader's
 * lines; both replace the list through Add, which trims each entry. Encode turns the list into GBK
 * lines, each ending in "*\r\n". Write encodes first, then writes QUTString.txt in the temporary
 * folder through CSafeFile.
 */
#include <pages/CUserStringList.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <base/CTextFileReader.h>

#include <algorithm>

const wchar_t* const CUserStringList::FileName = L"QUTString.txt";
const wchar_t* const CUserStringList::CannotOpenMessage = L"文本文件无法打开，请选择其他文件！";

void CUserStringList::Add(std::wstring text)
{
    // An entry that is empty after trimming is still kept, so that line n stays text n.
    CStrUtil::Trim(text);
    m_texts.push_back(std::move(text));
}

void CUserStringList::Clear()
{
    m_texts.clear();
}

void CUserStringList::FromText(const std::wstring& text)
{
    m_texts.clear();
    size_t start = 0;
    // For example, "a\r\nb\n\nc" gives "a", "b", "" and "c", while "a\n" gives only "a" because
    // nothing follows the last LF.
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    {
        size_t cut = end;
        // The cut > start guard keeps an empty line from reading a character before its own start.
        if (cut > start && text[cut - 1] == L'\r')
            --cut;
        Add(text.substr(start, cut - start));
    }
    if (start < text.size())
        Add(text.substr(start));
}

std::wstring CUserStringList::CannotOpen(const std::wstring& path, const std::wstring& why)
{
    return std::wstring(CannotOpenMessage) + L"\n“" + CFilePath::Readable(path) + L"”：" + why;
}

bool CUserStringList::FromFile(const std::wstring& path, std::wstring& why)
{
    // The lines are read into a local list first, so a failed read leaves m_texts untouched.
    std::vector<std::wstring> texts;
    if (!CTextFileReader::ReadText(path, CCodePage::ReadsAsUtf8, texts, why))
        return false;
    m_texts.clear();
    for (std::wstring& text : texts)
        Add(std::move(text));
    return true;
}

int CUserStringList::GetEmptyCount() const
{
    return static_cast<int>(std::count_if(m_texts.begin(), m_texts.end(), [](const auto& t) { return t.empty(); }));
}

int CUserStringList::GetPreviewCount() const
{
    // For example, 35 texts give 20.
    return static_cast<int>(std::min(m_texts.size(), PreviewCount));
}

std::wstring CUserStringList::PreviewText(int i) const
{
    const std::wstring& text = m_texts.at(static_cast<size_t>(i));
    // Length is counted in wchar_t units: a 300-unit text shows 256 units and "…", while one of
    // exactly 256 is shown whole.
    return text.size() > PreviewLength ? text.substr(0, PreviewLength) + L"…" : text;
}

std::wstring CUserStringList::Caption(bool colon) const
{
    // For example, three texts with one empty give "文本预览（共有3个，空文本1个，预览前3个）", followed by "：" when
    // colon is true.
    return CStrUtil::Format(L"文本预览（共有%d个，空文本%d个，预览前%d个）", GetCount(), GetEmptyCount(),
                            GetPreviewCount()) +
           (colon ? L"：" : L"");
}

bool CUserStringList::Encode(std::string& bytes, std::wstring& error) const
{
    bytes.clear();
    for (size_t i = 0; i < m_texts.size(); ++i)
    {
        const std::wstring& text = m_texts[i];
        // Each character is tried alone so that the message can give the 1-based entry number, the
        // entry's text and the character's code.
        for (wchar_t c : text)
        {
            std::string one;
            if (CCodePage::ToGbk(std::wstring(1, c), one))
                continue;
            error = CStrUtil::Format(L"第%d个文本“%s”中的字符U+%04X无法保存，请修改后重新选择！",
                                     static_cast<int>(i + 1), text, static_cast<unsigned>(c));
            return false;
        }
        std::string line;
        // This is reached only after every character of the text has converted on its own; the
        // result of this call is not checked.
        CCodePage::ToGbk(text, line);
        // The "*" turns an empty text into a non-empty line: "" becomes "*\r\n".
        bytes += line + "*\r\n";
    }
    return true;
}

bool CUserStringList::Write(std::wstring& error) const
{
    std::string bytes;
    std::wstring path;
    // Encoding comes first, so a text that fails to encode stops before the temporary folder is
    // looked up and the file is left as it was.
    if (!Encode(bytes, error) || !CTempFolder::File(FileName, path, error))
        return false;
    return CSafeFile::WriteAll(path, bytes, error);
}
