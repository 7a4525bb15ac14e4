// Moving objects between drawings: a drawing inserted as a block, write-block
// of entities and of a block, deep clone with an id map. Copies bring what
// they name along and point only at objects of their own drawing, which the
// tests check by resolving every pointer of the result and by ezdxf's audit
// of the saved file; side-database reads honour other processes' locks.
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include <dxf/CDxfObject.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using F = CAcDbFixture;

// Reads DXF bytes into a fresh database. A failed read is reported with the database's error text
// in UTF-8, but the database is still returned so callers go on.
std::unique_ptr<AcDbDatabase> Open(const std::string& dxf, const std::wstring& name = L"side.dxf")
{
    auto db = std::make_unique<AcDbDatabase>();
    EXPECT_EQ(db->readDxfBytes(dxf, name), Acad::eOk) << CCodePage::Utf8(db->lastErrorText());
    return db;
}

// Reads one value of an object opened for reading.
template <class T, class Fn>
auto Read(AcDbObjectId id, Fn fn) -> decltype(fn(std::declval<T*>()))
{
    // Returns a value-initialised result when the open fails; otherwise the object is closed again
    // once fn has read from it.
    T* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    if (!obj)
        return {};
    auto value = fn(obj);
    obj->close();
    return value;
}

// Saves, reloads and checks the file: every pointer resolves and ezdxf
// audits it without errors.
void ExpectSound(AcDbDatabase& db, const std::string& stem)
{
    // Each stem gets its own folder, so tests do not share files.
    std::string path = CTestEnv::NewFolder(stem) + "/" + stem + ".dxf";
    ASSERT_EQ(db.saveAs(CFilePath::FromNative(path), false), Acad::eOk);
    AcDbDatabase again;
    ASSERT_EQ(again.readDwgFile(CFilePath::FromNative(path)), Acad::eOk);
    // An empty set means every pointer in the reloaded drawing resolves to an object in it.
    EXPECT_EQ(F::DanglingPointers(again), std::set<std::string>());
    std::vector<std::string> lines;
    // When F::Ezdxf reports false, the audit is skipped and only the pointer check counts.
    if (!F::Ezdxf("audit", {path}, lines))
        return;
    // The audit must print exactly one line, and that line must report no errors with " OK 0".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" OK 0"), std::string::npos) << lines[0];
}

// ATTDEF tags at (x, y) with the given tag and an empty default; one in model space makes an
// inserted drawing's block carry attribute definitions.
F::Tags AttDef(const std::string& tag, double x, double y)
{
    return {{0, "ATTDEF"}, {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbText"}, {10, F::Num(x)},
            {20, F::Num(y)}, {30, "0.0"},       {40, "2.5"}, {1, ""},           {100, "AcDbAttributeDefinition"},
            {3, "Prompt"},  {2, tag},           {70, "0"}};
}

// DIMENSION tags that name their picture block at code 2, which a copy into another drawing must
// rewrite when the block gets a new name.
F::Tags Dimension(const std::string& block)
{
    return {{0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbDimension"}, {2, block},
            {10, "10.0"},     {20, "0.0"},         {30, "0.0"}, {11, "5.0"},            {21, "1.0"},
            {31, "0.0"},      {70, "33"},          {1, ""},     {3, "Standard"},        {100, "AcDbAlignedDimension"},
            {13, "0.0"},      {23, "0.0"},         {33, "0.0"}, {14, "10.0"},           {24, "0.0"},
            {34, "0.0"}};
}

// A drawing whose model space names a layer with its own linetype, a text
// style, a block that names a layer of its own, and holds an attribute
// definition.
F::Drawing Signature()
{
    // Both layers use DASHED, and INNER is named only from inside INNERBLK, so a copy must follow
    // the block's entities to bring it. The four model entities and the base point (2, 3) are what
    // the insert tests count and take as origin.
    F::Drawing d;
    d.layers = {{"WALL", 1, 0}, {"INNER", 3, 0}};
    d.linetypes = {"DASHED"};
    d.layerLinetypes = {{"WALL", "DASHED"}, {"INNER", "DASHED"}};
    d.styles = {{"HZ", "hztxt.shx"}};
    d.blocks = {{"INNERBLK", F::Line(0, 0, 1, 1, "INNER"), 0, 0, 0, ""}};
    d.model = F::Join({F::Line(0, 0, 10, 0, "WALL"), F::Text(1, 1, 2.5, "T", {{7, "HZ"}}),
                       F::Insert("INNERBLK", 5, 5), AttDef("NAME", 0, -3)});
    d.insbaseX = 2;
    d.insbaseY = 3;
    return d;
}

F::Drawing Host()
{
    // WALL here has colour 5 against the source's 1, so tests can see the host's record kept
    // rather than replaced.
    F::Drawing d;
    d.layers = {{"WALL", 5, 0}};
    d.model = F::Line(100, 100, 110, 110);
    return d;
}

std::wstring LayerOf(AcDbObjectId id)
{
    return Read<AcDbEntity>(id, [](AcDbEntity* e) { return e->layer(); });
}
}

TEST(AcDbSideDatabaseTest, InsertedDrawingBringsItsLayersStylesAndNestedBlocks)
{
    auto source = Open(F::R2000(Signature()));
    std::string sourceBefore = source->toBytes();
    auto host = Open(F::R2000(Host()), L"host.dxf");
    AcDbObjectId block;
    // Makes the whole source drawing into block SIG of the host; the source must come out
    // unchanged.
    ASSERT_EQ(host->insert(block, L"SIG", source.get()), Acad::eOk);
    ASSERT_FALSE(block.isNull());

    EXPECT_EQ(F::Entities(block).size(), 4u);
    EXPECT_TRUE(Read<AcDbBlockTableRecord>(block, [](auto* b) { return b->hasAttributeDefinitions(); }));
    AcGePoint3d origin = Read<AcDbBlockTableRecord>(block, [](auto* b) { return b->origin(); });
    EXPECT_EQ(origin.x, 2.0);
    EXPECT_EQ(origin.y, 3.0);
    // The records the copied entities name arrive in the host: the layer and linetype behind the
    // nested block, the text style and the block itself.
    for (auto [kind, name] : {std::pair{AcDb::kLayerTable, L"INNER"}, {AcDb::kLinetypeTable, L"DASHED"},
                              {AcDb::kTextStyleTable, L"HZ"}, {AcDb::kBlockTable, L"INNERBLK"}})
        EXPECT_FALSE(host->getRecordId(kind, name).isNull()) << CCodePage::Utf8(name);
    EXPECT_EQ(F::Entities(host->getRecordId(AcDb::kBlockTable, L"INNERBLK")).size(), 1u);
    // The host's own layer of that name stays as it was.
    EXPECT_EQ(Read<AcDbLayerTableRecord>(host->getRecordId(AcDb::kLayerTable, L"WALL"),
                                         [](auto* l) { return l->colorIndex(); }),
              5);
    // The copied line still names WALL, which now resolves to the host's colour-5 record.
    EXPECT_EQ(LayerOf(F::FirstOf(block, "LINE")), L"WALL");

    AcDbObjectId again;
    // Refusals follow: a block name already used, a drawing inserted into itself, and innerblk,
    // which matches INNERBLK case-insensitively now that this block lives in the host.
    EXPECT_EQ(host->insert(again, L"SIG", source.get()), Acad::eDuplicateRecordName);
    EXPECT_EQ(host->insert(again, L"SELF", host.get()), Acad::eSelfReference);
    EXPECT_EQ(host->insert(again, L"innerblk", source.get()), Acad::eDuplicateRecordName);
    auto other = Open(F::R2000(Host()), L"other.dxf");
    // A host without INNERBLK still refuses innerblk, now as a self-reference: the source's model
    // holds a reference to a block of that name, which the new block would then contain.
    EXPECT_EQ(other->insert(again, L"innerblk", source.get()), Acad::eSelfReference);
    EXPECT_EQ(source->toBytes(), sourceBefore);
    ExpectSound(*host, "insert");
}

TEST(AcDbSideDatabaseTest, InsertWithTransformAddsTheModelSpaceAndItsBlocks)
{
    auto source = Open(F::R2000(Signature()));
    auto host = Open(F::R2000(Host()), L"host.dxf");
    size_t before = F::Entities(host->modelSpaceId()).size();
    // Inserts the model space moved 10 in x. The four entities join the host's model space, so the
    // reference at x 5 lands at 15 and points at the host's copy of INNERBLK.
    ASSERT_EQ(host->insert(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), source.get()), Acad::eOk);
    std::vector<AcDbObjectId> model = F::Entities(host->modelSpaceId());
    ASSERT_EQ(model.size(), before + 4);
    AcDbObjectId reference = F::FirstOf(host->modelSpaceId(), "INSERT");
    EXPECT_EQ(Read<AcDbBlockReference>(reference, [](auto* r) { return r->position().x; }), 15.0);
    EXPECT_EQ(Read<AcDbBlockReference>(reference, [](auto* r) { return r->blockTableRecord(); }),
              host->getRecordId(AcDb::kBlockTable, L"INNERBLK"));
    ExpectSound(*host, "insertxform");
}

TEST(AcDbSideDatabaseTest, InsertOfANamedBlockUnderANewName)
{
    auto source = Open(F::R2000(Signature()));
    auto host = Open(F::R2000(Host()), L"host.dxf");
    AcDbObjectId block;
    // Copies only INNERBLK, as COPYBLK; its one line keeps layer INNER, brought with it. A name
    // the source lacks gives eKeyNotFound.
    ASSERT_EQ(host->insert(block, L"INNERBLK", L"COPYBLK", source.get()), Acad::eOk);
    EXPECT_EQ(F::Entities(block).size(), 1u);
    EXPECT_EQ(LayerOf(F::Entities(block).front()), L"INNER");
    EXPECT_EQ(host->insert(block, L"NOSUCH", L"OTHER", source.get()), Acad::eKeyNotFound);
    ExpectSound(*host, "insertnamed");
}

// The way a replacement block travels: a reference written out alone, then
// inserted with the identity transform.
TEST(AcDbSideDatabaseTest, WriteBlockOfAReferenceThenIdentityInsert)
{
    auto source = Open(F::R2000(Signature()));
    auto host = Open(F::R2000(Host()), L"host.dxf");
    std::unique_ptr<AcDbDatabase> temp;
    AcDbObjectId reference = F::FirstOf(source->modelSpaceId(), "INSERT");
    // The temporary drawing holds the reference alone, plus the block and records it names. The
    // identity insert puts it back unmoved at x 5, with INNERBLK's one entity.
    ASSERT_EQ(source->wblock(temp, {reference}, AcGePoint3d()), Acad::eOk);
    ASSERT_EQ(host->insert(AcGeMatrix3d::kIdentity, temp.get()), Acad::eOk);
    AcDbObjectId copy = F::FirstOf(host->modelSpaceId(), "INSERT");
    EXPECT_EQ(Read<AcDbBlockReference>(copy, [](auto* r) { return r->position().x; }), 5.0);
    EXPECT_EQ(F::Entities(host->getRecordId(AcDb::kBlockTable, L"INNERBLK")).size(), 1u);
    ExpectSound(*host, "identity");
}

TEST(AcDbSideDatabaseTest, WriteBlockOfAWindowPointsOnlyIntoTheNewDrawing)
{
    F::Drawing d = Signature();
    d.apps = {"RVAPP"};
    d.model = F::Join({F::Line(0, 0, 10, 0, "WALL"), F::Circle(5, 5, 2), F::Line(500, 500, 600, 600)});
    auto source = Open(F::R2000(d));
    std::vector<AcDbObjectId> model = F::Entities(source->modelSpaceId());
    ASSERT_EQ(model.size(), 3u);
    // The first line points at the circle, which goes along, and at the far
    // line, which does not.
    {
        AcDbEntity* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, model[0], AcDb::kForWrite), Acad::eOk);
        CDxfObject* tags = line->tags();
        // Appends xdata to the line: an application name, then two 1005 handles. One points to the
        // circle, which is copied, and one to the far line, which is not.
        for (auto [code, handle] : {std::pair<int, uint64_t>{1001, 0}, {1005, model[1].handle()},
                                    {1005, model[2].handle()}})
        {
            tags->AppendTag(code);
            if (code == 1001)
                tags->SetString(tags->GetCount() - 1, L"RVAPP");
            else
                tags->SetHandle(tags->GetCount() - 1, handle);
        }
        line->close();
    }
    std::unique_ptr<AcDbDatabase> out;
    // Copies the first line and the circle with base point (5, 5), which becomes the new drawing's
    // $INSBASE.
    ASSERT_EQ(source->wblock(out, {model[0], model[1]}, AcGePoint3d(5, 5, 0)), Acad::eOk);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getPointVar("$INSBASE").x, 5.0);
    std::vector<AcDbObjectId> copies = F::Entities(out->modelSpaceId());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(LayerOf(copies[0]), L"WALL");
    EXPECT_FALSE(out->getRecordId(AcDb::kLinetypeTable, L"DASHED").isNull());
    // The application the xdata names is registered in the copy too.
    EXPECT_FALSE(out->getRecordId(AcDb::kRegAppTable, L"RVAPP").isNull());
    const CDxfObject* tags = copies[0].stub()->GetTags();
    size_t first = tags->Find(1005);
    ASSERT_NE(first, CDxfObject::npos);
    // The first handle now names the circle's copy. The second, whose target stayed behind, is
    // written as 0 rather than left pointing into the source.
    EXPECT_EQ(tags->GetHandle(first), copies[1].handle());
    EXPECT_EQ(tags->GetHandle(tags->Find(1005, first + 1)), 0u);
    ExpectSound(*out, "wblockwindow");

    // An id owned by another database is refused.
    EXPECT_EQ(source->wblock(out, {out->modelSpaceId()}, AcGePoint3d()), Acad::eWrongDatabase);
}

TEST(AcDbSideDatabaseTest, WriteBlockOfABlockTakesItsOriginAndNestedBlocks)
{
    F::Drawing d = Signature();
    d.blocks.push_back({"OUTER", F::Join({F::Insert("INNERBLK", 0, 0), F::Circle(0, 0, 1)}), 4, 6, 0, ""});
    auto source = Open(F::R2000(d));
    std::unique_ptr<AcDbDatabase> out;
    // The block's base (4, 6) becomes $INSBASE and its two entities become the model space.
    // INNERBLK, nested in it, comes along with its layer INNER.
    ASSERT_EQ(source->wblock(out, source->getRecordId(AcDb::kBlockTable, L"OUTER")), Acad::eOk);
    EXPECT_EQ(out->getPointVar("$INSBASE").x, 4.0);
    EXPECT_EQ(out->getPointVar("$INSBASE").y, 6.0);
    EXPECT_EQ(F::Entities(out->modelSpaceId()).size(), 2u);
    EXPECT_EQ(F::Entities(out->getRecordId(AcDb::kBlockTable, L"INNERBLK")).size(), 1u);
    EXPECT_FALSE(out->getRecordId(AcDb::kLayerTable, L"INNER").isNull());
    ExpectSound(*out, "wblockblock");
}

TEST(AcDbSideDatabaseTest, DeepCloneWithinADrawingFillsTheIdMap)
{
    F::Drawing d = Signature();
    d.model = F::Join({F::Line(0, 0, 10, 0, "WALL"), F::Insert("INNERBLK", 5, 5, 1, 1, 0, {{66, "1"}}),
                       F::Attrib("NAME", "A"), F::SeqEnd()});
    auto db = Open(F::R2000(d));
    std::vector<AcDbObjectId> model = F::Entities(db->modelSpaceId());
    AcDbIdMapping map;
    // Clones the model's entities into paper space of the same drawing; the map records each pair.
    ASSERT_EQ(db->deepCloneObjects(model, db->paperSpaceId(), map), Acad::eOk);
    std::vector<AcDbIdPair> cloned;
    for (const AcDbIdPair& pair : map.pairs())
        if (pair.isCloned())
            cloned.push_back(pair);
    // Only cloned pairs are counted. The line and the reference are primary, and the attribute
    // comes along with its reference. So paper space gains two entities, and the attribute copy is
    // owned by the reference copy.
    ASSERT_EQ(cloned.size(), 3u);
    EXPECT_TRUE(cloned[0].isPrimary());
    EXPECT_TRUE(cloned[1].isPrimary());
    EXPECT_FALSE(cloned[2].isPrimary());
    EXPECT_EQ(F::Type(cloned[2].value()), "ATTRIB");
    EXPECT_EQ(F::Entities(db->paperSpaceId()).size(), 2u);
    EXPECT_EQ(cloned[2].value().stub()->GetOwner(), cloned[1].value().stub());
    // Within one drawing the copies use the drawing's own records.
    EXPECT_EQ(db->getRecordId(AcDb::kLayerTable, L"WALL"),
              Read<AcDbEntity>(cloned[0].value(), [](auto* e) { return e->layerId(); }));
    ExpectSound(*db, "cloneinside");
}

TEST(AcDbSideDatabaseTest, DeepCloneBetweenDrawingsRenamesAnonymousBlocks)
{
    F::Drawing d;
    // Source and host both hold anonymous block *D1, so the cloned dimension's block needs a fresh
    // name, *D2, and the dimension's code 2 must follow it.
    d.blocks = {{"*D1", F::Line(0, 0, 10, 0), 0, 0, 1, ""}};
    d.model = Dimension("*D1");
    auto source = Open(F::R2000(d));
    auto host = Open(F::R2000(d), L"host.dxf");
    AcDbIdMapping map;
    ASSERT_EQ(source->deepCloneObjects(F::Entities(source->modelSpaceId()), host->modelSpaceId(), map), Acad::eOk);
    EXPECT_EQ(map.origDb(), source.get());
    EXPECT_EQ(map.destDb(), host.get());
    AcDbObjectId copy = F::Entities(host->modelSpaceId()).back();
    const CDxfObject* tags = copy.stub()->GetTags();
    EXPECT_EQ(tags->GetString(tags->Find(2)), L"*D2");
    EXPECT_EQ(F::Entities(host->getRecordId(AcDb::kBlockTable, L"*D2")).size(), 1u);
    ExpectSound(*host, "cloneacross");

    // The same map, already filled for source into host, is refused for a third drawing.
    auto other = Open(F::R2000(d), L"other.dxf");
    EXPECT_EQ(source->deepCloneObjects(F::Entities(source->modelSpaceId()), other->modelSpaceId(), map),
              Acad::eWrongDatabase);
}

namespace
{
// Another process that holds a drawing locked until told to let go.
class CLockHolder
{
public:
    explicit CLockHolder(const std::string& path)
    {
        // If either pipe cannot be made, m_pid stays -1 and Holds answers false.
        if (pipe(m_ready) != 0 || pipe(m_release) != 0)
            return;
        // The child takes the exclusive flock and reports 'L' or 'E' through m_ready. It then
        // waits on m_release, which reads as ended once the parent closes its write end. _exit
        // leaves without running the parent's cleanup in the child.
        m_pid = fork();
        if (m_pid == 0)
        {
            // Closing the child's copy of the write end is needed: otherwise m_release never reads
            // as ended and the child waits out the full minute.
            close(m_release[1]);
            int fd = open(path.c_str(), O_RDONLY);
            char byte = flock(fd, LOCK_EX) == 0 ? 'L' : 'E';
            // Holds on until the parent closes its end, a minute at most.
            pollfd p = {m_release[0], POLLIN, 0};
            _exit(write(m_ready[1], &byte, 1) == 1 && poll(&p, 1, 60000) >= 0 ? 0 : 1);
        }
        // The parent drops the ends it does not use, and keeps m_release[1] open for as long as
        // the lock should last.
        close(m_release[0]);
        close(m_ready[1]);
    }
    ~CLockHolder()
    {
        // Closing the release end lets the child exit, which lets go of the lock; waitpid then
        // reaps it.
        close(m_release[1]);
        close(m_ready[0]);
        int status = 0;
        if (m_pid > 0)
            waitpid(m_pid, &status, 0);
    }
    // Waits (bounded) for the child to hold the lock.
    bool Holds()
    {
        pollfd p = {m_ready[0], POLLIN, 0};
        char byte = 0;
        // True only if the child answered within ten seconds with 'L', meaning its flock
        // succeeded.
        return m_pid > 0 && poll(&p, 1, 10000) == 1 && read(m_ready[0], &byte, 1) == 1 && byte == 'L';
    }

private:
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
};
}

TEST(AcDbSideDatabaseTest, ReadsRefuseADrawingAnotherProcessHoldsExclusively)
{
    std::string path = CTestEnv::NewFolder("locked") + "/held.dxf";
    CTestEnv::WriteFile(path, F::R2000(Host()));
    std::wstring file = CFilePath::FromNative(path);
    {
        CLockHolder holder(path);
        ASSERT_TRUE(holder.Holds());
        // While another process holds the exclusive flock, deny-write and exclusive reads are
        // refused, and only deny-none reads the file.
        for (auto [mode, expected] : {std::pair{AcDb::kShareDenyWrite, Acad::eFileSharingViolation},
                                      {AcDb::kShareExclusive, Acad::eFileSharingViolation},
                                      {AcDb::kShareDenyNone, Acad::eOk}})
        {
            AcDbDatabase db;
            EXPECT_EQ(db.readDwgFile(file, mode), expected) << mode;
        }
    }
    AcDbDatabase reader;
    // Once the holder is gone, this reader's deny-write read takes the file and keeps it while
    // reader lives.
    ASSERT_EQ(reader.readDwgFile(file, AcDb::kShareDenyWrite), Acad::eOk);
    // The lock lasts as long as the database: others may read, not take the
    // file exclusively.
    AcDbDatabase second, exclusive;
    EXPECT_EQ(second.readDwgFile(file, AcDb::kShareDenyWrite), Acad::eOk);
    EXPECT_EQ(exclusive.readDwgFile(file, AcDb::kShareExclusive), Acad::eFileSharingViolation);
    // The refusal's error text names the file.
    EXPECT_NE(exclusive.lastErrorText().find(L"held.dxf"), std::wstring::npos);
    // A save replaces the file; the lock follows it.
    ASSERT_EQ(reader.saveAs(file, false), Acad::eOk);
    // Its result is not checked; what matters is that the exclusive read of the replaced file is
    // still refused.
    second.readDwgFile(file);
    EXPECT_EQ(exclusive.readDwgFile(file, AcDb::kShareExclusive), Acad::eFileSharingViolation);
}

TEST(AcDbSideDatabaseTest, R12ObjectsTakeTheLaterFormWhenCopiedIntoALaterVersion)
{
    auto old = Open(F::R12(Signature()));
    auto host = Open(F::R2000(Host()), L"host.dxf");
    AcDbObjectId block;
    // An R12 drawing inserts into an R2000 host as a block of the same four entities, its layer
    // name kept; the error text shows if it fails.
    ASSERT_EQ(host->insert(block, L"SIG", old.get()), Acad::eOk) << CCodePage::Utf8(host->lastErrorText());
    EXPECT_EQ(F::Entities(block).size(), 4u);
    EXPECT_EQ(LayerOf(F::FirstOf(block, "LINE")), L"WALL");
    AcDbIdMapping map;
    EXPECT_EQ(old->deepCloneObjects(F::Entities(old->modelSpaceId()), host->modelSpaceId(), map), Acad::eOk);
    ExpectSound(*host, "r12intolater");
    // A write-block keeps the R12 form, and an R12 drawing takes later copies.
    std::unique_ptr<AcDbDatabase> out;
    ASSERT_EQ(old->wblock(out, F::Entities(old->modelSpaceId()), AcGePoint3d()), Acad::eOk);
    // The write-block keeps the source's version and all of its model entities.
    EXPECT_EQ(out->version(), 1009);
    EXPECT_EQ(F::Entities(out->modelSpaceId()).size(), F::Entities(old->modelSpaceId()).size());
    auto source = Open(F::R2000(Signature()));
    // The other way round, an R2000 drawing inserts into the R12 one; both results are then saved
    // and audited.
    EXPECT_EQ(old->insert(block, L"SIG", source.get()), Acad::eOk);
    EXPECT_EQ(F::Entities(block).size(), 4u);
    ExpectSound(*out, "wblockr12");
    ExpectSound(*old, "insertr12");
}
