#pragma once
#include <pages/CPageSetupRules.h>
#include <kit/CQEXPropertyPage.h>

#include <functional>
#include <string>
#include <vector>

class CPlotNameSource;
class wxChoice;

// The plot job's "页面设置": where the plotted layouts' page settings come
// from and the local ones. The job fills the device, style and paper lists
// with the host's names; a failed query leaves its list empty and says why,
// and the page goes on without it.
class CBatPlotPage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CPageSetupRules::IDD
    };

    // The job answers the name queries; null asks nothing.
    explicit CBatPlotPage2(CPlotNameSource* job = nullptr);

    void SetJob(CPlotNameSource* job) { m_pJob = job; }

    void DestroyPage() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildSource(wxWindow* page, wxSizer* sizer);
    void BuildLocal(wxWindow* page, wxSizer* sizer);
    wxChoice* List(int id) const;
    CPageSetupRules::Choice Chosen(int id) const;
    // Fills list with names, the one matching text chosen.
    void FillList(int id, const std::vector<std::wstring>& names, const std::wstring& text);
    // A name query of the job; FALSE after telling why it failed.
    BOOL Ask(const std::function<BOOL(std::vector<std::wstring>&)>& query, std::vector<std::wstring>& names,
             const wxString& caption);
    BOOL FillDevices();
    BOOL FillMedia();
    BOOL FillStyles();
    void ShowScale();
    void OnSelchangeDevice();
    void OnSelchangeScale();
    void OnReadPageSetup();
    BOOL TakeLists();

    CPlotNameSource* m_pJob;
};
