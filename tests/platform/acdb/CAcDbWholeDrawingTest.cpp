// Edits and copies leave whole drawings: each case starts from the smallest
// drawing that shows the fault (made here or by ezdxf), changes it, saves it
// and expects ezdxf to load and audit the result with no finding its input
// lacked, and no pointer to nothing that its input did not have.
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTags.h>
#include "CAcDbFixture.h"
#include "CAcDbWholeCheck.h"
#include <base/CCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

namespace
{
using F = CAcDbFixture;

// Reads a drawing from a native path into a fresh database. A failed read is recorded as a
// non-fatal failure that shows the database's last error text. The database is still returned, so
// the case carries on and its later checks fail on the database's contents.
std::unique_ptr<AcDbDatabase> Read(const std::string& path)
{
    auto db = std::make_unique<AcDbDatabase>();
    EXPECT_EQ(db->readDwgFile(CFilePath::FromNative(path)), Acad::eOk) << CCodePage::Utf8(db->lastErrorText());
    return db;
}

// Parses the handle text with base 16, because ezdxf prints handles in hex, and looks up the id.
// The lookup's status is ignored, so an unknown handle leaves a default id, which the callers test
// with isNull(). Text that is not hex makes std::stoull throw.
AcDbObjectId ByHandle(const AcDbDatabase& db, const std::string& hex)
{
    AcDbObjectId id;
    db.getAcDbObjectId(id, std::stoull(hex, nullptr, 16));
    return id;
}

// A short alias, so that each case reads Erase(id) and compares the status it returns.
const auto Erase = &F::Erase;

// The types of a section's objects in file order.
std::vector<std::string> SectionTypes(const AcDbDatabase& db, const char* section)
{
    std::vector<std::string> types;
    // FindSection is dereferenced without a check, so the named section must exist in the
    // database's document. The order of the result is the section's order, which is the order the
    // file is saved in.
    for (const CDxfObject* obj : db.document()->FindSection(section)->GetObjects())
        types.emplace_back(obj->GetType());
    return types;
}

// Small drawings made by ezdxf for the cases that need what only other
// programs write: extension dictionaries, sorted blocks, groups, dimension
// blocks and arrow blocks. Made once for the whole suite.
const char* const kMakeDrawings = R"PY(import sys, ezdxf, ezdxf.math, ezdxf.render
out = sys.argv[1]

doc = ezdxf.new('R2000')
msp = doc.modelspace()
line = msp.add_line((0, 0), (1, 0))
line.new_extension_dict().add_xrecord('RV_DATA').reset([(1, 'kept')])
sorted_block = doc.blocks.new('SORTED')
a = sorted_block.add_line((0, 0), (1, 1))
b = sorted_block.add_circle((0, 0), 1)
sorted_block.set_redraw_order({a.dxf.handle: 'FF', b.dxf.handle: '1'})
print(line.dxf.handle, line.get_extension_dict().dictionary.dxf.handle, file=open(out + '/owned.txt', 'w'))
doc.saveas(out + '/owned.dxf')

doc = ezdxf.new('R2000')
msp = doc.modelspace()
lines = [msp.add_line((i, 0), (i, 1)) for i in range(3)]
doc.groups.new('G1').extend(lines[:2])
doc.groups.new('G2').extend(lines[1:])
doc.saveas(out + '/groups.dxf')
# As AutoCAD writes a group: its entities list it among their reactors.
for group in doc.groups.groups():
    for entity in group:
        entity.append_reactor_handle(group.dxf.handle)
doc.saveas(out + '/watched.dxf')

doc = ezdxf.new('R2000')
msp = doc.modelspace()
for name in ('ARROW', 'HDR', 'FREE', 'USED'):
    doc.blocks.new(name).add_line((0, 0), (1, 0))
style = doc.dimstyles.new('ARR')
style.set_arrows(blk='ARROW')
doc.header['$DIMBLK'] = 'HDR'
msp.add_blockref('USED', (0, 0))
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
doc.saveas(out + '/users.dxf')

for version, codepage in (('R12', 'ANSI_936'), ('R2000', 'ANSI_936'), ('R2004', 'ANSI_1252'), ('R2007', 'ANSI_936'),
                          ('R2013', 'ANSI_936'), ('R2018', 'ANSI_1252')):
    doc = ezdxf.new(version)
    doc.encoding = 'gbk' if codepage == 'ANSI_936' else 'cp1252'
    doc.appids.new('RVAPP')
    doc.layers.new('\u6d01\u5177')
    line = doc.modelspace().add_line((0, 0), (1, 0), dxfattribs={'layer': '\u6d01\u5177'})
    line.set_xdata('RVAPP', [(1000, 'x')])
    doc.saveas(out + '/' + version + '.dxf')

def drawing(name, build):
    doc = ezdxf.new('R2013')
    build(doc, doc.modelspace())
    doc.saveas(out + '/' + name + '.dxf')

def mline(doc, msp):
    style = doc.mline_styles.new('RVSTYLE')
    style.elements.append(0.5, 1)
    style.elements.append(-0.5, 3)
    msp.add_mline([(0, 0), (10, 0)], dxfattribs={'style_name': 'RVSTYLE'})

def image(doc, msp):
    msp.add_image(doc.add_image_def(filename='photo.png', size_in_pixel=(64, 36)), insert=(0, 0),
                  size_in_units=(6.4, 3.6))

def multileader(doc, msp):
    leader = msp.add_multileader_mtext('Standard')
    leader.set_content('RV')
    leader.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(5, 5)])
    leader.build(insert=ezdxf.math.Vec2(8, 8))

def underlay(doc, msp):
    msp.add_underlay(doc.add_underlay_def(filename='plan.pdf', fmt='pdf', name='1'), insert=(0, 0))

def material(doc, msp):
    msp.add_line((0, 0), (1, 1), dxfattribs={'material_handle': doc.materials.new('RVMAT').dxf.handle})

def arcdim(doc, msp):
    msp.add_arc_dim_3p(base=(0, 5), center=(0, 0), p1=(3, 0), p2=(0, 3)).render()

doc = ezdxf.new('R12')
msp = doc.modelspace()
doc.layers.new('WALL', dxfattribs={'color': 3})
block = doc.blocks.new('TAG')
block.add_line((0, 0), (1, 0))
block.add_attdef('NAME', (0, 1), dxfattribs={'height': 2.5})
msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'WALL'})
msp.add_point((1, 1))
msp.add_circle((5, 5), 2)
msp.add_arc((5, 5), 3, 0, 90)
msp.add_solid([(0, 0), (1, 0), (0, 1)])
msp.add_text('HI', dxfattribs={'height': 2.5, 'halign': 1, 'insert': (0, 0), 'align_point': (0, 0)})
msp.add_blockref('TAG', (20, 0)).add_attrib('NAME', 'A1', (20, 1))
msp.add_polyline2d([(0, 0), (5, 0), (5, 5)])
msp.add_polyline3d([(0, 0, 0), (5, 0, 1), (5, 5, 2)])
msp.add_3dface([(0, 0), (1, 0), (1, 1), (0, 1)])
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
doc.saveas(out + '/r12.dxf')
doc = ezdxf.new('R12')
doc.modelspace().add_shape('X', (0, 0))
doc.saveas(out + '/r12shape.dxf')

# As AutoCAD writes them: a block lists its references, a dimension style
# the dimensions drawn with it, the dimension style table its records.
doc = ezdxf.new('R2000')
msp = doc.modelspace()
doc.blocks.new('PART').add_line((0, 0), (1, 0))
holder = doc.blocks.new('HOLDER')
inner = holder.add_blockref('PART', (0, 0))
ref = msp.add_blockref('PART', (5, 5))
doc.block_records.get('PART').set_app_data('BLKREFS', [(331, ref.dxf.handle), (331, inner.dxf.handle)])
doc.dimstyles.new('SPARE')
used = doc.dimstyles.new('USED')
for layout in (msp, holder):
    dim = layout.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dimstyle='USED')
    dim.render()
    used.append_reactor_handle(dim.dimension.dxf.handle)
used.append_reactor_handle(msp.add_leader([(0, 0), (5, 5)], dimstyle='USED').dxf.handle)
doc.saveas(out + '/left.dxf')
styles = [s.dxf.handle for s in doc.dimstyles]
text = open(out + '/left.dxf').read().replace(
    'AcDbDimStyleTable\n', 'AcDbDimStyleTable\n 71\n%d\n' % len(styles) + ''.join('340\n%s\n' % h for h in styles), 1)
open(out + '/left.dxf', 'w').write(text)

# Later kinds copied into an R12 drawing: lightweight polylines (bulges,
# widths, elevation, thickness, closed, constant width, one in a block) and
# kinds R12 has no form for, one of them inside a block.
doc = ezdxf.new('R2000')
doc.layers.new('WALL', dxfattribs={'color': 3})
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0, 0.5, 1.0, 0.5), (10, 0, 1, 1, 0), (10, 5, 0, 0, -1), (0, 5, 0, 0, 0)], format='xyseb',
                   close=True, dxfattribs={'layer': 'WALL', 'elevation': 2.5, 'thickness': 1.5, 'color': 5,
                                           'lineweight': 35})
msp.add_lwpolyline([(0, 0), (3, 4)], format='xy', dxfattribs={'const_width': 0.7})
doc.blocks.new('PL').add_lwpolyline([(0, 0), (1, 1), (2, 0)], format='xy')
msp.add_blockref('PL', (20, 0))
doc.saveas(out + '/lwpoly.dxf')
def hatch(msp):
    msp.add_hatch().paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
for kind, build in (('MTEXT', lambda msp: msp.add_mtext('x')), ('HATCH', hatch),
                    ('SPLINE', lambda msp: msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])),
                    ('ELLIPSE', lambda msp: msp.add_ellipse((0, 0), (2, 0), 0.5))):
    doc = ezdxf.new('R2000')
    build(doc.modelspace())
    doc.saveas(out + '/later-' + kind + '.dxf')
doc = ezdxf.new('R2000')
doc.blocks.new('IN').add_mtext('x')
doc.modelspace().add_blockref('IN', (0, 0))
doc.saveas(out + '/later-nested.dxf')
doc = ezdxf.new('R12')
doc.modelspace().add_line((0, 0), (1, 0))
doc.saveas(out + '/r12host.dxf')

for name, build in (('mline', mline), ('image', image), ('multileader', multileader), ('underlay', underlay),
                    ('material', material), ('arcdim', arcdim), ('host', lambda doc, msp: msp.add_line((0, 0), (1, 0)))):
    drawing(name, build)

# LibreCAD writes an image definition with its reactors and no owner code:
# the dictionary listing it is its owner.
import re
with open(out + '/image.dxf') as f:
    text = f.read()
text = re.sub(r'(\n  0\nIMAGEDEF\n(?:(?!  0\n).*\n)*?102\n}\n)330\n[0-9A-Fa-f]+\n', r'\1', text, count=1)
with open(out + '/imageorphan.dxf', 'w') as f:
    f.write(text)
)PY";

// Runs the generator script at most once per test process, on the first call. Every later call
// returns the same folder.
std::string MadeDrawings()
{
    // The static's initializer runs once. When EzdxfMake reports failure it stores an empty
    // string, and every caller takes that as "ezdxf is not installed" and skips.
    static const std::string folder = [] {
        std::string dir = CTestEnv::NewFolder("made");
        return F::EzdxfMake(kMakeDrawings, dir) ? dir : std::string();
    }();
    // A script that fails leaves its drawings missing, which fails the test.
    return folder;
}
}

// The model holds an INSERT with 66=1, its attributes A and B, the SEQEND that closes them, and
// then a LINE. Each case erases some of the attributes and appends C. The ENTITIES section must
// then keep C between the reference and its SEQEND, with the LINE still after it.
TEST(CAcDbWholeDrawing, AttributeAppendedAfterErasedOnesEndsBehindItsReference)
{
    F::Drawing d;
    d.blocks = {{"SIGN", F::Line(0, 0, 1, 0), 0, 0, 0, ""}};
    d.model = F::Join({F::Insert("SIGN", 0, 0, 1, 1, 0, {{66, "1"}}), F::Attrib("A", "1"), F::Attrib("B", "2"),
                       F::SeqEnd(), F::Line(5, 5, 6, 6)});
    // The stem names the folder that this test's inputs and outputs go to. Input writes the R2000
    // text and returns the path that every case rereads.
    CAcDbWholeCheck check("seqend");
    std::string input = check.Input("seqend.dxf", F::R2000(d));
    struct Case
    {
        const char* name;
        std::vector<size_t> erased;
        std::vector<std::string> entities;
    } cases[] = {
        {"all.dxf", {0, 1}, {"INSERT", "ATTRIB", "SEQEND", "LINE"}},
        {"last.dxf", {1}, {"INSERT", "ATTRIB", "ATTRIB", "SEQEND", "LINE"}},
        {"first.dxf", {0}, {"INSERT", "ATTRIB", "ATTRIB", "SEQEND", "LINE"}},
    };
    // Each case reads the input afresh, so erasures from one case never reach the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        AcDbObjectId reference = F::FirstOf(db->modelSpaceId(), "INSERT");
        // The reference stub's children are its attributes in file order: A at index 0 and B at 1.
        // The indexes in c.erased refer to this vector, which is taken before anything is erased.
        std::vector<AcDbStub*> attributes = reference.stub()->Children();
        // In "last.dxf" only B goes. The expected list then holds two ATTRIBs, A and the new C,
        // because erased objects no longer appear in the section.
        for (size_t i : c.erased)
            ASSERT_EQ(Erase(AcDbObjectId(attributes[i])), Acad::eOk);
        AcDbBlockReference* ref = nullptr;
        // The reference must be open for write, because appendAttribute changes its list of
        // attributes.
        ASSERT_EQ(acdbOpenObject(ref, reference, AcDb::kForWrite), Acad::eOk);
        auto* attribute = new AcDbAttribute();
        attribute->setTag(L"C");
        attribute->setTextString(L"3");
        AcDbObjectId id;
        // Once appended, the attribute is closed rather than deleted, and it is closed before its
        // reference.
        ASSERT_EQ(ref->appendAttribute(id, attribute), Acad::eOk);
        attribute->close();
        ref->close();
        // In "all.dxf" both A and B are erased, so the only ATTRIB left is C. It must still sit
        // before the SEQEND and the LINE.
        EXPECT_EQ(SectionTypes(*db, "ENTITIES"), c.entities);
        // Saves the changed drawing and reads it back at once. The ezdxf audit for all three cases
        // waits until Finish.
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

// owned.dxf holds a LINE with an extension dictionary holding an XRECORD, and a block SORTED whose
// draw order the script set. owned.txt gives the line's handle and its dictionary's handle.
TEST(CAcDbWholeDrawing, ErasingAnObjectErasesWhatItOwns)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string input = made + "/owned.dxf";
    std::istringstream handles(CTestEnv::ReadFile(made + "/owned.txt"));
    std::string line, dictionary;
    // The order matches the script's print: first the line's handle, then its dictionary's handle.
    handles >> line >> dictionary;
    CAcDbWholeCheck check("owned");
    struct Case
    {
        const char* name;
        // Looked up in each freshly read database, because ids do not carry over from one read to
        // the next.
        std::function<AcDbObjectId(AcDbDatabase&)> erased;
        std::vector<std::string> gone;   // types of objects that go along
    } cases[] = {
        {"line.dxf", [&](AcDbDatabase& db) { return ByHandle(db, line); }, {"DICTIONARY", "XRECORD"}},
        {"block.dxf", [](AcDbDatabase& db) { return db.getRecordId(AcDb::kBlockTable, L"SORTED"); },
         {"DICTIONARY", "SORTENTSTABLE"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        // Taken before the erase, for comparison with the section afterwards.
        std::vector<std::string> before = SectionTypes(*db, "OBJECTS");
        ASSERT_EQ(Erase(c.erased(*db)), Acad::eOk);
        std::vector<std::string> after = SectionTypes(*db, "OBJECTS");
        for (const std::string& type : c.gone)
        {
            // One copy of the type is pushed onto the after-list, so the counts are equal only if
            // exactly one object of that type left the section. For example, 2 DICTIONARY objects
            // before and 1 after, plus the pushed one, gives 2 and 2.
            after.push_back(type);
            EXPECT_EQ(std::count(before.begin(), before.end(), type), std::count(after.begin(), after.end(), type))
                << type;
        }
        check.Add(*db, input, c.name);
    }
    // Checked apart from the cases: erasing the line by its handle must take its extension
    // dictionary along. The dictionary's lookup then finds nothing or finds an erased object.
    auto db = Read(input);
    ASSERT_EQ(Erase(ByHandle(*db, line)), Acad::eOk);
    AcDbObjectId owned = ByHandle(*db, dictionary);
    EXPECT_TRUE(owned.isNull() || owned.isErased());
    check.Finish();
}

TEST(CAcDbWholeDrawing, ErasedEntityLeavesTheGroupsThatListIt)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string input = made + "/groups.dxf";
    CAcDbWholeCheck check("groups");
    struct Case
    {
        const char* name;
        std::vector<size_t> erased;
        std::vector<size_t> listed;   // entities left in G1 and in G2
    } cases[] = {
        {"one.dxf", {0}, {1, 2}},
        {"shared.dxf", {1}, {1, 1}},
        {"all.dxf", {0, 1, 2}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        // Model-space order matches the order the script added the three lines in, so the indexes
        // in c.erased name the same lines as the script's list.
        std::vector<AcDbObjectId> lines = F::Entities(db->modelSpaceId());
        for (size_t i : c.erased)
            ASSERT_EQ(Erase(lines[i]), Acad::eOk);
        std::vector<size_t> listed;
        // Counts the code-340 member tags under each GROUP's AcDbGroup subclass, in section order.
        // The expected pairs rely on G1 coming before G2 there, as the script created it first.
        for (const CDxfObject* obj : db->document()->FindSection("OBJECTS")->GetObjects())
            if (obj->IsType("GROUP"))
                listed.push_back(AcDbTags(const_cast<CDxfObject*>(obj)).FindAll(340, "AcDbGroup").size());
        EXPECT_EQ(listed, c.listed);
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

// What watched or listed an erased object forgets it: a block's draw order
// its entity, the members of a group the group, an image definition the
// image's reactor.
TEST(CAcDbWholeDrawing, ErasedObjectsLeaveNoPointerBehind)
{
    // Each case erases one object from an ezdxf drawing and leaves the rest to the check. Add
    // finds any pointer to an object the input never lacked, and Finish finds any audit finding
    // that is new.
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    CAcDbWholeCheck check("forgotten");
    struct Case
    {
        const char* name;
        const char* drawing;
        std::function<AcDbObjectId(AcDbDatabase&)> erased;
    } cases[] = {
        {"sorted.dxf", "owned",
         [](AcDbDatabase& db) { return F::FirstOf(db.getRecordId(AcDb::kBlockTable, L"SORTED"), "LINE"); }},
        {"group.dxf", "watched",
         [](AcDbDatabase& db) {
             // Takes the first live stub whose tags are a GROUP. watched.dxf has two groups, and
             // the case needs only one of them. When none is found the null id falls through to
             // the ASSERT below.
             for (const AcDbStub& stub : db.objectStore().Stubs())
                 if (!stub.IsErased() && stub.GetTags() && stub.GetTags()->IsType("GROUP"))
                     return AcDbObjectId(const_cast<AcDbStub*>(&stub));
             return AcDbObjectId();
         }},
        {"image.dxf", "image", [](AcDbDatabase& db) { return F::FirstOf(db.modelSpaceId(), "IMAGE"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string input = made + "/" + c.drawing + ".dxf";
        auto db = Read(input);
        // A null id would make Erase meaningless, so the case stops there.
        AcDbObjectId erased = c.erased(*db);
        ASSERT_FALSE(erased.isNull());
        ASSERT_EQ(Erase(erased), Acad::eOk);
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

namespace
{
// How many tags of the code an object's application data group holds.
int Listed(const CDxfObject& obj, std::string_view group, int code)
{
    // FindAppData returns the index of the group's opening tag, or npos when the object has no
    // such group. The loop tests start != npos before it calls GetAppDataEnd, so an object without
    // the group counts 0. Tags of other codes inside the group are not counted.
    size_t start = obj.FindAppData(group);
    int n = 0;
    for (size_t i = start + 1; start != CDxfObject::npos && i < obj.GetAppDataEnd(start); ++i)
        n += obj.GetCode(i) == code;
    return n;
}

// What names the objects of left.dxf: the references PART lists, the
// dimensions and the leader USED lists, the records its table lists and the
// count it says.
std::vector<int> Lists(const AcDbDatabase& db)
{
    // The dimension style table's own tags, which are read for both its code-340 record list and
    // its code-71 count.
    const CDxfObject& table = *db.tableStub(AcDb::kDimStyleTable)->GetTags();
    // npos when the table carries no code 71. The last entry of the result is then -1, so it can
    // never equal a real count.
    size_t count = table.Find(71);
    // The four entries are always in this order: PART's BLKREFS 331s, USED's ACAD_REACTORS 330s,
    // the table's 340s, and the table's 71 count. Each case's "fewer" vector is read against this
    // order.
    return {Listed(*db.getRecordId(AcDb::kBlockTable, L"PART").stub()->GetTags(), "BLKREFS", 331),
            Listed(*db.getRecordId(AcDb::kDimStyleTable, L"USED").stub()->GetTags(), "ACAD_REACTORS", 330),
            static_cast<int>(AcDbTags(const_cast<CDxfObject*>(&table)).FindAll(340, "AcDbDimStyleTable").size()),
            count == CDxfObject::npos ? -1 : static_cast<int>(table.GetInt(count))};
}
}

// What listed an erased object forgets it: a block its references, a
// dimension style the dimensions and leaders drawn with it (also in a block
// that goes),
// the dimension style table its records and their count.
TEST(CAcDbWholeDrawing, ErasedObjectsLeaveTheListsThatNameThem)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string input = made + "/left.dxf";
    // Preconditions taken from the script. PART lists its model-space reference and the one inside
    // HOLDER, which makes 2. USED lists two dimensions and a leader, which makes 3. The table's
    // count equals its list, because the script wrote both from the same handles.
    std::vector<int> before = Lists(*Read(input));
    ASSERT_EQ(before[0], 2);
    ASSERT_EQ(before[1], 3);
    ASSERT_EQ(before[2], before[3]);
    CAcDbWholeCheck check("lists");
    struct Case
    {
        const char* name;
        std::function<AcDbObjectId(AcDbDatabase&)> erased;
        std::vector<int> fewer;   // than before, in the order of Lists()
    } cases[] = {
        {"reference.dxf", [](AcDbDatabase& db) { return F::FirstOf(db.modelSpaceId(), "INSERT"); }, {1, 0, 0, 0}},
        {"dimension.dxf", [](AcDbDatabase& db) { return F::FirstOf(db.modelSpaceId(), "DIMENSION"); }, {0, 1, 0, 0}},
        {"leader.dxf", [](AcDbDatabase& db) { return F::FirstOf(db.modelSpaceId(), "LEADER"); }, {0, 1, 0, 0}},
        {"block.dxf", [](AcDbDatabase& db) { return db.getRecordId(AcDb::kBlockTable, L"HOLDER"); }, {1, 1, 0, 0}},
        {"style.dxf", [](AcDbDatabase& db) { return db.getRecordId(AcDb::kDimStyleTable, L"SPARE"); },
         {0, 0, 1, 1}},
    };
    // Erasing HOLDER takes its inner reference and its dimension with it, so PART lists one fewer
    // and USED lists one fewer. Erasing the spare style lowers both the table's list and its count
    // by one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        AcDbObjectId erased = c.erased(*db);
        ASSERT_FALSE(erased.isNull());
        ASSERT_EQ(Erase(erased), Acad::eOk);
        // Worked example for block.dxf: before is {2, 3, n, n}, and fewer {1, 1, 0, 0} gives the
        // expected {1, 2, n, n}.
        std::vector<int> expected = before;
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] -= c.fewer[i];
        EXPECT_EQ(Lists(*db), expected);
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

// In users.dxf, USED is drawn by a reference, ARROW is a dimension style's arrow, HDR is the
// header's $DIMBLK and FREE is used by nothing. The rendered dimension adds one more block, which
// is read below.
TEST(CAcDbWholeDrawing, BlocksInUseCannotBeErased)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string input = made + "/users.dxf";
    auto names = Read(input);
    AcDbObjectId dimension = F::FirstOf(names->modelSpaceId(), "DIMENSION");
    ASSERT_FALSE(dimension.isNull());
    // The dimension's code-2 tag under its AcDbDimension subclass is the name of the block it
    // draws with. That name is taken from the file rather than written in the case list.
    std::wstring dimBlock = AcDbTags(dimension.stub()->GetTags()).GetString(2, "AcDbDimension");
    CAcDbWholeCheck check("users");
    struct Case
    {
        std::wstring block;
        Acad::ErrorStatus expected;
    } cases[] = {
        {L"USED", Acad::eCannotBeErasedByCaller},    // a reference draws it
        {dimBlock, Acad::eCannotBeErasedByCaller},   // a dimension draws with it
        {L"ARROW", Acad::eCannotBeErasedByCaller},   // a dimension style's arrow
        {L"HDR", Acad::eCannotBeErasedByCaller},     // the header's arrow
        {L"FREE", Acad::eOk},
    };
    for (const Case& c : cases)
    {
        std::string name = CCodePage::Utf8(c.block);
        SCOPED_TRACE(name);
        auto db = Read(input);
        // Taken before the erase. A refused erase must leave every byte of the drawing as it was.
        std::string before = db->toBytes();
        AcDbObjectId block = db->getRecordId(AcDb::kBlockTable, c.block);
        ASSERT_FALSE(block.isNull());
        EXPECT_EQ(Erase(block), c.expected);
        // The record disappears from the block table exactly when the erase succeeded.
        EXPECT_EQ(db->getRecordId(AcDb::kBlockTable, c.block).isNull(), c.expected == Acad::eOk);
        if (c.expected != Acad::eOk)
        {
            EXPECT_TRUE(db->toBytes() == before);
        }
        // The block name becomes the saved file's name. A name of *D1 is saved as dim.dxf instead,
        // so that no asterisk goes into a file name.
        check.Add(*db, input, (name == "*D1" ? "dim" : name) + ".dxf");
    }
    check.Finish();
}

// A draws B and B draws C. Retargeting a reference so that some block would end up drawing itself
// must fail with eSelfReference and leave the reference on its old block.
TEST(CAcDbWholeDrawing, ReferenceRefusesABlockThatDrawsIt)
{
    F::Drawing d;
    d.blocks = {{"A", F::Insert("B", 0, 0), 0, 0, 0, ""},
                {"B", F::Join({F::Line(0, 0, 1, 0), F::Insert("C", 0, 0)}), 0, 0, 0, ""},
                {"C", F::Line(0, 0, 0, 1), 0, 0, 0, ""}};
    d.model = F::Insert("A", 0, 0);
    CAcDbWholeCheck check("selfref");
    std::string input = check.Input("selfref.dxf", F::R2000(d));
    struct Case
    {
        const char* name;
        const wchar_t* owner;     // block holding the reference; empty: model space
        const wchar_t* target;
        Acad::ErrorStatus expected;
    } cases[] = {
        {"itself.dxf", L"A", L"A", Acad::eSelfReference},
        {"nested.dxf", L"B", L"A", Acad::eSelfReference},
        {"sibling.dxf", L"B", L"B", Acad::eSelfReference},
        {"other.dxf", L"A", L"C", Acad::eOk},
        {"model.dxf", L"", L"B", Acad::eOk},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        // An empty owner string, tested through its first character, means model space.
        AcDbObjectId owner = *c.owner ? db->getRecordId(AcDb::kBlockTable, c.owner) : db->modelSpaceId();
        AcDbObjectId reference = F::FirstOf(owner, "INSERT");
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, reference, AcDb::kForWrite), Acad::eOk);
        // Recorded first, so that after a refused change the name can be shown to be the old one.
        std::wstring before = ref->blockName();
        EXPECT_EQ(ref->setBlockTableRecord(db->getRecordId(AcDb::kBlockTable, c.target)), c.expected);
        EXPECT_EQ(ref->blockName(), c.expected == Acad::eOk ? std::wstring(c.target) : before);
        ref->close();
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

// A new reference placed in the block it shows, or in a block that one
// draws, would make the block draw itself: refused, the block unchanged.
TEST(CAcDbWholeDrawing, ANewReferenceIsRefusedInABlockItDraws)
{
    // A draws B and B draws C, as in the test above. deeper.dxf places a reference to A in C,
    // which closes A → B → C → A. below.dxf places a reference to C in A, which only repeats what
    // A already draws.
    F::Drawing d;
    d.blocks = {{"A", F::Insert("B", 0, 0), 0, 0, 0, ""},
                {"B", F::Join({F::Line(0, 0, 1, 0), F::Insert("C", 0, 0)}), 0, 0, 0, ""},
                {"C", F::Line(0, 0, 0, 1), 0, 0, 0, ""}};
    d.model = F::Insert("A", 0, 0);
    CAcDbWholeCheck check("selfappend");
    std::string input = check.Input("selfappend.dxf", F::R2000(d));
    struct Case
    {
        const char* name;
        const wchar_t* owner;   // empty: model space
        const wchar_t* shown;
        Acad::ErrorStatus expected;
    } cases[] = {
        {"itself.dxf", L"A", L"A", Acad::eSelfReference},
        {"deeper.dxf", L"C", L"A", Acad::eSelfReference},
        {"below.dxf", L"A", L"C", Acad::eOk},
        {"model.dxf", L"", L"A", Acad::eOk},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto db = Read(input);
        AcDbObjectId owner = *c.owner ? db->getRecordId(AcDb::kBlockTable, c.owner) : db->modelSpaceId();
        // Counted first, so that a refused append can be shown to add nothing.
        const size_t before = F::Entities(owner).size();
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, owner, AcDb::kForWrite), Acad::eOk);
        auto* reference = new AcDbBlockReference(AcGePoint3d(5, 5, 0), db->getRecordId(AcDb::kBlockTable, c.shown));
        EXPECT_EQ(block->appendAcDbEntity(reference), c.expected);
        // Closed on success, because the record then holds the new entity. When the append is
        // refused the entity was never added, so the test deletes it itself.
        if (c.expected == Acad::eOk)
            reference->close();
        else
            delete reference;
        block->close();
        // Grows by one only when the append succeeded.
        EXPECT_EQ(F::Entities(owner).size(), before + (c.expected == Acad::eOk ? 1 : 0));
        check.Add(*db, input, c.name);
    }
    check.Finish();
}

// Each version's drawing holds a line on a layer with a non-ASCII name and xdata of the app RVAPP.
// Writing out its model space must keep the version, the code page and the app, and must not
// change the source.
TEST(CAcDbWholeDrawing, WriteBlockKeepsTheVersionAndCodePage)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    CAcDbWholeCheck check("wblockversion");
    std::vector<std::string> outputs;
    for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2013", "R2018"})
    {
        SCOPED_TRACE(version);
        std::string input = made + "/" + version + ".dxf";
        auto source = Read(input);
        std::string before = source->toBytes();
        std::unique_ptr<AcDbDatabase> out;
        // wblock creates the destination itself, so out starts empty and is filled by the call.
        ASSERT_EQ(source->wblock(out, F::Entities(source->modelSpaceId()), AcGePoint3d()), Acad::eOk);
        EXPECT_TRUE(source->toBytes() == before);
        EXPECT_EQ(out->document()->GetVersion(), source->document()->GetVersion());
        EXPECT_EQ(out->document()->GetCodePageName(), source->document()->GetCodePageName());
        // The line's xdata names RVAPP, so the copy needs the app's record.
        EXPECT_FALSE(out->getRecordId(AcDb::kRegAppTable, L"RVAPP").isNull());
        std::string bytes = out->toBytes();
        // Names are written in the code page, escaped only where it lacks them.
        EXPECT_EQ(bytes.find("\\U+") == std::string::npos, before.find("\\U+") == std::string::npos);
        // The search text uses CRLF line ends, so it matches only output written with them.
        for (const char* table : {"VPORT", "APPID", "DIMSTYLE"})
            EXPECT_NE(bytes.find(std::string("TABLE\r\n  2\r\n") + table), std::string::npos) << table;
        // Add returns the saved path, or an empty string when saving failed. The paths are
        // collected for the single ezdxf "names" run below.
        outputs.push_back(check.Add(*out, input, std::string(version) + "-out.dxf"));
    }
    check.Finish();
    std::vector<std::string> lines;
    // One output line per saved drawing is expected.
    ASSERT_TRUE(F::Ezdxf("names", outputs, lines));
    ASSERT_EQ(lines.size(), outputs.size());
    // ezdxf takes a code page's escapes literally: where the code page has
    // the characters, they are written as such.
    for (const std::string& line : lines)
        if (line.find("R2004") != 0)
        {
            // Only lines that do not begin with R2004 are checked. The script makes the R2004
            // drawing with ANSI_1252.
            EXPECT_NE(line.find("LAYER:\xE6\xB4\x81\xE5\x85\xB7"), std::string::npos) << line;
        }
}

namespace
{
// The kinds of objects the entity's pointers of that code lead to.
std::set<std::string> PointedTypes(const AcDbDatabase& db, const CDxfObject& obj, int code)
{
    // Visits every tag of the code, not only the first. It resolves each handle in the database
    // and collects the target's type. Handles that resolve to nothing are skipped, so they simply
    // add no type.
    std::set<std::string> types;
    for (size_t i = obj.Find(code); i != CDxfObject::npos; i = obj.Find(code, i + 1))
    {
        AcDbObjectId id;
        if (db.getAcDbObjectId(id, obj.GetHandle(i)) == Acad::eOk)
            types.emplace(id.stub()->GetTags()->GetType());
    }
    return types;
}

// Searches from the end, so a copy appended after an entity of the same kind is the one found. In
// host.dxf the model already has a LINE, and for the material case the last LINE is the copy. The
// result is a null id when the block has no entity of that kind.
AcDbObjectId LastOf(AcDbObjectId block, const std::string& type)
{
    std::vector<AcDbObjectId> ids = F::Entities(block);
    auto found = std::find_if(ids.rbegin(), ids.rend(), [&](AcDbObjectId id) { return F::Type(id) == type; });
    return found == ids.rend() ? AcDbObjectId() : *found;
}

// The name under which a dictionary lists the object, empty when none does.
std::wstring ListedName(const AcDbDatabase& db, uint64_t handle)
{
    // A drawing without an OBJECTS section is walked as an empty list.
    const CDxfSection* objects = db.document()->FindSection("OBJECTS");
    // Matches a 350 or 360 entry whose preceding tag is a code-3 name, and returns that name from
    // the first dictionary that lists the handle. A zero handle skips every inner loop, so it
    // always gives an empty name.
    for (const CDxfObject* obj : objects ? objects->GetObjects() : std::vector<CDxfObject*>())
        if (obj->IsType("DICTIONARY"))
            for (size_t i = 2; handle && i < obj->GetCount(); ++i)
                if ((obj->GetCode(i) == 350 || obj->GetCode(i) == 360) && obj->GetCode(i - 1) == 3 &&
                    obj->GetHandle(i) == handle)
                    return obj->GetString(i - 1);
    return {};
}

bool HasClass(const AcDbDatabase& db, const std::string& kind)
{
    // Compares each CLASSES record's code-1 name with the kind. A drawing without the section has
    // no classes.
    const CDxfSection* classes = db.document()->FindSection("CLASSES");
    for (const CDxfObject* record : classes ? classes->GetObjects() : std::vector<CDxfObject*>())
        if (CCodePage::Utf8(record->GetString(record->Find(1))) == kind)
            return true;
    return false;
}
}

// Each case copies one entity by three paths: deep clone into host's model space, insert of the
// whole source as block COPY, and write-block into a new drawing. The copy must keep its hard
// pointers, bring along what they lead to, and declare the class it needs.
TEST(CAcDbWholeDrawing, CopiesBringWhatTheyHardPointToAndTheirClasses)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    struct Case
    {
        const char* drawing;
        const char* kind;
        int code;              // the hard pointer, 0: none to check
        const char* pointed;   // what it leads to
    } cases[] = {
        {"mline", "MLINE", 340, "MLINESTYLE"},
        {"image", "IMAGE", 340, "IMAGEDEF"},
        {"image", "IMAGE", 360, "IMAGEDEF_REACTOR"},
        {"imageorphan", "IMAGE", 340, "IMAGEDEF"},
        {"multileader", "MULTILEADER", 340, "MLEADERSTYLE"},
        {"underlay", "PDFUNDERLAY", 340, "PDFDEFINITION"},
        {"material", "LINE", 347, "MATERIAL"},
        {"arcdim", "ARC_DIMENSION", 0, ""},
    };
    CAcDbWholeCheck check("hardcopies");
    std::string host = made + "/host.dxf";
    enum Path { kDeepClone, kInsert, kWriteBlock };
    for (const Case& c : cases)
        for (Path path : {kDeepClone, kInsert, kWriteBlock})
        {
            // For example, "image-360-1" is the image's 360 case on the insert path, since the
            // enum's values count from 0.
            std::string name = std::string(c.drawing) + "-" + std::to_string(c.code) + "-" + std::to_string(path);
            SCOPED_TRACE(name);
            std::string input = made + "/" + c.drawing + ".dxf";
            auto source = Read(input);
            std::string before = source->toBytes();
            AcDbObjectId original = F::FirstOf(source->modelSpaceId(), c.kind);
            ASSERT_FALSE(original.isNull());
            // wblock creates its own destination, so only the other two paths read host.dxf.
            std::unique_ptr<AcDbDatabase> dest = path == kWriteBlock ? nullptr : Read(host);
            AcDbObjectId block;
            AcDbIdMapping map;
            if (path == kDeepClone)
                ASSERT_EQ(source->deepCloneObjects({original}, dest->modelSpaceId(), map), Acad::eOk);
            else if (path == kInsert)
                ASSERT_EQ(dest->insert(block, L"COPY", source.get()), Acad::eOk);
            else
                ASSERT_EQ(source->wblock(dest, F::Entities(source->modelSpaceId()), AcGePoint3d()), Acad::eOk);
            // No copy path may change the source drawing.
            EXPECT_TRUE(source->toBytes() == before);
            // Insert puts the copies in the new block's record. The other two paths put them in
            // the destination's model space.
            AcDbObjectId copy = LastOf(path == kInsert ? block : dest->modelSpaceId(), c.kind);
            ASSERT_FALSE(copy.isNull());
            const CDxfObject& tags = *copy.stub()->GetTags();
            // The copy's hard pointers, as F::HardPointers reports them, must match the
            // original's.
            EXPECT_EQ(F::HardPointers(tags), F::HardPointers(*original.stub()->GetTags()));
            if (c.code)
            {
                EXPECT_TRUE(PointedTypes(*dest, tags, c.code).count(c.pointed));
                // What the original's dictionary lists, the copy's lists
                // under the same name.
                size_t at = original.stub()->GetTags()->Find(c.code);
                std::wstring listed = ListedName(*source, original.stub()->GetTags()->GetHandle(at));
                EXPECT_EQ(ListedName(*dest, tags.GetHandle(tags.Find(c.code))), listed);
            }
            // A class is required in the destination only when the source declared one for the
            // kind.
            if (HasClass(*source, c.kind))
            {
                EXPECT_TRUE(HasClass(*dest, c.kind));
            }
            // An arc dimension draws with a block named by its code-2 tag. That block must reach
            // the destination and must not be empty.
            if (std::string(c.kind) == "ARC_DIMENSION")
            {
                std::wstring dimBlock = AcDbTags(const_cast<CDxfObject*>(&tags)).GetString(2, "AcDbDimension");
                AcDbObjectId drawn = dest->getRecordId(AcDb::kBlockTable, dimBlock);
                ASSERT_FALSE(drawn.isNull()) << CCodePage::Utf8(dimBlock);
                EXPECT_FALSE(F::Entities(drawn).empty());
            }
            // A written-out drawing is audited against the source it came from. Copies into
            // host.dxf are audited against host.
            check.Add(*dest, path == kWriteBlock ? input : host, name + ".dxf");
        }
    check.Finish();
}

// Folder layout: root/a holds the sources, root/xrefs holds part.dxf and root/b/c holds the host.
// "../xrefs/part.dxf" as seen from a must become "../../xrefs/part.dxf" as seen from b/c. The
// backslash form keeps its separators.
TEST(CAcDbWholeDrawing, CopiedReferenceBlockNamesItsDrawingFromTheDestination)
{
    // root/a/source.dxf references root/xrefs/part.dxf by relative paths;
    // the host lies two folders down elsewhere.
    std::string root = CTestEnv::NewFolder("xrefcopy");
    for (const char* folder : {"/a", "/xrefs", "/b/c"})
        std::filesystem::create_directories(root + folder);
    F::Drawing part;
    part.model = F::Line(0, 0, 5, 5);
    CTestEnv::WriteFile(root + "/xrefs/part.dxf", F::R2000(part));
    F::Drawing host;
    host.model = F::Line(0, 0, 1, 0);
    CTestEnv::WriteFile(root + "/b/c/host.dxf", F::R2000(host));
    CAcDbWholeCheck check("xrefcopies");
    enum Path { kDeepClone, kInsert, kWriteBlock };
    struct Case
    {
        const char* stored;
        Path path;
        std::string expected;   // empty: the absolute path
    } cases[] = {
        {"../xrefs/part.dxf", kInsert, "../../xrefs/part.dxf"},
        {"../xrefs/part.dxf", kDeepClone, "../../xrefs/part.dxf"},
        {"..\\xrefs\\part.dxf", kInsert, "..\\..\\xrefs\\part.dxf"},
        {"../xrefs/part.dxf", kWriteBlock, ""},
    };
    // Numbers the sources source1.dxf, source2.dxf and so on, and their saved results xref1.dxf
    // and so on, so no case overwrites another's file.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored + std::string(" ") + std::to_string(c.path));
        F::Drawing d;
        // Each source's PART block carries the stored path, and its model space references PART.
        d.blocks = {{"PART", {}, 0, 0, 4, c.stored}};
        d.model = F::Insert("PART", 0, 0);
        std::string input = root + "/a/source" + std::to_string(++n) + ".dxf";
        CTestEnv::WriteFile(input, F::R2000(d));
        auto source = Read(input);
        // Precondition: the source resolves the reference from its own folder before anything is
        // copied.
        ASSERT_EQ(source->xrefStatus(source->getRecordId(AcDb::kBlockTable, L"PART")), AcDb::kXrfResolved);
        // A written-out drawing has no host folder to be relative to. Its expected path is
        // therefore root/xrefs/part.dxf in full.
        std::unique_ptr<AcDbDatabase> dest = c.path == kWriteBlock ? nullptr : Read(root + "/b/c/host.dxf");
        AcDbObjectId block;
        AcDbIdMapping map;
        if (c.path == kDeepClone)
            ASSERT_EQ(source->deepCloneObjects(F::Entities(source->modelSpaceId()), dest->modelSpaceId(), map),
                      Acad::eOk);
        else if (c.path == kInsert)
            ASSERT_EQ(dest->insert(block, L"COPY", source.get()), Acad::eOk);
        else
            ASSERT_EQ(source->wblock(dest, F::Entities(source->modelSpaceId()), AcGePoint3d()), Acad::eOk);
        AcDbObjectId copy = dest->getRecordId(AcDb::kBlockTable, L"PART");
        ASSERT_FALSE(copy.isNull());
        AcDbBlockTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, copy, AcDb::kForRead), Acad::eOk);
        std::string path = CCodePage::Utf8(record->pathName());
        record->close();
        EXPECT_EQ(path, c.expected.empty() ? root + "/xrefs/part.dxf" : c.expected);
        EXPECT_EQ(dest->xrefStatus(copy), AcDb::kXrfResolved);
        // A resolved copy shows part.dxf's single line.
        EXPECT_EQ(F::Entities(copy).size(), 1u);
        // Written-out drawings are audited against their source, and the others against host.dxf.
        check.Add(*dest, c.path == kWriteBlock ? input : root + "/b/c/host.dxf",
                  "xref" + std::to_string(n) + ".dxf");
    }
    check.Finish();
}

namespace
{
// Every code-100 subclass marker, in tag order, as UTF-8. Repeats are kept, so TEXT's two AcDbText
// markers both appear.
std::vector<std::string> Markers(const CDxfObject& obj)
{
    std::vector<std::string> markers;
    for (size_t i = obj.Find(100); i != CDxfObject::npos; i = obj.Find(100, i + 1))
        markers.push_back(CCodePage::Utf8(obj.GetString(i)));
    return markers;
}
}

// r12.dxf is written by ezdxf as R12, while host.dxf is R2013. Each R12 kind copied in must gain
// the subclass markers of its later form. Both insert and deep clone are checked.
TEST(CAcDbWholeDrawing, R12CopiesTakeTheLaterFormOrFailNamingTheKind)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string input = made + "/r12.dxf", host = made + "/host.dxf";
    using Markers_ = std::vector<std::string>;
    struct Case
    {
        const char* kind;
        Markers_ markers;
    } cases[] = {
        {"LINE", {"AcDbEntity", "AcDbLine"}},
        {"POINT", {"AcDbEntity", "AcDbPoint"}},
        {"CIRCLE", {"AcDbEntity", "AcDbCircle"}},
        {"ARC", {"AcDbEntity", "AcDbCircle", "AcDbArc"}},
        {"SOLID", {"AcDbEntity", "AcDbTrace"}},
        {"TEXT", {"AcDbEntity", "AcDbText", "AcDbText"}},
        {"INSERT", {"AcDbEntity", "AcDbBlockReference"}},
        {"ATTRIB", {"AcDbEntity", "AcDbText", "AcDbAttribute"}},
        {"POLYLINE", {"AcDbEntity", "AcDb2dPolyline"}},
        {"VERTEX", {"AcDbEntity", "AcDbVertex", "AcDb2dVertex"}},
        {"3DFACE", {"AcDbEntity", "AcDbFace"}},
        {"DIMENSION", {"AcDbEntity", "AcDbDimension", "AcDbAlignedDimension", "AcDbRotatedDimension"}},
    };
    CAcDbWholeCheck check("r12copies");
    for (bool insert : {true, false})
    {
        SCOPED_TRACE(insert ? "insert" : "deep clone");
        auto source = Read(input);
        std::string before = source->toBytes();
        auto dest = Read(host);
        // The handles the destination had before the copy. Only entities with other handles are
        // taken as copies.
        std::set<uint64_t> own;
        for (const AcDbStub& stub : dest->objectStore().Stubs())
            own.insert(stub.GetHandle());
        AcDbObjectId block;
        AcDbIdMapping map;
        if (insert)
            ASSERT_EQ(dest->insert(block, L"OLD", source.get()), Acad::eOk) << CCodePage::Utf8(dest->lastErrorText());
        else
            ASSERT_EQ(source->deepCloneObjects(F::Entities(source->modelSpaceId()), dest->modelSpaceId(), map),
                      Acad::eOk);
        // Copying from the R12 drawing must not change it.
        EXPECT_TRUE(source->toBytes() == before);
        std::map<std::string, Markers_> found;
        // Live, copied entities only. emplace keeps the first entity of each type, so of several
        // VERTEXes or ATTRIBs only one is compared.
        for (const AcDbStub& stub : dest->objectStore().Stubs())
            if (!stub.IsErased() && stub.GetKind() == AcDbStub::kEntity && !own.count(stub.GetHandle()))
                found.emplace(stub.GetTags()->GetType(), Markers(*stub.GetTags()));
        // operator[] inserts an empty list for a kind that was not copied, so that kind fails on
        // the comparison.
        for (const Case& c : cases)
            EXPECT_EQ(found[c.kind], c.markers) << c.kind;
        // The layer of the copied line must come along in its later form as well.
        AcDbObjectId layer = dest->getRecordId(AcDb::kLayerTable, L"WALL");
        ASSERT_FALSE(layer.isNull());
        EXPECT_EQ(Markers(*layer.stub()->GetTags()), (Markers_{"AcDbSymbolTableRecord", "AcDbLayerTableRecord"}));
        check.Add(*dest, host, insert ? "insert.dxf" : "clone.dxf");
    }
    check.Finish();

    // A kind without a later form: nothing is copied and the reason names it.
    auto shapes = Read(made + "/r12shape.dxf");
    // A fresh host, whose bytes before the attempt are kept for the check below.
    auto dest = Read(host);
    std::string before = dest->toBytes();
    AcDbObjectId block;
    // A SHAPE has no later form. Both paths must refuse it and name it in the reason, which insert
    // leaves on the destination and deep clone on the source.
    EXPECT_EQ(dest->insert(block, L"OLD", shapes.get()), Acad::eNotImplemented);
    EXPECT_NE(dest->lastErrorText().find(L"SHAPE"), std::wstring::npos) << CCodePage::Utf8(dest->lastErrorText());
    AcDbIdMapping map;
    EXPECT_EQ(shapes->deepCloneObjects(F::Entities(shapes->modelSpaceId()), dest->modelSpaceId(), map),
              Acad::eNotImplemented);
    EXPECT_NE(shapes->lastErrorText().find(L"SHAPE"), std::wstring::npos);
    // Neither refused path may change the destination.
    EXPECT_TRUE(dest->toBytes() == before);
}

namespace
{
// Each polyline of the files as ezdxf sees it, lightweight or not: layer,
// closed, elevation, thickness, colour, constant width and each vertex's x,
// y, start and end width and bulge; sorted.
const char* const kPolylines = R"PY(import sys, ezdxf
lines = []
for f in sys.argv[1:]:
    d = ezdxf.readfile(f)
    for block in d.blocks:
        for e in block:
            if e.dxftype() == 'LWPOLYLINE':
                head = (e.closed, e.dxf.elevation, e.dxf.thickness, e.dxf.const_width)
                points = e.get_points('xyseb')
            elif e.dxftype() == 'POLYLINE':
                head = (e.is_closed, e.dxf.elevation.z, e.dxf.thickness, e.dxf.default_start_width)
                points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.start_width, v.dxf.end_width, v.dxf.bulge)
                          for v in e.vertices]
            else:
                continue
            lines.append(' '.join([e.dxf.layer, str(e.dxf.color)] + ['%g' % v for v in head] +
                                  ['%g' % v for p in points for v in p]))
print('\n'.join(sorted(lines)))
)PY";

// Writes the script into a new folder on each call and runs python3 on the one file. The result is
// the script's sorted lines, one per polyline.
std::string Polylines(const std::string& file)
{
    std::string script = CTestEnv::NewFolder("polylines") + "/polylines.py";
    CTestEnv::WriteFile(script, kPolylines);
    return CTestEnv::CommandOutput("/usr/bin/python3 '" + script + "' '" + file + "'");
}

// Only the two paths that copy into an existing drawing, because write-block makes a new one and
// has no R12 host to copy into.
enum CopyPath { kDeepClone, kInsert };

// Copies the source's model space into dest by the path; the status, the
// reason where a drawing keeps one.
Acad::ErrorStatus CopyInto(AcDbDatabase& source, AcDbDatabase& dest, CopyPath path, std::wstring& why)
{
    // Insert needs the block id and deep clone needs the mapping. Both are kept here, so callers
    // see only the status and the reason.
    AcDbObjectId block;
    AcDbIdMapping map;
    Acad::ErrorStatus es = path == kInsert ? dest.insert(block, L"COPY", &source)
                                           : source.deepCloneObjects(F::Entities(source.modelSpaceId()),
                                                                     dest.modelSpaceId(), map);
    // The reason is read from whichever database ran the copy: the destination for insert, the
    // source for deep clone.
    why = path == kInsert ? dest.lastErrorText() : source.lastErrorText();
    return es;
}
}

// Copies into an R12 drawing take R12's forms: a lightweight polyline
// becomes a polyline with its vertices and SEQEND, bulges, widths,
// elevation, thickness and closed flag kept; a kind R12 has no form for
// (also inside a block the copies draw with) is refused before anything
// changes, the reason naming it.
TEST(CAcDbWholeDrawing, CopiesIntoR12TakeItsFormsOrFailNamingTheKind)
{
    std::string made = MadeDrawings();
    if (made.empty())
        GTEST_SKIP() << "no python3-ezdxf";
    std::string host = made + "/r12host.dxf", input = made + "/lwpoly.dxf";
    // The source's polylines as ezdxf sees them. The converted copies must read back to the same
    // lines.
    std::string expected = Polylines(input);
    // lwpoly.dxf has two polylines in model space and one in block PL. Three lines joined by two
    // newlines, plus print's trailing one, make 3.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 3) << expected;
    CAcDbWholeCheck check("intor12");
    for (CopyPath path : {kInsert, kDeepClone})
    {
        std::string name = path == kInsert ? "insert.dxf" : "clone.dxf";
        SCOPED_TRACE(name);
        auto source = Read(input);
        std::string before = source->toBytes();
        auto dest = Read(host);
        std::wstring why;
        // On failure the reason is shown as UTF-8.
        ASSERT_EQ(CopyInto(*source, *dest, path, why), Acad::eOk) << CCodePage::Utf8(why);
        EXPECT_TRUE(source->toBytes() == before);
        std::string bytes = dest->toBytes();
        // An R12 drawing must hold neither the lightweight kind nor any subclass marker.
        EXPECT_EQ(bytes.find("LWPOLYLINE"), std::string::npos);
        EXPECT_EQ(bytes.find("AcDb"), std::string::npos);
        // ezdxf reads the saved file. An empty path means saving failed, and there is then nothing
        // to compare.
        std::string saved = check.Add(*dest, host, name);
        ASSERT_FALSE(saved.empty());
        // Equal output means layer, colour, closed flag, elevation, thickness, constant width and
        // each vertex's widths and bulge survived the conversion.
        EXPECT_EQ(Polylines(saved), expected);
    }
    check.Finish();

    // "nested" puts an MTEXT inside block IN, which a reference in model space draws. The refusal
    // must still name MTEXT.
    for (const char* kind : {"MTEXT", "HATCH", "SPLINE", "ELLIPSE", "nested"})
        for (CopyPath path : {kInsert, kDeepClone})
        {
            SCOPED_TRACE(std::string(kind) + (path == kInsert ? " insert" : " clone"));
            auto source = Read(made + "/later-" + kind + ".dxf");
            auto dest = Read(host);
            // The host's bytes before the attempt. A refused copy must leave them unchanged.
            std::string before = dest->toBytes();
            std::wstring why;
            EXPECT_EQ(CopyInto(*source, *dest, path, why), Acad::eNotImplemented);
            // The expected name is MTEXT for the nested drawing, and the kind itself for the
            // others.
            std::wstring named = std::string(kind) == "nested" ? L"MTEXT" : CCodePage::Wide(kind);
            EXPECT_NE(why.find(named), std::wstring::npos) << CCodePage::Utf8(why);
            EXPECT_TRUE(dest->toBytes() == before);
        }
}
