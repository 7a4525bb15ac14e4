#include "CHostConsole.h"

#include "CCodePage.h"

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
            if (m_strBuffer.empty())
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
    size_t end = m_strBuffer.find('\n');
    if (end == std::string::npos)
        return false;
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
    int ready = ::poll(&p, 1, m_idle ? 0 : -1);
    if (ready == 0)
    {
        m_bStopped = !m_idle(50);
        return false;
    }
    if (ready < 0)
    {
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
