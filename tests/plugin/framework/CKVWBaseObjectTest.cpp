/*
 * Checks that a CKVWBaseObject starts with the host frame as owner, a fixed title, messages off
 * and no stored error, and that ReportError keeps its text only when asked and writes it, with the
 * title, to the editor log only while messages are on. Each test gets a fresh CHostContext from
 * the fixture, so the log begins empty.
 */
#include <cadhost/AcEdApi.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostMainFrame.h>
#include <framework/CKVWBaseObject.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// A fresh host for every test: its frame owns the messages, its log shows them.
class CKVWBaseObjectTest : public ::testing::Test
{
protected:
    // Searches the whole editor log, so a loop over several cases must clear it between them.
    bool LogHas(const std::wstring& text) { return m_host.GetEditor().GetLog().find(text) != std::wstring::npos; }

    CHostContext m_host;
};

TEST_F(CKVWBaseObjectTest, ConstructionGivesTheHostFrameTitleAndNoMessages)
{
    CKVWBaseObject object;
    EXPECT_EQ(object.GetOwnerWnd(), acedGetAcadFrame());
    EXPECT_EQ(object.GetTitle(), L"AutoCAD扩展");
    EXPECT_EQ(object.GetShowMessage(), FALSE);
    EXPECT_TRUE(object.GetLastErrorString().empty());
}

TEST_F(CKVWBaseObjectTest, SettersReturnTheNewState)
{
    CKVWBaseObject object;
    // Any nonzero value turns messages on and comes back as TRUE.
    EXPECT_EQ(object.SetShowMessage(5), TRUE);
    EXPECT_EQ(object.GetShowMessage(), TRUE);
    EXPECT_EQ(object.SetShowMessage(0), FALSE);
    EXPECT_EQ(object.SetOwnerWnd(nullptr), nullptr);
    object.SetTitle(L"标题");
    EXPECT_EQ(object.GetTitle(), L"标题");
}

TEST_F(CKVWBaseObjectTest, ReportErrorStoresOnlyWhenAskedAndShowsOnlyWhenOn)
{
    struct Row
    {
        BOOL store;
        BOOL show;
        const wchar_t* text;
        const wchar_t* expectedLast;
        bool shown;
    };
    // The four rows cover each pairing of store and show; an empty expectedLast means nothing was
    // kept.
    const Row rows[] = {
        {TRUE, FALSE, L"失败甲", L"失败甲", false},
        {FALSE, FALSE, L"失败乙", L"", false},
        {TRUE, TRUE, L"失败丙", L"失败丙", true},
        {FALSE, TRUE, L"失败丁", L"", true},
    };
    for (const Row& row : rows)
    {
        m_host.GetEditor().ClearLog();
        CKVWBaseObject object;
        object.SetShowMessage(row.show);
        object.ReportError(row.text, row.store);
        // Seeded with "old" so an empty result shows GetLastErrorText overwrote it; the return
        // value is the kept text's length in characters.
        std::wstring text = L"old";
        EXPECT_EQ(object.GetLastErrorText(text), static_cast<int>(std::wstring(row.expectedLast).size()));
        EXPECT_EQ(text, row.expectedLast);
        EXPECT_EQ(LogHas(row.text), row.shown) << row.text;
        EXPECT_EQ(LogHas(L"AutoCAD扩展"), row.shown) << row.text;
    }
}

TEST_F(CKVWBaseObjectTest, SuccessReplacesTheLastError)
{
    CKVWBaseObject object;
    object.ReportError(L"失败", TRUE);
    object.SetSuccess();
    EXPECT_EQ(object.GetLastErrorString(), L"操作成功返回");
    std::wstring text;
    // 操作成功返回 is six wide characters, the count GetLastErrorText returns.
    EXPECT_EQ(object.GetLastErrorText(text), 6);
}
}   // namespace
