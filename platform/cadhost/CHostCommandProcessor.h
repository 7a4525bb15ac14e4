#pragma once
#include <cadhost/AcEdCommandItem.h>
#include <cadhost/CHostInput.h>

#include <functional>
#include <string>
#include <vector>

class CHostContext;
struct CHostCommand;

// The command line: runs typed input command by command, with the input a
// command queued running after that command and before the rest, and runs
// commands called synchronously from inside a command. Command names ignore
// case; a leading "_" asks for the global name, a leading "-" for the
// command-line form when there is one, a leading "." for the built-in one. An exception that escapes a command
// is reported on the command line and the host goes on.
class CHostCommandProcessor
{
public:
    // Evaluates an AutoLISP expression typed at the command prompt.
    using LispEvaluator = std::function<void(const std::wstring& expression)>;
    // Runs a command that is no registered command (a Lisp "C:" function);
    // false when there is none of that name.
    using CommandFallback = std::function<bool(const std::wstring& name)>;
    // Told when the host starts and stops being inside a command.
    using StateListener = std::function<void(bool inCommand)>;

    explicit CHostCommandProcessor(CHostContext& host) : m_host(host) {}
    CHostCommandProcessor(const CHostCommandProcessor&) = delete;
    CHostCommandProcessor& operator=(const CHostCommandProcessor&) = delete;
    virtual ~CHostCommandProcessor() = default;

    void SetLispEvaluator(LispEvaluator evaluator) { m_lisp = std::move(evaluator); }
    void SetCommandFallback(CommandFallback fallback) { m_fallback = std::move(fallback); }
    void SetStateListener(StateListener listener) { m_listener = std::move(listener); }

    // Runs typed input to its end, including what its commands queue.
    // Called while a command runs, the text is queued for the current drawing.
    void Execute(const std::wstring& text, bool typedByPerson);
    // A synchronous call: the first item names the command, the rest answer
    // its prompts; items left over run as further commands. RTNORM, RTERROR
    // (unknown command, or calls nested past kMaxCallNesting) or RTCAN (a
    // command was cancelled).
    int Call(std::vector<AcEdCommandItem> items);

    // One answer for the running command: pending input, else the scripted
    // responder, else the person. RTNORM, or RTCAN when nobody answers.
    int GetInput(const std::wstring& prompt, CHostInput::Mode mode, AcEdCommandItem& answer);
    // A text (a point answer becomes its text).
    int GetString(const std::wstring& prompt, CHostInput::Mode mode, std::wstring& text);
    // A point; RTNONE for Enter; a text that is no point is asked again.
    int GetPoint(const std::wstring& prompt, AcGePoint3d& point);

    bool IsInCommand() const { return m_nDepth > 0; }

    // Commands that call themselves, directly or through others, must end
    // with a message long before the host's stack does.
    static constexpr int kMaxCallNesting = 100;
    // Input queued by input that was itself queued, round after round: a
    // script that queues itself must not keep the host busy for ever.
    static constexpr int kMaxQueueNesting = 100;

private:
    void RunPrompt();
    bool RunOne();
    bool DrainQueue();
    int RunCommand(const std::wstring& token);
    void Invoke(const std::wstring& name, const std::function<void()>& function);
    void RunExpression(const std::wstring& expression);
    // Whatever runs in a drawing may change it.
    void MarkModified();
    void Enter();
    void Leave();
    bool Echoes() const;
    void EchoAnswer(const std::wstring& text);
    void EchoCommand(const std::wstring& name);
    const CHostCommand* Lookup(const std::wstring& token, std::wstring& bare) const;

    CHostContext& m_host;
    CHostInput m_input;
    LispEvaluator m_lisp;
    CommandFallback m_fallback;
    StateListener m_listener;
    int m_nDepth = 0;
    int m_nCalls = 0;        // synchronous calls under way
    bool m_bCancelled = false;
};
