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
#include <sys/stat.h>
#include <link.h>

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
    // A module cut short would take the host down inside dlopen.
    std::wstring damage;
    if (!CElfFile::IsLoadable(full, damage))
        return Fail(L"无法加载“" + full + L"”：" + damage);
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

std::string AcRxDynamicLinker::DlopenPath(const std::wstring& path) const
{
    // A module with C++ unique symbols is never unmapped, even by dlclose, and
    // glibc hands it back to anyone who names its path again, whatever file
    // lies there now: once refused, a module mended in place would stay
    // refused until the host ended. Another spelling of the path is no such
    // name, and the file is then told apart by what it is: the same file still
    // gives the module held, a new one is loaded as it is now.
    std::string native = CFilePath::Native(path);
    const size_t slash = native.rfind('/');
    for (int tries = 0; slash != std::string::npos && tries < 64; ++tries)
    {
        void* held = dlopen(native.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!held)
            break;
        link_map* map = nullptr;
        // Held under another name, it is the same file: that module is right.
        const bool byName = dlinfo(held, RTLD_DI_LINKMAP, &map) == 0 && map && native == map->l_name;
        const bool ours = std::any_of(m_modules.begin(), m_modules.end(),
                                      [&](const auto& m) { return m->GetHandle() == held; });
        dlclose(held);
        if (ours || !byName)
            break;
        native.insert(slash + 1, "./");
    }
    return native;
}

bool AcRxDynamicLinker::Open(const std::wstring& path, std::unique_ptr<CHostModule>& module)
{
    const std::string native = DlopenPath(path);
    void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Fail(L"无法加载“" + path + L"”：" + CDlError::Reason(dlerror(), native));
    link_map* map = nullptr;
    dlinfo(handle, RTLD_DI_LINKMAP, &map);
    auto version = reinterpret_cast<AcRxApiVersionFunc>(CHostModule::OwnExport(handle, map, "acrxGetApiVersion"));
    auto entry = reinterpret_cast<AcRxEntryPointFunc>(CHostModule::OwnExport(handle, map, "acrxEntryPoint"));
    std::wstring problem;
    if (!version || !entry)
        problem = L"不是 ObjectARX 应用程序（缺少 acrxGetApiVersion 或 acrxEntryPoint）";
    else if (version() != AcRx::kApiVersion)
        problem = L"接口版本不符";
    if (!problem.empty())
    {
        dlclose(handle);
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
    dlclose(handle);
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
