// The alignment question of the sheet-information jobs: which settings ask,
// and that No runs nothing but keeps the parameters just confirmed.
#include <jobs/CFrameAlignCheck.h>
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CFrameSymbolJob.h>
#include "CJobFakes.h"
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <shared/FrameSymbolProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The whole box as CFakePrompter records it, "caption? text", so one comparison checks both the
// caption and the text of the question.
const wchar_t* const kQuestion =
    L"确认继续? 文本对齐点不在指定的文本信息区域，建议检查后确认\n现在是否继续运行命令？";

TEST(CFrameAlignCheck, AsksOnlyWhenACoordinateTheRunSetsLiesOutside)
{
    struct Case
    {
        const char* what;
        CFrameAlignCheck::Values values;   // XS YS XE YE AX AY HasInfo TextType Align
        BOOL outside;
    };
    // Most rows use the region X -100 to -5, Y 5 to 40. For example, "inside" puts the point at
    // (-50, 20), "on the edge" puts it at (-5, 5) and still counts as inside, and "X outside"
    // moves X to 0, past -5.
    const Case cases[] = {
        {"inside", {L"-100", L"5", L"-5", L"40", L"-50", L"20", L"", 0, 10}, FALSE},
        {"on the edge", {L"-100", L"5", L"-5", L"40", L"-5", L"5", L"", 1, 10}, FALSE},
        {"a region given backwards", {L"-5", L"40", L"-100", L"5", L"-50", L"20", L"", 0, 10}, FALSE},
        {"X outside, new text", {L"-100", L"5", L"-5", L"40", L"0", L"20", L"", 0, 10}, TRUE},
        {"Y outside, new text kept", {L"-100", L"5", L"-5", L"40", L"-50", L"41", L"", 1, 0}, TRUE},
        {"centred in the region never asks", {L"-100", L"5", L"-5", L"40", L"0", L"0", L"", 0, 15}, FALSE},
        {"modify, only the string ticked", {L"-100", L"5", L"-5", L"40", L"0", L"0", L"1", 2, 10}, FALSE},
        {"modify, X ticked", {L"-100", L"5", L"-5", L"40", L"0", L"20", L"100000000100", 2, 10}, TRUE},
        {"modify, Y ticked, X outside", {L"-100", L"5", L"-5", L"40", L"0", L"20", L"10000000001", 2, 10}, FALSE},
        {"modify, a short mask counts as cleared", {L"-100", L"5", L"-5", L"40", L"-50", L"0", L"1000000001", 2, 10},
         FALSE},
        {"delete never asks", {L"-100", L"5", L"-5", L"40", L"0", L"0", L"111111111111", 3, 10}, FALSE},
        {"texts that are no numbers count as 0", {L"x", L"y", L"-5", L"40", L"z", L"w", L"", 0, 10}, FALSE},
    };
    // In the last case the non-numbers make the region X 0 to -5, Y 0 to 40, and the point (0, 0),
    // so the point lies inside. Each case builds the check straight from its values and answers
    // No: outside cases expect one question and FALSE, every other case expects no question and
    // TRUE.
    for (const Case& c : cases)
    {
        CFrameAlignCheck check(c.values);
        EXPECT_EQ(check.IsOutside(), c.outside) << c.what;
        CFakePrompter prompter;
        prompter.m_bYes = FALSE;
        EXPECT_EQ(check.Confirm(&prompter), !c.outside) << c.what;
        EXPECT_EQ(prompter.m_boxes.size(), c.outside ? 1u : 0u) << c.what;
        if (c.outside)
        {
            EXPECT_EQ(prompter.m_boxes[0], kQuestion);
        }
    }
}

// No ends the run before anything reaches the host or the profile's run
// values; the confirmed parameters stay saved.
TEST(CFrameAlignCheck, NoRunsNothingButKeepsTheParameters)
{
    // The registry is fresh, so each read below falls back to its default wherever the run wrote
    // nothing.
    CTestEnv::NewRegistry();
    CFileEntryArray files;
    files.emplace_back(L"/nowhere", L"a.dxf");
    CJobFakes fakes;
    fakes.m_prompter.m_bYes = FALSE;
    // The fake sheet confirms TextType 0 and Align 10. It leaves AX as set below, because it
    // overwrites only the names in m_set.
    fakes.m_sheet.m_set = {{kFrameSymbolProfile.Field(L"TextType").Name(), 0},
                           {kFrameSymbolProfile.Field(L"Align").Name(), 10}};
    CFrameSymbolJob job;
    job.m_pFiles = &files;
    job.m_pView = &fakes.m_sink;
    job.m_pProgress = &fakes.m_progress;
    job.m_pPrompter = &fakes.m_prompter;
    job.m_pSheet = &fakes.m_sheet;
    job.m_values.Set(kFrameSymbolProfile.Field(L"AX"), L"100");
    // Answering No to the alignment question makes Run return FALSE.
    EXPECT_FALSE(job.Run());
    EXPECT_EQ(fakes.m_prompter.m_boxes, std::vector<std::wstring>{kQuestion});
    // Nothing reached the row sink, and the progress dialog was never created.
    EXPECT_TRUE(fakes.m_sink.m_lines.empty());
    EXPECT_FALSE(fakes.m_progress.m_bShown);
    const std::wstring key = CProductKey::ProfileKey(kFrameSymbolProfile.Key());
    int frameIndex = -1;
    std::wstring ax;
    // FrameIndex stays at its default of -1, so the run's counters were not written under the
    // profile key. AX reading back as "100" shows that the confirmed parameters were written.
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kSheetCounters.Field(L"FrameIndex").Name(),
                                     CQEXRegeditBase::TypeInt, frameIndex, -1);
    EXPECT_EQ(frameIndex, -1);
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kFrameSymbolProfile.Field(L"AX").Name(),
                                     CQEXRegeditBase::TypeString, ax, std::wstring());
    EXPECT_EQ(ax, L"100");
    EXPECT_EQ(fakes.m_sheet.m_strCaption, L"批量处理信息（符号）");
    // The sheet was shown with the symbol job's caption and ended on these three names, 45 names
    // in all.
    const std::vector<std::wstring> tail(fakes.m_sheet.m_names.end() - 3, fakes.m_sheet.m_names.end());
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"HasInfo", L"EColor", L"Align"}));
    EXPECT_EQ(fakes.m_sheet.m_names.size(), 22u + 23u);
    // The formula job is shown on the same fake sheet with its names cleared. It offers 42 names,
    // starting with HasMode.
    CFrameFormulaJob formula;
    formula.m_pSheet = &fakes.m_sheet;
    fakes.m_sheet.m_names.clear();
    EXPECT_TRUE(formula.DoUI());
    EXPECT_EQ(fakes.m_sheet.m_names.size(), 22u + 20u);
    EXPECT_EQ(fakes.m_sheet.m_names.front(), L"HasMode");
}
}
