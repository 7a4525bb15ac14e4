// A class's schema is the one place its fields are declared: a test-only
// entity with its own table gets its new tags, the place of a value set
// later, its accessors' codes and defaults from the rows alone. The row
// "added" stands for a field added to a class.
#include "CAcDbFixture.h"

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDimStyleTableRecord.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbSchema.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <acdb/AcDbViewportTableRecord.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Subclass marker that every row below belongs to; the tests collect the tags after this marker,
// and Rank gives -1 for any other subclass.
constexpr std::string_view kSub = "AcDbGadget";
using F = AcDbField;

// Rows in write order, with the point row taking three places: a value added later is inserted at
// its row's place. Only the kNew rows, size and added, go into a new gadget's tags. Label and
// anchor read their defaults until they are set.
constexpr AcDbField kFields[] = {
    {kSub, "size", 40, F::kReal, 1.5, F::kNew},
    {kSub, "label", 1, F::kText, L"NONE"},
    {kSub, "anchor", 10, F::kPoint, {0, 0, 7}},
    {kSub, "style", 7, F::kText, L"STANDARD", F::kRead, 0, F::kTextStyle},
    {kSub, "added", 41, F::kReal, 2.5, F::kNew},
};

// Type names the schema is built with; "GADGET" is also the text newTags writes at code 0.
constexpr std::string_view kTypes[] = {"GADGET"};
// Built at compile time from both arrays; each accessor below finds its row in it by field name.
constexpr AcDbSchema kSchema(kFields, kTypes);

// Every field goes through kSchema. A getter hands its row to AcDbEntity's typed reader, which
// gives the row's default while the tag is absent. A setter hands its row to the typed writer,
// which inserts a missing tag at the row's rank.
class CTestGadget : public AcDbEntity
{
public:
    double size() const { return getReal(kSchema.Field("size")); }
    double added() const { return getReal(kSchema.Field("added")); }
    Acad::ErrorStatus setAdded(double value) { return putReal(kSchema.Field("added"), value); }
    std::wstring label() const { return getString(kSchema.Field("label")); }
    Acad::ErrorStatus setLabel(const std::wstring& text) { return putString(kSchema.Field("label"), text); }
    AcGePoint3d anchor() const { return getPoint(kSchema.Field("anchor")); }
    Acad::ErrorStatus setAnchor(const AcGePoint3d& p) { return putPoint(kSchema.Field("anchor"), p); }

protected:
    // Order matters: the type tag comes first, then the base entity's own marker and layer 0, then
    // AddNew's AcDbGadget marker with the kNew rows at their defaults, exactly as the first test
    // expects.
    void newTags(NewTags& tags) const override
    {
        tags.emplace_back(0, L"GADGET");
        AcDbEntity::newTags(tags);
        kSchema.AddNew(tags);
    }
};

// Flattens an object to code and trimmed raw text, so expectations compare values such as "1.5" as
// written, whatever blanks surround them.
std::vector<std::pair<int, std::string>> CodesAndTexts(const CDxfObject& obj)
{
    std::vector<std::pair<int, std::string>> tags;
    for (size_t i = 0; i < obj.GetCount(); ++i)
        tags.emplace_back(obj.GetCode(i), std::string(CDxfValue::TrimBlanks(obj.GetRaw(i))));
    return tags;
}
}

// Only the two kNew rows are written, 40 at 1.5 and 41 at 2.5; the other rows stay out of the
// tags, yet their getters still work.
TEST(CAcDbSchema, NewTagsCarryTheNewRowsWithTheirDefaultsBehindTheMarker)
{
    CTestGadget gadget;
    std::vector<std::pair<int, std::string>> expected = {
        {CDxfGroupType::kSubclass, "AcDbEntity"}, {8, "0"}, {CDxfGroupType::kSubclass, "AcDbGadget"},
        {40, "1.5"}, {41, "2.5"}};
    std::vector<std::pair<int, std::string>> tags = CodesAndTexts(*gadget.tags());
    ASSERT_FALSE(tags.empty());
    tags.erase(tags.begin());   // the type
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(gadget.dxfName(), "GADGET");
    EXPECT_DOUBLE_EQ(gadget.size(), 1.5);
    EXPECT_DOUBLE_EQ(gadget.added(), 2.5);
}

// Label, anchor and added are set in that order but placed by rank, not by call order. 1 lands
// after 40, the point follows as 10, 20, 30, and 41 stays last. Style is never set and stays
// absent.
TEST(CAcDbSchema, AccessorsReadDefaultsAndInsertMissingValuesInRowOrder)
{
    CTestGadget gadget;
    EXPECT_EQ(gadget.label(), L"NONE");
    EXPECT_TRUE(gadget.anchor().isEqualTo(AcGePoint3d(0, 0, 7)));

    ASSERT_EQ(gadget.setLabel(L"A"), Acad::eOk);
    ASSERT_EQ(gadget.setAnchor(AcGePoint3d(1, 2, 3)), Acad::eOk);
    ASSERT_EQ(gadget.setAdded(4.0), Acad::eOk);
    std::vector<int> codes;
    const CDxfObject& obj = *gadget.tags();
    // Starts just past the AcDbGadget marker, so only this subclass's codes are collected.
    for (size_t i = obj.FindSubclass(kSub) + 1; i < obj.GetCount(); ++i)
        codes.push_back(obj.GetCode(i));
    EXPECT_EQ(codes, (std::vector<int>{40, 1, 10, 20, 30, 41}));
    EXPECT_EQ(gadget.label(), L"A");
    EXPECT_TRUE(gadget.anchor().isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_DOUBLE_EQ(gadget.added(), 4.0);
}

// Rank counts the subclass's codes in row order, with a point expanded to its x, y and z codes. So
// 40 is 0, 10/20/30 are 2 to 4, 7 is 5 and 41 is 6. A code no row has (62), or a known code under
// another subclass, gives -1.
TEST(CAcDbSchema, WriteOrderRanksExpandPointsAndSkipOtherSubclasses)
{
    struct Case
    {
        std::string_view subclass;
        int code;
        int rank;
    };
    const Case cases[] = {
        {kSub, 40, 0}, {kSub, 1, 1}, {kSub, 10, 2}, {kSub, 20, 3}, {kSub, 30, 4},
        {kSub, 7, 5},  {kSub, 41, 6}, {kSub, 62, -1}, {"AcDbEntity", 40, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kSchema.Rank(c.subclass, c.code), c.rank) << c.subclass << " " << c.code;
}

// Symbol table records keep their name and flags in a subclass of their own
// type; everything else of a record comes from its table as an entity's does.
TEST(CAcDbSchema, NewRecordsCarryTheirTablesNewRows)
{
    using Tags = std::vector<std::pair<int, std::string>>;
    const std::pair<int, std::string> marker = {CDxfGroupType::kSubclass, "AcDbSymbolTableRecord"};
    struct Case
    {
        std::unique_ptr<AcDbSymbolTableRecord> record;
        Tags expected;
    };
    // Each case lists a fresh record's whole tags; a plain AcDbSymbolTableRecord is written as
    // APPID with the AcDbRegAppTableRecord subclass, and its name at 2 is empty until set.
    Case cases[] = {
        {std::make_unique<AcDbLayerTableRecord>(),
         {{0, "LAYER"}, marker, {100, "AcDbLayerTableRecord"}, {2, ""}, {70, "0"}, {62, "7"}, {6, "Continuous"}}},
        {std::make_unique<AcDbTextStyleTableRecord>(),
         {{0, "STYLE"}, marker, {100, "AcDbTextStyleTableRecord"}, {2, ""}, {70, "0"}, {40, "0.0"}, {41, "1.0"},
          {50, "0.0"}, {71, "0"}, {42, "2.5"}, {3, "txt"}, {4, ""}}},
        {std::make_unique<AcDbLinetypeTableRecord>(),
         {{0, "LTYPE"}, marker, {100, "AcDbLinetypeTableRecord"}, {2, ""}, {70, "0"}, {3, ""}, {72, "65"},
          {73, "0"}, {40, "0.0"}}},
        {std::make_unique<AcDbBlockTableRecord>(),
         {{0, "BLOCK_RECORD"}, marker, {100, "AcDbBlockTableRecord"}, {2, ""}}},
        {std::make_unique<AcDbDimStyleTableRecord>(),
         {{0, "DIMSTYLE"}, marker, {100, "AcDbDimStyleTableRecord"}, {2, ""}, {70, "0"}}},
        {std::make_unique<AcDbViewportTableRecord>(),
         {{0, "VPORT"}, marker, {100, "AcDbViewportTableRecord"}, {2, ""}, {70, "0"}}},
        {std::make_unique<AcDbSymbolTableRecord>(),
         {{0, "APPID"}, marker, {100, "AcDbRegAppTableRecord"}, {2, ""}, {70, "0"}}},
    };
    for (Case& c : cases)
    {
        // The first tag's text, the type name, labels a failing case.
        EXPECT_EQ(CodesAndTexts(*c.record->tags()), c.expected) << c.expected.front().second;
        ASSERT_EQ(c.record->setName(L"N1"), Acad::eOk);
        EXPECT_EQ(c.record->getName(), L"N1") << c.expected.front().second;
    }
}

TEST(CAcDbSchema, MissingRecordValuesAreInsertedInTheirTablesOrder)
{
    // Walks indices from the end down to 1, so a removal never shifts a tag not yet visited, and
    // tag 0, the type, is never removed.
    auto dropAll = [](CDxfObject& obj, std::initializer_list<int> codes) {
        for (size_t i = obj.GetCount(); i-- > 1;)
            if (std::find(codes.begin(), codes.end(), obj.GetCode(i)) != codes.end())
                obj.RemoveTag(i);
    };
    auto codesAfter = [](const CDxfObject& obj, std::string_view subclass) {
        std::vector<int> codes;
        for (size_t i = obj.FindSubclass(subclass) + 1; i < obj.GetCount(); ++i)
            codes.push_back(obj.GetCode(i));
        return codes;
    };

    AcDbLayerTableRecord layer;
    // With flags and colour gone, reads fall back to the table's defaults: colour 7, plottable,
    // lineweight by default.
    dropAll(*layer.tags(), {70, 62});
    EXPECT_EQ(layer.colorIndex(), 7);
    EXPECT_TRUE(layer.isPlottable());
    EXPECT_EQ(layer.lineWeight(), AcDbLayerTableRecord::kLnWtByLwDefault);
    // Set in the order lineweight, plot flag, frozen, colour, yet the codes come out as 2, 70, 62,
    // 6, 290, 370. Each missing tag, the re-added 70 and 62 included, goes to its table row's
    // place.
    ASSERT_EQ(layer.setLineWeight(25), Acad::eOk);
    ASSERT_EQ(layer.setIsPlottable(false), Acad::eOk);
    ASSERT_EQ(layer.setIsFrozen(true), Acad::eOk);
    ASSERT_EQ(layer.setColorIndex(3), Acad::eOk);
    EXPECT_EQ(codesAfter(*layer.tags(), "AcDbLayerTableRecord"), (std::vector<int>{2, 70, 62, 6, 290, 370}));
    EXPECT_TRUE(layer.isFrozen());
    EXPECT_EQ(layer.colorIndex(), 3);

    AcDbTextStyleTableRecord style;
    // Drops x scale, font file and oblique angle, and 41 reads as 1.0 meanwhile. Once font file
    // and x scale are set, 41 returns between 40 and 71 and 3 after 42; 50, never set, stays
    // missing.
    dropAll(*style.tags(), {41, 3, 50});
    EXPECT_DOUBLE_EQ(style.xScale(), 1.0);
    ASSERT_EQ(style.setFileName(L"gbenor.shx"), Acad::eOk);
    ASSERT_EQ(style.setXScale(0.7), Acad::eOk);
    EXPECT_EQ(codesAfter(*style.tags(), "AcDbTextStyleTableRecord"), (std::vector<int>{2, 70, 40, 41, 71, 42, 3, 4}));
    EXPECT_EQ(style.fileName(), L"gbenor.shx");
}

// A record names other records by name too: a layer its linetype, a
// dimension style of R12's kind its arrow blocks; renaming those follows
// into the record.
TEST(CAcDbSchema, RecordsNamingRecordsFollowTheirRenaming)
{
    using F = CAcDbFixture;
    F::Drawing d;
    d.blocks = {{"ARROW", F::Line(0, 0, 1, 0), 0, 0, 0, ""}};
    d.linetypes = {"DASHED"};
    d.layers = {{"WALL"}};
    d.layerLinetypes = {{"WALL", "DASHED"}};
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(d), L"names.dxf"), Acad::eOk);
    AcDbDimStyleTableRecord* dimStyle = nullptr;
    ASSERT_EQ(acdbOpenObject(dimStyle, db.getRecordId(AcDb::kDimStyleTable, L"Standard"), AcDb::kForWrite),
              Acad::eOk);
    CDxfObject* dimTags = dimStyle->tags();
    // Appends 6 and 7 to the Standard dimension style, each naming ARROW the way an R12 kind of
    // style names its arrow blocks; the tags are edited directly, not through accessors.
    for (int code : {6, 7})
    {
        dimTags->AppendTag(code);
        dimTags->SetString(dimTags->GetCount() - 1, L"ARROW");
    }
    dimStyle->close();

    // Renames the linetype and the block through their own records; the checks after read the
    // layer and the dimension style to see each name followed.
    for (auto [table, from, to] : {std::tuple{AcDb::kLinetypeTable, L"DASHED", L"DASH2"},
                                   std::tuple{AcDb::kBlockTable, L"ARROW", L"ARROW2"}})
    {
        AcDbSymbolTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, db.getRecordId(table, from), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record->setName(to), Acad::eOk);
        record->close();
    }
    AcDbLayerTableRecord* wall = nullptr;
    ASSERT_EQ(acdbOpenObject(wall, db.getRecordId(AcDb::kLayerTable, L"WALL"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(wall->linetype(), L"DASH2");
    wall->close();
    for (int code : {6, 7})
    {
        size_t i = dimTags->Find(code);
        ASSERT_NE(i, CDxfObject::npos);
        EXPECT_EQ(dimTags->GetString(i), L"ARROW2");
    }
}

// An R12 dimension style names its arrow block with 5, which elsewhere is
// an object's handle: renaming the block follows into it, and a copy of the
// style keeps it and brings the block along. Drawing made by python3-ezdxf.
TEST(CAcDbSchema, AnR12DimensionStyleKeepsItsArrowBlockName)
{
    using F = CAcDbFixture;
    std::string dir = CTestEnv::NewFolder("dimblk12");
    // Builds an R12 drawing whose style DS names block ARROW as its arrow, plus a rendered linear
    // dimension using DS. A copy of that dimension then has to bring both the style and the block.
    const char* script = R"(import sys
import ezdxf
doc = ezdxf.new('R12')
doc.blocks.new('ARROW').add_line((0, 0), (-1, 0.5))
style = doc.dimstyles.new('DS')
style.dxf.dimblk = 'ARROW'
style.dxf.dimasz = 1
doc.modelspace().add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dimstyle='DS').render()
doc.saveas(sys.argv[1] + '/dimblk12.dxf')
)";
    // Skips rather than fails when the drawing cannot be made.
    if (!F::EzdxfMake(script, dir))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // Reads DS's code 5 as text straight from its tags; "(none)" stands for a missing style or
    // tag, so a failure shows which.
    auto arrowOf = [](const AcDbDatabase& db) {
        AcDbObjectId style = db.getRecordId(AcDb::kDimStyleTable, L"DS");
        const CDxfObject* tags = style.isNull() ? nullptr : style.stub()->GetTags();
        size_t i = tags ? tags->Find(5) : CDxfObject::npos;
        return i == CDxfObject::npos ? std::wstring(L"(none)") : tags->GetString(i);
    };
    std::string path = dir + "/dimblk12.dxf";
    std::string before = CTestEnv::ReadFile(path);

    AcDbDatabase db;
    ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(path)), Acad::eOk);
    ASSERT_EQ(arrowOf(db), L"ARROW");
    // Copied with the dimension that uses it, into a drawing of its version.
    std::unique_ptr<AcDbDatabase> copy;
    // Write-block of the dimension alone: the style comes with it, and its 5 must still read ARROW
    // rather than be taken as a handle. The block must exist in the copy too.
    ASSERT_EQ(db.wblock(copy, {F::FirstOf(db.modelSpaceId(), "DIMENSION")}, AcGePoint3d()), Acad::eOk);
    EXPECT_EQ(arrowOf(*copy), L"ARROW");
    EXPECT_FALSE(copy->getRecordId(AcDb::kBlockTable, L"ARROW").isNull());
    F::ExpectEzdxfClean(*copy, before, "copied.dxf");

    AcDbSymbolTableRecord* arrow = nullptr;
    ASSERT_EQ(acdbOpenObject(arrow, db.getRecordId(AcDb::kBlockTable, L"ARROW"), AcDb::kForWrite), Acad::eOk);
    // Renaming the block in the original must rewrite DS's 5; the saved file is then read again to
    // see the new name survive the round trip.
    EXPECT_EQ(arrow->setName(L"ARROW2"), Acad::eOk);
    arrow->close();
    EXPECT_EQ(arrowOf(db), L"ARROW2");
    std::string saved = F::ExpectEzdxfClean(db, before, "renamed.dxf");
    AcDbDatabase again;
    ASSERT_EQ(again.readDwgFile(CFilePath::FromNative(saved)), Acad::eOk);
    EXPECT_EQ(arrowOf(again), L"ARROW2");
}
