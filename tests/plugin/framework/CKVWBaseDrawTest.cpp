/*
 * Tests CKVWBaseDraw's table and entity helpers against the host's current document. SetUp reads a
 * fixture drawing and registers it with the host, and the helpers find that drawing as the current
 * document. The final test has none, and every table lookup fails there. Most helpers leave a
 * message for GetLastErrorString. SavedByEzdxf saves the drawing and, when Python's ezdxf is
 * present, reads it back. Checks on its output pass without comparing anything when ezdxf is
 * absent.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include "CAcDbFixture.h"
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <framework/CKVWBaseDraw.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// The probe prints one line each for layers, linetypes (with their group 40 and 49 values),
// styles, groups, blocks not named with '*', and layouts. The tests match these lines as whole
// strings, so every field and space counts.
const std::string kEzdxfProbe = R"PY(import re, sys, ezdxf
_print = print
def print(*words):
    # Names this drawing's code page cannot hold are written as \U+XXXX.
    _print(*(re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), str(w)) for w in words))
doc = ezdxf.readfile(sys.argv[1])
for l in doc.layers: print('LAYER', l.dxf.name, l.dxf.color)
for t in doc.linetypes:
    tags = t.pattern_tags.tags if t.pattern_tags.tags else []
    print('LTYPE', t.dxf.name, t.dxf.description, *(v.value for v in tags if v.code in (40, 49)))
for s in doc.styles:
    face = s.get_extended_font_data()[0] if s.has_extended_font_data else ''
    print('STYLE', s.dxf.name, s.dxf.font or '-', s.dxf.bigfont or '-', face or '-')
for name, g in doc.groups: print('GROUP', name, len(g))
for b in doc.blocks:
    if not b.name.startswith('*'): print('BLOCK', b.name, len(b))
for layout in doc.layouts: print('SPACE', layout.name, ' '.join(e.dxftype() for e in layout))
# Last: the audit removes empty groups, which are valid drawing content.
print('AUDIT', len(doc.audit().errors))
)PY";

// Layer WALL has colour 3, and the drawing also has linetype DASHED, style HZ and block DOOR.
// Model space holds a line and text, and paper space holds one line.
F::Drawing FixtureDrawing()
{
    F::Drawing d;
    d.layers = {{"WALL", 3}};
    d.linetypes = {"DASHED"};
    d.styles = {{"HZ", "txt.shx"}};
    d.blocks.push_back({"DOOR", F::Line(0, 0, 1, 1), 0, 0, 0, ""});
    d.model = F::Join({F::Line(0, 0, 10, 0, "WALL"), F::Text(1, 1, 2.5, "TEXT1")});
    d.paper = F::Line(0, 0, 5, 5);
    return d;
}

class CKVWBaseDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        m_folder = CTestEnv::NewFolder("kvwdraw");
        m_db = std::make_shared<AcDbDatabase>();
        ASSERT_EQ(m_db->readDxfBytes(F::R2000(FixtureDrawing()), L"fixture.dxf"), Acad::eOk);
        // The host shares m_db, so changes that CKVWBaseDraw makes to the current document show in
        // m_db and in what is saved.
        m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(Wide(m_folder + "/d.dxf"), m_db));
    }

    static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

    // Saves the working drawing and reads it back with ezdxf: its lines, or
    // none when ezdxf is missing.
    std::set<std::string> SavedByEzdxf()
    {
        std::set<std::string> lines;
        const std::string path = m_folder + "/saved.dxf";
        EXPECT_EQ(m_db->saveAs(Wide(path), false), Acad::eOk);
        // Without ezdxf an empty set is returned, and callers treat an empty set as nothing to
        // compare.
        if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            return lines;
        const std::string script = m_folder + "/probe.py";
        CTestEnv::WriteFile(script, kEzdxfProbe);
        FILE* out = popen(("/usr/bin/python3 " + script + " " + path).c_str(), "r");
        char buffer[4096];
        while (out && fgets(buffer, sizeof buffer, out))
        {
            std::string line(buffer);
            // Trailing newlines and spaces are stripped, so a layout with no entities reads as
            // "SPACE name".
            while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
                line.pop_back();
            lines.insert(line);
        }
        if (out)
            pclose(out);
        EXPECT_TRUE(lines.count("AUDIT 0")) << "ezdxf audit";
        return lines;
    }

    std::string m_folder;
    CHostContext m_host;
    std::shared_ptr<AcDbDatabase> m_db;
};

int LayerColor(AcDbObjectId id)
{
    // A fresh helper for each call keeps no error state between lookups.
    CKVWBaseDraw draw;
    return draw.GetLayerColorIndex(id);
}

TEST_F(CKVWBaseDrawTest, CreateLayerAddsNewLayersAndKeepsExistingOnes)
{
    struct Row
    {
        const wchar_t* name;
        int color;
        BOOL result;
        int expectedColor;
        const wchar_t* text;
    };
    // WALL already exists, so it keeps colour 3 although 5 is asked for. Colours 0 and 256 become
    // 7, and 255 is kept. The name "a<b" fails and leaves the id null.
    const Row rows[] = {
        {L"标注", 1, TRUE, 1, L"操作成功返回"},         {L"WALL", 5, TRUE, 3, L"操作成功返回"},
        {L"COLOR0", 0, TRUE, 7, L"操作成功返回"},       {L"COLOR256", 256, TRUE, 7, L"操作成功返回"},
        {L"last", 255, TRUE, 255, L"操作成功返回"},     {L"a<b", 2, FALSE, -1, L"创建层失败"},
    };
    for (const Row& row : rows)
    {
        CKVWBaseDraw draw;
        AcDbObjectId id;
        EXPECT_EQ(draw.CreateLayer(row.name, id, row.color), row.result) << row.name;
        EXPECT_EQ(draw.GetLastErrorString(), row.text) << row.name;
        EXPECT_EQ(id.isNull(), !row.result) << row.name;
        if (row.result)
        {
            EXPECT_EQ(LayerColor(id), row.expectedColor) << row.name;
            EXPECT_EQ(id, m_db->getRecordId(AcDb::kLayerTable, row.name));
        }
    }
    CKVWBaseDraw draw;
    EXPECT_TRUE(draw.HasLayer(L"标注"));
    EXPECT_FALSE(draw.HasLayer(L"a<b"));
    std::wstring name = L"unchanged";
    EXPECT_TRUE(draw.GetLayerName(m_db->getRecordId(AcDb::kLayerTable, L"WALL"), name));
    EXPECT_EQ(name, L"WALL");
    // A null id still returns TRUE and leaves the name as it was.
    EXPECT_TRUE(draw.GetLayerName(AcDbObjectId(), name));
    EXPECT_EQ(name, L"WALL");
    const std::set<std::string> saved = SavedByEzdxf();
    for (const char* line : {"LAYER 标注 1", "LAYER WALL 3", "LAYER COLOR0 7", "LAYER COLOR256 7", "LAYER last 255"})
        EXPECT_TRUE(saved.empty() || saved.count(line)) << line;
}

TEST_F(CKVWBaseDrawTest, LayerLookupsAndTheOpenedRecord)
{
    CKVWBaseDraw draw;
    AcDbObjectId id;
    draw.GetLayerId(id, L"WALL");
    EXPECT_EQ(id, m_db->getRecordId(AcDb::kLayerTable, L"WALL"));
    // A missing layer gives a null id, yet the stored text still reads as success.
    draw.GetLayerId(id, L"没有");
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(draw.GetLastErrorString(), L"操作成功返回");
    AcDbLayerTableRecord* record = draw.OpenLayerRecord(m_db->getRecordId(AcDb::kLayerTable, L"WALL"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getName(), L"WALL");
    record->close();
    // A text-style id is not a layer record, so no record is returned and the missing-layer
    // message is stored.
    EXPECT_EQ(draw.OpenLayerRecord(m_db->getRecordId(AcDb::kTextStyleTable, L"HZ")), nullptr);
    EXPECT_EQ(draw.GetLastErrorString(), L"指定层不存在");
    // A layer with the default lineweight gives LWDEFAULT.
    EXPECT_EQ(draw.GetLayerLineWeight(m_db->getRecordId(AcDb::kLayerTable, L"WALL")), 25);
}

struct StyleRow
{
    const wchar_t* name;
    const wchar_t* font;
    double width;
    const wchar_t* mainFont;
    BOOL result;
    const wchar_t* text;
};

TEST_F(CKVWBaseDrawTest, CreateTextStyleMakesBigFontAndTrueTypeStyles)
{
    // Names and fonts are trimmed. The big-font file is stored in lowercase while the main font
    // keeps its given case. A font name without .shx becomes a TrueType face with charset 134 and
    // pitch 2, and both its prior size and X scale equal the width. The existing HZ is left
    // unchanged. A blank name or font fails.
    const StyleRow rows[] = {
        {L" 大字体 ", L" HZTXT.SHX ", 0.8, L"Txt.shx", TRUE, L"操作成功返回"},
        {L"宋体样式", L"宋体", 0.7, L"txt.shx", TRUE, L"操作成功返回"},
        {L"HZ", L"simsun", 2.0, L"romans.shx", TRUE, L"操作成功返回"},
        {L"  ", L"宋体", 1.0, L"txt.shx", FALSE, L"文本样式名称为空或字体名称为空"},
        {L"空字体", L" \t", 1.0, L"txt.shx", FALSE, L"文本样式名称为空或字体名称为空"},
    };
    for (const StyleRow& row : rows)
    {
        CKVWBaseDraw draw;
        AcDbObjectId id;
        EXPECT_EQ(draw.CreateTextStyle(row.name, row.font, id, row.width, row.mainFont), row.result) << row.name;
        EXPECT_EQ(draw.GetLastErrorString(), row.text) << row.name;
    }
    AcDbTextStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, m_db->getRecordId(AcDb::kTextStyleTable, L"大字体"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(style->fileName(), L"Txt.shx");
    EXPECT_EQ(style->bigFontFileName(), L"hztxt.shx");
    EXPECT_DOUBLE_EQ(style->xScale(), 0.8);
    style->close();
    ASSERT_EQ(acdbOpenObject(style, m_db->getRecordId(AcDb::kTextStyleTable, L"宋体样式"), AcDb::kForRead), Acad::eOk);
    std::wstring face;
    bool bold = true;
    bool italic = true;
    int charset = 0;
    int pitch = 0;
    ASSERT_EQ(style->font(face, bold, italic, charset, pitch), Acad::eOk);
    EXPECT_EQ(face, L"宋体");
    EXPECT_FALSE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 134);
    EXPECT_EQ(pitch, 2);
    EXPECT_DOUBLE_EQ(style->priorSize(), 0.7);
    EXPECT_DOUBLE_EQ(style->xScale(), 0.7);
    style->close();
    // The style that was there keeps its font and width.
    ASSERT_EQ(acdbOpenObject(style, m_db->getRecordId(AcDb::kTextStyleTable, L"HZ"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(style->fileName(), L"txt.shx");
    EXPECT_DOUBLE_EQ(style->xScale(), 1.0);
    style->close();
    // 2 matches the two characters of the face name, and a style with no face gives 0.
    EXPECT_EQ(CKVWBaseDraw::GetStyleTypefaceLength(m_db->getRecordId(AcDb::kTextStyleTable, L"宋体样式")), 2);
    EXPECT_EQ(CKVWBaseDraw::GetStyleTypefaceLength(m_db->getRecordId(AcDb::kTextStyleTable, L"大字体")), 0);
    const std::set<std::string> saved = SavedByEzdxf();
    for (const char* line : {"STYLE 大字体 Txt.shx hztxt.shx -", "STYLE 宋体样式 txt - 宋体", "STYLE HZ txt.shx - -"})
        EXPECT_TRUE(saved.empty() || saved.count(line)) << line;
}

TEST_F(CKVWBaseDrawTest, TextStyleLookupsStoreNothing)
{
    CKVWBaseDraw draw;
    AcDbObjectId id;
    // The lookup ignores case. A failed lookup leaves the id as it was.
    EXPECT_TRUE(draw.GetTextStyleId(id, L"hz"));
    EXPECT_EQ(id, m_db->getRecordId(AcDb::kTextStyleTable, L"HZ"));
    AcDbObjectId untouched = id;
    EXPECT_FALSE(draw.GetTextStyleId(untouched, L"没有"));
    EXPECT_EQ(untouched, id);
    std::wstring name = L"unchanged";
    EXPECT_TRUE(draw.GetTextStyleName(id, name));
    EXPECT_EQ(name, L"HZ");
    name = L"unchanged";
    EXPECT_FALSE(draw.GetTextStyleName(m_db->getRecordId(AcDb::kLayerTable, L"WALL"), name));
    EXPECT_EQ(name, L"unchanged");
    EXPECT_TRUE(draw.HasTextStyle(L"Standard"));
    // HasTextStyle leaves the error text empty rather than storing the success text.
    EXPECT_TRUE(draw.GetLastErrorString().empty());
    double height = -1;
    double width = -1;
    // HZ from the fixture has height 0 and width 1.
    EXPECT_TRUE(CKVWBaseDraw::GetTextStyleSize(L"HZ", height, width));
    EXPECT_DOUBLE_EQ(height, 0.0);
    EXPECT_DOUBLE_EQ(width, 1.0);
    EXPECT_FALSE(CKVWBaseDraw::GetTextStyleSize(L"没有", height, width));
}

TEST_F(CKVWBaseDrawTest, AppendEntityGoesToModelSpaceOrTheActiveLayout)
{
    // Making Layout1 current makes paper space the current space.
    ASSERT_EQ(m_db->layoutManager().setCurrentLayout(L"Layout1"), Acad::eOk);
    CKVWBaseDraw draw;
    EXPECT_FALSE(CKVWBaseDraw::IsModelSpaceCurrent());
    struct Row
    {
        int space;
        BOOL result;
        AcDbObjectId owner;
    };
    // Space 0 is model space, and space 1 goes to paper space while Layout1 is current. Space 2 is
    // rejected, and the text then stays owned by the unique_ptr.
    const Row rows[] = {{0, TRUE, m_db->modelSpaceId()}, {1, TRUE, m_db->paperSpaceId()}, {2, FALSE, {}}};
    for (const Row& row : rows)
    {
        auto text = std::make_unique<AcDbText>(AcGePoint3d(3, 3, 0), L"新文字");
        AcDbObjectId id;
        EXPECT_EQ(draw.AppendEntityGetId(text.get(), id, row.space), row.result) << row.space;
        if (!row.result)
            continue;
        // Once appended, the database holds the entity, so it is released from the unique_ptr and
        // closed.
        text.release()->close();
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(entity->ownerId(), row.owner);
        entity->close();
    }
    EXPECT_EQ(CKVWBaseDraw::GetCurrentSpaceId(), m_db->paperSpaceId());
    EXPECT_TRUE(CKVWBaseDraw::SetModelSpaceCurrent());
    EXPECT_EQ(CKVWBaseDraw::GetCurrentSpaceId(), m_db->modelSpaceId());
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
    // Space 1 now follows the switch to model space, as the saved model line "LINE TEXT TEXT LINE"
    // shows.
    EXPECT_TRUE(draw.AppendEntity(line.get(), 1));
    line.release()->close();
    const std::set<std::string> saved = SavedByEzdxf();
    if (!saved.empty())
    {
        EXPECT_TRUE(saved.count("SPACE Model LINE TEXT TEXT LINE"));
        EXPECT_TRUE(saved.count("SPACE Layout1 LINE TEXT"));
    }
}

TEST_F(CKVWBaseDrawTest, GroupsAreMadeOnceAndNamed)
{
    CKVWBaseDraw draw;
    // An empty name fails in both HasGroup and CreateGroup with the same message.
    EXPECT_FALSE(draw.HasGroup(L""));
    EXPECT_EQ(draw.GetLastErrorString(), L"组名称为空");
    EXPECT_FALSE(draw.CreateGroup(L""));
    EXPECT_EQ(draw.GetLastErrorString(), L"组名称为空");
    EXPECT_FALSE(draw.HasGroup(L"图框组"));
    AcDbObjectId first;
    AcDbObjectId second;
    EXPECT_TRUE(draw.CreateGroup(L"图框组", first));
    // Creating an existing group returns its id instead of making a second one.
    EXPECT_TRUE(draw.CreateGroup(L"图框组", second));
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(draw.HasGroup(L"图框组"));
    EXPECT_TRUE(draw.CreateGroup(L"second"));
    std::vector<std::wstring> names = {L"old"};
    // With FALSE the names are appended after "old", and the count returned is the list's length
    // of 3.
    EXPECT_EQ(draw.GetGroupNames(names, FALSE), 3);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"old", L"图框组", L"second"}));
    const std::set<std::string> saved = SavedByEzdxf();
    if (!saved.empty())
    {
        EXPECT_TRUE(saved.count("GROUP 图框组 0"));
        EXPECT_TRUE(saved.count("GROUP second 0"));
    }
}

TEST_F(CKVWBaseDrawTest, TableNamesInTableOrder)
{
    CKVWBaseDraw draw;
    std::vector<std::wstring> names = {L"old"};
    // With TRUE the list is cleared first, so "old" is gone and the 2 covers 0 and WALL in table
    // order.
    EXPECT_EQ(draw.GetLayerNames(names, TRUE), 2);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"WALL"}));
    EXPECT_EQ(draw.GetTextStyleNames(names, FALSE), 4);
    EXPECT_EQ(names.back(), L"HZ");
    EXPECT_EQ(draw.GetLinetypeNames(names, TRUE), 4);
    EXPECT_EQ(names.back(), L"DASHED");
    draw.GetBlockNames(names, TRUE);
    EXPECT_EQ(names.back(), L"DOOR");
}

TEST_F(CKVWBaseDrawTest, LinetypesByNameAndTheMissingFileLoad)
{
    CKVWBaseDraw draw;
    const AcDbObjectId dashed = m_db->getRecordId(AcDb::kLinetypeTable, L"DASHED");
    AcDbObjectId id = dashed;
    // ByLayer succeeds and leaves the id unchanged. "dashed" finds the DASHED record already in
    // the drawing whatever the case. acad.lin yields no HIDDEN, so that load fails with a message
    // naming the file.
    EXPECT_TRUE(draw.LoadLinetype(L"ByLayer", id, L"acad.lin"));
    EXPECT_EQ(id, dashed);
    AcDbObjectId loaded;
    EXPECT_TRUE(draw.LoadLinetype(L"dashed", loaded, L"acad.lin"));
    EXPECT_EQ(loaded, dashed);
    EXPECT_TRUE(draw.HasLinetype(L"Continuous"));
    EXPECT_FALSE(draw.LoadLinetype(L"HIDDEN", L"acad.lin"));
    EXPECT_EQ(draw.GetLastErrorString(),
              L"装入线型“HIDDEN”失败!\n可能是文件acad.lin中没有此种线型样式，请修改基准线线型。");

    // From a linetype file: a definition is loaded whatever the case of the
    // name, a name the file lacks and an erroneous definition fail apart.
    const std::string lin = m_folder + "/lines.lin";
    // HIDDEN has the pattern .25 and -.125, whose lengths total 0.375 as the saved line shows.
    // BROKEN's second element is text rather than a number.
    CTestEnv::WriteFile(lin, ";; lines\r\n*HIDDEN,Hidden __ __\r\nA,.25,-.125\r\n*BROKEN,bad\r\nA,.25,dash\r\n");
    AcDbObjectId hidden;
    EXPECT_TRUE(draw.LoadLinetype(L"hidden", hidden, Wide(lin)));
    EXPECT_FALSE(hidden.isNull());
    EXPECT_EQ(hidden, m_db->getRecordId(AcDb::kLinetypeTable, L"HIDDEN"));
    AcDbObjectId again;
    EXPECT_TRUE(draw.LoadLinetype(L"HIDDEN", again, Wide(lin)));
    EXPECT_EQ(again, hidden);
    EXPECT_FALSE(draw.LoadLinetype(L"CENTER", Wide(lin)));
    EXPECT_EQ(draw.GetLastErrorString(),
              L"装入线型“CENTER”失败!\n可能是文件" + Wide(lin) + L"中没有此种线型样式，请修改基准线线型。");
    AcDbObjectId broken = dashed;
    // A failed load leaves the id unchanged and adds no record.
    EXPECT_FALSE(draw.LoadLinetype(L"BROKEN", broken, Wide(lin)));
    EXPECT_EQ(broken, dashed);
    EXPECT_EQ(draw.GetLastErrorString(), L"装入线型“BROKEN”失败!\n可能是该线型样式有错误，请修改基准线线型。");
    EXPECT_FALSE(draw.HasLinetype(L"BROKEN"));

    const std::set<std::string> saved = SavedByEzdxf();
    if (!saved.empty())
    {
        EXPECT_TRUE(saved.count("LTYPE HIDDEN Hidden __ __ 0.375 0.25 -0.125"));
    }
}

TEST_F(CKVWBaseDrawTest, InsertBlockFromFileReadsOneBlockOfAnotherDrawing)
{
    F::Drawing other;
    other.blocks.push_back({"TITLE", F::Join({F::Line(0, 0, 100, 0), F::Line(0, 0, 0, 40)}), 0, 0, 0, ""});
    const std::string source = m_folder + "/source.dxf";
    CTestEnv::WriteFile(source, F::R2000(other));
    struct Row
    {
        std::string file;
        const wchar_t* block;
        const wchar_t* newName;
        BOOL result;
        const wchar_t* text;
    };
    // A second read of TITLE is refused, and so is renaming it to the existing DOOR. The new name
    // 标题栏2 is accepted. A missing file and a missing block each fail with their own message.
    const Row rows[] = {
        {source, L"TITLE", L"", TRUE, L"操作成功返回"},
        {source, L"TITLE", L"", FALSE, L"块已经存在，没有进行块读入操作"},
        {source, L"TITLE", L"DOOR", FALSE, L"块已经存在，没有进行块读入操作"},
        {source, L"TITLE", L"标题栏2", TRUE, L"操作成功返回"},
        {m_folder + "/missing.dxf", L"TITLE", L"新块", FALSE, L"指定的图块文件不存在，或被其他进程占用"},
        {source, L"没有", L"新块", FALSE, L"指定文件中不存在需要操作的目标图块"},
    };
    for (const Row& row : rows)
    {
        CKVWBaseDraw draw;
        AcDbObjectId id;
        EXPECT_EQ(draw.InsertBlockFromFile(Wide(row.file), row.block, id, row.newName), row.result) << row.text;
        EXPECT_EQ(draw.GetLastErrorString(), row.text);
        if (row.result)
        {
            // The id is the block under its new name, or under the source name when no new name is
            // given.
            EXPECT_EQ(id, draw.GetBlockId(*row.newName ? row.newName : row.block));
        }
    }
    CKVWBaseDraw draw;
    EXPECT_TRUE(draw.HasBlock(L"标题栏2"));
    EXPECT_FALSE(draw.HasBlock(L"新块"));
    const std::set<std::string> saved = SavedByEzdxf();
    if (!saved.empty())
    {
        EXPECT_TRUE(saved.count("BLOCK TITLE 2"));
        EXPECT_TRUE(saved.count("BLOCK 标题栏2 2"));
    }
}

std::vector<AcDbObjectId> ModelEntities(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return ids;
    for (auto it = model->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    model->close();
    return ids;
}

TEST_F(CKVWBaseDrawTest, ClonesGoToTheSpaceAndIntoNewBlocks)
{
    CKVWBaseDraw draw;
    const std::vector<AcDbObjectId> originals = ModelEntities(*m_db);
    ASSERT_EQ(originals.size(), 2u);
    std::vector<AcDbObjectId> ids = originals;
    // Space 0 clones into model space and replaces ids with the clones' ids in order. A bad space
    // 3 fails and leaves the ids untouched.
    EXPECT_TRUE(draw.CloneToSpaceGetIds(ids, 0));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], originals[0]);
    EXPECT_EQ(ModelEntities(*m_db).size(), 4u);
    std::vector<AcDbObjectId> badSpace = originals;
    EXPECT_FALSE(draw.CloneToSpaceGetIds(badSpace, 3));
    EXPECT_EQ(badSpace, originals);

    AcDbObjectId blockId;
    // The block's origin is the given base point. Creating 组合块 again returns the existing id, and
    // it still holds two entities when saved. An empty block is allowed.
    EXPECT_TRUE(draw.CreateBlockFromEntities(L"组合块", blockId, AcGePoint3d(5, 5, 0), originals));
    EXPECT_EQ(blockId, CKVWBaseDraw::GetBlockIdOfName(L"组合块"));
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(block->origin(), AcGePoint3d(5, 5, 0));
    block->close();
    AcDbObjectId again;
    EXPECT_TRUE(draw.CreateBlockFromEntities(L"组合块", again, AcGePoint3d(), {}));
    EXPECT_EQ(again, blockId);
    EXPECT_TRUE(draw.CreateBlockFromEntities(L"空块", AcGePoint3d(), {}));
    const std::set<std::string> saved = SavedByEzdxf();
    if (!saved.empty())
    {
        EXPECT_TRUE(saved.count("SPACE Model LINE TEXT LINE TEXT"));
        EXPECT_TRUE(saved.count("BLOCK 组合块 2"));
        EXPECT_TRUE(saved.count("BLOCK 空块 0"));
    }
}

TEST_F(CKVWBaseDrawTest, FailuresShowOnlyWithMessagesOn)
{
    m_host.GetEditor().ClearLog();
    CKVWBaseDraw draw;
    // Messages are off by default, so this failure leaves nothing in the log. Turning them on logs
    // the failure with its prefix.
    EXPECT_FALSE(draw.CreateGroup(L""));
    EXPECT_EQ(m_host.GetEditor().GetLog().find(L"组名称为空"), std::wstring::npos);
    draw.SetShowMessage(TRUE);
    EXPECT_FALSE(draw.CreateTextStyleDefault(L"", L"宋体", L"txt.shx"));
    EXPECT_NE(m_host.GetEditor().GetLog().find(L"[AutoCAD扩展] 文本样式名称为空或字体名称为空"),
              std::wstring::npos);
}

TEST_F(CKVWBaseDrawTest, PointsInTheExtentsIncludeTheEnds)
{
    m_db->setExtmin(AcGePoint3d(0, 0, 0));
    m_db->setExtmax(AcGePoint3d(10, 5, 0));
    m_host.GetEditor().ClearLog();
    // The ends of the x and y ranges count as inside, and the z of 9 does not matter. The call
    // also logs the point and the extents to six decimals.
    EXPECT_TRUE(CKVWBaseDraw::IsPointInExtents(AcGePoint3d(10, 5, 9)));
    EXPECT_NE(m_host.GetEditor().GetLog().find(
                  L"10.000000,5.000000,9.000000[0.000000,0.000000,0.000000--10.000000,5.000000,0.000000]"),
              std::wstring::npos);
    EXPECT_FALSE(CKVWBaseDraw::IsPointInExtents(AcGePoint3d(10.5, 1, 0)));
    EXPECT_FALSE(CKVWBaseDraw::IsPointInExtents(AcGePoint3d(1, -0.1, 0)));
}

// With no current document, each helper that needs a table or dictionary fails and stores a
// message naming what it could not open.
TEST(CKVWBaseDrawNoDrawingTest, WithoutADrawingTheTablesCannotBeOpened)
{
    CHostContext host;
    ASSERT_EQ(acDocManager->curDocument(), nullptr);
    CKVWBaseDraw draw;
    struct Row
    {
        BOOL result;
        const wchar_t* text;
    };
    AcDbObjectId id;
    auto text = std::make_unique<AcDbText>(AcGePoint3d(), L"x");
    const Row rows[] = {
        {draw.CreateLayer(L"L", 1), L"打开数据库获取层表记录失败"},
        {draw.CreateTextStyleDefault(L"S", L"宋体", L"txt.shx"), L"打开数据库获取字体表记录失败"},
        {draw.FindBlockId(id, L"B"), L"打开数据库获取块表记录失败"},
        {draw.CreateGroup(L"G"), L"打开数据库获取组词典失败"},
        {draw.AppendEntity(text.get(), 0), L"打开数据库获取块表记录失败"},
        {draw.CreateBlockFromEntities(L"B", AcGePoint3d(), {}), L"打开数据库获取块表记录失败"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.result, FALSE) << row.text;
    // Each row's text is the last one stored when it ran; check them in turn.
    CKVWBaseDraw each;
    each.CreateLayer(L"L", 1);
    EXPECT_EQ(each.GetLastErrorString(), rows[0].text);
    each.CreateTextStyleDefault(L"S", L"宋体", L"txt.shx");
    EXPECT_EQ(each.GetLastErrorString(), rows[1].text);
    each.FindBlockId(id, L"B");
    EXPECT_EQ(each.GetLastErrorString(), rows[2].text);
    each.CreateGroup(L"G");
    EXPECT_EQ(each.GetLastErrorString(), rows[3].text);
    each.AppendEntity(text.get(), 0);
    EXPECT_EQ(each.GetLastErrorString(), rows[4].text);
    each.CreateBlockFromEntities(L"B", AcGePoint3d(), {});
    EXPECT_EQ(each.GetLastErrorString(), rows[5].text);
    std::vector<std::wstring> names = {L"kept"};
    EXPECT_EQ(each.GetTextStyleNames(names, FALSE), 1);
    EXPECT_EQ(each.GetLayerNames(names, FALSE), 0);
    // With no drawing, model space is not current and the current space id is null.
    EXPECT_FALSE(CKVWBaseDraw::IsModelSpaceCurrent());
    EXPECT_TRUE(CKVWBaseDraw::GetCurrentSpaceId().isNull());
}
}   // namespace
