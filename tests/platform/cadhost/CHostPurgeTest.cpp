/*
 * Tests the command-line -PURGE on layers, blocks and linetypes. The fixture builds a drawing with
 * unused, used, current and external-reference layers, and makes CUR the current layer. Layers()
 * reads the layer table back in order as one comma-joined string, so each test compares what is
 * left in one step. Tests feed answers through Run or acedCommand and check both the log and the
 * records left. Several tests Restart and open their own drawing built from DXF text. Where the
 * result is written out again, F::ExpectEzdxfClean checks it audits as cleanly as the input.
 */
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <cadhost/AcEdApi.h>
#include <base/CCodePage.h>
#include "CHostTestBase.h"

#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// Unused layers UA, UB and XA (in that order), a used one, the current one
// and one of an external reference's drawing.
class CHostPurgeTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        F::Drawing drawing;
        drawing.layers = {{"UA"}, {"UB"}, {"XA"}, {"USED"}, {"CUR"}, {"REF|L", 7, 48}};
        // The one line on USED is all that keeps that layer in use.
        drawing.model = F::Line(0, 0, 1, 1, "USED");
        m_pDoc = OpenBlank(L"/nonexistent/purge.dxf", drawing);
        // CUR is kept only because it is current; nothing is drawn on it.
        ASSERT_EQ(m_pDoc->database()->setStringVar("$CLAYER", L"CUR"), Acad::eOk);
    }

    // The layers left, in table order.
    std::wstring Layers() const
    {
        // The table is opened for read, and each record is closed right after its name is read. A
        // record that fails to open is skipped, not reported. Layer 0 always comes first.
        std::wstring names;
        AcDbSymbolTable* table = nullptr;
        EXPECT_EQ(m_pDoc->database()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        for (auto it = table->newIterator(); !it->done(); it->step())
        {
            AcDbSymbolTableRecord* record = nullptr;
            if (acdbOpenObject(record, it->objectId(), AcDb::kForRead) != Acad::eOk)
                continue;
            names += (names.empty() ? L"" : L",") + record->getName();
            record->close();
        }
        table->close();
        return names;
    }

    AcApDocument* m_pDoc = nullptr;
};

TEST_F(CHostPurgeTest, NamesArePatternsAndWhatIsUsedKeptOrForeignStays)
{
    // Each input picks the layer type, gives a name pattern and answers N to asking about each
    // name. For example, "u*,?a" removes UA and UB (u* in any case) and XA (?a), while USED stays
    // because it is in use. "~UB" removes everything but UB. "U`*" escapes the star and matches
    // nothing, while "@@" matches the two-letter names UA, UB and XA.
    const struct
    {
        const wchar_t* input;
        const wchar_t* left;
    } cases[] = {
        {L"-PURGE\nLA\nu*,?a\nN\n", L"0,USED,CUR,REF|L"},
        {L"-PURGE\nlayers\nx?\nN\n", L"0,UA,UB,USED,CUR,REF|L"},
        {L"-PURGE\nLA\n*\nN\n", L"0,USED,CUR,REF|L"},
        {L"-PURGE\nLA\nNONE*\nN\n", L"0,UA,UB,XA,USED,CUR,REF|L"},
        {L"-PURGE\nLA\n[UX]A\nN\n", L"0,UB,USED,CUR,REF|L"},
        {L"-PURGE\nLA\n~UB\nN\n", L"0,UB,USED,CUR,REF|L"},
        {L"-PURGE\nLA\nU`*,@@\nN\n", L"0,USED,CUR,REF|L"},
    };
    for (const auto& c : cases)
    {
        // Each case needs a fresh drawing, because a purge changes it, so the fixture is rebuilt
        // and torn down around every case.
        SetUp();
        std::wstring log = Run(c.input);
        EXPECT_EQ(Layers(), c.left) << CCodePage::Utf8(c.input) << CCodePage::Utf8(log);
        TearDown();
    }
}

TEST_F(CHostPurgeTest, EachNameIsAskedWhenAskedForAndAnUnknownTypeIsAskedAgain)
{
    // XX is no type keyword, so it is refused and the type is asked again. An empty pattern and Y
    // choose asking about each name. The answers then go in table order: Y for UA, empty for UB so
    // it keeps the default N, and Y for XA. That gives 2 removed layers and UB left.
    std::wstring log = Run(L"-PURGE\nXX\nLA\n\nY\nY\n\nY\n");
    EXPECT_NE(log.find(L"无效的选项关键字。"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_NE(log.find(L"清理图层“UB”吗? [是(Y)/否(N)] <N>: "), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_NE(log.find(L"已删除 2 个图层。"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(Layers(), L"0,UB,USED,CUR,REF|L");
}

TEST_F(CHostPurgeTest, AQuestionLeftUnansweredChangesNothing)
{
    // The answers end before UB's question, so the call ends with RTCAN. UA, already agreed to, is
    // still there, so nothing is erased until every question has its answer.
    EXPECT_EQ(acedCommand({L"-PURGE", L"LA", L"", L"Y", L"Y"}), RTCAN);
    EXPECT_EQ(Layers(), L"0,UA,UB,XA,USED,CUR,REF|L");
}

// An object that cannot be erased when the purge comes to change the
// drawing: nothing is erased, not even what could be.
TEST_F(CHostPurgeTest, AnObjectThatCannotGoLeavesTheDrawingWhole)
{
    // Holding UB open for read makes its erase fail when the purge starts to change the drawing.
    // The record stays open across the whole Run and is closed only afterwards.
    AcDbObjectId held = m_pDoc->database()->getRecordId(AcDb::kLayerTable, L"UB");
    AcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, held, AcDb::kForRead), Acad::eOk);
    std::wstring log = Run(L"-PURGE\nLA\n\nN\n");
    record->close();
    EXPECT_NE(log.find(L"无法清理，图形没有改变"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(L"正在删除"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(Layers(), L"0,UA,UB,XA,USED,CUR,REF|L");
}

TEST_F(CHostPurgeTest, WithoutADrawingThePurgeSaysSo)
{
    // After Restart, no document is open.
    Restart();
    EXPECT_NE(Run(L"-PURGE\nA\n\nN\n").find(L"没有打开的图形。"), std::wstring::npos);
}
}

namespace
{
// An R12 drawing keeps its blocks without block records: the purge removes
// an unused one there too, and what it writes audits as cleanly as before.
TEST_F(CHostPurgeTest, AnR12DrawingIsPurgedAsWell)
{
    Restart();
    F::Drawing drawing;
    drawing.layers = {{"UNUSED"}, {"USED"}};
    drawing.blocks = {{"GONE", F::Line(0, 0, 1, 1), 0, 0, 0, ""}, {"KEPT", F::Line(0, 0, 1, 1, "USED"), 0, 0, 0, ""}};
    // KEPT is inserted in model space and its line is on USED, so both stay. GONE and UNUSED are
    // referenced by nothing and go.
    drawing.model = F::Insert("KEPT", 0, 0);
    const std::string before = F::R12(drawing);
    // The document is built straight from the R12 bytes so their layout is kept. The raw pointer
    // is taken before the shared pointer moves into the document.
    auto database = std::make_shared<AcDbDatabase>();
    ASSERT_EQ(database->readDxfBytes(before, L"r12.dxf"), Acad::eOk);
    AcDbDatabase* db = database.get();
    acDocManager->AddDocument(std::make_unique<AcApDocument>(L"/nonexistent/r12.dxf", std::move(database)));
    std::wstring log = Run(L"-PURGE\nA\n\nN\n");
    EXPECT_NE(log.find(L"正在删除块“GONE”。"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_TRUE(db->getRecordId(AcDb::kBlockTable, L"GONE").isNull());
    EXPECT_FALSE(db->getRecordId(AcDb::kBlockTable, L"KEPT").isNull());
    EXPECT_TRUE(db->getRecordId(AcDb::kLayerTable, L"UNUSED").isNull());
    EXPECT_FALSE(db->getRecordId(AcDb::kLayerTable, L"USED").isNull());
    F::ExpectEzdxfClean(*db, before, "r12.dxf");
}
}

namespace
{
// External references and anonymous blocks are never the purge's, even
// when nothing inserts them.
TEST_F(CHostPurgeTest, ExternalReferencesAndAnonymousBlocksStay)
{
    Restart();
    F::Drawing drawing;
    // XR names an external file and *U1 has an anonymous name. Neither is inserted, yet only PLAIN
    // goes, so the count is 1.
    drawing.blocks = {{"XR", {}, 0, 0, 4, "missing.dxf"},
                      {"*U1", F::Line(0, 0, 1, 1), 0, 0, 1, ""},
                      {"PLAIN", F::Line(0, 0, 1, 1), 0, 0, 0, ""}};
    AcDbDatabase* db = OpenBlank(L"/nonexistent/blocks.dxf", drawing)->database();
    std::wstring log = Run(L"-PURGE\nB\n\nN\n");
    EXPECT_NE(log.find(L"已删除 1 个块。"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_TRUE(db->getRecordId(AcDb::kBlockTable, L"PLAIN").isNull());
    EXPECT_FALSE(db->getRecordId(AcDb::kBlockTable, L"XR").isNull());
    EXPECT_FALSE(db->getRecordId(AcDb::kBlockTable, L"*U1").isNull());
}
}

namespace
{
// Layers and a linetype named only where dxflib and others write them,
// behind the entity's own marker or before every marker, are in use.
TEST_F(CHostPurgeTest, NamesWrittenOutsideTheEntityPartAreInUse)
{
    Restart();
    F::Drawing drawing;
    drawing.layers = {{"LINES"}, {"NOTES"}, {"HEAD"}, {"GONE"}};
    drawing.linetypes = {"DASHED", "DOTTED"};
    const F::Tags start = {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}};
    // The first LINE and the MTEXT give layer and linetype after their own subclass marker. The
    // last LINE gives its layer before every marker. All three layers must count as in use, and so
    // must DASHED. The MTEXT's ByLayer names no linetype record, so DOTTED and GONE are left
    // unused.
    drawing.model = F::Join(
        {{{0, "LINE"}, {100, "AcDbEntity"}, {100, "AcDbLine"}, {8, "LINES"}, {62, "256"}, {370, "-1"},
          {48, "1.0"}, {6, "DASHED"}},
         start,
         {{11, "1.0"}, {21, "1.0"}, {31, "0.0"}},
         {{0, "MTEXT"}, {100, "AcDbEntity"}, {100, "AcDbMText"}, {8, "NOTES"}, {62, "256"}, {370, "-1"},
          {48, "1.0"}, {6, "ByLayer"}},
         start,
         {{40, "2.5"}, {41, "0.0"}, {71, "1"}, {1, "note"}},
         {{0, "LINE"}, {8, "HEAD"}, {100, "AcDbEntity"}, {100, "AcDbLine"}},
         start,
         {{11, "1.0"}, {21, "1.0"}, {31, "0.0"}}});
    const std::string before = F::R2000(drawing);
    auto database = std::make_shared<AcDbDatabase>();
    ASSERT_EQ(database->readDxfBytes(before, L"dxflib.dxf"), Acad::eOk);
    AcDbDatabase* db = database.get();
    acDocManager->AddDocument(std::make_unique<AcApDocument>(L"/nonexistent/dxflib.dxf", std::move(database)));
    std::wstring log = Run(L"-PURGE\nA\n\nN\n");
    for (const wchar_t* layer : {L"LINES", L"NOTES", L"HEAD"})
        EXPECT_FALSE(db->getRecordId(AcDb::kLayerTable, layer).isNull()) << CCodePage::Utf8(layer) << CCodePage::Utf8(log);
    EXPECT_TRUE(db->getRecordId(AcDb::kLayerTable, L"GONE").isNull());
    EXPECT_FALSE(db->getRecordId(AcDb::kLinetypeTable, L"DASHED").isNull());
    EXPECT_TRUE(db->getRecordId(AcDb::kLinetypeTable, L"DOTTED").isNull());
    F::ExpectEzdxfClean(*db, before, "dxflib.dxf");
}
}

namespace
{
// Every entity names its layer, whatever its type; the same code in an
// object that is no entity (an extended record's data) names nothing.
TEST_F(CHostPurgeTest, OnlyEntitiesNameALayerByTheirLayerCode)
{
    Restart();
    F::Drawing drawing;
    drawing.layers = {{"ON_UNKNOWN"}, {"IN_RECORD"}, {"GONE"}};
    // NEWKIND is an entity type the reader does not know. It still carries the AcDbEntity marker
    // and a layer code, and that is enough to keep ON_UNKNOWN.
    drawing.model = {{0, "NEWKIND"}, {100, "AcDbEntity"}, {8, "ON_UNKNOWN"}, {100, "AcDbNewKind"}, {10, "0.0"}};
    std::string text = F::R2000(drawing);
    // The XRECORD goes in just before the closing ENDSEC and EOF. The assert makes sure that is
    // where the insert lands. Its group 8 is record data, not a layer reference, so IN_RECORD is
    // removed like GONE.
    const std::string end = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    ASSERT_TRUE(text.ends_with(end));
    text.insert(text.size() - end.size(), "  0\r\nXRECORD\r\n  5\r\nFFF0\r\n100\r\nAcDbXrecord\r\n280\r\n1\r\n"
                                          "  8\r\nIN_RECORD\r\n");
    auto database = std::make_shared<AcDbDatabase>();
    ASSERT_EQ(database->readDxfBytes(text, L"kinds.dxf"), Acad::eOk);
    AcDbDatabase* db = database.get();
    acDocManager->AddDocument(std::make_unique<AcApDocument>(L"/nonexistent/kinds.dxf", std::move(database)));
    std::wstring log = Run(L"-PURGE\nLA\n\nN\n");
    const struct
    {
        const wchar_t* layer;
        bool stays;
    } cases[] = {{L"ON_UNKNOWN", true}, {L"IN_RECORD", false}, {L"GONE", false}};
    for (const auto& c : cases)
        EXPECT_EQ(!db->getRecordId(AcDb::kLayerTable, c.layer).isNull(), c.stays)
            << CCodePage::Utf8(c.layer) << CCodePage::Utf8(log);
}
}
