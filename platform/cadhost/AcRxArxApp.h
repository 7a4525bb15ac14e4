#pragma once
#include <cadhost/AcRxCommandEntry.h>
#include <cadhost/AcRxDbxApp.h>

#include <vector>

// The application base of a plug-in with commands: registers its command
// table, in table order, when loaded and removes it again when unloaded.
class AcRxArxApp : public AcRxDbxApp
{
public:
    explicit AcRxArxApp(std::vector<AcRxCommandEntry> commands);
    ~AcRxArxApp() override = default;

    AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;

    const std::vector<AcRxCommandEntry>& GetCommands() const { return m_commands; }

private:
    std::vector<AcRxCommandEntry> m_commands;
};
