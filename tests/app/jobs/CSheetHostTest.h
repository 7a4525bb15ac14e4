#pragma once
// A job run as the user runs it: its real sheet shown modally from the
// job's DoUI and filled by clicks and keys, then the run over a real cadhost
// with the real plug-in. What the sheet stored is read back from the
// profile by the registry's own access.
#include "CJobHostTest.h"

#include <jobs/CAppParam.h>
#include <jobs/CBatchJob.h>
#include <jobs/CJobSheet.h>
#include <shared/CProfileSchema.h>
#include <shell/CQEXPropertyPage.h>
#include <shell/CUIPropertySheet.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

class CSheetHostTest : public CJobHostTest
{
protected:
    static void Settle(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
    }

    static void Click(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsShownOnScreen());
        wxUIActionSimulator sim;
        const wxRect rect = control->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
        Settle(5);
        sim.MouseClick();
        Settle();
    }

    static void Focus(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        control->SetFocus();
        for (int i = 0; i < 50 && !control->HasFocus(); ++i)
            Settle(1);
    }

    // Text typed over what the edit held.
    static void Type(wxWindow* control, const wxString& text)
    {
        Focus(control);
        if (auto* edit = dynamic_cast<wxTextEntry*>(control))
            edit->SelectAll();
        wxUIActionSimulator sim;
        sim.Char(WXK_DELETE);
        Settle(3);
        if (!text.empty())
            sim.Text(text.utf8_str());
        Settle();
    }

    // An item picked from a drop-down with the keys.
    static void Choose(wxWindow* control, int item)
    {
        auto* list = dynamic_cast<wxChoice*>(control);
        ASSERT_NE(list, nullptr);
        Focus(list);
        wxUIActionSimulator sim;
        for (int i = list->GetSelection(); i < item; ++i)
        {
            sim.Char(WXK_DOWN);
            Settle(5);
        }
        for (int i = list->GetSelection(); i > item; --i)
        {
            sim.Char(WXK_UP);
            Settle(5);
        }
        EXPECT_EQ(list->GetSelection(), item);
    }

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

    static int StoredInt(const CProfileSchema& profile, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(profile.Key());
        int value = -99;
        param.ReadInt(name, value, -99);
        return value;
    }

    static std::wstring StoredText(const CProfileSchema& profile, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(profile.Key());
        std::wstring value = L"?";
        param.ReadString(name, value, L"?");
        return value;
    }

    static constexpr const char* kCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";
};
