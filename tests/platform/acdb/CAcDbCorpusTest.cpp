// Real drawings of other programs open into the database, list their
// layouts in tab order, and are written back as the same bytes after every
// object has been opened and every space boxed; the boxes of the spaces
// without text match ezdxf's.
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbHeavyPolyline.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include "CAcDbFixture.h"
#include "CAcDbWholeCheck.h"
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace
{
// Gathers the paths of the .dxf files directly inside the corpus folder's dxf subfolder, sorted so
// every run visits them in one order. It gives an empty list when no corpus folder is set or it
// has no dxf subfolder, and each test then skips. The extension test is case-sensitive, so a file
// ending in ".DXF" is left out.
std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::string dir = CTestEnv::CorpusDir();
    if (dir.empty() || !std::filesystem::is_directory(dir + "/dxf"))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/dxf"))
        if (entry.path().extension() == ".dxf")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Name(const std::string& path)
{
    // Only the bare file name is kept: it labels each file's trace and is the key of the map the
    // ezdxf boxes are filed under.
    return std::filesystem::path(path).filename().string();
}

// Opens an object for reading, lets check look at it, closes it.
template <class T, class F>
void Visit(AcDbObjectId id, F check)
{
    T* obj = nullptr;
    // A failed ASSERT here returns from Visit alone, not from the calling test, so check is not
    // called and the caller goes on to the next object.
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    check(*obj);
    EXPECT_EQ(obj->close(), Acad::eOk);
}

// Walks entities depth first, counting each one, asking its box and layer. It also descends into a
// block reference's attributes and a heavy polyline's vertices, so those count too. The owner
// stays open for read while its children are opened.
void VisitEntities(AcDbObjectIterator& it, size_t& count)
{
    for (; !it.done(); it.step())
        Visit<AcDbEntity>(it.objectId(), [&](AcDbEntity& entity) {
            ++count;
            AcDbExtents box;
            entity.getGeomExtents(box);
            entity.layerId();
            if (auto* insert = dynamic_cast<AcDbBlockReference*>(&entity))
                VisitEntities(*insert->attributeIterator(), count);
            if (auto* polyline = dynamic_cast<AcDbHeavyPolyline*>(&entity))
                VisitEntities(*polyline->vertexIterator(), count);
        });
}

void VisitDictionary(AcDbObjectId id, size_t& count, int depth)
{
    // Every entry is counted, dictionary or not. A nested dictionary is opened a second time for
    // read while the Visit at its entry still holds it, which two readers at once allow. Descent
    // stops below depth 8, counted from 0 at the named objects dictionary, so a deeper or looping
    // tree ends.
    Visit<AcDbDictionary>(id, [&](AcDbDictionary& dict) {
        for (auto it = dict.newIterator(); !it->done(); it->step())
        {
            ++count;
            Visit<AcDbObject>(it->objectId(), [&](AcDbObject& obj) {
                if (dynamic_cast<AcDbDictionary*>(&obj) && depth < 8)
                    VisitDictionary(it->objectId(), count, depth + 1);
            });
        }
    });
}

// Opens every record, entity and dictionary entry, and boxes every block.
size_t VisitAll(AcDbDatabase& db)
{
    size_t count = 0;
    // Runs over every table kind by its number, from 0 up to the count of kinds.
    for (int kind = 0; kind < AcDb::kTableCount; ++kind)
    {
        AcDbSymbolTable* table = nullptr;
        EXPECT_EQ(db.getSymbolTable(static_cast<AcDb::TableKind>(kind), table, AcDb::kForRead), Acad::eOk);
        for (auto it = table->newIterator(); !it->done(); it->step())
            Visit<AcDbSymbolTableRecord>(it->objectId(), [&](AcDbSymbolTableRecord& record) {
                ++count;
                record.getName();
                // Only block records are boxed and walked, so entities are reached through their
                // blocks, model and paper space included.
                if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(&record))
                {
                    AcDbExtents box;
                    block->getGeomExtents(box);
                    VisitEntities(*block->newIterator(), count);
                }
            });
        table->close();
    }
    // Dictionaries are walked after the tables, from the named objects dictionary.
    VisitDictionary(db.namedObjectsDictionaryId(), count, 0);
    return count;
}

// One layout's box as ezdxf gave it: flag is its third word, empty stays true when it printed
// "empty", and v holds the low x, y, z and then the high x, y, z.
struct Box
{
    std::string flag;
    bool empty = true;
    double v[6] = {0, 0, 0, 0, 0, 0};
};

// ezdxf's box of every layout, by file and layout name.
std::map<std::string, std::map<std::string, Box>> EzdxfBoxes(const std::vector<std::string>& files)
{
    // Each line reads "file layout flag" then "empty" or six numbers. For example "a.dxf Model
    // plain 0 0 0 10 5 0" gives a box that is not empty with v {0, 0, 0, 10, 5, 0}. Lines whose
    // flag or layout is FAIL are dropped. An empty map, which the test reads as ezdxf missing,
    // comes back when the helper run fails.
    std::map<std::string, std::map<std::string, Box>> boxes;
    std::vector<std::string> lines;
    if (!CAcDbFixture::Ezdxf("bbox", files, lines))
        return boxes;
    for (const std::string& line : lines)
    {
        std::istringstream in(line);
        std::string file, layout;
        Box box;
        in >> file >> layout >> box.flag;
        if (box.flag == "FAIL" || layout == "FAIL")
            continue;
        std::string first;
        in >> first;
        if (first != "empty")
        {
            box.empty = false;
            box.v[0] = std::stod(first);
            for (int i = 1; i < 6; ++i)
                in >> box.v[i];
        }
        boxes[file][layout] = box;
    }
    return boxes;
}
}

TEST(CAcDbCorpus, EveryDrawingOpensListsItsLayoutsAndRoundTrips)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no DXF corpus";
    for (const std::string& file : files)
    {
        SCOPED_TRACE(Name(file));
        // The bytes are read before the database parses them, so the final comparison is against
        // the file as it is on disk.
        std::string original = CTestEnv::ReadFile(file);
        AcDbDatabase db;
        ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(file)), Acad::eOk) << CCodePage::Utf8(db.lastErrorText());
        std::vector<AcDbObjectId> layouts = db.layoutManager().getLayoutIds();
        ASSERT_FALSE(layouts.empty());
        // Tab orders must never fall from one layout to the next; -1 lets the first layout hold
        // any order.
        int previous = -1;
        for (size_t i = 0; i < layouts.size(); ++i)
            Visit<AcDbLayout>(layouts[i], [&](AcDbLayout& layout) {
                EXPECT_GE(layout.getTabOrder(), previous);
                previous = layout.getTabOrder();
                EXPECT_FALSE(layout.getBlockTableRecordId().isNull()) << CCodePage::Utf8(layout.getLayoutName());
                // Model space comes first.
                EXPECT_EQ(i == 0, layout.getBlockTableRecordId() == db.modelSpaceId());
            });
        EXPECT_FALSE(db.layoutManager().getActiveLayoutName().empty());
        // Everything is opened for read before writing, so the comparison below proves that
        // reading and boxing leave the written bytes unchanged. EXPECT_TRUE on == keeps a failure
        // from printing both whole files.
        EXPECT_GT(VisitAll(db), 0u);
        EXPECT_TRUE(db.toBytes() == original);
    }
}

TEST(CAcDbCorpus, SpacesWithoutTextAreBoxedAsEzdxfBoxesThem)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no DXF corpus";
    auto boxes = EzdxfBoxes(files);
    if (boxes.empty())
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    int compared = 0;
    for (const std::string& file : files)
    {
        SCOPED_TRACE(Name(file));
        AcDbDatabase db;
        ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(file)), Acad::eOk);
        for (AcDbObjectId id : db.layoutManager().getLayoutIds())
        {
            std::wstring name;
            AcDbObjectId block;
            Visit<AcDbLayout>(id, [&](AcDbLayout& layout) {
                name = layout.getLayoutName();
                block = layout.getBlockTableRecordId();
            });
            std::string key = CCodePage::Utf8(name);
            // Spaces become underscores so the key matches the word ezdxf's output gives the
            // layout.
            std::replace(key.begin(), key.end(), ' ', '_');
            auto found = boxes[Name(file)].find(key);
            // Only layouts ezdxf flagged "plain" are compared; any other flag, or a layout it did
            // not list, is passed over.
            if (found == boxes[Name(file)].end() || found->second.flag != "plain")
                continue;
            SCOPED_TRACE(key);
            const Box& theirs = found->second;
            AcDbExtents ours;
            Acad::ErrorStatus es = Acad::eOk;
            Visit<AcDbBlockTableRecord>(block, [&](AcDbBlockTableRecord& record) { es = record.getGeomExtents(ours); });
            ++compared;
            // A layout ezdxf found empty must be refused a box by the database as null extents.
            if (theirs.empty)
            {
                EXPECT_EQ(es, Acad::eNullExtents);
                continue;
            }
            ASSERT_EQ(es, Acad::eOk);
            // The tolerance scales with ezdxf's largest side, at least 1e-9: a box from 0 to 100
            // by 0 to 50 by 0 to 0 gives size 100, so each coordinate may differ by 1e-4.
            double size = std::max({theirs.v[3] - theirs.v[0], theirs.v[4] - theirs.v[1], theirs.v[5] - theirs.v[2], 1e-9});
            const AcGePoint3d& lo = ours.minPoint();
            const AcGePoint3d& hi = ours.maxPoint();
            double mine[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(mine[i], theirs.v[i], 1e-6 * size) << "coordinate " << i;
        }
    }
    // At least six layouts must have been compared, so a corpus where every layout was passed over
    // does not pass.
    EXPECT_GT(compared, 5);
}

namespace
{
// The entities of a write-block's model space, attributes and vertices
// after their owners, as the source's ones they copy.
void Flatten(const std::vector<AcDbStub*>& stubs, std::vector<const AcDbStub*>& out)
{
    // Erased stubs are skipped with everything under them; each stub comes before its children, so
    // source and copy line up index by index when the copy keeps that order.
    for (const AcDbStub* stub : stubs)
        if (!stub->IsErased())
        {
            out.push_back(stub);
            Flatten(stub->Children(), out);
        }
}
}

// Every drawing written out whole keeps its version and code page, names
// that ezdxf reads as in the source, and every pointer its entities set;
// the source stays as it was.
TEST(CAcDbCorpus, WriteBlockOfEveryDrawingKeepsItsVersionCodePageAndPointers)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no DXF corpus";
    CAcDbWholeCheck check("corpuswblock");
    std::vector<std::string> names;
    for (const std::string& file : files)
    {
        SCOPED_TRACE(Name(file));
        std::string original = CTestEnv::ReadFile(file);
        AcDbDatabase db;
        ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(file)), Acad::eOk);
        std::vector<AcDbObjectId> ids;
        // The write-block takes every entity of model space that is not erased.
        for (AcDbStub* stub : db.modelSpaceId().stub()->Children())
            if (!stub->IsErased())
                ids.emplace_back(stub);
        std::unique_ptr<AcDbDatabase> out;
        // The block is written with the drawing's $INSBASE as its base point.
        ASSERT_EQ(db.wblock(out, ids, db.getPointVar("$INSBASE")), Acad::eOk) << CCodePage::Utf8(db.lastErrorText());
        // Writing the block must leave the source's bytes as they were.
        EXPECT_TRUE(db.toBytes() == original);
        // A drawing without a header reads as R12 in ANSI_1252; its copy
        // says so.
        EXPECT_EQ(out->version(), db.version());
        // A version string is compared only when the source's document has one.
        if (!db.document()->GetVersion().empty())
        {
            EXPECT_EQ(out->document()->GetVersion(), db.document()->GetVersion());
        }
        std::string codePage = db.document()->GetCodePageName();
        // A source that names no code page must give a copy in ANSI_1252.
        EXPECT_EQ(out->document()->GetCodePageName(), codePage.empty() ? "ANSI_1252" : codePage);
        std::vector<const AcDbStub*> sources, copies;
        Flatten(db.modelSpaceId().stub()->Children(), sources);
        Flatten(out->modelSpaceId().stub()->Children(), copies);
        // Sizes are asserted equal first, since the loop below pairs entities by index.
        ASSERT_EQ(copies.size(), sources.size());
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(CAcDbFixture::HardPointers(*copies[i]->GetTags()),
                      CAcDbFixture::HardPointers(*sources[i]->GetTags()))
                << sources[i]->GetTags()->GetType() << " " << std::hex << sources[i]->GetHandle();
        // Add gives the path it saved or an empty string; each saved copy adds a pair (source,
        // copy), so ezdxf's lines come back in pairs.
        std::string saved = check.Add(*out, file, Name(file));
        if (!saved.empty())
            names.insert(names.end(), {file, saved});
    }
    check.Finish();
    std::vector<std::string> lines;
    if (!CAcDbFixture::Ezdxf("names", names, lines))
        return;
    // Ezdxf must answer one line per file given to it.
    ASSERT_EQ(lines.size(), names.size());
    // Names compare without case, as drawings look them up; a source ezdxf
    // cannot read has nothing to compare with.
    auto namesOf = [](std::string line) {
        // The whole line is lowercased, its markers too, so " OK " is sought as " ok " here, while
        // the loop below seeks it in the raw lines.
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
        std::set<std::string> found;
        // Names follow the marker and are separated by "|"; this is only called on lines the loop
        // found " OK " in.
        std::istringstream in(line.substr(line.find(" ok ") + 4));
        for (std::string name; std::getline(in, name, '|');)
            if (name.rfind("block:*", 0) != 0 && name != "layer:defpoints")
                found.insert(name);
        return found;
    };
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
    {
        // A source ezdxf could not read is skipped; its copy must then still read, and every name
        // in the copy must be one the source has, though the source may have more.
        if (lines[i].find(" OK ") == std::string::npos)
            continue;
        ASSERT_NE(lines[i + 1].find(" OK "), std::string::npos) << lines[i + 1];
        std::set<std::string> known = namesOf(lines[i]);
        for (const std::string& name : namesOf(lines[i + 1]))
            EXPECT_TRUE(known.count(name)) << lines[i + 1] << ": " << name;
    }
}
