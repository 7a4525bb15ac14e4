// The block replacement job end to end: a drawing with a block referenced in
// model space, on a paper layout and inside another block, a source drawing
// of new blocks, the job driving a real cadhost with the real plug-in, and
// what ezdxf reads of every reference afterwards.
#include "CJobHostTest.h"
#include <acdb/AcDbDatabase.h>
#include <jobs/CBlockReplaceJob.h>

#include <string_view>
#include <utility>
#include <vector>

namespace
{
using F = CAcDbFixture;

consteval const CProfileField& Value(std::wstring_view name)
{
    return kBlockReplaceProfile.Field(name);
}

F::Tags AttDef(const std::string& tag, double x, double y, const std::string& value = "", int flags = 0)
{
    return {{0, "ATTDEF"},       {100, "AcDbEntity"}, {8, "0"},          {100, "AcDbText"},
            {10, F::Num(x)},     {20, F::Num(y)},     {30, "0.0"},       {40, "2.5"},
            {1, value},          {100, "AcDbAttributeDefinition"},      {3, "Prompt"},
            {2, tag},            {70, std::to_string(flags)}};
}

// The reference with its attributes, each where the reference is.
F::Tags WithAttribs(const F::Tags& insert, const std::vector<std::pair<std::string, std::string>>& attribs)
{
    F::Tags tags = insert;
    tags.insert(tags.begin() + 4, {66, "1"});
    for (const auto& [tag, value] : attribs)
    {
        F::Tags attrib = F::Attrib(tag, value);
        attrib[4].second = insert[5].second;
        attrib[5].second = insert[6].second;
        tags = F::Join({tags, attrib});
    }
    return F::Join({tags, F::SeqEnd()});
}

F::Block MakeBlock(const std::string& name, const F::Tags& entities)
{
    F::Block block;
    block.name = name;
    block.entities = entities;
    return block;
}

// OLD (tags A, B) referenced twice in model space, twice inside HOLDER and
// once on the paper layout; ONE (tag TITLE) once; OLD2 once.
std::string Target(const std::string& lockedLayer = "")
{
    F::Drawing d;
    d.blocks = {MakeBlock("OLD", F::Join({AttDef("A", 0, 0), AttDef("B", 0, 5), F::Line(0, 0, 10, 10)})),
                MakeBlock("HOLDER", F::Join({F::Insert("OLD", 100, 0), F::Insert("OLD", 200, 0)})),
                MakeBlock("ONE", F::Join({AttDef("TITLE", 0, 0), F::Line(0, 0, 5, 5)})),
                MakeBlock("OLD2", F::Line(0, 0, 3, 3))};
    F::Tags first = F::Insert("OLD", 10, 20);
    if (!lockedLayer.empty())
    {
        d.layers = {{lockedLayer, 7, 4}};
        first[2].second = lockedLayer;
    }
    d.model = F::Join({WithAttribs(first, {{"A", "a1"}, {"B", "b1"}}),
                       WithAttribs(F::Insert("OLD", 30, 20), {{"A", "a2"}, {"B", "b2"}}), F::Insert("HOLDER", 0, 100),
                       WithAttribs(F::Insert("ONE", 0, 300), {{"TITLE", "t1"}}), F::Insert("OLD2", 0, 400)});
    d.paper = WithAttribs(F::Insert("OLD", 5, 5), {{"A", "a3"}, {"B", "b3"}});
    return F::R2000(d);
}

// The new blocks: NEW (B, A), NEWC (B, A and a constant C), NEW1 (NAME),
// NEW3 (A, X), NEST (a reference of OLD), each drawing a circle.
std::string Source()
{
    F::Drawing d;
    const F::Tags circle = F::Circle(0, 0, 4);
    d.blocks = {MakeBlock("NEW", F::Join({AttDef("B", 1, 1, "dB"), AttDef("A", 1, 6, "dA"), circle})),
                MakeBlock("NEWC", F::Join({AttDef("B", 1, 1, "dB"), AttDef("A", 1, 6, "dA"),
                                           AttDef("C", 1, 9, "dC", 2), circle})),
                MakeBlock("NEW1", F::Join({AttDef("NAME", 1, 1, "dN"), circle})),
                MakeBlock("NEW3", F::Join({AttDef("A", 1, 1), AttDef("X", 1, 6), circle})),
                MakeBlock("OLD", F::Line(0, 0, 1, 1)),
                MakeBlock("NEST", F::Join({F::Insert("OLD", 0, 0), circle}))};
    return F::R2000(d);
}

class JobBlockReplaceTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        Write(L"源.dxf", Source());
        Set(Value(L"FileName"), Path(L"源.dxf"));
        Set(Value(L"FindName"), L"old");
        Set(Value(L"NameOperate"), 1);
        Set(Value(L"BlockName"), L"NEW");
    }

    void Set(const CProfileField& field, int value) { m_fakes.m_sheet.m_set[field.Name()] = value; }
    void Set(const CProfileField& field, const std::wstring& value)
    {
        m_fakes.m_sheet.m_texts[field.Name()] = value;
    }


    // Every reference of the named blocks, in model space, on the layout and
    // in HOLDER: where it is, how turned and scaled, its attributes and where
    // the first of them sits; then what the blocks draw.
    std::string References(const std::wstring& name) const
    {
        return Query(name, "r=lambda v: \"%g\" % round(v, 6); "
                           "print(*[\" \".join([l.name, e.dxf.name, r(e.dxf.insert.x), r(e.dxf.insert.y), "
                           "r(e.dxf.rotation), r(e.dxf.xscale), r(e.dxf.yscale)] + "
                           "[a.dxf.tag + \"=\" + a.dxf.text + \"@\" + r(a.dxf.insert.x) + \",\" + r(a.dxf.insert.y) "
                           "for a in e.attribs]) for l in [d.modelspace(), d.layout(\"Layout1\"), d.blocks[\"HOLDER\"]] "
                           "for e in l.query(\"INSERT\") if e.dxf.name in (\"OLD\", \"ONE\", \"OLD2\")], sep=\"\\n\"); "
                           "print(*[n + \":\" + \",\".join(e.dxftype() for e in d.blocks[n]) "
                           "for n in (\"OLD\", \"ONE\", \"OLD2\")])");
    }

    // The drawing as a plain open and save writes it.
    std::string PlainSave(const std::string& bytes)
    {
        const std::string path = CTestEnv::NewFolder("plain") + "/plain.dxf";
        CTestEnv::WriteFile(path, bytes);
        AcDbDatabase db;
        EXPECT_EQ(db.readDwgFile(CFilePath::FromNative(path)), Acad::eOk);
        EXPECT_EQ(db.saveAs(CFilePath::FromNative(path), false), Acad::eOk);
        return CTestEnv::ReadFile(path);
    }
};
}

// Each attribute rule on OLD (A=a<n>, B=b<n>) or ONE (TITLE=t1): the row,
// and the attributes every reference ends with. HOLDER's references had
// none and get what the rule gives a reference without attributes.
TEST_F(JobBlockReplaceTest, AttributeRules)
{
    const std::string untouched = "Model OLD 10 20 0 1 1 A=a1@10,20 B=b1@10,20\n"
                                  "Model OLD 30 20 0 1 1 A=a2@30,20 B=b2@30,20\n"
                                  "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
                                  "Model OLD2 0 400 0 1 1\n"
                                  "Layout1 OLD 5 5 0 1 1 A=a3@5,5 B=b3@5,5\n"
                                  "HOLDER OLD 100 0 0 1 1\n"
                                  "HOLDER OLD 200 0 0 1 1\n"
                                  "OLD:ATTDEF,ATTDEF,LINE ONE:ATTDEF,LINE OLD2:LINE\n";
    const struct
    {
        int rule;
        const wchar_t* findName;
        const wchar_t* block;
        const wchar_t* row;
        std::string references;
    } cases[] = {
        {1, L"OLD", L"NEW", L"处理1个（块引用5个）",
         "Model OLD 10 20 0 1 1 A=a1@10,20 B=b1@10,20\n"
         "Model OLD 30 20 0 1 1 A=a2@30,20 B=b2@30,20\n"
         "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
         "Model OLD2 0 400 0 1 1\n"
         "Layout1 OLD 5 5 0 1 1 A=a3@5,5 B=b3@5,5\n"
         "HOLDER OLD 100 0 0 1 1\n"
         "HOLDER OLD 200 0 0 1 1\n"
         "OLD:ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:LINE\n"},
        {2, L"OLD", L"NEWC", L"处理1个（块引用5个）",
         "Model OLD 10 20 0 1 1 B=dB@11,21 A=dA@11,26\n"
         "Model OLD 30 20 0 1 1 B=dB@31,21 A=dA@31,26\n"
         "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
         "Model OLD2 0 400 0 1 1\n"
         "Layout1 OLD 5 5 0 1 1 B=dB@6,6 A=dA@6,11\n"
         "HOLDER OLD 100 0 0 1 1 B=dB@101,1 A=dA@101,6\n"
         "HOLDER OLD 200 0 0 1 1 B=dB@201,1 A=dA@201,6\n"
         "OLD:ATTDEF,ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:LINE\n"},
        {3, L"ONE", L"NEW1", L"处理1个（块引用1个）",
         "Model OLD 10 20 0 1 1 A=a1@10,20 B=b1@10,20\n"
         "Model OLD 30 20 0 1 1 A=a2@30,20 B=b2@30,20\n"
         "Model ONE 0 300 0 1 1 NAME=t1@1,301\n"
         "Model OLD2 0 400 0 1 1\n"
         "Layout1 OLD 5 5 0 1 1 A=a3@5,5 B=b3@5,5\n"
         "HOLDER OLD 100 0 0 1 1\n"
         "HOLDER OLD 200 0 0 1 1\n"
         "OLD:ATTDEF,ATTDEF,LINE ONE:ATTDEF,CIRCLE OLD2:LINE\n"},
        {3, L"OLD", L"NEW", L"块属性不匹配", untouched},
        {4, L"OLD", L"NEW3", L"处理1个（块引用5个）",
         "Model OLD 10 20 0 1 1 A=a1@10,20 B=b1@10,20\n"
         "Model OLD 30 20 0 1 1 A=a2@30,20 B=b2@30,20\n"
         "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
         "Model OLD2 0 400 0 1 1\n"
         "Layout1 OLD 5 5 0 1 1 A=a3@5,5 B=b3@5,5\n"
         "HOLDER OLD 100 0 0 1 1\n"
         "HOLDER OLD 200 0 0 1 1\n"
         "OLD:ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:LINE\n"},
        {4, L"OLD", L"NEWC", L"块属性不匹配", untouched},
        {5, L"OLD", L"NEW", L"处理1个（块引用5个）",
         "Model OLD 10 20 0 1 1 B=b1@11,21 A=a1@11,26\n"
         "Model OLD 30 20 0 1 1 B=b2@31,21 A=a2@31,26\n"
         "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
         "Model OLD2 0 400 0 1 1\n"
         "Layout1 OLD 5 5 0 1 1 B=b3@6,6 A=a3@6,11\n"
         "HOLDER OLD 100 0 0 1 1 B=dB@101,1 A=dA@101,6\n"
         "HOLDER OLD 200 0 0 1 1 B=dB@201,1 A=dA@201,6\n"
         "OLD:ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:LINE\n"},
        {5, L"OLD", L"NEW3", L"块属性不匹配", untouched},
        {0, L"OLD", L"NEW", L"块属性不匹配", untouched},
        {9, L"OLD", L"NEW", L"块属性不匹配", untouched},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rule) + " " + CCodePage::Utf8(c.block));
        Write(L"图.dxf", Target());
        Set(Value(L"AttribOperator"), c.rule);
        Set(Value(L"FindName"), c.findName);
        Set(Value(L"BlockName"), c.block);
        RunJob<CBlockReplaceJob>({L"图.dxf"});
        const bool done = c.row[0] == L'处';
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{done ? 3 : 2, c.row}}));
        EXPECT_EQ(References(L"图.dxf"), c.references);
        EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
        if (!done)
        {
            EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == PlainSave(Target()));
        }
    }
}

// Only the references change: moved by or to, turned by or to, scaled by or
// to; their attributes go along.
TEST_F(JobBlockReplaceTest, MoveScaleAndTurnReferences)
{
    const struct
    {
        std::vector<std::pair<const CProfileField*, int>> flags;
        std::vector<std::pair<const CProfileField*, std::wstring>> values;
        std::string first;   // the first model space reference of OLD
    } cases[] = {
        {{{&Value(L"MoveXref"), 1}}, {{&Value(L"MoveX"), L"10"}},
         "Model OLD 20 20 0 1 1 A=a1@20,20 B=b1@20,20"},
        {{{&Value(L"MoveXref"), 1}, {&Value(L"MoveType"), 1}}, {{&Value(L"MoveX"), L"1"}, {&Value(L"MoveY"), L"2"}},
         "Model OLD 1 2 0 1 1 A=a1@1,2 B=b1@1,2"},
        {{{&Value(L"RoateXref"), 1}, {&Value(L"RoateType"), 1}}, {{&Value(L"RoateValue"), L"90"}},
         "Model OLD 10 20 -90 1 1 A=a1@10,20 B=b1@10,20"},
        {{{&Value(L"RoateXref"), 1}, {&Value(L"RoateDirect"), 1}}, {{&Value(L"RoateValue"), L"30"}},
         "Model OLD 10 20 30 1 1 A=a1@10,20 B=b1@10,20"},
        {{{&Value(L"ScaleXref"), 1}}, {{&Value(L"ScaleX"), L"2"}, {&Value(L"ScaleY"), L"3"}},
         "Model OLD 10 20 0 2 3 A=a1@10,20 B=b1@10,20"},
        {{{&Value(L"ScaleXref"), 1}, {&Value(L"ScaleType"), 1}}, {{&Value(L"ScaleX"), L"4"}},
         "Model OLD 10 20 0 4 1 A=a1@10,20 B=b1@10,20"},
    };
    Set(Value(L"NotReplace"), 1);
    Set(Value(L"FileName"), Path(L"无.dxf"));
    for (const auto& c : cases)
    {
        Write(L"图.dxf", Target());
        for (const CProfileField* flag : {&Value(L"MoveXref"), &Value(L"RoateXref"), &Value(L"ScaleXref"),
                                          &Value(L"MoveType"), &Value(L"RoateType"), &Value(L"ScaleType"),
                                          &Value(L"RoateDirect")})
            Set(*flag, 0);
        for (const auto& [field, value] : c.flags)
            Set(*field, value);
        for (const auto& [field, value] : c.values)
            Set(*field, value);
        RunJob<CBlockReplaceJob>({L"图.dxf"});
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"处理1个（块引用5个）"}}));
        const std::string references = References(L"图.dxf");
        EXPECT_EQ(references.substr(0, references.find('\n')), c.first);
        EXPECT_NE(references.find("OLD:ATTDEF,ATTDEF,LINE "), std::string::npos) << references;
        EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
        for (const auto& [field, value] : c.values)
            Set(*field, field->TextDefault());
    }
}

// Whatever stops a block leaves the drawing as a plain open and save writes
// it, with the text of the stage that stopped it.
TEST_F(JobBlockReplaceTest, AFailingBlockLeavesTheDrawingAsItWas)
{
    const struct
    {
        const CProfileField* field;
        std::wstring value;
        const wchar_t* row;
        std::string lockedLayer;
    } cases[] = {
        {&Value(L"FileName"), L"", L"无法打开新块所在文件", ""},
        {&Value(L"BlockName"), L"NONE", L"指定的新块名称在新块所在文件中无法找到", ""},
        {&Value(L"BlockName"), L"NEST", L"新块包含原块，无法替换", ""},
        {&Value(L"ScaleX"), L"0", L"重定向块引用失败", ""},
        {&Value(L"NameOperate"), L"", L"没有符合要求的图块", ""},
        {&Value(L"FindName"), L"*Model_Space", L"没有符合要求的图块", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.row) + " " + CCodePage::Utf8(c.value));
        Write(L"图.dxf", Target(c.lockedLayer));
        const std::string before = PlainSave(Target(c.lockedLayer));
        Set(Value(L"FileName"), c.field == &Value(L"FileName") ? Path(L"无.dxf") : Path(L"源.dxf"));
        Set(Value(L"BlockName"), c.field == &Value(L"BlockName") ? c.value : L"NEW");
        Set(Value(L"NameOperate"), c.field == &Value(L"NameOperate") ? 0 : 1);
        Set(Value(L"FindName"), c.field == &Value(L"FindName") ? c.value : L"OLD");
        Set(Value(L"ScaleXref"), c.field == &Value(L"ScaleX") ? 1 : 0);
        Set(Value(L"ScaleX"), c.field == &Value(L"ScaleX") ? c.value : L"1.0");
        Set(Value(L"AttribOperator"), 1);
        RunJob<CBlockReplaceJob>({L"图.dxf"});
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, c.row}}));
        EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == before);
    }
}

// A reference on a locked layer is left out as it is, uncounted; the block
// and its other references are replaced all the same.
TEST_F(JobBlockReplaceTest, ALockedReferenceIsLeftOutAndTheBlockReplaced)
{
    Write(L"图.dxf", Target("LOCKED"));
    Set(Value(L"AttribOperator"), 5);
    Set(Value(L"FindName"), L"OLD");
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"处理1个（块引用4个）"}}));
    EXPECT_EQ(References(L"图.dxf"), "Model OLD 10 20 0 1 1 A=a1@10,20 B=b1@10,20\n"
                                     "Model OLD 30 20 0 1 1 B=b2@31,21 A=a2@31,26\n"
                                     "Model ONE 0 300 0 1 1 TITLE=t1@0,300\n"
                                     "Model OLD2 0 400 0 1 1\n"
                                     "Layout1 OLD 5 5 0 1 1 B=b3@6,6 A=a3@6,11\n"
                                     "HOLDER OLD 100 0 0 1 1 B=dB@101,1 A=dA@101,6\n"
                                     "HOLDER OLD 200 0 0 1 1 B=dB@201,1 A=dA@201,6\n"
                                     "OLD:ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:LINE\n");
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
}

// An R12 drawing takes a new block from a later drawing in its own forms (a
// lightweight polyline as a polyline with its vertices) and stays R12; a
// block R12 cannot hold (a paragraph text) leaves the drawing as it was.
TEST_F(JobBlockReplaceTest, AnR12DrawingTakesNewBlocksInItsFormsOrNone)
{
    F::Drawing target;
    target.blocks = {MakeBlock("OLD", F::Line(0, 0, 10, 10))};
    target.model = F::Insert("OLD", 10, 20);
    F::Drawing source;
    const F::Tags paragraph = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMText"}, {10, "0"},
                               {20, "0"},    {30, "0"},           {40, "5"}, {1, "M"}};
    source.blocks = {MakeBlock("NEWPL", F::Polyline({{0, 0}, {4, 0}, {4, 4}}, true)), MakeBlock("NEWM", paragraph)};
    Write(L"源12.dxf", F::R2000(source));
    Set(Value(L"FileName"), Path(L"源12.dxf"));
    Set(Value(L"FindName"), L"OLD");
    Set(Value(L"BlockName"), L"NEWPL");
    Write(L"图.dxf", F::R12(target));
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    EXPECT_EQ(Query(L"图.dxf", "print(d.dxfversion, [e.dxftype() for e in d.blocks[\"OLD\"]], "
                               "len(d.blocks[\"OLD\"].query(\"POLYLINE\").first.vertices))"),
              "AC1009 ['POLYLINE'] 3\n");
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});

    Set(Value(L"BlockName"), L"NEWM");
    Write(L"图.dxf", F::R12(target));
    const std::string before = PlainSave(F::R12(target));
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"无法插入新块"}}));
    EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == before);
}

// Two matched blocks both become copies of the new block under their own
// names; a list with a missing drawing, one the test holds and one without
// a match gives its rows and the summary.
TEST_F(JobBlockReplaceTest, TwoBlocksAndAList)
{
    Write(L"甲.dxf", Target());
    Write(L"锁定.dxf", Target());
    Write(L"乙.dxf", F::R2000({}));
    std::wstring error;
    ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    const std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    Set(Value(L"NameOperate"), 25);
    Set(Value(L"FindName"), L"OLD*");
    Set(Value(L"AttribOperator"), 1);
    const std::wstring summary = RunJob<CBlockReplaceJob>({L"甲.dxf", L"无.dxf", L"锁定.dxf", L"乙.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"处理2个（块引用6个）"},
                                                       {2, L"找不到文件"},
                                                       {2, L"文件无法保存"},
                                                       {2, L"没有符合要求的图块"}}));
    EXPECT_EQ(summary, L"执行批量替换图块的文件有1个，共完成2次操作");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量替换图块");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    const std::string references = References(L"甲.dxf");
    EXPECT_NE(references.find("OLD:ATTDEF,ATTDEF,CIRCLE ONE:ATTDEF,LINE OLD2:ATTDEF,ATTDEF,CIRCLE"), std::string::npos)
        << references;
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// A real drawing's title block, referenced on four layouts with six
// attributes, replaced by one whose tags come in another order; every named
// block's references moved, which leaves a dynamic block's representations
// where they were; the dynamic block itself is refused. Skipped without the
// corpus.
TEST_F(JobBlockReplaceTest, CorpusTitleBlockAndDynamicBlock)
{
    const std::string corpus = CTestEnv::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const std::string input = CTestEnv::ReadFile(corpus + "/dxf/gdsestimating__dxf-parser__api-cw750-details.dxf");
    const std::vector<std::string> tags = {"SHEET", "DATE", "DRAWN_BY", "SCALE", "ASSEMBLY", "CUSTOMER"};
    F::Drawing source;
    F::Tags definitions;
    for (size_t k = 0; k < tags.size(); ++k)
        definitions = F::Join({definitions, AttDef(tags[k], 0, 10.0 * k, "?")});
    source.blocks = {MakeBlock("TITLE", F::Join({definitions, F::Line(0, 0, 400, 270)}))};
    Write(L"源.dxf", F::R2000(source));
    const std::string attributes =
        "print(*[l.name + \":\" + \",\".join(a.dxf.tag + \"=\" + a.dxf.text for a in e.attribs) for l in d.layouts "
        "for e in l.query(\"INSERT[name==\\\"11x17\\\"]\")], sep=\"\\n\")";
    const std::string dynamic = "print(sorted((e.dxf.name, str(e.dxf.insert)) for l in d.layouts for e in "
                                "l.query(\"INSERT\") if e.dxf.name.startswith(\"*U\")))";
    Write(L"图.dxf", input);
    const std::string before = Query(L"图.dxf", attributes);
    const std::string representations = Query(L"图.dxf", dynamic);
    // What names the block by handle goes on finding it.
    const std::string handle = "print(d.blocks[\"11x17\"].block_record.dxf.handle)";
    const std::string record = Query(L"图.dxf", handle);
    Set(Value(L"FindName"), L"11x17");
    Set(Value(L"BlockName"), L"TITLE");
    Set(Value(L"AttribOperator"), 5);
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"处理1个（块引用4个）"}}));
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
    std::string expected;
    for (int sheet = 1; sheet <= 4; ++sheet)
        expected += "Sheet " + std::to_string(sheet) + ":SHEET=" + std::to_string(sheet) +
                    " of 4,DATE=12-13-10,DRAWN_BY=SW,SCALE=N.T.S,ASSEMBLY=2-1/2\" x 7-1/2\" Curtain Wall,"
                    "CUSTOMER=API In House\n";
    EXPECT_EQ(Query(L"图.dxf", attributes), expected) << before;
    EXPECT_EQ(Query(L"图.dxf", handle), record);

    Set(Value(L"FindName"), L"Section Callout");
    Set(Value(L"AttribOperator"), 1);
    const std::string replaced = PlainSave(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))));
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"原块是动态块，无法替换"}}));
    EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"图.dxf"))) == replaced);

    Set(Value(L"FindName"), L"*");
    Set(Value(L"NameOperate"), 25);
    Set(Value(L"NotReplace"), 1);
    Set(Value(L"MoveXref"), 1);
    Set(Value(L"MoveX"), L"1000");
    RunJob<CBlockReplaceJob>({L"图.dxf"});
    ASSERT_EQ(m_fakes.m_sink.m_lines.size(), 4u);
    EXPECT_EQ(m_fakes.m_sink.m_lines[2], L"status 0 3");
    EXPECT_EQ(Query(L"图.dxf", dynamic), representations);
    EXPECT_EQ(Query(L"图.dxf", "print(*[round(e.dxf.insert.x, 6) for e in d.layout(\"Sheet 1\").query("
                               "\"INSERT[name==\\\"11x17\\\"]\")])"),
              "977.110555\n");
    EXPECT_EQ(Audit({L"图.dxf"}), std::vector<std::string>{"图.dxf OK 0 "});
}
