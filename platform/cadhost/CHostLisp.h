#pragma once
#include "CHostLispValue.h"
#include "CHostSysVarValue.h"

#include <map>
#include <string>
#include <vector>

// The host's small AutoLISP: what scripts and the plug-in's queued input
// need (load, ARXLOAD, defun with "C:" commands, command, setq, setvar,
// getvar, princ, progn, if, strcat, list, quote). An error is reported on
// the command line as "; 错误: ..." and ends the expression being run (with
// the script it was loading); the host goes on.
class CHostLisp
{
public:
    CHostLisp();
    CHostLisp(const CHostLisp&) = delete;
    CHostLisp& operator=(const CHostLisp&) = delete;
    virtual ~CHostLisp() = default;

    // Becomes the command processor's evaluator and its source of commands
    // defined with (defun c:NAME ...).
    void Install();

    // An expression typed at the command prompt: its value is printed.
    void EvaluateTyped(const std::wstring& text);
    // Runs the function C:<name>, if there is one, as a command.
    bool RunCommandFunction(const std::wstring& name);
    bool GetVariable(const std::wstring& name, CHostLispValue& value) const;

private:
    using Args = std::vector<CHostLispValue>;
    using Builtin = CHostLispValue (CHostLisp::*)(const Args& args);
    struct Function
    {
        std::vector<std::wstring> m_params;
        std::vector<std::wstring> m_locals;
        Args m_body;
    };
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

    CHostLispValue Eval(const CHostLispValue& form);
    CHostLispValue EvalBody(const Args& forms, size_t first);
    CHostLispValue Call(const std::wstring& name, const Args& forms);
    CHostLispValue CallUser(const Function& function, const Args& args);
    CHostLispValue LoadFile(const std::wstring& path);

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

    static constexpr int kMaxDepth = 400;

    std::map<std::wstring, Builtin> m_specials;
    std::map<std::wstring, Builtin> m_builtins;
    std::map<std::wstring, CHostLispValue> m_variables;
    std::map<std::wstring, Function> m_functions;
    int m_nDepth = 0;
};
