#pragma once
#include <cstddef>
#include <string>

class AcDbPlotSettings;
class CHostContext;

// The settings of the last plot, kept in the current profile under
// "Previous plot settings\Model" for model space and "...\Layout" for every
// paper layout, as plug-ins read them back to plot the same way: texts as
// strings, reals as strings of their number, codes and flags as DWORDs.
class CHostPreviousPlot
{
public:
    virtual ~CHostPreviousPlot() = default;

    // False when the key cannot be written; the plot stands either way.
    static bool Store(CHostContext& host, const AcDbPlotSettings& settings, bool model, const std::wstring& device);
    // The key below HKEY_CURRENT_USER.
    static std::wstring Key(CHostContext& host, bool model);

private:
    // "HKEY_CURRENT_USER\".
    static constexpr size_t kRootLength = 18;
};
