/*
 * Builds DXF text and checks drawings for tests. The static helpers of CAcDbFixture return entity
 * tag lists. R2000 and R12 turn a Drawing into a whole file through the local Builder, which hands
 * out handles and writes code/value lines, and MisnamedSpaces rewrites R2000 output by plain text
 * replacement. Other helpers run an ezdxf script under python3 and collect its printed lines, or
 * walk a loaded AcDbDatabase for pointer tags. Each writer builds the body first and the header
 * second, so the $HANDSEED it writes is the first handle the body did not use; the header is then
 * placed in front.
 */
#include "CAcDbFixture.h"

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace
{
using Tags = CAcDbFixture::Tags;

// Writes the value as uppercase hexadecimal with no prefix, the form used for 5 and 330 values; 32
// gives "20". A 16-byte buffer holds any unsigned value in this form.
std::string Hex(unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", value);
    return buf;
}

// Writes tags, gives objects handles and owners, and remembers handles by
// name so that later objects can point at earlier ones.
class Builder
{
public:
    // When r12 is set, owner tags and 100 subclass markers are left out. eol goes after every code
    // and every value, so the caller chooses the line ending.
    Builder(bool r12, std::string eol) : m_bR12(r12), m_strEol(std::move(eol)) {}

    // Returns the current handle and then advances it, so handles are unique and rise in the order
    // of the calls.
    unsigned Next() { return m_nHandle++; }
    // The next handle not yet given out; the writers read it after the body is done to fill
    // $HANDSEED.
    unsigned Seed() const { return m_nHandle; }

    void Tag(int code, const std::string& value)
    {
        char head[16];
        // Codes are right-aligned in three columns, so 5 becomes "  5" and 330 stays "330"; the
        // text searches in RecordHandle, DropObjects and MisnamedSpaces depend on this padding.
        std::snprintf(head, sizeof head, "%3d", code);
        m_out += head + m_strEol + value + m_strEol;
    }

    // An object: type, handle, owner, then its tags (markers dropped in R12).
    unsigned Object(const std::string& type, unsigned owner, const Tags& tags, int handleCode = 5)
    {
        // The handle is taken before anything is written, so the returned value names this object
        // and callers can use it as the owner of later objects.
        unsigned handle = Next();
        Tag(0, type);
        Tag(handleCode, Hex(handle));
        // An owner of 0 is written as "0", which is what tables and the root dictionary get.
        if (!m_bR12)
            Tag(330, Hex(owner));
        for (const auto& [code, value] : tags)
            if (!m_bR12 || code != 100)
                Tag(code, value);
        return handle;
    }

    // Entities as (0, type) runs; attributes, vertices and SEQEND belong to
    // the reference or polyline before them.
    void Entities(const Tags& tags, unsigned owner, bool paper)
    {
        // parent holds the last INSERT or POLYLINE written, so the ATTRIB, VERTEX and SEQEND runs
        // after it are owned by it rather than by the block record.
        unsigned parent = owner;
        for (size_t i = 0; i < tags.size();)
        {
            // A run is the code 0 tag at i and every tag up to the next code 0 tag; the list is
            // taken to start with a code 0 tag.
            size_t end = i + 1;
            while (end < tags.size() && tags[end].first != 0)
                ++end;
            const std::string& type = tags[i].second;
            bool child = type == "ATTRIB" || type == "VERTEX" || type == "SEQEND";
            Tags body;
            for (size_t j = i + 1; j < end; ++j)
            {
                body.push_back(tags[j]);
                // In R2000 the paper-space flag 67=1 is placed right after the AcDbEntity marker.
                if (paper && tags[j] == std::pair<int, std::string>(100, "AcDbEntity"))
                    body.emplace_back(67, "1");
            }
            if (paper && m_bR12)
                body.insert(body.begin(), {67, "1"});
            unsigned handle = Object(type, child ? parent : owner, body);
            // Only these two types start a run of children. parent is not reset by SEQEND, so it
            // stays on the last reference or polyline until the next one.
            if (type == "INSERT" || type == "POLYLINE")
                parent = handle;
            i = end;
        }
    }

    std::string& Out() { return m_out; }

private:
    bool m_bR12;
    std::string m_strEol;
    std::string m_out;
    // Handles start at 0x20; this builder never gives out lower values.
    unsigned m_nHandle = 0x20;
};

// Symbol table record body: both subclass markers first, then the given values in order.
Tags Record(const char* subclass, Tags values)
{
    Tags tags = {{100, "AcDbSymbolTableRecord"}, {100, subclass}};
    tags.insert(tags.end(), values.begin(), values.end());
    return tags;
}

// The AcDbPlotSettings part shared by every LAYOUT object. model chooses between the two flag
// values written under 70, and the twelve real codes from 40 to 141 are all zero.
Tags PlotSettings(bool model)
{
    Tags tags = {{100, "AcDbPlotSettings"}, {1, ""}, {2, "none_device"}, {4, ""}, {6, ""}};
    for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141})
        tags.emplace_back(code, "0.0");
    tags.insert(tags.end(), {{142, "1.0"}, {143, "1.0"}, {70, model ? "1712" : "688"}, {72, "0"}, {73, "0"},
                             {74, "5"}, {7, ""}, {75, "16"}, {147, "1.0"}, {148, "0.0"}, {149, "0.0"}});
    return tags;
}

void Section(Builder& b, const char* name)
{
    b.Tag(0, "SECTION");
    b.Tag(2, name);
}

void EndSection(Builder& b)
{
    b.Tag(0, "ENDSEC");
}

// The linetype that d maps to the layer, or Continuous when there is none; this includes layer 0
// unless the map names it.
std::string LayerLinetype(const CAcDbFixture::Drawing& d, const std::string& layer)
{
    auto it = d.layerLinetypes.find(layer);
    return it == d.layerLinetypes.end() ? "Continuous" : it->second;
}

// Writes a TABLE object owned by handle 0 and returns its handle, which callers use as the owner
// of the records. count is written under 70, and the caller writes the records and ENDTAB itself.
unsigned Table(Builder& b, const char* name, int count, const Tags& extra = {})
{
    Tags head = {{2, name}, {100, "AcDbSymbolTable"}, {70, std::to_string(count)}};
    head.insert(head.end(), extra.begin(), extra.end());
    return b.Object("TABLE", 0, head);
}
}

std::string CAcDbFixture::Num(double value)
{
    return CDxfValue::FormatReal(value);
}

// Joins the tag lists in the order given; empty parts add nothing.
Tags CAcDbFixture::Join(std::initializer_list<Tags> parts)
{
    Tags all;
    for (const Tags& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Four lines around the rectangle, from (0,0) to (width,0) to (width,height) to (0,height) and
// back to the start. The name is set, and the base point, flags and path keep Block's defaults.
CAcDbFixture::Block CAcDbFixture::Frame(const std::string& name, double width, double height)
{
    Block frame;
    frame.name = name;
    frame.entities = Join({Line(0, 0, width, 0), Line(width, 0, width, height), Line(width, height, 0, height),
                           Line(0, height, 0, 0)});
    return frame;
}

Tags CAcDbFixture::Line(double x1, double y1, double x2, double y2, const std::string& layer)
{
    return {{0, "LINE"},     {100, "AcDbEntity"}, {8, layer},  {100, "AcDbLine"}, {10, Num(x1)},
            {20, Num(y1)},   {30, "0.0"},         {11, Num(x2)}, {21, Num(y2)},   {31, "0.0"}};
}

// 90 holds the vertex count, each vertex adds a 10/20 pair, and 70 is 1 when the polyline is
// closed.
Tags CAcDbFixture::Polyline(const std::vector<std::pair<double, double>>& vertices, bool closed)
{
    Tags tags = {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"},
                 {90, std::to_string(vertices.size())}, {70, closed ? "1" : "0"}};
    for (const auto& v : vertices)
        tags.insert(tags.end(), {{10, Num(v.first)}, {20, Num(v.second)}});
    return tags;
}

// A filled square centred on (x, y). With size 4 at (10, 10), h is 2 and the corners are written
// as (8,8), (12,8), (8,12), (12,12): both lower corners first, then both upper ones.
Tags CAcDbFixture::Square(double x, double y, double size, int color)
{
    const double h = size / 2;
    return {{0, "SOLID"},       {100, "AcDbEntity"}, {8, "0"},         {62, std::to_string(color)},
            {100, "AcDbTrace"}, {10, Num(x - h)},    {20, Num(y - h)}, {30, "0.0"},
            {11, Num(x + h)},   {21, Num(y - h)},    {31, "0.0"},      {12, Num(x - h)},
            {22, Num(y + h)},   {32, "0.0"},         {13, Num(x + h)}, {23, Num(y + h)},
            {33, "0.0"}};
}

Tags CAcDbFixture::Circle(double x, double y, double r, bool mirrored)
{
    Tags tags = {{0, "CIRCLE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbCircle"}, {10, Num(x)},
                 {20, Num(y)},  {30, "0.0"},         {40, Num(r)}};
    // A mirrored circle gets the extrusion direction (0, 0, -1).
    if (mirrored)
        tags.insert(tags.end(), {{210, "0.0"}, {220, "0.0"}, {230, "-1.0"}});
    return tags;
}

Tags CAcDbFixture::Arc(double x, double y, double r, double start, double end)
{
    return {{0, "ARC"},   {100, "AcDbEntity"}, {8, "0"},       {100, "AcDbCircle"}, {10, Num(x)},     {20, Num(y)},
            {30, "0.0"},  {40, Num(r)},        {100, "AcDbArc"}, {50, Num(start)},  {51, Num(end)}};
}

// The tags in more go after the text string, and a second AcDbText marker then closes the list.
Tags CAcDbFixture::Text(double x, double y, double height, const std::string& text, const Tags& more)
{
    Tags tags = {{0, "TEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, Num(x)},
                 {20, Num(y)}, {30, "0.0"},         {40, Num(height)}, {1, text}};
    tags.insert(tags.end(), more.begin(), more.end());
    tags.emplace_back(100, "AcDbText");
    return tags;
}

// 43 is fixed at 1. The tags in more follow the rotation.
Tags CAcDbFixture::Insert(const std::string& block, double x, double y, double sx, double sy, double rotation,
                          const Tags& more)
{
    Tags tags = {{0, "INSERT"},   {100, "AcDbEntity"}, {8, "0"},      {100, "AcDbBlockReference"},
                 {2, block},      {10, Num(x)},        {20, Num(y)},  {30, "0.0"},
                 {41, Num(sx)},   {42, Num(sy)},       {43, "1.0"},   {50, Num(rotation)}};
    tags.insert(tags.end(), more.begin(), more.end());
    return tags;
}

// Each entry pairs a type with the tags of an entity whose box comes from its own points, plus
// four numbers. For HELIX the control points have x values 5, 5, -7, 5 and y values 0, 9, -3, -4,
// so (-7, -4, 5, 9) is min x, min y, max x, max y. MESH fits the same way: x runs from 20 to 32
// and y from 10 to 19.
std::vector<CAcDbFixture::OwnPointsEntity> CAcDbFixture::OwnPointsEntities()
{
    // Every entry shares this head: the AcDbEntity marker and layer 0, placed right after the type
    // tag.
    const Tags head = {{100, "AcDbEntity"}, {8, "0"}};
    auto entity = [&head](const char* type, Tags body) {
        Tags tags = {{0, type}};
        tags.insert(tags.end(), head.begin(), head.end());
        tags.insert(tags.end(), body.begin(), body.end());
        return tags;
    };
    return {
        // A helix of radius 5 about the z axis, one turn in four control
        // points; its curve stays inside their box.
        {"HELIX",
         entity("HELIX", {{100, "AcDbSpline"}, {70, "0"}, {71, "3"}, {72, "8"}, {73, "4"}, {74, "0"},
                          {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"},
                          {10, "5"}, {20, "0"}, {30, "0"}, {10, "5"}, {20, "9"}, {30, "0.3"},
                          {10, "-7"}, {20, "-3"}, {30, "0.6"}, {10, "5"}, {20, "-4"}, {30, "1"},
                          {100, "AcDbHelix"}, {90, "29"}, {91, "63"}, {10, "0"}, {20, "0"}, {30, "0"},
                          {11, "5"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "0"}, {32, "1"}, {40, "5"},
                          {41, "1"}, {42, "1"}, {290, "1"}, {280, "1"}}),
         -7, -4, 5, 9},
        {"MESH",
         entity("MESH", {{100, "AcDbSubDMesh"}, {71, "2"}, {72, "0"}, {91, "0"}, {92, "4"},
                         {10, "20"}, {20, "10"}, {30, "0"}, {10, "30"}, {20, "10"}, {30, "0"},
                         {10, "32"}, {20, "19"}, {30, "3"}, {10, "20"}, {20, "18"}, {30, "0"},
                         {93, "5"}, {90, "4"}, {90, "0"}, {90, "1"}, {90, "2"}, {90, "3"},
                         {94, "0"}, {95, "0"}, {90, "0"}}),
         20, 10, 32, 19},
        // Five symbols: the GDT symbol, the frame line, "0", ".", "1".
        {"TOLERANCE",
         entity("TOLERANCE", {{100, "AcDbFcf"}, {3, "Standard"}, {10, "10"}, {20, "20"}, {30, "0"},
                              {1, "{\\Fgdt;j}%%v0.1"}, {11, "1"}, {21, "0"}, {31, "0"}}),
         10, 17.5, 22.5, 22.5},
        {"OLE2FRAME",
         entity("OLE2FRAME", {{100, "AcDbOle2Frame"}, {70, "2"}, {3, "Paintbrush Picture"},
                              {10, "1"}, {20, "8"}, {30, "0"}, {11, "6"}, {21, "2"}, {31, "0"},
                              {71, "2"}, {72, "0"}, {90, "4"}, {310, "00FF00FF"}, {1, "OLE"}}),
         1, 2, 6, 8},
        // Size 2, three wide, turned a quarter: from (3, 4) up 3 and left 2.
        {"SHAPE",
         entity("SHAPE", {{100, "AcDbShape"}, {10, "3"}, {20, "4"}, {30, "0"}, {40, "2"}, {2, "BOX"},
                          {50, "90"}, {41, "1.5"}}),
         1, 4, 3, 7},
        {"SECTIONOBJECT",
         entity("SECTIONOBJECT", {{100, "AcDbSection"}, {90, "1"}, {91, "0"}, {1, "Section A"},
                                  {10, "0"}, {20, "0"}, {30, "1"}, {40, "5"}, {41, "-5"}, {70, "50"}, {63, "1"},
                                  {92, "2"}, {11, "40"}, {21, "0"}, {31, "0"}, {11, "50"}, {21, "0"}, {31, "0"},
                                  {93, "2"}, {12, "40"}, {22, "-5"}, {32, "0"}, {12, "50"}, {22, "-5"}, {32, "0"}}),
         40, -5, 50, 0},
    };
}

std::string CAcDbFixture::R2000(const Drawing& d)
{
    Builder body(false, d.eol);
    // Handles of what others point at, fixed before anything is written.
    unsigned root = body.Next(), groups = body.Next(), layoutDict = body.Next(), plots = body.Next();
    // Handles are taken in this order. With two layouts, root is 0x20, groups 0x21, layoutDict
    // 0x22, plots 0x23 and the model layout 0x24, and the paper layouts are 0x25 and 0x26 in the
    // order of d.layouts.
    unsigned modelLayout = body.Next();
    std::vector<unsigned> paperLayouts;
    for (size_t i = 0; i < d.layouts.size(); ++i)
        paperLayouts.push_back(body.Next());
    unsigned blockTable = 0;

    Section(body, "CLASSES");
    EndSection(body);
    Section(body, "TABLES");
    unsigned vports = Table(body, "VPORT", 1);
    body.Object("VPORT", vports, Record("AcDbViewportTableRecord", {{2, "*Active"}, {70, "0"}, {10, "0.0"},
                                                                    {20, "0.0"}, {11, "1.0"}, {21, "1.0"},
                                                                    {40, "100.0"}, {41, "1.5"}}));
    body.Tag(0, "ENDTAB");
    // Three fixed linetypes plus one for each entry of d.linetypes. Each added one has two dash
    // elements, 1.0 and -0.5, with a total of 1.5, so the count under 70 matches the records
    // written.
    unsigned ltypes = Table(body, "LTYPE", static_cast<int>(3 + d.linetypes.size()));
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"})
        body.Object("LTYPE", ltypes, Record("AcDbLinetypeTableRecord",
                                            {{2, name}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"}}));
    for (const std::string& name : d.linetypes)
        body.Object("LTYPE", ltypes, Record("AcDbLinetypeTableRecord",
                                            {{2, name}, {70, "0"}, {3, "__ __"}, {72, "65"}, {73, "2"},
                                             {40, "1.5"}, {49, "1.0"}, {74, "0"}, {49, "-0.5"}, {74, "0"}}));
    body.Tag(0, "ENDTAB");
    // Layer 0 is always written first, ahead of d.layers, which is why the count is one more than
    // d.layers.
    unsigned layers = Table(body, "LAYER", static_cast<int>(d.layers.size() + 1));
    std::vector<Layer> all = {{"0", 7, 0}};
    all.insert(all.end(), d.layers.begin(), d.layers.end());
    for (const Layer& layer : all)
        body.Object("LAYER", layers, Record("AcDbLayerTableRecord", {{2, layer.name}, {70, std::to_string(layer.flags)},
                                                                     {62, std::to_string(layer.color)},
                                                                     {6, LayerLinetype(d, layer.name)}}));
    body.Tag(0, "ENDTAB");
    // Standard with font txt comes first, then the drawing's own styles.
    unsigned styles = Table(body, "STYLE", static_cast<int>(1 + d.styles.size()));
    std::vector<std::pair<std::string, std::string>> allStyles = {{"Standard", "txt"}};
    allStyles.insert(allStyles.end(), d.styles.begin(), d.styles.end());
    for (const auto& [name, font] : allStyles)
        body.Object("STYLE", styles, Record("AcDbTextStyleTableRecord", {{2, name}, {70, "0"}, {40, "0.0"},
                                                                         {41, "1.0"}, {50, "0.0"}, {71, "0"},
                                                                         {42, "2.5"}, {3, font}, {4, ""}}));
    body.Tag(0, "ENDTAB");
    Table(body, "VIEW", 0);
    body.Tag(0, "ENDTAB");
    Table(body, "UCS", 0);
    body.Tag(0, "ENDTAB");
    unsigned apps = Table(body, "APPID", static_cast<int>(1 + d.apps.size()));
    std::vector<std::string> allApps = {"ACAD"};
    allApps.insert(allApps.end(), d.apps.begin(), d.apps.end());
    for (const std::string& app : allApps)
        body.Object("APPID", apps, Record("AcDbRegAppTableRecord", {{2, app}, {70, "0"}}));
    body.Tag(0, "ENDTAB");
    // The DIMSTYLE table gets an extra subclass marker, and its one record writes its handle under
    // 105 instead of 5.
    unsigned dims = Table(body, "DIMSTYLE", 1, {{100, "AcDbDimStyleTable"}});
    body.Object("DIMSTYLE", dims, Record("AcDbDimStyleTableRecord", {{2, "Standard"}, {70, "0"}, {140, "2.5"}}), 105);
    body.Tag(0, "ENDTAB");
    blockTable = Table(body, "BLOCK_RECORD", static_cast<int>(2 + d.blocks.size()));
    // One entry per block record: model space, then each paper space, then each user block. layout
    // is the LAYOUT handle and is 0 for user blocks. record is filled in below. entities and block
    // are set only for user blocks.
    struct Space
    {
        std::string name;
        unsigned layout;
        unsigned record;
        const Tags* entities;
        const Block* block;
    };
    std::vector<Space> spaces = {{"*Model_Space", modelLayout, 0, nullptr, nullptr}};
    for (size_t i = 0; i < d.layouts.size(); ++i)
        spaces.push_back({i == 0 ? "*Paper_Space" : "*Paper_Space" + std::to_string(i - 1), paperLayouts[i], 0,
                          nullptr, nullptr});
    for (const Block& block : d.blocks)
        spaces.push_back({block.name, 0, 0, &block.entities, &block});
    for (Space& space : spaces)
        space.record = body.Object("BLOCK_RECORD", blockTable,
                                   Record("AcDbBlockTableRecord", {{2, space.name}, {340, Hex(space.layout)}}));
    body.Tag(0, "ENDTAB");
    EndSection(body);

    Section(body, "BLOCKS");
    for (const Space& space : spaces)
    {
        const Block* block = space.block;
        // Model and paper blocks have no Block, so they get flags 0, a base at the origin and an
        // empty path.
        Tags begin = {{100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"}, {2, space.name},
                      {70, std::to_string(block ? block->flags : 0)}, {10, Num(block ? block->baseX : 0)},
                      {20, Num(block ? block->baseY : 0)}, {30, "0.0"}, {3, space.name},
                      {1, block ? block->path : ""}};
        body.Object("BLOCK", space.record, begin);
        // Only user blocks write entities here; the content of model and paper space goes in the
        // ENTITIES section.
        if (space.entities)
            body.Entities(*space.entities, space.record, false);
        body.Object("ENDBLK", space.record, {{100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"}});
    }
    EndSection(body);

    Section(body, "ENTITIES");
    // Model entities belong to the first record. Paper entities are written only when at least one
    // layout exists; they go to the first paper record with 67=1, and with no layouts d.paper is
    // dropped.
    body.Entities(d.model, spaces[0].record, false);
    if (spaces.size() > 1)
        body.Entities(d.paper, spaces[1].record, true);
    EndSection(body);

    Section(body, "OBJECTS");
    // Writes straight through the builder instead of Object, because each dictionary's handle was
    // reserved up front and no new one may be drawn.
    auto dictionary = [&](unsigned handle, unsigned owner, const Tags& entries) {
        body.Tag(0, "DICTIONARY");
        body.Tag(5, Hex(handle));
        body.Tag(330, Hex(owner));
        body.Tag(100, "AcDbDictionary");
        body.Tag(281, "1");
        for (const auto& [code, value] : entries)
            body.Tag(code, value);
    };
    dictionary(root, 0, {{3, "ACAD_GROUP"}, {350, Hex(groups)}, {3, "ACAD_LAYOUT"}, {350, Hex(layoutDict)},
                         {3, "ACAD_PLOTSETTINGS"}, {350, Hex(plots)}});
    dictionary(groups, root, {});
    Tags entries;
    // order and handles line up index by index: Model first, then each name of d.layouts with the
    // number paired with it, which is written under 71.
    std::vector<std::pair<std::string, int>> order = {{"Model", 0}};
    order.insert(order.end(), d.layouts.begin(), d.layouts.end());
    std::vector<unsigned> handles = {modelLayout};
    handles.insert(handles.end(), paperLayouts.begin(), paperLayouts.end());
    for (size_t k = 0; k < order.size(); ++k)
    {
        // With modelLayoutLast the dictionary entries are rotated by one: for three layouts, k =
        // 0, 1, 2 gives i = 1, 2, 0, so Model is listed last. The LAYOUT objects below keep index
        // order.
        size_t i = d.modelLayoutLast ? (k + 1) % order.size() : k;
        entries.insert(entries.end(), {{3, order[i].first}, {350, Hex(handles[i])}});
    }
    dictionary(layoutDict, root, entries);
    dictionary(plots, root, {});
    for (size_t i = 0; i < order.size(); ++i)
    {
        body.Tag(0, "LAYOUT");
        body.Tag(5, Hex(handles[i]));
        body.Tag(330, Hex(layoutDict));
        // Only index 0, the model layout, gets the model plot flags.
        Tags tags = PlotSettings(i == 0);
        // The closing 330 ties each layout to the record at the same index in spaces; this holds
        // because both lists put model first, then the paper layouts in the same order.
        tags.insert(tags.end(), {{100, "AcDbLayout"}, {1, order[i].first}, {70, "1"}, {71, std::to_string(order[i].second)},
                                 {10, "0.0"}, {20, "0.0"}, {11, "420.0"}, {21, "297.0"}, {12, "0.0"}, {22, "0.0"},
                                 {32, "0.0"}, {14, "0.0"}, {24, "0.0"}, {34, "0.0"}, {15, "0.0"}, {25, "0.0"},
                                 {35, "0.0"}, {146, "0.0"}, {13, "0.0"}, {23, "0.0"}, {33, "0.0"}, {16, "1.0"},
                                 {26, "0.0"}, {36, "0.0"}, {17, "0.0"}, {27, "1.0"}, {37, "0.0"}, {76, "0"},
                                 {330, Hex(spaces[i].record)}});
        for (const auto& [code, value] : tags)
            body.Tag(code, value);
    }
    EndSection(body);
    body.Tag(0, "EOF");

    // The header uses a second builder and is written after the body, so body.Seed() already
    // counts every handle. It writes no objects, so its own counter is never used.
    Builder head(false, d.eol);
    Section(head, "HEADER");
    for (const auto& [name, code, value] : std::initializer_list<std::tuple<const char*, int, std::string>>{
             {"$ACADVER", 1, "AC1015"}, {"$DWGCODEPAGE", 3, "ANSI_1252"}, {"$CLAYER", 8, "0"},
             {"$INSBASE", 10, Num(d.insbaseX)}, {"", 20, Num(d.insbaseY)}, {"", 30, "0.0"},
             {"$TILEMODE", 70, std::to_string(d.tilemode)}, {"$HANDSEED", 5, Hex(body.Seed())}})
    {
        // An empty name continues the previous variable, so $INSBASE writes its 10, 20 and 30
        // under a single 9 tag.
        if (*name)
            head.Tag(9, name);
        head.Tag(code, value);
    }
    EndSection(head);
    return head.Out() + body.Out();
}

namespace
{
// Each search resumes after the inserted text, so new text is never scanned again. Replacing "a"
// with "aa" in "aa" gives "aaaa".
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The value after "  5" of the record that names name.
std::string RecordHandle(const std::string& dxf, const std::string& name)
{
    // Needs CRLF endings and the record layout that Builder writes. It finds the first record
    // whose 2 value is name followed by 340, then the nearest BLOCK_RECORD header before it, and
    // reads the handle line that follows.
    const std::string head = "BLOCK_RECORD\r\n  5\r\n";
    size_t record = dxf.rfind(head, dxf.find("\r\n  2\r\n" + name + "\r\n340\r\n"));
    size_t begin = record + head.size();
    return dxf.substr(begin, dxf.find("\r\n", begin) - begin);
}

// Drops the objects of the type and their entries in dictionaries; the
// records pointing at them point at nothing.
void DropObjects(std::string& dxf, const std::string& type)
{
    // Each object matched is erased up to its next code 0 tag. Then its dictionary entry is cut
    // from the 3 tag before the 350 pointer through the handle. The search starts again at the
    // same spot, because the text there has been removed.
    const std::string head = "\r\n  0\r\n" + type + "\r\n  5\r\n";
    for (size_t at = dxf.find(head); at != std::string::npos; at = dxf.find(head, at))
    {
        const size_t handleAt = at + head.size();
        const std::string handle = dxf.substr(handleAt, dxf.find("\r\n", handleAt) - handleAt);
        dxf.erase(at, dxf.find("\r\n  0\r\n", handleAt) - at);
        const std::string pointer = "\r\n350\r\n" + handle + "\r\n";
        const size_t entry = dxf.find(pointer);
        const size_t name = dxf.rfind("\r\n  3\r\n", entry);
        // The - 2 keeps the pointer's closing CRLF, so the tag that follows still starts on a line
        // of its own.
        dxf.erase(name, entry + pointer.size() - 2 - name);
        // Every 340 pointing at the dropped handle is set to 0.
        ReplaceAll(dxf, "\r\n340\r\n" + handle + "\r\n", "\r\n340\r\n0\r\n");
    }
}
}

// Changes AC1015 to AC1014 everywhere and gives the space block records other names. In kOwnerOnly
// and kNoLayouts only model space is handled, with record and block both named *U. Otherwise the
// records become *U and *U1 and the blocks *MODEL_SPACE and *PAPER_SPACE. kNoLayouts also drops
// every LAYOUT first.
std::string CAcDbFixture::MisnamedSpaces(const std::string& r2000, Spaces spaces)
{
    std::string dxf = r2000;
    ReplaceAll(dxf, "AC1015", "AC1014");
    if (spaces == Spaces::kNoLayouts)
        DropObjects(dxf, "LAYOUT");
    const bool ownerOnly = spaces == Spaces::kOwnerOnly || spaces == Spaces::kNoLayouts;
    for (auto [name, misnamed, block] : {std::tuple{"*Model_Space", "*U", ownerOnly ? "*U" : "*MODEL_SPACE"},
                                          std::tuple{"*Paper_Space", "*U1", "*PAPER_SPACE"}})
    {
        // In the owner-only modes the paper-space entry is skipped, since its block name is not
        // *U.
        if (ownerOnly && block != std::string("*U"))
            continue;
        // The record handle is read before the rename, while the search can still match the
        // original name.
        const std::string record = RecordHandle(dxf, name);
        const std::string from = std::string("\r\n  2\r\n") + name + "\r\n340\r\n";
        const std::string to = std::string("\r\n  2\r\n") + misnamed + "\r\n340\r\n";
        size_t at = dxf.find(from);
        dxf.replace(at, from.size(), to);
        if (spaces != Spaces::kLinked)
        {
            // Unless kLinked, the record's 340 value right after the new name is set to 0.
            size_t layout = at + to.size();
            dxf.replace(layout, dxf.find("\r\n", layout) - layout, "0");
            // Matches the end of a LAYOUT as R2000 writes it, where 76 comes just before the 330
            // to the block record. That 330 becomes the literal E86 in the owner-only modes, or 0
            // otherwise.
            ReplaceAll(dxf, " 76\r\n0\r\n330\r\n" + record + "\r\n",
                       std::string(" 76\r\n0\r\n330\r\n") + (ownerOnly ? "E86" : "0") + "\r\n");
        }
        // Any remaining line equal to the old name, such as the BLOCK's 2 and 3 values, becomes
        // the block name. The record line was already renamed, so it is not hit.
        ReplaceAll(dxf, std::string("\r\n") + name + "\r\n", std::string("\r\n") + block + "\r\n");
    }
    return dxf;
}

// In R12 each object still gets a 5 handle, but no owner tags or subclass markers. The tables use
// fixed upper-case names, and every layer gets CONTINUOUS whatever layerLinetypes says.
std::string CAcDbFixture::R12(const Drawing& d)
{
    Builder body(true, d.eol);
    Section(body, "TABLES");
    // Unlike Table, the TABLE header here gets no handle; each record is written through Object
    // and takes the next handle.
    auto table = [&](const char* name, const std::vector<Tags>& records) {
        body.Tag(0, "TABLE");
        body.Tag(2, name);
        body.Tag(70, std::to_string(records.size()));
        for (const Tags& record : records)
            body.Object(name, 0, record);
        body.Tag(0, "ENDTAB");
    };
    table("LTYPE", {{{2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}}});
    std::vector<Tags> layers = {{{2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}}};
    for (const Layer& layer : d.layers)
        layers.push_back({{2, layer.name}, {70, std::to_string(layer.flags)}, {62, std::to_string(layer.color)},
                          {6, "CONTINUOUS"}});
    table("LAYER", layers);
    table("STYLE", {{{2, "STANDARD"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "2.5"},
                     {3, "txt"}, {4, ""}}});
    table("APPID", {{{2, "ACAD"}, {70, "0"}}});
    EndSection(body);
    Section(body, "BLOCKS");
    // $MODEL_SPACE and $PAPER_SPACE come first, with default flags and base and no entities, then
    // the drawing's blocks.
    std::vector<Block> blocks(2);
    blocks[0].name = "$MODEL_SPACE";
    blocks[1].name = "$PAPER_SPACE";
    blocks.insert(blocks.end(), d.blocks.begin(), d.blocks.end());
    for (const Block& block : blocks)
    {
        body.Object("BLOCK", 0, {{8, "0"}, {2, block.name}, {70, std::to_string(block.flags)},
                                 {10, Num(block.baseX)}, {20, Num(block.baseY)}, {30, "0.0"}, {3, block.name},
                                 {1, block.path}});
        body.Entities(block.entities, 0, false);
        body.Object("ENDBLK", 0, {{8, "0"}});
    }
    EndSection(body);
    Section(body, "ENTITIES");
    body.Entities(d.model, 0, false);
    // Paper entities are always written here, with 67=1 placed first, whether or not the drawing
    // has layouts.
    body.Entities(d.paper, 0, true);
    EndSection(body);
    body.Tag(0, "EOF");

    Builder head(true, d.eol);
    Section(head, "HEADER");
    for (const auto& [name, code, value] : std::initializer_list<std::tuple<const char*, int, std::string>>{
             {"$ACADVER", 1, "AC1009"}, {"$CLAYER", 8, "0"}, {"$TILEMODE", 70, std::to_string(d.tilemode)},
             {"$HANDLING", 70, "1"}, {"$HANDSEED", 5, Hex(body.Seed())}})
    {
        if (*name)
            head.Tag(9, name);
        head.Tag(code, value);
    }
    EndSection(head);
    return head.Out() + body.Out();
}

// Returns false without running the probe when /usr/bin/python3 cannot import ezdxf, or when the
// pipe cannot be opened. Otherwise it returns true with one entry per printed line, each starting
// with the file's base name. audit prints OK with the error count and the sorted codes, and names
// prints the sorted LAYER, STYLE and BLOCK names. Any other mode prints one line per layout with
// its box or empty, marked text when that layout or a block it inserts uses a GUESSED type.
bool CAcDbFixture::Ezdxf(const std::string& mode, const std::vector<std::string>& files,
                         std::vector<std::string>& lines)
{
    lines.clear();
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return false;
    // The script goes into a fresh folder, so earlier runs leave nothing behind.
    std::string script = CTestEnv::NewFolder("ezdxf") + "/probe.py";
    CTestEnv::WriteFile(script, R"PY(import sys, ezdxf
from ezdxf import bbox
# Kinds whose box ezdxf guesses from a font or leaves out: layouts that show
# them are not compared.
GUESSED = {'TEXT', 'MTEXT', 'ATTRIB', 'ATTDEF', 'DIMENSION', 'ARC_DIMENSION', 'LARGE_RADIAL_DIMENSION',
           'MULTILEADER', 'MLEADER', 'ACAD_TABLE', 'LEADER', 'MLINE', 'IMAGE', 'WIPEOUT', 'MESH', 'SHAPE',
           'TOLERANCE', 'PDFUNDERLAY', 'DWFUNDERLAY', 'DGNUNDERLAY', 'HELIX', 'XLINE', 'RAY', '3DSOLID',
           'REGION', 'BODY', 'SURFACE', 'OLE2FRAME', 'ARCALIGNEDTEXT'}
def kinds(doc, entities, seen):
    found = set()
    for e in entities:
        t = e.dxftype()
        found.add(t)
        if t == 'INSERT':
            if e.attribs: found.add('ATTRIB')
            name = e.dxf.name
            if name not in seen:
                seen.add(name)
                block = doc.blocks.get(name)
                if block is not None: found |= kinds(doc, block, seen)
    return found
mode = sys.argv[1]
for f in sys.argv[2:]:
    name = f.split('/')[-1]
    try:
        doc = ezdxf.readfile(f)
    except Exception as e:
        print(name, 'FAIL', type(e).__name__)
        continue
    if mode == 'audit':
        try:
            a = doc.audit()
        except Exception as e:
            print(name, 'FAIL', 'audit', type(e).__name__)
            continue
        errs = sorted('%s:%s' % (e.code, e.message) for e in a.errors)
        print(name, 'OK', len(errs), '|'.join(errs))
        continue
    if mode == 'names':
        names = sorted({t + ':' + r.dxf.name for t, table in (('LAYER', doc.layers), ('STYLE', doc.styles),
                        ('BLOCK', doc.block_records)) for r in table})
        print(name, 'OK', '|'.join(names))
        continue
    for layout in doc.layouts:
        try:
            flag = 'text' if kinds(doc, layout, set()) & GUESSED else 'plain'
            box = bbox.extents(layout)
        except Exception as e:
            print(name, layout.name.replace(' ', '_'), 'FAIL', type(e).__name__)
            continue
        if box.has_data:
            print(name, layout.name.replace(' ', '_'), flag, *('%.17g' % v for v in (*box.extmin, *box.extmax)))
        else:
            print(name, layout.name.replace(' ', '_'), flag, 'empty')
)PY");
    std::string command = "/usr/bin/python3 " + script + " " + mode;
    for (const std::string& f : files)
        command += " '" + f + "'";
    // Output is forced to UTF-8 and stderr is dropped, so only the lines the probe prints come
    // back.
    command = "PYTHONIOENCODING=utf-8 " + command + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string output;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        output.append(buf, n);
    // The exit status is ignored; a failure on one file shows up as a FAIL line instead.
    pclose(pipe);
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}

// An attribute at the origin with height 2.5. Placed after an INSERT in a list, Builder::Entities
// makes that reference its owner.
CAcDbFixture::Tags CAcDbFixture::Attrib(const std::string& tag, const std::string& value)
{
    return {{0, "ATTRIB"}, {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbText"},     {10, "0.0"}, {20, "0.0"},
            {30, "0.0"},   {40, "2.5"},         {1, value}, {100, "AcDbAttribute"}, {2, tag},    {70, "0"}};
}

// Ends a run of attributes or vertices; it is owned by the last INSERT or POLYLINE before it.
CAcDbFixture::Tags CAcDbFixture::SeqEnd()
{
    return {{0, "SEQEND"}, {100, "AcDbEntity"}, {8, "0"}};
}

// Runs the caller's script with folder as its only argument. Its exit status is ignored, so true
// only means ezdxf could be imported.
bool CAcDbFixture::EzdxfMake(const std::string& script, const std::string& folder)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return false;
    std::string path = CTestEnv::NewFolder("ezdxfmake") + "/make.py";
    CTestEnv::WriteFile(path, script);
    std::system(("/usr/bin/python3 " + path + " '" + folder + "'").c_str());
    return true;
}

// Skips erased and virtual stubs and those without tags. Before the xdata start, codes 330 to 369,
// 390 to 399, 480 and 481 count as pointers; inside xdata only 1005 does. Tags from index 1 on are
// examined, and a zero handle is never reported.
std::set<std::string> CAcDbFixture::DanglingPointers(const AcDbDatabase& db)
{
    std::set<std::string> dangling;
    std::map<std::string, int> seen;
    for (const AcDbStub& stub : db.objectStore().Stubs())
    {
        if (stub.IsErased() || stub.IsVirtual() || !stub.GetTags())
            continue;
        const CDxfObject& obj = *stub.GetTags();
        size_t xdata = obj.GetXDataStart();
        for (size_t i = 1; i < obj.GetCount(); ++i)
        {
            int code = obj.GetCode(i);
            bool pointer = i >= xdata ? code == 1005
                                      : (code >= 330 && code <= 369) || (code >= 390 && code <= 399) ||
                                            code == 480 || code == 481;
            uint64_t handle = pointer ? obj.GetHandle(i) : 0;
            if (handle && !db.objectStore().StubOfHandle(handle))
            {
                // Each further one of a kind is its own entry, so that a
                // drawing with one more than its input shows it.
                const std::string kind = std::string(obj.GetType()) + " " + std::to_string(code);
                const int n = ++seen[kind];
                dangling.insert(n == 1 ? kind : kind + " #" + std::to_string(n));
            }
        }
    }
    return dangling;
}

// Counts hard pointer tags with a nonzero handle by group code, before xdata only. These are the
// ranges DanglingPointers uses without 330 to 339 and 350 to 359.
std::map<int, int> CAcDbFixture::HardPointers(const CDxfObject& obj)
{
    std::map<int, int> counts;
    for (size_t i = 1, xdata = obj.GetXDataStart(); i < xdata; ++i)
    {
        int code = obj.GetCode(i);
        if (code == 102)
        {
            // A 102 group is skipped whole: i jumps to its closing tag, or to the tag count when
            // there is none.
            size_t close = obj.GetAppDataEnd(i);
            i = close == CDxfObject::npos ? obj.GetCount() : close;
            continue;
        }
        bool hard = (code >= 340 && code <= 349) || (code >= 360 && code <= 369) || (code >= 390 && code <= 399) ||
                    code == 480 || code == 481;
        if (hard && obj.GetHandle(i))
            ++counts[code];
    }
    return counts;
}

// Writes before as original.dxf, saves db under name in the same folder, and audits both with
// ezdxf. It expects the saved file's result to equal the original's and to report OK with 0
// errors. The saved path is returned in every case; without ezdxf only the save is checked.
std::string CAcDbFixture::ExpectEzdxfClean(AcDbDatabase& db, const std::string& before, const std::string& name)
{
    std::string dir = CTestEnv::NewFolder("edit");
    std::string original = dir + "/original.dxf", changed = dir + "/" + name;
    CTestEnv::WriteFile(original, before);
    EXPECT_EQ(db.saveAs(CFilePath::FromNative(changed), false), Acad::eOk);
    std::vector<std::string> lines;
    if (!Ezdxf("audit", {original, changed}, lines))
        return changed;
    EXPECT_EQ(lines.size(), 2u);
    if (lines.size() != 2u)
        return changed;
    // The comparison starts at the first space, because the two file names differ.
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), lines[0].substr(lines[0].find(' '))) << lines[1];
    EXPECT_NE(lines[1].find(" OK 0"), std::string::npos) << lines[1];
    return changed;
}

// Returns the open error as it is; otherwise it returns erase's result, and the object is closed
// either way.
Acad::ErrorStatus CAcDbFixture::Erase(AcDbObjectId id)
{
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = obj->erase();
    obj->close();
    return es;
}

// IDs of the record's entities in iterator order, or an empty list when the record cannot be
// opened for read.
std::vector<AcDbObjectId> CAcDbFixture::Entities(AcDbObjectId block)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
        return ids;
    for (auto it = record->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    record->close();
    return ids;
}

std::string CAcDbFixture::Type(AcDbObjectId id)
{
    // A null id gives an empty string; otherwise the type comes from the tags on the id's stub.
    return id.isNull() ? "" : std::string(id.stub()->GetTags()->GetType());
}

// Returns the first entity of that type in iterator order, or a null id when none matches.
AcDbObjectId CAcDbFixture::FirstOf(AcDbObjectId block, const std::string& type)
{
    for (AcDbObjectId id : Entities(block))
        if (Type(id) == type)
            return id;
    return AcDbObjectId();
}
