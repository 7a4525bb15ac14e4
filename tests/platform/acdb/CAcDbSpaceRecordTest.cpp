// Model space and paper space are found as readers find them, whatever a
// writer named their records: LibreDWG's R14 conversions call model space's
// record "*U" while its BLOCK says *MODEL_SPACE and the model layout points
// at it, or call its BLOCK "*U" too and point the layout nowhere.
#include "CAcDbFixture.h"

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbSymbolTable.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using F = CAcDbFixture;

// Gives the record's name, or "?" when the id cannot be opened for read, so a null or wrong space
// id shows up in the failure message instead of being dereferenced; isLayout is written only after
// a successful open, so otherwise the caller's false stays.
std::wstring BlockName(AcDbObjectId id, bool* isLayout = nullptr)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk)
        return L"?";
    std::wstring name = block->getName();
    if (isLayout)
        *isLayout = block->isLayout();
    block->close();
    return name;
}
}

TEST(CAcDbSpaceRecord, SpacesAreFoundThroughTheirLayoutsAndBlocksBeforeTheirNames)
{
    F::Drawing d;
    // Model space gets two entities and paper space one, so the counts checked below show which
    // record each space id really points at.
    d.model = F::Join({F::Line(0, 0, 10, 5), F::Line(1, 1, 2, 2)});
    d.paper = F::Line(0, 0, 420, 297);
    const struct
    {
        const char* name;
        std::string dxf;
        const wchar_t* model;
        const wchar_t* paper;
    } cases[] = {
        {"as AutoCAD names them", F::R2000(d), L"*Model_Space", L"*Paper_Space"},
        {"through the model layout", F::MisnamedSpaces(F::R2000(d)), L"*U", L"*U1"},
        {"through the BLOCKs' names", F::MisnamedSpaces(F::R2000(d), F::Spaces::kUnlinked), L"*U", L"*U1"},
        {"through its entities' owner", F::MisnamedSpaces(F::R2000(d), F::Spaces::kOwnerOnly), L"*U",
         L"*Paper_Space"},
        {"through its entities' owner without layouts", F::MisnamedSpaces(F::R2000(d), F::Spaces::kNoLayouts),
         L"*U", L"*Paper_Space"},
    };
    // Each case reads its DXF into a fresh database, so no space id found for one case carries
    // over into the next.
    for (const auto& c : cases)
    {
        AcDbDatabase db;
        ASSERT_EQ(db.readDxfBytes(c.dxf, L"spaces.dxf"), Acad::eOk) << c.name;
        bool modelIsLayout = false, paperIsLayout = false;
        EXPECT_EQ(BlockName(db.modelSpaceId(), &modelIsLayout), c.model) << c.name;
        EXPECT_EQ(BlockName(db.paperSpaceId(), &paperIsLayout), c.paper) << c.name;
        // Both records must still be layout blocks when a case names them "*U" and "*U1".
        EXPECT_TRUE(modelIsLayout && paperIsLayout) << c.name;
        EXPECT_EQ(F::Entities(db.modelSpaceId()).size(), 2u) << c.name;
        EXPECT_EQ(F::Entities(db.paperSpaceId()).size(), 1u) << c.name;
        // The active layout must come out as model space, and the layout manager must map model
        // space's record back to the layout named Model, in every case.
        EXPECT_EQ(db.layoutManager().getActiveLayoutBTRId(), db.modelSpaceId()) << c.name;
        EXPECT_EQ(db.layoutManager().findLayoutOfBlock(db.modelSpaceId()), db.layoutManager().findLayoutNamed(L"Model"))
            << c.name;
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk) << c.name;
        AcDbExtents box;
        EXPECT_EQ(model->getGeomExtents(box), Acad::eOk) << c.name;
        // The maximum comes from the first line's end, 10,5, because the second line lies within
        // it.
        EXPECT_EQ(box.maxPoint(), AcGePoint3d(10, 5, 0)) << c.name;
        model->close();
        // Writing the database back must give the input bytes unchanged, so resolving the spaces
        // renames and relinks nothing in the output.
        EXPECT_TRUE(db.toBytes() == c.dxf) << c.name;
    }
}
