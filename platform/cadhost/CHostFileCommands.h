#pragma once
#include <string>

class AcApDocument;
class CHostApp;
class CHostContext;

// The drawing commands a person types at the console: OPEN, QSAVE and SAVEAS
// (the file name on the next line, so it may hold blanks), CLOSE closes the
// current drawing, QUIT ends the host, first asking for every changed drawing
// whether to save it, as AutoCAD does (input that ends answers No;
// automation's Quit drops changes unasked). A drawing that cannot be opened
// or saved is reported on the command line and the host goes on.
class CHostFileCommands
{
public:
    virtual ~CHostFileCommands() = default;

    static void Register(CHostApp& app);

private:
    static AcApDocument* CurrentOrSay(CHostContext& host);
    static void Open(CHostContext& host);
    static void SaveAs(CHostContext& host);
    static void Close(CHostContext& host);
    static void Quit(CHostApp& app);
    // Whether the host may end as far as this drawing goes: saved when asked
    // (and the save worked), or its changes given up; false to stay.
    static bool LetGo(CHostContext& host, AcApDocument& document);
    // To the document's own file when path is empty (QSAVE).
    static void Save(CHostContext& host, const std::wstring& path);
};
