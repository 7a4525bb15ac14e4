/*
 * Works out which rectangle of the drawing a layout's plot shows and how it maps onto the paper.
 * Place turns the paper by the plot rotation and asks Area for the rectangle of the plot type.
 * Area uses the current view, the limits, the window, the paper, a named view or the space's
 * extents, and falls back to the extents. Place then rejects an empty area, takes the scale from
 * Scale or, when that gives 0, fits the area to the turned paper. Last it sets the origin, writing
 * everything into the request.
 */
#include <cadhost/CHostPlotPlacement.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbViewTableRecord.h>
#include <base/AcDbExtents.h>
#include <cadhost/AcApDocument.h>
#include <cadhost/CHostZoomCommand.h>
#include <render/CRenderRequest.h>

#include <algorithm>
#include <cmath>

// Worked examples: type 15 on millimetre media gives 1.0 × 25.4 = 25.4. Type 26 with millimetre
// paper units gives 1/100, but with inch paper units it gives 0.254.
double CHostPlotPlacement::StandardScale(int type, bool millimetres, bool inchPaperUnits)
{
    // Paper length to drawing length: the architectural scales first (paper
    // inches to drawing feet), then the plain ratios.
    static constexpr double kRatios[] = {0.0,         1.0 / 1536, 1.0 / 768, 1.0 / 384, 1.0 / 192, 1.0 / 128, 1.0 / 96,
                                         1.0 / 64,    1.0 / 48,   1.0 / 32,  1.0 / 24,  1.0 / 16,  1.0 / 12,  1.0 / 4,
                                         1.0 / 2,     1.0,        1.0,       1.0 / 2,   1.0 / 4,   1.0 / 8,   1.0 / 10,
                                         1.0 / 16,    1.0 / 20,   1.0 / 30,  1.0 / 40,  1.0 / 50,  1.0 / 100, 2.0,
                                         4.0,         8.0,        10.0,      100.0,     1000.0};
    constexpr int kLastArchitectural = 15;
    // Out-of-range types, negatives included, give 0, which Place takes as a request to fit.
    if (type <= 0 || type >= static_cast<int>(std::size(kRatios)))
        return 0.0;
    // Architectural types are inches whatever the paper units. Pixel media never get the inch
    // conversion.
    const bool inches = type <= kLastArchitectural || inchPaperUnits;
    return kRatios[type] * (millimetres && inches ? kMmPerInch : 1.0);
}

double CHostPlotPlacement::Scale(const AcDbPlotSettings& settings, bool millimetres)
{
    // Any paper unit other than kInches is treated as millimetres.
    const bool inches = settings.plotPaperUnits() == AcDbPlotSettings::kInches;
    if (settings.useStandardScale())
        return StandardScale(settings.stdScaleType(), millimetres, inches);
    double numerator = 0.0;
    double denominator = 0.0;
    settings.getCustomPrintScale(numerator, denominator);
    // A zero, negative, NaN or overflowing ratio gives 0, so the plot is fitted. Example: 1/48
    // with inch paper units on millimetre media gives about 0.529.
    if (!(numerator > 0) || !(denominator > 0) || !std::isfinite(numerator / denominator))
        return 0.0;
    return numerator / denominator * (millimetres && inches ? kMmPerInch : 1.0);
}

bool CHostPlotPlacement::SpaceExtents(const AcDbLayout& layout, AcGePoint3d& lower, AcGePoint3d& upper,
                                      std::wstring& error)
{
    AcDbBlockTableRecord* space = nullptr;
    AcDbExtents extents;
    // The extents are those of the layout's own block record, and it is closed as soon as they are
    // read. A space with no geometry fails.
    Acad::ErrorStatus es = acdbOpenObject(space, layout.getBlockTableRecordId(), AcDb::kForRead);
    if (es == Acad::eOk)
    {
        es = space->getGeomExtents(extents);
        space->close();
    }
    if (es != Acad::eOk || extents.isEmpty())
    {
        error = L"图形范围为空或无法求出";
        return false;
    }
    lower = extents.minPoint();
    upper = extents.maxPoint();
    return true;
}

bool CHostPlotPlacement::Limits(const AcDbLayout& layout, AcGePoint3d& lower, AcGePoint3d& upper)
{
    const AcDbDatabase* db = layout.database();
    if (!db)
        return false;
    const bool model = layout.isModelLayout();
    // Model layouts use the drawing limits and paper layouts the paper limits. The defaults given
    // here apply when a variable is absent. This fails only without a database, and Area then
    // falls back to extents.
    lower = db->getPointVar(model ? "$LIMMIN" : "$PLIMMIN", AcGePoint3d(0, 0, 0));
    upper = db->getPointVar(model ? "$LIMMAX" : "$PLIMMAX", AcGePoint3d(420, 297, 0));
    return true;
}

bool CHostPlotPlacement::View(const AcDbLayout& layout, const std::wstring& name, AcGePoint3d& lower,
                              AcGePoint3d& upper, std::wstring& error)
{
    const AcDbDatabase* db = layout.database();
    AcDbViewTableRecord* view = nullptr;
    if (!db || acdbOpenObject(view, db->getRecordId(AcDb::kViewTable, name), AcDb::kForRead) != Acad::eOk)
    {
        error = L"找不到视图“" + name + L"”";
        return false;
    }
    const AcGePoint2d center = view->centerPoint();
    const AcGePoint3d target = view->target();
    const double halfWidth = view->width() / 2;
    const double halfHeight = view->height() / 2;
    view->close();
    // The view's centre is relative to its target, and z is flattened. Example: target (10,0),
    // centre (5,5), width 20 and height 10 give lower (5,0) and upper (25,10).
    lower = AcGePoint3d(target.x + center.x - halfWidth, target.y + center.y - halfHeight, 0.0);
    upper = AcGePoint3d(target.x + center.x + halfWidth, target.y + center.y + halfHeight, 0.0);
    return true;
}

bool CHostPlotPlacement::Area(const AcApDocument& document, const AcDbLayout& layout,
                              const AcDbPlotSettings& settings, double paperWidth, double paperHeight,
                              AcGePoint3d& lower, AcGePoint3d& upper, std::wstring& error)
{
    switch (settings.plotType())
    {
    case AcDbPlotSettings::kDisplay: CHostZoomCommand::ViewWindow(document, lower, upper); return true;
    case AcDbPlotSettings::kLimits:
        // Limits that cannot be read fall out of the switch to the extents.
        if (Limits(layout, lower, upper))
            return true;
        break;
    case AcDbPlotSettings::kWindow:
    {
        double xmin, ymin, xmax, ymax;
        settings.getPlotWindowArea(xmin, ymin, xmax, ymax);
        // The corners are sorted, so a window stored in either corner order gives the same area.
        lower = AcGePoint3d(std::min(xmin, xmax), std::min(ymin, ymax), 0.0);
        upper = AcGePoint3d(std::max(xmin, xmax), std::max(ymin, ymax), 0.0);
        return true;
    }
    case AcDbPlotSettings::kLayout:
        // On model space the layout type has no paper to show, so it plots the extents.
        if (layout.isModelLayout())
            break;
        lower = AcGePoint3d(0, 0, 0);
        // The paper itself is plotted, sized as the turned paper, so fitting gives a scale of 1.
        upper = AcGePoint3d(paperWidth, paperHeight, 0);
        return true;
    case AcDbPlotSettings::kView: return View(layout, settings.getPlotViewName(), lower, upper, error);
    // Extents and any unknown plot type end at the extents.
    default: break;
    }
    return SpaceExtents(layout, lower, upper, error);
}

bool CHostPlotPlacement::Place(const AcApDocument& document, const AcDbLayout& layout,
                               const AcDbPlotSettings& settings, const CHostPlotDevice::Media& media,
                               CRenderRequest& request, std::wstring& error)
{
    // Only "mm" counts as millimetres; "px" media take scales without the inch conversion.
    const bool millimetres = media.m_strUnits == L"mm";
    // An odd number of quarter turns swaps the sides: 210×297 paper turned once is seen as
    // 297×210.
    const int turns = static_cast<int>(settings.plotRotation());
    // The paper as the drawing sees it: turned with the plot.
    const double seenWidth = turns % 2 ? media.m_dHeight : media.m_dWidth;
    const double seenHeight = turns % 2 ? media.m_dWidth : media.m_dHeight;
    if (!Area(document, layout, settings, seenWidth, seenHeight, request.lower, request.upper, error))
        return false;
    const double width = request.upper.x - request.lower.x;
    const double height = request.upper.y - request.lower.y;
    // The negated comparisons also reject NaN.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    {
        error = L"打印区域为空";
        return false;
    }
    CRenderRequest::Placement& placement = request.placement;
    placement.paperWidth = media.m_dWidth;
    placement.paperHeight = media.m_dHeight;
    placement.quarterTurns = turns;
    placement.scale = Scale(settings, millimetres);
    if (placement.scale <= 0)
        placement.scale = std::min(seenWidth / width, seenHeight / height);
    // The size is measured along the unturned paper, so odd turns swap the area back. Continuing
    // the example with one turn on 210×297 media: 148.5×297, centred at origin (30.75, 0).
    const double onPaperWidth = (turns % 2 ? height : width) * placement.scale;
    const double onPaperHeight = (turns % 2 ? width : height) * placement.scale;
    if (settings.plotCentered())
    {
        placement.originX = (media.m_dWidth - onPaperWidth) / 2;
        placement.originY = (media.m_dHeight - onPaperHeight) / 2;
    }
    else
        settings.getPlotOrigin(placement.originX, placement.originY);
    request.plotted = true;
    return true;
}
