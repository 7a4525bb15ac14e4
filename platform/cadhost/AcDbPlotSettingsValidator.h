#pragma once
#include <acdb/AcDbPlotSettings.h>

#include <string>

class CHostPlotCatalog;

// Changes plot settings only to what this host can plot: a device of its
// catalogue, a medium of that device, a style table it has, a view of the
// drawing, finite numbers in their ranges. A value it refuses
// (eInvalidInput) leaves every setting as it was; the settings must be open
// for writing (eNotOpenForWrite). Codes are the settings' own: plot type,
// rotation and paper units as AcDbPlotSettings numbers them.
class AcDbPlotSettingsValidator
{
public:
    explicit AcDbPlotSettingsValidator(const CHostPlotCatalog& catalog) : m_catalog(catalog) {}
    AcDbPlotSettingsValidator(const AcDbPlotSettingsValidator&) = delete;
    AcDbPlotSettingsValidator& operator=(const AcDbPlotSettingsValidator&) = delete;
    virtual ~AcDbPlotSettingsValidator() = default;

    // The device by name without case, "无" or "none_device" for none. An
    // empty media name keeps the medium when the new device has it, else
    // takes the device's first; the none device keeps it.
    Acad::ErrorStatus setPlotCfgName(AcDbPlotSettings* settings, const std::wstring& device,
                                     const std::wstring& mediaName = L"");
    // A medium of the settings' device, by canonical or local name; the
    // canonical one is stored.
    Acad::ErrorStatus setCanonicalMediaName(AcDbPlotSettings* settings, const std::wstring& mediaName);
    // A table of the catalogue by name without case; empty for none.
    Acad::ErrorStatus setCurrentStyleSheet(AcDbPlotSettings* settings, const std::wstring& styleSheet);
    // A named view of the settings' drawing; empty for none.
    Acad::ErrorStatus setPlotViewName(AcDbPlotSettings* settings, const std::wstring& viewName);
    Acad::ErrorStatus setPlotOrigin(AcDbPlotSettings* settings, double x, double y);
    Acad::ErrorStatus setPlotWindowArea(AcDbPlotSettings* settings, double xmin, double ymin, double xmax, double ymax);
    // Both above 0; the standard scale is switched off.
    Acad::ErrorStatus setCustomPrintScale(AcDbPlotSettings* settings, double numerator, double denominator);
    Acad::ErrorStatus setUseStandardScale(AcDbPlotSettings* settings, bool standard);
    // 0 (scale to fit) to 32, the standard scales' codes.
    Acad::ErrorStatus setStdScaleType(AcDbPlotSettings* settings, int scaleType);
    Acad::ErrorStatus setStdScale(AcDbPlotSettings* settings, double scale);
    // The layout type only on paper layouts, the limits only on model space.
    Acad::ErrorStatus setPlotType(AcDbPlotSettings* settings, int plotType);
    Acad::ErrorStatus setPlotCentered(AcDbPlotSettings* settings, bool centered);
    Acad::ErrorStatus setPlotPaperUnits(AcDbPlotSettings* settings, int units);
    Acad::ErrorStatus setPlotRotation(AcDbPlotSettings* settings, int rotation);
    // The catalogue is read once when the host starts; nothing to refresh.
    Acad::ErrorStatus refreshLists(AcDbPlotSettings* settings);

    static constexpr int kMaxStdScaleType = 32;

private:
    // eOk when the settings can be changed.
    static Acad::ErrorStatus Writable(const AcDbPlotSettings* settings);

    const CHostPlotCatalog& m_catalog;
};
