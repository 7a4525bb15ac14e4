/*
 * Tests the CXTK frame-picking command from selection to clipboard. SetUp writes a drawing of
 * numbered frame candidates and an external frame file, opens the drawing as the current document
 * of a fresh host, and records the model-space ids in drawing order, so the Entity enum indexes
 * them. Each test queues answers on the editor's responder before running the command, because the
 * command takes them in order: entity handles in hex, an empty answer for Enter, then Y or N. The
 * tests then check the clipboard text and the editor log. GetRectangleSize is also checked on its
 * own.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <framework/CBatCxtk.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <framework/CQEXClipboardData.h>
#include <framework/CRunvalex2007App.h>
#include <base/CStrUtil.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// The entity's layer and colour, the colour beside the layer in the
// entity's own subclass.
F::Tags Styled(F::Tags tags, const std::string& layer, int color = 256)
{
    // Every group 8 tag takes the layer. A colour other than 256 is inserted as a group 62 tag
    // right after it, so it lands in the same subclass as the layer.
    for (size_t k = 0; k < tags.size(); ++k)
        if (tags[k].first == 8)
        {
            tags[k].second = layer;
            // 256 is the by-layer value and writes no 62 tag, so the entity keeps its default
            // colour.
            if (color != 256)
                tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(k) + 1, {62, std::to_string(color)});
        }
    return tags;
}

// Group 90 holds the vertex count and group 70 holds 1 for closed or 0 for open. Each vertex
// follows as a 10/20 pair, so an open polyline may repeat its first point as its last.
F::Tags Polyline(const std::vector<std::pair<double, double>>& vertices, bool closed)
{
    F::Tags tags = {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"},
                    {90, std::to_string(vertices.size())}, {70, closed ? "1" : "0"}};
    for (const auto& v : vertices)
        tags.insert(tags.end(), {{10, F::Num(v.first)}, {20, F::Num(v.second)}});
    return tags;
}

// Bottom, right, top, left, each line from its first corner on.
std::vector<F::Tags> Sides(double x, double y, double w, double h)
{
    // For example, Sides(0, 0, 420, 297) gives (0,0)-(420,0), (420,0)-(420,297), (420,297)-(0,297)
    // and (0,297)-(0,0).
    return {F::Line(x, y, x + w, y), F::Line(x + w, y, x + w, y + h), F::Line(x + w, y + h, x, y + h),
            F::Line(x, y + h, x, y)};
}

// Concatenates in order, so the entities keep their drawing order in the written file.
F::Tags JoinAll(const std::vector<F::Tags>& parts)
{
    F::Tags all;
    for (const F::Tags& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Model-space entities in drawing order; the indexes below name them.
enum Entity
{
    kBlock,         // A3, 420 x 297, layer TK, by layer
    kScaled,        // A3 twice as wide, red
    kTurned,        // A3 turned by 90 degrees
    kXref,          // XTK from ..\frames\TK.dxf
    kClosed,        // 385 x 277, layer PL, green
    kOpenEnding,    // open, A B C D A
    kFiveClosed,    // closed, A B C D A
    kRhombus,
    kThreeVertex,
    kMixedLines,    // four lines, the first on L1, the others on L2
    kObliqueLines = kMixedLines + 4,
    kGapLines = kObliqueLines + 4,
    kCircle = kGapLines + 4,
    kLines,         // four lines, layer LN, blue
    // SetUp asserts that model space holds exactly this many entities, which keeps the enum and
    // FrameDrawing in step.
    kCount = kLines + 4,
};

F::Drawing FrameDrawing()
{
    F::Drawing d;
    // Every layer that Styled names must exist here.
    d.layers = {{"TK"}, {"PL"}, {"L1"}, {"L2"}, {"LN"}};
    // XTK holds no entities of its own and names ..\frames\TK.dxf, which is the file SetUp writes
    // one folder up from the drawing's dwg folder.
    d.blocks = {{"A3", JoinAll(Sides(0, 0, 420, 297)), 0, 0, 0, ""},
                {"XTK", {}, 0, 0, 4, "..\\frames\\TK.dxf"}};
    std::vector<F::Tags> mixed = Sides(0, 2000, 385, 277);
    mixed[0] = Styled(mixed[0], "L1");
    for (size_t k = 1; k < 4; ++k)
        mixed[k] = Styled(mixed[k], "L2");
    std::vector<F::Tags> oblique = Sides(1000, 2000, 385, 277);
    // The right side leans 5 units at its top, so the four lines no longer meet at right angles.
    oblique[1] = F::Line(1385, 2000, 1390, 2277);
    std::vector<F::Tags> gap = Sides(2000, 2000, 385, 277);
    // The top side is lifted by 0.001, so its ends miss the ends of the right and left sides.
    gap[2] = F::Line(2385, 2277.001, 2000, 2277.001);
    std::vector<F::Tags> lines = Sides(3000, 2000, 385, 277);
    // All four lines share layer LN and colour 5, which gives the case of a uniform colour and
    // layer.
    for (F::Tags& line : lines)
        line = Styled(line, "LN", 5);
    // The order here must match the Entity enum, since m_ids is filled in this order.
    d.model = JoinAll({
        Styled(F::Insert("A3", 0, 0), "TK"),
        Styled(F::Insert("A3", 1000, 0, 2, 1), "TK", 1),
        F::Insert("A3", 3000, 0, 1, 1, 90),
        F::Insert("XTK", 5000, 0),
        Styled(Polyline({{0, 1000}, {385, 1000}, {385, 1277}, {0, 1277}}, true), "PL", 3),
        Polyline({{1000, 1000}, {1385, 1000}, {1385, 1277}, {1000, 1277}, {1000, 1000}}, false),
        Polyline({{2000, 1000}, {2385, 1000}, {2385, 1277}, {2000, 1277}, {2000, 1000}}, true),
        Polyline({{3000, 1000}, {3100, 1100}, {3000, 1200}, {2900, 1100}}, true),
        Polyline({{4000, 1000}, {4385, 1000}, {4385, 1277}}, true),
        JoinAll(mixed),
        JoinAll(oblique),
        JoinAll(gap),
        F::Circle(5000, 2000, 100),
        JoinAll(lines),
    });
    return d;
}

// The drawing opened as the current document, the external frame beside
// it, an empty clipboard store, and a fresh host.
class CBatCxtkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new registry and folder for each test keep any state from passing between tests.
        CTestEnv::NewRegistry();
        const std::string folder = CTestEnv::NewFolder("cxtk");
        F::Drawing tk;
        // The external frame is 594 x 420, and the reference case reports that size.
        tk.model = JoinAll(Sides(0, 0, 594, 420));
        // With the drawing in dwg/ and the frame in frames/, the XTK path relative to the
        // drawing's folder reaches TK.dxf.
        std::filesystem::create_directories(folder + "/frames");
        std::filesystem::create_directories(folder + "/dwg");
        CTestEnv::WriteFile(folder + "/frames/TK.dxf", F::R2000(tk));
        CTestEnv::WriteFile(folder + "/dwg/plan.dxf", F::R2000(FrameDrawing()));
        m_db = std::make_shared<AcDbDatabase>();
        ASSERT_EQ(m_db->readDwgFile(CFilePath::FromNative(folder + "/dwg/plan.dxf")), Acad::eOk);
        // Registering the document makes it the current drawing that the command works on.
        m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/tmp/plan.dxf", m_db));
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, m_db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        // The iterator yields drawing order, so m_ids[k] is Entity k.
        for (auto it = model->newIterator(); !it->done(); it->step())
            m_ids.push_back(it->objectId());
        model->close();
        ASSERT_EQ(m_ids.size(), static_cast<size_t>(kCount));
    }

    // One selection of the entities by their handles, ended by Enter.
    void Pick(std::initializer_list<int> entities)
    {
        // Each handle is written in uppercase hex with no prefix as one answer, and the empty
        // answer closes the selection.
        for (int k : entities)
            Answer(CStrUtil::Format(L"%X", static_cast<unsigned>(m_ids[static_cast<size_t>(k)].handle())));
        Answer(L"");
    }
    // Picks the four consecutive entities of one line group.
    void PickFour(int first) { Pick({first, first + 1, first + 2, first + 3}); }
    void Answer(const std::wstring& answer) { m_host.GetEditor().GetResponder().Add(answer); }

    // Runs the command as its handler does; the clipboard's text afterwards,
    // "<none>" when the store holds none.
    static std::wstring Run()
    {
        CRunvalex2007App::QUT_CXTK();
        std::wstring text = L"<none>";
        CQEXClipboardData::GetText(text);
        return text;
    }
    std::wstring Log() { return m_host.GetEditor().GetLog(); }
    // The search restarts at at + 1, so overlapping occurrences are counted too.
    size_t Count(const std::wstring& text)
    {
        size_t count = 0;
        for (size_t at = Log().find(text); at != std::wstring::npos; at = Log().find(text, at + 1))
            ++count;
        return count;
    }

    CHostContext m_host;
    std::shared_ptr<AcDbDatabase> m_db;
    std::vector<AcDbObjectId> m_ids;
};

// The record's first field pairs 0 with a block, 1 with the reference, 2 with a polyline and 3
// with four lines. Width 840 for kScaled is 420 times its X scale of 2. kTurned still reports 420
// x 297. kOpenEnding shows that an open polyline ending on its first point is taken. The kLines
// pick is out of order yet still gives 385 x 277. For mixed layers the record keeps the first
// line's layer L1 while the report shows the layer as not uniform.
TEST_F(CBatCxtkTest, YesCopiesTheRecordOfEachKindOfFrame)
{
    struct Case
    {
        std::vector<int> picked;
        std::wstring record;
        std::wstring report;
    };
    const Case cases[] = {
        {{kBlock}, L"QEXBatch:0,420,297,256,TK,A3,",
         L"图框类型：图块图框\n图框大小：420×297\n图框颜色：随层\n图框层名：TK\n图块名称：A3\n"},
        {{kScaled}, L"QEXBatch:0,840,297,1,TK,A3,", L"图框大小：840×297\n图框颜色：1\n"},
        {{kTurned}, L"QEXBatch:0,420,297,256,0,A3,", L"图框大小：420×297\n"},
        {{kXref}, L"QEXBatch:1,594,420,256,0,XTK,TK.dxf",
         L"图框类型：外部引用\n图框大小：594×420\n图框颜色：随层\n图框层名：0\n图块名称：XTK\n文件名称：TK.dxf\n"},
        {{kClosed}, L"QEXBatch:2,385,277,3,PL,", L"图框类型：多线图框\n图框大小：385×277\n图框颜色：3\n图框层名：PL\n"},
        {{kOpenEnding}, L"QEXBatch:2,385,277,256,0,", L"图框类型：多线图框\n"},
        {{kLines + 2, kLines, kLines + 3, kLines + 1}, L"QEXBatch:3,385,277,5,LN,",
         L"图框类型：单线图框\n图框大小：385×277\n图框颜色：5\n图框层名：LN\n"},
        {{kMixedLines, kMixedLines + 1, kMixedLines + 2, kMixedLines + 3}, L"QEXBatch:3,385,277,256,L1,",
         L"图框颜色：随层\n图框层名：<不统一>\n"},
    };
    for (const Case& c : cases)
    {
        // The log is cleared so that each case's report is searched alone.
        m_host.GetEditor().ClearLog();
        for (int k : c.picked)
            Answer(CStrUtil::Format(L"%X", static_cast<unsigned>(m_ids[static_cast<size_t>(k)].handle())));
        Answer(L"");
        Answer(L"Y");
        EXPECT_EQ(Run(), c.record);
        EXPECT_NE(Log().find(c.report), std::wstring::npos) << Log();
        // An empty responder proves the command used every queued answer, so none is left over for
        // the next case.
        EXPECT_TRUE(m_host.GetEditor().GetResponder().IsEmpty());
    }
}

TEST_F(CBatCxtkTest, TheBoxShowsTheReportAndAsksYesOrNo)
{
    Pick({kClosed});
    Answer(L"Y");
    Run();
    // The separator in the box is 56 asterisks, and it sits between the report and the closing
    // notes.
    const std::wstring box = L"[图框信息] 图框类型：多线图框\n图框大小：385×277\n图框颜色：3\n图框层名：PL\n\n" +
                             std::wstring(56, L'*') +
                             L"\n注意：必须关闭本对话框才能开始批量打印！\n\n"
                             L"是否需要将图框信息复制到剪贴板以便在图框设置界面上粘贴？";
    EXPECT_NE(Log().find(box), std::wstring::npos) << Log();
    EXPECT_NE(Log().find(L"选择图框实体（单线图框选择四个实体，其他图框选择一个实体）"), std::wstring::npos);
}

TEST_F(CBatCxtkTest, NoLeavesTheClipboardAsItWas)
{
    // The clipboard is preset so that answering N can be seen to leave it unchanged.
    ASSERT_TRUE(CQEXClipboardData::SetText(L"before"));
    Pick({kBlock});
    Answer(L"N");
    EXPECT_EQ(Run(), L"before");
    EXPECT_NE(Log().find(L"图框类型：图块图框\n"), std::wstring::npos);
}

// Each case queues a wrong pick and Enter, then a valid block pick, Enter and Y. The command must
// therefore reject the first pick, print its message once and ask again, and the block's record
// shows that the second pick won.
TEST_F(CBatCxtkTest, EveryWrongPickIsReportedAndAskedAgain)
{
    struct Case
    {
        std::vector<int> picked;
        std::wstring message;
    };
    // A closed polyline of five points fails here, while the open five-point kOpenEnding is
    // accepted. The rhombus has four points but sides that are not axis-aligned. The last case is
    // four entities that are not lines.
    const Case cases[] = {
        {{kBlock, kClosed}, L"实体个数不正确\n"},
        {{kCircle}, L"请选择外部参照、块、多线或直线定义的图框\n"},
        {{kThreeVertex}, L"多线点个数不正确（3），请重新选择图框\n"},
        {{kFiveClosed}, L"多线点个数不正确（5），请重新选择图框\n"},
        {{kRhombus}, L"多线点不符合图框规则，请重新选择\n"},
        {{kObliqueLines, kObliqueLines + 1, kObliqueLines + 2, kObliqueLines + 3},
         L"直线或多线点无法组成图框，请重新选择！\n"},
        {{kGapLines, kGapLines + 1, kGapLines + 2, kGapLines + 3}, L"直线或多线点无法组成图框，请重新选择！\n"},
        {{kBlock, kScaled, kClosed, kLines}, L"直线或多线点无法组成图框，请重新选择！\n"},
    };
    for (const Case& c : cases)
    {
        m_host.GetEditor().ClearLog();
        // Resetting the clipboard in each case keeps an earlier record from passing this case.
        ASSERT_TRUE(CQEXClipboardData::SetText(L"before"));
        for (int k : c.picked)
            Answer(CStrUtil::Format(L"%X", static_cast<unsigned>(m_ids[static_cast<size_t>(k)].handle())));
        Answer(L"");
        Pick({kBlock});
        Answer(L"Y");
        EXPECT_EQ(Run(), L"QEXBatch:0,420,297,256,TK,A3,") << c.message;
        EXPECT_EQ(Count(c.message), 1u) << Log();
        // The prompt shows for every answer: the wrong pick and Enter, then the block and Enter.
        EXPECT_EQ(Count(L"选择图框实体"), c.picked.size() + 3) << Log();
    }
}

// With no answers queued the selection is cancelled. DoCommand returns 0, GetText finds nothing in
// the store, and no report or box is logged.
TEST_F(CBatCxtkTest, CancellingEndsSilentlyWithNothingCopied)
{
    CBatCxtk command;
    EXPECT_EQ(command.DoCommand(), 0);
    std::wstring text = L"<none>";
    EXPECT_FALSE(CQEXClipboardData::GetText(text));
    EXPECT_EQ(Log().find(L"图框类型"), std::wstring::npos);
    EXPECT_EQ(Log().find(L"图框信息"), std::wstring::npos);
}

TEST_F(CBatCxtkTest, TheRectangleRuleTakesTheCornersInOrder)
{
    double width = 0;
    double height = 0;
    auto p = [](double x, double y) { return AcGePoint3d(x, y, 0); };
    // Corners are taken in the given order. (10,10), (10,30), (50,30), (50,10) gives a width of 40
    // from the x span and a height of 20 from the y span.
    EXPECT_TRUE(CBatCxtk::GetRectangleSize({p(10, 10), p(10, 30), p(50, 30), p(50, 10)}, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    // An offset of 0.000009 passes and one of 0.00001 fails, so the tolerance lies between them. A
    // crossed corner order and a three-point list both fail.
    EXPECT_TRUE(CBatCxtk::GetRectangleSize({p(0, 0), p(4, 0.000009), p(4, 3), p(0, 3)}, width, height));
    EXPECT_FALSE(CBatCxtk::GetRectangleSize({p(0, 0), p(4, 3), p(4, 0), p(0, 3)}, width, height));
    EXPECT_FALSE(CBatCxtk::GetRectangleSize({p(0, 0), p(4, 0.00001), p(4, 3), p(0, 3)}, width, height));
    EXPECT_FALSE(CBatCxtk::GetRectangleSize({p(0, 0), p(4, 0), p(4, 3)}, width, height));
}
}
