/*
 * Prepares each chosen layout of the current drawing for a batch plot and writes the plot list
 * that the program then plots from. The constructor reads the profile. DoCommand removes any old
 * list, then calls WriteLayoutJob for each walked layout: it makes the layout current, searches
 * and sorts its frames when PlotArea is kFramesArea, applies settings through ApplySettings, and
 * records one sheet per frame or one placeholder sheet for the whole layout. Each settings method
 * follows the same steps: open the layout for writing with GetLayout, change it through the host's
 * validator, then close it. PageIndex advances once per recorded sheet, and the destructor clears
 * the page count and the working flag.
 */
#include <commands/BatPlot.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <archive/CPlotList.h>
#include <base/CFilePath.h>
#include <base/CNumText.h>
#include <base/COutputFileName.h>
#include <base/CSafeFile.h>
#include <base/CTempFolder.h>
#include <cadhost/AcDbHostApplicationServices.h>
#include <cadhost/AcDbPlotSettingsValidator.h>
#include <cadhost/AcEdApi.h>
#include <commands/CSetLastPlot.h>
#include <shared/CMultThreadRegedit.h>
#include <shared/PlotProfile.h>

#include <cerrno>
#include <cstdio>

namespace
{
// The R17 build writes its names in the wide form, the older ones in GBK.
constexpr bool kWideNames = RUNVALE_ARX_RELEASE >= 17;

// The placeholder window of a whole-layout sheet, which the program never uses.
constexpr double kPlaceholder[] = {0.1, 1.1, 2.2, 3.3};

// Null when the host gives no services; every caller then leaves the layout untouched.
AcDbPlotSettingsValidator* Validator()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->plotSettingsValidator() : nullptr;
}
}

BatPlot::BatPlot()
{
    SetCommandKey(kPlotProfile);
    // PlotArea, the first of the plot's own values, is read within the frame
    // block, after PaperPart.
    const std::span<const CProfileBinding<BatPlot>> own = Bindings();
    ReadFrameParameters(L"", [&] { ReadProfileBinding(*this, own.front()); });
    // The remaining thirteen values are read after the frame block, in table order.
    ReadProfileBindings(*this, own.subspan(1));
    ReadNamingParameters();
    ReadPageIndex();
    // Either spelling of none leaves Device empty, which RefreshPlotSettings takes as no device to
    // apply.
    if (Device == L"无" || Device == L"none")
        Device.clear();
    // Derived only after PlotArea is read; the page-setup and parameter paths set this type, and
    // ApplySettings later forces the window type for frames.
    m_nPlotType = PlotTypeOf(PlotArea);
}

std::span<const CProfileBinding<BatPlot>> BatPlot::Bindings()
{
    static constexpr CProfileBinding<BatPlot> bindings[] = {
        {kPlotProfile.Field(L"PlotArea"), &BatPlot::PlotArea},
        {kPlotProfile.Field(L"PageType"), &BatPlot::PageType},
        {kPlotProfile.Field(L"FileName"), &BatPlot::FileName},
        {kPlotProfile.Field(L"PageName"), &BatPlot::PageName},
        {kPlotProfile.Field(L"Device"), &BatPlot::Device},
        {kPlotProfile.Field(L"StyleTable"), &BatPlot::StyleTable},
        {kPlotProfile.Field(L"PageSize"), &BatPlot::PageSize},
        {kPlotProfile.Field(L"MM"), &BatPlot::MM},
        {kPlotProfile.Field(L"PicUnit"), &BatPlot::PicUnit},
        {kPlotProfile.Field(L"OX"), &BatPlot::OX},
        {kPlotProfile.Field(L"OY"), &BatPlot::OY},
        {kPlotProfile.Field(L"PCenter"), &BatPlot::PCenter},
        {kPlotProfile.Field(L"Direct"), &BatPlot::Direct},
        {kPlotProfile.Field(L"ToFile"), &BatPlot::ToFile},
    };
    // The table is checked against kPlotBlock through Covers when the code is built, not at run
    // time.
    static_assert(CProfileBinding<BatPlot>::Covers(kPlotBlock, bindings));
    return bindings;
}

BatPlot::~BatPlot()
{
    // Both are reset whether or not a list was written.
    CMultThreadRegedit::SetPageCount(0);
    SetCommandWorking(0);
}

int BatPlot::PlotTypeOf(int plotArea)
{
    static const int types[] = {AcDbPlotSettings::kLimits, AcDbPlotSettings::kLayout, AcDbPlotSettings::kExtents,
                                AcDbPlotSettings::kDisplay, AcDbPlotSettings::kWindow};
    // Each PlotArea from 0 up to kFramesArea indexes the table in order, so 1 gives kLayout; a
    // negative or larger value gives kExtents.
    return plotArea >= 0 && plotArea <= kFramesArea ? types[plotArea] : AcDbPlotSettings::kExtents;
}

std::wstring BatPlot::GetPlotFileName() const
{
    return OutputFileName(L"plt");
}

bool BatPlot::DoCommand()
{
    std::wstring list;
    std::wstring error;
    // The list's path is resolved before any layout is touched, so a temporary folder that cannot
    // give it stops the command with no changes.
    if (!GetLayoutNames() || !CTempFolder::File(CPlotList::FileName(), list, error))
        return false;
    // Checked once for the whole drawing, before the walk; its answer matters only when ToFile is
    // set.
    const std::wstring why = COutputFileName::CheckNaming(IndexType, FilePath, FileTitle);
    // A list left from before must never be read as this drawing's.
    if (!CFilePath::IsLink(list))
        std::remove(CFilePath::Native(list).c_str());
    std::vector<CPlotLayoutInfo> records;
    for (int i = 0; i < static_cast<int>(m_LayoutNames.size()); ++i)
        if (IsLayoutWalked(i))
        {
            // Each walked layout gets a record, because WriteLayoutJob's result is not used here;
            // a layout whose frames were not searched goes into the list with no sheets.
            records.emplace_back();
            WriteLayoutJob(i, records.back());
        }
    // Files named outside their folder are not plotted: no list, and why.
    if (ToFile && !why.empty())
    {
        // The layouts have already been walked, so their settings stay applied; the old list was
        // removed above, so no list remains.
        acutPrintf(L"%s，不打印。\n", why);
        return false;
    }
    return WriteList(records);
}

bool BatPlot::WriteList(const std::vector<CPlotLayoutInfo>& records)
{
    std::wstring path;
    std::wstring error;
    std::string bytes;
    // The whole list is built in memory first, so an encoding failure leaves no file behind.
    if (!CTempFolder::File(CPlotList::FileName(), path, error) || !CPlotList::Write(records, kWideNames, bytes, error))
    {
        acutPrintf(L"无法写出打印列表：%s\n", error);
        return false;
    }
    // Checked again at write time, since the removal in DoCommand skips a link and leaves it in
    // place.
    if (CFilePath::IsLink(path))
    {
        acutPrintf(L"无法写出打印列表：“%s”是一个链接\n", path);
        return false;
    }
    if (!CSafeFile::WriteAll(path, bytes, error))
    {
        acutPrintf(L"无法写出打印列表：%s\n", error);
        return false;
    }
    return true;
}

bool BatPlot::WriteLayoutJob(int i, CPlotLayoutInfo& record)
{
    // The key is the layout's position in m_LayoutNames, the same index GetLayout takes.
    record.m_nKey = i;
    record.m_frames.clear();
    SetCurrentLayout(i);
    bool searched = true;
    // Frames are found and sorted before any setting is applied, so a failed search leaves the
    // layout's settings as they were.
    if (PlotArea == kFramesArea)
    {
        searched = FindFrames(i);
        if (searched)
            SortFrames(FrameSortType);
    }
    if (!searched)
        return false;
    ApplySettings(i);
    if (PlotArea != kFramesArea)
    {
        if (!CanNumberSheet())
            return true;
        // A whole-layout sheet carries the placeholder window; a layout that CanNumberSheet
        // refuses keeps its record but gets no sheet.
        record.m_frames.push_back(
            {kPlaceholder[0], kPlaceholder[1], kPlaceholder[2], kPlaceholder[3], GetPlotFileName()});
        // Advanced after the sheet has taken its file name, ready for the next sheet.
        ++PageIndex;
        return true;
    }
    AddFrameSheets(record);
    return true;
}

void BatPlot::ApplySettings(int i)
{
    // PageType picks the source of the settings: 1 the last plot, 2 a page setup in FileName's
    // drawing, 3 the profile's own values; any other value applies none of them.
    if (PageType == 1)
        SetLastPlot();
    else if (PageType == 2)
        SetPlotFromPageSetup(i);
    else if (PageType == 3)
        SetPlotFromParam(i);
    // Every type but 3, including 0 and unknown values, then gets Device applied over whatever the
    // layout holds now; type 3 has set Device already.
    if (PageType != 3)
        RefreshPlotSettings(i);
    // Every frame is plotted through the window the program sets; whatever
    // type the settings came with, it must be the window's.
    AcDbLayout* layout = nullptr;
    if (PlotArea == kFramesArea && Validator() && GetLayout(layout, i))
    {
        Validator()->setPlotType(layout, AcDbPlotSettings::kWindow);
        layout->close();
    }
}

void BatPlot::AddFrameSheets(CPlotLayoutInfo& record)
{
    // A frame that CanNumberSheet refuses is skipped without advancing PageIndex, so the next
    // frame takes its number.
    for (size_t k = 0; k < m_LowerCorners.size(); ++k)
    {
        AcGePoint3d lower;
        AcGePoint3d upper;
        if (!CanNumberSheet())
            continue;
        GetFrameWindow(k, lower, upper);
        record.m_frames.push_back({lower.x, lower.y, upper.x, upper.y, GetPlotFileName()});
        ++PageIndex;
    }
}

bool BatPlot::SetLastPlot()
{
    CSetLastPlot last;
    // The layout index plays no part in this path.
    return last.ApplyLastPlot();
}

bool BatPlot::GetLayout(AcDbLayout*& layout, int i)
{
    layout = nullptr;
    AcDbDictionary* layouts = nullptr;
    // The index is checked against m_LayoutNames before the dictionary opens; on success the
    // caller owns the open layout and must close it.
    if (!m_pDb || i < 0 || static_cast<size_t>(i) >= m_LayoutNames.size() ||
        acdbOpenObject(layouts, m_pDb->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbObjectId id;
    Acad::ErrorStatus found = layouts->getAt(m_LayoutNames[static_cast<size_t>(i)], id);
    // Closed before the layout is opened, whether or not the name was found.
    layouts->close();
    return found == Acad::eOk && acdbOpenObject(layout, id, AcDb::kForWrite) == Acad::eOk;
}

bool BatPlot::GetPageSetup(AcDbPlotSettings*& settings, AcDbDatabase& db)
{
    settings = nullptr;
    // PageName 缺省 selects the Model entry of the layout dictionary; any other name is looked up
    // among the drawing's named page setups.
    const bool model = PageName == L"缺省";
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, model ? db.layoutDictionaryId() : db.plotSettingsDictionaryId(), AcDb::kForRead) !=
        Acad::eOk)
        return false;
    AcDbObjectId id;
    Acad::ErrorStatus found = dictionary->getAt(model ? L"Model" : PageName, id);
    dictionary->close();
    // A layout is plot settings too.
    return found == Acad::eOk && acdbOpenObject(settings, id, AcDb::kForRead) == Acad::eOk;
}

bool BatPlot::SetPlotFromPageSetup(int i)
{
    AcDbPlotSettingsValidator* validator = Validator();
    AcDbLayout* layout = nullptr;
    if (!validator || !GetLayout(layout, i))
        return false;
    // The other drawing lives only for this call, and setup belongs to it, so setup is closed
    // before the function returns.
    AcDbDatabase side;
    AcDbPlotSettings* setup = nullptr;
    if (side.readDwgFile(FileName, AcDb::kShareDenyWrite) != Acad::eOk || !GetPageSetup(setup, side))
    {
        layout->close();
        return false;
    }
    // Scale and origin come back through output arguments, so they are read before the validator
    // calls below.
    double numerator = 0, denominator = 0, x = 0, y = 0;
    setup->getCustomPrintScale(numerator, denominator);
    setup->getPlotOrigin(x, y);
    // Lists are refreshed before the device is named, so the device's media names are current when
    // the media is set.
    validator->refreshLists(layout);
    validator->setPlotCfgName(layout, setup->getPlotCfgName());
    validator->setCurrentStyleSheet(layout, setup->getCurrentStyleSheet());
    validator->setCanonicalMediaName(layout, setup->getCanonicalMediaName());
    validator->setCustomPrintScale(layout, numerator, denominator);
    // The plot type is the job's own, not the page setup's.
    validator->setPlotType(layout, m_nPlotType);
    validator->setPlotCentered(layout, setup->plotCentered());
    validator->setPlotOrigin(layout, x, y);
    validator->setPlotPaperUnits(layout, setup->plotPaperUnits());
    validator->setPlotRotation(layout, setup->plotRotation());
    layout->close();
    setup->close();
    return true;
}

bool BatPlot::SetPlotFromParam(int i)
{
    AcDbPlotSettingsValidator* validator = Validator();
    AcDbLayout* layout = nullptr;
    if (!validator || !GetLayout(layout, i))
        return false;
    validator->refreshLists(layout);
    validator->setPlotCfgName(layout, Device);
    validator->setCurrentStyleSheet(layout, StyleTable);
    validator->setCanonicalMediaName(layout, PageSize);
    // When both are nonzero they give a custom scale of MM to PicUnit; for example, 1 and 100 plot
    // 1 mm per 100 drawing units. If either is zero, standard scale type 0 is used instead.
    const double mm = CNumText::ParseDouble(MM);
    const double units = CNumText::ParseDouble(PicUnit);
    if (mm != 0 && units != 0)
        validator->setCustomPrintScale(layout, mm, units);
    else
    {
        validator->setUseStandardScale(layout, true);
        validator->setStdScaleType(layout, 0);
    }
    // A window from 0,0 to 1,1 is set before the type, so a window plot type has an area; the
    // frames' own windows go in the list instead.
    validator->setPlotWindowArea(layout, 0, 0, 1, 1);
    validator->setPlotType(layout, m_nPlotType);
    validator->setPlotCentered(layout, PCenter != 0);
    const double ox = CNumText::ParseDouble(OX);
    const double oy = CNumText::ParseDouble(OY);
    // Direct 0 turns the sheet 90 degrees, so OX and OY swap; for example, OX 10 and OY 20 give an
    // origin of (20, 10).
    if (Direct == 0)
        validator->setPlotOrigin(layout, oy, ox);
    else
        validator->setPlotOrigin(layout, ox, oy);
    // OX, OY and the MM side of the scale are all read as millimetres.
    validator->setPlotPaperUnits(layout, AcDbPlotSettings::kMillimeters);
    validator->setPlotRotation(layout, Direct == 0 ? AcDbPlotSettings::k90degrees : AcDbPlotSettings::k0degrees);
    layout->close();
    return true;
}

bool BatPlot::RefreshPlotSettings(int i)
{
    AcDbPlotSettingsValidator* validator = Validator();
    AcDbLayout* layout = nullptr;
    // An empty Device, whether from the profile or from a none value, leaves the layout as it is.
    if (Device.empty() || !validator || !GetLayout(layout, i))
        return false;
    // Media, origin, centring, units and rotation are saved before the device changes and written
    // back afterwards, so only the device differs.
    const std::wstring media = layout->getCanonicalMediaName();
    double x = 0, y = 0;
    layout->getPlotOrigin(x, y);
    const bool centered = layout->plotCentered();
    const int units = layout->plotPaperUnits();
    const int rotation = layout->plotRotation();
    validator->refreshLists(layout);
    validator->setPlotCfgName(layout, Device);
    validator->setCanonicalMediaName(layout, media);
    validator->setPlotCentered(layout, centered);
    validator->setPlotOrigin(layout, x, y);
    validator->setPlotPaperUnits(layout, units);
    validator->setPlotRotation(layout, rotation);
    layout->close();
    return true;
}
