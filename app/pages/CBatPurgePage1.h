#pragma once
#include <pages/CPurgePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The purge job's only page, "文件清理": the kinds of named objects to
// purge and the number of passes. Its fields are the purge profile's, so
// the job's values go in and come out by name.
class CBatPurgePage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CPurgePageRules::IDD
    };

    CBatPurgePage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    void BuildKinds(wxWindow* page, wxSizer* sizer);
    void BuildCount(wxWindow* page, wxSizer* sizer);
    void BuildNote(wxWindow* page, wxSizer* sizer);
    void OnTickAll(bool tick);
};
