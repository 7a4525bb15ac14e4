#pragma once
#include <base/BaseTypes.h>
#include <pages/CMemberValues.h>
#include <kit/CIconDialog.h>
#include <ui/CDialogControls.h>
#include <ui/CPageRules.h>

#include <string>

class wxCommandEvent;
class wxInitDialogEvent;

// "增加文件序号": the numbering job's parameters, with a preview of what the
// first listed file would be called. The preview and the job build names
// through the same function, so what the user sees is what the files get.
class CFileNumberDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 149,
        IDC_START = 1159,
        IDC_TEMPLATE = 1160,
        IDC_WIDTH = 1161,
        IDC_OPERATION = 1162,
        IDC_PREVIEW = 1163,
        IDC_MODE = 1164,
        IDC_PARAMETER = 1196,
        IDC_MODE_LABEL = 1197,
        IDC_PARAMETER_LABEL = 1198,
        IDC_PREPROCESS_GROUP = 1199,
    };

    explicit CFileNumberDlg(wxWindow* parent);
    ~CFileNumberDlg() override = default;

    bool Create();

    static std::wstring MakeNumberedName(const std::wstring& name, const std::wstring& templ, long long number,
                                         int width, int operation, int mode, const std::wstring& parameter);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelchangeOperation(wxCommandEvent& event);
    void OnSelchangeTemplate(wxCommandEvent& event);
    void OnSelchangeStart(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // Reads the controls as they stand, not the members.
    void UpdatePreview();

    int m_nOperation = 0;
    std::wstring m_strTemplate = L"*";
    std::wstring m_strPreview;
    int m_nWidth = 0;   // the digit count minus one
    std::wstring m_strStart = L"0";
    int m_nMode = 0;
    std::wstring m_strParameter;
    // The first listed file's name, the preview's sample.
    std::wstring m_strSample;

private:
    void BuildControls();
    void BindEvents();
    void OnPreviewChange(wxCommandEvent& event);
    // The controls into the members, quietly.
    void TakeValues();
    static void PutSelection(wxCommandEvent& event);

    wxWindow* m_pParent;
    // The members by the profile names the job stores them under.
    CMemberValues m_values;
    CDialogControls m_controls{*this};
    CPageRules m_rules;
};
