#pragma once
#include <cadhost/CHostPlotDevice.h>

#include <string>
#include <vector>

// The plot devices and plot style tables this host offers, read once from
// its support folder: devices from "plotters/*.pc3", tables from
// "plot styles/*.ctb" and "*.stb". The device list starts with the "无"
// device, which plots nothing and has no media; a drawing stores it as
// "none_device", as drawings from elsewhere do.
class CHostPlotCatalog
{
public:
    enum StyleMode
    {
        kColor,
        kMonochrome,
        kGrayscale
    };

    static const std::wstring& NoDevice();
    static const std::wstring& StoredNoDevice();

    virtual ~CHostPlotCatalog() = default;

    // What cannot be read is left out; the reasons are returned, one a line.
    std::wstring Load(const std::wstring& supportFolder);

    std::vector<std::wstring> GetDeviceNames() const;
    const std::vector<std::wstring>& GetStyleTableNames() const { return m_styleTables; }
    // How a style table's plots show colours, by its line "mode=color",
    // "mode=monochrome" or "mode=grayscale"; in colour for a table that is
    // none or says none of these.
    StyleMode GetStyleMode(const std::wstring& table) const;
    // By name, without case; null for the "无" device and for unknown names.
    const CHostPlotDevice* FindDevice(const std::wstring& name) const;
    bool IsDevice(const std::wstring& name) const;

    // A device name as a layout stores it, and back.
    static std::wstring ToStored(const std::wstring& name);
    static std::wstring FromStored(const std::wstring& stored);

private:
    // The files of folder whose names end in one of the extensions, without case, by name.
    static std::vector<std::wstring> Files(const std::wstring& folder, const std::vector<std::wstring>& extensions);

    std::vector<CHostPlotDevice> m_devices;
    static StyleMode ReadStyleMode(const std::wstring& path);
    static constexpr long long kMaxStyleTableBytes = 1 << 20;

    std::vector<std::wstring> m_styleTables;
    std::vector<StyleMode> m_styleModes;   // of m_styleTables, one for one
};
