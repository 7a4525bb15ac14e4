#pragma once
#include <base/CFileDescriptor.h>

#include <functional>
#include <string>
#include <vector>

// Reads an 8-bit text file line by line in text mode: CR LF ends a line as LF
// does, a lone CR stays in its line, and a last line without a line end
// counts. Wide lines are decoded from GBK.
//
// File names reach this reader from formulas in shared configuration files,
// so it reads regular files only and, when asked, only up to MaxSize bytes: a
// device, a FIFO or a huge file must neither hang nor exhaust the host.
class CTextFileReader
{
public:
    enum Status
    {
        Ok,
        CannotOpen,   // missing, not permitted, or held by another process
        NotRegular,   // a folder, device, FIFO or socket
        TooLarge,     // above MaxSize (only when the size was bounded)
        ReadFailed,   // the file system failed while reading
        BadText,      // a line that is not GBK text
        LoneCr        // lines ended by a lone CR, which would all read as one
    };
    static constexpr long long MaxSize = 64LL << 20;

    CTextFileReader() = default;
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;
    virtual ~CTextFileReader();

    // exclusive: the file is taken for this reader alone, as an open that
    // allows no other access does, through an advisory lock: a file that
    // another process has locked counts as one that cannot be opened.
    // bounded: files above MaxSize are refused.
    Status Open(const std::wstring& path, bool exclusive, bool bounded = true);
    void Close();
    Status GetStatus() const { return m_status; }
    // Why a file could not be read, in words for the person who chose it;
    // line is the 1-based line that BadText names, kind what LoneCr calls
    // the file.
    static std::wstring Reason(Status status, size_t line, const std::wstring& kind = L"文本文件");

    // Whether the lines of a file, as bytes, are taken for UTF-8 (else GBK).
    using Utf8Choice = std::function<bool(const std::vector<std::string>&)>;
    // A whole text file, bounded, as its lines of text: UTF-8 (a byte order
    // mark dropped) when readsUtf8 says so, else GBK. A file whose lines end
    // in lone CRs is refused: it would read as one line holding them all.
    // false with why (Reason, naming the file as kind), lines as they were,
    // when it cannot be read whole.
    static bool ReadText(const std::wstring& path, const Utf8Choice& readsUtf8, std::vector<std::wstring>& lines,
                         std::wstring& why, const std::wstring& kind = L"文本文件");
    long long GetSize() const { return m_nSize; }

    // The next line without its line end; false at the end of the file or
    // when reading fails (GetStatus tells which).
    bool ReadLine(std::string& line);
    bool ReadLine(std::wstring& line);
    // Back to the first line.
    bool Rewind();

private:
    bool Fill();
    Status Fail(Status status);

    CFileDescriptor m_fd;
    Status m_status = CannotOpen;
    long long m_nSize = 0;
    long long m_nRead = 0;
    bool m_bBounded = true;
    std::string m_strBuffer;
    size_t m_nPos = 0;
    bool m_bEnd = false;
};
