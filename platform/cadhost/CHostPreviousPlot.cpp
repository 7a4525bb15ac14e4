/*
 * Writes a plot's settings into the current profile's part of the user registry so they can be
 * read back as the previous plot. Key takes the profile named by CPROFILE, asks the profiles for
 * its full registry key and removes the root name. Store creates that key, then writes the texts
 * and the reals as strings and the codes and flags as DWORDs.
 */
#include <cadhost/CHostPreviousPlot.h>

#include <acdb/AcDbPlotSettings.h>
#include <automation/CAutoRegKey.h>
#include <base/CNumText.h>
#include <cadhost/CHostContext.h>

#include <algorithm>
#include <utility>
#include <vector>

std::wstring CHostPreviousPlot::Key(CHostContext& host, bool model)
{
    CHostSysVarValue profile;
    host.GetSysVars().Get(L"CPROFILE", profile);
    const std::wstring* name = std::get_if<std::wstring>(&profile);
    std::wstring key;
    // When CPROFILE holds no string, the profile key is asked for with an empty name.
    host.GetProfiles().ProfileRegistryKey(key, name ? *name : L"");
    // The key names its root in front, which the registry calls take apart.
    return key.substr(std::min(key.size(), kRootLength)) + L"\\Previous plot settings\\" +
           (model ? L"Model" : L"Layout");
}

bool CHostPreviousPlot::Store(CHostContext& host, const AcDbPlotSettings& settings, bool model,
                              const std::wstring& device)
{
    CAutoRegKey key;
    // If the key cannot be created, nothing is written.
    if (!key.Create(HKEY_CURRENT_USER, Key(host, model)))
        return false;
    double numerator, denominator, originX, originY, xmin, ymin, xmax, ymax;
    settings.getCustomPrintScale(numerator, denominator);
    settings.getPlotOrigin(originX, originY);
    settings.getPlotWindowArea(xmin, ymin, xmax, ymax);
    // Reals become text through FormatReal, the form CNumText writes.
    const std::vector<std::pair<const wchar_t*, std::wstring>> texts = {
        {L"Style sheet", settings.getCurrentStyleSheet()},
        {L"Cfg Name", device},
        {L"Papersize desc", settings.getCanonicalMediaName()},
        {L"View name", settings.getPlotViewName()},
        {L"Print scale numerator", CNumText::FormatReal(numerator)},
        {L"Print scale denominator", CNumText::FormatReal(denominator)},
        {L"Origin X", CNumText::FormatReal(originX)},
        {L"Origin Y", CNumText::FormatReal(originY)},
        {L"Window XMin", CNumText::FormatReal(xmin)},
        {L"Window YMin", CNumText::FormatReal(ymin)},
        {L"Window XMax", CNumText::FormatReal(xmax)},
        {L"Window YMax", CNumText::FormatReal(ymax)},
        {L"Standard scale", CNumText::FormatReal(settings.getStdScale())},
    };
    const std::vector<std::pair<const wchar_t*, DWORD>> numbers = {
        {L"Plot centered", settings.plotCentered()},
        {L"Paper units", static_cast<DWORD>(settings.plotPaperUnits())},
        {L"Plot rotation", static_cast<DWORD>(settings.plotRotation())},
        {L"Plot type", static_cast<DWORD>(settings.plotType())},
        {L"Scale type", static_cast<DWORD>(settings.stdScaleType())},
        {L"Use standard scale", settings.useStandardScale()},
        {L"Plot hidden", settings.plotHidden()},
        {L"Plot plotstyles", settings.plotPlotStyles()},
        {L"Viewports first", settings.drawViewportsFirst()},
        {L"Viewport borders", settings.plotViewportBorders()},
        {L"Print lineweights", settings.printLineweights()},
        {L"Scale lineweights", settings.scaleLineweights()},
        {L"Show plotstyles", settings.showPlotStyles()},
    };
    bool stored = true;
    for (const auto& [name, value] : texts)
        stored = key.WriteText(name, value) && stored;
    for (const auto& [name, value] : numbers)
        stored = key.WriteDword(name, value) && stored;
    return stored;
}
