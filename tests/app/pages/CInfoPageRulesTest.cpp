// The sheet-information, text, signature and catalog pages' logic without a
// display: what each value enables, what OK refuses with which message, and
// the user string list from the clipboard or a file to the plug-in's file.
#include <pages/CCatalogPageRules.h>
#include <pages/CFrameInfoPageRules.h>
#include <pages/CMarkPageRules.h>
#include <pages/CTextPageRules.h>
#include <pages/CUserStringList.h>
#include <base/CCodePage.h>
#include <base/CTextFileReader.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int id, bool writable) override { this->writable[id] = writable; }

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
    std::map<int, bool> writable;
};

// One page's exchange and rules, as the page holds them.
struct CLogic
{
    CLogic(void (*bind)(CDataExchange&), void (*add)(CPageRules&))
    {
        bind(dx);
        if (add)
            add(rules);
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    // The refusing row's message, empty when OK passes.
    std::wstring Refusal()
    {
        const int row = rules.CheckApply(dx);
        return row < 0 ? L"" : rules.GetApplyRow(row).message;
    }

    CDataExchange dx;
    CPageRules rules;
};

const CProfileField& Text(const wchar_t* name)
{
    return *kSheetTextBlock.Find(name);
}
}

// "删除文本" needs no text: it disables what makes one on either page, and
// every other mode enables it again.
TEST(CInfoPageRulesTest, TheDeleteModeDisablesWhatMakesTheText)
{
    using R = CFrameInfoPageRules;
    struct Page
    {
        CLogic logic;
        const CProfileField& mode;
        std::vector<int> controls;
    };
    Page pages[] = {
        {CLogic(&R::BindSymbol, &R::AddSymbolRules), R::kSymbolType, {R::IDC_INFO, R::IDC_NUMSHOW, R::IDC_NUMLEN}},
        {CLogic(&R::BindFormula, &R::AddFormulaRules),
         R::kFormulaType,
         {R::IDC_INFO, R::IDC_VIEW, R::IDC_HELP, R::IDC_COMMON}},
    };
    for (Page& page : pages)
        for (int mode = 0; mode < 4; ++mode)
        {
            page.logic.dx.SetValue(page.mode, mode);
            const CRecordedControls controls = page.logic.Enabling();
            EXPECT_EQ(controls.enabled.size(), page.controls.size());
            for (int id : page.controls)
                EXPECT_EQ(controls.enabled.at(id), mode != R::TextDelete) << id << " mode " << mode;
        }
}

// Only the marker itself asks for the list; the pages refuse nothing, and a
// pasted formula keeps one line.
TEST(CInfoPageRulesTest, OnlyTheMarkerItselfAsksForTheList)
{
    using R = CFrameInfoPageRules;
    EXPECT_TRUE(R::IsMarker(L"[用户定义，确定后输入]"));
    EXPECT_EQ(std::wstring(R::kFormats[1]), R::kMarker);
    for (const wchar_t* format : {L"", L"{ri}", L"[用户定义，确定后输入] ", L"a[用户定义，确定后输入]"})
        EXPECT_FALSE(R::IsMarker(format)) << format;
    CLogic symbol(&R::BindSymbol, &R::AddSymbolRules);
    symbol.dx.SetValue(R::kInfo, L"");
    symbol.dx.SetValue(R::kXS, L"abc");
    EXPECT_EQ(symbol.Refusal(), L"");
    EXPECT_EQ(R::OneLine(L"\"第\"&\r\nFilePageIndex()\n"), L"\"第\"&FilePageIndex()");
    const std::wstring codes = R::ControlCodesText();
    EXPECT_EQ(codes.substr(0, codes.find(L'\n')), L"                   控制字符说明                     ");
    EXPECT_EQ(std::count(codes.begin(), codes.end(), L'\n'), 29);
    EXPECT_NE(codes.find(L"\n****************************************************\n字符串控制参数：\n"),
              std::wstring::npos);
}

// Height and width factor are read as the plug-in reads them, the leading
// number or 0, and must be above 0; style, font and layer must name
// something once trimmed, and stay trimmed.
TEST(CInfoPageRulesTest, TheTextPageRefusesWithThePagesTexts)
{
    const std::wstring height = L"文本高度必须大于0，请检查后重新输入！";
    const std::wstring width = L"文本宽高系数必须大于0，请检查后重新输入！";
    struct Case
    {
        const wchar_t* field;
        const wchar_t* value;
        std::wstring refusal;
    };
    const Case cases[] = {
        {L"High", L"0", height},        {L"High", L"-1", height},       {L"High", L"abc", height},
        {L"High", L"inf", height},      {L"High", L"0x10", height},     {L"High", L"0.5", L""},
        {L"High", L"2.5mm", L""},       {L"Fact", L"0", width},         {L"Fact", L"-1", width},
        {L"Fact", L"abc", width},       {L"Fact", L"inf", width},       {L"Fact", L"0x10", width},
        {L"Fact", L"0.5", L""},         {L"Style", L"  ", L"文本样式名称不能为空，请检查后重新输入！"},
        {L"Style", L"\u3000", L"文本样式名称不能为空，请检查后重新输入！"},
        {L"Font", L" \t", L"字体名称不能为空，请检查后重新输入！"},
        {L"ELayer", L"\u3000 ", L"文本图层名称不能为空，请检查后重新输入！"},
    };
    for (const Case& c : cases)
    {
        CLogic page(&CTextPageRules::Bind, &CTextPageRules::AddRules);
        page.dx.SetValue(Text(c.field), c.value);
        EXPECT_EQ(page.Refusal(), c.refusal) << c.field << " " << testing::PrintToString(std::wstring(c.value));
    }
    CLogic page(&CTextPageRules::Bind, &CTextPageRules::AddRules);
    page.dx.SetValue(Text(L"Style"), L" 仿宋 ");
    page.dx.SetValue(Text(L"Font"), L"\u3000宋体\u3000");
    page.dx.SetValue(Text(L"ELayer"), L" TK ");
    EXPECT_EQ(page.Refusal(), L"");
    EXPECT_EQ(page.dx.TextValue(Text(L"Style")), L"仿宋");
    EXPECT_EQ(page.dx.TextValue(Text(L"Font")), L"宋体");
    EXPECT_EQ(page.dx.TextValue(Text(L"ELayer")), L"TK");
}

// "区域居中" takes no alignment point; the twelve options follow HasInfo's
// flags, a short value padded with clear ones and a long one cut.
TEST(CInfoPageRulesTest, TheTextPageAlignmentAndOptions)
{
    CLogic page(&CTextPageRules::Bind, &CTextPageRules::AddRules);
    for (int align : {0, 10, 14, 15})
    {
        page.dx.SetValue(CTextPageRules::kAlign, align);
        const CRecordedControls controls = page.Enabling();
        for (int id : {209, 210, 211})
            EXPECT_EQ(controls.enabled.at(id), align != 15) << align;
    }
    struct Case
    {
        const wchar_t* hasInfo;
        const wchar_t* saved;
    };
    for (const Case& c : {Case{L"100000000000", L"100000000000"}, Case{L"11", L"110000000000"},
                          Case{L"", L"000000000000"}, Case{L"0101010101011111", L"010101010101"},
                          Case{L"1x1", L"101000000000"}})
        EXPECT_EQ(CTextPageRules::HasInfo(CTextPageRules::OptionTicks(c.hasInfo)), c.saved) << c.hasInfo;
}

// A layer with blanks round it is saved trimmed; a ticked blank layer is
// refused, an unticked one taken. The layer and colour controls follow
// their ticks.
TEST(CInfoPageRulesTest, TheSignatureSettingsTrimAndRefuseTheLayer)
{
    using R = CMarkPageRules;
    struct Case
    {
        int hasLayer;
        const wchar_t* layer;
        const wchar_t* saved;
        std::wstring refusal;
    };
    const std::wstring blank = L"图层名称不能为空，请重新输入或不指定图层名称";
    for (const Case& c : {Case{1, L" TK ", L"TK", L""}, Case{1, L"  ", L"", blank}, Case{1, L"\u3000", L"", blank},
                          Case{0, L"  ", L"", L""}, Case{0, L" TK", L"TK", L""}})
    {
        CLogic page(&R::BindSettings, &R::AddSettingRules);
        page.dx.SetValue(R::kHasLayer, c.hasLayer);
        page.dx.SetValue(R::kLayer, c.layer);
        EXPECT_EQ(page.Refusal(), c.refusal) << testing::PrintToString(std::wstring(c.layer));
        EXPECT_EQ(page.dx.TextValue(R::kLayer), c.saved);
    }
    for (int tick : {0, 1})
    {
        CLogic page(&R::BindSettings, &R::AddSettingRules);
        page.dx.SetValue(R::kHasLayer, tick);
        page.dx.SetValue(R::kHasColor, 1 - tick);
        const CRecordedControls controls = page.Enabling();
        EXPECT_EQ(controls.enabled.at(R::IDC_LAYER), tick == 1);
        EXPECT_EQ(controls.enabled.at(R::IDC_LAYER_LABEL), tick == 1);
        EXPECT_EQ(controls.enabled.at(R::IDC_COLOR), tick == 0);
        EXPECT_EQ(controls.enabled.at(R::IDC_COLOR_LABEL), tick == 0);
    }
    EXPECT_TRUE(R::PathFits(std::wstring(259, L'a')));
    EXPECT_FALSE(R::PathFits(std::wstring(260, L'a')));
}

// Without the additional text its eight edits and labels are disabled; the
// page refuses nothing, a start page of 0 or no number included.
TEST(CInfoPageRulesTest, TheCatalogPageDisablesTheAdditionalRegion)
{
    CLogic page(&CCatalogPageRules::Bind, &CCatalogPageRules::AddRules);
    for (int addInfo : {0, 1})
    {
        page.dx.SetValue(CCatalogPageRules::kAddInfo, addInfo);
        const CRecordedControls controls = page.Enabling();
        EXPECT_EQ(controls.enabled.size(), 8u);
        for (int id : {1008, 1009, 1010, 1011, 1018, 1019, 1020, 1021})
            EXPECT_EQ(controls.enabled.at(id), addInfo == 1) << id;
    }
    page.dx.SetValue(*kCatalogProfile.Find(L"Index"), L"abc");
    EXPECT_EQ(page.Refusal(), L"");
}

// The clipboard is cut at LF; a CR before it belongs to the line end, a
// lone CR stays; the rest after the last line end counts when not empty.
TEST(CInfoPageRulesTest, TheClipboardIsCutAtEveryLineEnd)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {L"a\nb*", {L"a", L"b*"}},
        {L"a\r\nb\r\n", {L"a", L"b"}},
        {L"甲\r\n\r\n  丙  ", {L"甲", L"", L"丙"}},
        {L"a\rb\n", {L"a\rb"}},
        {L"a\r\r\nb", {L"a", L"b"}},
        {L"\n", {L""}},
        {L"  ", {L""}},
        {L"", {}},
    };
    for (const Case& c : cases)
    {
        CUserStringList list;
        list.FromText(c.text);
        EXPECT_EQ(list.Texts(), c.texts) << testing::PrintToString(std::wstring(c.text));
    }
    CUserStringList list;
    list.FromText(L"甲\r\n\r\n  丙  ");
    EXPECT_EQ(list.Caption(true), L"文本预览（共有3个，空文本1个，预览前3个）：");
    std::wstring many;
    for (int i = 1; i <= 25; ++i)
        many += std::to_wstring(i) + L"\n";
    list.FromText(many);
    EXPECT_EQ(list.GetCount(), 25);
    EXPECT_EQ(list.GetPreviewCount(), 20);
    EXPECT_EQ(list.Caption(false), L"文本预览（共有25个，空文本0个，预览前20个）");
    // A preview row shows a long text's beginning; the list keeps it whole.
    const std::wstring longest(CUserStringList::PreviewLength, L'长');
    list.FromText(longest + L"\n" + longest + L"尾");
    EXPECT_EQ(list.PreviewText(0), longest);
    EXPECT_EQ(list.PreviewText(1), longest + L"…");
    EXPECT_EQ(list.Texts()[1], longest + L"尾");
}

// A file is UTF-8 when its bytes say so beyond doubt (its mark dropped),
// else GBK, also GBK whose bytes happen to be valid UTF-8; what is not a
// regular file within the reader's bound is refused, the list as it was.
TEST(CInfoPageRulesTest, AFileIsReadAsUtf8OrGbkAndOnlyWhenRegularAndBounded)
{
    const std::string folder = CTestEnv::NewFolder("strings");
    std::string gbk;
    ASSERT_TRUE(CCodePage::ToGbk(L"甲\r\n  乙  \r\n", gbk));
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"utf8.txt", "\xE7\x94\xB2\n  \xE4\xB9\x99  \n\xE4\xB8\x99\n", {L"甲", L"乙", L"丙"}},
        {"bom.txt", "\xEF\xBB\xBF" "a\r\nb", {L"a", L"b"}},
        {"gbk.txt", gbk, {L"甲", L"乙"}},
        {"gbk-valid-utf8.txt", "\xCD\xBC\xD6\xBD\r\n", {L"图纸"}},
        {"empty-last.txt", "a\n\n", {L"a", L""}},
    };
    for (const Case& c : cases)
    {
        const std::string path = folder + "/" + c.name;
        CTestEnv::WriteFile(path, c.bytes);
        CUserStringList list;
        std::wstring why;
        ASSERT_TRUE(list.FromFile(CCodePage::Wide(path), why)) << c.name;
        EXPECT_EQ(list.Texts(), c.texts) << c.name;
    }
    const std::string fifo = folder + "/fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "/huge.txt";
    CTestEnv::WriteFile(huge, "");
    std::filesystem::resize_file(huge, static_cast<uintmax_t>(CTextFileReader::MaxSize) + 1);
    // Neither GBK nor UTF-8 from its second line on.
    const std::string bad = folder + "/bad.txt";
    CTestEnv::WriteFile(bad, "ab\r\ncd\xFF\xFE\r\n");
    // Lines ended by lone CRs: one text would hold them all, and each CR
    // would end a line of the plug-in's file.
    const std::string loneCr = folder + "/mac.txt";
    CTestEnv::WriteFile(loneCr, "a\rb\rc\r");
    // Each refused with why, in the person's words.
    const struct
    {
        std::string path;
        const wchar_t* why;
    } refused[] = {
        {fifo, L"不是普通文件"},
        {huge, L"文件超过64MB"},
        {folder, L"不是普通文件"},
        {folder + "/missing.txt", L"文件不存在或无法打开"},
        {bad, L"第2行不是GBK编码的文本"},
        {loneCr, L"各行以单独的回车符（CR）结束，不是文本文件的行尾（CR LF或LF）"},
    };
    for (const auto& r : refused)
    {
        CUserStringList list;
        list.FromText(L"kept");
        std::wstring why;
        EXPECT_FALSE(list.FromFile(CCodePage::Wide(r.path), why)) << r.path;
        EXPECT_EQ(why, r.why) << r.path;
        EXPECT_EQ(list.Texts(), std::vector<std::wstring>{L"kept"});
    }
    EXPECT_EQ(CUserStringList::CannotOpen(L"/tmp/a.txt", L"不是普通文件"),
              L"文本文件无法打开，请选择其他文件！\n“/tmp/a.txt”：不是普通文件");
}

// The plug-in's file: each text with "*" and CR LF in GBK, written into the
// temporary folder; a character GBK cannot hold is refused naming its entry
// and code point, and a refused folder writes nothing.
TEST(CInfoPageRulesTest, TheListIsWrittenInGbkOrRefused)
{
    const char* before = std::getenv("RUNVALE_TMPDIR");
    const std::string restore = before ? before : "";
    const std::string temp = CTestEnv::NewFolder("tmp") + "/runvale";
    ::setenv("RUNVALE_TMPDIR", temp.c_str(), 1);
    CUserStringList list;
    list.FromText(L"甲\n  乙  \n丙\n");
    std::wstring error;
    ASSERT_TRUE(list.Write(error)) << CCodePage::Utf8(error);
    std::string expected;
    ASSERT_TRUE(CCodePage::ToGbk(L"甲*\r\n乙*\r\n丙*\r\n", expected));
    EXPECT_EQ(CTestEnv::ReadFile(temp + "/QUTString.txt"), expected);

    CUserStringList bad;
    bad.FromText(L"a\nb\U0001F600c\n");
    EXPECT_FALSE(bad.Write(error));
    EXPECT_EQ(error, L"第2个文本“b\U0001F600c”中的字符U+1F600无法保存，请修改后重新选择！");
    EXPECT_EQ(CTestEnv::ReadFile(temp + "/QUTString.txt"), expected);

    // A folder that is a link to elsewhere is refused, never followed.
    const std::string elsewhere = CTestEnv::NewFolder("elsewhere");
    const std::string linked = CTestEnv::NewFolder("linked") + "/runvale";
    ASSERT_EQ(symlink(elsewhere.c_str(), linked.c_str()), 0);
    ::setenv("RUNVALE_TMPDIR", linked.c_str(), 1);
    error.clear();
    EXPECT_FALSE(list.Write(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/QUTString.txt"));
    if (before)
        ::setenv("RUNVALE_TMPDIR", restore.c_str(), 1);
    else
        ::unsetenv("RUNVALE_TMPDIR");
}
