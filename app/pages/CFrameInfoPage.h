#pragma once
#include <pages/CFrameInfoPageRules.h>
#include <kit/CQEXPropertyPage.h>

class CProfileSchema;
class wxSizer;

// What the two sheet-information pages share: the information region with
// its corner and "图幅配置", and the handling mode in the group "选项：".
// The configuration file holds the fields of both pages; a page writes 0
// for those it has no control for and takes nothing of them, so a file
// saved on either page reads on the other.
class CFrameInfoPage : public CQEXPropertyPage
{
public:
    // "图幅配置", as its handler does it.
    void OnFrameInfoConfig();

protected:
    // profile: the job's, whose fields the page edits.
    explicit CFrameInfoPage(const CProfileSchema& profile) : CQEXPropertyPage(wxS("图幅信息")), m_profile(profile) {}

    void BuildRegion(wxWindow* page, wxSizer* sizer);
    // The group "选项：" with the handling mode in its first row of grid.
    wxSizer* BuildOptions(wxWindow* page, wxSizer* sizer, wxWindow*& box);
    void AddTips(const CFrameInfoPageRules::Tip* tips, size_t count);
    void ShowMessage(const wxString& message, const wxString& caption) override;

    // The labelled drop-down list of items into grid.
    template <size_t N>
    static void AddList(wxWindow* parent, wxSizer* grid, int id, const wchar_t* label,
                        const std::array<const wchar_t*, N>& items)
    {
        AddList(parent, grid, id, label, items.data(), N);
    }
    static void AddList(wxWindow* parent, wxSizer* grid, int id, const wchar_t* label, const wchar_t* const* items,
                        size_t count);

private:
    // The page's field of that configuration name, null when it has none.
    const CProfileField* Edited(const wchar_t* name) const;

    const CProfileSchema& m_profile;
};
