#pragma once
#include <base/AcGePoint3d.h>
#include <cadhost/CHostPlotDevice.h>

#include <string>

class AcApDocument;
class AcDbLayout;
class AcDbPlotSettings;
struct CRenderRequest;

// What part of a drawing a layout's plot shows and where it lands on the
// paper: the area of its plot type (the view shown, the extents or limits
// of its space, its window, or the paper itself), drawn at the layout's
// standard or custom scale or fitted, centred or at the plot origin, turned
// by its rotation. Paper units are the medium's: millimetres, or pixels for
// a raster device.
class CHostPlotPlacement
{
public:
    virtual ~CHostPlotPlacement() = default;

    // Fills the request's window and placement; false, with the reason, when
    // the area is empty or cannot be had.
    // settings are the layout's own or a page setup's.
    static bool Place(const AcApDocument& document, const AcDbLayout& layout, const AcDbPlotSettings& settings,
                      const CHostPlotDevice::Media& media, CRenderRequest& request, std::wstring& error);

    // Paper units a drawing unit takes at a standard scale type; 0 for
    // scale to fit and for types that are none.
    static double StandardScale(int type, bool millimetres, bool inchPaperUnits);

    // The area of the layout's plot type in drawing units.
    static bool Area(const AcApDocument& document, const AcDbLayout& layout, const AcDbPlotSettings& settings,
                     double paperWidth, double paperHeight, AcGePoint3d& lower, AcGePoint3d& upper,
                     std::wstring& error);

    static constexpr double kMmPerInch = 25.4;

private:
    static bool SpaceExtents(const AcDbLayout& layout, AcGePoint3d& lower, AcGePoint3d& upper, std::wstring& error);
    static bool View(const AcDbLayout& layout, const std::wstring& name, AcGePoint3d& lower, AcGePoint3d& upper,
                     std::wstring& error);
    static bool Limits(const AcDbLayout& layout, AcGePoint3d& lower, AcGePoint3d& upper);
    // Paper units a drawing unit takes; 0 asks for the area fitted.
    static double Scale(const AcDbPlotSettings& settings, bool millimetres);
};
