/*
 * Runs command-line input through a layered input stack. Execute pushes text and loops RunOne and
 * DrainQueue until neither finds work; Call pushes items for a synchronous call; both pop back to
 * the depth they started at, so leftovers never reach the outer input. Each command runs through
 * Invoke, which counts depth and tells the state listener only on entering and leaving the
 * outermost command. Prompts take their answers from the same input through GetInput. Cancellation
 * travels in a flag that each command saves and restores around itself.
 */
#include <cadhost/CHostCommandProcessor.h>

#include <base/CCodePage.h>
#include <cadhost/CHostCommand.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostPointText.h>
#include <base/CStrUtil.h>
#include <cadhost/resbuf.h>

#include <exception>

void CHostCommandProcessor::Execute(const std::wstring& text, bool typedByPerson)
{
    // While a command runs, pushing onto the live input would feed that command's prompts, so the
    // text goes to the current document's queue instead.
    if (m_nDepth > 0)
    {
        AcApDocManager& documents = m_host.GetDocuments();
        documents.sendStringToExecute(documents.curDocument(), text.c_str(), false, false, true);
        return;
    }
    // Popping back to this depth drops whatever input the run left unread.
    size_t base = m_input.Depth();
    m_input.PushText(text, typedByPerson, true);
    RunPrompt();
    m_input.PopTo(base);
}

void CHostCommandProcessor::RunPrompt()
{
    for (;;)
    {
        // The loop keeps going while a command ran or queued input was pushed, and returns only
        // when both come up empty.
        bool ran = RunOne();
        // Input queued by a command runs once it has ended, before the rest.
        if (!DrainQueue() && !ran)
            return;
    }
}

bool CHostCommandProcessor::RunOne()
{
    std::wstring expression;
    // A pending Lisp expression is taken whole before any word is read.
    if (m_input.NextExpression(expression))
    {
        RunExpression(expression);
        return true;
    }
    AcEdCommandItem item;
    if (!m_input.Next(CHostInput::kWord, item))
        return false;
    // Enter at the command prompt repeats nothing: a batch never runs a
    // command twice because a text ended with an extra blank.
    if (item.m_nKind == AcEdCommandItem::kText && !item.IsEnter())
        RunCommand(item.m_strText);
    return true;
}

bool CHostCommandProcessor::DrainQueue()
{
    AcApDocument* document = m_host.GetDocuments().curDocument();
    std::vector<std::pair<std::wstring, bool>> queued;
    std::wstring text;
    bool echo = true;
    while (document && document->TakeQueuedInput(text, echo))
        queued.emplace_back(text, echo);
    // Each round of queued text is one generation past the input last read. For example, text
    // queued by generation-100 input would be generation 101, above kMaxQueueNesting, so it is not
    // pushed; it has already been taken from the document, so it is not run.
    int generation = m_input.LastGeneration() + 1;
    if (!queued.empty() && generation > kMaxQueueNesting)
    {
        m_host.GetEditor().Print(L"排队的输入嵌套超过 " + std::to_wstring(kMaxQueueNesting) +
                                       L" 层，不再执行。\n");
        return false;
    }
    // The first string queued is read first.
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
        m_input.PushText(it->first, false, it->second, generation);
    // True tells RunPrompt there is new input to run.
    return !queued.empty();
}

void CHostCommandProcessor::RunExpression(const std::wstring& expression)
{
    // Only the echo is trimmed; the evaluator gets the expression as typed.
    std::wstring shown = expression;
    EchoAnswer(L"命令: " + CStrUtil::TrimRight(shown));
    if (!m_lisp)
    {
        m_host.GetEditor().Print(L"; 错误: 没有 AutoLISP\n");
        return;
    }
    // Marked before evaluation, so an expression that throws still leaves the drawing marked.
    MarkModified();
    Invoke(L"AutoLISP", [&] { m_lisp(expression); });
}

void CHostCommandProcessor::MarkModified()
{
    if (AcApDocument* document = m_host.GetDocuments().curDocument())
        document->SetModified(true);
}

int CHostCommandProcessor::Call(std::vector<AcEdCommandItem> items)
{
    // Checked before anything is pushed, so a refused call leaves the input untouched; the message
    // names the first item, or nothing for an empty call.
    if (m_nCalls >= kMaxCallNesting)
    {
        m_host.GetEditor().Print(L"命令调用嵌套超过 " + std::to_wstring(kMaxCallNesting) +
                                       L" 层，“" + (items.empty() ? L"" : items[0].m_strText) + L"”未执行。\n");
        return RTERROR;
    }
    size_t base = m_input.Depth();
    m_input.PushItems(std::move(items));
    // While m_nCalls is non-zero, echoing follows CMDECHO and answers are printed rather than only
    // logged.
    ++m_nCalls;
    int status = RTNORM;
    AcEdCommandItem item;
    // Stops at the first command that does not return RTNORM. For example, an unknown second
    // command gives RTERROR, and PopTo drops the items after it.
    while (status == RTNORM && m_input.Next(CHostInput::kWord, item))
        if (item.m_nKind == AcEdCommandItem::kText && !item.IsEnter())
            status = RunCommand(item.m_strText);
    --m_nCalls;
    m_input.PopTo(base);
    return status;
}

const CHostCommand* CHostCommandProcessor::Lookup(const std::wstring& token, std::wstring& bare) const
{
    bool global = false;
    bool dash = false;
    size_t i = 0;
    // "." asks for the built-in command, which is the only one there is.
    for (; i < token.size() && (token[i] == L'_' || token[i] == L'-' || token[i] == L'.'); ++i)
        if (token[i] != L'.')
            (token[i] == L'_' ? global : dash) = true;
    bare = token.substr(i);
    const CHostCommand* command = nullptr;
    if (dash)
        command = m_host.GetCommandStack().lookupCmd(L"-" + bare, global);
    // A dash whose '-' form is not registered falls back to the plain name.
    return command ? command : m_host.GetCommandStack().lookupCmd(bare, global);
}

int CHostCommandProcessor::RunCommand(const std::wstring& token)
{
    EchoCommand(token);
    std::wstring bare;
    const CHostCommand* command = Lookup(token, bare);
    // Each command starts uncancelled. The caller's flag is put back afterwards, so only this
    // command's own cancellation decides RTCAN.
    bool outerCancelled = m_bCancelled;
    m_bCancelled = false;
    if (command)
    {
        // A copy: the command may change the command stack while it runs.
        std::function<void()> function = command->m_function;
        // Commands flagged kHostCmdKeepsDrawing leave the changed mark alone; every other command
        // marks the drawing before it runs.
        if (!(command->m_nFlags & kHostCmdKeepsDrawing))
            MarkModified();
        Invoke(command->m_strGlobal, function);
    }
    else if (m_fallback && m_fallback(bare))
        MarkModified();
    else
    {
        // The message shows the token upper-cased, prefixes included.
        m_host.GetEditor().Print(L"未知命令“" + CStrUtil::Upper(token) + L"”。按 F1 查看帮助。\n");
        m_bCancelled = outerCancelled;
        return RTERROR;
    }
    bool cancelled = m_bCancelled;
    m_bCancelled = outerCancelled;
    return cancelled ? RTCAN : RTNORM;
}

void CHostCommandProcessor::Invoke(const std::wstring& name, const std::function<void()>& function)
{
    // Both kinds of exception are caught, so Leave always follows Enter. Otherwise m_nDepth would
    // stay raised, and every later Execute would only queue its text.
    Enter();
    try
    {
        function();
    }
    catch (const std::exception& e)
    {
        m_host.GetEditor().Print(L"\n命令 " + name + L" 出错中断：" +
                                       CCodePage::Wide(e.what()) + L"\n");
    }
    catch (...)
    {
        m_host.GetEditor().Print(L"\n命令 " + name + L" 出错中断：未知异常\n");
    }
    Leave();
}

void CHostCommandProcessor::Enter()
{
    // Only the outermost entry and exit reach the listener; a command run from inside another
    // changes only the count.
    if (m_nDepth++ == 0 && m_listener)
        m_listener(true);
}

void CHostCommandProcessor::Leave()
{
    if (--m_nDepth == 0 && m_listener)
        m_listener(false);
}

bool CHostCommandProcessor::Echoes() const
{
    // Inside a synchronous call, echoing follows CMDECHO: it is on when the variable is missing or
    // non-zero. At top level it follows the echo flag of the input last read.
    if (m_nCalls > 0)
    {
        CHostSysVarValue echo;
        return !m_host.GetSysVars().Get(L"CMDECHO", echo) || std::get<short>(echo) != 0;
    }
    return m_input.LastEcho();
}

void CHostCommandProcessor::EchoCommand(const std::wstring& name)
{
    EchoAnswer(L"命令: " + name);
}

void CHostCommandProcessor::EchoAnswer(const std::wstring& text)
{
    if (!Echoes())
        return;
    // Text the person typed at top level goes only to the log; everything else, including answers
    // inside calls, is printed.
    if (m_nCalls == 0 && m_input.LastTypedByPerson())
        m_host.GetEditor().Log(text + L"\n");
    else
        m_host.GetEditor().Print(text + L"\n");
}

int CHostCommandProcessor::GetInput(const std::wstring& prompt, CHostInput::Mode mode,
                                    AcEdCommandItem& answer)
{
    if (Echoes())
        m_host.GetEditor().Print(prompt);
    for (;;)
    {
        // Pending input answers first. A line is asked for only when pending input runs dry; a
        // call whose items are used up, or a failed ask, ends the loop as a cancel.
        if (m_input.Next(mode, answer))
        {
            EchoAnswer(answer.m_nKind == AcEdCommandItem::kPoint ? CHostPointText::Format(answer.m_point)
                                                                   : answer.m_strText);
            return RTNORM;
        }
        std::wstring line;
        bool shown = false;
        if (m_input.AtCallEnd() || !m_host.GetEditor().AskLine(line, shown))
            break;
        // The line is pushed with its line end and read back through Next in the next round, so
        // typed and scripted answers are parsed alike.
        m_input.PushText(line + L"\n", shown, true);
    }
    // RunCommand reads this flag and turns it into RTCAN for the running command.
    m_bCancelled = true;
    m_host.GetEditor().Print(L"*取消*\n");
    return RTCAN;
}

int CHostCommandProcessor::GetString(const std::wstring& prompt, CHostInput::Mode mode, std::wstring& text)
{
    AcEdCommandItem answer;
    int status = GetInput(prompt, mode, answer);
    if (status == RTNORM)
        text = answer.m_nKind == AcEdCommandItem::kPoint ? CHostPointText::Format(answer.m_point)
                                                          : answer.m_strText;
    return status;
}

// Enter gives RTNONE and a point item is taken as it is. Text is parsed as a point; text that is
// no point prints a message and the prompt is shown again.
int CHostCommandProcessor::GetPoint(const std::wstring& prompt, AcGePoint3d& point)
{
    for (;;)
    {
        AcEdCommandItem answer;
        int status = GetInput(prompt, CHostInput::kWord, answer);
        if (status != RTNORM)
            return status;
        if (answer.m_nKind == AcEdCommandItem::kPoint)
        {
            point = answer.m_point;
            return RTNORM;
        }
        if (answer.IsEnter())
            return RTNONE;
        if (CHostPointText::Parse(answer.m_strText, point))
            return RTNORM;
        m_host.GetEditor().Print(L"需要点。\n");
    }
}
