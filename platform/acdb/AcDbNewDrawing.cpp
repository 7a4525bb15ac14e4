/*
 * Builds an empty drawing as DXF text from lists of group code and value pairs. The R2000 form is
 * assembled from small builders that take handles and owners as strings, so every cross-reference
 * between header, tables, blocks and objects is spelled out by hand. The R12 form is one flat list
 * with no handles, owners or subclass markers. Text turns a list into lines, and Bytes and Metric
 * choose the form and its settings.
 */
#include <acdb/AcDbNewDrawing.h>

#include <dxf/CDxfGroupType.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using Tags = std::vector<std::pair<int, std::string>>;
using G = CDxfGroupType;

// A table head owned by handle 0; count goes out as group 70 and matches the records listed after
// it, as two for BLOCK_RECORD, three for LTYPE and 0 for VIEW and UCS.
Tags Table(const char* handle, const char* name, const char* count)
{
    return {{0, "TABLE"}, {2, name}, {G::kHandle, handle}, {G::kOwner, "0"}, {G::kSubclass, "AcDbSymbolTable"},
            {70, count}};
}

// Both subclass markers come before the record's values. The DIMSTYLE record passes
// G::kStyleHandle as handleCode instead of the usual handle code.
Tags Record(const char* type, const char* handle, const char* owner, const char* subclass, const Tags& values,
            int handleCode = G::kHandle)
{
    Tags tags = {{0, type},
                 {handleCode, handle},
                 {G::kOwner, owner},
                 {G::kSubclass, "AcDbSymbolTableRecord"},
                 {G::kSubclass, subclass}};
    tags.insert(tags.end(), values.begin(), values.end());
    return tags;
}

// Builds both the BLOCK and its ENDBLK, each owned by the block record. For paper space each gets
// a 67 of 1, placed right after its AcDbEntity marker and before its layer.
Tags Block(const char* handle, const char* end, const char* record, const char* name, bool paper)
{
    Tags tags = {{0, "BLOCK"}, {G::kHandle, handle}, {G::kOwner, record}, {G::kSubclass, "AcDbEntity"}};
    if (paper)
        tags.emplace_back(67, "1");
    tags.insert(tags.end(), {{8, "0"}, {G::kSubclass, "AcDbBlockBegin"}, {2, name}, {70, "0"}, {10, "0.0"},
                             {20, "0.0"}, {30, "0.0"}, {3, name}, {1, ""}, {0, "ENDBLK"}, {G::kHandle, end},
                             {G::kOwner, record}, {G::kSubclass, "AcDbEntity"}});
    if (paper)
        tags.emplace_back(67, "1");
    tags.insert(tags.end(), {{8, "0"}, {G::kSubclass, "AcDbBlockEnd"}});
    return tags;
}

// Entries alternate a name (3) and the handle of what it names (350).
Tags Dictionary(const char* handle, const char* owner, const Tags& entries)
{
    Tags tags = {{0, "DICTIONARY"}, {G::kHandle, handle}, {G::kOwner, owner}, {G::kSubclass, "AcDbDictionary"},
                 {281, "1"}};
    tags.insert(tags.end(), entries.begin(), entries.end());
    return tags;
}

// Owned by the ACAD_LAYOUT dictionary 1C whatever the arguments; tab becomes group 71 and block is
// the handle of the layout's block record.
Tags Layout(const char* handle, const char* name, const char* tab, const char* block, bool model, bool metric)
{
    // The last 330 is the layout's block, not its owner.
    Tags tags = {{0, "LAYOUT"}, {G::kHandle, handle}, {G::kOwner, "1C"}, {G::kSubclass, "AcDbPlotSettings"},
                 {1, ""},         {2, "none_device"},  {4, ""},           {6, ""}};
    for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141})
        tags.emplace_back(code, "0.0");
    // Only the 70 flags (chosen by model) and 72 (chosen by metric) differ between layouts; the
    // sheet of 420 by 297 is written either way.
    tags.insert(tags.end(), {{142, "1.0"}, {143, "1.0"}, {70, model ? "1712" : "688"}, {72, metric ? "1" : "0"}, {73, "0"},
                             {74, "5"}, {7, ""}, {75, "16"}, {147, "1.0"}, {148, "0.0"}, {149, "0.0"},
                             {G::kSubclass, "AcDbLayout"}, {1, name}, {70, "1"}, {71, tab}, {10, "0.0"}, {20, "0.0"},
                             {11, "420.0"}, {21, "297.0"}, {12, "0.0"}, {22, "0.0"}, {32, "0.0"}, {14, "0.0"},
                             {24, "0.0"}, {34, "0.0"}, {15, "0.0"}, {25, "0.0"}, {35, "0.0"}, {146, "0.0"},
                             {13, "0.0"}, {23, "0.0"}, {33, "0.0"}, {16, "1.0"}, {26, "0.0"}, {36, "0.0"},
                             {17, "0.0"}, {27, "1.0"}, {37, "0.0"}, {76, "0"}, {330, block}});
    return tags;
}

// Concatenates the lists in order; sections and whole files are built as one list this way.
Tags Join(std::initializer_list<Tags> parts)
{
    Tags all;
    for (const Tags& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Tags kEndTab = {{0, "ENDTAB"}};

// Wraps body between SECTION with its name and ENDSEC; an empty body gives a section with nothing
// in it, as CLASSES and ENTITIES are here.
Tags Section(const char* name, const Tags& body)
{
    return Join({{{0, "SECTION"}, {2, name}}, body, {{0, "ENDSEC"}}});
}

// A metric drawing is in millimetres with the A3 sheet as its limits and
// its view, its extents not known until something is drawn.
const Tags kMetricHeader = {{9, "$EXTMIN"},   {10, "1e+20"},  {20, "1e+20"},  {30, "1e+20"},        {9, "$EXTMAX"},
                            {10, "-1e+20"},   {20, "-1e+20"}, {30, "-1e+20"}, {9, "$LIMMIN"},        {10, "0.0"},
                            {20, "0.0"},      {9, "$LIMMAX"}, {10, "420.0"},  {20, "297.0"},         {9, "$INSUNITS"},
                            {70, "4"},        {9, "$MEASUREMENT"},            {70, "1"}};
// The active viewport centres on the sheet (half of 420 by 297), with the sheet's height in view
// and its ratio as aspect, 420/297 being about 1.414.
const Tags kMetricView = {{12, "210.0"}, {22, "148.5"}, {40, "297.0"}, {41, "1.414"}};
const Tags kPlainView = {{40, "100.0"}, {41, "1.5"}};

Tags R2000(const std::string& version, const std::string& codePage, bool metric)
{
    // $HANDSEED 1E is one past 1D, the largest handle used below, so new objects get fresh
    // handles; a handle added here means raising it.
    Tags header = Join({{{9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"}, {3, codePage}, {9, "$INSBASE"},
                         {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {9, "$CLAYER"}, {8, "0"}, {9, "$TILEMODE"}, {70, "1"}},
                        metric ? kMetricHeader : Tags{}, {{9, "$HANDSEED"}, {5, "1E"}}});
    // Handles and owners must agree: each record's owner is its table's handle, and block records
    // 12 and 13 point by 340 to layouts 1A and 1B.
    Tags tables = Join({
        Table("1", "VPORT", "1"),
        Record("VPORT", "2", "1", "AcDbViewportTableRecord",
               Join({{{2, "*Active"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"}},
                     metric ? kMetricView : kPlainView})),
        kEndTab,
        Table("3", "LTYPE", "3"),
        Record("LTYPE", "4", "3", "AcDbLinetypeTableRecord",
               {{2, "ByBlock"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"}}),
        Record("LTYPE", "5", "3", "AcDbLinetypeTableRecord",
               {{2, "ByLayer"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"}}),
        Record("LTYPE", "6", "3", "AcDbLinetypeTableRecord",
               {{2, "Continuous"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}}),
        kEndTab,
        Table("7", "LAYER", "1"),
        Record("LAYER", "8", "7", "AcDbLayerTableRecord", {{2, "0"}, {70, "0"}, {62, "7"}, {6, "Continuous"}}),
        kEndTab,
        Table("9", "STYLE", "1"),
        Record("STYLE", "A", "9", "AcDbTextStyleTableRecord",
               {{2, "Standard"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "2.5"},
                {3, "txt"}, {4, ""}}),
        kEndTab,
        Table("B", "VIEW", "0"),
        kEndTab,
        Table("C", "UCS", "0"),
        kEndTab,
        Table("D", "APPID", "1"),
        Record("APPID", "E", "D", "AcDbRegAppTableRecord", {{2, "ACAD"}, {70, "0"}}),
        kEndTab,
        Join({Table("F", "DIMSTYLE", "1"), {{G::kSubclass, "AcDbDimStyleTable"}}}),
        Record("DIMSTYLE", "10", "F", "AcDbDimStyleTableRecord", {{2, "Standard"}, {70, "0"}, {140, "2.5"}},
               G::kStyleHandle),
        kEndTab,
        Table("11", "BLOCK_RECORD", "2"),
        Record("BLOCK_RECORD", "12", "11", "AcDbBlockTableRecord", {{2, "*Model_Space"}, {340, "1A"}}),
        Record("BLOCK_RECORD", "13", "11", "AcDbBlockTableRecord", {{2, "*Paper_Space"}, {340, "1B"}}),
        kEndTab,
    });
    // The BLOCK and ENDBLK entities 14 to 17 are owned by block records 12 and 13.
    Tags blocks = Join({Block("14", "15", "12", "*Model_Space", false), Block("16", "17", "13", "*Paper_Space", true)});
    // Root dictionary 18 is owned by 0 and names dictionaries 19, 1C and 1D; 1C names the two
    // layouts, whose last 330 points back to block records 12 and 13.
    Tags objects = Join({
        Dictionary("18", "0", {{3, "ACAD_GROUP"}, {350, "19"}, {3, "ACAD_LAYOUT"}, {350, "1C"},
                               {3, "ACAD_PLOTSETTINGS"}, {350, "1D"}}),
        Dictionary("19", "18", {}),
        Dictionary("1C", "18", {{3, "Model"}, {350, "1A"}, {3, "Layout1"}, {350, "1B"}}),
        Dictionary("1D", "18", {}),
        Layout("1A", "Model", "0", "12", true, metric),
        Layout("1B", "Layout1", "1", "13", false, metric),
    });
    return Join({Section("HEADER", header), Section("CLASSES", {}), Section("TABLES", tables),
                 Section("BLOCKS", blocks), Section("ENTITIES", {}), Section("OBJECTS", objects), {{0, "EOF"}}});
}

// Names in capitals, no handles, owners, CLASSES or OBJECTS sections, and no model or paper space
// blocks.
Tags R12(const std::string& version, const std::string& codePage)
{
    Tags header = {{9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"}, {3, codePage}, {9, "$INSBASE"},
                   {10, "0.0"},     {20, "0.0"},    {30, "0.0"},         {9, "$CLAYER"}, {8, "0"}};
    Tags tables = {{0, "TABLE"},  {2, "VPORT"},      {70, "1"},  {0, "VPORT"},  {2, "*ACTIVE"},    {70, "0"},
                   {10, "0.0"},   {20, "0.0"},       {11, "1.0"}, {21, "1.0"},  {40, "100.0"},     {41, "1.5"},
                   {0, "ENDTAB"}, {0, "TABLE"},      {2, "LTYPE"},      {70, "1"},  {0, "LTYPE"},  {2, "CONTINUOUS"}, {70, "0"},
                   {3, "Solid line"}, {72, "65"},    {73, "0"},  {40, "0.0"},   {0, "ENDTAB"},     {0, "TABLE"},
                   {2, "LAYER"},  {70, "1"},         {0, "LAYER"}, {2, "0"},    {70, "0"},         {62, "7"},
                   {6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "STYLE"}, {70, "1"},        {0, "STYLE"},
                   {2, "STANDARD"}, {70, "0"},       {40, "0.0"}, {41, "1.0"},  {50, "0.0"},       {71, "0"},
                   {42, "2.5"},   {3, "txt"},        {4, ""},    {0, "ENDTAB"},     {0, "TABLE"},
                   {2, "APPID"},  {70, "1"},         {0, "APPID"}, {2, "ACAD"}, {70, "0"},         {0, "ENDTAB"},
                   {0, "TABLE"},  {2, "DIMSTYLE"},   {70, "1"},  {0, "DIMSTYLE"}, {2, "STANDARD"}, {70, "0"},
                   {40, "1.0"},   {41, "0.18"},      {140, "0.18"}, {0, "ENDTAB"}};
    return Join({Section("HEADER", header), Section("TABLES", tables), Section("BLOCKS", {}),
                 Section("ENTITIES", {}), {{0, "EOF"}}});
}

// Each tag is two CRLF lines, the code right-aligned in three places and then the value: code 0
// becomes "  0" and 330 stays "330". Sixteen bytes hold any int.
std::string Text(const Tags& tags)
{
    std::string out;
    for (const auto& [code, value] : tags)
    {
        char head[16];
        std::snprintf(head, sizeof head, "%3d\r\n", code);
        out.append(head).append(value).append("\r\n");
    }
    return out;
}
}

// A drawing that is not R12 always takes the non-metric R2000 form with the given version and code
// page.
std::string AcDbNewDrawing::Bytes(bool r12, const std::string& version, const std::string& codePage)
{
    return Text(r12 ? R12(version, codePage) : R2000(version, codePage, false));
}

// Always an AC1015 drawing in millimetres with an A3 sheet; only the code page comes from the
// caller.
std::string AcDbNewDrawing::Metric(const std::string& codePage)
{
    return Text(R2000("AC1015", codePage, true));
}
