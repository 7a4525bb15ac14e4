/*
 * Keeps the registered commands in a vector, oldest first. Both addCommand forms go through Add,
 * which fills an empty local name with the global one and refuses a group and global name already
 * present. Lookups walk from the newest command. Every removal goes through removeIf, which
 * AcRxDynamicLinker also uses to drop the commands of a closed module.
 */
#include <cadhost/AcEdCommandStack.h>

#include <cadhost/CHostCommand.h>
#include <cadhost/CHostContext.h>
#include <base/CStrUtil.h>

#include <algorithm>

AcEdCommandStack::AcEdCommandStack() = default;
AcEdCommandStack::~AcEdCommandStack() = default;

AcEdCommandStack* AcEdCommandStack::instance()
{
    return CHostContext::CurrentPart(&CHostContext::GetCommandStack);
}

bool AcEdCommandStack::addCommand(const wchar_t* group, const wchar_t* globalName,
                                  const wchar_t* localName, int flags, AcRxFunctionPtr function,
                                  void*, int, void*)
{
    if (!group || !globalName || !function)
        return false;
    // The pointer is stored twice: once as the callable and once as the module function, which
    // lets AcRxDynamicLinker::Close find the commands of a module it unmaps.
    CHostCommand command{group, globalName, localName ? localName : globalName, flags, function,
                         function};
    return Add(std::move(command));
}

bool AcEdCommandStack::addCommand(const std::wstring& group, const std::wstring& globalName,
                                  const std::wstring& localName, int flags,
                                  std::function<void()> function)
{
    if (!function)
        return false;
    // A std::function has no module function, so Close never removes such a command.
    return Add({group, globalName, localName, flags, std::move(function), nullptr});
}

bool AcEdCommandStack::Add(CHostCommand command)
{
    if (command.m_strGlobal.empty())
        return false;
    // Only the std::wstring form can arrive here with an empty local name.
    if (command.m_strLocal.empty())
        command.m_strLocal = command.m_strGlobal;
    // Only group and global name are compared, so the same global name may be added under another
    // group, and local names may repeat.
    for (const CHostCommand& c : m_commands)
        if (CStrUtil::EqualNoCase(c.m_strGroup, command.m_strGroup) &&
            CStrUtil::EqualNoCase(c.m_strGlobal, command.m_strGlobal))
            return false;
    m_commands.push_back(std::move(command));
    return true;
}

bool AcEdCommandStack::removeCmd(const wchar_t* group, const wchar_t* globalName)
{
    if (!group || !globalName)
        return false;
    return removeIf([&](const CHostCommand& c) {
               return CStrUtil::EqualNoCase(c.m_strGroup, group) &&
                      CStrUtil::EqualNoCase(c.m_strGlobal, globalName);
           }) > 0;
}

bool AcEdCommandStack::removeGroup(const wchar_t* group)
{
    if (!group)
        return false;
    return removeIf([&](const CHostCommand& c) { return CStrUtil::EqualNoCase(c.m_strGroup, group); }) > 0;
}

int AcEdCommandStack::removeIf(const std::function<bool(const CHostCommand&)>& predicate)
{
    // remove_if keeps the order of the commands that stay, so the list remains oldest first.
    auto first = std::remove_if(m_commands.begin(), m_commands.end(), predicate);
    // The dropped commands are those from first to the end, so their number is that distance.
    int count = static_cast<int>(m_commands.end() - first);
    m_commands.erase(first, m_commands.end());
    return count;
}

const CHostCommand* AcEdCommandStack::lookupCmd(const std::wstring& name, bool globalOnly) const
{
    // Every local name is tried before any global name, so a local match in an old command wins
    // over a global match in a newer one.
    if (!globalOnly)
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            if (CStrUtil::EqualNoCase(it->m_strLocal, name))
                return &*it;
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        if (CStrUtil::EqualNoCase(it->m_strGlobal, name))
            return &*it;
    return nullptr;
}

bool AcEdCommandStack::hasGroup(const std::wstring& group) const
{
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [&](const CHostCommand& c) { return CStrUtil::EqualNoCase(c.m_strGroup, group); });
}
