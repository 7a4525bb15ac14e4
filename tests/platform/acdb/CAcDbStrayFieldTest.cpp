// Entities as other writers lay them out: dxflib puts an entity's layer,
// colour, lineweight and linetype behind the entity's own marker (AcDbLine,
// AcDbText, AcDbMText), some writers before every marker. The database
// reads them where they stand, and everything that names a layer or a
// linetype (renames, copies into another drawing) sees them there.
#include "CAcDbFixture.h"

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfObject.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using F = CAcDbFixture;

const F::Tags kStart = {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}};

// The drawing every case stands in: layer WALLS in colour 1, linetype DASHED.
F::Drawing WithWalls(const F::Tags& model)
{
    F::Drawing d;
    d.layers = {{"WALLS", 1}};
    d.linetypes = {"DASHED"};
    d.model = model;
    return d;
}

std::unique_ptr<AcDbDatabase> Open(const std::string& dxf)
{
    auto db = std::make_unique<AcDbDatabase>();
    EXPECT_EQ(db->readDxfBytes(dxf, L"stray.dxf"), Acad::eOk);
    return db;
}

double LinetypeScale(AcDbEntity& entity)
{
    const AcDbField* row = AcDbEntity::schema().Row("linetypeScale");
    return AcDbTags(entity.tags()).GetReal(AcDbFieldRef(&AcDbEntity::schema(), *row));
}

struct Case
{
    const char* name;
    F::Tags entity;
    const wchar_t* layer;
    int color;
    const wchar_t* linetype;
    double linetypeScale;
};

// How dxflib writes a line, a text and a paragraph text.
const F::Tags kDxflibAttributes = {{8, "WALLS"}, {62, "3"}, {370, "-1"}, {48, "2.0"}, {6, "DASHED"}};

F::Tags DxflibEntity(const char* type, const char* subclass, const F::Tags& geometry)
{
    return F::Join({{{0, type}, {100, "AcDbEntity"}, {100, subclass}}, kDxflibAttributes, geometry});
}

const Case kCases[] = {
    {"dxflib line", DxflibEntity("LINE", "AcDbLine", F::Join({kStart, {{11, "1.0"}, {21, "1.0"}, {31, "0.0"}}})),
     L"WALLS", 3, L"DASHED", 2.0},
    {"dxflib text",
     F::Join({DxflibEntity("TEXT", "AcDbText", F::Join({kStart, {{40, "2.5"}, {1, "abc"}}})), {{100, "AcDbText"}}}),
     L"WALLS", 3, L"DASHED", 2.0},
    // A paragraph text's 48 is its column width, so dxflib's linetype scale
    // there is not taken for one.
    {"dxflib paragraph text",
     DxflibEntity("MTEXT", "AcDbMText", F::Join({kStart, {{40, "2.5"}, {41, "0.0"}, {71, "1"}, {1, "abc"}}})),
     L"WALLS", 3, L"DASHED", 1.0},
    {"before every marker",
     F::Join({{{0, "LINE"}, {8, "WALLS"}, {62, "3"}, {100, "AcDbEntity"}, {100, "AcDbLine"}}, kStart,
              {{11, "1.0"}, {21, "1.0"}, {31, "0.0"}}}),
     L"WALLS", 3, L"BYLAYER", 1.0},
    {"the first occurrence counts",
     F::Join({{{0, "LINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {8, "WALLS"}, {62, "3"}}, kStart,
              {{11, "1.0"}, {21, "1.0"}, {31, "0.0"}}}),
     L"0", 3, L"BYLAYER", 1.0},
    {"a code its subclass gives a meaning",
     F::Join({{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "WALLS"}, {100, "AcDbMText"}}, kStart,
              {{40, "2.5"}, {41, "0.0"}, {71, "1"}, {1, "abc"}, {75, "1"}, {76, "2"}, {48, "50.0"}, {49, "5.0"}}}),
     L"WALLS", 256, L"BYLAYER", 1.0},
    {"a subclass no schema carries",
     F::Join({{{0, "WIDGET"}, {100, "AcDbEntity"}, {100, "AcDbWidget"}, {8, "WALLS"}, {62, "3"}}, kStart}), L"0",
     256, L"BYLAYER", 1.0},
    {"an embedded object",
     F::Join({{{0, "ATTDEF"}, {100, "AcDbEntity"}, {8, "WALLS"}, {100, "AcDbText"}}, kStart,
              {{40, "2.5"}, {1, "v"}, {100, "AcDbAttributeDefinition"}, {3, "P"}, {2, "TAG"}, {70, "0"},
               {101, "Embedded Object"}, {62, "3"}}}),
     L"WALLS", 256, L"BYLAYER", 1.0},
};
}

TEST(CAcDbStrayField, EntityFieldsAreReadWhereTheirWriterPutThem)
{
    for (const Case& c : kCases)
    {
        const std::string dxf = F::R2000(WithWalls(c.entity));
        auto db = Open(dxf);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, F::Entities(db->modelSpaceId()).at(0), AcDb::kForRead), Acad::eOk) << c.name;
        EXPECT_EQ(entity->layer(), c.layer) << c.name;
        EXPECT_EQ(entity->colorIndex(), c.color) << c.name;
        EXPECT_EQ(entity->linetype(), c.linetype) << c.name;
        EXPECT_DOUBLE_EQ(LinetypeScale(*entity), c.linetypeScale) << c.name;
        entity->close();
        EXPECT_TRUE(db->toBytes() == dxf) << c.name;
    }
}

// A setter changes a value where it stands, so the entity never carries it
// twice; renaming its layer or linetype renames it there too.
TEST(CAcDbStrayField, ChangesAndRenamesReachTheValueWhereItStands)
{
    const std::string dxf = F::R2000(WithWalls(kCases[1].entity));
    auto db = Open(dxf);
    const AcDbObjectId text = F::Entities(db->modelSpaceId()).at(0);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, text, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->setColorIndex(5), Acad::eOk);
    std::vector<std::pair<int, std::string>> codes;
    const CDxfObject& tags = *entity->tags();
    for (size_t i = tags.FindSubclass("AcDbEntity") + 1; i < tags.FindSubclass("AcDbText"); ++i)
        codes.emplace_back(tags.GetCode(i), std::string(tags.GetRaw(i)));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(tags.GetInt(tags.Find(62)), 5);
    EXPECT_EQ(tags.Find(62, tags.Find(62) + 1), CDxfObject::npos);
    EXPECT_EQ(entity->colorIndex(), 5);
    entity->close();

    for (auto [table, from, to] : {std::tuple{AcDb::kLayerTable, L"WALLS", L"OUTER"},
                                   std::tuple{AcDb::kLinetypeTable, L"DASHED", L"DASH2"}})
    {
        AcDbSymbolTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, db->getRecordId(table, from), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record->setName(to), Acad::eOk);
        record->close();
    }
    ASSERT_EQ(acdbOpenObject(entity, text, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layer(), L"OUTER");
    EXPECT_EQ(entity->linetype(), L"DASH2");
    entity->close();
    F::ExpectEzdxfClean(*db, dxf, "changed.dxf");
}

// A copy into another drawing brings the layer and the linetype its
// entities name wherever they name them.
TEST(CAcDbStrayField, CopiesBringTheRecordsTheyName)
{
    for (const Case& c : {kCases[0], kCases[2], kCases[3]})
    {
        const std::string dxf = F::R2000(WithWalls(c.entity));
        auto db = Open(dxf);
        std::unique_ptr<AcDbDatabase> output;
        ASSERT_EQ(db->wblock(output, F::Entities(db->modelSpaceId()), AcGePoint3d()), Acad::eOk) << c.name;
        EXPECT_FALSE(output->getRecordId(AcDb::kLayerTable, L"WALLS").isNull()) << c.name;
        EXPECT_EQ(output->getRecordId(AcDb::kLinetypeTable, L"DASHED").isNull(), std::wstring(c.linetype) != L"DASHED")
            << c.name;
        AcDbEntity* copy = nullptr;
        ASSERT_EQ(acdbOpenObject(copy, F::Entities(output->modelSpaceId()).at(0), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(copy->layer(), L"WALLS") << c.name;
        copy->close();
        F::ExpectEzdxfClean(*output, dxf, "copy.dxf");
    }
}
