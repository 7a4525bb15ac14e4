#include <base/CTextFileReader.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{
constexpr size_t kChunk = 64 * 1024;
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// Lines ended by a lone CR (an old Mac file) read as one huge line: more
// lone CRs than lines means that is how the file ends its lines.
bool EndsLinesInLoneCr(const std::vector<std::string>& lines)
{
    size_t loneCr = 0;
    for (const std::string& line : lines)
        loneCr += static_cast<size_t>(std::count(line.begin(), line.end(), '\r'));
    return loneCr > 0 && loneCr >= lines.size();
}
}

std::wstring CTextFileReader::Reason(Status status, size_t line, const std::wstring& kind)
{
    switch (status)
    {
    case CannotOpen:
        return L"文件不存在或无法打开";
    case NotRegular:
        return L"不是普通文件";
    case TooLarge:
        return CStrUtil::Format(L"文件超过%dMB", static_cast<int>(MaxSize >> 20));
    case BadText:
        return CStrUtil::Format(L"第%d行不是GBK编码的文本", static_cast<int>(line));
    case LoneCr:
        return L"各行以单独的回车符（CR）结束，不是" + kind + L"的行尾（CR LF或LF）";
    default:
        return L"读取失败";
    }
}

CTextFileReader::~CTextFileReader()
{
    Close();
}

void CTextFileReader::Close()
{
    m_fd.Reset();   // closing also drops the lock
    m_strBuffer.clear();
    m_nPos = 0;
    m_nRead = 0;
    m_bEnd = false;
}

CTextFileReader::Status CTextFileReader::Fail(Status status)
{
    Close();
    m_status = status;
    return status;
}

CTextFileReader::Status CTextFileReader::Open(const std::wstring& path, bool exclusive, bool bounded)
{
    Close();
    m_bBounded = bounded;
    // What its name shows to be no regular file is refused unopened: a FIFO's
    // writer would see a reader. Non-blocking, so that a FIFO put in its place
    // meanwhile returns at once and is refused after all.
    struct stat named;
    if (::stat(CFilePath::Native(path).c_str(), &named) != 0)
        return Fail(CannotOpen);
    if (!S_ISREG(named.st_mode))
        return Fail(NotRegular);
    m_fd.Reset(::open(CFilePath::Native(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!m_fd.IsOpen())
        return Fail(CannotOpen);
    struct stat st;
    if (fstat(m_fd.Get(), &st) != 0)
        return Fail(CannotOpen);
    if (!S_ISREG(st.st_mode))
        return Fail(NotRegular);
    m_nSize = st.st_size;
    if (bounded && m_nSize > MaxSize)
        return Fail(TooLarge);
    if (exclusive && flock(m_fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return Fail(CannotOpen);
    m_status = Ok;
    return Ok;
}

bool CTextFileReader::Rewind()
{
    if (!m_fd.IsOpen() || lseek(m_fd.Get(), 0, SEEK_SET) != 0)
        return false;
    m_strBuffer.clear();
    m_nPos = 0;
    m_nRead = 0;
    m_bEnd = false;
    return true;
}

// More bytes into the buffer; false at the end or on failure. A file that
// grows past the bound while it is read is refused like a file that was
// too large from the start.
bool CTextFileReader::Fill()
{
    if (m_bEnd || !m_fd.IsOpen())
        return false;
    m_strBuffer.erase(0, m_nPos);
    m_nPos = 0;
    const size_t old = m_strBuffer.size();
    m_strBuffer.resize(old + kChunk);
    ssize_t got = ::read(m_fd.Get(), m_strBuffer.data() + old, kChunk);
    m_strBuffer.resize(old + (got > 0 ? got : 0));
    if (got < 0)
        m_status = ReadFailed;
    if (got > 0)
        m_nRead += got;
    if (m_bBounded && m_nRead > MaxSize)
        m_status = TooLarge;
    m_bEnd = got <= 0 || m_status != Ok;
    return got > 0 && m_status == Ok;
}

bool CTextFileReader::ReadLine(std::string& line)
{
    if (m_status != Ok)
        return false;
    size_t searched = m_nPos;
    for (;;)
    {
        size_t lf = m_strBuffer.find('\n', searched);
        if (lf != std::string::npos)
        {
            line.assign(m_strBuffer, m_nPos, lf - m_nPos);
            m_nPos = lf + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        searched = m_strBuffer.size() - m_nPos;
        if (!Fill())
            break;
        searched += m_nPos;
    }
    if (m_status != Ok || m_nPos >= m_strBuffer.size())
        return false;
    line.assign(m_strBuffer, m_nPos, std::string::npos);
    m_nPos = m_strBuffer.size();
    return true;
}

bool CTextFileReader::ReadLine(std::wstring& line)
{
    std::string bytes;
    if (!ReadLine(bytes))
        return false;
    if (CCodePage::FromGbk(bytes, line))
        return true;
    m_status = BadText;
    return false;
}

bool CTextFileReader::ReadText(const std::wstring& path, const Utf8Choice& readsUtf8, std::vector<std::wstring>& lines,
                               std::wstring& why, const std::wstring& kind)
{
    CTextFileReader reader;
    // Bounded: the file can come from anywhere, and a FIFO or a huge file
    // must neither hang the program nor exhaust it.
    reader.Open(path, false, true);
    std::vector<std::string> raw;
    for (std::string line; reader.ReadLine(line);)
        raw.push_back(std::move(line));
    Status status = reader.GetStatus();
    if (status == Ok && EndsLinesInLoneCr(raw))
        status = LoneCr;
    if (status != Ok)
    {
        why = Reason(status, raw.size() + 1, kind);
        return false;
    }
    const bool utf8 = readsUtf8(raw);
    if (utf8 && !raw.empty() && raw[0].starts_with(kUtf8Mark))
        raw[0].erase(0, kUtf8Mark.size());
    std::vector<std::wstring> texts;
    texts.reserve(raw.size());
    for (size_t k = 0; k < raw.size(); ++k)
    {
        std::wstring text;
        if (!(utf8 ? CCodePage::FromUtf8(raw[k], text) : CCodePage::FromGbk(raw[k], text)))
        {
            why = Reason(BadText, k + 1, kind);
            return false;
        }
        std::string().swap(raw[k]);   // the bytes go as their text comes
        texts.push_back(std::move(text));
    }
    lines = std::move(texts);
    return true;
}
