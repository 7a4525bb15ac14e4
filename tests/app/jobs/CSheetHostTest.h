#pragma once
// A job run as the user runs it: its real sheet shown modally from the
// job's DoUI and filled by clicks and keys, then the run over a real cadhost
// with the real plug-in. What the sheet stored is read back from the
// profile by the registry's own access.
#include "CJobHostTest.h"
#include "CSheetFill.h"
#include "CStoredProfile.h"

#include <jobs/CAppParam.h>
#include <jobs/CBatchJob.h>
#include <jobs/CJobSheet.h>
#include <shared/CProfileSchema.h>
#include <kit/CQEXPropertyPage.h>
#include <kit/CUIPropertySheet.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

class CSheetHostTest : public CJobHostTest, public CStoredProfile
{
protected:
    static void Settle(int rounds = 20) { SheetFill::Settle(rounds); }
    static void Click(wxWindow* control) { SheetFill::Click(control); }
    static void Type(wxWindow* control, const wxString& text) { SheetFill::Type(control, text); }
    static void Choose(wxWindow* control, int item) { SheetFill::Choose(control, item); }

    static wxWindow* Control(CQEXPropertyPage& page, int id)
    {
        return page.GetPageWindow() ? page.GetPageWindow()->FindWindow(id) : nullptr;
    }

    // The job run over the folder's drawings, names, with sheet as its
    // sheet, which body fills and ends.
    BOOL RunThroughSheet(CBatchJob& job, CJobSheet& sheet, const std::vector<std::wstring>& names,
                         std::function<void(CUIPropertySheet&)> body)
    {
        m_files.clear();
        for (const std::wstring& name : names)
            m_files.emplace_back(m_strFolder, name);
        m_fakes.m_sink.m_lines.clear();
        wxTheApp->CallAfter([body] {
            CUIPropertySheet* shown = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* sheet = dynamic_cast<CUIPropertySheet*>(window); sheet && sheet->IsModal())
                    shown = sheet;
            ASSERT_NE(shown, nullptr);
            Settle();
            body(*shown);
            if (shown->IsModal() && shown->GetPageSheet().IsOpen())
            {
                ADD_FAILURE() << "the sheet was left open";
                shown->PressCancel();
            }
        });
        Lend(job);
        job.m_pSheet = &sheet;
        return job.Run();
    }

    static constexpr const char* kCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";
};
