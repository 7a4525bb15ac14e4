#pragma once
#include <cadhost/CHostPurge.h>

class CHostContext;

#include <string>
#include <vector>

// -PURGE: asks for the kind of unused objects ("B", "D", "LA", "LT", "P",
// "SH", "ST", "M" or "A" for all eight in that order), the names (names or
// AutoCAD's wildcards, comma-separated, case aside; Enter for all) and whether to
// ask before each one, then removes what nothing uses. Everything is chosen
// before the drawing changes, so a refusal leaves it whole.
class CHostPurgeCommand
{
public:
    virtual ~CHostPurgeCommand() = default;

    static void Register(CHostContext& host);
    // The kinds a type answer stands for; false for no known keyword.
    static bool ParseKinds(const std::wstring& answer, std::vector<CHostPurge::Kind>& kinds);
    // The patterns of a name answer; none (every name) for Enter or "*".
    static std::vector<std::wstring> ParsePatterns(const std::wstring& answer);

private:
    static void Purge(CHostContext& host);
    static bool AskKinds(CHostContext& host, std::vector<CHostPurge::Kind>& kinds);
    static bool AskVerify(CHostContext& host, bool& verify);
    static void Report(CHostContext& host, CHostPurge::Kind kind, const std::vector<CHostPurge::Item>& items);
};
