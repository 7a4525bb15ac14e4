#pragma once
#include <cadhost/AcEdMessageBox.h>
#include <cadhost/CHostResponder.h>
#include <base/CStrUtil.h>

#include <cstddef>
#include <functional>
#include <string>

// The host's command line: what is printed there is kept in a log that
// automation and tests read, and goes to the terminal when a person is at
// the console. Questions are answered by the scripted responder first, then
// by the person; with nobody there a message box takes its default answer
// and the log says so, so a batch never waits.
class CHostEditor
{
public:
    // Reads one line typed by the person (without its line end); false at
    // the end of input.
    using LineReader = std::function<bool(std::wstring& line)>;

    CHostEditor() = default;
    CHostEditor(const CHostEditor&) = delete;
    CHostEditor& operator=(const CHostEditor&) = delete;
    virtual ~CHostEditor() = default;

    // Printed on the command line: kept in the log and shown to the person.
    void Print(const std::wstring& text);
    // Print with the formats of CStrUtil::Format.
    template <class... A>
    void Printf(const wchar_t* format, const A&... args)
    {
        Print(CStrUtil::Format(format, args...));
    }
    // Kept in the log only (what the person has already seen on the terminal).
    void Log(const std::wstring& text);
    // The log keeps the latest characters printed, at least kLogKept of
    // them and never twice as many, so a host that runs drawing after
    // drawing for days holds no more of it than one busy command prints.
    static constexpr size_t kLogKept = 32768;
    const std::wstring& GetLog() const { return m_strLog; }
    // Positions count every character printed since the host began, so a
    // position taken before a call still marks what the call printed after
    // older text has gone: GetLogSince(GetLogEnd()) before the call.
    size_t GetLogEnd() const { return m_nLogDropped + m_strLog.size(); }
    std::wstring GetLogSince(size_t from) const;
    void ClearLog();

    // A person at the console: output goes to the terminal, questions to
    // them. terminal: what they type shows on the screen as they type it (so
    // it is not shown again); lines from a pipe are shown when read.
    void SetConsole(LineReader reader, bool terminal)
    {
        m_reader = std::move(reader);
        m_bTerminal = terminal;
    }
    bool HasPerson() const { return static_cast<bool>(m_reader); }
    // Shows text on the terminal without logging it (the window title).
    void Show(const std::wstring& text) const;

    CHostResponder& GetResponder() { return m_responder; }

    // An answer when no typed input is pending: the responder's, else the
    // person's; shown tells whether the terminal already shows it. False
    // when neither has one.
    bool AskLine(std::wstring& line, bool& shown);

    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type);
    // An answer read for a question: logged, and shown unless the terminal shows it.
    void EchoLine(const std::wstring& line, bool shown);

private:
    int Answer(int answer, const std::wstring& lead);
    static int DefaultAnswer(UINT type);
    static int ParseAnswer(const std::wstring& answer, UINT type);
    static std::wstring AnswerName(int answer);
    static std::wstring ChoiceText(UINT type);

    std::wstring m_strLog;
    size_t m_nLogDropped = 0;
    LineReader m_reader;
    bool m_bTerminal = false;
    CHostResponder m_responder;
};
