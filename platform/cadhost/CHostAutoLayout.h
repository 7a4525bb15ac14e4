#pragma once
#include <cadhost/CHostAutoPlotSettings.h>

#include <string>

class AcDbPlotSettingsValidator;
class CHostPlotCatalog;
class CHostPlotDevice;

// A layout of an open drawing: its name and tab order, the plot settings the
// program sets before plotting, and the names of the host's plot devices,
// media and plot style tables. Media are those of the device the layout is
// set to; the "无" device has none. Settings change through the host's
// validator, as a plug-in changes them.
class CHostAutoLayout : public CHostAutoPlotSettings
{
public:
    CHostAutoLayout(std::weak_ptr<CHostAutoDocument> document, AcDbObjectId id, const CHostPlotCatalog& catalog,
                    AcDbPlotSettingsValidator& validator);

private:
    void AddPlotSettings();
    void AddNameQueries();
    void SetConfigName(const std::wstring& name);
    void SetStandardScale(std::int64_t scale);
    void SetWindowToPlot(const CAutoValue& lowerLeft, const CAutoValue& upperRight);
    // The device the layout is set to; null for "无" and for a device this host lacks.
    const CHostPlotDevice* Device() const;
    std::wstring GetLocaleMediaName(const std::wstring& canonical) const;

    const CHostPlotCatalog& m_catalog;
    AcDbPlotSettingsValidator& m_validator;
};
