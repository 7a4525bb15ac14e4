#pragma once
#include <string>
#include <vector>

// An xdg-open of the test's own first on PATH, which writes the arguments
// it was given to a log; PATH is restored when it goes.
class CFakeXdgOpen
{
public:
    CFakeXdgOpen();
    ~CFakeXdgOpen();

    // The arguments of the opener's last start, waiting for it a while;
    // empty when it was not started.
    std::vector<std::string> WaitForArguments() const;
    // The LANGUAGE the opener was started with, "<unset>" for none; read
    // after WaitForArguments.
    std::string Language() const;
    // PATH without any opener.
    void RemoveOpener() const;

private:
    std::string m_folder;
    std::string m_log;
    std::string m_path;
};
