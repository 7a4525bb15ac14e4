#pragma once
#include <string>
#include <vector>

// Runs cadhost as a person would at the console: the input on its standard
// input, its output collected. Bounded: a host that does not end in time is
// killed and the run counts as failed.
class CHostRun
{
public:
    virtual ~CHostRun() = default;

    // folder: the working folder of the host; empty keeps this process's.
    static bool Run(const std::vector<std::string>& args, const std::string& input, std::string& output,
                    int& exitCode, int timeoutSeconds = 30, const std::string& folder = "");
};
