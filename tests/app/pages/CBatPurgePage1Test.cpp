// The purge page in its sheet with real widgets, shown modally and clicked
// as a person would: its texts, ids, order and tips, the passes list's
// enabling after each click, the values OK hands back, a stored passes
// index outside the list, and Cancel.
#include <jobs/CPurgeJob.h>
#include <jobsui/CPurgeSheet.h>
#include <pages/CBatPurgePage1.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using Rules = CPurgePageRules;

// The page's checks as the widgets hold them, for the enable table.
class CWidgetValues : public CPageValues
{
public:
    explicit CWidgetValues(wxWindow* page) : m_page(page) {}

    std::wstring GetText(const std::wstring&) const override { return {}; }
    void SetText(const std::wstring&, const std::wstring&) override {}
    int GetInt(const std::wstring& field) const override
    {
        for (const Rules::Kind& kind : Rules::kKinds)
            if (kind.field->Name() == field)
                return static_cast<wxCheckBox*>(m_page->FindWindow(kind.id))->GetValue() ? 1 : 0;
        return static_cast<wxChoice*>(m_page->FindWindow(Rules::IDC_COUNT))->GetSelection();
    }

private:
    wxWindow* m_page;
};

class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int, bool) override {}

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
};

class CBatPurgePage1Test : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    // The sheet shown modally with the job's values, body played as the
    // user in its modal loop; the sheet's result. A body that stops early
    // leaves the sheet cancelled, never open.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        wxTheApp->CallAfter([this, body] {
            CUIPropertySheet* sheet = OpenSheet();
            ASSERT_NE(sheet, nullptr);
            CScreenShot::Settle();
            body(*sheet);
            if (sheet->IsModal() && sheet->GetPageSheet().IsOpen())
            {
                ADD_FAILURE() << "the sheet was left open";
                sheet->PressCancel();
            }
        });
        return m_sheet.DoUI(L"批量清理文件", m_job.m_values.Values());
    }

    static CUIPropertySheet* OpenSheet()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* sheet = dynamic_cast<CUIPropertySheet*>(window); sheet && sheet->IsModal())
                return sheet;
        return nullptr;
    }

    void Give(const std::vector<int>& flags, int count)
    {
        for (size_t i = 0; i < Rules::kKinds.size(); ++i)
            m_job.m_values.Set(*Rules::kKinds[i].field, flags[i]);
        m_job.m_values.Set(Rules::kCount, count);
    }

    std::vector<int> Flags() const
    {
        std::vector<int> flags;
        for (const Rules::Kind& kind : Rules::kKinds)
            flags.push_back(m_job.m_values.Int(*kind.field));
        return flags;
    }

    wxWindow* Page() { return m_sheet.GetPage().GetPageWindow(); }

    template <class T = wxWindow>
    T* Control(int id)
    {
        return dynamic_cast<T*>(Page()->FindWindow(id));
    }

    static void Click(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsShownOnScreen());
        wxUIActionSimulator sim;
        const wxRect rect = control->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
        CScreenShot::Settle(3);
        sim.MouseClick();
        CScreenShot::Settle();
    }

    // The passes picked from the drop-down with the keys, as a person tabs
    // to it and steps down.
    void ChoosePasses(int passes)
    {
        auto* list = Control<wxChoice>(Rules::IDC_COUNT);
        ASSERT_NE(list, nullptr);
        list->SetFocus();
        for (int i = 0; i < 50 && !list->HasFocus(); ++i)
            CScreenShot::Settle(1);
        ASSERT_TRUE(list->HasFocus());
        wxUIActionSimulator sim;
        for (int i = list->GetSelection(); i < passes - 1; ++i)
        {
            sim.Char(WXK_DOWN);
            CScreenShot::Settle(5);
        }
        CScreenShot::Settle();
    }

    // The list and its label as the enable table has them for the checks
    // the widgets show, and as the widgets are.
    void ExpectTheTable(const char* after)
    {
        SCOPED_TRACE(after);
        CWidgetValues values(Page());
        CRecordedControls expected;
        m_sheet.GetPage().Rules().ApplyEnabling(values, expected);
        ASSERT_EQ(expected.enabled.size(), 2u);
        for (const auto& [id, enabled] : expected.enabled)
        {
            EXPECT_EQ(Control(id)->IsEnabled(), enabled) << id;
            EXPECT_TRUE(Control(id)->IsShown()) << id;
        }
    }

    std::vector<bool> Ticks()
    {
        std::vector<bool> ticks;
        for (const Rules::Kind& kind : Rules::kKinds)
            ticks.push_back(Control<wxCheckBox>(kind.id)->GetValue());
        return ticks;
    }

    CPurgeJob m_job;
    CPurgeSheet m_sheet;
};

const std::vector<int> kAll = {1, 1, 1, 1, 1, 1, 1, 1};
const std::vector<int> kNone = {0, 0, 0, 0, 0, 0, 0, 0};
}

// Caption, tab, the controls' ids, texts and order, the list's items, the
// tips; a picture kept for a person to look at.
TEST_F(CBatPurgePage1Test, ThePageShowsTheSystemsTextsIdsAndTips)
{
    EXPECT_EQ(CBatPurgePage1::IDD, 15019);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("批量清理文件"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageCount(), 1u);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("文件清理"));
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        EXPECT_NE(sheet.FindWindow(wxID_OK), nullptr);
        EXPECT_NE(sheet.FindWindow(wxID_CANCEL), nullptr);

        const std::vector<std::pair<int, const wchar_t*>> labels = {
            {1020, L"标注样式"}, {1023, L"打印样式"}, {1022, L"线型"}, {1019, L"块"},
            {1025, L"文本样式"}, {1026, L"多线样式"}, {1021, L"图层"}, {1024, L"形"},
        };
        for (size_t i = 0; i < labels.size(); ++i)
        {
            SCOPED_TRACE(labels[i].first);
            auto* check = Control<wxCheckBox>(labels[i].first);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->GetLabel(), wxString(labels[i].second));
            // Two rows of four, left to right.
            const wxRect rect = check->GetScreenRect();
            const wxRect first = Control(labels[i < 4 ? 0 : 4].first)->GetScreenRect();
            EXPECT_EQ(rect.GetTop(), first.GetTop());
            if (i % 4 != 0)
            {
                EXPECT_GT(rect.GetLeft(), Control(labels[i - 1].first)->GetScreenRect().GetRight());
            }
            if (i >= 4)
            {
                EXPECT_GT(rect.GetTop(), Control(labels[i - 4].first)->GetScreenRect().GetBottom());
            }
        }
        EXPECT_EQ(Control<wxStaticText>(1306)->GetLabel(), wxS("清理次数（适用于非全部清理）："));
        auto* passes = Control<wxChoice>(1073);
        ASSERT_NE(passes, nullptr);
        wxArrayString items;
        for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
            items.Add(item);
        EXPECT_EQ(passes->GetStrings(), items);
        EXPECT_EQ(Control<wxButton>(1307)->GetLabel(), wxS("全选"));
        EXPECT_EQ(Control<wxButton>(1308)->GetLabel(), wxS("全弃"));
        std::vector<wxString> boxes;
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* box = dynamic_cast<wxStaticBox*>(child))
                    boxes.push_back(box->GetLabel());
                if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetId() != 1306)
                    boxes.push_back(text->GetLabel());
                walk(child);
            }
        };
        walk(Page());
        EXPECT_EQ(boxes, (std::vector<wxString>{wxS("清理项目："), wxS("说明："),
                                               wxS("    清理就是删除图形中未使用的命名项目，例如块定义、图层和文本样式等。")}));

        CPPToolTip& tips = m_sheet.GetPage().GetToolTip();
        const std::vector<std::pair<int, const wchar_t*>> tipped = {
            {1020, L"清理标注样式"}, {1023, L"清理打印样式"}, {1022, L"清理线型"}, {1019, L"清理块"},
            {1026, L"清理多线样式"}, {1021, L"清理图层"},     {1024, L"清理形"},   {1073, L"嵌套清理次数"},
            {1307, L"选择所有项目"}, {1308, L"放弃所有项目"},
        };
        for (const auto& [id, title] : tipped)
            EXPECT_TRUE(tips.GetToolText(Control(id)).Contains(title)) << id;
        EXPECT_TRUE(tips.GetToolText(Control(1019)).Contains(wxS("嵌套块、外部参照、被使用的块")));
        EXPECT_TRUE(tips.GetToolText(Control(1025)).empty());

        // Partly ticked, so the list shows enabled in the picture.
        Click(Control(1024));
        const std::string shot = CScreenShot::Save(sheet, "purge-page");
        EXPECT_FALSE(shot.empty());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// The list and its label follow the table after opening and after every
// click of a tick, "全选" and "全弃"; OK hands back what the ticks show.
TEST_F(CBatPurgePage1Test, TheListFollowsTheTableAtEveryClick)
{
    Give(kAll, 0);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ExpectTheTable("opening with all eight");
        EXPECT_FALSE(Control(1073)->IsEnabled());
        Click(Control(1019));
        ExpectTheTable("the blocks unticked");
        EXPECT_TRUE(Control(1073)->IsEnabled());
        Click(Control(1019));
        ExpectTheTable("the blocks ticked again");
        Click(Control(1308));
        ExpectTheTable("全弃");
        EXPECT_EQ(Ticks(), std::vector<bool>(8, false));
        Click(Control(1307));
        ExpectTheTable("全选");
        EXPECT_EQ(Ticks(), std::vector<bool>(8, true));
        EXPECT_FALSE(Control(1073)->IsEnabled());
        Click(Control(1025));
        Click(Control(1021));
        ExpectTheTable("text styles and layers unticked");
        ChoosePasses(5);
        EXPECT_EQ(Control<wxChoice>(1073)->GetStringSelection(), wxS("5"));
        ExpectTheTable("five passes");
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(m_job.m_values.Int(Rules::kCount), 4);
}

// "全弃" then OK hands back eight zeros, the passes as they were.
TEST_F(CBatPurgePage1Test, ClearAllThenOkHandsBackEightZeros)
{
    Give(kAll, 3);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(Control(1308));
        ExpectTheTable("全弃");
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(Flags(), kNone);
    EXPECT_EQ(m_job.m_values.Int(Rules::kCount), 3);
}

// A stored passes index shows as its item, one more than the index; one
// outside the list shows, and goes back, as the nearest item, so a partial
// purge never runs no pass at all.
TEST_F(CBatPurgePage1Test, APassesIndexOutsideTheListShowsAndGoesBackAsTheNearest)
{
    struct Case
    {
        int stored;
        const char* shown;
        int back;
    };
    for (const Case& c : {Case{2, "3", 2}, Case{20, "9", 8}, Case{9, "9", 8}, Case{-1, "1", 0}})
    {
        SCOPED_TRACE(c.stored);
        Give({1, 0, 1, 1, 1, 1, 1, 1}, c.stored);
        const BOOL ok = Run([&](CUIPropertySheet& sheet) {
            EXPECT_EQ(Control<wxChoice>(1073)->GetStringSelection(), wxString(c.shown));
            EXPECT_TRUE(Control(1073)->IsEnabled());
            Click(sheet.FindWindow(wxID_OK));
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(m_job.m_values.Int(Rules::kCount), c.back);
    }
}

// Cancel after clicks hands nothing back.
TEST_F(CBatPurgePage1Test, CancelHandsNothingBack)
{
    Give({1, 0, 1, 0, 1, 0, 1, 0}, 20);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(Control(1307));
        Click(Control(1020));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(m_job.m_values.Int(Rules::kCount), 20);
}
