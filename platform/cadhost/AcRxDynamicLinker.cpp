#include <cadhost/AcRxDynamicLinker.h>

#include <cadhost/AcEdCommandStack.h>
#include <cadhost/CHostCommand.h>
#include <base/CCodePage.h>
#include <base/CDlError.h>
#include <base/CElfFile.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostModule.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <set>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <link.h>
#include <unistd.h>

namespace
{
const wchar_t* const kNoEntryPoints = L"不是 ObjectARX 应用程序（缺少 acrxGetApiVersion 或 acrxEntryPoint）";
}

AcRxDynamicLinker::AcRxDynamicLinker(CHostEditor& editor, AcEdCommandStack& commands)
    : m_editor(editor), m_commands(commands)
{
}

AcRxDynamicLinker::~AcRxDynamicLinker() = default;

AcRxDynamicLinker* AcRxDynamicLinker::instance()
{
    return CHostContext::CurrentPart(&CHostContext::GetModules);
}

bool AcRxDynamicLinker::Fail(const std::wstring& message)
{
    m_editor.Print(message + L"\n");
    return false;
}

bool AcRxDynamicLinker::loadModule(const std::wstring& path)
{
    char* resolved = realpath(CFilePath::Native(path).c_str(), nullptr);
    if (!resolved)
        return Fail(L"无法加载“" + path + L"”：" + CFilePath::ErrnoText(errno));
    std::wstring full = CFilePath::FromNative(resolved);
    std::free(resolved);
    if (FindModule(full))
    {
        m_editor.Print(L"“" + full + L"”已经加载。\n");
        return true;
    }
    // The loader would wait on a FIFO or a device for ever, with the host
    // and every client of its automation waiting behind it.
    struct stat st{};
    if (::stat(CFilePath::Native(full).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Fail(L"无法加载“" + full + L"”：不是普通文件");
    // A module cut short would take the host down inside dlopen, and one
    // without its entry points is refused before it is mapped: once mapped,
    // its unique symbols may keep it there until the host ends.
    std::wstring problem;
    CElfFile file;
    if (!file.Open(full, problem) || !file.CheckLoadable(problem) || !HasEntryPoints(file, problem))
        return Fail(L"无法加载“" + full + L"”：" + problem);
    // The dynamic linker would hand back the module still mapped, or bind the
    // new one's unique symbols to the old one's data: only a new host loads
    // the file as it is now.
    if (IsStillMapped(full))
        return Fail(L"无法加载“" + full + L"”：此前从这个路径加载的模块仍留在 CAD 宿主中，请重新启动 CAD 宿主后再加载。");
    std::unique_ptr<CHostModule> module;
    if (!Open(full, module))
        return false;
    CHostModule* added = module.get();
    m_modules.push_back(std::move(module));
    if (Send(*added, AcRx::kInitAppMsg))
        return true;
    Close(added);
    return Fail(L"“" + full + L"”初始化失败，已卸载。");
}

bool AcRxDynamicLinker::HasEntryPoints(const CElfFile& file, std::wstring& why)
{
    std::set<std::string> exports;
    if (!file.ReadExports(exports, why))
        return false;
    if (exports.count("acrxGetApiVersion") && exports.count("acrxEntryPoint"))
        return true;
    why = kNoEntryPoints;
    return false;
}

bool AcRxDynamicLinker::IsStillMapped(const std::wstring& path)
{
    std::string native = CFilePath::Native(path);
    return dl_iterate_phdr([](dl_phdr_info* info, size_t, void* name) {
        return info->dlpi_name && *static_cast<std::string*>(name) == info->dlpi_name ? 1 : 0;
    }, &native) != 0;
}

bool AcRxDynamicLinker::Open(const std::wstring& path, std::unique_ptr<CHostModule>& module)
{
    const std::string native = CFilePath::Native(path);
    void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Fail(L"无法加载“" + path + L"”：" + CDlError::Reason(dlerror(), native));
    link_map* map = nullptr;
    dlinfo(handle, RTLD_DI_LINKMAP, &map);
    auto version = reinterpret_cast<AcRxApiVersionFunc>(CHostModule::OwnExport(handle, map, "acrxGetApiVersion"));
    auto entry = reinterpret_cast<AcRxEntryPointFunc>(CHostModule::OwnExport(handle, map, "acrxEntryPoint"));
    std::wstring problem;
    if (!version || !entry)
        problem = kNoEntryPoints;
    else if (version() != AcRx::kApiVersion)
        problem = L"接口版本不符";
    if (!problem.empty())
    {
        Release(handle);
        return Fail(L"无法加载“" + path + L"”：" + problem);
    }
    module = std::make_unique<CHostModule>(path, handle, map, entry);
    return true;
}

bool AcRxDynamicLinker::Send(CHostModule& module, AcRx::AppMsgCode message)
{
    // The entry must not throw; if it does, the host survives and counts it a failure.
    try
    {
        return module.GetEntry()(message, &module) == AcRx::kRetOK;
    }
    catch (const std::exception& e)
    {
        m_editor.Print(L"“" + module.GetPath() + L"”出错：" + CCodePage::Wide(e.what()) + L"\n");
    }
    catch (...)
    {
        m_editor.Print(L"“" + module.GetPath() + L"”出错：未知异常\n");
    }
    return false;
}

bool AcRxDynamicLinker::unloadModule(const std::wstring& name)
{
    CHostModule* module = FindModule(name);
    if (!module)
        return Fail(L"“" + name + L"”未加载。");
    if (module->IsLocked())
        return Fail(L"无法卸载“" + name + L"”：应用程序已锁定。");
    if (!Send(*module, AcRx::kUnloadAppMsg))
        return Fail(L"“" + name + L"”拒绝卸载。");
    Close(module);
    return true;
}

void AcRxDynamicLinker::UnloadAll()
{
    while (!m_modules.empty())
    {
        CHostModule* module = m_modules.back().get();
        Send(*module, AcRx::kUnloadAppMsg);
        Close(module);
    }
}

void AcRxDynamicLinker::Close(CHostModule* module)
{
    // Commands the module left behind would call into unmapped code.
    int left = m_commands.removeIf([&](const CHostCommand& c) {
        return c.m_pModuleFunction && module->Contains(reinterpret_cast<const void*>(c.m_pModuleFunction));
    });
    if (left > 0)
        m_editor.Print(L"“" + module->GetPath() + L"”留下的 " + std::to_wstring(left) +
                                       L" 个命令已删除。\n");
    void* handle = module->GetHandle();
    m_modules.erase(std::find_if(m_modules.begin(), m_modules.end(),
                                 [&](const auto& m) { return m.get() == module; }));
    Release(handle);
}

void AcRxDynamicLinker::Release(void* handle)
{
    link_map* map = nullptr;
    const std::string name = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? map->l_name : "";
    dlclose(handle);
    // A module its unique symbols keep mapped still runs at the host's end
    // (its destructors): its pages must stay as they were, whatever is
    // written into its file from now on.
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* wanted) {
        if (!info->dlpi_name || *static_cast<const std::string*>(wanted) != info->dlpi_name)
            return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i)
            if (info->dlpi_phdr[i].p_type == PT_LOAD)
                KeepPages(info->dlpi_addr, info->dlpi_phdr[i], info->dlpi_phdr, info->dlpi_phnum);
        return 1;
    }, const_cast<std::string*>(&name));
}

void AcRxDynamicLinker::KeepPages(ElfW(Addr) base, const ElfW(Phdr)& segment, const ElfW(Phdr)* all, int count)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (base + segment.p_vaddr) & ~(page - 1);
    const uintptr_t end = (base + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
    if (!(segment.p_flags & PF_R) || end <= start)
        return;
    const size_t length = end - start;
    void* copy = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED)
        return;
    std::memcpy(copy, reinterpret_cast<const void*>(start), length);
    // The copy takes the place of the file's pages in one step.
    if (mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(start)) == MAP_FAILED)
    {
        munmap(copy, length);
        return;
    }
    const int prot = ((segment.p_flags & PF_R) ? PROT_READ : 0) | ((segment.p_flags & PF_W) ? PROT_WRITE : 0) |
                     ((segment.p_flags & PF_X) ? PROT_EXEC : 0);
    mprotect(reinterpret_cast<void*>(start), length, prot);
    // What the loader made read-only after relocation stays so.
    for (int i = 0; i < count; ++i)
    {
        if (all[i].p_type != PT_GNU_RELRO)
            continue;
        const uintptr_t from = std::max(start, (base + all[i].p_vaddr) & ~(page - 1));
        const uintptr_t to = std::min(end, (base + all[i].p_vaddr + all[i].p_memsz) & ~(page - 1));
        if (from < to)
            mprotect(reinterpret_cast<void*>(from), to - from, PROT_READ);
    }
}

CHostModule* AcRxDynamicLinker::FindApp(void* appId) const
{
    for (const auto& module : m_modules)
        if (module.get() == appId)
            return module.get();
    return nullptr;
}

bool AcRxDynamicLinker::unlockApplication(void* appId)
{
    CHostModule* module = FindApp(appId);
    if (module)
        module->SetLocked(false);
    return module != nullptr;
}

bool AcRxDynamicLinker::lockApplication(void* appId)
{
    CHostModule* module = FindApp(appId);
    if (module)
        module->SetLocked(true);
    return module != nullptr;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId)
{
    CHostModule* module = FindApp(appId);
    if (module)
        module->SetMDIAware(true);
    return module != nullptr;
}

CHostModule* AcRxDynamicLinker::FindModule(const std::wstring& name) const
{
    for (const auto& module : m_modules)
        if (module->IsNamed(name))
            return module.get();
    // A path may name the module another way ("./x.arx", a link to it).
    char* resolved = name.find(L'/') != std::wstring::npos ? realpath(CFilePath::Native(name).c_str(), nullptr) : nullptr;
    if (!resolved)
        return nullptr;
    std::wstring full = CFilePath::FromNative(resolved);
    std::free(resolved);
    for (const auto& module : m_modules)
        if (module->IsNamed(full))
            return module.get();
    return nullptr;
}

void* AcRxDynamicLinker::getSymbolAddress(const std::wstring& moduleName, const char* symbol) const
{
    const CHostModule* module = FindModule(moduleName);
    return module && symbol ? module->FindExport(symbol) : nullptr;
}
