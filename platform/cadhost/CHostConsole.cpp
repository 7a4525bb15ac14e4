/*
 * Reads lines from a file descriptor into a byte buffer. ReadLine alternates between TakeLine,
 * which cuts the next line from the buffer, and Fill, which polls and reads more, running the idle
 * handler while nothing arrives. Once set, the end-of-input and stop flags stay set.
 */
#include <cadhost/CHostConsole.h>

#include <base/CCodePage.h>
#include <cadhost/CHostEditor.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

bool CHostConsole::ReadLine(std::wstring& line)
{
    // Once the host is to end, lines typed ahead are not run.
    while (!m_bStopped && !TakeLine(line))
    {
        if (m_bEnd)
        {
            if (m_strBuffer.empty() || m_bDropping)
                return false;
            line = CCodePage::Wide(m_strBuffer);   // a last line without its line end
            m_strBuffer.clear();
            return true;
        }
        Fill();
    }
    return !m_bStopped;
}

bool CHostConsole::TakeLine(std::wstring& line)
{
    // m_nSearched skips bytes already known to hold no line end. While dropping, the first line
    // end found ends the overlong line, and everything up to it is discarded.
    size_t end = m_strBuffer.find('\n', m_nSearched);
    for (; m_bDropping && end != std::string::npos; end = m_strBuffer.find('\n'))
    {
        m_strBuffer.erase(0, end + 1);
        m_bDropping = false;
    }
    if (end == std::string::npos)
    {
        m_nSearched = m_strBuffer.size();
        // Past kMaxLine bytes without a line end (for example 1,048,577), the buffer is cleared
        // and dropping begins; the message is printed once for each such line.
        if (m_bDropping || m_nSearched > kMaxLine)
        {
            if (!m_bDropping)
                m_editor.Print(L"输入行超过 " + std::to_wstring(kMaxLine >> 20) + L" MB，已忽略。\n");
            m_bDropping = true;
            m_strBuffer.clear();
            m_nSearched = 0;
        }
        return false;
    }
    m_nSearched = 0;
    std::string bytes = m_strBuffer.substr(0, end);
    m_strBuffer.erase(0, end + 1);
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = CCodePage::Wide(bytes);
    return true;
}

bool CHostConsole::Fill()
{
    pollfd p{m_fd, POLLIN, 0};
    // With an idle handler, poll returns at once and the handler does its own 50 ms wait; false
    // from the handler stops input. Without a handler, poll blocks until input arrives.
    int ready = ::poll(&p, 1, m_idle ? 0 : -1);
    if (ready == 0)
    {
        m_bStopped = !m_idle(50);
        return false;
    }
    if (ready < 0)
    {
        // An interrupted wait only retries; any other poll error ends input.
        m_bEnd = errno != EINTR;
        return false;
    }
    char chunk[4096];
    ssize_t got = ::read(m_fd, chunk, sizeof chunk);
    if (got > 0)
        m_strBuffer.append(chunk, static_cast<size_t>(got));
    else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        m_bEnd = true;
    return got > 0;
}
