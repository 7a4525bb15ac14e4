// The options sheet's table without a display: which options each page
// edits, copying them in and out of the store (a value no radio stands for
// kept, never -1), and the pages' enabling rules.
#include <shell/CSystemOptionRules.h>

#include "COwnState.h"

#include <kit/CSystemParam.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
using Rules = CSystemOptionRules;

// The enabling the rules ask for, by control id.
class EnabledControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int, bool) override {}
    void SetControlWritable(int, bool) override {}
    std::map<int, bool> enabled;
};

// Every page's exchange, with the options copied in from the store.
struct Pages
{
    explicit Pages(const CSystemParam& param)
    {
        for (int page = 1; page <= Rules::PageCount; ++page)
        {
            Rules::Bind(page, dx[page - 1]);
            Rules::AddRules(page, rules[page - 1]);
            Rules::CopyIn(param, dx[page - 1]);
        }
    }
    void CopyOut(const CSystemParam& param) const
    {
        for (const CDataExchange& each : dx)
            Rules::CopyOut(each, param);
    }
    std::map<int, bool> Enabled(int page) const
    {
        EnabledControls controls;
        rules[page - 1].ApplyEnabling(dx[page - 1], controls);
        return controls.enabled;
    }
    CDataExchange& Page(int page) { return dx[page - 1]; }

    CDataExchange dx[Rules::PageCount];
    CPageRules rules[Rules::PageCount];
};

const CProfileField& Field(const wchar_t* name)
{
    for (const Rules::Option& option : Rules::kOptions)
        if (option.field.name == name)
            return option.field;
    throw std::logic_error("no such option");
}
}

// The 34 options of the store that the pages edit: all 43 but the tip's
// place, the release dialog's three and the window's placement.
TEST(CSystemOptionRulesTest, ThePagesEditTheThirtyFourOptionsOnce)
{
    std::set<std::wstring> names;
    int perPage[Rules::PageCount] = {};
    int colors = 0;
    for (const Rules::Option& option : Rules::kOptions)
    {
        SCOPED_TRACE(option.field.Name());
        EXPECT_TRUE(names.insert(option.field.Name()).second);
        ASSERT_GE(option.page, 1);
        ASSERT_LE(option.page, Rules::PageCount);
        ++perPage[option.page - 1];
        const bool isColor = option.kind == Rules::Color;
        colors += isColor;
        EXPECT_EQ(isColor, option.page == Rules::PageColor);
        EXPECT_EQ(option.get != nullptr && option.set != nullptr, !isColor);
        EXPECT_EQ(option.getColor != nullptr && option.setColor != nullptr, isColor);
        EXPECT_GE(option.RadioCount(), option.kind == Rules::Radio ? 2 : 1);
    }
    EXPECT_EQ(names.size(), 34u);
    EXPECT_EQ(colors, 10);
    const int expected[] = {4, 3, 6, 11, 10};
    for (int page = 0; page < Rules::PageCount; ++page)
        EXPECT_EQ(perPage[page], expected[page]) << page + 1;
    for (const wchar_t* other : {L"TipIndex", L"CADVersion", L"DecrTime", L"UseAutoCAD", L"WindowStatus",
                                 L"WindowWidth", L"WindowHeigh", L"WindowPosx", L"GetWindowPosy"})
        EXPECT_EQ(names.count(other), 0u) << other;
}

// The edits' ranges, as the pages refuse them.
TEST(CSystemOptionRulesTest, TheEditsTakeTheirRanges)
{
    const std::map<std::wstring, std::pair<int, int>> ranges = {
        {L"CADSelTime", {1, 3600}}, {L"TryAgain", {1, 60}}, {L"PlotWait", {1, 600}}};
    int edits = 0;
    for (const Rules::Option& option : Rules::kOptions)
    {
        if (option.kind != Rules::Integer)
            continue;
        ++edits;
        ASSERT_EQ(ranges.count(option.field.Name()), 1u) << option.field.Name();
        EXPECT_EQ(std::make_pair(option.nMin, option.nMax), ranges.at(option.field.Name()));
    }
    EXPECT_EQ(edits, 3);
}

// Copying in and straight out writes what was read: stored values as they
// are, a radio value without a radio unchanged (the release dialog treats
// AutoCADSelUI 5 as 0; the page neither fixes it nor makes it -1), missing
// and negative values as the store's defaults.
TEST(CSystemOptionRulesTest, ValuesGoInAndComeOutUnchanged)
{
    struct Case
    {
        const wchar_t* name;
        int stored;   // 0x7fffffff: not stored
        int written;
    };
    const Case cases[] = {
        {L"AutoCADSelUI", 5, 5},    {L"AutoCADSelUI", 3, 3},  {L"AutoCADSelUI", -1, 0}, {L"FrameStatus", 9, 9},
        {L"CADSelTime", 4000, 4000}, {L"CADSelTime", 0x7fffffff, 60}, {L"QuitSave", 0x7fffffff, 2},
        {L"PlotWait", 17, 17},      {L"ListGrid", 1, 1},      {L"ListFull", 0, 0},      {L"StatusTimeTotal", 0, 0},
        {L"ShowTryAgainUI", 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.stored);
        COwnState state;
        const CSystemParam param;
        if (c.stored != 0x7fffffff)
            param.WriteDword(c.name, c.stored);
        Pages pages(param);
        CSystemParam().WriteDword(c.name, -99);
        pages.CopyOut(param);
        std::int32_t written = -12345;
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, param.GetKeyPath(), c.name, CQEXRegeditBase::TypeInt, &written);
        EXPECT_EQ(written, c.written);
    }
}

// OK writes every option of the five pages; a value the user changed goes
// to its own name.
TEST(CSystemOptionRulesTest, CopyingOutWritesEveryIntegerOption)
{
    COwnState state;
    const CSystemParam param;
    Pages pages(param);
    pages.Page(Rules::PageConfirm).SetValue(Field(L"TryAgain"), 42);
    pages.Page(Rules::PageLook).SetValue(Field(L"MenuAccel"), 1);
    pages.CopyOut(param);
    for (const Rules::Option& option : Rules::kOptions)
    {
        if (option.kind == Rules::Color)
            continue;
        std::int32_t written = -12345;
        EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, param.GetKeyPath(), option.field.Name(),
                                                CQEXRegeditBase::TypeInt, &written))
            << option.field.Name();
    }
    EXPECT_EQ(param.GetTryAgain(), 42);
    EXPECT_EQ(param.GetMenuAccel(), 1);
    EXPECT_EQ(param.GetPlotWait(), 180);
    EXPECT_EQ(param.GetTipIndex(), 1);
    std::int32_t tipIndex = -12345;
    EXPECT_FALSE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, param.GetKeyPath(), L"TipIndex",
                                             CQEXRegeditBase::TypeInt, &tipIndex));
}

// Each rule enables its controls from the page's values; a platform mode
// without a radio is not mode 0, so the countdown stays off.
TEST(CSystemOptionRulesTest, EnablingFollowsThePagesValues)
{
    COwnState state;
    const CSystemParam param;
    Pages pages(param);
    struct Case
    {
        int page;
        const wchar_t* field;
        int value;
        std::vector<int> controls;
        bool enabled;
    };
    const Case cases[] = {
        {Rules::PageStart, L"AutoCADSelUI", 0, {1006, 1213}, true},
        {Rules::PageStart, L"AutoCADSelUI", 1, {1006, 1213}, false},
        {Rules::PageStart, L"AutoCADSelUI", 4, {1006, 1213}, false},
        {Rules::PageStart, L"AutoCADSelUI", 5, {1006, 1213}, false},
        {Rules::PageConfirm, L"ShowPlotWaitUI", 1, {1232, 1235}, true},
        {Rules::PageConfirm, L"ShowPlotWaitUI", 0, {1232, 1235}, false},
        {Rules::PageConfirm, L"ShowTryAgainUI", 1, {1234, 1236}, true},
        {Rules::PageConfirm, L"ShowTryAgainUI", 0, {1234, 1236}, false},
        {Rules::PageLook, L"StatusTime", 1, {1247, 1248}, true},
        {Rules::PageLook, L"StatusTime", 0, {1247, 1248}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.value);
        pages.Page(c.page).SetValue(Field(c.field), c.value);
        const std::map<int, bool> enabled = pages.Enabled(c.page);
        for (int id : c.controls)
        {
            ASSERT_EQ(enabled.count(id), 1u) << id;
            EXPECT_EQ(enabled.at(id), c.enabled) << id;
        }
    }
    // The plot wait's rule leaves the retry's controls alone.
    pages.Page(Rules::PageConfirm).SetValue(Field(L"ShowPlotWaitUI"), 0);
    pages.Page(Rules::PageConfirm).SetValue(Field(L"ShowTryAgainUI"), 1);
    EXPECT_TRUE(pages.Enabled(Rules::PageConfirm).at(1234));
    EXPECT_TRUE(pages.Enabled(Rules::PageExit).empty());
    EXPECT_TRUE(pages.Enabled(Rules::PageColor).empty());
}
