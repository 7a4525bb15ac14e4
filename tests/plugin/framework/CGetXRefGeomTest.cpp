#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include "CAcDbFixture.h"
#include <base/CFilePath.h>
#include <framework/CGetXRefGeom.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

F::Tags Rectangle(double x, double y, double w, double h, const std::string& layer = "0")
{
    return F::Join({F::Line(x, y, x + w, y, layer), F::Line(x + w, y, x + w, y + h, layer),
                    F::Line(x + w, y + h, x, y + h, layer), F::Line(x, y + h, x, y, layer)});
}

std::vector<AcDbObjectId> EntitiesOf(AcDbObjectId blockId)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return ids;
    for (auto it = block->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    block->close();
    return ids;
}

// A frame block with its base point at (10, 5), a line on a layer that does
// not plot and a point-like line, both far outside the frame; an empty block;
// a reference of a drawing that is not there; two resolved references, one
// of a drawing based at (20, 10) whose BLOCK in the host says (3, 3).
class CGetXRefGeomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = CTestEnv::NewFolder("xrefgeom");
        F::Drawing frame;
        frame.model = Rectangle(0, 0, 420, 297);
        CTestEnv::WriteFile(folder + "/a3.dxf", F::R2000(frame));
        frame.insbaseX = 20;
        frame.insbaseY = 10;
        CTestEnv::WriteFile(folder + "/a3b.dxf", F::R2000(frame));

        F::Drawing d;
        d.layers = {{"NOPLOT"}};
        F::Block tk{"TK", F::Join({Rectangle(10, 5, 385, 277), F::Line(-500, -500, 900, 900, "NOPLOT"),
                                   F::Line(2000, 2000, 2000, 2000), F::Line(10, 5, 300, 5)}),
                    10, 5, 0, ""};
        d.blocks = {tk, {"EMPTY", {}, 0, 0, 0, ""}, {"GONE", {}, 0, 0, 4, "C:\\nowhere\\gone.dxf"}, {"A3", {}, 0, 0, 4, "a3.dxf"},
                    {"A3B", {}, 3, 3, 4, "a3b.dxf"}};
        d.model = F::Join({F::Insert("TK", 100, 50), F::Insert("TK", 100, 50, 2, 1), F::Insert("TK", 100, 50, -1, 1),
                           F::Insert("TK", 100, 50, 1, 1, 90), F::Insert("EMPTY", 0, 0), F::Insert("GONE", 0, 0),
                           F::Insert("A3", 7, 8), F::Insert("A3B", 7, 8)});
        const std::string path = folder + "/host.dxf";
        CTestEnv::WriteFile(path, F::R2000(d));
        ASSERT_EQ(m_db.readDwgFile(CFilePath::FromNative(path)), Acad::eOk);

        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, m_db.getRecordId(AcDb::kLayerTable, L"NOPLOT"), AcDb::kForWrite), Acad::eOk);
        layer->setIsPlottable(false);
        layer->close();
        m_refs = EntitiesOf(m_db.modelSpaceId());
        ASSERT_EQ(m_refs.size(), 8u);
    }

    AcDbDatabase m_db;
    std::vector<AcDbObjectId> m_refs;
};

TEST_F(CGetXRefGeomTest, ReferenceExtents)
{
    struct Case
    {
        size_t ref;
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {0, 100, 50, 485, 327},     // relative to the base point, moved to the insertion point
        {1, 100, 50, 870, 327},     // X scale 2
        {2, -285, 50, 100, 327},    // mirrored: corners in order
        {3, 100, 50, 485, 327},     // rotation not applied
        {6, 7, 8, 427, 305},        // the referenced drawing's model space
        {7, -13, -2, 407, 295},     // based at that drawing's $INSBASE, not the host's copy of it
    };
    CGetXRefGeom geom;
    for (const Case& c : cases)
    {
        AcDbExtents box;
        ASSERT_TRUE(geom.GetReferenceExtents(m_refs[c.ref], box)) << c.ref;
        EXPECT_DOUBLE_EQ(box.minPoint().x, c.minX) << c.ref;
        EXPECT_DOUBLE_EQ(box.minPoint().y, c.minY) << c.ref;
        EXPECT_DOUBLE_EQ(box.maxPoint().x, c.maxX) << c.ref;
        EXPECT_DOUBLE_EQ(box.maxPoint().y, c.maxY) << c.ref;
    }
}

TEST_F(CGetXRefGeomTest, EmptyAndUnresolvedBlocksGiveNoExtents)
{
    CGetXRefGeom geom;
    for (size_t ref : {4u, 5u})
    {
        AcDbExtents box;
        EXPECT_FALSE(geom.GetReferenceExtents(m_refs[ref], box)) << ref;
        EXPECT_TRUE(box.isEmpty()) << ref;
    }
    AcDbExtents box;
    EXPECT_FALSE(geom.GetReferenceExtents(AcDbObjectId(), box));
    EXPECT_FALSE(geom.GetBlockExtents(AcDbObjectId(), box));
    EXPECT_FALSE(geom.GetBlockExtents(m_db.getRecordId(AcDb::kBlockTable, L"EMPTY"), box));
}

TEST_F(CGetXRefGeomTest, BlockExtentsAroundTheBasePoint)
{
    CGetXRefGeom geom;
    AcDbExtents box;
    ASSERT_TRUE(geom.GetBlockExtents(m_db.getRecordId(AcDb::kBlockTable, L"TK"), box));
    EXPECT_EQ(box.minPoint().x, 0.0);
    EXPECT_EQ(box.minPoint().y, 0.0);
    EXPECT_EQ(box.maxPoint().x, 385.0);
    EXPECT_EQ(box.maxPoint().y, 277.0);
}
}
