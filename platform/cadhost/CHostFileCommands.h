#pragma once
#include <string>

class CHostApp;

// The drawing commands a person types at the console: OPEN, QSAVE and SAVEAS
// (the file name on the next line, so it may hold blanks), CLOSE closes the
// current drawing, QUIT ends the host (unsaved changes are dropped, as
// automation's Quit drops them). A drawing that cannot be opened or saved is
// reported on the command line and the host goes on.
class CHostFileCommands
{
public:
    virtual ~CHostFileCommands() = default;

    static void Register(CHostApp& app);

private:
    static void Open();
    static void QSave();
    static void SaveAs();
    static void Close();
    static void Save(const std::wstring& path);
};
