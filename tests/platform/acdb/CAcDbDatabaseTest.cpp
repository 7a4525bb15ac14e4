// Reading a drawing into the database: layouts in tab order and the current
// layout, table look-ups and the names a table refuses, header variables,
// and the ways opening an object fails.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbWorkCount.h>
#include "CAcDbFixture.h"
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

namespace
{
using F = CAcDbFixture;

std::unique_ptr<AcDbDatabase> Open(const std::string& dxf)
{
    auto db = std::make_unique<AcDbDatabase>();
    // Failure is only expected, not asserted, so the database comes back even when reading failed.
    // The error text is narrowed one wide character at a time, so only ASCII text prints as
    // written.
    EXPECT_EQ(db->readDxfBytes(dxf, L"test.dxf"), Acad::eOk) << std::string(db->lastErrorText().begin(), db->lastErrorText().end());
    return db;
}

// Names in the layout manager's order, Model first; when tabs is given, each layout's tab order is
// added to it in step.
std::vector<std::wstring> LayoutNames(AcDbDatabase& db, std::vector<int>* tabs = nullptr)
{
    std::vector<std::wstring> names;
    for (AcDbObjectId id : db.layoutManager().getLayoutIds())
    {
        AcDbLayout* layout = nullptr;
        EXPECT_EQ(acdbOpenObject(layout, id, AcDb::kForRead), Acad::eOk);
        names.push_back(layout->getLayoutName());
        if (tabs)
            tabs->push_back(layout->getTabOrder());
        layout->close();
    }
    return names;
}

// "?" stands for a block that could not be opened.
std::wstring BlockName(AcDbObjectId id)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk)
        return L"?";
    std::wstring name = block->getName();
    block->close();
    return name;
}
}

TEST(CAcDbDatabase, LayoutsComeInTabOrderWhateverTheDictionarySays)
{
    F::Drawing d;
    // The manager sorts by tab order with Model at 0: Alpha 1, Zeta 2, then Same1 and Same2, which
    // share 3 and keep the order the dictionary gives them.
    d.layouts = {{"Zeta", 2}, {"Alpha", 1}, {"Same1", 3}, {"Same2", 3}};
    auto db = Open(F::R2000(d));
    std::vector<int> tabs;
    EXPECT_EQ(LayoutNames(*db, &tabs), (std::vector<std::wstring>{L"Model", L"Alpha", L"Zeta", L"Same1", L"Same2"}));
    EXPECT_EQ(tabs, (std::vector<int>{0, 1, 2, 3, 3}));
    // The dictionary itself keeps its stored order.
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, db->layoutDictionaryId(), AcDb::kForRead), Acad::eOk);
    std::vector<std::wstring> stored;
    for (auto it = dict->newIterator(); !it->done(); it->step())
        stored.push_back(it->name());
    dict->close();
    EXPECT_EQ(stored, (std::vector<std::wstring>{L"Model", L"Zeta", L"Alpha", L"Same1", L"Same2"}));
}

TEST(CAcDbDatabase, CurrentLayoutFollowsTilemodeAndSetsIt)
{
    F::Drawing d;
    d.layouts = {{"Sheet A", 1}, {"Sheet B", 2}};
    // With TILEMODE 0 the active layout is the first paper layout by tab order, here "Sheet A".
    d.tilemode = 0;
    auto db = Open(F::R2000(d));
    AcDbLayoutManager& layouts = db->layoutManager();
    EXPECT_EQ(layouts.getActiveLayoutName(), L"Sheet A");
    EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());

    // The name matches without case: "model" selects Model and turns TILEMODE to 1.
    EXPECT_EQ(layouts.setCurrentLayout(L"model"), Acad::eOk);
    EXPECT_EQ(layouts.getActiveLayoutName(), L"Model");
    EXPECT_EQ(db->getIntVar("$TILEMODE"), 1);
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());

    EXPECT_EQ(layouts.setCurrentLayout(L"Sheet B"), Acad::eOk);
    EXPECT_EQ(db->getIntVar("$TILEMODE"), 0);
    EXPECT_EQ(BlockName(db->currentSpaceId()), L"*Paper_Space0");
    // An unknown name is refused and leaves the current layout as it was.
    EXPECT_EQ(layouts.setCurrentLayout(L"Nowhere"), Acad::eKeyNotFound);
    EXPECT_EQ(layouts.getActiveLayoutName(), L"Sheet B");
}

TEST(CAcDbDatabase, R12DrawingShowsItsSpacesAsLayoutsWithoutWritingThem)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 10, 10);
    d.paper = F::Line(1, 1, 2, 2);
    d.tilemode = 0;
    // The R12 drawing has no layout objects; the database shows its two spaces as Model and
    // Layout1 and, with TILEMODE 0, Layout1 is active.
    std::string dxf = F::R12(d);
    auto db = Open(dxf);
    EXPECT_EQ(db->version(), 1009);
    EXPECT_EQ(LayoutNames(*db), (std::vector<std::wstring>{L"Model", L"Layout1"}));
    EXPECT_EQ(db->layoutManager().getActiveLayoutName(), L"Layout1");
    EXPECT_EQ(BlockName(db->modelSpaceId()), L"*Model_Space");
    EXPECT_EQ(BlockName(db->paperSpaceId()), L"*Paper_Space");
    // Each space holds its own entity; the drawing's own blocks for its
    // spaces are not listed as ordinary blocks.
    for (AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()})
    {
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(block->newIterator()->count(), 1u);
        block->close();
    }
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(table->newIterator()->count(), 2u);
    table->close();
    // Showing the spaces as layouts must not change the bytes written.
    EXPECT_TRUE(db->toBytes() == dxf);
    // Switching layouts changes TILEMODE, yet the written file still holds no LAYOUT object.
    EXPECT_EQ(db->layoutManager().setCurrentLayout(L"Model"), Acad::eOk);
    EXPECT_EQ(db->getIntVar("$TILEMODE"), 1);
    EXPECT_EQ(db->toBytes().find("LAYOUT"), std::string::npos);
    EXPECT_EQ(db->saveAs(CFilePath::FromNative(CTestEnv::NewFolder("r12") + "/a.dxf"), false), Acad::eOk);
    // An empty save report means nothing held in memory was lost on saving.
    EXPECT_TRUE(db->saveReport().empty());
}

TEST(CAcDbDatabase, TablesLookUpWithoutCaseAndListInTableOrder)
{
    F::Drawing d;
    // The third name is given in \U+ escapes; the lookups below find it by its decoded characters.
    d.layers = {{"Walls", 1}, {"doors", 2}, {"\\U+56FE\\U+6846", 3}};
    auto db = Open(F::R2000(d));
    AcDbSymbolTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(L"WALLS", id), Acad::eOk);
    EXPECT_EQ(layers->getAt(L"Doors", id), Acad::eOk);
    EXPECT_EQ(layers->getAt(L"图框", id), Acad::eOk);
    // A failed lookup clears id, which still held the last found record before it.
    EXPECT_EQ(layers->getAt(L"Wall", id), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    std::vector<std::wstring> names;
    for (auto it = layers->newIterator(); !it->done(); it->step())
    {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, it->objectId(), AcDb::kForRead), Acad::eOk);
        names.push_back(layer->getName());
        layer->close();
    }
    // Layer "0" comes first, then the file's layers in file order.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"Walls", L"doors", L"图框"}));
    layers->close();
}

namespace
{
AcDbObjectId Layer(const AcDbDatabase& db, const std::wstring& name, bool getErased = false)
{
    AcDbSymbolTable* layers = nullptr;
    AcDbObjectId id;
    // The database is taken as const but opening its layer table needs it writable; an id that
    // stays null means the table could not be opened or the name was not found.
    if (const_cast<AcDbDatabase&>(db).getLayerTable(layers, AcDb::kForRead) == Acad::eOk)
    {
        layers->getAt(name, id, getErased);
        layers->close();
    }
    return id;
}

Acad::ErrorStatus Rename(AcDbObjectId id, const std::wstring& name)
{
    AcDbLayerTableRecord* layer = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layer, id, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = layer->setName(name);
    layer->close();
    return es;
}

// Gives a null id when the table cannot be opened for write. A record the table refuses is deleted
// here, since the table did not take it; an added one is closed.
AcDbObjectId AddLayer(AcDbDatabase& db, const std::wstring& name)
{
    AcDbSymbolTable* layers = nullptr;
    AcDbObjectId id;
    if (db.getLayerTable(layers, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    if (layers->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    layers->close();
    return id;
}
}

// Names are indexed once and the index follows every change: a rename
// (before and after the record was first looked up), an erase (the erased
// record still found when asked for), a record added under an erased name,
// a journal taken back, and a name the file gives two records (the first
// in file order wins while it stands).
TEST(CAcDbDatabase, TableLookupsFollowEveryChangeOfNames)
{
    F::Drawing d;
    // "Dup" and "DUP" are one name without case; "Dup" comes first in the file.
    d.layers = {{"Walls", 1}, {"Doors", 2}, {"Dup", 3}, {"DUP", 4}, {"Late", 5}};
    auto db = Open(F::R2000(d));
    // The lookup of "dup" gives the first of the two records in file order.
    const AcDbObjectId walls = Layer(*db, L"walls"), doors = Layer(*db, L"DOORS"), dup = Layer(*db, L"dup");
    ASSERT_FALSE(walls.isNull());
    ASSERT_FALSE(doors.isNull());

    EXPECT_EQ(Rename(walls, L"Brick"), Acad::eOk);
    EXPECT_TRUE(Layer(*db, L"Walls").isNull());
    EXPECT_EQ(Layer(*db, L"BRICK"), walls);
    // "brick" names the renamed Walls record without case, so the rename is refused and Doors
    // keeps its name.
    EXPECT_EQ(Rename(doors, L"brick"), Acad::eDuplicateRecordName);
    EXPECT_EQ(Layer(*db, L"Doors"), doors);

    // A record added after the index was built is found, and so is its new name after a rename.
    AcDbObjectId added = AddLayer(*db, L"Fresh");
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(Rename(added, L"Renamed"), Acad::eOk);
    EXPECT_TRUE(Layer(*db, L"Fresh").isNull());
    EXPECT_EQ(Layer(*db, L"renamed"), added);

    // The erased record is hidden from plain lookups but found when erased records are asked for,
    // and its name is free again for a new record.
    ASSERT_EQ(F::Erase(doors), Acad::eOk);
    EXPECT_TRUE(Layer(*db, L"Doors").isNull());
    EXPECT_EQ(Layer(*db, L"Doors", true), doors);
    AcDbObjectId again = AddLayer(*db, L"DOORS");
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(Layer(*db, L"doors"), again);

    // Once the first "Dup" is erased, the name gives the second record the file held under it.
    ASSERT_EQ(F::Erase(dup), Acad::eOk);
    AcDbObjectId second = Layer(*db, L"Dup");
    EXPECT_FALSE(second.isNull());
    EXPECT_NE(second, dup);

    // Both the added layer and the rename made while the journal runs are taken back by reverting
    // it; Walls is again found as "Brick", and "Late" is still found.
    db->objectStore().StartJournal();
    EXPECT_FALSE(AddLayer(*db, L"Journal").isNull());
    EXPECT_EQ(Rename(walls, L"Stone"), Acad::eOk);
    EXPECT_FALSE(Layer(*db, L"journal").isNull());
    db->objectStore().RevertJournal();
    EXPECT_TRUE(Layer(*db, L"Journal").isNull());
    EXPECT_TRUE(Layer(*db, L"Stone").isNull());
    EXPECT_EQ(Layer(*db, L"Brick"), walls);
    EXPECT_FALSE(Layer(*db, L"Late").isNull());
}

// A lookup reads a name or two, however many records the table holds.
TEST(CAcDbDatabase, TableLookupsReadFewNames)
{
    F::Drawing d;
    // 20000 layers named L0 to L19999; the lookups below use a lowercase "l", which matches
    // without case.
    for (int i = 0; i < 20000; ++i)
        d.layers.push_back({"L" + std::to_string(i), 1, 0});
    auto db = Open(F::R2000(d));
    AcDbWorkCount::Reset();
    // 2857 hits (every seventh name), 1000 misses and 1000 adds.
    for (int i = 0; i < 20000; i += 7)
        EXPECT_FALSE(Layer(*db, L"l" + std::to_wstring(i)).isNull());
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(Layer(*db, L"none" + std::to_wstring(i)).isNull());
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(AddLayer(*db, L"new" + std::to_wstring(i)).isNull());
    // Renaming a record of another table leaves this one's index alone.
    AcDbObjectId style = db->getRecordId(AcDb::kTextStyleTable, L"Standard");
    ASSERT_FALSE(style.isNull());
    for (int i = 0; i < 200; ++i)
    {
        AcDbSymbolTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, style, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record->setName(L"S" + std::to_wstring(i)), Acad::eOk);
        record->close();
        EXPECT_FALSE(Layer(*db, L"L5").isNull());
    }
    // The bound allows reading all 20000 names once to build the index, three reads for each of
    // the 2857 hits, 2000 misses and adds, and 200 lookups of L5, plus 100: 35271 in all. Scanning
    // the table on each lookup would read up to 20000 names each time.
    EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kRecordNames), 20000u + 3u * (20000 / 7 + 2000 + 200) + 100u);
}

TEST(CAcDbDatabase, TablesRefuseBadAndDuplicateNames)
{
    auto db = Open(F::R2000(F::Drawing()));
    AcDbSymbolTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    // Each name holds one character the table refuses; the empty name and the anonymous form "*U1"
    // are refused as well.
    for (const wchar_t* bad : {L"", L"a<b", L"a>b", L"a/b", L"a\\b", L"a\"b", L"a:b", L"a;b", L"a?b", L"a*b",
                               L"a|b", L"a,b", L"a=b", L"a`b", L"*U1"})
    {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(bad);
        // The size is printed so a failure shows which name was not refused; the empty name prints
        // 0. The refused record is deleted here since the table did not take it.
        EXPECT_EQ(layers->add(layer), Acad::eInvalidSymbolTableName) << std::wstring(bad).size();
        delete layer;
    }
    auto* dup = new AcDbLayerTableRecord();
    // Layer "0" is in the table from the start, so a second one is a duplicate.
    dup->setName(L"0");
    EXPECT_EQ(layers->add(dup), Acad::eDuplicateRecordName);
    delete dup;
    auto* good = new AcDbLayerTableRecord();
    // Spaces, a hyphen and Chinese characters are allowed in a name.
    good->setName(L"新 层-1");
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, good), Acad::eOk);
    good->close();
    layers->close();
    EXPECT_EQ(db->getRecordId(AcDb::kLayerTable, L"新 层-1"), id);
    // A block may be anonymous; a record cannot be renamed onto another.
    AcDbSymbolTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* anonymous = new AcDbBlockTableRecord();
    // The form refused for a layer name is allowed for a block.
    anonymous->setName(L"*U7");
    EXPECT_EQ(blocks->add(anonymous), Acad::eOk);
    anonymous->close();
    blocks->close();
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    // Renaming is checked just as adding is: a name already in use, or one holding a refused
    // character, is refused.
    EXPECT_EQ(layer->setName(L"0"), Acad::eDuplicateRecordName);
    EXPECT_EQ(layer->setName(L"bad|name"), Acad::eInvalidSymbolTableName);
    layer->close();
}

TEST(CAcDbDatabase, OpeningFailsAsThePlugInExpects)
{
    F::Drawing d;
    d.layers = {{"Locked", 1, 4}};
    // The first line lies on the default layer and the second on "Locked", so the iterator gives
    // the free one first.
    d.model = F::Join({F::Line(0, 0, 1, 1), F::Line(0, 0, 2, 2, "Locked")});
    auto db = Open(F::R2000(d));
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    auto it = model->newIterator();
    AcDbObjectId free = it->objectId();
    it->step();
    AcDbObjectId locked = it->objectId();
    model->close();

    AcDbObject* obj = nullptr;
    EXPECT_EQ(AcDbObject::open(obj, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    AcDbText* text = nullptr;
    // Opening as the wrong class fails with eNotThatKindOfClass and leaves the pointer null.
    EXPECT_EQ(acdbOpenObject(text, free, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(text, nullptr);

    AcDbLine *reader1 = nullptr, *reader2 = nullptr, *writer = nullptr;
    ASSERT_EQ(acdbOpenObject(reader1, free, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(reader2, free, AcDb::kForRead), Acad::eOk);
    // While any reader holds the object it cannot be opened for write, and the object cannot be
    // changed through a read handle.
    EXPECT_EQ(acdbOpenObject(writer, free, AcDb::kForWrite), Acad::eWasOpenedForRead);
    EXPECT_EQ(reader1->setStartPoint(AcGePoint3d(5, 5, 0)), Acad::eNotOpenForWrite);
    // Upgrading needs the caller to be the only reader: it fails while reader2 holds it and
    // succeeds once reader2 closes.
    EXPECT_EQ(reader1->upgradeOpen(), Acad::eHadMultipleReaders);
    reader2->close();
    EXPECT_EQ(reader1->upgradeOpen(), Acad::eOk);
    // An object open for write refuses new readers.
    EXPECT_EQ(acdbOpenObject(reader2, free, AcDb::kForRead), Acad::eWasOpenedForWrite);
    EXPECT_EQ(reader1->erase(), Acad::eOk);
    reader1->close();
    // An erased object opens only when erased objects are asked for.
    EXPECT_EQ(acdbOpenObject(reader2, free, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(acdbOpenObject(reader2, free, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(reader2->isErased());
    reader2->close();

    // An entity on the locked layer refuses a write open, and also an upgrade from a read open.
    EXPECT_EQ(acdbOpenObject(writer, locked, AcDb::kForWrite), Acad::eOnLockedLayer);
    ASSERT_EQ(acdbOpenObject(writer, locked, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(writer->upgradeOpen(), Acad::eOnLockedLayer);
    writer->close();
}

TEST(CAcDbDatabase, HeaderVariablesReadAndWriteThroughTheHeader)
{
    auto db = Open(F::R2000(F::Drawing()));
    // $EXTMIN is not in the header at first; setting it works and the value survives a write and a
    // new read.
    EXPECT_FALSE(db->hasVar("$EXTMIN"));
    EXPECT_EQ(db->setExtmin(AcGePoint3d(-1.5, 2, 0)), Acad::eOk);
    EXPECT_EQ(db->setExtmax(AcGePoint3d(10, 20.25, 0)), Acad::eOk);
    EXPECT_EQ(db->extmin(), AcGePoint3d(-1.5, 2, 0));
    EXPECT_EQ(db->extmax(), AcGePoint3d(10, 20.25, 0));
    // An unknown variable is refused rather than added.
    EXPECT_EQ(db->setIntVar("$NOSUCHVAR", 1), Acad::eKeyNotFound);
    auto again = Open(db->toBytes());
    EXPECT_EQ(again->extmax(), AcGePoint3d(10, 20.25, 0));
    EXPECT_EQ(again->getStringVar("$CLAYER"), L"0");

    auto headerless = std::make_unique<AcDbDatabase>();
    // A file with only an ENTITIES section has no header, so setting a variable fails with
    // eNoDatabase, while Model and Layout1 are still shown.
    ASSERT_EQ(headerless->readDxfBytes("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", L"bare.dxf"), Acad::eOk);
    EXPECT_EQ(headerless->setExtmin(AcGePoint3d()), Acad::eNoDatabase);
    EXPECT_EQ(LayoutNames(*headerless), (std::vector<std::wstring>{L"Model", L"Layout1"}));
    // A file without tables cannot keep a new layer: saving says so.
    AcDbSymbolTable* layers = nullptr;
    ASSERT_EQ(headerless->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Kept");
    EXPECT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
    layers->close();
    // The added layer is found in memory, but saving reports it as not kept, naming it by type and
    // name.
    EXPECT_FALSE(headerless->getRecordId(AcDb::kLayerTable, L"kept").isNull());
    ASSERT_EQ(headerless->saveAs(CFilePath::FromNative(CTestEnv::NewFolder("bare") + "/bare.dxf"), false), Acad::eOk);
    ASSERT_EQ(headerless->saveReport().size(), 1u);
    EXPECT_NE(headerless->saveReport()[0].find(L"LAYER \"Kept\""), std::wstring::npos);
}

TEST(CAcDbDatabase, ReadingRefusesWhatIsNotADrawing)
{
    AcDbDatabase db;
    // A missing file fails with eFileAccessErr before any reading.
    EXPECT_EQ(db.readDwgFile(L"/nonexistent/x.dxf"), Acad::eFileAccessErr);
    // Eleven bytes that are not DXF text are refused; the error text is set and the database stays
    // empty.
    EXPECT_EQ(db.readDxfBytes(std::string("AC1015\0\0\0\0\0", 11), L"x.dwg"), Acad::eBadDxfFile);
    EXPECT_FALSE(db.lastErrorText().empty());
    EXPECT_TRUE(db.isEmpty());
    AcDbSymbolTable* table = nullptr;
    // A database that read nothing has no tables to give.
    EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eNoDatabase);
}

// The reader's seed of a header closed early after $HANDSEED and continued:
// the drawing opens with the variables after the stray end, writes back as
// its own bytes, and a variable set there is set where it stands.
TEST(CAcDbDatabase, AHeaderClosedEarlyKeepsItsVariablesAndItsBytes)
{
    const std::string bytes = CTestEnv::ReadFile(CTestEnv::DataFile("dxf/stray-endsec.dxf"));
    ASSERT_FALSE(bytes.empty());
    auto db = Open(bytes);
    // The value of $INSUNITS is read from the header even though a stray end closes it early, and
    // the bytes still write back unchanged.
    EXPECT_EQ(db->getIntVar("$INSUNITS"), 4);
    EXPECT_TRUE(db->toBytes() == bytes);
    // The value is changed where it stands: after writing and reading again it holds the new
    // value, and $DIMASZ still reads back as 2.5.
    EXPECT_EQ(db->setIntVar("$INSUNITS", 6), Acad::eOk);
    auto again = Open(db->toBytes());
    EXPECT_EQ(again->getIntVar("$INSUNITS"), 6);
    EXPECT_EQ(again->getRealVar("$DIMASZ"), 2.5);
}
