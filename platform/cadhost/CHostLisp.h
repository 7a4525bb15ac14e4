#pragma once
#include <cadhost/CHostLispScope.h>
#include <cadhost/CHostLispValue.h>
#include <cadhost/CHostSysVarValue.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CHostContext;

// The host's small AutoLISP: what scripts and the plug-in's queued input
// need (load, ARXLOAD, defun with "C:" commands, command, setq, setvar,
// getvar, princ, progn, if, strcat, list, quote). An error is reported on
// the command line as "; 错误: ..." and ends the expression being run (with
// the script it was loading); the host goes on. Each drawing has its own
// functions and variables. What a script can make is bounded (the depth of
// calls, the size of texts and lists, the size and nesting of files loaded),
// so a script that runs away ends with an error instead of taking the host.
class CHostLisp
{
public:
    explicit CHostLisp(CHostContext& host);
    CHostLisp(const CHostLisp&) = delete;
    CHostLisp& operator=(const CHostLisp&) = delete;
    virtual ~CHostLisp() = default;

    // Becomes the host's command processor's evaluator and its source of
    // commands defined with (defun c:NAME ...).
    void Install();

    // An expression typed at the command prompt: its value is printed.
    void EvaluateTyped(const std::wstring& text);
    // Runs the function C:<name>, if there is one, as a command.
    bool RunCommandFunction(const std::wstring& name);

    static constexpr int kMaxDepth = 400;
    // Characters of a text, or items of a list counted with their own.
    static constexpr std::size_t kMaxWeight = 100000;
    // Lists inside lists: printing and freeing a value walk its nesting.
    static constexpr int kMaxNesting = 200;
    static constexpr long long kMaxLoadSize = 1LL << 20;
    static constexpr int kMaxLoadNesting = 16;

private:
    using Args = std::vector<CHostLispValue>;
    using Builtin = CHostLispValue (CHostLisp::*)(const Args& args);
    using Function = CHostLispScope::Function;
    struct Error
    {
        std::wstring m_strMessage;
    };

    [[noreturn]] static void Throw(const std::wstring& message);
    static void NeedCount(const Args& args, size_t least, size_t most);
    static const std::wstring& NeedText(const CHostLispValue& value);
    static bool AsPoint(const CHostLispValue& value, AcGePoint3d& point);
    // The value in the variable's own type (the type value holds).
    static bool ToSysVar(const CHostLispValue& value, CHostSysVarValue& sysVar);

    // The scope of the current drawing (the host's own without one).
    std::shared_ptr<CHostLispScope> CurrentScope();
    // Runs body in the scope an outer evaluation runs in, else in the
    // current drawing's; a Lisp error ends body and is reported.
    void RunInScope(const std::function<void()>& body);
    CHostLispValue Eval(const CHostLispValue& form);
    CHostLispValue EvalBody(const Args& forms, size_t first);
    CHostLispValue Call(const std::wstring& name, const Args& forms);
    CHostLispValue CallUser(const Function& function, const Args& args);
    CHostLispValue LoadFile(const std::wstring& path);
    static Args ReadProgram(const std::wstring& path);
    static void NeedWeight(std::size_t weight);

    // Special forms take their arguments unevaluated.
    CHostLispValue Quote(const Args& args);
    CHostLispValue Setq(const Args& args);
    CHostLispValue Progn(const Args& args);
    CHostLispValue If(const Args& args);
    CHostLispValue Defun(const Args& args);
    // Functions take their arguments evaluated.
    CHostLispValue Load(const Args& args);
    CHostLispValue ArxLoad(const Args& args);
    CHostLispValue Command(const Args& args);
    CHostLispValue Setvar(const Args& args);
    CHostLispValue Getvar(const Args& args);
    CHostLispValue Princ(const Args& args);
    CHostLispValue Strcat(const Args& args);
    CHostLispValue List(const Args& args);

    CHostContext& m_host;
    std::map<std::wstring, Builtin> m_specials;
    std::map<std::wstring, Builtin> m_builtins;
    std::shared_ptr<CHostLispScope> m_session = std::make_shared<CHostLispScope>();
    // Held for the time of an evaluation: a drawing closed meanwhile does
    // not take the scope from under it.
    std::shared_ptr<CHostLispScope> m_scope;
    int m_nDepth = 0;
    int m_nLoads = 0;
};
