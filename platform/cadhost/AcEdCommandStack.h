#pragma once
#include <cadhost/AcRx.h>

#include <functional>
#include <string>
#include <vector>

struct CHostCommand;

// The host's registered commands, newest first when names are looked up, so
// a group added later hides a command of the same name added earlier.
// Names and groups compare without case.
class AcEdCommandStack
{
public:
    AcEdCommandStack();
    AcEdCommandStack(const AcEdCommandStack&) = delete;
    AcEdCommandStack& operator=(const AcEdCommandStack&) = delete;
    virtual ~AcEdCommandStack();

    // The current host's, as plug-ins reach it; null without a host.
    static AcEdCommandStack* instance();

    // Fails when the group already has a command of that global name or the
    // name is empty. uiContext, fcode and resource mean nothing here; they
    // keep the shape of the call the plug-ins make.
    bool addCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                    int flags, AcRxFunctionPtr function, void* uiContext = nullptr, int fcode = -1,
                    void* resource = nullptr);
    bool addCommand(const std::wstring& group, const std::wstring& globalName,
                    const std::wstring& localName, int flags, std::function<void()> function);
    bool removeCmd(const wchar_t* group, const wchar_t* globalName);
    bool removeGroup(const wchar_t* group);
    // Drops every command the predicate selects; the number dropped.
    int removeIf(const std::function<bool(const CHostCommand&)>& predicate);

    // By local name, then global name; globalOnly looks at global names only.
    const CHostCommand* lookupCmd(const std::wstring& name, bool globalOnly) const;
    bool hasGroup(const std::wstring& group) const;

private:
    bool Add(CHostCommand command);

    std::vector<CHostCommand> m_commands;   // oldest first
};

#define acedRegCmds (AcEdCommandStack::instance())
