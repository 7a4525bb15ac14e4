#pragma once
#include <base/BaseTypes.h>
#include <RunvaleAddin.h>

#include <string>
#include <vector>

// One add-in as the host keeps it: where it lies, the sub-key of the list it
// came from, whether it is enabled and loaded, its entries, its listed
// commands and its version texts. A disabled add-in keeps a record without
// a library, named from its version note, so the dialog and the list keep it.
class CAddinInfo
{
public:
    CAddinInfo() = default;
    CAddinInfo(const CAddinInfo&) = default;
    CAddinInfo& operator=(const CAddinInfo&) = default;
    virtual ~CAddinInfo() = default;

    // Empties every member; the library, if any, is not freed here.
    void Reset();
    // Frees the library when the record is loaded. The code stays mapped
    // (RTLD_NODELETE), so handlers the add-in bound to our windows stay valid.
    void Unload();
    // The path after its last separator.
    std::wstring GetFileName() const;
    // The name the dialog lists: the add-in's own name, else its note's
    // ProductName, else its file name.
    std::wstring GetDisplayName() const;
    // The version texts from the library's note, read without loading it.
    void ReadVersionTexts();

    // A text an entry handed back: taken as UTF-8 (bytes that are not become
    // U+FFFD) and freed with delete[]; null gives an empty text.
    static std::wstring TakeText(char*& text);
    // A menu text wx can show: a tab (which wx reads a shortcut after) and
    // other control characters become blanks; an empty one becomes
    // "<name> <index>".
    static std::wstring MenuText(const std::wstring& text, const std::wstring& addinName, int index);
    // A text longer than max characters, cut to max with "…" last.
    static std::wstring CutText(const std::wstring& text, size_t max);

    // The menu and the status bar lay a text out whole each time they show
    // it: an add-in's texts are cut to what a person can read there.
    static constexpr size_t MaxMenuText = 100;
    static constexpr size_t MaxTipText = 259;

    std::wstring m_strPath;
    std::wstring m_strKey;   // the list's sub-key; empty until written
    BOOL m_bLoaded = FALSE;
    // Why the start could not load it; empty for a record that loaded or
    // was disabled. Such a record stays enabled in the list.
    std::wstring m_strRefused;
    std::wstring m_strName;
    int m_nVersion = 0;
    void* m_hModule = nullptr;

    QEXA_GetAddSoftNameProc m_pGetAddSoftName = nullptr;
    QEXA_GetCommandCountProc m_pGetCommandCount = nullptr;
    QEXA_GetCommandMenuInfoProc m_pGetCommandMenuInfo = nullptr;
    QEXA_GetCommandMenuEnableProc m_pGetCommandMenuEnable = nullptr;
    QEXA_GetCommandMenuTipProc m_pGetCommandMenuTip = nullptr;
    QEXA_GetCommandPrepProc m_pGetCommandPrep = nullptr;
    QEXA_GetCommandDoUIProc m_pGetCommandDoUI = nullptr;
    QEXA_OnCommandMessageProc m_pOnCommandMessage = nullptr;

    int m_nCommandCount = 0;
    std::vector<int> m_arrCommandIndex;
    std::vector<std::wstring> m_arrMenuText;
    std::vector<std::wstring> m_arrTipText;

    std::wstring m_strSpecialBuild, m_strPrivateBuild, m_strLegalTrademarks, m_strInternalName,
        m_strFileVersion, m_strFileDescription, m_strComments, m_strLegalCopyright, m_strCompanyName,
        m_strProductVersion, m_strProductName;
};
