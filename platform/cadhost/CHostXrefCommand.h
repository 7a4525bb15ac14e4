#pragma once
#include <string>

class AcDbDatabase;
class AcDbObjectId;
class CHostContext;

// -XREF: "B" binds, "D" detaches, "P" gives a new path (the name, then the
// path on a line of its own) and "R" reloads one external reference. Each
// answer names one reference, matched as a whole name (case aside, no
// wildcards), so a name never reaches another reference. BINDTYPE is read
// when the bind runs: 0 binds with prefixed names, 1 as inserting does.
class CHostXrefCommand
{
public:
    virtual ~CHostXrefCommand() = default;

    static void Register(CHostContext& host);

private:
    static void Xref(CHostContext& host);
    // The reference the answer names; false (and why, on the command line)
    // when it names none.
    static bool AskReference(CHostContext& host, AcDbDatabase& db, const wchar_t* prompt, AcDbObjectId& id);
    static void Bind(CHostContext& host, AcDbDatabase& db);
    static void Detach(CHostContext& host, AcDbDatabase& db);
    static void Path(CHostContext& host, AcDbDatabase& db);
    static void Reload(CHostContext& host, AcDbDatabase& db);
    static void Report(CHostContext& host, const wchar_t* what, const std::wstring& name, int es,
                       const AcDbDatabase& db);
};
