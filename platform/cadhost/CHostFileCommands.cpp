/*
 * Registers and runs the drawing file commands. Each command finds the current drawing through
 * CurrentOrSay, which prints a message and returns null when none is open, and hands the file work
 * to CHostDrawingFile. QUIT walks the open drawings and asks LetGo about each changed one before
 * requesting the end of the app.
 */
#include <cadhost/CHostFileCommands.h>

#include <cadhost/CHostApp.h>
#include <cadhost/CHostDrawingFile.h>
#include <cadhost/CHostCommand.h>
#include <cadhost/resbuf.h>
#include <base/CStrUtil.h>

AcApDocument* CHostFileCommands::CurrentOrSay(CHostContext& host)
{
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document)
        host.GetEditor().Printf(L"没有打开的图形。\n");
    return document;
}

void CHostFileCommands::Register(CHostApp& app)
{
    CHostContext& host = app.GetContext();
    AcEdCommandStack& commands = host.GetCommandStack();
    // The lambdas hold references to host and app, so both must outlive the command stack.
    commands.addCommand(L"ACAD_MAIN", L"OPEN", L"OPEN", kHostCmdKeepsDrawing, [&host] { Open(host); });
    commands.addCommand(L"ACAD_MAIN", L"QSAVE", L"QSAVE", 0, [&host] { Save(host, L""); });
    commands.addCommand(L"ACAD_MAIN", L"SAVEAS", L"SAVEAS", 0, [&host] { SaveAs(host); });
    commands.addCommand(L"ACAD_MAIN", L"CLOSE", L"CLOSE", 0, [&host] { Close(host); });
    commands.addCommand(L"ACAD_MAIN", L"QUIT", L"QUIT", kHostCmdKeepsDrawing, [&app] { Quit(app); });
}

void CHostFileCommands::Open(CHostContext& host)
{
    std::wstring path;
    CHostCommandProcessor& processor = host.GetProcessor();
    // A cancelled prompt or an empty name opens nothing.
    if (processor.GetString(L"输入要打开的图形文件名: ", CHostInput::kLine, path) != RTNORM || path.empty())
        return;
    std::wstring error;
    AcApDocument* document = CHostDrawingFile::Open(host, path, error);
    if (!document)
        host.GetEditor().Printf(L"无法打开图形“%s”：%s\n", path, error);
    else if (document->isReadOnly())
        host.GetEditor().Printf(L"图形“%s”以只读方式打开：文件不可写，或另一进程正在使用它。\n", document->docTitle());
}

void CHostFileCommands::SaveAs(CHostContext& host)
{
    AcApDocument* document = CurrentOrSay(host);
    std::wstring path;
    // The prompt offers the drawing's title. Pressing Enter gives an empty path, which Save treats
    // as the drawing's own file, just as QSAVE does.
    if (!document ||
        host.GetProcessor().GetString(L"输入文件名 <" + document->docTitle() + L">: ", CHostInput::kLine, path) != RTNORM)
        return;
    Save(host, path);
}

void CHostFileCommands::Save(CHostContext& host, const std::wstring& path)
{
    AcApDocument* document = CurrentOrSay(host);
    if (!document)
        return;
    std::wstring error;
    if (CHostDrawingFile::Save(host, *document, path, error))
        host.GetEditor().Printf(L"已保存“%s”。\n", document->fileName());
    else
        host.GetEditor().Printf(L"无法保存图形“%s”：%s\n", document->docTitle(), error);
}

void CHostFileCommands::Close(CHostContext& host)
{
    if (AcApDocument* document = CurrentOrSay(host))
        host.GetDocuments().CloseDocument(document);
}

void CHostFileCommands::Quit(CHostApp& app)
{
    CHostContext& host = app.GetContext();
    AcApDocManager& documents = host.GetDocuments();
    for (int i = 0; i < documents.documentCount(); ++i)
    {
        AcApDocument* document = documents.document(i);
        // Unchanged drawings are passed over. The first drawing for which LetGo returns false
        // stops the loop, so the host keeps running and later drawings are not asked.
        if (document && document->IsModified() && !LetGo(host, *document))
            return;
    }
    app.RequestQuit();
}

bool CHostFileCommands::LetGo(CHostContext& host, AcApDocument& document)
{
    for (;;)
    {
        std::wstring answer;
        // Input that ends or is cancelled counts as No, so a batch can always quit; the answer is
        // upper-cased but not trimmed.
        if (host.GetProcessor().GetString(L"是否保存对“" + document.docTitle() + L"”的修改? [是(Y)/否(N)/取消(C)] <是>: ",
                                          CHostInput::kWord, answer) != RTNORM)
            return true;
        const std::wstring word = CStrUtil::Upper(answer);
        if (word == L"N" || word == L"NO" || word == L"否")
            return true;
        if (word == L"C" || word == L"CANCEL" || word == L"取消")
            return false;
        // Enter takes the default Yes and saves to the drawing's own file; a failed save keeps the
        // host running.
        if (word.empty() || word == L"Y" || word == L"YES" || word == L"是")
        {
            std::wstring error;
            if (CHostDrawingFile::Save(host, document, L"", error))
                return true;
            host.GetEditor().Printf(L"无法保存图形“%s”：%s\n", document.docTitle(), error);
            return false;
        }
        // Any other word prints a hint and asks the same question again.
        host.GetEditor().Printf(L"需要 Y、N 或 C。\n");
    }
}
