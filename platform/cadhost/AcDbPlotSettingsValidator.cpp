/*
 * Checks values before they reach a plot settings object. Each setter first refuses a null or
 * read-only object, then tests its input against the plot catalog, the drawing's view table or
 * plain ranges. Only accepted values are passed on, and the object's own status is returned.
 * Device, media and style names are resolved through the catalog, so the stored spelling is the
 * catalog's.
 */
#include <cadhost/AcDbPlotSettingsValidator.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <base/CStrUtil.h>
#include <cadhost/CHostPlotCatalog.h>

#include <cmath>

namespace
{
// False for NaN or infinity; an empty list counts as finite.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The device's own lookup is tried first. The fallback compares each medium's locale name
// case-insensitively and returns the first hit.
const CHostPlotDevice::Media* FindMediaByEitherName(const CHostPlotDevice& device, const std::wstring& name)
{
    if (const CHostPlotDevice::Media* media = device.FindMedia(name))
        return media;
    for (const CHostPlotDevice::Media& media : device.GetMedia())
        if (CStrUtil::EqualNoCase(media.m_strLocale, name))
            return &media;
    return nullptr;
}

bool HasView(const AcDbDatabase* database, const std::wstring& name)
{
    AcDbSymbolTable* views = nullptr;
    // A null database, or a table that cannot be opened, counts as no such view. The table is
    // closed again before returning.
    if (!database || database->getSymbolTable(AcDb::kViewTable, views, AcDb::kForRead) != Acad::eOk)
        return false;
    bool has = views->has(name);
    views->close();
    return has;
}
}

Acad::ErrorStatus AcDbPlotSettingsValidator::Writable(const AcDbPlotSettings* settings)
{
    // Null gives eInvalidInput, and an object not open for write gives eNotOpenForWrite. Every
    // setter returns this before touching anything.
    if (!settings)
        return Acad::eInvalidInput;
    return settings->isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotCfgName(AcDbPlotSettings* settings, const std::wstring& device,
                                                            const std::wstring& mediaName)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // The stored name is turned into the catalog's form. An empty name is refused, and so is a
    // name the catalog lacks unless it is the no-device name.
    const std::wstring name = CHostPlotCatalog::FromStored(device);
    const CHostPlotDevice* found = m_catalog.FindDevice(name);
    if (device.empty() || (!found && name != CHostPlotCatalog::NoDevice()))
        return Acad::eInvalidInput;
    // Media choice uses the requested name, or else the current medium. An unknown requested name
    // fails. An unknown current medium falls back to the device's first: current "X" on a device
    // offering A then B gives A, and a device with no media gives an empty name. With no device,
    // the current medium is kept.
    std::wstring medium = settings->getCanonicalMediaName();
    if (found)
    {
        const CHostPlotDevice::Media* media = FindMediaByEitherName(*found, mediaName.empty() ? medium : mediaName);
        if (!media && !mediaName.empty())
            return Acad::eInvalidInput;
        if (!media && !found->GetMedia().empty())
            media = &found->GetMedia().front();
        medium = media ? media->m_strCanonical : L"";
    }
    // A found device is stored under its catalog name; the no-device choice is stored under its
    // stored form.
    if (Acad::ErrorStatus es = settings->setPlotCfgName(found ? found->GetName() : CHostPlotCatalog::StoredNoDevice());
        es != Acad::eOk)
        return es;
    return settings->setCanonicalMediaName(medium);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setCanonicalMediaName(AcDbPlotSettings* settings,
                                                                   const std::wstring& mediaName)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // The medium must belong to the device already set; when no such device is found, every name
    // is refused.
    const CHostPlotDevice* device = m_catalog.FindDevice(CHostPlotCatalog::FromStored(settings->getPlotCfgName()));
    const CHostPlotDevice::Media* media = device ? FindMediaByEitherName(*device, mediaName) : nullptr;
    return media ? settings->setCanonicalMediaName(media->m_strCanonical) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setCurrentStyleSheet(AcDbPlotSettings* settings,
                                                                  const std::wstring& styleSheet)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // An empty name clears the style sheet. Any other name must match a catalog table
    // case-insensitively, and the catalog's spelling is stored.
    if (styleSheet.empty())
        return settings->setCurrentStyleSheet(styleSheet);
    for (const std::wstring& table : m_catalog.GetStyleTableNames())
        if (CStrUtil::EqualNoCase(table, styleSheet))
            return settings->setCurrentStyleSheet(table);
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotViewName(AcDbPlotSettings* settings, const std::wstring& viewName)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // An empty name clears the view; any other name must already be in the drawing's view table.
    if (!viewName.empty() && !HasView(settings->database(), viewName))
        return Acad::eInvalidInput;
    return settings->setPlotViewName(viewName);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotOrigin(AcDbPlotSettings* settings, double x, double y)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    return Finite({x, y}) ? settings->setPlotOrigin(x, y) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotWindowArea(AcDbPlotSettings* settings, double xmin, double ymin,
                                                               double xmax, double ymax)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    return Finite({xmin, ymin, xmax, ymax}) ? settings->setPlotWindowArea(xmin, ymin, xmax, ymax)
                                            : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setCustomPrintScale(AcDbPlotSettings* settings, double numerator,
                                                                 double denominator)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // Both parts must be finite and above zero. On success the standard scale is turned off so the
    // custom one applies; a failed set leaves that flag as it was.
    if (!Finite({numerator, denominator}) || numerator <= 0 || denominator <= 0)
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = settings->setCustomPrintScale(numerator, denominator); es != Acad::eOk)
        return es;
    return settings->setUseStandardScale(false);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setUseStandardScale(AcDbPlotSettings* settings, bool standard)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    return settings->setUseStandardScale(standard);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setStdScaleType(AcDbPlotSettings* settings, int scaleType)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // Accepted types run from 0 to kMaxStdScaleType inclusive.
    return scaleType < 0 || scaleType > kMaxStdScaleType ? Acad::eInvalidInput : settings->setStdScaleType(scaleType);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setStdScale(AcDbPlotSettings* settings, double scale)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    return Finite({scale}) && scale > 0 ? settings->setStdScale(scale) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotType(AcDbPlotSettings* settings, int plotType)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // Beyond the range test, a layout plot is refused on model space and a limits plot on a paper
    // layout.
    if (plotType < AcDbPlotSettings::kDisplay || plotType > AcDbPlotSettings::kLayout)
        return Acad::eInvalidInput;
    if ((plotType == AcDbPlotSettings::kLayout && settings->modelType()) ||
        (plotType == AcDbPlotSettings::kLimits && !settings->modelType()))
        return Acad::eInvalidInput;
    return settings->setPlotType(static_cast<AcDbPlotSettings::PlotType>(plotType));
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotCentered(AcDbPlotSettings* settings, bool centered)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    return settings->setPlotCentered(centered);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotPaperUnits(AcDbPlotSettings* settings, int units)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // The numeric value must lie between kInches and kPixels inclusive.
    if (units < AcDbPlotSettings::kInches || units > AcDbPlotSettings::kPixels)
        return Acad::eInvalidInput;
    return settings->setPlotPaperUnits(static_cast<AcDbPlotSettings::PlotPaperUnits>(units));
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotRotation(AcDbPlotSettings* settings, int rotation)
{
    if (Acad::ErrorStatus es = Writable(settings); es != Acad::eOk)
        return es;
    // Only values from k0degrees to k270degrees pass.
    if (rotation < AcDbPlotSettings::k0degrees || rotation > AcDbPlotSettings::k270degrees)
        return Acad::eInvalidInput;
    return settings->setPlotRotation(static_cast<AcDbPlotSettings::PlotRotation>(rotation));
}

Acad::ErrorStatus AcDbPlotSettingsValidator::refreshLists(AcDbPlotSettings* settings)
{
    // Only checks for null; nothing is reread and writability is not required.
    return settings ? Acad::eOk : Acad::eInvalidInput;
}
