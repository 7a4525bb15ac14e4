#pragma once
#include <base/BaseTypes.h>
#include <base/CTextFileReader.h>

#include <string>

class CJobPrompter;

// An 8-bit text file whose first line names its format version ("VER1.0"),
// with "//" comment lines; errors are told in one box that names the file,
// its version and the line.
class CVersionedTextFile
{
public:
    // prompter: the boxes' owner; may be null, then errors only fail.
    explicit CVersionedTextFile(CJobPrompter* prompter);
    virtual ~CVersionedTextFile();

    void SetPath(const std::wstring& path) { m_strPath = path; }
    // Opens the file for reading (the only use the system makes of it): a
    // regular file of at most MaxSize bytes. FALSE when it cannot be opened.
    BOOL Open();
    void Close();
    // The next line that, trimmed, is neither empty nor a comment; FALSE at
    // the end (or when the file cannot be read on). Every line counts.
    BOOL ReadNextLine(std::wstring& line);
    BOOL ReadHeader();
    static BOOL IsNumber(const std::wstring& text);
    void ShowError(const std::wstring& description, const std::wstring& text);

    double GetFileVersion() const { return m_dFileVersion; }
    long GetLineNumber() const { return m_nLineNumber; }
    // Whether reading stopped at a line that is not GBK text or a failed read.
    BOOL IsDamaged() const { return m_bDamaged; }

    // Version files are a few kilobytes; a larger one is no such file.
    static constexpr long long MaxSize = 1 << 20;

protected:
    std::wstring m_strComment = L"//";
    double m_dFileVersion = 0;
    std::wstring m_strPath;
    CJobPrompter* m_pPrompter;
    std::wstring m_strErrorCaption = L"文件操作时出现错误";
    CTextFileReader m_file;
    BOOL m_bOpen = FALSE;
    long long m_nFileLength = 0;
    long m_nLineNumber = 0;
    BOOL m_bEnd = FALSE;
    BOOL m_bDamaged = FALSE;
};
