/*
 * Presents one layout of a drawing to automation, extending the page-setup object with the
 * layout's name, tab order, plot settings and name lists from the plot catalog. Each read or write
 * opens the layout through With for just that access. Settings that need checking pass through the
 * host's validator, and Check turns any refused status into an error of the call. Media lists and
 * locale names come from the catalog device that matches the layout's stored configuration name.
 */
#include <cadhost/CHostAutoLayout.h>

#include <acdb/AcDbLayout.h>
#include <automation/CAutoMember.h>
#include <cadhost/AcDbPlotSettingsValidator.h>
#include <cadhost/CHostPlotCatalog.h>

#include <algorithm>

CHostAutoLayout::CHostAutoLayout(std::weak_ptr<CHostAutoDocument> document, AcDbObjectId id,
                                 const CHostPlotCatalog& catalog, AcDbPlotSettingsValidator& validator)
    : CHostAutoPlotSettings(std::move(document), id), m_catalog(catalog), m_validator(validator)
{
    // Registering kName again replaces the base class entry, so a layout reports its layout name,
    // not its plot-settings name.
    Property(CAutoMember::kName, [this] {
        return CAutoValue(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& layout) { return layout.getLayoutName(); }));
    });
    Property(CAutoMember::kTabOrder, [this] {
        return CAutoValue(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& layout) { return layout.getTabOrder(); }));
    });
    AddPlotSettings();
    AddNameQueries();
}

void CHostAutoLayout::AddPlotSettings()
{
    Property(
        CAutoMember::kConfigName,
        [this] {
            // The stored configuration name is converted by the catalog before it is returned.
            return CAutoValue(CHostPlotCatalog::FromStored(
                With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& layout) { return layout.getPlotCfgName(); })));
        },
        [this](const CAutoValue& value) { SetConfigName(value.AsText()); });
    Property(
        CAutoMember::kCenterPlot,
        [this] { return CAutoValue(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& l) { return l.plotCentered(); })); },
        [this](const CAutoValue& value) {
            With<AcDbLayout>(AcDb::kForWrite, [&](AcDbLayout& l) { Check(l.setPlotCentered(value.AsBool())); });
        });
    Property(
        CAutoMember::kUseStandardScale,
        [this] {
            return CAutoValue(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& l) { return l.useStandardScale(); }));
        },
        [this](const CAutoValue& value) {
            With<AcDbLayout>(AcDb::kForWrite, [&](AcDbLayout& l) { Check(l.setUseStandardScale(value.AsBool())); });
        });
    // The setter checks the range before opening the layout.
    Property(
        CAutoMember::kStandardScale,
        [this] { return CAutoValue(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& l) { return l.stdScaleType(); })); },
        [this](const CAutoValue& value) { SetStandardScale(value.AsInt()); });
    Method(CAutoMember::kSetWindowToPlot, [this](const Args& args, CAutoObjectTable&) {
        SetWindowToPlot(Arg(args, 0), Arg(args, 1));
        return CAutoValue();
    });
}

void CHostAutoLayout::AddNameQueries()
{
    Method(CAutoMember::kGetPlotDeviceNames,
           [this](const Args&, CAutoObjectTable&) { return CAutoValue(m_catalog.GetDeviceNames()); });
    Method(CAutoMember::kGetPlotStyleTableNames,
           [this](const Args&, CAutoObjectTable&) { return CAutoValue(m_catalog.GetStyleTableNames()); });
    Method(CAutoMember::kGetCanonicalMediaNames, [this](const Args&, CAutoObjectTable&) {
        std::vector<std::wstring> names;
        // With no matching device, the list is empty rather than an error.
        if (const CHostPlotDevice* device = Device())
            for (const CHostPlotDevice::Media& media : device->GetMedia())
                names.push_back(media.m_strCanonical);
        return CAutoValue(names);
    });
    Method(CAutoMember::kGetLocaleMediaName, [this](const Args& args, CAutoObjectTable&) {
        return CAutoValue(GetLocaleMediaName(Arg(args, 0).AsText()));
    });
}

void CHostAutoLayout::SetConfigName(const std::wstring& name)
{
    // An unknown device is refused by name before the layout is opened.
    if (!m_catalog.IsDevice(name))
        throw CAutoException(CAutoException::kBadArguments, L"没有名为“" + name + L"”的打印设备");
    With<AcDbLayout>(AcDb::kForWrite, [&](AcDbLayout& layout) { Check(m_validator.setPlotCfgName(&layout, name)); });
}

void CHostAutoLayout::SetStandardScale(std::int64_t scale)
{
    // The valid range is 0 through kMaxStdScaleType inclusive; for example, -1 is refused with its
    // number in the message.
    if (scale < 0 || scale > AcDbPlotSettingsValidator::kMaxStdScaleType)
        throw CAutoException(CAutoException::kBadArguments, L"无效的标准比例 " + std::to_wstring(scale));
    With<AcDbLayout>(AcDb::kForWrite,
                     [&](AcDbLayout& layout) { Check(m_validator.setStdScaleType(&layout, static_cast<int>(scale))); });
}

void CHostAutoLayout::SetWindowToPlot(const CAutoValue& lowerLeft, const CAutoValue& upperRight)
{
    const CAutoValue::Point& a = lowerLeft.AsPoint();
    const CAutoValue::Point& b = upperRight.AsPoint();
    With<AcDbLayout>(AcDb::kForWrite, [&](AcDbLayout& layout) {
        // The corners are normalized, so (10,20) and (0,5) in either order give the window from
        // (0,5) to (10,20).
        Check(m_validator.setPlotWindowArea(&layout, std::min(a[0], b[0]), std::min(a[1], b[1]),
                                            std::max(a[0], b[0]), std::max(a[1], b[1])));
    });
}

const CHostPlotDevice* CHostAutoLayout::Device() const
{
    // The raw stored name is looked up here, without FromStored.
    return m_catalog.FindDevice(With<AcDbLayout>(AcDb::kForRead, [](AcDbLayout& layout) { return layout.getPlotCfgName(); }));
}

std::wstring CHostAutoLayout::GetLocaleMediaName(const std::wstring& canonical) const
{
    const CHostPlotDevice* device = Device();
    // A missing device and a missing media name both end in the same error.
    const CHostPlotDevice::Media* media = device ? device->FindMedia(canonical) : nullptr;
    if (!media)
        throw CAutoException(CAutoException::kBadArguments, L"打印设备没有名为“" + canonical + L"”的图纸");
    return media->m_strLocale;
}
