/*
 * Plots each listed drawing through the host's -plot command. For each drawing the profile command
 * first writes a frame list, which is then read. Each listed layout is made active and plotted
 * once, or once per frame for a frame-area run, either to the device or to a named file. Each
 * sheet's outcome is checked from the file's stamp or the host's command-line text. Refused,
 * unwritten and unplotted sheets are gathered per drawing for the row, and FILEDIA is saved before
 * the command and put back on each path out.
 */
#include <jobs/CPlotJob.h>

#include <archive/CPlotList.h>
#include <autocad/AcadLayouts.h>
#include <autocad/AcadPlot.h>
#include <base/CFilePath.h>
#include <base/CNumText.h>
#include <base/COutputFileName.h>
#include <base/CStrUtil.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CFileStamp.h>
#include <jobs/CJobRowSink.h>
#include <shared/PlotProfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
// The caption and summary format handed to the shared export job.
const CExportJob::Texts kPlotTexts = {L"批量打印文件", L"执行打印的文件有%d个，共%d页"};

// The host's line for a sheet it plotted.
const wchar_t* const kPlotted = L"已打印到“";

}

CPlotJob::CPlotJob() : CExportJob(kPlotProfile, kPlotTexts)
{
}

BOOL CPlotJob::ToFile() const
{
    return m_values.Int(kPlotProfile.Field(L"ToFile")) != 0;
}

BOOL CPlotJob::ByFrames() const
{
    return m_values.Int(kPlotProfile.Field(L"PlotArea")) == kFramesArea;
}

BOOL CPlotJob::HasDevice()
{
    std::vector<std::wstring> names;
    GetPlotDeviceNames(names);
    for (int look = 0; names.empty() && look < kDeviceLooks; ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(kDevicePauseMs));
    // Without a device the sheet is never shown.
    if (!names.empty())
        return TRUE;
    if (m_pPrompter)
        m_pPrompter->ShowError(L"系统未能正确检测到打印机，请稍后重新！", L"未能检测打印机");
    return FALSE;
}

BOOL CPlotJob::DoUI()
{
    // The sheet is shown only when a device was found; EndNameQueries runs either way.
    const BOOL shown = HasDevice() && CExportJob::DoUI();
    // The run opens the list's drawings; the sheet's blank one goes first.
    EndNameQueries();
    return shown;
}

BOOL CPlotJob::Run()
{
    // A file run also needs its output checked before any drawing opens.
    if (!DoUI() || (ToFile() && !CheckOutput()))
        return FALSE;
    std::wstring folder;
    if (!GetTempFolder(folder, TRUE))
        return FALSE;
    // The list lives in the temp folder; BeforeSend deletes it for each drawing so that a stale
    // list is never read.
    m_strList = folder + CPlotList::FileName();
    // Reset per run so that ContinuePlotting is asked only after the run's first sheet.
    m_bFirstPlot = TRUE;
    Rules rules = SheetRules();
    rules.beforeSend = [this](Row& row) { BeforeSend(row); };
    rules.commandFailed = [this](Row& row) { return CommandFailed(row); };
    rules.judge = [this](Row& row) { PlotDrawing(row); };
    // Judging while the drawing is open lets PlotDrawing use the document's layouts.
    rules.judgeInDrawing = TRUE;
    // Restoring again on close is harmless, because RestoreFileDia clears the saved value after
    // using it.
    rules.beforeClose = [this](Row& row) { RestoreFileDia(row); };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = Summary();
    return TRUE;
}

void CPlotJob::BeforeSend(Row& row)
{
    if (m_pProgress)
    {
        m_pProgress->SetOperationText(L"预处理...", -1);
        m_pProgress->SetPageRange(0, 1);
        m_pProgress->SetPagePos(0);
    }
    // Cleared first so that a device run never restores a value saved by an earlier file run.
    m_fileDia = CAutoValue();
    if (ToFile())
    {
        // A file run turns FILEDIA off so that the host reads the file name from the command line
        // rather than from a dialog.
        m_fileDia = row.doc.GetVariable(L"FILEDIA");
        row.doc.SetVariable(L"FILEDIA", CAutoValue(0));
    }
    // Only this drawing's list may be read after the command.
    std::remove(CFilePath::Native(m_strList).c_str());
    // The flag is set to 1 here, and CommandFailed treats a value still non-zero as a command that
    // did not finish.
    SetCommandWorking(1);
}

BOOL CPlotJob::CommandFailed(Row& row)
{
    std::wstring why;
    if (GetCommandWorking() != 0)
        why = L"打印准备命令没有完成";
    else
        ReadFrameList(m_list, m_strList, &why);
    // An empty reason means the list was read, and the row goes on to PlotDrawing.
    if (why.empty())
        return FALSE;
    row.text = why;
    // FILEDIA is put back at once, since this row ends as failed here.
    RestoreFileDia(row);
    return TRUE;
}

void CPlotJob::RestoreFileDia(Row& row)
{
    // A value is saved only by a file run's BeforeSend.
    if (!m_fileDia.IsNull())
        row.doc.SetVariable(L"FILEDIA", m_fileDia);
    m_fileDia = CAutoValue();
}

BOOL CPlotJob::ReadFrameList(std::vector<CPlotLayoutInfo>& list, const std::wstring& path, std::wstring* why)
{
    std::wstring error;
    if (CPlotList::ReadFile(path, list, error))
        return TRUE;
    if (why)
        *why = error;
    return FALSE;
}

BOOL CPlotJob::PlotCommand(BOOL toFile, const std::wstring& file, std::wstring& command)
{
    if (!toFile)
    {
        // Each answer ends with a newline as if typed. The two command texts differ only where a
        // file run answers Y and then gives the file's name.
        command = L"-plot\nN\n\n\n\nN\nN\nY\n";
        return TRUE;
    }
    // A name with control characters is refused, since a newline in it would become another answer
    // to the command.
    if (COutputFileName::HasControl(file))
        return FALSE;
    command = L"-plot\nN\n\n\n\nY\n" + file + L"\nN\nY\n";
    return TRUE;
}

void CPlotJob::PlotDrawing(Row& row)
{
    // The per-drawing lists and page counter are cleared so that each row reports only its own
    // sheets.
    m_refused.clear();
    m_unwritten.clear();
    m_strUnwrittenWhy.clear();
    m_unplotted.clear();
    m_nPage = 0;
    BOOL finished = PlotLayouts(row);
    RestoreFileDia(row);
    if (!finished)
    {
        // Stopped: the sheets already plotted are real files, so the row
        // and the summary count them rather than leave the row at work.
        Count(row, m_nPage - static_cast<int>(m_unwritten.size() + m_unplotted.size()));
        row.text += L"，打印已停止";
        row.stop = TRUE;
        return;
    }
    // The number of refused, unwritten and unplotted sheets goes to the export job's Judge. After
    // it, each non-empty list marks the row failed and appends its first entry.
    Judge(row, static_cast<int>(m_refused.size() + m_unwritten.size() + m_unplotted.size()));
    if (!m_refused.empty())
    {
        row.status = JOB_ROW_FAILED;
        row.text += L"，文件名含有控制字符，未打印：" + COutputFileName::Shown(m_refused.front());
    }
    if (!m_unwritten.empty())
    {
        row.status = JOB_ROW_FAILED;
        row.text += L"，打印文件没有生成：" + COutputFileName::Shown(m_unwritten.front());
        if (!m_strUnwrittenWhy.empty())
            row.text += L"（" + COutputFileName::Shown(m_strUnwrittenWhy) + L"）";
    }
    if (!m_unplotted.empty())
    {
        row.status = JOB_ROW_FAILED;
        row.text += CStrUtil::Format(L"，%d页没有打印：", static_cast<int>(m_unplotted.size())) +
                    COutputFileName::Shown(m_unplotted.front());
    }
    WriteMultThreadFileIndex(row.index);
}

BOOL CPlotJob::PlotLayouts(Row& row)
{
    int total = 0;
    for (const CPlotLayoutInfo& layout : m_list)
        total += ByFrames() ? static_cast<int>(layout.m_frames.size()) : !layout.m_frames.empty();
    if (m_pProgress)
    {
        m_pProgress->SetOperationText(L"打印中...", total);
        m_pProgress->SetPageRange(0, total);
        m_pProgress->SetPagePos(0);
        // A stop asked for before any sheet leaves the drawing unplotted.
        if (m_pProgress->IsCancelled())
            return FALSE;
    }
    // A layout's key is its place with model space first and the paper
    // layouts by tab order, whatever tab order model space's neighbours have.
    AcadLayouts layouts = row.doc.GetLayouts();
    const long count = layouts.GetCount();
    std::vector<std::pair<long, long>> order;   // tab order, collection index
    for (long i = 0; i < count; ++i)
    {
        AcadLayout layout = layouts.Item(CAutoValue(i));
        const bool model = CStrUtil::EqualNoCase(layout.GetName(), L"Model");
        // Model space gets -1 so that it sorts first, and stable_sort keeps collection order among
        // equal tab orders.
        order.emplace_back(model ? -1 : layout.GetTabOrder(), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (long i = 0; i < count; ++i)
    {
        if (m_pProgress && m_pProgress->IsCancelled())
            return FALSE;
        // place is the layout's position in the sorted order, the key the frame list uses; model
        // space at collection index 2 still has place 0.
        const long place = std::find_if(order.begin(), order.end(), [&](const auto& o) { return o.second == i; }) -
                           order.begin();
        auto record = std::find_if(m_list.begin(), m_list.end(),
                                   [&](const CPlotLayoutInfo& info) { return info.m_nKey == place; });
        // Layouts missing from the list or without frames are skipped.
        if (record == m_list.end() || record->m_frames.empty())
            continue;
        AcadLayout layout = layouts.Item(CAutoValue(i));
        row.doc.SetActiveLayout(layout);
        row.doc.GetPlot().SetQuietErrorMode(TRUE);
        const BOOL window = ByFrames();
        for (const CPlotFrameInfo& frame : record->m_frames)
        {
            if ((m_pProgress && m_pProgress->IsCancelled()) || !PlotSheet(row.doc, layout, frame, window))
                return FALSE;
            // Without a window area the layout is plotted once, whatever its frame count.
            if (!window)
                break;
        }
    }
    return TRUE;
}

void CPlotJob::PrepareSheet(const AcadLayout& layout, const CPlotFrameInfo& frame, BOOL window) const
{
    // Only a frame-area run sets the window, from the frame's two corners.
    if (window)
        layout.SetWindowToPlot(CAutoValue(CAutoValue::Point{frame.x1, frame.y1}),
                               CAutoValue(CAutoValue::Point{frame.x2, frame.y2}));
    layout.SetCenterPlot(m_values.Int(kPlotProfile.Field(L"PCenter")) != 0);
    // If either MM or PicUnit parses to zero, the layout is set to standard scale 0.
    if (CNumText::ParseDouble(m_values.Text(kPlotProfile.Field(L"MM"))) == 0.0 ||
        CNumText::ParseDouble(m_values.Text(kPlotProfile.Field(L"PicUnit"))) == 0.0)
    {
        layout.SetUseStandardScale(TRUE);
        layout.SetStandardScale(0);
    }
}

// The host plots nothing without a device it knows, and says so only on
// its command line: a sheet whose file did not come is not counted, nor is
// a sheet the host did not say it plotted.
void CPlotJob::SendPlot(const AcadDocument& doc, const std::wstring& command, const std::wstring& file)
{
    // The stamp is taken before sending, so a file that already existed counts only if it was
    // replaced or rewritten. A device run uses an empty stamp.
    const CFileStamp before = ToFile() ? CFileStamp::Of(file) : CFileStamp();
    std::wstring shown;
    // A host lost in the middle leaves the file's unfinished copy beside it.
    m_strPlotting = ToFile() ? file : std::wstring();
    const BOOL told = doc.SendCommand(command, &shown);
    m_strPlotting.clear();
    if (ToFile() && !CFileStamp::Of(file).RewrittenSince(before))
    {
        // The file's name alone would leave the person to guess: a FIFO, a
        // file made read-only, a folder that takes no files.
        const std::wstring why = told ? HostReason(shown) : std::wstring();
        // Only the first unwritten file's reason is kept, and only when the host's text does not
        // say it plotted.
        if (m_unwritten.empty() && why.find(kPlotted) == std::wstring::npos)
            m_strUnwrittenWhy = why;
        m_unwritten.push_back(file);
    }
    else if (!ToFile() && told && shown.find(kPlotted) == std::wstring::npos)
        m_unplotted.push_back(HostReason(shown));
}

std::wstring CPlotJob::OutputFolder(const Row&) const
{
    // Empty whenever no file plot is under way.
    return m_strPlotting.empty() ? std::wstring() : CFilePath::GetFolder(m_strPlotting);
}

std::wstring CPlotJob::HostReason(const std::wstring& shown)
{
    // The host's last line is its reason for not plotting.
    std::wstring text = shown;
    // Trailing whitespace goes first so that a final newline leaves no empty last line: "a\nb\n"
    // gives "b".
    CStrUtil::TrimRight(text);
    const size_t end = text.find_last_of(L'\n');
    return end == std::wstring::npos ? text : text.substr(end + 1);
}

BOOL CPlotJob::PlotSheet(const AcadDocument& doc, const AcadLayout& layout, const CPlotFrameInfo& frame, BOOL window)
{
    std::wstring command;
    if (!PlotCommand(ToFile(), frame.m_strFileName, command))
    {
        // A refused name skips only this sheet: TRUE lets the layout go on to its next frame.
        m_refused.push_back(frame.m_strFileName);
        return TRUE;
    }
    PrepareSheet(layout, frame, window);
    SendPlot(doc, command, frame.m_strFileName);
    if (m_pProgress)
        m_pProgress->SetPagePos(++m_nPage);
    if (m_bFirstPlot)
    {
        m_bFirstPlot = FALSE;
        // The user is asked only after the run's first sheet. Stopping here ends the drawing and,
        // through PlotDrawing, the run.
        if (m_pPrompter && !m_pPrompter->ContinuePlotting())
            return FALSE;
    }
    return TRUE;
}
