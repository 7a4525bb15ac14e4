// The page sheet's working: which hooks run, in which order, on tabs, OK
// and Cancel, told by pages that write down every call.
#include <ui/CPageSheet.h>
#include <ui/CSheetPage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Each hook appends "name.Hook" to the shared log and returns the flag the test set. OnApply
// copies m_nControl into m_nValue only when it accepts, so m_nValue shows whether an accepting
// apply ran.
class CRecordingPage : public CSheetPage
{
public:
    CRecordingPage(std::string name, Log& log) : m_name(std::move(name)), m_log(&log) {}

    void CreatePage() override { Note("Create"); }
    void DestroyPage() override { Note("Destroy"); }
    // The comma operator logs the hook first, then returns the flag.
    BOOL OnSetActive() override { return Note("SetActive"), m_bSetActive; }
    BOOL OnKillActive() override { return Note("KillActive"), m_bKillActive; }
    BOOL OnApply() override
    {
        Note("Apply");
        if (m_bApply)
            m_nValue = m_nControl;
        return m_bApply;
    }

    // Defaults to false, so only pages that have been shown apply on OK unless a test turns this
    // on.
    bool TakesPartInOK() const override { return m_bTakesPart; }

    BOOL m_bSetActive = TRUE;
    bool m_bTakesPart = false;
    BOOL m_bKillActive = TRUE;
    BOOL m_bApply = TRUE;
    // The job's value, and what the page's control would give.
    int m_nValue = 7;
    int m_nControl = 70;

private:
    void Note(const char* hook) { m_log->push_back(m_name + "." + hook); }

    std::string m_name;
    Log* m_log;
};

class CPageSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Pages are added as p0, p1, p2, and this add order is the order OK applies them in. The
        // sheet gets raw pointers while m_pages owns the pages.
        for (const char* name : {"p0", "p1", "p2"})
        {
            m_pages.push_back(std::make_unique<CRecordingPage>(name, m_log));
            m_sheet.AddPage(m_pages.back().get());
        }
    }

    // The calls since the last look.
    Log Taken()
    {
        // Swapping empties m_log, so each check sees only the calls since the previous Taken.
        Log log;
        log.swap(m_log);
        return log;
    }

    CRecordingPage& Page(int index) { return *m_pages[index]; }

    // Members are destroyed in reverse order: the sheet first, then the pages it points at, then
    // the log the pages write to.
    Log m_log;
    std::vector<std::unique_ptr<CRecordingPage>> m_pages;
    CPageSheet m_sheet;
};

TEST_F(CPageSheetTest, OpeningMakesOnlyTheFirstPage)
{
    // Only p0 is created. p1 has no window until it is shown, and a second Open on an open sheet
    // returns false.
    ASSERT_TRUE(m_sheet.Open());
    EXPECT_EQ(Taken(), (Log{"p0.Create", "p0.SetActive"}));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_FALSE(m_sheet.IsPageCreated(1));
    EXPECT_FALSE(m_sheet.Open());
}

TEST_F(CPageSheetTest, OpeningOnAPageOutOfRangeOpensTheFirst)
{
    // Index 3 is past the three pages, so the sheet falls back to p0. A sheet with no pages cannot
    // open at all.
    ASSERT_TRUE(m_sheet.Open(3));
    EXPECT_EQ(Taken(), (Log{"p0.Create", "p0.SetActive"}));
    CPageSheet empty;
    EXPECT_FALSE(empty.Open());
}

TEST_F(CPageSheetTest, ATabChangeLeavesTheOldPageThenEntersTheNew)
{
    m_sheet.Open();
    Taken();
    // p0 is left before p2 is created. Going back to p0 enters it without creating it again.
    ASSERT_TRUE(m_sheet.SetActivePage(2));
    EXPECT_EQ(Taken(), (Log{"p0.KillActive", "p2.Create", "p2.SetActive"}));
    ASSERT_TRUE(m_sheet.SetActivePage(0));
    EXPECT_EQ(Taken(), (Log{"p2.KillActive", "p0.SetActive"}));
    // Choosing the current page or an index out of range returns false and runs no hook.
    EXPECT_FALSE(m_sheet.SetActivePage(0));
    EXPECT_FALSE(m_sheet.SetActivePage(3));
    EXPECT_TRUE(Taken().empty());
}

TEST_F(CPageSheetTest, APageThatRefusesToBeLeftKeepsTheUser)
{
    m_sheet.Open();
    Taken();
    Page(0).m_bKillActive = FALSE;
    // p0 refuses KillActive, so the sheet stays on p0 and p1 is never created.
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(Taken(), (Log{"p0.KillActive"}));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_FALSE(m_sheet.IsPageCreated(1));
}

TEST_F(CPageSheetTest, APageThatRefusesToBeEnteredSendsTheUserBack)
{
    m_sheet.Open();
    Taken();
    Page(1).m_bSetActive = FALSE;
    // p1 is created and refuses SetActive, so p0 is entered again. Its KillActive is not rerun.
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(Taken(), (Log{"p0.KillActive", "p1.Create", "p1.SetActive", "p0.SetActive"}));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
}

// OK applies the pages shown, in the order they were added, and only them:
// the page never shown hands back the job's value untouched.
TEST_F(CPageSheetTest, OkAppliesEveryPageShownInAddOrder)
{
    m_sheet.Open();
    m_sheet.SetActivePage(2);
    Taken();
    // The current page is left first. Then the created pages p0 and p2 apply in add order, with p1
    // skipped, and are destroyed in that same order before the result becomes IDOK.
    ASSERT_TRUE(m_sheet.PressOK());
    EXPECT_EQ(Taken(), (Log{"p2.KillActive", "p0.Apply", "p2.Apply", "p0.Destroy", "p2.Destroy"}));
    EXPECT_FALSE(m_sheet.IsOpen());
    EXPECT_EQ(m_sheet.GetResult(), CPageSheet::IDOK);
    EXPECT_EQ(Page(0).m_nValue, 70);
    EXPECT_EQ(Page(1).m_nValue, 7);
    EXPECT_EQ(Page(2).m_nValue, 70);
}

TEST_F(CPageSheetTest, AnApplyRefusalKeepsTheSheetOnThatPage)
{
    m_sheet.Open();
    m_sheet.SetActivePage(2);
    Page(0).m_bApply = FALSE;
    Taken();
    EXPECT_FALSE(m_sheet.PressOK());
    // p0 refuses, so p2 never applies. p2 was already left, so the sheet only enters p0, and the
    // result stays 0.
    EXPECT_EQ(Taken(), (Log{"p2.KillActive", "p0.Apply", "p0.SetActive"}));
    EXPECT_TRUE(m_sheet.IsOpen());
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetResult(), 0);
    // Put right, OK goes through from where the user now is.
    Page(0).m_bApply = TRUE;
    ASSERT_TRUE(m_sheet.PressOK());
    // The current page is now p0, so p0 is the one left first this time.
    EXPECT_EQ(Taken(), (Log{"p0.KillActive", "p0.Apply", "p2.Apply", "p0.Destroy", "p2.Destroy"}));
}

// A page that takes part in OK applies although never shown, in its place
// in the order; its refusal makes it and puts the user there.
TEST_F(CPageSheetTest, APageTakingPartInOkAppliesUnshownAndIsShownOnRefusal)
{
    m_sheet.Open();
    Page(1).m_bTakesPart = true;
    Page(1).m_bApply = FALSE;
    Taken();
    EXPECT_FALSE(m_sheet.PressOK());
    // p1 applies unshown in its place after p0. Its refusal creates it and enters it, and p2 never
    // applies.
    EXPECT_EQ(Taken(), (Log{"p0.KillActive", "p0.Apply", "p1.Apply", "p1.Create", "p1.SetActive"}));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(m_sheet.IsPageCreated(1));
    Page(1).m_bApply = TRUE;
    ASSERT_TRUE(m_sheet.PressOK());
    EXPECT_EQ(Taken(), (Log{"p1.KillActive", "p0.Apply", "p1.Apply", "p0.Destroy", "p1.Destroy"}));
    EXPECT_EQ(Page(1).m_nValue, 70);
    EXPECT_EQ(Page(2).m_nValue, 7);
}

TEST_F(CPageSheetTest, TheCurrentPagesApplyRefusalLeavesItCurrent)
{
    m_sheet.Open();
    m_sheet.SetActivePage(2);
    Page(2).m_bApply = FALSE;
    Taken();
    EXPECT_FALSE(m_sheet.PressOK());
    // The refusing page is already current, so no SetActive follows the refusal.
    EXPECT_EQ(Taken(), (Log{"p2.KillActive", "p0.Apply", "p2.Apply"}));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
}

TEST_F(CPageSheetTest, OkWaitsForTheCurrentPageToBeLeft)
{
    m_sheet.Open();
    Page(0).m_bKillActive = FALSE;
    Taken();
    EXPECT_FALSE(m_sheet.PressOK());
    // p0 refuses to be left, so OK stops before any page applies.
    EXPECT_EQ(Taken(), (Log{"p0.KillActive"}));
    EXPECT_TRUE(m_sheet.IsOpen());
}

TEST_F(CPageSheetTest, CancelRunsNoHook)
{
    m_sheet.Open();
    m_sheet.SetActivePage(1);
    Page(1).m_bKillActive = FALSE;
    Taken();
    // Cancel ignores p1's KillActive refusal. It destroys the created pages without applying, so
    // every value stays 7.
    m_sheet.PressCancel();
    EXPECT_EQ(Taken(), (Log{"p0.Destroy", "p1.Destroy"}));
    EXPECT_EQ(m_sheet.GetResult(), CPageSheet::IDCANCEL);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Page(i).m_nValue, 7) << i;
}

// The page objects outlive their windows: shown again, a page gets a new
// window and keeps the values the last OK left in it.
TEST_F(CPageSheetTest, PagesAreMadeAnewWhenTheSheetOpensAgain)
{
    m_sheet.Open();
    m_sheet.PressOK();
    EXPECT_EQ(Page(0).m_nValue, 70);
    Page(0).m_nControl = 71;
    Taken();
    // p0 is created again on reopen and the result resets to 0. The value 70 from the last OK is
    // kept, and Cancel does not apply the new control value 71.
    ASSERT_TRUE(m_sheet.Open());
    EXPECT_EQ(Taken(), (Log{"p0.Create", "p0.SetActive"}));
    EXPECT_EQ(m_sheet.GetResult(), 0);
    EXPECT_EQ(Page(0).m_nValue, 70);
    m_sheet.PressCancel();
    EXPECT_EQ(Page(0).m_nValue, 70);
}

TEST_F(CPageSheetTest, AClosedSheetRunsNothing)
{
    m_sheet.Open();
    m_sheet.PressCancel();
    Taken();
    // On a closed sheet every call returns false and runs no hook, and the result stays IDCANCEL.
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_FALSE(m_sheet.PressOK());
    m_sheet.PressCancel();
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(m_sheet.GetResult(), CPageSheet::IDCANCEL);
}
}
