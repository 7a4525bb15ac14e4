// The colour combo on a real widget: the standard items, the one custom
// item, out-of-range colours and "自定义" answered by a stub colour dialog,
// chosen with the keys.
#include <kit/CColorComboEx.h>
#include <ui/CAciPalette.h>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

class CColorComboExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "colour");
        m_combo = new CColorComboEx(m_frame, 1007);
        m_frame->Show();
        Settle();
    }
    void TearDown() override
    {
        CColorComboEx::SetColorDialog(nullptr);
        m_frame->Destroy();
        Settle(2);
    }

    // The user moves the selection to the last item with the keys.
    void ChooseCustom()
    {
        m_combo->SetFocus();
        Settle();
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        Settle();
    }

    wxFrame* m_frame = nullptr;
    CColorComboEx* m_combo = nullptr;
};

TEST_F(CColorComboExTest, EachColourSelectsItsItemWithOneCustomItemAtMost)
{
    ASSERT_TRUE(m_combo->Init(1));
    ASSERT_EQ(m_combo->GetCount(), 10u);
    EXPECT_EQ(m_combo->GetString(0), wxS("随层"));
    EXPECT_EQ(m_combo->GetString(9), wxS("自定义"));

    struct Step
    {
        int color;
        BOOL result;
        int count;
        int selected;
        const wchar_t* text;
    };
    const Step steps[] = {
        {7, TRUE, 10, 8, L"黑白"},      {8, TRUE, 11, 9, L"颜色8"},      {200, TRUE, 11, 9, L"颜色200"},
        {257, FALSE, 11, 9, L"颜色200"}, {-1, FALSE, 11, 9, L"颜色200"}, {256, TRUE, 10, 0, L"随层"},
        {0, TRUE, 10, 1, L"随块"},      {255, TRUE, 11, 9, L"颜色255"},  {3, TRUE, 10, 4, L"绿色"},
    };
    int expected = 1;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.color);
        EXPECT_EQ(m_combo->SetColor(step.color), step.result);
        if (step.result)
            expected = step.color;
        EXPECT_EQ(m_combo->GetColor(), expected);
        EXPECT_EQ(m_combo->GetCount(), static_cast<unsigned>(step.count));
        EXPECT_EQ(m_combo->GetSelection(), step.selected);
        EXPECT_EQ(m_combo->GetStringSelection(), step.text);
        EXPECT_EQ(m_combo->GetString(m_combo->GetCount() - 1), wxS("自定义"));
    }
}

TEST_F(CColorComboExTest, TheCustomItemShowsItsPaletteSwatch)
{
    ASSERT_TRUE(m_combo->Init(200));
    const wxImage swatch = m_combo->GetItemBitmap(9).ConvertToImage();
    const COLORREF expected = CAciPalette::ColorOfIndex(200);
    EXPECT_EQ(swatch.GetRed(8, 8), expected & 0xFF);
    EXPECT_EQ(swatch.GetGreen(8, 8), (expected >> 8) & 0xFF);
    EXPECT_EQ(swatch.GetBlue(8, 8), (expected >> 16) & 0xFF);
}

TEST_F(CColorComboExTest, AColourOutsideTheIndexesInitsByBlock)
{
    for (int color : {257, -1})
    {
        SCOPED_TRACE(color);
        EXPECT_FALSE(m_combo->Init(color));
        EXPECT_EQ(m_combo->GetColor(), 0);
        EXPECT_EQ(m_combo->GetStringSelection(), wxS("随块"));
        EXPECT_EQ(m_combo->GetCount(), 10u);
    }
}

TEST_F(CColorComboExTest, CustomTakesTheDialogsColourAndCancelRestoresTheFormer)
{
    int started = -2;
    CColorComboEx::SetColorDialog([&](int& color) {
        started = color;
        color = 200;
        return true;
    });
    ASSERT_TRUE(m_combo->Init(5));
    ChooseCustom();
    EXPECT_EQ(started, 5);
    EXPECT_EQ(m_combo->GetColor(), 200);
    EXPECT_EQ(m_combo->GetStringSelection(), wxS("颜色200"));

    // Cancelled from a custom colour: the custom item comes back.
    CColorComboEx::SetColorDialog([&](int& color) {
        started = color;
        color = 33;
        return false;
    });
    ChooseCustom();
    EXPECT_EQ(started, 200);
    EXPECT_EQ(m_combo->GetColor(), 200);
    EXPECT_EQ(m_combo->GetCount(), 11u);
    EXPECT_EQ(m_combo->GetStringSelection(), wxS("颜色200"));
}
}
