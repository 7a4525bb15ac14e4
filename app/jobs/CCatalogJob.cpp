/*
 * Builds the drawing catalog around one file in the private temporary folder. CreateCatalog
 * empties the file, RunLoop sends the profile's command to each listed drawing, and ReadCatalog
 * reads back the lines the drawings left as entries. For each drawing, beforeSend zeroes the count
 * and the message the command writes, and judge reads them into the row and the totals. The
 * entries are then sorted and merged as the sheet's values ask and numbered with pages. They are
 * written back into the same file in GBK or into a workbook in the documents folder, then opened.
 * Every failure the user must see goes through Tell.
 */
#include <jobs/CCatalogJob.h>

#include <jobs/CCatalogExcel.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <jobs/CJobOpener.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <base/CNumText.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <base/CTextFileReader.h>

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <unordered_map>
#include <utility>

namespace
{
const wchar_t* const kTitle = L"提取图纸目录";
const wchar_t* const kCatalogName = L"QUTCatalog.txt";
// The catalog lives in the private folder; a link there points elsewhere.
const wchar_t* const kLinkRefused = L"是符号链接";
// Cells a message names when texts were cut; the rest go as "等".
const size_t kCutCellsNamed = 5;

int Clamped(long long value)
{
    // Saturates, so counts and page numbers stop at the int range instead of wrapping.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}

CCatalogJob::CCatalogJob() : CFrameJob(kCatalogProfile)
{
    SetCaption(L"批量提取目录");
}

BOOL CCatalogJob::DoUI()
{
    return ShowSheet(m_values.Values());
}

BOOL CCatalogJob::Run()
{
    // A Cancel on the sheet, or a catalog file that cannot be made, ends the run before any
    // drawing is opened.
    if (!DoUI() || !CreateCatalog())
        return FALSE;
    m_nFiles = 0;
    m_nSheets = 0;
    const std::wstring count = kCatalogProfile.Field(L"Count").Name();
    const std::wstring batchInfo = kCatalogProfile.Field(L"BatchInfo").Name();
    Rules rules(kCatalogProfile);
    rules.title = kTitle;
    // A command that never ran must not leave the last drawing's count.
    rules.beforeSend = [this, &count, &batchInfo](Row&) {
        WriteInt(count, 0);
        WriteString(batchInfo, L"");
    };
    // count and batchInfo are captured by reference; they stay alive because RunLoop returns
    // before Run does.
    rules.judge = [this, &count, &batchInfo](Row& row) {
        int lines = 0;
        ReadInt(count, lines, 0);
        // A drawing that gave no line fails and counts toward neither total; m_nFiles and
        // m_nSheets sum only the other drawings.
        row.status = lines != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
        row.text = CStrUtil::Format(L"提取%d个", lines);
        // A character the catalog cannot hold, written as "?".
        std::wstring replaced;
        ReadString(batchInfo, replaced, L"");
        if (!replaced.empty())
            row.text += L"，" + replaced;
        if (lines != 0)
        {
            ++m_nFiles;
            m_nSheets = Clamped(static_cast<long long>(m_nSheets) + lines);
        }
    };
    // A loop that ran nothing or lost its connection leaves no catalog and no summary.
    if (!RunLoop(rules))
        return FALSE;
    std::vector<Entry> entries;
    if (!ReadCatalog(entries))
        return FALSE;
    if (m_values.Int(kCatalogProfile.Field(L"Sort")))
        SortEntries(entries);
    if (m_values.Int(kCatalogProfile.Field(L"Merge")))
        MergeEntries(entries);
    // Pages are numbered from the sheet's Index value after sorting and merging, so merged counts
    // widen the ranges.
    const std::vector<std::wstring> pages =
        NumberPages(entries, CNumText::ParseInt(m_values.Text(kCatalogProfile.Field(L"Index"))));
    const bool workbook = m_values.Int(kCatalogProfile.Field(L"InfoType")) != 0;
    // Only the text path can fail the run; WriteWorkbook reports its own failures, and the summary
    // still stands.
    if (!workbook && !WriteText(entries, pages))
        return FALSE;
    if (workbook)
        WriteWorkbook(entries, pages);
    m_strSummary = CStrUtil::Format(L"执行目录提取的文件有%d个，共%d页幅图", m_nFiles, m_nSheets);
    return TRUE;
}

BOOL CCatalogJob::Tell(const std::wstring& what, const std::wstring& reason)
{
    // With no prompter nothing is shown; the FALSE lets callers return Tell directly.
    if (m_pPrompter)
        m_pPrompter->ShowError(what + L"：" + reason, kTitle);
    return FALSE;
}

BOOL CCatalogJob::CreateCatalog()
{
    std::wstring error;
    if (!CTempFolder::File(kCatalogName, m_strCatalog, error))
        return Tell(L"无法创建" + std::wstring(kCatalogName), error);
    // A symbolic link at the catalog's path is refused here and again before each read and write,
    // so nothing is written through a link to elsewhere.
    if (CFilePath::IsLink(m_strCatalog))
        return Tell(L"无法创建" + m_strCatalog, kLinkRefused);
    // Emptied before the loop, so lines a previous run left are never read back.
    if (!CSafeFile::WriteAll(m_strCatalog, "", error))
        return Tell(L"无法创建" + m_strCatalog, error);
    return TRUE;
}

BOOL CCatalogJob::ReadCatalog(std::vector<Entry>& entries)
{
    if (CFilePath::IsLink(m_strCatalog))
        return Tell(L"无法读取" + m_strCatalog, kLinkRefused);
    CTextFileReader reader;
    // Bounded as every reader of a file another process fills: the plug-in
    // of any drawing, or anybody who can write the temporary folder.
    CTextFileReader::Status status = reader.Open(m_strCatalog, false, true);
    std::wstring line;
    while (status == CTextFileReader::Ok && reader.ReadLine(line))
    {
        Entry entry;
        if (ParseLine(line, entry))
            entries.push_back(std::move(entry));
    }
    status = reader.GetStatus();
    if (status == CTextFileReader::Ok)
        return TRUE;
    // Indexed by the status value, so these texts must stay in the order of
    // CTextFileReader::Status.
    const wchar_t* reasons[] = {L"", L"文件不存在或无法打开", L"不是普通文件", L"文件太大", L"读取失败",
                                L"含有不是GBK编码的行"};
    return Tell(L"无法读取" + m_strCatalog, reasons[status]);
}

bool CCatalogJob::ParseLine(std::wstring line, Entry& entry)
{
    CStrUtil::Trim(line, L" \t\r\n");
    const size_t first = line.find(L'\t');
    // Trimming removes a trailing TAB too, so A-01 followed by a TAB has no TAB left and is
    // skipped.
    if (line.empty() || first == std::wstring::npos)
        return false;
    entry.number = line.substr(0, first);
    const std::wstring rest = line.substr(first + 1);
    const size_t second = rest.find(L'\t');
    // A line of A-01, 总图 and 备注 split by TABs gives number A-01, name 总图 and info 备注. Without a
    // second TAB the info stays empty, and any later TABs stay inside the info.
    entry.name = rest.substr(0, second);
    entry.info = second == std::wstring::npos ? L"" : rest.substr(second + 1);
    entry.count = 1;
    return true;
}

void CCatalogJob::SortEntries(std::vector<Entry>& entries)
{
    // Each key read once; entries of equal keys keep the order the drawings
    // gave them.
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        keys.emplace_back(CNumText::ParseInt(entries[k].number), k);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(entries[key.second]));
    entries = std::move(sorted);
}

void CCatalogJob::MergeEntries(std::vector<Entry>& entries)
{
    std::unordered_map<std::wstring, size_t> first;
    std::vector<Entry> merged;
    for (Entry& entry : entries)
    {
        // try_emplace keeps the first index of each number, so numbers A, B, A become A with count
        // 2, then B.
        auto [at, added] = first.try_emplace(entry.number, merged.size());
        if (added)
            merged.push_back(std::move(entry));
        else
            merged[at->second].count = Clamped(static_cast<long long>(merged[at->second].count) + entry.count);
    }
    entries = std::move(merged);
}

std::vector<std::wstring> CCatalogJob::NumberPages(const std::vector<Entry>& entries, int firstPage)
{
    std::vector<std::wstring> pages;
    long long page = firstPage;
    for (const Entry& entry : entries)
    {
        const int first = Clamped(page);
        const int last = Clamped(page + entry.count - 1);
        // From page 1, counts of 1, 3 and 1 give 1, 2～4 and 5.
        pages.push_back(entry.count == 1 ? CStrUtil::Format(L"%d", first)
                                         : CStrUtil::Format(L"%d～%d", first, last));
        // Capped at INT_MAX + 1, so once the pages run past int, every later entry shows INT_MAX.
        page = std::clamp<long long>(page + entry.count, INT_MIN, static_cast<long long>(INT_MAX) + 1);
    }
    return pages;
}

BOOL CCatalogJob::WriteText(const std::vector<Entry>& entries, const std::vector<std::wstring>& pages)
{
    const std::wstring& code = m_values.Text(kCatalogProfile.Field(L"Code"));
    const bool addInfo = m_values.Int(kCatalogProfile.Field(L"AddInfo")) != 0;
    std::wstring text;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        const Entry& e = entries[k];
        // Each line holds the code and number, the name, the information only when AddInfo is set,
        // and the pages, split by TABs and ended by CRLF.
        text += code + e.number + L"\t" + e.name + (addInfo ? L"\t" + e.info : L"") + L"\t" + pages[k] + L"\r\n";
    }
    std::string bytes;
    std::wstring error;
    // The text overwrites the file the command filled, so the catalog replaces its raw lines.
    if (CFilePath::IsLink(m_strCatalog))
        return Tell(L"无法写入" + m_strCatalog, kLinkRefused);
    if (!CCodePage::ToGbk(text, bytes, &error) || !CSafeFile::WriteAll(m_strCatalog, bytes, error))
        return Tell(L"无法写入" + m_strCatalog, error);
    // A file that cannot be opened is only reported; the catalog stays written.
    Open(m_strCatalog);
    return TRUE;
}

BOOL CCatalogJob::DocumentsFolder(std::wstring& folder, std::wstring& why)
{
    // Not the private temporary folder: that is emptied at logout, and the
    // workbook is the person's to keep.
    for (const char* name : {"XDG_DOCUMENTS_DIR", "HOME"})
    {
        const char* value = std::getenv(name);
        // Only an absolute path that names an existing folder is taken; an unset, empty or
        // relative value falls through to HOME and then to the error.
        if (value && value[0] == '/' && CFilePath::IsFolder(CFilePath::FromNative(value)))
        {
            folder = CFilePath::FromNative(value);
            return TRUE;
        }
    }
    why = L"XDG_DOCUMENTS_DIR 和 HOME 都没有指定文件夹";
    return FALSE;
}

void CCatalogJob::WriteWorkbook(const std::vector<Entry>& entries, const std::vector<std::wstring>& pages)
{
    CCatalogExcel excel;
    excel.m_nNewSheets = m_nNewSheets;
    std::wstring why;
    // Without a folder the user is told and no workbook is made; Run still returns TRUE.
    if (!DocumentsFolder(excel.m_strFolder, why))
    {
        Tell(L"无法生成目录表格", why);
        return;
    }
    excel.m_pOpener = m_pOpener;
    const std::wstring& code = m_values.Text(kCatalogProfile.Field(L"Code"));
    const bool addInfo = m_values.Int(kCatalogProfile.Field(L"AddInfo")) != 0;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        excel.m_Numbers.push_back(code + entries[k].number);
        excel.m_Names.push_back(entries[k].name);
        excel.m_Pages.push_back(pages[k]);
        // m_Infos stays empty without AddInfo, which gives the workbook its seven-column layout;
        // with AddInfo but no entries it stays empty as well.
        if (addInfo)
            excel.m_Infos.push_back(entries[k].info);
    }
    // The rows and the summary stand whatever happens to the workbook.
    const BOOL built = excel.Build();
    // A workbook that was saved but not opened is told apart from one never made by whether
    // m_strSaved was set.
    if (!built && !excel.m_strSaved.empty())
        Tell(L"目录表格已保存为“" + excel.m_strSaved + L"”，但无法打开", excel.m_strError);
    else if (!built)
        Tell(L"无法在文件夹“" + excel.m_strFolder + L"”中生成目录表格", excel.m_strError);
    if (excel.m_Cut.empty() || excel.m_strSaved.empty())
        return;
    std::wstring cells;
    // With seven cut cells, the first five are named, joined by 、, followed by 等.
    for (size_t k = 0; k < excel.m_Cut.size() && k < kCutCellsNamed; ++k)
        cells += (k ? L"、" : L"") + excel.m_Cut[k];
    if (excel.m_Cut.size() > kCutCellsNamed)
        cells += L"等";
    Tell(L"目录表格“" + excel.m_strSaved + L"”中有" + std::to_wstring(excel.m_Cut.size()) +
             L"个单元格的文字超过32767个字符，已截断",
         cells);
}

void CCatalogJob::Open(const std::wstring& path)
{
    std::wstring error;
    if (m_pOpener && !m_pOpener->Open(path, error))
        Tell(L"无法打开" + path, error);
}
