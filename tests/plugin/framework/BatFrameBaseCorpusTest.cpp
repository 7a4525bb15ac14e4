// Title-block drawings of other programs: the finders, given the frame
// values a user would enter for the frame one sees on the sheet, find
// exactly that frame. The expected corners come from the drawing's own
// entities, read here through the same database, never from typed numbers.
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include <framework/BatFrameBase.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <base/CStrUtil.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct Box
{
    double x0 = std::numeric_limits<double>::max();
    double y0 = std::numeric_limits<double>::max();
    double x1 = std::numeric_limits<double>::lowest();
    double y1 = std::numeric_limits<double>::lowest();

    void Add(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool Empty() const { return x0 > x1; }
    double Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

void ForEachEntity(AcDbObjectId blockId, const std::function<void(const AcDbEntity&)>& visit)
{
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
    block->close();
    ASSERT_TRUE(it);
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        visit(*entity);
        entity->close();
    }
}

// A closed polyline of four corners without arcs, as a box.
bool StraightQuad(const AcDbEntity& entity, Box& box)
{
    const auto* polyline = dynamic_cast<const AcDbPolyline*>(&entity);
    if (!polyline || !polyline->isClosed() || polyline->numVerts() != 4)
        return false;
    for (unsigned int k = 0; k < 4; ++k)
    {
        AcGePoint2d p;
        double bulge = 0;
        polyline->getPointAt(k, p);
        polyline->getBulgeAt(k, bulge);
        if (bulge != 0)
            return false;
        box.Add(p.x, p.y);
    }
    return true;
}

// What the sheet's line work covers: lines and polylines, text left out.
Box LineWork(AcDbObjectId blockId)
{
    Box box;
    ForEachEntity(blockId, [&](const AcDbEntity& entity) {
        if (const auto* line = dynamic_cast<const AcDbLine*>(&entity))
        {
            box.Add(line->startPoint().x, line->startPoint().y);
            box.Add(line->endPoint().x, line->endPoint().y);
        }
        else if (const auto* polyline = dynamic_cast<const AcDbPolyline*>(&entity))
            for (unsigned int k = 0; k < polyline->numVerts(); ++k)
            {
                AcGePoint2d p;
                polyline->getPointAt(k, p);
                box.Add(p.x, p.y);
            }
    });
    return box;
}

// The largest straight closed four-corner polyline on the layer: a border.
Box LargestQuadOnLayer(AcDbObjectId blockId, const std::wstring& layer)
{
    Box best;
    ForEachEntity(blockId, [&](const AcDbEntity& entity) {
        Box box;
        if (CStrUtil::Upper(entity.layer()) == CStrUtil::Upper(layer) && StraightQuad(entity, box) &&
            box.Area() > best.Area())
            best = box;
    });
    return best;
}

// The block's border drawn as loose lines on the layer: their extents.
Box LinesOnLayer(AcDbObjectId blockId, const std::wstring& layer)
{
    Box box;
    ForEachEntity(blockId, [&](const AcDbEntity& entity) {
        const auto* line = dynamic_cast<const AcDbLine*>(&entity);
        if (line && CStrUtil::Upper(entity.layer()) == CStrUtil::Upper(layer))
        {
            box.Add(line->startPoint().x, line->startPoint().y);
            box.Add(line->endPoint().x, line->endPoint().y);
        }
    });
    return box;
}

// The box with the texts of the block added: a text may run over a border
// line, and the block's extents hold all of it.
Box WithTexts(AcDbObjectId blockId, Box box)
{
    ForEachEntity(blockId, [&](const AcDbEntity& entity) {
        AcDbExtents extents;
        if (dynamic_cast<const AcDbText*>(&entity) && entity.getGeomExtents(extents) == Acad::eOk)
        {
            box.Add(extents.minPoint().x, extents.minPoint().y);
            box.Add(extents.maxPoint().x, extents.maxPoint().y);
        }
    });
    return box;
}

// The references of the named block on the layout, each with the block's
// box moved to its insertion point (the frames here are unscaled).
std::vector<Box> Placed(AcDbObjectId layoutBlockId, const std::wstring& blockName, const Box& inBlock)
{
    std::vector<Box> boxes;
    ForEachEntity(layoutBlockId, [&](const AcDbEntity& entity) {
        const auto* insert = dynamic_cast<const AcDbBlockReference*>(&entity);
        if (!insert)
            return;
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, insert->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        const std::wstring name = block->getName();
        block->close();
        if (CStrUtil::Upper(name) != CStrUtil::Upper(blockName))
            return;
        EXPECT_EQ(insert->scaleFactors().sx, 1.0);
        EXPECT_EQ(insert->scaleFactors().sy, 1.0);
        const AcGePoint3d at = insert->position();
        Box b;
        b.Add(inBlock.x0 + at.x, inBlock.y0 + at.y);
        b.Add(inBlock.x1 + at.x, inBlock.y1 + at.y);
        boxes.push_back(b);
    });
    return boxes;
}

AcDbObjectId BlockNamed(AcDbDatabase& db, const std::wstring& name)
{
    AcDbSymbolTable* table = nullptr;
    AcDbObjectId id;
    if (db.getBlockTable(table, AcDb::kForRead) == Acad::eOk)
    {
        table->getAt(name, id);
        table->close();
    }
    return id;
}

// One corpus drawing open as the host's current document.
class BatFrameBaseCorpusTest : public ::testing::Test
{
protected:
    // A skip or failure here ends only this helper; callers check for it.
    void Open(const std::string& name)
    {
        const std::string corpus = CTestEnv::CorpusDir();
        if (corpus.empty())
            GTEST_SKIP() << "no corpus";
        const std::string path = corpus + "/dxf/" + name;
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << name << " is not in the corpus";
        CTestEnv::NewRegistry();
        m_db = std::make_shared<AcDbDatabase>();
        ASSERT_EQ(m_db->readDwgFile(CFilePath::FromNative(path)), Acad::eOk);
        m_document =
            m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(CFilePath::FromNative(path), m_db));
        // The frame command takes the current drawing when it is made.
        m_pFrame = std::make_unique<BatFrameBase>();
        ASSERT_TRUE(Frame().GetLayoutNames());
    }
    void Close()
    {
        m_pFrame.reset();
        if (m_document)
            m_host.GetDocuments().CloseDocument(m_document);
        m_document = nullptr;
    }
    BatFrameBase& Frame() const { return *m_pFrame; }

    int LayoutIndex(const std::wstring& name) const
    {
        const auto at = std::find(Frame().m_LayoutNames.begin(), Frame().m_LayoutNames.end(), name);
        return at == Frame().m_LayoutNames.end() ? -1 : static_cast<int>(at - Frame().m_LayoutNames.begin());
    }

    // The frame values of a frame of the given size; every other filter off.
    void Describe(int frameType, double width, double height)
    {
        Frame().FrameType = frameType;
        Frame().FrameSize = 1;
        Frame().TKWidth = CStrUtil::Format(L"%.10g", width);
        Frame().TKHeigh = CStrUtil::Format(L"%.10g", height);
        Frame().FrameLC = 0;
        Frame().FrameProp = 0;
        Frame().Layer = L"*";
        Frame().Block = L"*";
        Frame().File = L"*";
    }

    std::vector<Box> Found() const
    {
        std::vector<Box> boxes;
        EXPECT_EQ(Frame().m_LowerCorners.size(), Frame().m_UpperCorners.size());
        for (size_t k = 0; k < Frame().m_LowerCorners.size() && k < Frame().m_UpperCorners.size(); ++k)
        {
            Box b;
            b.Add(Frame().m_LowerCorners[k].x, Frame().m_LowerCorners[k].y);
            b.Add(Frame().m_UpperCorners[k].x, Frame().m_UpperCorners[k].y);
            boxes.push_back(b);
        }
        return boxes;
    }

    static void ExpectSame(const std::vector<Box>& found, const std::vector<Box>& expected)
    {
        ASSERT_EQ(found.size(), expected.size());
        for (size_t k = 0; k < found.size(); ++k)
        {
            SCOPED_TRACE(testing::Message() << "frame " << k << " found " << found[k] << " drawn " << expected[k]);
            EXPECT_NEAR(found[k].x0, expected[k].x0, 1e-9);
            EXPECT_NEAR(found[k].y0, expected[k].y0, 1e-9);
            EXPECT_NEAR(found[k].x1, expected[k].x1, 1e-9);
            EXPECT_NEAR(found[k].y1, expected[k].y1, 1e-9);
        }
    }

    CHostContext m_host;
    std::shared_ptr<AcDbDatabase> m_db;
    AcApDocument* m_document = nullptr;
    std::unique_ptr<BatFrameBase> m_pFrame;
};

// An A1 sheet (841 x 594) whose outline is one closed polyline around all
// of its line work.
// Its paper layout has tab order 0, as model space has, and comes first in
// the layout dictionary.
TEST_F(BatFrameBaseCorpusTest, ModelSpaceLeadsWhenAPaperLayoutSharesItsTabOrder)
{
    Open("gdsestimating__dxf-parser__extendeddata.dxf");
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(Frame().m_LayoutNames.empty());
    EXPECT_EQ(Frame().m_LayoutNames.front(), L"Model");
    EXPECT_EQ(Frame().GetLayoutBlockId(0), m_db->modelSpaceId());
}

TEST_F(BatFrameBaseCorpusTest, A1SheetOutlineIsAPolylineFrame)
{
    Open("zecruel__CadZinho__title_a1.dxf");
    if (IsSkipped() || HasFatalFailure())
        return;
    const Box sheet = LineWork(Frame().GetLayoutBlockId(0));
    ASSERT_FALSE(sheet.Empty());
    Describe(2, 841, 594);
    ASSERT_TRUE(Frame().FindFrames(0));
    ExpectSame(Found(), {sheet});
}

// A 24 x 36 in sheet whose drawing border is a closed polyline on the layer
// "Title Block", the title strip a narrower one beside it; written by three
// versions of the program.
TEST_F(BatFrameBaseCorpusTest, DrawingBorderOfTheTitleBlockLayer)
{
    for (const char* name : {"jscad__sample-files__empty2000.dxf", "jscad__sample-files__empty2007.dxf",
                             "jscad__sample-files__empty2013.dxf"})
    {
        SCOPED_TRACE(name);
        Close();
        Open(name);
        if (IsSkipped() || HasFatalFailure())
            return;
        const Box border = LargestQuadOnLayer(Frame().GetLayoutBlockId(0), L"Title Block");
        ASSERT_FALSE(border.Empty());
        Describe(2, border.x1 - border.x0, border.y1 - border.y0);
        Frame().FrameLC = 1;
        Frame().Layer = L"TITLE BLOCK";
        Frame().FrameColor = 256;
        ASSERT_TRUE(Frame().FindFrames(0));
        ExpectSame(Found(), {border});
        // The same border assembled from the polyline's edges.
        Describe(3, border.x1 - border.x0, border.y1 - border.y0);
        ASSERT_TRUE(Frame().FindFrames(0));
        ExpectSame(Found(), {border});
    }
}

// An 11 x 17 in title block inserted on each of four paper layouts; its
// border is four lines on layer 0 of the block, but a turned address text
// runs over its top edge, so the frame the block gives is that much taller
// than the border and the border's size alone finds nothing. By its name
// the block is found, as high as its text reaches.
TEST_F(BatFrameBaseCorpusTest, ElevenBySeventeenBlockOnEverySheet)
{
    Open("gdsestimating__dxf-parser__api-cw750-details.dxf");
    if (IsSkipped() || HasFatalFailure())
        return;
    const AcDbObjectId blockId = BlockNamed(*m_db, L"11x17");
    ASSERT_FALSE(blockId.isNull());
    const Box border = LinesOnLayer(blockId, L"0");
    ASSERT_FALSE(border.Empty());
    const Box block = WithTexts(blockId, border);
    EXPECT_EQ(block.x0, border.x0);
    EXPECT_EQ(block.x1, border.x1);
    EXPECT_EQ(block.y0, border.y0);
    EXPECT_GT(block.y1, border.y1);
    for (const wchar_t* sheet : {L"Sheet 1", L"Sheet 2", L"Sheet 3", L"Sheet 4"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(sheet)));
        const int index = LayoutIndex(sheet);
        ASSERT_GE(index, 1);
        const AcDbObjectId layoutBlockId = Frame().GetLayoutBlockId(index);
        ASSERT_EQ(Placed(layoutBlockId, L"11x17", block).size(), 1u);

        Describe(0, border.x1 - border.x0, border.y1 - border.y0);
        ASSERT_TRUE(Frame().FindFrames(index));
        ExpectSame(Found(), {});

        Describe(0, block.x1 - block.x0, block.y1 - block.y0);
        ASSERT_TRUE(Frame().FindFrames(index));
        ExpectSame(Found(), Placed(layoutBlockId, L"11x17", block));

        Frame().FrameSize = 0;
        Frame().FrameProp = 1;
        Frame().Block = L"11X17";
        ASSERT_TRUE(Frame().FindFrames(index));
        ExpectSame(Found(), Placed(layoutBlockId, L"11x17", block));
    }
}
}
