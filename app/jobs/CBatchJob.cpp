#include <jobs/CBatchJob.h>

#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <shared/CMultThreadRegedit.h>
#include <shared/CProductKey.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <sys/stat.h>

namespace
{
// A drawing the job made or opened for itself, closed unsaved however the
// work on it ends; an empty one closes nothing.
class CDrawingScope
{
public:
    explicit CDrawingScope(AcadDocument doc) : m_doc(std::move(doc)) {}
    CDrawingScope(const CDrawingScope&) = delete;
    CDrawingScope& operator=(const CDrawingScope&) = delete;
    ~CDrawingScope()
    {
        if (m_doc.IsNull())
            return;
        try
        {
            m_doc.Close(CAutoValue(0), CAutoValue());
        }
        catch (const CAutoException&)
        {
            // The error that ended the work is the one to tell.
        }
    }

    const AcadDocument& Get() const { return m_doc; }

private:
    AcadDocument m_doc;
};

// The name queries' bounds on the connection while they ask, the job's own
// put back after.
class CQueryTimeouts
{
public:
    CQueryTimeouts(std::shared_ptr<CAutoClient> client, int callMs, int workMs) : m_pClient(std::move(client))
    {
        if (!m_pClient)
            return;
        m_nCallMs = m_pClient->GetCallTimeout();
        m_nWorkMs = m_pClient->GetWorkTimeout();
        m_pClient->SetCallTimeout(callMs);
        m_pClient->SetWorkTimeout(workMs);
    }
    CQueryTimeouts(const CQueryTimeouts&) = delete;
    CQueryTimeouts& operator=(const CQueryTimeouts&) = delete;
    ~CQueryTimeouts()
    {
        if (!m_pClient)
            return;
        m_pClient->SetCallTimeout(m_nCallMs);
        m_pClient->SetWorkTimeout(m_nWorkMs);
    }

private:
    std::shared_ptr<CAutoClient> m_pClient;
    int m_nCallMs = 0;
    int m_nWorkMs = 0;
};

// Takes the progress dialog down however the loop ends, so the main window
// is enabled again also when an error leaves the run.
class CProgressScope
{
public:
    explicit CProgressScope(CJobProgress* progress) : m_pProgress(progress) {}
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    ~CProgressScope() { Destroy(); }

    void Destroy()
    {
        if (m_pProgress)
            m_pProgress->DestroyWindow();
        m_pProgress = nullptr;
    }

private:
    CJobProgress* m_pProgress;
};
}

void CBatchJob::AttachAutoCAD(AcadApplication* app)
{
    m_pAcadApp = app;
    m_docs = app ? app->GetDocuments() : AcadDocuments();
}

BOOL CBatchJob::OpenDrawing(const std::wstring& path, BOOL readOnly, AcadDocument* doc)
{
    AcadDocument opened = m_docs.Open(path, CAutoValue(readOnly ? 1 : 0));
    if (opened.IsNull())
        return FALSE;
    if (doc)
        *doc = opened;
    return TRUE;
}

BOOL CBatchJob::OpenInAutoCAD(const std::wstring& path)
{
    return OpenDrawing(path, FALSE, nullptr);
}

CBatchJob::~CBatchJob()
{
    EndNameQueries();
}

void CBatchJob::EndNameQueries()
{
    if (m_askDoc.IsNull())
        return;
    CQueryTimeouts timeouts(m_docs.GetClient(), kNameQueryTimeoutMs, kNameQueryTimeoutMs);
    CDrawingScope drawing(std::move(m_askDoc));
    m_askDoc = AcadDocument();
}

// The blank drawing made for the queries; again when someone closed it at
// the host's console.
AcadDocument CBatchJob::DrawingToAsk()
{
    if (m_askDoc.IsNull() || !IsOpen(m_askDoc))
        m_askDoc = m_docs.Add(CAutoValue(L""));
    return m_askDoc;
}

BOOL CBatchJob::AskHost(int workTimeoutMs, const std::function<BOOL()>& ask)
{
    m_strQueryError.clear();
    if (m_docs.IsNull())
    {
        m_strQueryError = L"没有连接到AutoCAD";
        return FALSE;
    }
    CQueryTimeouts timeouts(m_docs.GetClient(), kNameQueryTimeoutMs, workTimeoutMs);
    try
    {
        return ask();
    }
    catch (const CAutoException& error)
    {
        m_strQueryError = error.GetMessage();
        return FALSE;
    }
}

BOOL CBatchJob::AskFirstLayout(const std::function<void(const AcadLayout&)>& ask)
{
    return AskHost(kNameQueryTimeoutMs, [&] {
        const AcadDocument drawing = DrawingToAsk();
        if (drawing.IsNull())
            return FALSE;
        AcadLayouts layouts = drawing.GetLayouts();
        if (layouts.GetCount() <= 0)
            return FALSE;
        ask(layouts.Item(CAutoValue(0)));
        return TRUE;
    });
}

BOOL CBatchJob::GetPlotDeviceNames(std::vector<std::wstring>& names)
{
    return AppendLayoutNames(names, &AcadLayout::GetPlotDeviceNames);
}

BOOL CBatchJob::GetPlotStyleNames(std::vector<std::wstring>& names)
{
    return AppendLayoutNames(names, &AcadLayout::GetPlotStyleTableNames);
}

BOOL CBatchJob::AppendLayoutNames(std::vector<std::wstring>& names, CAutoValue (AcadLayout::*query)() const)
{
    return AskFirstLayout([&](const AcadLayout& layout) { SafeArrayToStrings(names, (layout.*query)()); });
}

BOOL CBatchJob::GetMediaNames(std::vector<std::wstring>& names, const std::wstring& device)
{
    return AskFirstLayout([&](const AcadLayout& layout) {
        layout.SetConfigName(device);
        size_t first = names.size();
        SafeArrayToStrings(names, layout.GetCanonicalMediaNames());
        for (size_t i = first; i < names.size(); ++i)
            names[i] = layout.GetLocaleMediaName(names[i]);
    });
}

BOOL CBatchJob::GetPageSetupNames(std::vector<std::wstring>& names, const std::wstring& path)
{
    // What is no regular file is refused with its reason before the host is
    // asked, which would say only that it could not open it.
    std::wstring why;
    if (!CFilePath::OpenRegular(path, O_RDONLY, why).IsOpen())
    {
        m_strQueryError = L"“" + CFilePath::Readable(path) + L"”：" + why;
        return FALSE;
    }
    return AskHost(kPageSetupOpenTimeoutMs, [&] {
        const std::vector<std::int64_t> before = OpenHandles();
        AcadDocument doc;
        if (!OpenDrawing(path, TRUE, &doc))
        {
            m_strQueryError = L"图形文件“" + CFilePath::Readable(path) + L"”不能打开";
            return FALSE;
        }
        // Only the opening may take long; reading and closing the drawing
        // wait no longer than any other query.
        CQueryTimeouts opened(m_docs.GetClient(), kNameQueryTimeoutMs, kNameQueryTimeoutMs);
        // Someone's open drawing is only read.
        const BOOL own = std::find(before.begin(), before.end(), doc.GetHandle()) == before.end();
        CDrawingScope drawing(own ? doc : AcadDocument());
        AcadPlotConfigurations setups = doc.GetPlotConfigurations();
        for (long i = 0, count = setups.GetCount(); i < count; ++i)
            names.push_back(setups.Item(CAutoValue(i)).GetName());
        return TRUE;
    });
}

std::vector<std::int64_t> CBatchJob::OpenHandles() const
{
    std::vector<std::int64_t> handles;
    for (long i = 0, count = m_docs.GetCount(); i < count; ++i)
        handles.push_back(m_docs.Item(CAutoValue(i)).GetHandle());
    return handles;
}

BOOL CBatchJob::IsOpen(const AcadDocument& doc, BOOL* pReadOnly) const
{
    // One call, not one per open drawing: the host refuses any call on a
    // drawing it has closed (even one opened again at the same path) as a
    // bad handle.
    try
    {
        const BOOL readOnly = doc.GetReadOnly();
        if (pReadOnly)
            *pReadOnly = readOnly;
        return TRUE;
    }
    catch (const CAutoException& error)
    {
        if (error.GetCode() != CAutoException::kBadHandle)
            throw;
        return FALSE;
    }
}

BOOL CBatchJob::GetTempFolder(std::wstring& folder, BOOL withSeparator)
{
    std::wstring found, error;
    if (!CTempFolder::Get(found, error))
        return FALSE;
    folder = withSeparator ? found + L"/" : found;
    return TRUE;
}

int CBatchJob::SafeArrayToStrings(std::vector<std::wstring>& strings, const CAutoValue& array)
{
    if (!array.IsNull())
        for (const auto& text : array.AsTextArray())
            strings.push_back(text);
    return static_cast<int>(strings.size());
}

BOOL CBatchJob::EnsureFolder(const std::wstring& folder, std::wstring* why)
{
    std::error_code error;
    if (!CFilePath::IsFolder(folder) &&
        (folder.empty() || !std::filesystem::create_directories(CFilePath::Native(folder), error) ||
         !CFilePath::IsFolder(folder)))
    {
        if (why)
            *why = CStrUtil::Format(L"无法创建文件夹“%s”：%s", folder,
                                    CFilePath::ErrnoText(error ? error.value() : ENOTDIR));
        return FALSE;
    }
    // In a folder that takes no file every drawing would end with no sheet.
    const std::wstring denied = CFilePath::WhyNoFileIn(folder);
    if (!denied.empty())
    {
        if (why)
            *why = CStrUtil::Format(L"无法在文件夹“%s”中写入文件：%s", folder, denied);
        return FALSE;
    }
    return TRUE;
}

BOOL CBatchJob::SetCommandWorking(int value)
{
    std::int32_t stored = value;
    return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"CommandWorking",
                                        CQEXRegeditBase::TypeInt, &stored, TRUE);
}

int CBatchJob::GetCommandWorking()
{
    int value = 0;
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"CommandWorking",
                                     CQEXRegeditBase::TypeInt, value, 0);
    return value;
}

std::wstring CBatchJob::GetMultThreadKey()
{
    return CMultThreadRegedit::GetKeyPath();
}

BOOL CBatchJob::WriteMultThreadValue(const std::wstring& name, int value)
{
    return CMultThreadRegedit::WriteInt(name, value);
}

BOOL CBatchJob::WriteMultThreadFileIndex(int value)
{
    return CMultThreadRegedit::SetFileIndex(value);
}

BOOL CBatchJob::WriteMultThreadDoStatic(int value)
{
    return CMultThreadRegedit::SetDoStatic(value);
}

BOOL CBatchJob::FileExists(const std::wstring& path, BOOL assumeTrue)
{
    return assumeTrue || CFilePath::Exists(path);
}

BOOL CBatchJob::IsDrawingFile(const std::wstring& path)
{
    struct stat st;
    return ::stat(CFilePath::Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CBatchJob::ReadValues(const std::vector<CJobSheet::Value>& values)
{
    for (const auto& value : values)
    {
        if (value.pInt)
            ReadInt(value.name, *value.pInt, *value.pInt);
        if (value.pText)
            ReadString(value.name, *value.pText, *value.pText);
    }
}

BOOL CBatchJob::ShowSheet(const std::vector<CJobSheet::Value>& values)
{
    ReadValues(values);
    return RunSheet(values);
}

BOOL CBatchJob::RunSheet(const std::vector<CJobSheet::Value>& values)
{
    if (m_pSheet && !m_pSheet->DoUI(m_strCaption, values))
        return FALSE;
    for (const auto& value : values)
    {
        if (value.pInt)
            WriteInt(value.name, *value.pInt);
        if (value.pText)
            WriteString(value.name, *value.pText);
    }
    return TRUE;
}

BOOL CBatchJob::RunLoop(const Rules& rules)
{
    int count = m_pFiles ? static_cast<int>(m_pFiles->size()) : 0;
    if (count == 0 || !m_pProgress || !m_pProgress->Create())
        return FALSE;
    CProgressScope scope(m_pProgress);
    const std::wstring& title = rules.title.empty() ? m_strCaption : rules.title;
    m_pProgress->SetCaption(title);
    m_pProgress->SetRange(0, count);
    ReportStatus(0, JOB_ROW_RESET);
    m_nRowsReached = 0;
    Row row;
    try
    {
        for (int r = 0; r < count; ++r)
        {
            row = Row();
            row.index = r;
            row.path = (*m_pFiles)[r].GetFullPath();
            m_pProgress->SetPos(r);
            m_pProgress->SetFileText(row.path);
            if (m_pProgress->IsCancelled())
                break;
            m_nRowsReached = r + 1;
            RunRow(rules, row);
            ReportRow(row);
            if (row.stop)
                break;
        }
    }
    catch (const CAutoException& error)
    {
        RemoveAbandonedSave(row, error);
        scope.Destroy();
        EndOnError(row, error, title);
        return FALSE;
    }
    return TRUE;
}

BOOL CBatchJob::RunUnknownEffect(const std::wstring& command, BOOL saves)
{
    Rules rules;
    rules.title = L"批量运行命令";
    rules.command = command;
    rules.saves = saves;
    rules.judge = [](Row& row) {
        row.status = JOB_ROW_DONE;
        row.text = L"运行效果未知";
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = L"批量运行结果未知";
    return TRUE;
}

void CBatchJob::RunRow(const Rules& rules, Row& row)
{
    ReportStatus(row.index, JOB_ROW_WORKING);
    row.status = JOB_ROW_FAILED;
    if (!FileExists(row.path))
    {
        row.text = L"找不到文件";
        return;
    }
    // The host would refuse it too; asked, it costs a call per row of a
    // list that may hold thousands of them.
    if (!IsDrawingFile(row.path))
    {
        row.text = L"打不开文件";
        return;
    }
    // A name with bytes that are no UTF-8 (often one unpacked from an
    // archive made under another code page) cannot be told to the host; the
    // row fails alone and the rows after it are still done.
    if (std::string utf8; !CCodePage::ToUtf8(row.path, utf8))
    {
        row.text = L"文件名中有不能用UTF-8编码的字符，无法交给AutoCAD平台";
        return;
    }
    if (rules.beforeOpen)
        rules.beforeOpen(row);
    if (rules.mayOpen && !rules.mayOpen(row))
        return;
    if (!OpenRowDrawing(row))
        return;
    ClearResults(rules);
    if (rules.beforeSend)
        rules.beforeSend(row);
    if (rules.maySend && !rules.maySend(row))
    {
        // Left open, the drawing would come back with whatever was done to
        // it from the host's next Open of its path, and be saved there.
        if (rules.beforeClose)
            rules.beforeClose(row);
        row.doc.Close(CAutoValue(0), CAutoValue(row.path));
        return;
    }
    std::wstring shown;
    row.doc.SendCommand(rules.command, &shown);
    // A drawing the command closed is gone with what the host did to it;
    // there is nothing left to ask, save or close.
    row.gone = !IsOpen(row.doc, &row.readOnly);
    JudgeRow(rules, row, shown);
    if (!row.gone && rules.beforeClose)
        rules.beforeClose(row);
    if (!row.gone)
        CloseRow(rules, row);
    if (rules.afterClose && !row.closeOnly)
        rules.afterClose(row);
    if (row.status == JOB_ROW_DONE && rules.afterDone)
        rules.afterDone(row);
}

BOOL CBatchJob::OpenRowDrawing(Row& row)
{
    const std::vector<std::int64_t> before = OpenHandles();
    row.opened = CFileStamp::Of(row.path);
    if (!OpenDrawing(row.path, FALSE, &row.doc))
    {
        row.text = L"打不开文件";
        return FALSE;
    }
    // The host hands back a drawing it has open already: someone's, maybe
    // with work not yet saved, which the job may neither change nor close.
    if (std::find(before.begin(), before.end(), row.doc.GetHandle()) != before.end())
    {
        row.doc = AcadDocument();
        row.text = L"图形已在AutoCAD中打开，未处理";
        return FALSE;
    }
    return TRUE;
}

void CBatchJob::JudgeRow(const Rules& rules, Row& row, const std::wstring& shown)
{
    if (CommandUnknown(shown, rules.command) || ResultsMissing(rules))
        row.text = L"命令没有执行";
    else if (row.gone && rules.judgeInDrawing)
        row.text = L"图形已被命令关闭";
    else if (!row.gone && rules.commandFailed && rules.commandFailed(row))
        row.status = JOB_ROW_FAILED;
    else if (rules.saves && !row.gone && row.readOnly)
        row.text = L"文件无法保存";
    // Whether the closed drawing was saved is told by its file.
    else if (rules.saves && row.gone && !CFileStamp::Of(row.path).RewrittenSince(row.opened))
        row.text = L"图形已被命令关闭，没有保存";
    else
    {
        row.save = rules.saves && !row.gone;
        rules.judge(row);
    }
}

BOOL CBatchJob::CommandUnknown(const std::wstring& shown, const std::wstring& command)
{
    std::wstring name = command;
    CStrUtil::TrimLeft(name);
    name = name.substr(0, name.find_first_of(L" \t\r\n"));
    return !name.empty() && shown.find(L"未知命令“" + CStrUtil::Upper(name) + L"”") != std::wstring::npos;
}

void CBatchJob::ClearResults(const Rules& rules)
{
    for (const auto& name : rules.results)
        DeleteValue(name);
}

BOOL CBatchJob::ResultsMissing(const Rules& rules) const
{
    if (rules.results.empty())
        return FALSE;
    for (const auto& name : rules.results)
        if (HasValue(name))
            return FALSE;
    return TRUE;
}

void CBatchJob::CloseRow(const Rules& rules, Row& row)
{
    CAutoValue path(row.path);
    if (!row.save)
    {
        row.doc.Close(CAutoValue(0), path);
        return;
    }
    try
    {
        if (rules.saveFirst)
            row.doc.Save();
        row.doc.Close(CAutoValue(1), path);
    }
    catch (const CAutoException& error)
    {
        // The host refused to write the drawing; the drawing is still open.
        if (!IsHostError(error))
            throw;
        row.status = JOB_ROW_FAILED;
        row.text = L"文件无法保存";
        row.doc.Close(CAutoValue(0), path);
    }
}

void CBatchJob::ReportStatus(int row, int status)
{
    if (m_pView)
        m_pView->OnJobStatus(row, status);
}

void CBatchJob::ReportRow(const Row& row)
{
    ReportStatus(row.index, row.status);
    if (m_pView)
        m_pView->OnJobResult(row.index, row.text);
}

void CBatchJob::EndOnError(Row& row, const CAutoException& error, const std::wstring& title)
{
    row.status = JOB_ROW_FAILED;
    row.text = error.GetMessage();
    ReportRow(row);
    if (m_pPrompter)
        m_pPrompter->ShowError(error.GetMessage(), title);
}

// A host that died while it saved the row's drawing left the copy it was
// writing beside it, as large as the drawing; its lock on that copy goes
// with the last of the process, a moment after its connection.
void CBatchJob::RemoveAbandonedSave(const Row& row, const CAutoException& error) const
{
    if (row.path.empty())
        return;
    const std::wstring folder = OutputFolder(row);
    if (error.GetCode() == CAutoException::kCancelled && m_onHostGivenUp)
        m_onHostGivenUp(row.path, folder);
    if (error.GetCode() != CAutoException::kDisconnected)
        return;
    if (m_pAcadApp && m_pAcadApp->GetClient())
        CAutoProcess::WaitGone(m_pAcadApp->GetClient()->GetServerPid(), kHostGoneWaitMs);
    CSafeFile::RemoveAbandoned(row.path, CSafeFile::kWriterEndMs);
    CSafeFile::RemoveAbandonedIn(folder, CSafeFile::kWriterEndMs);
}

std::wstring CBatchJob::OutputFolder(const Row&) const
{
    return std::wstring();
}

BOOL CBatchJob::IsHostError(const CAutoException& error)
{
    // The host answered and refused; the connection itself still stands.
    switch (error.GetCode())
    {
    case CAutoException::kFailed:
    case CAutoException::kBadHandle:
    case CAutoException::kBadArguments:
    case CAutoException::kUnknownMethod:
    case CAutoException::kTypeMismatch: return TRUE;
    default: return FALSE;
    }
}
