#pragma once
#include <archive/CPlotLayoutInfo.h>
#include <framework/BatOutputBase.h>

#include <span>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbLayout;
class AcDbPlotSettings;

// QUT_DYTXWJ, the plug-in's half of a batch plot: gives each chosen layout
// its plot settings (the last plot's, a page setup of another drawing, or
// the job's own), and writes the plot list "QUTPlot.tmp" of its sheets (a
// window and a file name each) for the program, which then plots them. The
// list is written whole under a temporary name and renamed; CommandWorking
// goes to 0 when the command ends, with or without a list, so the program
// never waits for a command that failed.
class BatPlot : public BatOutputBase
{
public:
    BatPlot();
    // PageIndex is written back by the base; PageCount and CommandWorking go to 0.
    ~BatPlot() override;

    // False when the layouts cannot be listed or the list cannot be written.
    bool DoCommand();
    // The record of list position i: its key, and its sheets. A layout whose
    // frames cannot be searched keeps its record, with no sheets.
    bool WriteLayoutJob(int i, CPlotLayoutInfo& record);
    bool SetLastPlot();
    bool SetPlotFromPageSetup(int i);
    bool SetPlotFromParam(int i);
    bool RefreshPlotSettings(int i);
    // The layout of list position i, open for writing.
    bool GetLayout(AcDbLayout*& layout, int i);
    // PageName of db, open for reading: "缺省" is its model layout.
    bool GetPageSetup(AcDbPlotSettings*& settings, AcDbDatabase& db);
    std::wstring GetPlotFileName() const;
    // The plot type of a PlotArea.
    static int PlotTypeOf(int plotArea);

    int PlotArea = 0;
    int PageType = 0;
    std::wstring FileName;
    std::wstring PageName;
    std::wstring Device;
    std::wstring StyleTable;
    std::wstring PageSize;
    std::wstring MM;
    std::wstring PicUnit;
    std::wstring OX;
    std::wstring OY;
    int PCenter = 0;
    int Direct = 0;
    int ToFile = 0;
    int m_nPlotType = 0;

private:
    // The plot's own values, PlotArea first.
    static std::span<const CProfileBinding<BatPlot>> Bindings();

    // The sheets of the layout's frames, each window widened by the margins.
    void AddFrameSheets(CPlotLayoutInfo& record);
    void ApplySettings(int i);
    bool WriteList(const std::vector<CPlotLayoutInfo>& records);
};
