#pragma once
#include <functional>
#include <string>

class CHostEditor;

// The person's side of the console: lines read from standard input (UTF-8,
// a CR before the line end dropped). While it waits for a line it lets the
// host do its idle work (serving automation). A line longer than kMaxLine is
// dropped whole with a message, so input without line ends cannot fill the
// memory.
class CHostConsole
{
public:
    // Waits up to the given milliseconds for work and does it; false when
    // the host is to end, which ends the input as its end would.
    using IdleHandler = std::function<bool(int timeoutMs)>;

    // Messages about the input go to editor.
    explicit CHostConsole(CHostEditor& editor, int fd = 0) : m_editor(editor), m_fd(fd) {}
    CHostConsole(const CHostConsole&) = delete;
    CHostConsole& operator=(const CHostConsole&) = delete;
    virtual ~CHostConsole() = default;

    void SetIdleHandler(IdleHandler handler) { m_idle = std::move(handler); }
    // False at the end of input.
    bool ReadLine(std::wstring& line);

    static constexpr std::size_t kMaxLine = 1u << 20;

private:
    bool TakeLine(std::wstring& line);
    bool Fill();

    CHostEditor& m_editor;
    int m_fd;
    std::string m_strBuffer;
    std::size_t m_nSearched = 0;   // the buffer has no line end before this
    bool m_bDropping = false;      // the rest of a line too long is dropped
    bool m_bEnd = false;
    bool m_bStopped = false;
    IdleHandler m_idle;
};
