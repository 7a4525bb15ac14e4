/*
 * Keeps a PLOTSETTINGS object's values as schema fields keyed by DXF group codes and exposes them
 * as getter and setter pairs. Names, origin, window, scales and enums each map to plain fields.
 * The boolean options are bits of the single flags field, reached through getFlag and setFlag.
 * Setters that write several fields go in order and stop at the first failure, so earlier fields
 * may already have changed. newTags supplies a new object's starting tags.
 */
#include <acdb/AcDbPlotSettings.h>

#include <acdb/AcDbSchema.h>

namespace
{
constexpr std::string_view kSub = "AcDbPlotSettings";
using F = AcDbField;

// The fifth value, where given, is the field's default: scaleNumerator and scaleDenominator both
// default to 1.0, a 1:1 custom scale.
constexpr AcDbField kFields[] = {
    {kSub, "settingsName", 1, F::kText, {}, F::kNew},
    {kSub, "plotCfgName", 2, F::kText, {}, F::kNew},
    {kSub, "canonicalMediaName", 4, F::kText, {}, F::kNew},
    {kSub, "plotViewName", 6, F::kText, {}, F::kNew},
    {kSub, "marginLeft", 40, F::kReal, {}, F::kNew},
    {kSub, "marginBottom", 41, F::kReal, {}, F::kNew},
    {kSub, "marginRight", 42, F::kReal, {}, F::kNew},
    {kSub, "marginTop", 43, F::kReal, {}, F::kNew},
    {kSub, "paperWidth", 44, F::kReal, {}, F::kNew},
    {kSub, "paperHeight", 45, F::kReal, {}, F::kNew},
    {kSub, "originX", 46, F::kReal, {}, F::kNew},
    {kSub, "originY", 47, F::kReal, {}, F::kNew},
    {kSub, "windowMinX", 48, F::kReal, {}, F::kNew},
    {kSub, "windowMinY", 49, F::kReal, {}, F::kNew},
    {kSub, "windowMaxX", 140, F::kReal, {}, F::kNew},
    {kSub, "windowMaxY", 141, F::kReal, {}, F::kNew},
    {kSub, "scaleNumerator", 142, F::kReal, 1.0, F::kNew},
    {kSub, "scaleDenominator", 143, F::kReal, 1.0, F::kNew},
    {kSub, "flags", 70, F::kInt, {}, F::kNew},
    {kSub, "paperUnits", 72, F::kInt, AcDbPlotSettings::kInches, F::kNew},
    {kSub, "rotation", 73, F::kInt, AcDbPlotSettings::k0degrees, F::kNew},
    {kSub, "plotType", 74, F::kInt, AcDbPlotSettings::kLayout, F::kNew},
    {kSub, "styleSheet", 7, F::kText, {}, F::kNew},
    {kSub, "stdScaleType", 75, F::kInt, {}, F::kNew},
    {kSub, "stdScaleFactor", 147, F::kReal, 1.0, F::kNew},
    {kSub, "shadePlotMode", 76, F::kInt, {}},
    {kSub, "shadePlotResolution", 77, F::kInt, {}},
    {kSub, "shadePlotDpi", 78, F::kInt, {}},
    {kSub, "paperImageOriginX", 148, F::kReal, {}, F::kNew},
    {kSub, "paperImageOriginY", 149, F::kReal, {}, F::kNew},
};

constexpr AcDbSchema kSchema(kFields);
// The bits of the flags, as DXF stores them.
const long long kViewportBorders = 1;
const long long kShowPlotStyles = 2;
const long long kCentered = 4;
const long long kHidden = 8;
const long long kStandardScale = 16;
const long long kPlotPlotStyles = 32;
const long long kScaleLineweights = 64;
const long long kPrintLineweights = 128;
const long long kViewportsFirst = 512;
const long long kModelType = 1024;
}

void AcDbPlotSettings::newTags(NewTags& tags) const
{
    // The type tag goes first, ahead of the schema's fields.
    tags.emplace_back(0, L"PLOTSETTINGS");
    // Three values override the schema defaults. flags 688 is 512+128+32+16: viewports first,
    // print lineweights, plot plot styles and standard scale on, with centered, hidden and model
    // type off.
    kSchema.AddNew(tags, {{kSchema.Field("plotCfgName"), L"none_device"},
                          {kSchema.Field("flags"), 688},
                          {kSchema.Field("stdScaleType"), 16}});
}

// Each string accessor maps one field; the setters return putString's status unchanged.
std::wstring AcDbPlotSettings::getPlotSettingsName() const { return getString(kSchema.Field("settingsName")); }
Acad::ErrorStatus AcDbPlotSettings::setPlotSettingsName(const std::wstring& name) { return putString(kSchema.Field("settingsName"), name); }
std::wstring AcDbPlotSettings::getPlotCfgName() const { return getString(kSchema.Field("plotCfgName")); }
Acad::ErrorStatus AcDbPlotSettings::setPlotCfgName(const std::wstring& name) { return putString(kSchema.Field("plotCfgName"), name); }
std::wstring AcDbPlotSettings::getCanonicalMediaName() const { return getString(kSchema.Field("canonicalMediaName")); }
Acad::ErrorStatus AcDbPlotSettings::setCanonicalMediaName(const std::wstring& name) { return putString(kSchema.Field("canonicalMediaName"), name); }
std::wstring AcDbPlotSettings::getCurrentStyleSheet() const { return getString(kSchema.Field("styleSheet")); }
Acad::ErrorStatus AcDbPlotSettings::setCurrentStyleSheet(const std::wstring& name) { return putString(kSchema.Field("styleSheet"), name); }
std::wstring AcDbPlotSettings::getPlotViewName() const { return getString(kSchema.Field("plotViewName")); }
Acad::ErrorStatus AcDbPlotSettings::setPlotViewName(const std::wstring& name) { return putString(kSchema.Field("plotViewName"), name); }

void AcDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
    x = getReal(kSchema.Field("originX"));
    y = getReal(kSchema.Field("originY"));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotOrigin(double x, double y)
{
    // x is written before y. If x fails, y is left alone and x's error is returned. If y fails, x
    // keeps its new value.
    Acad::ErrorStatus es = putReal(kSchema.Field("originX"), x);
    return es == Acad::eOk ? putReal(kSchema.Field("originY"), y) : es;
}

void AcDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
    numerator = getReal(kSchema.Field("scaleNumerator"));
    denominator = getReal(kSchema.Field("scaleDenominator"));
}

Acad::ErrorStatus AcDbPlotSettings::setCustomPrintScale(double numerator, double denominator)
{
    // Both parts are checked before any write, so (1, 0) returns eInvalidInput with both fields
    // unchanged. A zero denominator is never stored by this setter.
    if (numerator <= 0 || denominator <= 0)
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = putReal(kSchema.Field("scaleNumerator"), numerator);
    return es == Acad::eOk ? putReal(kSchema.Field("scaleDenominator"), denominator) : es;
}

void AcDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = getReal(kSchema.Field("windowMinX"));
    ymin = getReal(kSchema.Field("windowMinY"));
    xmax = getReal(kSchema.Field("windowMaxX"));
    ymax = getReal(kSchema.Field("windowMaxY"));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotWindowArea(double xmin, double ymin, double xmax, double ymax)
{
    // The four corners are written in the order minX, minY, maxX, maxY, and the first error is
    // returned. min is not compared with max.
    for (auto [field, value] : {std::pair{kSchema.Field("windowMinX"), xmin}, std::pair{kSchema.Field("windowMinY"), ymin},
                                std::pair{kSchema.Field("windowMaxX"), xmax}, std::pair{kSchema.Field("windowMaxY"), ymax}})
        if (Acad::ErrorStatus es = putReal(field, value); es != Acad::eOk)
            return es;
    return Acad::eOk;
}

AcDbPlotSettings::PlotType AcDbPlotSettings::plotType() const
{
    // The stored integer is cast as it stands; only the setter checks the range.
    return static_cast<PlotType>(getInt(kSchema.Field("plotType")));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotType(PlotType type)
{
    // The bounds test relies on the enumerators running without gaps from kDisplay to kLayout, so
    // a cast 6 is rejected.
    return type < kDisplay || type > kLayout ? Acad::eInvalidInput : putInt(kSchema.Field("plotType"), type);
}

AcDbPlotSettings::PlotRotation AcDbPlotSettings::plotRotation() const
{
    // The stored rotation is cast without a range check, like plotType.
    return static_cast<PlotRotation>(getInt(kSchema.Field("rotation")));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotRotation(PlotRotation rotation)
{
    // Quarter turns 0 to 3 are accepted, and anything else is refused before a write.
    return rotation < k0degrees || rotation > k270degrees ? Acad::eInvalidInput : putInt(kSchema.Field("rotation"), rotation);
}

AcDbPlotSettings::PlotPaperUnits AcDbPlotSettings::plotPaperUnits() const
{
    return static_cast<PlotPaperUnits>(getInt(kSchema.Field("paperUnits")));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotPaperUnits(PlotPaperUnits units)
{
    // Units from kInches to kPixels (0 to 2) are accepted.
    return units < kInches || units > kPixels ? Acad::eInvalidInput : putInt(kSchema.Field("paperUnits"), units);
}

// Tests one mask against the whole flags value. With the new-object value 688, plotCentered (4)
// reads false and drawViewportsFirst (512) reads true.
bool AcDbPlotSettings::getFlag(long long bit) const { return (getInt(kSchema.Field("flags")) & bit) != 0; }
// The bit and its wanted state go to putFlag on the flags field, and putFlag's status is returned.
Acad::ErrorStatus AcDbPlotSettings::setFlag(long long bit, bool on) { return putFlag(kSchema.Field("flags"), bit, on); }

bool AcDbPlotSettings::plotCentered() const { return getFlag(kCentered); }
Acad::ErrorStatus AcDbPlotSettings::setPlotCentered(bool centered) { return setFlag(kCentered, centered); }
bool AcDbPlotSettings::useStandardScale() const { return getFlag(kStandardScale); }
Acad::ErrorStatus AcDbPlotSettings::setUseStandardScale(bool standard) { return setFlag(kStandardScale, standard); }
bool AcDbPlotSettings::plotHidden() const { return getFlag(kHidden); }
Acad::ErrorStatus AcDbPlotSettings::setPlotHidden(bool hidden) { return setFlag(kHidden, hidden); }
bool AcDbPlotSettings::plotPlotStyles() const { return getFlag(kPlotPlotStyles); }
Acad::ErrorStatus AcDbPlotSettings::setPlotPlotStyles(bool plotStyles) { return setFlag(kPlotPlotStyles, plotStyles); }
bool AcDbPlotSettings::drawViewportsFirst() const { return getFlag(kViewportsFirst); }
Acad::ErrorStatus AcDbPlotSettings::setDrawViewportsFirst(bool first) { return setFlag(kViewportsFirst, first); }
bool AcDbPlotSettings::plotViewportBorders() const { return getFlag(kViewportBorders); }
Acad::ErrorStatus AcDbPlotSettings::setPlotViewportBorders(bool borders) { return setFlag(kViewportBorders, borders); }
bool AcDbPlotSettings::printLineweights() const { return getFlag(kPrintLineweights); }
Acad::ErrorStatus AcDbPlotSettings::setPrintLineweights(bool lineweights) { return setFlag(kPrintLineweights, lineweights); }
bool AcDbPlotSettings::scaleLineweights() const { return getFlag(kScaleLineweights); }
Acad::ErrorStatus AcDbPlotSettings::setScaleLineweights(bool scale) { return setFlag(kScaleLineweights, scale); }
bool AcDbPlotSettings::showPlotStyles() const { return getFlag(kShowPlotStyles); }
Acad::ErrorStatus AcDbPlotSettings::setShowPlotStyles(bool show) { return setFlag(kShowPlotStyles, show); }

// The stored integer is narrowed to int, and setStdScaleType checks no range.
int AcDbPlotSettings::stdScaleType() const { return static_cast<int>(getInt(kSchema.Field("stdScaleType"))); }
Acad::ErrorStatus AcDbPlotSettings::setStdScaleType(int type) { return putInt(kSchema.Field("stdScaleType"), type); }
// The factor lives in its own field (default 1.0), separate from the custom numerator and
// denominator.
double AcDbPlotSettings::getStdScale() const { return getReal(kSchema.Field("stdScaleFactor")); }
Acad::ErrorStatus AcDbPlotSettings::setStdScale(double scale) { return putReal(kSchema.Field("stdScaleFactor"), scale); }
// Only a getter exists here, and the new-object flags 688 leave bit 1024 clear, so a new object
// reads false.
bool AcDbPlotSettings::modelType() const { return getFlag(kModelType); }
