#include <jobs/CExportJob.h>

#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <base/COutputFileName.h>
#include <base/CStrUtil.h>

namespace
{
const CExportJob::Texts kExportTexts = {L"批量输出文件", L"QUT_SCTXWJ ",
                                        L"执行输出操作的文件有%d个，共%d页"};
}

CExportJob::CExportJob() : CExportJob(L"QUT_SCTXWJ", kExportTexts)
{
}

CExportJob::CExportJob(const std::wstring& profile, const Texts& texts)
    : FilePath(COutputFileName::DefaultFolder()), m_texts(texts)
{
    SetCommandName(profile);
}

std::vector<CJobSheet::Value> CExportJob::NamingValues()
{
    return {{L"IndexType", &IndexType},
            {L"FileTitle", nullptr, &FileTitle},
            {L"FilePath", nullptr, &FilePath},
            {L"FileType", &FileType}};
}

BOOL CExportJob::DoUI()
{
    std::vector<CJobSheet::Value> values = FrameValues();
    for (const CJobSheet::Value& value : NamingValues())
        values.push_back(value);
    if (!ShowSheet(m_texts.caption, values))
        return FALSE;
    WriteInt(L"PageIndex", 0);
    return TRUE;
}

BOOL CExportJob::CheckOutput()
{
    std::wstring why = COutputFileName::CheckNaming(IndexType, FilePath, FileTitle);
    if (why.empty() && IndexType != COutputFileName::kBesideDrawing)
        EnsureFolder(FilePath, &why);
    if (why.empty())
        return TRUE;
    if (m_pPrompter)
        m_pPrompter->ShowError(why, m_texts.caption);
    return FALSE;
}

void CExportJob::Judge(Row& row, int unwritten)
{
    int index = 0;
    ReadInt(L"PageIndex", index, 0);
    int count = index;
    if (IndexType != COutputFileName::kBesideDrawing)
    {
        count = index - m_nLastIndex;
        m_nLastIndex = index;
    }
    count -= unwritten;
    row.text = CStrUtil::Format(L"共%d页", count);
    row.status = count > 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    if (count != 0)
    {
        ++m_nDrawings;
        m_nFiles += count;
    }
}

void CExportJob::JudgeFiles(Row& row)
{
    int failed = 0;
    ReadInt(L"FailCount", failed, 0);
    Judge(row, failed);
    if (failed <= 0)
        return;
    row.status = JOB_ROW_FAILED;
    row.text += CStrUtil::Format(L"，%d页没有输出（同名文件已存在或无法写入）", failed);
}

CBatchJob::Rules CExportJob::SheetRules()
{
    m_nLastIndex = 0;
    m_nDrawings = 0;
    m_nFiles = 0;
    WriteInt(L"PageIndex", 0);
    Rules rules;
    rules.title = m_texts.caption;
    rules.command = m_texts.command;
    rules.beforeOpen = [this](Row&) {
        if (IndexType == COutputFileName::kBesideDrawing)
            WriteInt(L"PageIndex", 0);
    };
    rules.judge = [this](Row& row) { Judge(row); };
    return rules;
}

std::wstring CExportJob::Summary() const
{
    return CStrUtil::Format(m_texts.summary, m_nDrawings, m_nFiles);
}

BOOL CExportJob::Run()
{
    if (!DoUI() || !CheckOutput())
        return FALSE;
    Rules rules = SheetRules();
    // Sheets numbered but not written, each named on the host's command line.
    rules.results = {L"FailCount"};
    rules.judge = [this](Row& row) { JudgeFiles(row); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = Summary();
    return TRUE;
}
