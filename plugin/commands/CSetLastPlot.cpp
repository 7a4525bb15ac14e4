/*
 * ApplyLastPlot works out the registry key from the current profile and from whether model space
 * is active. It then opens the layout CTAB names for writing and keeps the key in m_strKey, under
 * which every Read helper looks. Settings the host's plot settings validator checks go through it
 * first. After that, seven flags are set straight on the layout, and the layout is closed last.
 */
#include <commands/CSetLastPlot.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLayoutManager.h>
#include <cadhost/AcApProfileManager.h>
#include <cadhost/AcDbHostApplicationServices.h>
#include <cadhost/AcDbPlotSettingsValidator.h>
#include <cadhost/AcEdApi.h>
#include <framework/CAutoCADVar.h>

std::wstring CSetLastPlot::GetProfileName()
{
    return CAutoCADVar::GetStringVar(L"CPROFILE");
}

std::wstring CSetLastPlot::GetLayoutName()
{
    return CAutoCADVar::GetStringVar(L"CTAB");
}

std::wstring CSetLastPlot::GetPlotSettingsKey(const std::wstring& profileName)
{
    std::wstring key;
    // Without a profile manager the key stays empty, and so does the profile part.
    if (AcApProfileManager* profiles = acProfileManagerPtr())
        profiles->ProfileRegistryKey(key, profileName);
    // kRootLength characters are dropped from the front. A key no longer than that leaves only the
    // suffix, which begins with its backslash.
    key = key.size() > kRootLength ? key.substr(kRootLength) : L"";
    return key + L"\\Previous plot settings\\" + (IsModelLayout() ? L"Model" : L"Layout");
}

bool CSetLastPlot::IsModelLayout()
{
    // Any failure on the way to the active layout answers true, so the Model key is the fallback.
    AcDbDatabase* db = acdbCurDwg();
    if (!db)
        return true;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->layoutManager().getActiveLayoutBTRId(), AcDb::kForRead) != Acad::eOk)
        return true;
    // The active space's block record leads to its layout; a record with no layout also counts as
    // model.
    AcDbObjectId layoutId = space->getLayoutId();
    space->close();
    AcDbLayout* layout = nullptr;
    if (layoutId.isNull() || acdbOpenObject(layout, layoutId, AcDb::kForRead) != Acad::eOk)
        return true;
    bool model = layout->modelType();
    layout->close();
    return model;
}

bool CSetLastPlot::GetCurrentLayout(AcDbLayout*& layout)
{
    layout = nullptr;
    AcDbDatabase* db = acdbCurDwg();
    AcDbDictionary* layouts = nullptr;
    if (!db || acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbObjectId id;
    // The layout is found by CTAB's name, and the dictionary is closed before the layout is opened
    // for writing. The caller must close the layout.
    Acad::ErrorStatus found = layouts->getAt(GetLayoutName(), id);
    layouts->close();
    return found == Acad::eOk && acdbOpenObject(layout, id, AcDb::kForWrite) == Acad::eOk;
}

// A value stored with another type reads as done and leaves the destination
// alone; two destinations that start apart tell such a value from one read.
template <class T>
bool CSetLastPlot::ReadTyped(const std::wstring& name, int type, T& value, const T& first, const T& second) const
{
    // Example: an int stored as text leaves a at 0 and b at 1, so they differ and the read fails.
    // A stored 5 fills both and is taken.
    T a = first;
    T b = second;
    if (!m_Regedit.ReadKeyVal(HKEY_CURRENT_USER, m_strKey, name, type, &a) ||
        !m_Regedit.ReadKeyVal(HKEY_CURRENT_USER, m_strKey, name, type, &b) || !(a == b))
        return false;
    value = a;
    return true;
}

bool CSetLastPlot::ReadInt(const std::wstring& name, int& value) const
{
    return ReadTyped(name, CQEXRegeditBase::TypeInt, value, 0, 1);
}

bool CSetLastPlot::ReadReal(const std::wstring& name, double& value) const
{
    return ReadTyped(name, CQEXRegeditBase::TypeReal, value, 0.0, 1.0);
}

bool CSetLastPlot::ReadText(const std::wstring& name, std::wstring& value) const
{
    // For text the seeds are "0" and "1", so a stored empty string reads the same on both passes
    // and is accepted.
    return ReadTyped<std::wstring>(name, CQEXRegeditBase::TypeString, value, L"0", L"1");
}

std::wstring CSetLastPlot::ReadStringVal(const std::wstring& name) const
{
    std::wstring value;
    // Empty both for a missing value and for a stored empty one.
    return ReadText(name, value) ? value : L"";
}

bool CSetLastPlot::ApplyLastPlot()
{
    // The key is decided first: while the layout is open for writing, it
    // cannot be opened to ask whether it is model space.
    const std::wstring key = GetPlotSettingsKey(GetProfileName());
    AcDbLayout* layout = nullptr;
    if (!GetCurrentLayout(layout))
        return false;
    // Set only once the layout is open, so after a failure m_strKey keeps its earlier value.
    m_strKey = key;
    if (AcDbHostApplicationServices* services = acdbHostApplicationServices())
    {
        AcDbPlotSettingsValidator& validator = *services->plotSettingsValidator();
        // The validator's device and media lists are refreshed for this layout before anything is
        // set. Without host services, only the flags below are applied.
        validator.refreshLists(layout);
        ApplyValidated(*layout, validator);
    }
    ApplyOwnFlags(*layout);
    layout->close();
    return true;
}

// In this order: the table before the device, the type before the window.
// What the validator refuses keeps its old value and the rest still go on.
void CSetLastPlot::ApplyValidated(AcDbLayout& layout, AcDbPlotSettingsValidator& validator) const
{
    std::wstring text;
    int number = 0;
    double a = 0, b = 0, c = 0, d = 0;
    if (ReadText(L"Style sheet", text))
        validator.setCurrentStyleSheet(&layout, text);
    // The denominator goes into b and the numerator into a, and they are passed as numerator,
    // denominator. When only one of them reads, nothing is applied.
    if (ReadReal(L"Print scale denominator", b) && ReadReal(L"Print scale numerator", a))
        validator.setCustomPrintScale(&layout, a, b);
    if (ReadInt(L"Plot centered", number))
        validator.setPlotCentered(&layout, number != 0);
    if (ReadReal(L"Origin X", a) && ReadReal(L"Origin Y", b))
        validator.setPlotOrigin(&layout, a, b);
    if (ReadText(L"Cfg Name", text))
        validator.setPlotCfgName(&layout, text);
    if (ReadText(L"Papersize desc", text))
        validator.setCanonicalMediaName(&layout, text);
    if (ReadInt(L"Paper units", number))
        validator.setPlotPaperUnits(&layout, number);
    if (ReadInt(L"Plot rotation", number))
        validator.setPlotRotation(&layout, number);
    if (ReadInt(L"Plot type", number))
        validator.setPlotType(&layout, number);
    if (ReadText(L"View name", text))
        validator.setPlotViewName(&layout, text);
    // The maxima go to c and d and the minima to a and b, so the call gets xmin, ymin, xmax, ymax.
    // Values left from an earlier group are overwritten before use.
    if (ReadReal(L"Window XMax", c) && ReadReal(L"Window YMax", d) && ReadReal(L"Window XMin", a) &&
        ReadReal(L"Window YMin", b))
        validator.setPlotWindowArea(&layout, a, b, c, d);
    if (ReadReal(L"Standard scale", a))
        validator.setStdScale(&layout, a);
    if (ReadInt(L"Scale type", number))
        validator.setStdScaleType(&layout, number);
    if (ReadInt(L"Use standard scale", number))
        validator.setUseStandardScale(&layout, number != 0);
}

void CSetLastPlot::ApplyOwnFlags(AcDbLayout& layout) const
{
    const struct
    {
        const wchar_t* name;
        // A pointer to each setter lets one loop read and apply all seven flags; the status each
        // setter returns is not checked.
        Acad::ErrorStatus (AcDbPlotSettings::*set)(bool);
    } flags[] = {
        {L"Plot hidden", &AcDbPlotSettings::setPlotHidden},
        {L"Plot plotstyles", &AcDbPlotSettings::setPlotPlotStyles},
        {L"Viewports first", &AcDbPlotSettings::setDrawViewportsFirst},
        {L"Viewport borders", &AcDbPlotSettings::setPlotViewportBorders},
        {L"Print lineweights", &AcDbPlotSettings::setPrintLineweights},
        {L"Scale lineweights", &AcDbPlotSettings::setScaleLineweights},
        {L"Show plotstyles", &AcDbPlotSettings::setShowPlotStyles},
    };
    // A flag that cannot be read keeps the layout's value; any nonzero number means true.
    for (const auto& flag : flags)
        if (int value = 0; ReadInt(flag.name, value))
            (layout.*flag.set)(value != 0);
}
