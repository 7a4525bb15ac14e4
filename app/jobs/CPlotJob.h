#pragma once
#include <archive/CPlotLayoutInfo.h>
#include <jobs/CExportJob.h>

#include <string>
#include <vector>

class AcadLayout;

// Plots every listed drawing sheet by sheet: per drawing the plug-in's
// QUT_DYTXWJ prepares the layouts and writes the plot list, then the host's
// -PLOT runs once per layout, or once per frame window, to the device or to
// the named files. The drawings are closed unsaved; FILEDIA gets back the
// value it had.
class CPlotJob : public CExportJob
{
public:
    CPlotJob();
    ~CPlotJob() override = default;

    // FALSE, with a message, when the host offers no plot device.
    BOOL DoUI() override;
    BOOL Run() override;
    // The list from path; FALSE, the list empty and why told, when it is
    // missing, not a plain file, or shorter than its counts say.
    static BOOL ReadFrameList(std::vector<CPlotLayoutInfo>& list, const std::wstring& path, std::wstring* why = nullptr);
    // The -plot text for one sheet, to the device or to file; FALSE for a
    // file name that holds a control character, which would answer other
    // prompts or run other commands.
    static BOOL PlotCommand(BOOL toFile, const std::wstring& file, std::wstring& command);

private:
    static constexpr int kDeviceLooks = 10;
    static constexpr int kDevicePauseMs = 100;

    // The values the job itself reads.
    BOOL ToFile() const;
    BOOL ByFrames() const;
    BOOL HasDevice();
    void BeforeSend(Row& row);
    BOOL CommandFailed(Row& row);
    void PlotDrawing(Row& row);
    // FALSE when the run was stopped.
    BOOL PlotLayouts(Row& row);
    BOOL PlotSheet(const AcadDocument& doc, const AcadLayout& layout, const CPlotFrameInfo& frame, BOOL window);
    // The sheet's window, centring and scale on the layout.
    void PrepareSheet(const AcadLayout& layout, const CPlotFrameInfo& frame, BOOL window) const;
    void SendPlot(const AcadDocument& doc, const std::wstring& command, const std::wstring& file);
    static std::wstring HostReason(const std::wstring& shown);
    void RestoreFileDia(Row& row);
    // The folder of the file the host is plotting into, if any.
    std::wstring OutputFolder(const Row& row) const override;

    std::wstring m_strList;
    std::wstring m_strPlotting;    // the file of the -PLOT in progress
    std::vector<CPlotLayoutInfo> m_list;
    CAutoValue m_fileDia;          // FILEDIA as the drawing had it; null when not changed
    BOOL m_bFirstPlot = TRUE;
    int m_nPage = 0;
    std::vector<std::wstring> m_refused;     // sheets of the drawing not plotted, by name
    std::vector<std::wstring> m_unwritten;   // sheets plotted whose file did not come
    std::wstring m_strUnwrittenWhy;           // the host's reason for the first of them
    std::vector<std::wstring> m_unplotted;   // the host's reasons for device sheets it refused
};
