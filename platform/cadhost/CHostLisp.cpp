/*
 * Evaluates a small AutoLISP subset for the host. Install hooks EvaluateTyped into the command
 * processor for typed expressions, and RunCommandFunction for command names the processor does not
 * know. Both run inside RunInScope, which fixes the scope (the current drawing's, else the
 * session's) and prints Error exceptions on the command line. Eval sends each list through Call to
 * a special form, a builtin or a DEFUN function, which CallUser runs with its parameters and
 * locals bound.
 */
#include <cadhost/CHostLisp.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostLispReader.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <base/CTextFileReader.h>

#include <algorithm>

CHostLisp::CHostLisp(CHostContext& host) : m_host(host)
{
    // Special forms receive their argument forms unevaluated; builtins receive them already
    // evaluated, left to right.
    m_specials = {{L"QUOTE", &CHostLisp::Quote}, {L"SETQ", &CHostLisp::Setq}, {L"PROGN", &CHostLisp::Progn},
                  {L"IF", &CHostLisp::If},       {L"DEFUN", &CHostLisp::Defun}};
    m_builtins = {{L"LOAD", &CHostLisp::Load},     {L"ARXLOAD", &CHostLisp::ArxLoad},
                  {L"COMMAND", &CHostLisp::Command}, {L"SETVAR", &CHostLisp::Setvar},
                  {L"GETVAR", &CHostLisp::Getvar}, {L"PRINC", &CHostLisp::Princ},
                  {L"STRCAT", &CHostLisp::Strcat}, {L"LIST", &CHostLisp::List}};
}

void CHostLisp::Install()
{
    CHostCommandProcessor& processor = m_host.GetProcessor();
    processor.SetLispEvaluator([this](const std::wstring& text) { EvaluateTyped(text); });
    processor.SetCommandFallback([this](const std::wstring& name) { return RunCommandFunction(name); });
}

void CHostLisp::Throw(const std::wstring& message)
{
    throw Error{message};
}

std::shared_ptr<CHostLispScope> CHostLisp::CurrentScope()
{
    AcApDocument* document = m_host.GetDocuments().curDocument();
    if (!document)
        return m_session;
    // Each drawing gets its own scope on first use, so variables and functions set in one drawing
    // are not seen in another.
    if (!document->LispScope())
        document->LispScope() = std::make_shared<CHostLispScope>();
    return document->LispScope();
}

void CHostLisp::RunInScope(const std::function<void()>& body)
{
    std::shared_ptr<CHostLispScope> outer = m_scope;
    // Only the outermost call picks the scope; a nested call keeps the scope already in use, even
    // if the current drawing has changed since.
    if (!outer)
        m_scope = CurrentScope();
    try
    {
        body();
    }
    catch (const Error& e)
    {
        // An Error is printed and ends only this body. Any other exception restores the scope
        // before passing on.
        m_host.GetEditor().Print(L"; 错误: " + e.m_strMessage + L"\n");
    }
    catch (...)
    {
        m_scope = outer;
        throw;
    }
    m_scope = outer;
}

void CHostLisp::EvaluateTyped(const std::wstring& text)
{
    std::vector<CHostLispValue> forms;
    std::wstring error;
    // All forms are read before any runs, so a syntax error anywhere in the text runs nothing.
    if (!CHostLispReader(text).ReadAll(forms, error))
    {
        m_host.GetEditor().Print(L"; 错误: " + error + L"\n");
        return;
    }
    RunInScope([&] {
        for (const CHostLispValue& form : forms)
        {
            CHostLispValue value = Eval(form);
            // Each form's value is echoed unless it is quiet, which is what (princ) with no
            // argument returns.
            if (!value.IsQuiet())
                m_host.GetEditor().Print(value.ToString() + L"\n");
        }
    });
}

bool CHostLisp::RunCommandFunction(const std::wstring& name)
{
    bool found = false;
    RunInScope([&] {
        // A command name such as zz is looked up as C:ZZ and called with no arguments.
        auto it = m_scope->m_functions.find(L"C:" + CStrUtil::Upper(name));
        if (it == m_scope->m_functions.end())
            return;
        // Set before the call, so a command function that fails with an error still counts as
        // found.
        found = true;
        // A copy: the command may define its own name anew while it runs.
        Function function = it->second;
        CallUser(function, {});
    });
    return found;
}

void CHostLisp::NeedCount(const Args& args, size_t least, size_t most)
{
    if (args.size() < least)
        Throw(L"参数太少");
    if (args.size() > most)
        Throw(L"参数太多");
}

const std::wstring& CHostLisp::NeedText(const CHostLispValue& value)
{
    if (value.GetKind() != CHostLispValue::kText)
        Throw(L"参数类型错误: stringp " + value.ToString());
    return value.GetText();
}

CHostLispValue CHostLisp::Eval(const CHostLispValue& form)
{
    if (form.GetKind() == CHostLispValue::kSymbol)
    {
        // An unbound symbol evaluates to nil rather than failing; other atoms evaluate to
        // themselves.
        auto it = m_scope->m_variables.find(form.GetText());
        return it == m_scope->m_variables.end() ? CHostLispValue() : it->second;
    }
    if (form.GetKind() != CHostLispValue::kList)
        return form;
    const Args& items = form.GetItems();
    if (items[0].GetKind() != CHostLispValue::kSymbol)
        Throw(L"错误的函数: " + items[0].ToString());
    // Counted down however the call ends: a command function that fails deep
    // inside a command called from Lisp leaves the caller's count as it was.
    struct Level
    {
        int& m_nDepth;
        ~Level() { --m_nDepth; }
    } level{++m_nDepth};
    // The counter rises before the check, so the call that would pass kMaxDepth is refused.
    if (m_nDepth > kMaxDepth)
        Throw(L"递归过深");
    return Call(items[0].GetText(), items);
}

CHostLispValue CHostLisp::Call(const std::wstring& name, const Args& forms)
{
    Args rest(forms.begin() + 1, forms.end());
    if (auto special = m_specials.find(name); special != m_specials.end())
        return (this->*special->second)(rest);
    Args args;
    for (const CHostLispValue& form : rest)
        args.push_back(Eval(form));
    // Builtins are looked up before user functions, so a DEFUN that takes a builtin's name is
    // stored but never called by that name.
    if (auto builtin = m_builtins.find(name); builtin != m_builtins.end())
        return (this->*builtin->second)(args);
    auto user = m_scope->m_functions.find(name);
    if (user == m_scope->m_functions.end())
        Throw(L"没有函数定义: " + name);
    // Copied for the same reason as in RunCommandFunction: the body may redefine the very function
    // it is running.
    Function function = user->second;
    return CallUser(function, args);
}

CHostLispValue CHostLisp::CallUser(const Function& function, const Args& args)
{
    // The argument count must equal the parameter count exactly.
    NeedCount(args, function.m_params.size(), function.m_params.size());
    // Parameters and locals hide the variables of the same name for the
    // time of the call, as in AutoLISP.
    std::map<std::wstring, CHostLispValue>& variables = m_scope->m_variables;
    std::map<std::wstring, CHostLispValue> saved;
    std::vector<std::wstring> unset;
    auto bind = [&](const std::wstring& name, const CHostLispValue& value) {
        // Only a name's first binding is recorded, so a name listed both as a parameter and as a
        // local still gets its outer value back. For example, with x set to 5, calling (f 1) on
        // (defun f (x / y) ...) saves x = 5 and marks y unset; afterwards x is 5 again and y is
        // gone.
        bool seen = saved.count(name) || std::find(unset.begin(), unset.end(), name) != unset.end();
        auto it = variables.find(name);
        if (!seen && it != variables.end())
            saved[name] = it->second;
        else if (!seen)
            unset.push_back(name);
        variables[name] = value;
    };
    for (size_t i = 0; i < args.size(); ++i)
        bind(function.m_params[i], args[i]);
    for (const std::wstring& local : function.m_locals)
        bind(local, CHostLispValue());
    // Only the recorded names are put back, so variables set by SETQ that are neither parameters
    // nor locals keep their new values, even when the call throws.
    auto restore = [&] {
        for (const auto& [name, value] : saved)
            variables[name] = value;
        for (const std::wstring& name : unset)
            variables.erase(name);
    };
    try
    {
        CHostLispValue result = EvalBody(function.m_body, 0);
        restore();
        return result;
    }
    catch (...)
    {
        restore();
        throw;
    }
}

CHostLispValue CHostLisp::EvalBody(const Args& forms, size_t first)
{
    CHostLispValue result;
    for (size_t i = first; i < forms.size(); ++i)
        result = Eval(forms[i]);
    return result;
}

CHostLispValue CHostLisp::Quote(const Args& args)
{
    NeedCount(args, 1, 1);
    return args[0];
}

CHostLispValue CHostLisp::Setq(const Args& args)
{
    // Values are assigned pair by pair, so (setq a 1 b a) sets b to 1; the last value assigned is
    // returned.
    if (args.empty() || args.size() % 2)
        Throw(L"参数太少");
    CHostLispValue value;
    for (size_t i = 0; i < args.size(); i += 2)
    {
        if (args[i].GetKind() != CHostLispValue::kSymbol)
            Throw(L"参数类型错误: symbolp " + args[i].ToString());
        value = Eval(args[i + 1]);
        m_scope->m_variables[args[i].GetText()] = value;
    }
    return value;
}

CHostLispValue CHostLisp::Progn(const Args& args)
{
    return EvalBody(args, 0);
}

CHostLispValue CHostLisp::If(const Args& args)
{
    NeedCount(args, 2, 3);
    // Any value but nil counts as true, and a missing else branch gives nil.
    if (!Eval(args[0]).IsNil())
        return Eval(args[1]);
    return args.size() == 3 ? Eval(args[2]) : CHostLispValue();
}

CHostLispValue CHostLisp::Defun(const Args& args)
{
    NeedCount(args, 2, static_cast<size_t>(-1));
    // The parameter list may be nil or a list of symbols. A / in it switches from parameters to
    // locals, so (x y / tmp) takes two arguments and one local.
    if (args[0].GetKind() != CHostLispValue::kSymbol || !(args[1].IsNil() || args[1].GetKind() == CHostLispValue::kList))
        Throw(L"错误的 defun 格式");
    Function function;
    bool locals = false;
    for (const CHostLispValue& item : args[1].GetItems())
    {
        if (item.GetKind() != CHostLispValue::kSymbol)
            Throw(L"错误的参数表: " + args[1].ToString());
        if (item.GetText() == L"/")
            locals = true;
        else
            (locals ? function.m_locals : function.m_params).push_back(item.GetText());
    }
    function.m_body.assign(args.begin() + 2, args.end());
    // A later DEFUN of the same name replaces this definition in the current scope; the result is
    // the name symbol.
    m_scope->m_functions[args[0].GetText()] = std::move(function);
    return args[0];
}

CHostLispValue CHostLisp::Load(const Args& args)
{
    NeedCount(args, 1, 2);
    std::wstring path = NeedText(args[0]);
    // A name that does not exist and has no extension is tried with .lsp added, so tools loads
    // tools.lsp.
    if (!CFilePath::Exists(path) && CFilePath::GetExtension(path).empty())
        path += L".lsp";
    if (!CFilePath::Exists(path))
    {
        // With a second argument, a missing file returns that argument's value instead of failing.
        if (args.size() == 2)
            return args[1];
        Throw(L"LOAD 失败: \"" + NeedText(args[0]) + L"\"");
    }
    // Compiled Lisp cannot be read as text; say so rather than misread it.
    std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(path));
    if (extension == L".FAS" || extension == L".VLX")
        Throw(L"LOAD 失败: \"" + path + L"\"：编译的 AutoLISP 文件（FAS、VLX）在这里不能运行");
    return LoadFile(path);
}

CHostLispValue CHostLisp::LoadFile(const std::wstring& path)
{
    // Each file loaded is held while it runs: a file that loads itself must
    // end long before the memory does.
    if (m_nLoads >= kMaxLoadNesting)
        Throw(L"LOAD 失败: \"" + path + L"\"：加载嵌套超过 " + std::to_wstring(kMaxLoadNesting) + L" 层");
    // The file is read before the nesting count rises, and the Loading guard lowers the count
    // however evaluation ends.
    Args forms = ReadProgram(path);
    struct Loading
    {
        int& m_nLoads;
        ~Loading() { --m_nLoads; }
    } loading{++m_nLoads};
    return EvalBody(forms, 0);
}

CHostLisp::Args CHostLisp::ReadProgram(const std::wstring& path)
{
    auto fail = [&](const std::wstring& why) { Throw(L"LOAD 失败: \"" + path + L"\"：" + why); };
    CTextFileReader file;
    CTextFileReader::Status status = file.Open(path, false);
    if (status == CTextFileReader::NotRegular)
        fail(L"不是普通文件");
    // Size is checked both against the file's reported size and as lines accumulate, each with a
    // line end added, so a file that outgrows its reported size is still stopped.
    if (status == CTextFileReader::Ok && file.GetSize() > kMaxLoadSize)
        status = CTextFileReader::TooLarge;
    std::string bytes;
    std::string line;
    while (status == CTextFileReader::Ok && file.ReadLine(line))
    {
        bytes += line;
        bytes += '\n';
        if (static_cast<long long>(bytes.size()) > kMaxLoadSize)
            status = CTextFileReader::TooLarge;
    }
    if (status == CTextFileReader::Ok)
        status = file.GetStatus();
    if (status == CTextFileReader::TooLarge)
        fail(L"文件大于 " + std::to_wstring(kMaxLoadSize >> 20) + L" MB");
    if (status != CTextFileReader::Ok)
        fail(L"无法读取");
    std::wstring text;
    std::wstring error;
    // Bytes that FromGbk cannot decode fail the load with its message.
    if (!CCodePage::FromGbk(bytes, text, &error))
        fail(error);
    Args forms;
    if (!CHostLispReader(text).ReadAll(forms, error))
        fail(error);
    // A drawing or any other text read as Lisp is a row of atoms; running it
    // would answer nil as if a script had run.
    for (const CHostLispValue& form : forms)
        if (form.GetKind() != CHostLispValue::kList)
            fail(L"不是 AutoLISP 程序（“" + CStrUtil::Left(form.ToString(), 40) + L"”不在括号中）");
    return forms;
}

CHostLispValue CHostLisp::ArxLoad(const Args& args)
{
    NeedCount(args, 1, 2);
    // A module that loads gives back its name; otherwise the second argument, if given, is
    // returned.
    if (m_host.GetModules().loadModule(NeedText(args[0])))
        return args[0];
    if (args.size() == 2)
        return args[1];
    Throw(L"ARXLOAD 失败: \"" + args[0].GetText() + L"\"");
}

CHostLispValue CHostLisp::Command(const Args& args)
{
    std::vector<AcEdCommandItem> items;
    // Each argument becomes one command item. For example, (command "LINE" '(0 0) '(10 5) "")
    // gives LINE, the points (0,0,0) and (10,5,0), and an empty text that stands for Enter; nil
    // arguments are skipped.
    for (const CHostLispValue& arg : args)
    {
        AcGePoint3d point;
        if (arg.GetKind() == CHostLispValue::kText)
            items.emplace_back(arg.GetText());
        else if (arg.IsNumber())
            items.emplace_back(arg.ToDisplay());
        else if (AsPoint(arg, point))
            items.emplace_back(point);
        else if (!arg.IsNil())
            Throw(L"错误的 command 参数: " + arg.ToString());
    }
    // A COMMAND with no items calls nothing, and the result is always nil.
    if (!items.empty())
        m_host.GetProcessor().Call(std::move(items));
    return CHostLispValue();
}

CHostLispValue CHostLisp::Getvar(const Args& args)
{
    NeedCount(args, 1, 1);
    CHostSysVarValue value;
    // An unknown variable gives nil, and a point variable comes back as a list of three reals.
    if (!m_host.GetSysVars().Get(NeedText(args[0]), value))
        return CHostLispValue();
    if (const short* s = std::get_if<short>(&value))
        return CHostLispValue::Int(*s);
    if (const double* d = std::get_if<double>(&value))
        return CHostLispValue::Real(*d);
    if (const AcGePoint3d* p = std::get_if<AcGePoint3d>(&value))
        return CHostLispValue::List({CHostLispValue::Real(p->x), CHostLispValue::Real(p->y), CHostLispValue::Real(p->z)});
    return CHostLispValue::Text(std::get<std::wstring>(value));
}

CHostLispValue CHostLisp::Setvar(const Args& args)
{
    NeedCount(args, 2, 2);
    const std::wstring& name = NeedText(args[0]);
    CHostSysVarValue value;
    // The current value is read only to learn the variable's type, which ToSysVar needs to convert
    // the new value; Set may still refuse it.
    if (!m_host.GetSysVars().Get(name, value) || !ToSysVar(args[1], value) ||
        !m_host.GetSysVars().Set(name, value))
        Throw(L"AutoCAD 变量设置被拒绝: \"" + CStrUtil::Upper(name) + L"\" " + args[1].ToString());
    return args[1];
}

bool CHostLisp::ToSysVar(const CHostLispValue& v, CHostSysVarValue& value)
{
    AcGePoint3d point;
    switch (value.index())
    {
    case CHostSysVarTable::kShort:
        // Only an integer in short range fits, so 40000 and 1.0 are both refused; real variables
        // accept integers as well as reals.
        if (v.GetKind() != CHostLispValue::kInt || v.GetInt() < -32768 || v.GetInt() > 32767)
            return false;
        value = static_cast<short>(v.GetInt());
        return true;
    case CHostSysVarTable::kReal:
        if (!v.IsNumber())
            return false;
        value = v.GetNumber();
        return true;
    case CHostSysVarTable::kPoint:
        if (!AsPoint(v, point))
            return false;
        value = point;
        return true;
    default:
        if (v.GetKind() != CHostLispValue::kText)
            return false;
        value = v.GetText();
        return true;
    }
}

bool CHostLisp::AsPoint(const CHostLispValue& v, AcGePoint3d& point)
{
    const Args& list = v.GetItems();
    // A two-number list gets z = 0, so '(3 4) is the point (3,4,0); lists of other lengths, or
    // holding anything but numbers, are not points.
    if (v.GetKind() != CHostLispValue::kList || list.size() < 2 || list.size() > 3)
        return false;
    for (const CHostLispValue& item : list)
        if (!item.IsNumber())
            return false;
    point = AcGePoint3d(list[0].GetNumber(), list[1].GetNumber(), list.size() == 3 ? list[2].GetNumber() : 0.0);
    return true;
}

CHostLispValue CHostLisp::Princ(const Args& args)
{
    NeedCount(args, 0, 1);
    if (args.empty())
        return CHostLispValue::Quiet();
    // The display form is printed without a line end and the argument is returned, so a typed
    // (princ "hi") prints hi and then echoes the value.
    m_host.GetEditor().Print(args[0].ToDisplay());
    return args[0];
}

// Checked before the text or list is made, so a runaway script never holds
// more than the bound.
void CHostLisp::NeedWeight(std::size_t weight)
{
    if (weight > kMaxWeight)
        Throw(L"结果超过 " + std::to_wstring(kMaxWeight) + L" 个字符或表项");
}

CHostLispValue CHostLisp::Strcat(const Args& args)
{
    std::size_t size = 0;
    // Every argument is type-checked and summed before anything is built; NeedText throws on the
    // first one that is not text.
    for (const CHostLispValue& arg : args)
        size += NeedText(arg).size();
    NeedWeight(size);
    std::wstring text;
    text.reserve(size);
    for (const CHostLispValue& arg : args)
        text += arg.GetText();
    return CHostLispValue::Text(std::move(text));
}

CHostLispValue CHostLisp::List(const Args& args)
{
    CHostLispValue list = CHostLispValue::List(args);
    NeedWeight(list.GetWeight());
    if (list.GetNesting() > kMaxNesting)
        Throw(L"表嵌套超过 " + std::to_wstring(kMaxNesting) + L" 层");
    return list;
}
