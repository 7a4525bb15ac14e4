#pragma once
#include <kit/CIconDialog.h>
#include <shell/CTipFile.h>

#include <string>

class wxCheckBox;
class wxPanel;
class wxStaticText;

// The tip of the day, "日积月累": one tip of Tip.dat in the installation
// folder per call, starting at the option TipIndex, which keeps the place of
// the next tip when the dialog goes.
class CTipDlg : public CIconDialog
{
public:
    enum
    {
        IDC_TIP_FRAME = 1000,
        IDC_STARTUP = 1001,
        IDC_NEXT_TIP = 1002,
        IDC_TIP_TEXT = 1004,
        IDB_LIGHTBULB = 102
    };
    static const wchar_t* const DefaultTip;

    // Reads StartupTip and TipIndex and opens the tip file.
    CTipDlg();
    // Stores the tip index, also after Cancel.
    ~CTipDlg() override;

    bool Create(wxWindow* parent);

    // The tip file's path: the installation folder (value Location) and Tip.dat.
    BOOL OpenTipFile();
    // The next tip into the text, unless there is none to show.
    void ShowNextTip();
    // "关闭": stores the check's state in StartupTip and closes.
    void OnOK();

    const std::wstring& GetTipFilePath() const { return m_strTipFile; }
    int GetTipCount() const { return m_file.GetCount(); }
    int GetTipIndex() const { return m_nTipIndex; }
    const std::wstring& GetTipText() const { return m_strTip; }

private:
    void OnPaintFrame();
    wxString BreakLines(const wxString& text) const;

    std::wstring m_strTipFile;
    CTipFile m_file;
    int m_nTipIndex = 1;
    BOOL m_bStartup = TRUE;
    std::wstring m_strTip;
    wxPanel* m_pFrame = nullptr;
    wxCheckBox* m_pStartup = nullptr;
    wxStaticText* m_pTipText = nullptr;
};
