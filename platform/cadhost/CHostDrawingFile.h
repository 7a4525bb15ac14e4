#pragma once
#include <string>

class AcApDocManager;
class AcApDocument;
class CHostEditor;
class CHostSysVarTable;
class CHostContext;

// Opening and saving drawing files. A drawing is read under its advisory
// lock: exclusive when this host may write it, else it is open read-only
// (another process holds it, or the file is not writable). Saving goes
// through the database's safe write, keeping a .bak while ISAVEBAK is on.
// Failures come back as a text for the command line, never as exceptions.
class CHostDrawingFile
{
public:
    virtual ~CHostDrawingFile() = default;

    // A name typed relative to the working folder, made absolute.
    static std::wstring Absolute(const std::wstring& path);

    // Opens the drawing among the host's and makes it current; a drawing the
    // host has open already just becomes current. Null, with the reason, when
    // the file cannot be read as a drawing (missing, a binary DWG, corrupt).
    // Asked for reading only, the drawing takes only the shared lock and is
    // never saved over its file.
    static AcApDocument* Open(CHostContext& host, const std::wstring& path, std::wstring& error,
                              bool readOnly = false);
    // Saves to the document's own file (path empty or that file), which a
    // read-only document refuses; or to another file, which must not be held
    // by another process, and which the document names from then on, its
    // lock moved there. A drawing nothing changed since it was read or saved
    // is not written again over its own file.
    static bool Save(CHostContext& host, AcApDocument& document, const std::wstring& path, std::wstring& error);

private:
    static AcApDocument* FindOpen(const AcApDocManager& documents, const std::wstring& path);
    static bool KeepBackup(const CHostSysVarTable& variables);
    static void ReportUnsaved(CHostEditor& editor, const AcApDocument& document);
};
