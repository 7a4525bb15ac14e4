#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <vector>

// Where the page setup page gets the host's names from: the plot devices,
// their paper sizes, the plot styles and a drawing's page setups. The plot
// job answers; the page knows no more of it than this.
class CPlotNameSource
{
public:
    virtual ~CPlotNameSource() = default;

    // Each FALSE, with GetNameQueryError, when the host failed.
    virtual BOOL GetPlotDeviceNames(std::vector<std::wstring>& names) = 0;
    virtual BOOL GetPlotStyleNames(std::vector<std::wstring>& names) = 0;
    // The device's paper sizes by their local names.
    virtual BOOL GetMediaNames(std::vector<std::wstring>& names, const std::wstring& device) = 0;
    // The page setups of the drawing at path.
    virtual BOOL GetPageSetupNames(std::vector<std::wstring>& names, const std::wstring& path) = 0;
    // Why the last query failed; empty after one that did not.
    virtual const std::wstring& GetNameQueryError() const = 0;
    // The page that asked has ended.
    virtual void EndNameQueries() = 0;
};
