#pragma once
#include <autocad/AcadApplication.h>

class wxApp;
class wxFrame;
class wxListCtrl;
class wxMenuBar;
class wxStatusBar;
class wxString;
class wxToolBar;

// What an add-in may ask of the program it runs in: its main objects, the
// drawing list and the CAD release in use. Every text handed out through a
// char*& is a new char[] of UTF-8 the add-in frees with delete[] or
// FreeString. Meant for the user-interface thread, on which add-ins are
// called.
class CQUTGlobeFunction
{
public:
    CQUTGlobeFunction() = default;
    CQUTGlobeFunction(const CQUTGlobeFunction&) = default;
    CQUTGlobeFunction& operator=(const CQUTGlobeFunction&) = default;
    virtual ~CQUTGlobeFunction();

    // The main window, null before it exists.
    static wxFrame* GetMainWnd();
    static wxApp* GetWinApp();
    // The main window's menu bar, tool bar and status bar; null without
    // main window or without that bar.
    static wxMenuBar* GetMainMenu();
    static wxStatusBar* GetMainStatusBar();
    static wxToolBar* GetToolBar();
    // The drawing list's control (column 0 the file name, column 1 the
    // folder); null before the list exists.
    static wxListCtrl* GetMainList();
    static int GetFileCount();
    // TRUE and a new text folder/name of row index; FALSE (path untouched)
    // without list or with an index outside it.
    static int GetFileName(int index, char*& path);
    static int GetSelectFileCount();
    // The index-th selected row counting from the highest row number down.
    static int GetSelectFileName(int index, char*& path);
    static double GetApplicationVersion();
    // Always TRUE; the program path of the CAD release in use, empty when it
    // is not installed.
    static int GetApplicationLocation(char*& path);
    // 15.0 .. 17.2 by the release in use; 15.0 for an unknown one.
    static double GetCurrentAutoCADVersion();
    static void CopyString(const wxString& text, char*& out);
    static void FreeString(char*& text);
    // A copy holding the program's connection, so it stays valid however
    // long the add-in keeps it; once its host is gone its calls fail with an
    // exception. Empty before the connection stands.
    static AcadApplication GetAutoCADApplication();

    // The program's side: what the answers above read.
    static void SetMainList(wxListCtrl* list);
    static void SetAutoCADApplication(const AcadApplication& app);
    static void SetVersionIndex(int index);

private:
    static wxListCtrl* s_pMainList;
    static AcadApplication s_app;
    static int s_nVersionIndex;
};
