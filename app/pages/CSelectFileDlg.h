#pragma once
#include <pages/CMemberValues.h>
#include <kit/CIconDialog.h>
#include <ui/CDialogControls.h>
#include <ui/CPageRules.h>

#include <string>

class wxCommandEvent;
class wxInitDialogEvent;

// "选择指定文件": up to three conditions (file name without extension,
// folder, result text) for selecting rows of the list, each with its search
// text and match kind. The caller presets the nine members from the list's
// find settings and reads them after OK.
class CSelectFileDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 162,
    };

    explicit CSelectFileDlg(wxWindow* parent);
    ~CSelectFileDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnConditionChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Members to and from the controls, as data exchange does.
    void UpdateData(bool fromControls);

    // Match kinds: 0 contains, 1 ends with, 2 begins with, 3 equals.
    int m_bHasFileName = 1;
    std::wstring m_strFileName;
    int m_nNameType = 0;
    int m_bHasFilePath = 0;
    std::wstring m_strFilePath;
    int m_nPathType = 0;
    int m_bHasInfoText = 0;
    std::wstring m_strInfoText;
    int m_nInfoTextType = 0;

private:
    void AddTips();
    // One condition's group: its box, then the label, edit and match list.
    void AddGroup(wxSizer* sizer, const wxString& title, int check, const wxString& checkText, int label,
                  const wxString& labelText, int edit, int kinds);

    wxWindow* m_pParent;
    CMemberValues m_values;
    CDialogControls m_controls{*this};
    CPageRules m_rules;
};
