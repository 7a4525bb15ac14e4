/*
 * A loaded shared library with its path, dlopen handle, link map and entry point. IsNamed matches
 * by full path or by file name, ignoring case. Contains and OwnExport use dladdr1 with
 * RTLD_DL_LINKMAP to find the loaded object that owns an address. They then compare its link map
 * with the module's own.
 */
#include <cadhost/CHostModule.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <dlfcn.h>
#include <link.h>

CHostModule::CHostModule(std::wstring path, void* handle, link_map* map, AcRxEntryPointFunc entry)
    : m_strPath(std::move(path)), m_pHandle(handle), m_pMap(map), m_pEntry(entry)
{
}

bool CHostModule::IsNamed(const std::wstring& name) const
{
    // A name containing a slash is matched against the whole path; otherwise "a.arx" matches
    // "/x/A.arx" by file name.
    if (name.find(L'/') != std::wstring::npos)
        return CStrUtil::EqualNoCase(name, m_strPath);
    return CStrUtil::EqualNoCase(name, CFilePath::GetFileName(m_strPath));
}

bool CHostModule::Contains(const void* address) const
{
    Dl_info info{};
    link_map* map = nullptr;
    // dladdr1 returns 0 for an address in no loaded object, giving false.
    return dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map == m_pMap;
}

void* CHostModule::FindExport(const char* symbol) const
{
    return OwnExport(m_pHandle, m_pMap, symbol);
}

void* CHostModule::OwnExport(void* handle, link_map* map, const char* symbol)
{
    // dlsym also finds the symbol in the libraries the module links; only the
    // module's own definition counts.
    void* address = dlsym(handle, symbol);
    Dl_info info{};
    link_map* owner = nullptr;
    // The symbol is missing, or the object that holds the address cannot be found.
    if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP))
        return nullptr;
    // A symbol that resolves into a dependency has that library's link map and is rejected.
    return owner == map ? address : nullptr;
}
