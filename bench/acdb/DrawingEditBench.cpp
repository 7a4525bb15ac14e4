// Editing and selecting in large drawings, each beside its floor, measured
// in one run on one core:
//   rebuild    20,000 references of a title block with three attributes
//              each: every reference erased and appended again with its
//              attributes, against reading and saving the same drawing
//   windows    100 window selections on a drawing of 40,000 entities (lines,
//              circles, texts, multiline texts and references, a tenth on
//              layers that are off or frozen), against opening it, ZOOM E's
//              work (boxing model space into $EXTMIN/$EXTMAX) and saving
//
//   bench_edit [--runs N] [--only rebuild|windows]
//
// The goals: the rebuild costs at most 3 times reading and saving; the 100
// windows at most twice opening, ZOOM E and saving. The machine's load is
// printed beside each figure: a busy machine slows the floor and the work
// unalike.
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbCircle.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbNewDrawing.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include "CBenchTimer.h"
#include <base/CFilePath.h>
#include <cadhost/CHostPicker.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int kReferences = 20000;
const int kEntities = 40000;
const int kWindows = 100;

// Prints what failed with the numeric status and returns whether it succeeded, so callers can
// chain checks with && and stop at the first failure.
bool Check(Acad::ErrorStatus es, const char* what)
{
    if (es != Acad::eOk)
        std::fprintf(stderr, "%s failed: %d\n", what, static_cast<int>(es));
    return es == Acad::eOk;
}

// Null when the bytes from AcDbNewDrawing::Bytes do not read as a drawing; every generated
// benchmark drawing starts from this.
std::unique_ptr<AcDbDatabase> Blank()
{
    auto db = std::make_unique<AcDbDatabase>();
    if (!Check(db->readDxfBytes(AcDbNewDrawing::Bytes(false, "AC1015", "ANSI_936"), L"blank.dxf"), "blank drawing"))
        return nullptr;
    return db;
}

// A two-line block definition; the returned id stays null when the block table cannot be opened,
// and the record is closed before the table that holds it.
AcDbObjectId AddBlock(AcDbDatabase& db, const std::wstring& name)
{
    AcDbSymbolTable* blocks = nullptr;
    AcDbObjectId id;
    if (!Check(db.getBlockTable(blocks, AcDb::kForWrite), "block table"))
        return id;
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    Check(blocks->add(id, block), "block");
    block->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(180, 0, 0)));
    block->appendAcDbEntity(new AcDbLine(AcGePoint3d(180, 0, 0), AcGePoint3d(180, 56, 0)));
    block->close();
    blocks->close();
    return id;
}

void AddLayer(AcDbDatabase& db, const std::wstring& name, bool off, bool frozen)
{
    AcDbSymbolTable* layers = nullptr;
    if (!Check(db.getLayerTable(layers, AcDb::kForWrite), "layer table"))
        return;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    Check(layers->add(layer), "layer");
    layer->close();
    layers->close();
}

// When id is given it receives the new entity's id, which stays null if appending fails; the
// entity is closed only after it was appended.
bool Append(AcDbBlockTableRecord& space, AcDbEntity* entity, AcDbObjectId* id = nullptr)
{
    AcDbObjectId added;
    bool ok = Check(space.appendAcDbEntity(added, entity), "append");
    if (ok)
        entity->close();
    if (id)
        *id = added;
    return ok;
}

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

// A reference at p with its attributes, as a command that rebuilds a title
// block appends it.
bool AddReference(AcDbBlockTableRecord& space, AcDbObjectId block, const AcGePoint3d& p, const Attributes& values)
{
    // The reference is appended first and reopened for write because Append has already closed it,
    // and attributes attach to a database-resident reference.
    AcDbObjectId id;
    if (!Append(space, new AcDbBlockReference(p, block), &id))
        return false;
    AcDbBlockReference* ref = nullptr;
    if (!Check(acdbOpenObject(ref, id, AcDb::kForWrite), "open reference"))
        return false;
    // Attributes stack 8 units apart from 4 above p and 100 to the right: three values sit at y +
    // 4, y + 12 and y + 20.
    double y = 4;
    for (const auto& [tag, text] : values)
    {
        auto* attribute = new AcDbAttribute();
        attribute->setTag(tag);
        attribute->setTextString(text);
        attribute->setHeight(3.5);
        attribute->setPosition(AcGePoint3d(p.x + 100, p.y + y, 0));
        y += 8;
        AcDbObjectId attributeId;
        if (!Check(ref->appendAttribute(attributeId, attribute), "attribute"))
            return false;
        attribute->close();
    }
    // The reference's own close decides the result, after every attribute is in.
    return ref->close() == Acad::eOk;
}

bool WriteReferences(const std::string& path)
{
    std::unique_ptr<AcDbDatabase> db = Blank();
    if (!db)
        return false;
    AcDbObjectId block = AddBlock(*db, L"图框");
    AcDbBlockTableRecord* model = nullptr;
    if (!Check(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), "model space"))
        return false;
    bool ok = true;
    for (int i = 0; i < kReferences && ok; ++i)
    {
        Attributes values = {{L"图号", L"JS-" + std::to_wstring(i)},
                             {L"图名", L"结构平面布置图 " + std::to_wstring(i % 97)},
                             {L"日期", L"2026.12"}};
        // A grid of 100 columns 200 apart and rows 80 apart: i = 12345 lands at x = 45 × 200 =
        // 9000, y = 123 × 80 = 9840.
        ok = AddReference(*model, block, AcGePoint3d((i % 100) * 200.0, (i / 100) * 80.0, 0), values);
    }
    model->close();
    return ok && Check(db->saveAs(CFilePath::FromNative(path), false), "save");
}

std::vector<AcDbObjectId> SpaceIds(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return ids;
    // Ids are gathered up front so that iterating model space never meets the references the
    // rebuild appends.
    for (auto it = model->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    model->close();
    return ids;
}

// Every reference erased and appended again, with its attributes read
// first; false unless as many come back as went.
bool Rebuild(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> ids = SpaceIds(db);
    AcDbBlockTableRecord* model = nullptr;
    if (!Check(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), "model space"))
        return false;
    size_t rebuilt = 0;
    for (AcDbObjectId id : ids)
    {
        AcDbBlockReference* ref = nullptr;
        // An id that does not open as a block reference is skipped and so counts against rebuilt.
        if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        Attributes values;
        for (auto it = ref->attributeIterator(); !it->done(); it->step())
        {
            AcDbAttribute* attribute = nullptr;
            if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk)
                continue;
            values.emplace_back(attribute->tag(), attribute->textString());
            attribute->close();
        }
        // Position and block are taken before erasing, since the erased reference is not reopened.
        AcGePoint3d p = ref->position();
        AcDbObjectId block = ref->blockTableRecord();
        bool erased = ref->erase() == Acad::eOk;
        ref->close();
        if (erased && AddReference(*model, block, p, values))
            ++rebuilt;
    }
    model->close();
    // Both counts must match: a drawing holding anything besides the generated references, or
    // fewer of them, fails the run.
    return rebuilt == ids.size() && rebuilt == static_cast<size_t>(kReferences);
}

bool WriteEntities(const std::string& path)
{
    std::unique_ptr<AcDbDatabase> db = Blank();
    if (!db)
        return false;
    AddLayer(*db, L"关闭", true, false);
    AddLayer(*db, L"冻结", false, true);
    AcDbObjectId block = AddBlock(*db, L"标记");
    AcDbBlockTableRecord* model = nullptr;
    if (!Check(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), "model space"))
        return false;
    bool ok = true;
    for (int i = 0; i < kEntities && ok; ++i)
    {
        // 200 columns 50 apart, so the 40,000 entities fill 200 rows.
        double x = (i % 200) * 50.0, y = (i / 200) * 50.0;
        AcDbEntity* entity = nullptr;
        // Per ten entities: five lines (cases 0 to 3 and 9), one circle, two texts, one multiline
        // text and one reference.
        switch (i % 10)
        {
        case 0: case 1: case 2: case 3:
            entity = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 30, y + 10, 0));
            break;
        case 4: entity = new AcDbCircle(AcGePoint3d(x + 10, y + 10, 0), 8); break;
        case 5: case 6: entity = new AcDbText(AcGePoint3d(x, y, 0), L"图纸文字 " + std::to_wstring(i), 2.5); break;
        case 7:
        {
            auto* mtext = new AcDbMText();
            mtext->setContents(L"说明\\P第 " + std::to_wstring(i) + L" 条");
            mtext->setLocation(AcGePoint3d(x, y + 20, 0));
            entity = mtext;
            break;
        }
        case 8: entity = new AcDbBlockReference(AcGePoint3d(x, y, 0), block); break;
        default: entity = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 5, y + 40, 0)); break;
        }
        // One entity in twenty, always a case-9 line, goes to a hidden layer: i % 40 == 9 (9, 49,
        // …) to the off layer, i % 40 == 29 to the frozen one.
        if (i % 20 == 9)
            entity->setLayer(i % 40 == 9 ? L"关闭" : L"冻结");
        ok = Append(*model, entity);
    }
    model->close();
    return ok && Check(db->saveAs(CFilePath::FromNative(path), false), "save");
}

// The drawing is saved to out only when work returns true, so a failed step never reaches the
// save.
bool ReadAndSave(const std::string& path, const std::string& out, const std::function<bool(AcDbDatabase&)>& work)
{
    AcDbDatabase db;
    if (!Check(db.readDwgFile(CFilePath::FromNative(path)), "read"))
        return false;
    return work(db) && Check(db.saveAs(CFilePath::FromNative(out), false), "save");
}

// ZOOM E's work on the drawing: model space boxed, the box kept in the header.
bool ZoomExtents(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    if (!Check(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), "model space"))
        return false;
    AcDbExtents extents;
    model->getGeomExtents(extents);
    model->close();
    // Windows reads these two header points back, so it depends on this having run first.
    return db.setExtmin(extents.minPoint()) == Acad::eOk && db.setExtmax(extents.maxPoint()) == Acad::eOk;
}

// Windows over the drawing's box, from a few entities to a fifth of it,
// every third for texts only.
size_t Windows(const AcDbDatabase& db, const CHostPicker& picker)
{
    AcGePoint3d low = db.extmin(), high = db.extmax();
    double w = high.x - low.x, h = high.y - low.y;
    size_t found = 0;
    for (int i = 0; i < kWindows; ++i)
    {
        // Window sides grow from 0.01 to 0.20 of the box across each ten: i % 10 == 0 gives 0.01,
        // i % 10 == 9 gives 0.20.
        double size = 0.01 + 0.19 * (i % 10) / 9.0;
        // Offsets are scaled by (1 − size) so each window stays inside the box: i = 3 has size ≈
        // 0.0733 and fx = 0.11 × 0.9267 ≈ 0.102.
        double fx = ((i * 37) % 100) / 100.0 * (1 - size), fy = ((i * 61) % 100) / 100.0 * (1 - size);
        AcGePoint3d a(low.x + fx * w, low.y + fy * h, 0), b(a.x + size * w, a.y + size * h, 0);
        // An empty type list selects every type; i % 3 == 2 restricts the window to TEXT.
        std::vector<std::wstring> types = i % 3 == 2 ? std::vector<std::wstring>{L"TEXT"} : std::vector<std::wstring>{};
        // The total of all hits is reported afterwards to show the windows found entities.
        found += picker.Window(a, b, types).size();
    }
    return found;
}

std::string TempPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps two benchmark runs sharing one temporary folder from overwriting each
    // other's drawings.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/runvale-bench-" + std::to_string(getpid()) + "-" + name;
}

void Report(const char* what, double seconds, double floor, double goal)
{
    // Met when the figure is at most goal times the floor: with a 200 ms floor and goal 3, up to
    // 600 ms.
    std::printf("%-34s %8.1f ms  %5.2f x the floor (goal %.0f x): %s  load %.2f\n", what, seconds * 1e3,
                seconds / floor, goal, seconds <= goal * floor ? "met" : "MISSED", CBenchTimer::LoadAverage());
}

// The floor a figure stands beside, with the machine's load then.
void ReportFloor(const char* what, double seconds)
{
    std::printf("%-34s %8.1f ms  (floor)  load %.2f\n", what, seconds * 1e3, CBenchTimer::LoadAverage());
}

int MeasureRebuild(int runs)
{
    std::string path = TempPath("references.dxf"), out = path + ".out.dxf";
    if (!WriteReferences(path))
        return 1;
    double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::printf("references     %d with 3 attributes each (%.1f MB)\n", kReferences, mb);
    // The floor does the same read and save with work that does nothing.
    double floor = CBenchTimer::Best([&] { return ReadAndSave(path, out, [](AcDbDatabase&) { return true; }); }, runs);
    // Only the rebuild's own seconds count against the goal; it keeps the least over runs and
    // stays −1 until the first run.
    double rebuild = -1;
    double whole = CBenchTimer::Best(
        [&] {
            return ReadAndSave(path, out, [&](AcDbDatabase& db) {
                auto start = std::chrono::steady_clock::now();
                bool ok = Rebuild(db);
                double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                rebuild = rebuild < 0 ? took : std::min(rebuild, took);
                return ok;
            });
        },
        runs);
    std::filesystem::remove(path);
    std::filesystem::remove(out);
    if (floor < 0 || whole < 0)
        return 1;
    ReportFloor("read + save", floor);
    Report("rebuild (erase + append)", rebuild, floor, 3);
    // References per second come from the rebuild alone, not from the whole read, rebuild and
    // save.
    std::printf("%-34s %8.1f ms  %.0f references/s\n", "read + rebuild + save", whole * 1e3, kReferences / rebuild);
    return 0;
}

int MeasureWindows(int runs)
{
    std::string path = TempPath("entities.dxf"), out = path + ".out.dxf";
    if (!WriteEntities(path))
        return 1;
    double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::printf("entities       %d in model space (%.1f MB)\n", kEntities, mb);
    // The floor includes ZoomExtents, since the windows need its box in the header.
    double floor = CBenchTimer::Best([&] { return ReadAndSave(path, out, ZoomExtents); }, runs);
    AcDbDatabase db;
    // One drawing opened and boxed once serves every window run and every pick.
    if (!Check(db.readDwgFile(CFilePath::FromNative(path)), "read") || !ZoomExtents(db))
        return 1;
    size_t found = 0;
    // A new picker each run: the first window boxes the space.
    double windows = CBenchTimer::Best([&] { found = Windows(db, CHostPicker(db)); return true; }, runs);
    CHostPicker picker(db);
    AcGePoint3d middle((db.extmin().x + db.extmax().x) / 2, (db.extmin().y + db.extmax().y) / 2, 0);
    // A fresh picker each run puts the boxing of model space into this figure.
    double firstPick = CBenchTimer::Best([&] { CHostPicker(db).AtPoint(middle, 1.0); return true; }, runs);
    // One pick before timing does the boxing, so the later figure measures picks alone.
    picker.AtPoint(middle, 1.0);
    double laterPick = CBenchTimer::Best([&] { picker.AtPoint(middle, 1.0); return true; }, runs);
    std::filesystem::remove(path);
    std::filesystem::remove(out);
    ReportFloor("open + ZOOM E + save", floor);
    Report("100 windows", windows, floor, 2);
    std::printf("%-34s %8.0f windows/s, %zu entities found\n", "", kWindows / windows, found);
    std::printf("%-34s %8.2f ms first, %.3f ms once boxed\n", "a pick", firstPick * 1e3, laterPick * 1e3);
    return 0;
}
}

int main(int argc, char** argv)
{
    // Three runs unless ReadOptions finds --runs.
    int runs = 3;
    std::string only;
    CBenchTimer::ReadOptions(argc, argv, runs, only);
    CBenchTimer::PinToOneCore();
    // One part alone, for a profiler.
    bool failed = (only != "windows" && MeasureRebuild(runs)) || (only != "rebuild" && MeasureWindows(runs));
    return failed ? 1 : 0;
}
