#include <acdb/AcDbPlotSettings.h>

namespace
{
const std::string_view kSub = "AcDbPlotSettings";
const long long kCentered = 4;
const long long kStandardScale = 16;
const long long kModelType = 1024;
}

void AcDbPlotSettings::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"PLOTSETTINGS");
    tags.emplace_back(100, L"AcDbPlotSettings");
    for (auto [code, value] : std::initializer_list<std::pair<int, const wchar_t*>>{
             {1, L""}, {2, L"none_device"}, {4, L""}, {6, L""}, {40, L"0.0"}, {41, L"0.0"}, {42, L"0.0"},
             {43, L"0.0"}, {44, L"0.0"}, {45, L"0.0"}, {46, L"0.0"}, {47, L"0.0"}, {48, L"0.0"}, {49, L"0.0"},
             {140, L"0.0"}, {141, L"0.0"}, {142, L"1.0"}, {143, L"1.0"}, {70, L"688"}, {72, L"0"}, {73, L"0"},
             {74, L"5"}, {7, L""}, {75, L"16"}, {147, L"1.0"}, {148, L"0.0"}, {149, L"0.0"}})
        tags.emplace_back(code, value);
}

std::wstring AcDbPlotSettings::getPlotSettingsName() const { return getString(1, kSub); }
Acad::ErrorStatus AcDbPlotSettings::setPlotSettingsName(const std::wstring& name) { return putString(1, kSub, name); }
std::wstring AcDbPlotSettings::getPlotCfgName() const { return getString(2, kSub); }
Acad::ErrorStatus AcDbPlotSettings::setPlotCfgName(const std::wstring& name) { return putString(2, kSub, name); }
std::wstring AcDbPlotSettings::getCanonicalMediaName() const { return getString(4, kSub); }
Acad::ErrorStatus AcDbPlotSettings::setCanonicalMediaName(const std::wstring& name) { return putString(4, kSub, name); }
std::wstring AcDbPlotSettings::getCurrentStyleSheet() const { return getString(7, kSub); }
Acad::ErrorStatus AcDbPlotSettings::setCurrentStyleSheet(const std::wstring& name) { return putString(7, kSub, name); }
std::wstring AcDbPlotSettings::getPlotViewName() const { return getString(6, kSub); }

void AcDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
    x = getReal(46, kSub, 0.0);
    y = getReal(47, kSub, 0.0);
}

Acad::ErrorStatus AcDbPlotSettings::setPlotOrigin(double x, double y)
{
    Acad::ErrorStatus es = putReal(46, kSub, x);
    return es == Acad::eOk ? putReal(47, kSub, y) : es;
}

void AcDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
    numerator = getReal(142, kSub, 1.0);
    denominator = getReal(143, kSub, 1.0);
}

Acad::ErrorStatus AcDbPlotSettings::setCustomPrintScale(double numerator, double denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = putReal(142, kSub, numerator);
    return es == Acad::eOk ? putReal(143, kSub, denominator) : es;
}

void AcDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = getReal(48, kSub, 0.0);
    ymin = getReal(49, kSub, 0.0);
    xmax = getReal(140, kSub, 0.0);
    ymax = getReal(141, kSub, 0.0);
}

Acad::ErrorStatus AcDbPlotSettings::setPlotWindowArea(double xmin, double ymin, double xmax, double ymax)
{
    for (auto [code, value] : {std::pair{48, xmin}, std::pair{49, ymin}, std::pair{140, xmax}, std::pair{141, ymax}})
        if (Acad::ErrorStatus es = putReal(code, kSub, value); es != Acad::eOk)
            return es;
    return Acad::eOk;
}

AcDbPlotSettings::PlotType AcDbPlotSettings::plotType() const
{
    return static_cast<PlotType>(getInt(74, kSub, kLayout));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotType(PlotType type)
{
    return type < kDisplay || type > kLayout ? Acad::eInvalidInput : putInt(74, kSub, type);
}

AcDbPlotSettings::PlotRotation AcDbPlotSettings::plotRotation() const
{
    return static_cast<PlotRotation>(getInt(73, kSub, k0degrees));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotRotation(PlotRotation rotation)
{
    return rotation < k0degrees || rotation > k270degrees ? Acad::eInvalidInput : putInt(73, kSub, rotation);
}

AcDbPlotSettings::PlotPaperUnits AcDbPlotSettings::plotPaperUnits() const
{
    return static_cast<PlotPaperUnits>(getInt(72, kSub, kInches));
}

Acad::ErrorStatus AcDbPlotSettings::setPlotPaperUnits(PlotPaperUnits units)
{
    return units < kInches || units > kPixels ? Acad::eInvalidInput : putInt(72, kSub, units);
}

bool AcDbPlotSettings::plotCentered() const { return (getInt(70, kSub, 0) & kCentered) != 0; }
Acad::ErrorStatus AcDbPlotSettings::setPlotCentered(bool centered) { return putFlag(70, kSub, kCentered, centered); }
bool AcDbPlotSettings::useStandardScale() const { return (getInt(70, kSub, 0) & kStandardScale) != 0; }

Acad::ErrorStatus AcDbPlotSettings::setUseStandardScale(bool standard)
{
    return putFlag(70, kSub, kStandardScale, standard);
}

int AcDbPlotSettings::stdScaleType() const { return static_cast<int>(getInt(75, kSub, 0)); }
Acad::ErrorStatus AcDbPlotSettings::setStdScaleType(int type) { return putInt(75, kSub, type); }
bool AcDbPlotSettings::modelType() const { return (getInt(70, kSub, 0) & kModelType) != 0; }
