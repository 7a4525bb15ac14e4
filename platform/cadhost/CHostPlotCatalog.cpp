/*
 * Builds the plot catalog from the support folder. Load lists matching files through Files, reads
 * each device file into a CHostPlotDevice and reads each style table's colour mode. Table names
 * and modes are kept in two parallel vectors. Lookups by name ignore case, and the "无" device
 * exists only as a name, translated to and from its stored form.
 */
#include <cadhost/CHostPlotCatalog.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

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
    // A device file that fails to read is skipped, and its error becomes one line of the returned
    // text; each list is cleared first, so Load may run again.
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
    m_styleModes.clear();
    for (const std::wstring& path : Files(CFilePath::Join(supportFolder, L"plot styles"), {L".ctb", L".stb"}))
    {
        // Only the file name is kept, so GetStyleMode is asked by name, not by path.
        m_styleTables.push_back(CFilePath::GetFileName(path));
        m_styleModes.push_back(ReadStyleMode(path));
    }
    return problems;
}

CHostPlotCatalog::StyleMode CHostPlotCatalog::ReadStyleMode(const std::wstring& path)
{
    std::string bytes;
    std::wstring error;
    // A table that ReadRegular cannot read, with kMaxStyleTableBytes (1 << 20) as its limit, reads
    // as colour.
    if (!CFilePath::ReadRegular(path, kMaxStyleTableBytes, bytes, error))
        return kColor;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line))
    {
        // A prefix test: the first line starting with either mode wins, and "mode=color" needs no
        // test because colour is the fallback.
        if (line.rfind("mode=monochrome", 0) == 0)
            return kMonochrome;
        if (line.rfind("mode=grayscale", 0) == 0)
            return kGrayscale;
    }
    return kColor;
}

CHostPlotCatalog::StyleMode CHostPlotCatalog::GetStyleMode(const std::wstring& table) const
{
    for (size_t k = 0; k < m_styleTables.size(); ++k)
        if (CStrUtil::EqualNoCase(m_styleTables[k], table))
            return m_styleModes[k];
    return kColor;
}

std::vector<std::wstring> CHostPlotCatalog::Files(const std::wstring& folder,
                                                  const std::vector<std::wstring>& extensions)
{
    namespace fs = std::filesystem;
    std::vector<std::wstring> files;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields an empty list; an error part-way stops the
    // walk and keeps what was found.
    for (fs::directory_iterator it(CFilePath::Native(folder), ec), end; !ec && it != end; it.increment(ec))
    {
        std::wstring path = CFilePath::FromNative(it->path().string());
        std::wstring extension = CFilePath::GetExtension(path);
        bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                  [&](const std::wstring& e) { return CStrUtil::EqualNoCase(e, extension); });
        // Folders and other non-regular entries are left out even when their extension matches.
        if (wanted && it->is_regular_file(ec))
            files.push_back(path);
    }
    // Sorted by file name without case, so device and table order does not depend on directory
    // order.
    std::sort(files.begin(), files.end(), [](const std::wstring& a, const std::wstring& b) {
        return CStrUtil::CompareNoCase(CFilePath::GetFileName(a), CFilePath::GetFileName(b)) < 0;
    });
    return files;
}

std::vector<std::wstring> CHostPlotCatalog::GetDeviceNames() const
{
    // The "无" device always comes first, ahead of the loaded devices in file-name order.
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
    // "无" must match exactly, while loaded device names match without case.
    return name == NoDevice() || FindDevice(name) != nullptr;
}

std::wstring CHostPlotCatalog::ToStored(const std::wstring& name)
{
    return name == NoDevice() ? StoredNoDevice() : name;
}

std::wstring CHostPlotCatalog::FromStored(const std::wstring& stored)
{
    // An empty stored name, and "none_device" in any case, both read back as the "无" device.
    return stored.empty() || CStrUtil::EqualNoCase(stored, StoredNoDevice()) ? NoDevice() : stored;
}
