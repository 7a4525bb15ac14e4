#pragma once
#include <shared/CQEXRegeditBase.h>

#include <string>

class AcDbLayout;
class AcDbPlotSettingsValidator;

// Gives the current layout the settings of the user's last plot of model
// space or of a paper layout, as the host keeps them in the current
// profile under "Previous plot settings". A value that is missing or cannot
// be read is not applied: the layout keeps what it had.
class CSetLastPlot
{
public:
    CSetLastPlot() = default;
    virtual ~CSetLastPlot() = default;

    // False when the current layout cannot be opened: nothing is applied.
    bool ApplyLastPlot();
    // CPROFILE; empty when it cannot be had.
    static std::wstring GetProfileName();
    // CTAB.
    static std::wstring GetLayoutName();
    // Below the current user's root: the profile's key, then
    // "\Previous plot settings\Model" or "...\Layout".
    static std::wstring GetPlotSettingsKey(const std::wstring& profileName);
    // Whether the active space is model space; true when that cannot be told.
    static bool IsModelLayout();
    // The layout CTAB names, open for writing.
    static bool GetCurrentLayout(AcDbLayout*& layout);
    // A text value under the settings key; empty when it cannot be read.
    std::wstring ReadStringVal(const std::wstring& name) const;

    const std::wstring& GetKey() const { return m_strKey; }

private:
    // The root name and its backslash that the profile manager puts first.
    static constexpr std::size_t kRootLength = 18;

    template <class T>
    bool ReadTyped(const std::wstring& name, int type, T& value, const T& first, const T& second) const;
    bool ReadInt(const std::wstring& name, int& value) const;
    bool ReadReal(const std::wstring& name, double& value) const;
    bool ReadText(const std::wstring& name, std::wstring& value) const;
    void ApplyValidated(AcDbLayout& layout, AcDbPlotSettingsValidator& validator) const;
    void ApplyOwnFlags(AcDbLayout& layout) const;

    std::wstring m_strKey;
    CQEXRegeditBase m_Regedit;
};
