// The naming, sheet count and page setup pages without a display: which
// controls the values enable, what OK refuses with which message, the scale
// list both ways, and what OK takes of the lists the host fills.
#include <pages/CNamingPageRules.h>
#include <pages/CPageSetupRules.h>
#include <pages/CTotalInfoPageRules.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using NR = CNamingPageRules;
using PS = CPageSetupRules;

class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int, bool) override {}
    void SetControlWritable(int, bool) override {}

    std::map<int, bool> enabled;
};

struct CNaming
{
    explicit CNaming(NR::Kind kind)
    {
        NR::Bind(dx, kind);
        NR::AddRules(rules, kind);
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    // The refusal's message, empty when OK is taken.
    std::wstring Refusal()
    {
        const int row = rules.CheckApply(dx);
        return row < 0 ? L"" : rules.GetApplyRow(row).message;
    }

    CDataExchange dx;
    CPageRules rules;
};

struct CPageSetup
{
    CPageSetup()
    {
        PS::Bind(dx);
        PS::AddRules(rules);
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    CDataExchange dx;
    CPageRules rules;
};
}

// The name and folder controls only for the common folder, and on the plot
// page only when plotting to files; the radios there only then too.
TEST(CNamingPageRulesTest, TheModeAndTheSwitchEnableTheNameControls)
{
    struct Case
    {
        NR::Kind kind;
        int toFile;
        int indexType;
        bool radios;
        bool names;
    } cases[] = {
        {NR::Split, 0, 0, true, true},  {NR::Split, 0, 1, true, false}, {NR::Export, 0, 0, true, true},
        {NR::Export, 0, 1, true, false}, {NR::Plot, 1, 0, true, true},  {NR::Plot, 1, 1, true, false},
        {NR::Plot, 0, 0, false, false},  {NR::Plot, 0, 1, false, false},
    };
    for (const Case& c : cases)
    {
        CNaming page(c.kind);
        if (c.kind == NR::Plot)
            page.dx.SetValue(NR::kToFile, c.toFile);
        page.dx.SetValue(NR::kIndexType, c.indexType);
        const CRecordedControls controls = page.Enabling();
        for (int id : {NR::IDC_TITLE, NR::IDC_TITLE_LABEL, NR::IDC_PATH_LABEL, NR::IDC_PATH, NR::IDC_TITLE_HINT,
                       NR::IDC_BROWSE})
            EXPECT_EQ(controls.enabled.at(id), c.names) << c.kind << c.toFile << c.indexType << " " << id;
        for (int id : {NR::IDC_COMMON, NR::IDC_SEPARATE})
        {
            if (c.kind == NR::Plot)
                EXPECT_EQ(controls.enabled.at(id), c.radios) << id;
            else
                EXPECT_EQ(controls.enabled.count(id), 0u) << id;
        }
    }
}

// The page's messages in their order; beside the drawings and on the plot
// page plotting to the printer nothing is looked at. A title or folder the
// command would refuse is refused here under the page's captions.
TEST(CNamingPageRulesTest, OkRefusesWhatTheCommandCouldNotName)
{
    const std::wstring longFolder = L"/" + std::wstring(258, L'd');
    struct Case
    {
        NR::Kind kind;
        int toFile;
        int indexType;
        const wchar_t* title;
        std::wstring folder;
        std::wstring message;
        const wchar_t* caption;
    } cases[] = {
        {NR::Split, 0, 0, L"QEX_*", L"/out", L"", nullptr},
        {NR::Split, 0, 0, L"A*-*", longFolder, L"", nullptr},
        {NR::Split, 0, -1, L"QEX_*", L"/out", L"请选择拆分文件命名方式，推荐文件名称＋序号方式", L"没有选择拆分文件"},
        {NR::Export, 0, -1, L"QEX_*", L"/out", L"请选择输出文件命名方式，推荐文件名称＋序号方式", L"没有选择输出文件"},
        {NR::Plot, 1, -1, L"QEX_*", L"/out", L"请选择打印文件命名方式，推荐文件名称＋序号方式", L"没有选择打印文件"},
        {NR::Split, 0, 0, L"QEX", L"/out", L"拆分文件命名错误，文件名称中找不到代表序号的符号*", NR::kNamingCaption},
        {NR::Export, 0, 0, L"QEX", L"", L"输出文件命名错误，文件名称中找不到代表序号的符号*", NR::kNamingCaption},
        {NR::Plot, 1, 0, L"QEX", L"/out", L"打印文件命名错误，文件名称中找不到代表序号的符号*", NR::kNamingCaption},
        {NR::Split, 0, 0, L"QEX_*", L"", L"拆分文件路径错误，请重新输入拆分文件路径", NR::kPathCaption},
        {NR::Export, 0, 0, L"QEX_*", L"", L"输出文件路径错误，请重新输入输出文件路径", NR::kPathCaption},
        {NR::Plot, 1, 0, L"QEX_*", L"", L"打印文件路径错误，请重新输入打印文件路径", NR::kPathCaption},
        // What the command refuses: a folder that is no absolute path or
        // holds a line end, a title that climbs out of the folder.
        {NR::Plot, 1, 0, L"QEX_*", L"C:\\QEXPlot",
         L"打印文件路径错误，请重新输入打印文件路径\n文件路径必须是绝对路径，并且不能含有控制字符或换行符。",
         NR::kPathCaption},
        {NR::Export, 0, 0, L"QEX_*", L"/out\nx",
         L"输出文件路径错误，请重新输入输出文件路径\n文件路径必须是绝对路径，并且不能含有控制字符或换行符。",
         NR::kPathCaption},
        {NR::Split, 0, 0, L"../QEX_*", L"/out", L"拆分文件命名错误。\n文件名称不能含有路径、控制字符或换行符。",
         NR::kNamingCaption},
        {NR::Plot, 1, 0, L"a\t*", L"/out", L"打印文件命名错误。\n文件名称不能含有路径、控制字符或换行符。",
         NR::kNamingCaption},
        // Beside the drawings, and plotting to the printer, anything goes.
        {NR::Split, 0, 1, L"", L"", L"", nullptr},
        {NR::Export, 0, 1, L"../x", L"rel", L"", nullptr},
        {NR::Plot, 1, 1, L"", L"C:\\QEXPlot", L"", nullptr},
        {NR::Plot, 0, 0, L"", L"", L"", nullptr},
        {NR::Plot, 0, -1, L"", L"", L"", nullptr},
    };
    for (const Case& c : cases)
    {
        CNaming page(c.kind);
        if (c.kind == NR::Plot)
            page.dx.SetValue(NR::kToFile, c.toFile);
        page.dx.SetValue(NR::kIndexType, c.indexType);
        page.dx.SetValue(NR::kFileTitle, c.title);
        page.dx.SetValue(NR::kFilePath, c.folder);
        const int row = page.rules.CheckApply(page.dx);
        EXPECT_EQ(page.Refusal(), c.message) << c.kind << " " << c.indexType << " " << c.title;
        if (c.caption && row >= 0)
        {
            EXPECT_EQ(page.rules.GetApplyRow(row).caption, c.caption);
        }
    }
}

TEST(CNamingPageRulesTest, TheFileTypesNameTheirExtensionsAndAChosenFolderFitsTheProfile)
{
    const wchar_t* extensions[] = {L"wmf", L"sat", L"stl", L"eps", L"dxx", L"bmp", L"3ds", L"dwg"};
    for (size_t i = 0; i < NR::kFileTypes.size(); ++i)
    {
        EXPECT_EQ(std::wstring(NR::kFileTypes[i].extension), extensions[i]);
        EXPECT_NE(std::wstring(NR::kFileTypes[i].item).find(std::wstring(L"*.") + extensions[i]), std::wstring::npos);
    }
    EXPECT_EQ(NR::CheckChosenFolder(L"/" + std::wstring(258, L'f')), L"");
    EXPECT_EQ(NR::CheckChosenFolder(L"/" + std::wstring(259, L'f')), L"文件路径超过259个字符，请重新选择文件目录！");
}

// Any template is taken, an empty one too; a control character is not.
TEST(CTotalInfoPageRulesTest, AnyTemplateWithoutAControlCharacterIsTaken)
{
    CDataExchange dx;
    CPageRules rules;
    CTotalInfoPageRules::Bind(dx);
    CTotalInfoPageRules::AddRules(rules);
    const CProfileField& f2 = *CTotalInfoPageRules::kTemplates[1].field;
    for (const wchar_t* text : {L"", L"共[N]页,累计[TE]页", L"[TS]～[TE]"})
    {
        dx.SetValue(f2, text);
        EXPECT_EQ(rules.CheckApply(dx), -1) << text;
    }
    dx.SetValue(f2, L"共[N]页\n");
    const int row = rules.CheckApply(dx);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rules.GetApplyRow(row).message, L"“图幅个数等于1时，信息格式”中含有控制字符或换行符，请重新输入！");
    EXPECT_EQ(rules.GetApplyRow(row).control, CTotalInfoPageRules::IDC_ONE);
}

TEST(CPageSetupRulesTest, TheScaleListFollowsMMAndPicUnitAndSetsThem)
{
    struct Case
    {
        const wchar_t* mm;
        const wchar_t* unit;
        int item;
        const wchar_t* mmAfter;
        const wchar_t* unitAfter;
    } cases[] = {
        {L"1", L"50", 11, L"1", L"50"},      {L"3", L"7", PS::kCustomScale, L"3", L"7"},
        {L"0", L"50", PS::kFitScale, L"0", L"0"}, {L"abc", L"1", PS::kFitScale, L"0", L"0"},
        {L"1", L"1", 2, L"1", L"1"},         {L"100", L"1", 17, L"100", L"1"},
        {L"1.0", L"1", PS::kCustomScale, L"1.0", L"1"}, {L"1", L"", PS::kFitScale, L"0", L"0"},
        {L"2", L"1", 13, L"2", L"1"},
    };
    for (const Case& c : cases)
    {
        CDataExchange dx;
        PS::Bind(dx);
        dx.SetValue(PS::kMM, c.mm);
        dx.SetValue(PS::kPicUnit, c.unit);
        const int item = PS::ScaleItem(c.mm, c.unit);
        EXPECT_EQ(item, c.item) << c.mm << ":" << c.unit;
        PS::TakeScale(item, dx);
        EXPECT_EQ(dx.TextValue(PS::kMM), c.mmAfter);
        EXPECT_EQ(dx.TextValue(PS::kPicUnit), c.unitAfter);
    }
    // Each listed ratio sets its two sides.
    for (int item = PS::kFirstRatio; item < static_cast<int>(PS::kScales.size()); ++item)
    {
        CDataExchange dx;
        PS::Bind(dx);
        PS::TakeScale(item, dx);
        EXPECT_EQ(dx.TextValue(PS::kMM) + L":" + dx.TextValue(PS::kPicUnit), PS::kScales[item]);
        EXPECT_EQ(PS::ScaleItem(dx.TextValue(PS::kMM), dx.TextValue(PS::kPicUnit)), item);
    }
}

// The file and chooser only in mode 2; the local values only in mode 3,
// the offsets not when centred, the ratio edits only with "自定义". The
// device and direction lists are in no row: never disabled.
TEST(CPageSetupRulesTest, TheModeCentringAndScaleEnableTheirControls)
{
    struct Case
    {
        int type;
        int center;
        int scale;
        bool file, local, offsets, ratio;
    } cases[] = {
        {0, 0, 0, false, false, false, false}, {1, 0, 0, false, false, false, false},
        {2, 0, 0, true, false, false, false},  {3, 0, 0, false, true, true, true},
        {3, 1, 0, false, true, false, true},   {3, 0, 12, false, true, true, false},
        {3, 1, 1, false, true, false, false},  {-1, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        CPageSetup page;
        page.dx.SetValue(PS::kPageType, c.type);
        page.dx.SetValue(PS::kPCenter, c.center);
        page.dx.SetValue(PS::kScale, c.scale);
        const CRecordedControls controls = page.Enabling();
        for (int id : {PS::IDC_FILE_LABEL, PS::IDC_FILE, PS::IDC_SETUP_LABEL, PS::IDC_SETUP, PS::IDC_READ})
            EXPECT_EQ(controls.enabled.at(id), c.file) << c.type << " " << id;
        for (int id : {PS::IDC_STYLE_LABEL, PS::IDC_STYLE, PS::IDC_PAPER_LABEL, PS::IDC_PAPER, PS::IDC_SCALE_LABEL,
                       PS::IDC_SCALE, PS::IDC_MM_LABEL, PS::IDC_UNIT_LABEL, PS::IDC_OFFSET_LABEL, PS::IDC_CENTER,
                       PS::IDC_LANDSCAPE, PS::IDC_PORTRAIT})
            EXPECT_EQ(controls.enabled.at(id), c.local) << c.type << " " << id;
        for (int id : {PS::IDC_X_LABEL, PS::IDC_OX, PS::IDC_Y_LABEL, PS::IDC_OY})
            EXPECT_EQ(controls.enabled.at(id), c.offsets) << c.type << c.center << " " << id;
        for (int id : {PS::IDC_MM, PS::IDC_UNIT})
            EXPECT_EQ(controls.enabled.at(id), c.ratio) << c.type << c.scale << " " << id;
        EXPECT_EQ(controls.enabled.count(PS::IDC_DEVICE), 0u);
        EXPECT_EQ(controls.enabled.count(PS::IDC_DIRECT), 0u);
    }
}

// Only the local values need a device past "无", a style table and a
// paper, each with its message; in the other modes a list without a choice
// keeps the job's value and one with a choice gives its text.
TEST(CPageSetupRulesTest, OnlyTheLocalValuesNeedTheThreeLists)
{
    const PS::Choice none;
    const PS::Choice first{0, L"无"};
    const PS::Choice pdf{1, L"PDF.pc3"};
    const PS::Choice style{0, L"acad.ctb"};
    const PS::Choice paper{2, L"ISO A3 (420.00 x 297.00 毫米)"};
    const PS::Choice longName{0, std::wstring(260, L'p')};
    struct Case
    {
        int type;
        PS::Choice device, style, paper;
        const wchar_t* caption;   // null: taken
    } cases[] = {
        {3, pdf, style, paper, nullptr},
        {3, first, style, paper, L"没有选择打印设备"},
        {3, none, style, paper, L"没有选择打印设备"},
        {3, pdf, none, paper, L"没有选择打印样式"},
        {3, pdf, style, none, L"没有选择纸张大小"},
        {0, first, none, none, nullptr},
        {1, none, none, none, nullptr},
        {2, pdf, style, none, nullptr},
        {2, longName, style, paper, L"页面设置"},
        {3, pdf, style, longName, L"页面设置"},
    };
    for (const Case& c : cases)
    {
        const PS::Refusal* refusal = PS::CheckLists(c.type, c.device, c.style, c.paper);
        if (!c.caption)
        {
            EXPECT_EQ(refusal, nullptr) << c.type << " " << c.device.index;
            continue;
        }
        ASSERT_NE(refusal, nullptr) << c.type << " " << c.device.index;
        EXPECT_EQ(refusal->caption, c.caption);
    }
    EXPECT_EQ(PS::CheckLists(3, first, style, paper)->message,
              L"采用本地页面设置情况下必须选择打印机，请在打印设备列表中选择打印机");

    CDataExchange dx;
    PS::Bind(dx);
    dx.SetValue(PS::kDevice, L"无");
    dx.SetValue(PS::kStyleTable, L"monochrome.ctb");
    dx.SetValue(PS::kPageSize, L"A3");
    PS::TakeLists(dx, pdf, none, none);
    EXPECT_EQ(dx.TextValue(PS::kDevice), L"PDF.pc3");
    EXPECT_EQ(dx.TextValue(PS::kStyleTable), L"monochrome.ctb");
    EXPECT_EQ(dx.TextValue(PS::kPageSize), L"A3");
    PS::TakeLists(dx, none, style, paper);
    EXPECT_EQ(dx.TextValue(PS::kDevice), L"PDF.pc3");
    EXPECT_EQ(dx.TextValue(PS::kStyleTable), L"acad.ctb");
    EXPECT_EQ(dx.TextValue(PS::kPageSize), L"ISO A3 (420.00 x 297.00 毫米)");
}

TEST(CPageSetupRulesTest, AListShowsItsItemMatchingTheValueIgnoringCaseElseTheFirst)
{
    const std::vector<std::wstring> devices = {L"无", L"PDF.pc3", L"PNG.pc3"};
    EXPECT_EQ(PS::MatchItem(devices, L"png.PC3"), 2);
    EXPECT_EQ(PS::MatchItem(devices, L"PNG"), 0);
    EXPECT_EQ(PS::MatchItem(devices, L""), 0);
    EXPECT_EQ(PS::MatchItem({}, L"PDF.pc3"), -1);
}

// No mode and mode 2 without a file are refused with their messages; the
// local texts with a control character only in mode 3.
TEST(CPageSetupRulesTest, OkRefusesNoModeAndAPageSetupWithoutItsFile)
{
    struct Case
    {
        int type;
        const wchar_t* file;
        const wchar_t* mm;
        const wchar_t* caption;
    } cases[] = {
        {-1, L"", L"1", L"没有选择页面设置"}, {2, L"", L"1", L"没有选择页面设置文件"},
        {2, L"/d/setups.dwg", L"1", nullptr}, {0, L"", L"1", nullptr},
        {3, L"", L"1\n", L"页面设置"},         {1, L"", L"1\n", nullptr},
    };
    for (const Case& c : cases)
    {
        CPageSetup page;
        page.dx.SetValue(PS::kPageType, c.type);
        page.dx.SetValue(PS::kFileName, c.file);
        page.dx.SetValue(PS::kMM, c.mm);
        const int row = page.rules.CheckApply(page.dx);
        if (!c.caption)
        {
            EXPECT_EQ(row, -1) << c.type;
            continue;
        }
        ASSERT_GE(row, 0) << c.type;
        EXPECT_EQ(page.rules.GetApplyRow(row).caption, c.caption);
    }
}
