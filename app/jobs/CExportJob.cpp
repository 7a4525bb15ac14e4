/*
 * Runs the batch export. DoUI gathers the profile's values and resets the stored page counter, and
 * CheckOutput checks the naming and the output folder. Each drawing's row is then judged from
 * PageIndex and the failure counts read back from the profile. PageIndex in the registry is shared
 * between job and command and is read again after every drawing, so its reset points and the
 * m_nLastIndex bookkeeping must stay in step.
 */
#include <jobs/CExportJob.h>

#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <base/CFilePath.h>
#include <base/COutputFileName.h>
#include <base/CStrUtil.h>
#include <shared/ExportProfile.h>

#include <algorithm>
#include <utility>

namespace
{
const CExportJob::Texts kExportTexts = {L"批量输出文件", L"执行输出操作的文件有%d个，共%d页"};
}

CExportJob::CExportJob() : CExportJob(kExportProfile, kExportTexts)
{
}

CExportJob::CExportJob(const CProfileSchema& profile, const Texts& texts) : CFrameJob(profile), m_texts(texts)
{
    SetCaption(texts.caption);
}

int CExportJob::IndexType() const
{
    return m_values.Int(kNamingBlock.Field(L"IndexType"));
}

const std::wstring& CExportJob::FileTitle() const
{
    return m_values.Text(kNamingBlock.Field(L"FileTitle"));
}

const std::wstring& CExportJob::FilePath() const
{
    return m_values.Text(kNamingBlock.Field(L"FilePath"));
}

BOOL CExportJob::DoUI()
{
    if (!ShowSheet(m_values.Values()))
        return FALSE;
    // The stored page counter starts from 0 for this run.
    WriteInt(kPageIndex.Name(), 0);
    return TRUE;
}

BOOL CExportJob::CheckOutput()
{
    std::wstring why = COutputFileName::CheckNaming(IndexType(), FilePath(), FileTitle());
    // A folder is made only when the files go to one named folder; output beside each drawing uses
    // that drawing's own folder.
    if (why.empty() && IndexType() != COutputFileName::kBesideDrawing)
        EnsureFolder(FilePath(), &why);
    if (why.empty())
        return TRUE;
    if (m_pPrompter)
        m_pPrompter->ShowError(why, m_texts.caption);
    return FALSE;
}

void CExportJob::Judge(Row& row, int unwritten)
{
    int index = 0;
    ReadInt(kPageIndex.Name(), index, kPageIndex.nDefault);
    int count = index;
    // With one running counter, a drawing's sheets are the rise since the drawing before:
    // PageIndex 7 after 4 gives 3. Beside each drawing, the counter is reset before every drawing,
    // so its value is already the count.
    if (IndexType() != COutputFileName::kBesideDrawing)
    {
        count = index - m_nLastIndex;
        m_nLastIndex = index;
    }
    // Sheets counted but not written are taken off before the row is judged.
    Count(row, count - unwritten);
}

void CExportJob::Count(Row& row, int count)
{
    row.text = CStrUtil::Format(L"共%d页", count);
    // A row that gave no sheets fails and leaves the totals as they were.
    row.status = count > 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    if (count != 0)
    {
        ++m_nDrawings;
        m_nFiles += count;
    }
}

int CExportJob::ReadCount(const CProfileField& field)
{
    int count = 0;
    ReadInt(field.Name(), count, 0);
    // A negative stored count reads as 0, so the subtractions in JudgeFiles never grow.
    return std::max(count, 0);
}

void CExportJob::JudgeFiles(Row& row)
{
    const int failed = ReadCount(kSheetFileBlock.Field(L"FailCount"));
    Judge(row, failed);
    if (failed <= 0)
        return;
    row.status = JOB_ROW_FAILED;
    // Each reason asks the person for something else: another folder,
    // another frame setting, a look at the host's command line.
    const int taken = std::min(ReadCount(kSheetFileBlock.Field(L"TakenCount")), failed);
    const int empty = std::min(ReadCount(kSheetFileBlock.Field(L"EmptyCount")), failed - taken);
    // The system's word on the first file not made (a name too long, a
    // folder that takes none) is what the person can act on.
    std::wstring why;
    ReadString(kSheetFileBlock.Field(L"FailReason").Name(), why, L"");
    const std::wstring unmade = why.empty() ? L"没有生成文件" : L"没有生成文件：" + COutputFileName::Shown(why);
    const std::pair<int, std::wstring> reasons[] = {
        {taken, L"同名文件已存在"},
        {empty, L"没有选择到对象"},
        {failed - taken - empty, unmade},
    };
    // Only reasons that have pages are added, in the order taken, empty, other.
    for (const auto& [count, text] : reasons)
        if (count > 0)
            row.text += CStrUtil::Format(L"，%d页没有输出（%s）", count, text);
}

std::wstring CExportJob::OutputFolder(const Row& row) const
{
    return IndexType() == COutputFileName::kBesideDrawing ? CFilePath::GetFolder(row.path) : FilePath();
}

CBatchJob::Rules CExportJob::SheetRules()
{
    // The counters and the stored index are reset here rather than in the constructor, so each run
    // of the same job starts at 0.
    m_nLastIndex = 0;
    m_nDrawings = 0;
    m_nFiles = 0;
    WriteInt(kPageIndex.Name(), 0);
    Rules rules(m_values.Schema());
    rules.beforeOpen = [this](Row&) {
        // Beside each drawing, the numbering starts again for every drawing.
        if (IndexType() == COutputFileName::kBesideDrawing)
            WriteInt(kPageIndex.Name(), 0);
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
    // The sheets numbered but not written are the profile's result, each
    // named on the host's command line.
    Rules rules = SheetRules();
    // The plain judge from SheetRules is replaced, so the command's failure counts are read as
    // well.
    rules.judge = [this](Row& row) { JudgeFiles(row); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = Summary();
    return TRUE;
}
