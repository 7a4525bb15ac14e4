#pragma once
#include <jobsui/CAddinJobSheet.h>

class CAddinInfo;
class CQEXPropertyPage;
class wxWindow;

// The add-in's own dialog as the job's sheet: the frame values go into the
// frame page, the add-in's QEXA_GetCommandDoUI shows what it likes with the
// page, and the values come back only when it showed the page, which the
// page's own flag tells (set when its window was made).
class CAddinDoUISheet : public CAddinJobSheet
{
public:
    CAddinDoUISheet(CAddinInfo& addin, int cmdIndex, wxWindow* parent, CQEXPropertyPage& framePage,
                    const BOOL& pageInitialized);

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;
    BOOL PageShown() const override { return m_bShown; }

private:
    CAddinInfo& m_addin;
    int m_nCmdIndex;
    wxWindow* m_pParent;
    CQEXPropertyPage& m_page;
    const BOOL& m_bPageInitialized;
    BOOL m_bShown = FALSE;
};
