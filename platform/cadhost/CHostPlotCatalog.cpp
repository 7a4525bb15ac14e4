#include <cadhost/CHostPlotCatalog.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <filesystem>

const std::wstring& CHostPlotCatalog::NoDevice()
{
    static const std::wstring name = L"无";
    return name;
}

const std::wstring& CHostPlotCatalog::StoredNoDevice()
{
    static const std::wstring name = L"none_device";
    return name;
}

std::wstring CHostPlotCatalog::Load(const std::wstring& supportFolder)
{
    m_devices.clear();
    std::wstring problems;
    for (const std::wstring& path : Files(CFilePath::Join(supportFolder, L"plotters"), {L".pc3"}))
    {
        CHostPlotDevice device;
        std::wstring error;
        if (device.Read(path, error))
            m_devices.push_back(device);
        else
            problems += error + L"\n";
    }
    m_styleTables.clear();
    for (const std::wstring& path : Files(CFilePath::Join(supportFolder, L"plot styles"), {L".ctb", L".stb"}))
        m_styleTables.push_back(CFilePath::GetFileName(path));
    return problems;
}

std::vector<std::wstring> CHostPlotCatalog::Files(const std::wstring& folder,
                                                  const std::vector<std::wstring>& extensions)
{
    namespace fs = std::filesystem;
    std::vector<std::wstring> files;
    std::error_code ec;
    for (fs::directory_iterator it(CFilePath::Native(folder), ec), end; !ec && it != end; it.increment(ec))
    {
        std::wstring path = CFilePath::FromNative(it->path().string());
        std::wstring extension = CFilePath::GetExtension(path);
        bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                  [&](const std::wstring& e) { return CStrUtil::EqualNoCase(e, extension); });
        if (wanted && it->is_regular_file(ec))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end(), [](const std::wstring& a, const std::wstring& b) {
        return CStrUtil::CompareNoCase(CFilePath::GetFileName(a), CFilePath::GetFileName(b)) < 0;
    });
    return files;
}

std::vector<std::wstring> CHostPlotCatalog::GetDeviceNames() const
{
    std::vector<std::wstring> names{NoDevice()};
    for (const CHostPlotDevice& device : m_devices)
        names.push_back(device.GetName());
    return names;
}

const CHostPlotDevice* CHostPlotCatalog::FindDevice(const std::wstring& name) const
{
    for (const CHostPlotDevice& device : m_devices)
        if (CStrUtil::EqualNoCase(device.GetName(), name))
            return &device;
    return nullptr;
}

bool CHostPlotCatalog::IsDevice(const std::wstring& name) const
{
    return name == NoDevice() || FindDevice(name) != nullptr;
}

std::wstring CHostPlotCatalog::ToStored(const std::wstring& name)
{
    return name == NoDevice() ? StoredNoDevice() : name;
}

std::wstring CHostPlotCatalog::FromStored(const std::wstring& stored)
{
    return stored.empty() || CStrUtil::EqualNoCase(stored, StoredNoDevice()) ? NoDevice() : stored;
}
