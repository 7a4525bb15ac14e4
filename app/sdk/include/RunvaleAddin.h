#pragma once
// What an add-in of the batch system exports, and the version note that
// describes it. An add-in is a shared object (a .so built with -shared
// -fPIC; a position-independent executable cannot be loaded) whose entry
// points below are found by their exact names, so they are declared
// extern "C". The program loads it with RTLD_NOW | RTLD_LOCAL |
// RTLD_NODELETE: every symbol is resolved at once, nothing it defines is
// seen by other add-ins, and its code stays mapped until the program ends,
// so a handler it bound to one of our windows stays valid after it is
// unloaded.
//
// BOOL is int; TRUE is 1. Texts either way are UTF-8 (bytes that are not
// are shown as U+FFFD). A text an entry hands back through a char** is made
// with new char[] and freed by the program with delete[]; a text the
// program hands out is freed by the add-in with delete[] or
// CQUTGlobeFunction::FreeString. An exception leaving an entry counts as
// FALSE and is reported; the program goes on.
//
// Required: QEXA_GetAddSoftName (set *version to at most
// RUNVALE_ADDIN_VERSION; it is preset to 1), QEXA_GetCommandCount,
// QEXA_GetCommandMenuInfo and QEXA_GetCommandDoUI. The others are optional.

#ifndef RUNVALE_ADDIN_BOOL_DEFINED
#define RUNVALE_ADDIN_BOOL_DEFINED
typedef int BOOL;
#endif

#define RUNVALE_ADDIN_VERSION 1

class wxWindow;
class wxString;
class CQEXPropertyPage;

extern "C" {
typedef BOOL (*QEXA_GetAddSoftNameProc)(char** name, int* version);
typedef int (*QEXA_GetCommandCountProc)(void);
typedef BOOL (*QEXA_GetCommandMenuInfoProc)(int index, char** menuText, char** tipText);
typedef BOOL (*QEXA_GetCommandMenuEnableProc)(int index);
typedef BOOL (*QEXA_GetCommandMenuTipProc)(int index, char** tip);
typedef BOOL (*QEXA_GetCommandPrepProc)(int index);
// parent is the drawing list; framePage is the frame page the add-in may add
// to its own sheet. FALSE cancels the run.
typedef BOOL (*QEXA_GetCommandDoUIProc)(int index, wxWindow* parent, CQEXPropertyPage* framePage);
// stage 1 before the drawing opens, 2 after, 3 after the command, 4 after
// closing; row counts from 0; the add-in may change the path at stage 1.
typedef BOOL (*QEXA_OnCommandMessageProc)(int stage, int row, wxString* path, int* mark, char** message);
}

// The version texts the program shows for the add-in, one "Name=Value\n"
// line each (ProductName, ProductVersion, CompanyName, LegalTrademarks,
// LegalCopyright, Comments, FileDescription, FileVersion, InternalName,
// PrivateBuild, SpecialBuild), written as an ELF note of owner "Runvale" and
// type 1 that the program reads without loading the file; `readelf -n`
// shows it. Use once, at namespace scope, with a string literal:
//   QEXA_VERSION_INFO("ProductName=My tools\nProductVersion=1.0\n");
#define RUNVALE_ADDIN_CAT2(a, b) a##b
#define RUNVALE_ADDIN_CAT(a, b) RUNVALE_ADDIN_CAT2(a, b)
#define QEXA_VERSION_INFO(text)                                                                   \
    namespace {                                                                                    \
    struct RUNVALE_ADDIN_CAT(RunvaleVersionNote, __LINE__)                                         \
    {                                                                                              \
        unsigned int nameSize;                                                                     \
        unsigned int descSize;                                                                     \
        unsigned int type;                                                                         \
        char name[8];                                                                              \
        char desc[(sizeof(text) + 3) / 4 * 4];                                                     \
    };                                                                                             \
    __attribute__((section(".note.runvale"), used, aligned(4)))                                   \
    const RUNVALE_ADDIN_CAT(RunvaleVersionNote, __LINE__) RUNVALE_ADDIN_CAT(runvaleVersionNote, __LINE__) = { \
        8, sizeof(text), 1, "Runvale", text};                                                      \
    }
