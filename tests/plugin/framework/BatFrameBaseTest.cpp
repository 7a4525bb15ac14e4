/*
 * Tests BatFrameBase's settings, layout list, layout filters, frame margins and temporary folder.
 * Profile tests write values with WriteProfileInt or WriteProfileString under the key set by
 * SetCommandKey, then call ReadFrameParameters and check the fields through member pointers.
 * Layout tests put a drawing built by CAcDbFixture into the host's documents and call
 * GetLayoutNames first, because GetLayoutBlockId, SetCurrentLayout and the filters all index into
 * m_LayoutNames. Filter and margin tests set fields directly and need only a CHostContext, while
 * the fixture gives each of its tests a new registry.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayoutManager.h>
#include <framework/BatFrameBase.h>
#include <shared/ExportProfile.h>
#include <shared/TotalProfile.h>
#include "CAcDbFixture.h"
#include "CAcDbWholeCheck.h"
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class BatFrameBaseTest : public ::testing::Test
{
protected:
    // A new registry for each test, so values written by one test are never read by the next.
    void SetUp() override { CTestEnv::NewRegistry(); }

    CHostContext m_host;
};

// Pairs a pointer to a BatFrameBase member with the value it should hold, so one loop can check
// many fields through frame.*field.
struct IntValue
{
    int BatFrameBase::*field;
    int expected;
};
struct TextValue
{
    std::wstring BatFrameBase::*field;
    const wchar_t* expected;
};

TEST_F(BatFrameBaseTest, AnEmptyProfileGivesTheDefaults)
{
    // Before any read, TKWidth and Layer are empty but HasMode already holds 1.
    BatFrameBase frame;
    EXPECT_TRUE(frame.TKWidth.empty());
    EXPECT_TRUE(frame.Layer.empty());
    EXPECT_EQ(frame.HasMode, 1);
    frame.SetCommandKey(kTotalProfile);
    frame.ReadFrameParameters();
    // With nothing stored, most integer settings read as 0; HasMode, FrameSize, LayoutType and
    // LayoutNameAlpha read as 1.
    const IntValue ints[] = {
        {&BatFrameBase::HasMode, 1},     {&BatFrameBase::HasPaper, 0},   {&BatFrameBase::PaperPart, 0},
        {&BatFrameBase::FrameType, 0},   {&BatFrameBase::FrameSize, 1},  {&BatFrameBase::FrameLC, 0},
        {&BatFrameBase::FrameProp, 0},   {&BatFrameBase::FrameColor, 0}, {&BatFrameBase::FrameSortType, 0},
        {&BatFrameBase::LayoutType, 1},  {&BatFrameBase::LayoutNameEuqal, 0},
        {&BatFrameBase::LayoutNameAlpha, 1},
    };
    for (const IntValue& v : ints)
        EXPECT_EQ(frame.*v.field, v.expected);
    // Text defaults: a 385 by 277 frame, "*" for layer, block and file, a left margin of 10 and no
    // other margins.
    const TextValue texts[] = {
        {&BatFrameBase::TKWidth, L"385"}, {&BatFrameBase::TKHeigh, L"277"}, {&BatFrameBase::Layer, L"*"},
        {&BatFrameBase::Block, L"*"},     {&BatFrameBase::File, L"*"},      {&BatFrameBase::Left, L"10"},
        {&BatFrameBase::Right, L"0"},     {&BatFrameBase::Top, L"0"},       {&BatFrameBase::Bottom, L"0"},
        {&BatFrameBase::LayoutName, L""},
    };
    for (const TextValue& v : texts)
        EXPECT_EQ(frame.*v.field, v.expected);
}

TEST_F(BatFrameBaseTest, StoredValuesAreReadAndNamesUpperCased)
{
    BatFrameBase frame;
    frame.SetCommandKey(kExportProfile);
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"HasPaper").Name(), 1));
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"PaperPart").Name(), 1));
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"FrameSortType").Name(), 7));
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"LayoutNameAlpha").Name(), 0));
    // FrameType is stored as a string, so the integer read fails; the 5 set below then becomes 0,
    // showing that a failed read gives the default rather than keeping the old value.
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"FrameType").Name(), L"2"));   // another type: unreadable
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"Layer").Name(), L"tk_图框"));
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"Block").Name(), L"a3"));
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"File").Name(), L"d:\\frames\\tk.dwg"));
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"LayoutName").Name(), L"sheet,b"));
    ASSERT_TRUE(frame.WriteProfileString(kFrameBlock.Field(L"TKWidth").Name(), L"420"));
    frame.FrameType = 5;
    frame.ReadFrameParameters();
    // Layer, Block and File come back upper-cased, while LayoutName and TKWidth keep their stored
    // text.
    EXPECT_EQ(frame.HasPaper, 1);
    EXPECT_EQ(frame.PaperPart, 1);
    EXPECT_EQ(frame.FrameSortType, 7);
    EXPECT_EQ(frame.LayoutNameAlpha, 0);
    EXPECT_EQ(frame.FrameType, 0);
    EXPECT_EQ(frame.Layer, L"TK_图框");
    EXPECT_EQ(frame.Block, L"A3");
    EXPECT_EQ(frame.File, L"D:\\FRAMES\\TK.DWG");
    EXPECT_EQ(frame.LayoutName, L"sheet,b");
    EXPECT_EQ(frame.TKWidth, L"420");
}

TEST_F(BatFrameBaseTest, TheBlockCanComeFromAnotherKeyWithAValueReadAfterPaperPart)
{
    BatFrameBase frame;
    frame.SetCommandKey(L"QUT_YHDYML");
    // PaperPart and FrameType stored under the other key, and a different FrameType, 1, under the
    // command key.
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"PaperPart").Name(), 1, L"TOOL.DLL\\2"));
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"FrameType").Name(), 3, L"TOOL.DLL\\2"));
    ASSERT_TRUE(frame.WriteProfileInt(kFrameBlock.Field(L"FrameType").Name(), 1));
    int paperPartSeen = -1;
    int frameTypeSeen = -1;
    // The callback runs after PaperPart has been read but before FrameType: it sees PaperPart 1
    // from the other key and FrameType still 0, and the final FrameType is 3 from the other key,
    // not 1.
    frame.ReadFrameParameters(L"TOOL.DLL\\2", [&] {
        paperPartSeen = frame.PaperPart;
        frameTypeSeen = frame.FrameType;
    });
    EXPECT_EQ(paperPartSeen, 1);
    EXPECT_EQ(frameTypeSeen, 0);
    EXPECT_EQ(frame.FrameType, 3);
}

// A drawing whose layouts stand in the dictionary apart from their tab order,
// two of them with the same one.
class BatFrameBaseLayoutTest : public BatFrameBaseTest
{
protected:
    void SetUp() override
    {
        BatFrameBaseTest::SetUp();
        CAcDbFixture::Drawing drawing;
        // Tab orders 2, 2, 1, 3: SheetA and SheetB share order 2 and stand in the dictionary
        // before the order-1 layout.
        drawing.layouts = {{"SheetA", 2}, {"SheetB", 2}, {"\\U+5E03\\U+5C401", 1}, {"Last", 3}};
        m_db = std::make_shared<AcDbDatabase>();
        // The document is added to the host so that it is the current drawing GetLayoutNames
        // reads.
        ASSERT_EQ(m_db->readDxfBytes(CAcDbFixture::R2000(drawing), L"layouts.dxf"), Acad::eOk);
        m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/tmp/layouts.dxf", m_db));
    }

    std::shared_ptr<AcDbDatabase> m_db;
};

TEST_F(BatFrameBaseLayoutTest, NamesStandInTabOrderAndEqualOrdersKeepTheDictionarysOrder)
{
    BatFrameBase frame;
    frame.m_LayoutNames = {L"stale"};
    // GetLayoutNames replaces the stale entry: model space first, then order 1, then SheetA and
    // SheetB in dictionary order, then Last.
    ASSERT_TRUE(frame.GetLayoutNames());
    EXPECT_EQ(frame.m_LayoutNames,
              (std::vector<std::wstring>{L"Model", L"布局1", L"SheetA", L"SheetB", L"Last"}));
}

TEST_F(BatFrameBaseLayoutTest, EachLayoutGivesItsBlockAndCanBeMadeCurrent)
{
    BatFrameBase frame;
    ASSERT_TRUE(frame.GetLayoutNames());
    EXPECT_EQ(frame.GetLayoutBlockId(0), m_db->modelSpaceId());
    EXPECT_EQ(frame.GetLayoutBlockId(2), m_db->paperSpaceId());   // SheetA, the first in the dictionary
    std::vector<AcDbObjectId> blocks;
    // Every index gives a distinct, non-null block, and SetCurrentLayout(i) makes that layout
    // active and its block the current space.
    for (int i = 0; i < static_cast<int>(frame.m_LayoutNames.size()); ++i)
    {
        AcDbObjectId block = frame.GetLayoutBlockId(i);
        EXPECT_FALSE(block.isNull()) << i;
        for (const AcDbObjectId& earlier : blocks)
            EXPECT_NE(block, earlier) << i;
        blocks.push_back(block);

        frame.SetCurrentLayout(i);
        EXPECT_EQ(m_db->layoutManager().getActiveLayoutName(), frame.m_LayoutNames[static_cast<size_t>(i)]);
        EXPECT_EQ(m_db->currentSpaceId(), block) << i;
    }
    // Indexes outside 0 to 4 give a null id.
    EXPECT_TRUE(frame.GetLayoutBlockId(5).isNull());
    EXPECT_TRUE(frame.GetLayoutBlockId(-1).isNull());
    // After an index past the end, Last, made current by the loop's final step, is still active.
    frame.SetCurrentLayout(9);
    EXPECT_EQ(m_db->layoutManager().getActiveLayoutName(), L"Last");
    // The block is found through the name held in m_LayoutNames, so a name the drawing lacks gives
    // a null id.
    frame.m_LayoutNames[1] = L"gone";
    EXPECT_TRUE(frame.GetLayoutBlockId(1).isNull());
}

// Frame commands take the first name for model space, so it leads however
// the drawing numbers its tabs or orders its layout dictionary.
TEST_F(BatFrameBaseTest, ModelSpaceLeadsTheLayoutNamesWhateverTabOrderAPaperLayoutHas)
{
    // modelLayoutLast places the model layout after the paper layouts in the drawing's layout
    // dictionary.
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, int>> layouts;
        bool modelLayoutLast;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"a paper layout of tab order 0 named before model space", {{"Layout1", 0}}, true, {L"Model", L"Layout1"}},
        {"two of tab order 0", {{"Layout1", 0}, {"Layout2", 0}}, true, {L"Model", L"Layout1", L"Layout2"}},
        {"model space named first", {{"Layout1", 0}}, false, {L"Model", L"Layout1"}},
        {"tab orders against the dictionary's order", {{"B", 2}, {"A", 1}}, true, {L"Model", L"A", L"B"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAcDbFixture::Drawing drawing;
        drawing.layouts = c.layouts;
        drawing.modelLayoutLast = c.modelLayoutLast;
        // Each drawing is read from DXF, saved through CAcDbWholeCheck and read back with
        // readDwgFile, so the names come from a saved file.
        const std::string before = CAcDbFixture::R2000(drawing);
        AcDbDatabase made;
        ASSERT_EQ(made.readDxfBytes(before, L"tabs.dxf"), Acad::eOk);
        CAcDbWholeCheck check("tabs");
        const std::wstring saved = CFilePath::FromNative(check.Add(made, check.Input("before.dxf", before), "tabs.dxf"));
        check.Finish();
        auto db = std::make_shared<AcDbDatabase>();
        ASSERT_EQ(db->readDwgFile(saved), Acad::eOk);
        // Added through acDocManager and closed at the end of each case, so the next case's
        // drawing is the current one.
        AcApDocument* document = acDocManager->AddDocument(std::make_unique<AcApDocument>(saved, db));
        BatFrameBase frame;
        EXPECT_TRUE(frame.GetLayoutNames());
        EXPECT_EQ(frame.m_LayoutNames, c.expected);
        EXPECT_EQ(frame.GetLayoutBlockId(0), db->modelSpaceId());
        acDocManager->CloseDocument(document);
    }
}

TEST_F(BatFrameBaseTest, WithoutADrawingThereAreNoLayouts)
{
    // With no current document, GetLayoutNames fails and leaves the list empty, GetLayoutBlockId
    // gives a null id, and SetCurrentLayout(0) must simply return.
    ASSERT_EQ(acDocManager->curDocument(), nullptr);
    BatFrameBase frame;
    EXPECT_FALSE(frame.GetLayoutNames());
    EXPECT_TRUE(frame.m_LayoutNames.empty());
    EXPECT_TRUE(frame.GetLayoutBlockId(0).isNull());
    frame.SetCurrentLayout(0);
}

// LayoutName is a comma list; LayoutNameEuqal 1 asks for a whole-name match, 0 for containment;
// LayoutType 1 excludes the listed names, 0 includes only them; LayoutNameAlpha 1 compares with
// case. Each listed name is trimmed of spaces, tabs and ideographic spaces and empty tokens are
// dropped, but the layout's own name is not trimmed: "A , B" gives "A", which "A " contains, while
// " A" never equals "A".
TEST(BatFrameBaseFilterTest, LayoutNameFilter)
{
    CHostContext host;
    struct Case
    {
        const wchar_t* list;
        int equal;
        int type;
        int alpha;
        const wchar_t* layout;
        bool selected;
    };
    const Case cases[] = {
        {L"", 0, 1, 1, L"Layout1", true},            // nothing listed, nothing excluded
        {L"", 0, 0, 1, L"Layout1", false},           // nothing listed, nothing included
        {L"", 1, 0, 1, L"", false},
        {L"A,,B,", 1, 0, 1, L"A", true},             // empty tokens dropped
        {L"A,,B,", 1, 0, 1, L"B", true},
        {L"A,,B,", 1, 0, 1, L"", false},
        {L",,", 1, 0, 1, L"", false},
        {L"A,,B,", 1, 1, 1, L"B", false},
        {L"A,,B,", 1, 1, 1, L"C", true},
        {L"Layout", 0, 0, 1, L"Layout1", true},      // contained
        {L"Layout", 1, 0, 1, L"Layout1", false},     // not equal
        {L"layout", 0, 0, 0, L"Layout1", true},      // case aside
        {L"layout", 0, 0, 1, L"Layout1", false},     // with case
        {L"layout1", 1, 0, 0, L"LAYOUT1", true},
        {L" A", 1, 0, 1, L"A", true},                // each name trimmed
        {L"A, B", 1, 0, 1, L"B", true},
        {L"A,\tB\u3000", 1, 0, 1, L"B", true},
        {L"A , B", 0, 0, 1, L"A ", true},            // "A" contained
        {L"x, A", 1, 0, 1, L" A", false},
        {L"A, ,B", 1, 0, 1, L"", false},             // a blank name is no name
        {L"图纸", 0, 0, 0, L"施工图纸一", true},
        {L"图纸", 0, 1, 0, L"施工图纸一", false},
    };
    for (const Case& c : cases)
    {
        BatFrameBase frame;
        frame.LayoutName = c.list;
        frame.LayoutNameEuqal = c.equal;
        frame.LayoutType = c.type;
        frame.LayoutNameAlpha = c.alpha;
        frame.m_LayoutNames = {L"Model", c.layout};
        EXPECT_EQ(frame.IsLayoutSelected(1), c.selected)
            << c.list << " " << c.equal << c.type << c.alpha << " " << c.layout;
        // Index 2 is past the two names, so it is never selected.
        EXPECT_FALSE(frame.IsLayoutSelected(2));
    }
}

// Model space, index 0, is walked exactly when HasMode is 1; paper layouts need HasPaper, and the
// Layout1 name filter applies to them only when PaperPart is 1.
TEST(BatFrameBaseFilterTest, WalkedLayouts)
{
    CHostContext host;
    struct Case
    {
        int hasMode;
        int hasPaper;
        int paperPart;
        int layoutType;
        std::vector<bool> walked;   // Model, Layout1, Sheet
    };
    const Case cases[] = {
        {1, 0, 0, 1, {true, false, false}},
        {0, 0, 0, 1, {false, false, false}},
        {0, 1, 0, 0, {false, true, true}},   // the filter is off without PaperPart
        {1, 1, 1, 1, {true, false, true}},   // Layout1 excluded
        {1, 1, 1, 0, {true, true, false}},   // only Layout1 included
        {0, 0, 1, 0, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        BatFrameBase frame;
        frame.HasMode = c.hasMode;
        frame.HasPaper = c.hasPaper;
        frame.PaperPart = c.paperPart;
        frame.LayoutType = c.layoutType;
        frame.LayoutName = L"Layout1";
        frame.LayoutNameEuqal = 1;
        frame.m_LayoutNames = {L"Model", L"Layout1", L"Sheet"};
        for (size_t i = 0; i < c.walked.size(); ++i)
            EXPECT_EQ(frame.IsLayoutWalked(static_cast<int>(i)), c.walked[i])
                << c.hasMode << c.hasPaper << c.paperPart << c.layoutType << " layout " << i;
        // Index 3 is past the three names, so it is never walked.
        EXPECT_FALSE(frame.IsLayoutWalked(3));
    }
}

TEST(BatFrameBaseMarginTest, FrameWindows)
{
    CHostContext host;
    struct Case
    {
        int frameType;
        const wchar_t* left;
        const wchar_t* bottom;
        double lx, ly, ux, uy;
    };
    // The pad added on every side is the window's width, margins included, over 380: 380 / 380 = 1
    // without margins, and 390 / 380 once the left margin of 10 widens 380 to 390.
    const double d0 = 380.0 / 380.0;
    const double d2 = 390.0 / 380.0;
    // Margins count only for frame types 2 and 3. A margin string is read by its leading number:
    // "abc" gives 0 and "2.5mm" gives 2.5, which lowers the bottom but leaves the width, and so
    // the pad, unchanged.
    const Case cases[] = {
        {0, L"10", L"0", -d0, -d0, 380 + d0, 100 + d0},
        {1, L"10", L"5", -d0, -d0, 380 + d0, 100 + d0},   // margins only for polylines and lines
        {2, L"10", L"0", -10 - d2, -d2, 380 + d2, 100 + d2},
        {3, L"10", L"0", -10 - d2, -d2, 380 + d2, 100 + d2},
        {3, L"abc", L"2.5mm", -d0, -2.5 - d0, 380 + d0, 100 + d0},   // no leading number counts as 0
    };
    for (const Case& c : cases)
    {
        BatFrameBase frame;
        frame.FrameType = c.frameType;
        frame.Left = c.left;
        frame.Bottom = c.bottom;
        frame.Right = L"0";
        frame.Top = L"0";
        frame.m_LowerCorners = {AcGePoint3d(0, 0, 0)};
        frame.m_UpperCorners = {AcGePoint3d(380, 100, 0)};
        AcGePoint3d lower;
        AcGePoint3d upper;
        frame.GetFrameWindow(0, lower, upper);
        EXPECT_DOUBLE_EQ(lower.x, c.lx) << c.frameType << c.left;
        EXPECT_DOUBLE_EQ(lower.y, c.ly) << c.frameType << c.left;
        EXPECT_DOUBLE_EQ(upper.x, c.ux) << c.frameType << c.left;
        EXPECT_DOUBLE_EQ(upper.y, c.uy) << c.frameType << c.left;
        // GetFrameWindow works on copies; the corner lists keep their values.
        EXPECT_EQ(frame.m_LowerCorners[0].x, 0.0);   // the lists stay as found
    }
}

// Left and bottom margins are subtracted from the lower corner and right and top margins added to
// the upper one, with leading spaces accepted: 10 - 1 = 9, 10 - 2 = 8, 20 + 3 = 23, 20 + 4 = 24.
TEST(BatFrameBaseMarginTest, SideMarginsOfAllFourSides)
{
    CHostContext host;
    BatFrameBase frame;
    frame.FrameType = 2;
    frame.Left = L"1";
    frame.Bottom = L"2";
    frame.Right = L"3";
    frame.Top = L" 4";
    AcGePoint3d lower(10, 10, 0);
    AcGePoint3d upper(20, 20, 0);
    frame.AddSideMargins(lower, upper);
    EXPECT_EQ(lower.x, 9.0);
    EXPECT_EQ(lower.y, 8.0);
    EXPECT_EQ(upper.x, 23.0);
    EXPECT_EQ(upper.y, 24.0);
}

// The folder must end in exactly one '/', with no doubled separator before it.
TEST(BatFrameBaseTempTest, TheTemporaryFolderEndsWithOneSeparator)
{
    std::wstring folder;
    ASSERT_TRUE(BatFrameBase::GetTempFolder(folder));
    ASSERT_GE(folder.size(), 2u);
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_NE(folder[folder.size() - 2], L'/');
}
}
