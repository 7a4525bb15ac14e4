// Binding, detaching and reloading external references, on the drawings
// tests/data/xref/make_xref.py makes with python3-ezdxf: a bind leaves the
// drawing looking as it did with every reference turned into plain blocks
// under the names the bind type gives; whatever cannot be done leaves the
// drawing byte for byte as it was.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbXrefGraph.h>
#include "CAcDbFixture.h"
#include "CAcDbWholeCheck.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <dxf/CDxfObject.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
using F = CAcDbFixture;

// Builds the generated drawings once per test process: the static lambda runs on the first call
// only, so later tests reuse the folder, and if generation failed they reuse the empty string too
// and each test skips on it.
std::string Fixture()
{
    static const std::string dir = [] {
        std::string folder = CTestEnv::NewFolder("xrefbind");
        bool made = F::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("xref/make_xref.py")), folder);
        return made ? folder : std::string();
    }();
    return dir;
}

std::unique_ptr<AcDbDatabase> Open(const std::string& path)
{
    auto db = std::make_unique<AcDbDatabase>();
    // A failed read is recorded but does not stop the test, so the database is returned either way
    // and the path in the message tells which drawing failed.
    EXPECT_EQ(db->readDwgFile(CFilePath::FromNative(path)), Acad::eOk) << path;
    return db;
}

bool Has(const AcDbDatabase& db, AcDb::TableKind kind, const std::wstring& name)
{
    // A found id alone is not enough: the stored name must equal the asked name character for
    // character, so a record reached under a differently spelled name still counts as absent.
    AcDbObjectId id = db.getRecordId(kind, name);
    if (id.isNull())
        return false;
    // Names compare exactly here: a bind spells them as it should.
    auto* record = static_cast<AcDbSymbolTableRecord*>(id.stub()->GetObject());
    return record->getName() == name;
}

std::vector<std::wstring> Xrefs(const AcDbDatabase& db)
{
    std::vector<std::wstring> names;
    // Walks the block table's children directly; erased records, children that are not block
    // records, and blocks not flagged as external are all skipped, so an empty result means every
    // reference was turned into a plain block.
    for (AcDbStub* record : db.tableStub(AcDb::kBlockTable)->Children())
        if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(record->GetObject());
            !record->IsErased() && block && block->isFromExternalReference())
            names.push_back(block->getName());
    return names;
}

AcDbExtents Extents(AcDbObjectId space)
{
    AcDbBlockTableRecord* block = nullptr;
    AcDbExtents box;
    // If the block cannot be opened, the default box is returned, and the before and after
    // comparisons then compare two default boxes.
    if (acdbOpenObject(block, space, AcDb::kForRead) == Acad::eOk)
    {
        EXPECT_EQ(block->getGeomExtents(box), Acad::eOk);
        block->close();
    }
    return box;
}

int LayerColor(const AcDbDatabase& db, const std::wstring& name)
{
    AcDbLayerTableRecord* layer = nullptr;
    // Returns -1 when the layer is missing or cannot be opened, a value that no colour the tests
    // expect can take.
    if (acdbOpenObject(layer, db.getRecordId(AcDb::kLayerTable, name), AcDb::kForRead) != Acad::eOk)
        return -1;
    int color = layer->colorIndex();
    layer->close();
    return color;
}

// A line drawn before, so the handle seed's value was changed already: what
// a failed bind takes back must be the changed value, not the file's.
std::unique_ptr<AcDbDatabase> OpenDrawnOn(const std::string& path)
{
    auto db = Open(path);
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    AcDbObjectId id;
    // Appending gives the line a handle, which moves the database's handle seed past what the file
    // stored.
    EXPECT_EQ(model->appendAcDbEntity(id, line), Acad::eOk);
    // The line is closed before the model space that now owns it.
    line->close();
    model->close();
    return db;
}

std::vector<std::string> InsertsOf(const AcDbDatabase& db, const std::string& name)
{
    std::vector<std::string> found;
    // Scans every stub in the object store rather than one block's contents, so inserts inside
    // block definitions count as well as those in model and paper space.
    for (const AcDbStub& stub : db.objectStore().Stubs())
        if (!stub.IsErased() && stub.GetKind() == AcDbStub::kEntity && stub.GetTags()->IsType("INSERT") &&
            CCodePage::Utf8(stub.GetTags()->GetString(stub.GetTags()->Find(2))) == name)
            found.push_back(std::to_string(stub.GetHandle()));
    return found;
}
}

TEST(AcDbXrefBindTest, BindNamesWhatTheCopiesUseAfterTheirReference)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    using K = AcDb::TableKind;
    // Each case names a host drawing, the bind type, the records the bind must leave behind and
    // those it must not; a plain bind renames a referenced drawing's records as reference name,
    // $0$, own name (WALL from X becomes X$0$WALL), while an insert bind keeps the own names.
    struct Case
    {
        const char* host;
        bool insertBind;
        std::vector<std::pair<K, std::wstring>> present;
        std::vector<std::pair<K, std::wstring>> absent;
    } cases[] = {
        {"host.dxf", false,
         {{K::kBlockTable, L"X"}, {K::kBlockTable, L"X$0$B"}, {K::kBlockTable, L"X$0$Y"}, {K::kBlockTable, L"Y$0$C"},
          {K::kLayerTable, L"X$0$WALL"}, {K::kLayerTable, L"Y$0$GRID"}, {K::kTextStyleTable, L"X$0$HZ"},
          {K::kLayerTable, L"0"}, {K::kLinetypeTable, L"Continuous"}},
         {{K::kBlockTable, L"B"}, {K::kBlockTable, L"Y"}, {K::kBlockTable, L"C"}, {K::kLayerTable, L"GRID"},
          {K::kLayerTable, L"X$0$0"}, {K::kLayerTable, L"X$1$WALL"}}},
        {"taken.dxf", false, {{K::kLayerTable, L"X$0$WALL"}, {K::kLayerTable, L"X$1$WALL"}}, {}},
        {"dependent.dxf", false, {{K::kLayerTable, L"X$0$WALL"}},
         {{K::kLayerTable, L"X|WALL"}, {K::kLayerTable, L"X$1$WALL"}}},
        {"host.dxf", true,
         {{K::kBlockTable, L"X"}, {K::kBlockTable, L"B"}, {K::kBlockTable, L"Y"}, {K::kBlockTable, L"C"},
          {K::kLayerTable, L"WALL"}, {K::kLayerTable, L"GRID"}, {K::kTextStyleTable, L"HZ"}},
         {{K::kBlockTable, L"X$0$B"}, {K::kLayerTable, L"X$0$WALL"}}},
        {"dependent.dxf", true, {{K::kLayerTable, L"WALL"}}, {{K::kLayerTable, L"X|WALL"}}},
    };
    CAcDbWholeCheck check("bound");
    for (const Case& c : cases)
    {
        // The label tells the cases apart, since host.dxf and dependent.dxf are each bound both
        // ways.
        std::string label = std::string(c.insertBind ? "insert-" : "bind-") + c.host;
        SCOPED_TRACE(label);
        std::string path = dir + "/a/" + c.host;
        auto db = Open(path);
        AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
        // The handle is taken before binding so the bind can be checked to turn X into a plain
        // block in place rather than replace it.
        uint64_t handle = x.stub()->GetHandle();
        AcDbExtents model = Extents(db->modelSpaceId());
        AcDbExtents paper = Extents(db->paperSpaceId());

        // X is listed twice, so a repeated id must not make the bind fail.
        ASSERT_EQ(acdbBindXrefs(db.get(), {x, x}, c.insertBind), Acad::eOk) << CCodePage::Utf8(db->lastErrorText());
        EXPECT_EQ(Xrefs(*db), std::vector<std::wstring>());
        EXPECT_EQ(db->getRecordId(AcDb::kBlockTable, L"X").stub()->GetHandle(), handle);
        for (const auto& [kind, name] : c.present)
        {
            EXPECT_TRUE(Has(*db, kind, name)) << CCodePage::Utf8(name);
            if (kind == K::kBlockTable)
            {
                // A bound block must hold the referenced drawing's entities, not merely its name.
                EXPECT_FALSE(F::Entities(db->getRecordId(kind, name)).empty()) << CCodePage::Utf8(name);
            }
        }
        for (const auto& [kind, name] : c.absent)
            EXPECT_FALSE(Has(*db, kind, name)) << CCodePage::Utf8(name);
        // The host's own layer stays as it was.
        EXPECT_EQ(LayerColor(*db, L"WALL"), 5);
        AcDbExtents boundModel = Extents(db->modelSpaceId());
        AcDbExtents boundPaper = Extents(db->paperSpaceId());
        // The extents of both spaces must be unchanged, since the bound blocks draw exactly what
        // the references drew.
        EXPECT_TRUE(boundModel.minPoint().isEqualTo(model.minPoint()) &&
                    boundModel.maxPoint().isEqualTo(model.maxPoint()));
        EXPECT_TRUE(boundPaper.minPoint().isEqualTo(paper.minPoint()) &&
                    boundPaper.maxPoint().isEqualTo(paper.maxPoint()));
        // After the bind, nothing in the database may point at a handle that is erased or missing.
        EXPECT_EQ(F::DanglingPointers(*db), std::set<std::string>());
        // Each bound drawing goes to the whole-drawing check with its source path and label;
        // Finish runs once, after the last case.
        check.Add(*db, path, label);
    }
    check.Finish();
}

TEST(AcDbXrefBindTest, WhatCannotBeBoundLeavesTheDrawingAsItWas)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // x.dxf without the drawing nested in it.
    std::string alone = CTestEnv::NewFolder("alone");
    std::filesystem::create_directories(alone + "/a");
    std::filesystem::create_directories(alone + "/xref");
    // Only host.dxf and x.dxf are copied; the drawing X itself references is left behind, so X
    // loads but its own reference Y does not, and the bind must refuse.
    std::filesystem::copy_file(dir + "/a/host.dxf", alone + "/a/host.dxf");
    std::filesystem::copy_file(dir + "/xref/x.dxf", alone + "/xref/x.dxf");
    struct Case
    {
        std::string host;
        const wchar_t* block;
        const wchar_t* why;
    } cases[] = {
        {dir + "/a/lost.dxf", L"X", L"X is not loaded"},
        {alone + "/a/host.dxf", L"X", L"Y is not loaded"},
        {dir + "/a/old.dxf", L"X", L"SHAPE"},
        {dir + "/a/nested.dxf", L"X|Y", L"nested"},
        {dir + "/a/host.dxf", L"HOLDER", L"not an external reference"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host + " " + CCodePage::Utf8(c.block));
        auto db = Open(c.host);
        // The serialized bytes before the attempt are the yardstick: a refused bind may change
        // nothing at all.
        std::string before = db->toBytes();
        AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
        AcDbObjectId block = db->getRecordId(AcDb::kBlockTable, c.block);
        // Each case's block must exist, so a refusal comes from its state and not from a null id.
        ASSERT_FALSE(block.isNull());
        // Both bind types must refuse the same drawing, on the same database, one after the other.
        for (bool insertBind : {false, true})
        {
            // A good reference listed first changes nothing either.
            EXPECT_NE(acdbBindXrefs(db.get(), {x, block}, insertBind), Acad::eOk);
            // The error text must name the cause the case expects, such as the reference that is
            // not loaded or the nested block.
            EXPECT_NE(db->lastErrorText().find(c.why), std::wstring::npos) << CCodePage::Utf8(db->lastErrorText());
            // The bytes must still match after each refusal, so even X, which is listed first and
            // could be bound, is not half bound.
            EXPECT_EQ(db->toBytes(), before);
        }
    }
}

TEST(AcDbXrefBindTest, DetachErasesEveryReferenceAndWhatCameWithIt)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    CAcDbWholeCheck check("detached");
    for (const char* host : {"host.dxf", "nested.dxf"})
    {
        SCOPED_TRACE(host);
        std::string path = dir + "/a/" + host;
        auto db = Open(path);
        // A locked layer does not keep its references.
        AcDbLayerTableRecord* layer = nullptr;
        // Layer 0 is locked before detaching, to show that a lock does not keep entities that
        // reference X.
        ASSERT_EQ(acdbOpenObject(layer, db->getRecordId(AcDb::kLayerTable, L"0"), AcDb::kForWrite), Acad::eOk);
        layer->setIsLocked(true);
        layer->close();
        // The fixture drawings each hold three inserts of X; without them, the empty list
        // afterwards would prove nothing.
        ASSERT_EQ(InsertsOf(*db, "X").size(), 3u);

        // HOLDER is not an external reference, so detaching it must fail.
        EXPECT_NE(acdbDetachXref(db.get(), db->getRecordId(AcDb::kBlockTable, L"HOLDER")), Acad::eOk);
        ASSERT_EQ(acdbDetachXref(db.get(), db->getRecordId(AcDb::kBlockTable, L"X")), Acad::eOk);
        EXPECT_EQ(InsertsOf(*db, "X"), std::vector<std::string>());
        EXPECT_TRUE(db->getRecordId(AcDb::kBlockTable, L"X").isNull());
        // The nested reference X|Y, which came with X, goes away with it.
        EXPECT_TRUE(db->getRecordId(AcDb::kBlockTable, L"X|Y").isNull());
        // The one insert of HOLDER stays: detach erases only what belongs to X.
        EXPECT_EQ(InsertsOf(*db, "HOLDER").size(), 1u);
        EXPECT_EQ(F::DanglingPointers(*db), std::set<std::string>());
        check.Add(*db, path, host);
    }
    check.Finish();
}

TEST(AcDbXrefBindTest, ReloadReadsTheReferencesDrawingAgain)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string folder = CTestEnv::NewFolder("reload");
    // Only the host and the common drawing are copied, so X's drawing is missing when the host is
    // first read.
    std::filesystem::create_directories(folder + "/a");
    std::filesystem::create_directories(folder + "/xref");
    std::filesystem::create_directories(folder + "/common");
    std::filesystem::copy_file(dir + "/a/host.dxf", folder + "/a/host.dxf");
    std::filesystem::copy_file(dir + "/common/y.dxf", folder + "/common/y.dxf");
    auto db = Open(folder + "/a/host.dxf");
    AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
    EXPECT_EQ(db->xrefStatus(x), AcDb::kXrfFileNotFound);

    // The referenced drawing appears only after the host was read, so it resolves only if the
    // reload reads the file again.
    std::filesystem::copy_file(dir + "/xref/x.dxf", folder + "/xref/x.dxf");
    ASSERT_EQ(acdbReloadXrefs(db.get(), {x}), Acad::eOk);
    EXPECT_EQ(db->xrefStatus(x), AcDb::kXrfResolved);
    // The reloaded block holds the four entities of x.dxf.
    EXPECT_EQ(F::Entities(x).size(), 4u);
    // Loaded now, it binds.
    EXPECT_EQ(acdbBindXrefs(db.get(), {x}, false), Acad::eOk);
    // Once bound, X is a plain block that keeps the same four entities.
    EXPECT_EQ(db->xrefStatus(x), AcDb::kXrfNotAnXref);
    EXPECT_EQ(F::Entities(x).size(), 4u);
    // A plain block has no drawing to read, so a reload of it fails.
    EXPECT_NE(acdbReloadXrefs(db.get(), {x}), Acad::eOk);
}

TEST(AcDbXrefBindTest, DetachOfABlockUsedElsewhereChangesNothing)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // What names or points at X besides its references keeps the block, so
    // the references stay too.
    struct Case
    {
        const char* label;
        // Each case gives X one more user besides its inserts; it gets the database and X's
        // handle.
        void (*use)(AcDbDatabase& db, uint64_t x);
    } cases[] = {
        {"header arrow", [](AcDbDatabase& db, uint64_t) { ASSERT_EQ(db.setStringVar("$DIMBLK", L"X"), Acad::eOk); }},
        {"dimension style arrow",
         [](AcDbDatabase& db, uint64_t x) {
             CDxfObject* style = db.getRecordId(AcDb::kDimStyleTable, L"Standard").stub()->GetTags();
             // A 342 tag holding X's handle is placed right before the dimension style's extended
             // data, which is a use by pointer.
             size_t at = style->GetXDataStart();
             ASSERT_TRUE(style->InsertTag(at, 342));
             ASSERT_TRUE(style->SetHandle(at, x));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto db = Open(dir + "/a/host.dxf");
        AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
        c.use(*db, x.stub()->GetHandle());
        // The bytes are taken after the extra use was added, so the comparison covers only what
        // the detach does.
        std::string before = db->toBytes();
        EXPECT_NE(acdbDetachXref(db.get(), x), Acad::eOk);
        EXPECT_NE(db->lastErrorText().find(L"X is used"), std::wstring::npos) << CCodePage::Utf8(db->lastErrorText());
        EXPECT_EQ(db->toBytes(), before);
        // The refused detach keeps all three inserts, and X stays loaded.
        EXPECT_EQ(InsertsOf(*db, "X").size(), 3u);
        EXPECT_EQ(db->xrefStatus(x), AcDb::kXrfResolved);
    }
}

TEST(AcDbXrefBindTest, ABindFailingPartWayIsTakenBackWhole)
{
    std::string dir = Fixture();
    if (dir.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    for (const char* host : {"host.dxf", "dependent.dxf", "nested.dxf"})
        for (bool insertBind : {false, true})
        {
            std::string path = dir + "/a/" + host;
            // What a whole bind makes, for the bind after a failed one.
            auto whole = OpenDrawnOn(path);
            ASSERT_EQ(acdbBindXrefs(whole.get(), {whole->getRecordId(AcDb::kBlockTable, L"X")}, insertBind),
                      Acad::eOk);
            std::string bound = whole->toBytes();
            // Each copy in turn refused, the first one, one inside the
            // nested drawing and the records brought along included.
            for (size_t limit = 0;; ++limit)
            {
                SCOPED_TRACE(std::string(host) + (insertBind ? " insert " : " bind ") + std::to_string(limit));
                auto db = OpenDrawnOn(path);
                AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
                std::string before = db->toBytes();
                // With this limit set, copying fails once the store has made that many copies; the
                // bind meets the failure partway through.
                db->objectStore().SetCopyLimit(limit);
                Acad::ErrorStatus es = acdbBindXrefs(db.get(), {x}, insertBind);
                // The limit is lifted before anything is checked, so the retry below copies
                // freely.
                db->objectStore().SetCopyLimit(static_cast<size_t>(-1));
                if (es == Acad::eOk)
                {
                    // Success ends the loop; it must need more than five copies, which shows that
                    // the earlier rounds really failed partway through.
                    EXPECT_GT(limit, 5u);
                    break;
                }
                EXPECT_NE(db->lastErrorText().find(L"as it was"), std::wstring::npos);
                // A failed bind must take everything back, including the handle seed that the
                // drawn line had already moved.
                EXPECT_EQ(db->toBytes(), before);
                EXPECT_EQ(db->xrefStatus(x), AcDb::kXrfResolved);
                EXPECT_EQ(InsertsOf(*db, "X").size(), 3u);
                // The database is whole again: the same bind now makes what
                // it makes on a drawing that never failed.
                ASSERT_EQ(acdbBindXrefs(db.get(), {x}, insertBind), Acad::eOk);
                // The retry must give exactly the bytes of the bind that never failed, so nothing
                // from the failed attempt, such as spent handles, is left behind.
                EXPECT_EQ(db->toBytes(), bound);
                // A guard against a limit that never lets the bind succeed.
                if (limit > 200)
                    FAIL() << "copies never end";
            }
        }
}

namespace
{
// A dimension's codes from its AcDbDimension marker on, the markers by
// name: "AcDbDimension 2 10 20 30 ...".
std::string DimensionCodes(const CDxfObject& obj)
{
    std::string codes;
    // Starts at the AcDbDimension marker and stops at the extended data; subclass markers appear
    // by name, every other tag by its code.
    for (size_t i = obj.FindSubclass("AcDbDimension"); i < obj.GetXDataStart(); ++i)
        codes += (codes.empty() ? "" : " ") +
                 (obj.GetCode(i) == 100 ? CCodePage::Utf8(obj.GetString(i)) : std::to_string(obj.GetCode(i)));
    return codes;
}
}

// An R12 drawing's dimensions bound into a later version's drawing keep each
// point's x, y and z together, in the order the later form writes them,
// whatever order the R12 writer chose.
TEST(AcDbXrefBindTest, BoundR12DimensionsKeepTheirPointsTogether)
{
    using T = F::Tags;
    // Builds a point's three tags from its x code: point(13, 0, 0) gives 13 "0.0", 23 "0.0", 33
    // "0.0", with z always 0.
    auto point = [](int code, double x, double y) {
        return T{{code, F::Num(x)}, {code + 10, F::Num(y)}, {code + 20, "0.0"}};
    };
    const T head = {{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}};
    // Definition point 10 at (0, 5) and text point 11 at (5, 6), which every case shares, apart
    // from the one with coordinates apart.
    const T def = F::Join({point(10, 0, 5), point(11, 5, 6)});
    struct Case
    {
        const char* name;
        int type;
        T points;   // after the type, as the R12 writer put them
        const char* expected;
    } cases[] = {
        {"rotated", 0, F::Join({point(14, 10, 0), point(13, 0, 0), {{50, "0.0"}}}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDbAlignedDimension 13 23 33 14 24 34 AcDbRotatedDimension 50"},
        {"aligned", 1, F::Join({point(14, 10, 0), point(13, 0, 0)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDbAlignedDimension 13 23 33 14 24 34"},
        {"two lines", 2, F::Join({point(16, 5, 5), point(15, 0, 10), point(14, 10, 0), point(13, 0, 0)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDb2LineAngularDimension 13 23 33 14 24 34 15 25 35 16 26 36"},
        {"diameter", 3, F::Join({{{40, "2.0"}}, point(15, 3, 0)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDbDiametricDimension 15 25 35 40"},
        {"radius", 4, F::Join({{{40, "2.0"}}, point(15, 3, 0)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDbRadialDimension 15 25 35 40"},
        {"three points", 5, F::Join({point(15, 0, 0), point(14, 0, 10), point(13, 10, 0)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDb3PointAngularDimension 13 23 33 14 24 34 15 25 35"},
        {"ordinate", 6, F::Join({point(14, 3, 8), point(13, 3, 4)}),
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDbOrdinateDimension 13 23 33 14 24 34"},
        // R12 readers take values by code: a writer may put x's and y's apart.
        {"coordinates apart", 2,
         {{13, "0.0"}, {14, "10.0"}, {23, "0.0"}, {24, "0.0"}, {33, "0.0"}, {34, "0.0"}, {15, "0.0"}, {16, "5.0"},
          {25, "10.0"}, {26, "5.0"}, {35, "0.0"}, {36, "0.0"}},
         "AcDbDimension 2 10 20 30 11 21 31 70 1 AcDb2LineAngularDimension 13 23 33 14 24 34 15 25 35 16 26 36"},
    };
    CAcDbWholeCheck check("r12dims");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string label = c.name;
        // Spaces become underscores so the label can name the input and output files.
        std::replace(label.begin(), label.end(), ' ', '_');
        F::Drawing old;
        old.blocks = {{"*D1", F::Line(0, 0, 10, 0), 0, 0, 1, ""}};
        bool apart = std::string(c.name) == "coordinates apart";
        // The same two points as def, but with all x values first, then y, then z.
        T defApart = {{10, "0.0"}, {11, "5.0"}, {20, "5.0"}, {21, "6.0"}, {30, "0.0"}, {31, "0.0"}};
        // The R12 dimension is the common head, the definition points, type 70 with empty text 1,
        // and then the case's own points in the order the writer chose.
        old.model = F::Join({head, apart ? defApart : def, {{70, std::to_string(c.type)}, {1, ""}}, c.points});
        check.Input(label + "-x.dxf", F::R12(old));
        F::Drawing host;
        // X is an external reference block with flag 4, pointing at the R12 drawing written just
        // before.
        host.blocks = {{"X", {}, 0, 0, 4, label + "-x.dxf"}};
        host.model = F::Insert("X", 0, 0);
        std::string input = check.Input(label + "-host.dxf", F::R2000(host));
        auto db = Open(input);
        AcDbObjectId x = db->getRecordId(AcDb::kBlockTable, L"X");
        // The R12 drawing must load, or the bind below would have nothing to copy.
        ASSERT_EQ(db->xrefStatus(x), AcDb::kXrfResolved);
        ASSERT_EQ(acdbBindXrefs(db.get(), {x}, false), Acad::eOk) << CCodePage::Utf8(db->lastErrorText());
        // After the bind, the dimension copied into X is what gets checked, in the form the later
        // version writes.
        AcDbObjectId dimension = F::FirstOf(x, "DIMENSION");
        ASSERT_FALSE(dimension.isNull());
        EXPECT_EQ(DimensionCodes(*dimension.stub()->GetTags()), c.expected);
        check.Add(*db, input, label + "-bound.dxf");
    }
    check.Finish();
}
