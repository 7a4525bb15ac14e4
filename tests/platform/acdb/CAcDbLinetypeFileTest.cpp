// Loading linetypes from linetype definition files: the record a simple
// definition makes in R2000 and R12 drawings, as ezdxf reads it back, and
// the statuses of files and definitions that cannot be loaded.
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbSymbolTable.h>
#include "CAcDbFixture.h"
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// CR LF lines, comments, a GBK description ("虚线") and a definition this
// reader cannot use ahead of the ones the tests load.
const std::string kLinFile = ";; test linetypes\r\n"
                             "\r\n"
                             "*BROKEN,bad\r\n"
                             "A,0.5,oops\r\n"
                             "*DashDot,Dash dot __ . __ .\r\n"
                             ";; a comment between header and pattern\r\n"
                             "A, 0.5, -0.25, 0.0, -0.25\r\n"
                             "*CN,\xd0\xe9\xcf\xdf\r\n"
                             "A,1,-0.5\r\n"
                             "*dashdot,a second definition, ignored\r\n"
                             "A,9,-9\r\n";

// Parses the DXF bytes into a new database. A failed read only records a non-fatal expectation, so
// the database is still returned and the test goes on.
std::unique_ptr<AcDbDatabase> Open(const std::string& dxf)
{
    auto db = std::make_unique<AcDbDatabase>();
    EXPECT_EQ(db->readDxfBytes(dxf, L"test.dxf"), Acad::eOk);
    return db;
}

// Makes a drawing with one dashed linetype and a single line in model space. Its linetype table
// starts with ByBlock, ByLayer, Continuous and DASHED, the four records the last test counts
// before NEXT.
F::Drawing Dashed()
{
    F::Drawing d;
    d.linetypes = {"DASHED"};
    d.model = F::Line(0, 0, 10, 0);
    return d;
}

// Writes the bytes unchanged into a fresh folder on each call and answers the file's path in
// CFilePath form, ready for loadLineTypeFile.
std::wstring Lin(const std::string& name, const std::string& bytes)
{
    std::string path = CTestEnv::NewFolder("lin") + "/" + name;
    CTestEnv::WriteFile(path, bytes);
    return CFilePath::FromNative(path);
}

std::vector<double> Pattern(AcDbDatabase& db, const std::wstring& name, std::wstring& comments)
{
    AcDbLinetypeTableRecord* record = nullptr;
    std::vector<double> dashes;
    if (acdbOpenObject(record, db.getRecordId(AcDb::kLinetypeTable, name), AcDb::kForRead) != Acad::eOk)
        return dashes;
    for (int i = 0; i < record->numDashes(); ++i)
        dashes.push_back(record->dashLengthAt(i));
    comments = record->comments();
    double total = 0.0;
    for (double dash : dashes)
        total += std::fabs(dash);
    EXPECT_DOUBLE_EQ(record->patternLength(), total);
    record->close();
    return dashes;
}

// The linetypes of a saved drawing as ezdxf reads them ("NAME count total
// e1 e2 ..."), then "AUDIT <errors>"; empty when ezdxf is missing.
std::vector<std::string> EzdxfLinetypes(const std::string& path)
{
    std::vector<std::string> lines;
    // Probes for ezdxf before writing the script. A nonzero status means python3 or ezdxf is
    // absent, and the empty answer makes each caller skip its ezdxf checks.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return lines;
    const std::string script = CTestEnv::NewFolder("ltprobe") + "/probe.py";
    // For each linetype the script prints its name and description, then the element count (code
    // 73), the total length (code 40) and the dashes (code 49). A '-' stands in for a missing
    // count or total.
    CTestEnv::WriteFile(script, R"PY(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for lt in doc.linetypes:
    tags = lt.pattern_tags.tags
    dashes = [t.value for t in tags if t.code == 49] if tags else []
    count = [t.value for t in tags if t.code == 73] if tags else []
    total = [t.value for t in tags if t.code == 40] if tags else []
    print(lt.dxf.name, lt.dxf.description, count[0] if count else '-', total[0] if total else '-', *dashes)
print('AUDIT', len(doc.audit().errors))
)PY");
    // Runs the probe on the saved path and reads its output a line at a time. Each fgets call
    // reads at most 4095 bytes.
    FILE* out = popen(("/usr/bin/python3 " + script + " " + path).c_str(), "r");
    char buffer[4096];
    while (out && fgets(buffer, sizeof buffer, out))
    {
        std::string line(buffer);
        // Strips the trailing newline and spaces so that Has can compare whole lines exactly.
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        lines.push_back(line);
    }
    if (out)
        pclose(out);
    return lines;
}

::testing::AssertionResult Has(const std::vector<std::string>& lines, const std::string& line)
{
    // Succeeds only on an exact whole-line match. On failure, the message lists every line ezdxf
    // printed.
    std::string all;
    for (const std::string& l : lines)
    {
        if (l == line)
            return ::testing::AssertionSuccess();
        all += l + "\n";
    }
    return ::testing::AssertionFailure() << "ezdxf read:\n" << all;
}

// Saves the database as stem/stem.dxf in a new folder. A failed save is recorded but the path is
// still answered.
std::string Saved(AcDbDatabase& db, const std::string& stem)
{
    std::string path = CTestEnv::NewFolder(stem) + "/" + stem + ".dxf";
    EXPECT_EQ(db.saveAs(CFilePath::FromNative(path), false), Acad::eOk);
    return path;
}
}   // namespace

// The names asked for differ in case from the file's headers. The unusable BROKEN definition ahead
// of them does not stop either load.
TEST(CAcDbLinetypeFile, SimpleDefinitionBecomesARecordWithItsPattern)
{
    auto db = Open(F::R2000(Dashed()));
    const std::wstring lin = Lin("test.lin", kLinFile);
    ASSERT_EQ(db->loadLineTypeFile(L"DASHDOT", lin), Acad::eOk)
        << std::string(db->lastErrorText().begin(), db->lastErrorText().end());
    ASSERT_EQ(db->loadLineTypeFile(L"cn", lin), Acad::eOk);
    std::wstring comments;
    // The lookup by "dashdot" finds the record spelled "DashDot", so record names match without
    // regard to case. The 0.0 element is a dot.
    EXPECT_EQ(Pattern(*db, L"dashdot", comments), (std::vector<double>{0.5, -0.25, 0.0, -0.25}));
    EXPECT_EQ(comments, L"Dash dot __ . __ .");
    EXPECT_EQ(Pattern(*db, L"CN", comments), (std::vector<double>{1.0, -0.5}));
    EXPECT_EQ(comments, L"虚线");
    // The record takes the file's spelling; a second load finds it there.
    EXPECT_FALSE(db->getRecordId(AcDb::kLinetypeTable, L"DashDot").isNull());
    // The later "*dashdot" definition in the file is never used. The load fails because a record
    // of that name already exists.
    EXPECT_EQ(db->loadLineTypeFile(L"dashdot", lin), Acad::eDuplicateRecordName);

    std::vector<std::string> lines = EzdxfLinetypes(Saved(*db, "lt2000"));
    if (lines.empty())
        GTEST_SKIP() << "ezdxf is not installed";
    // The total is 0.5+0.25+0+0.25 = 1.0 over 4 elements. For CN it is 1+0.5 = 1.5 over 2
    // elements.
    EXPECT_TRUE(Has(lines, "DashDot Dash dot __ . __ . 4 1.0 0.5 -0.25 0.0 -0.25"));
    // The drawings are ANSI_1252, which writes the description as escapes.
    EXPECT_TRUE(Has(lines, "CN \\U+865A\\U+7EBF 2 1.5 1.0 -0.5"));
    EXPECT_TRUE(Has(lines, "AUDIT 0"));
}

TEST(CAcDbLinetypeFile, R12DrawingGetsThePatternWithoutMarkersOrElementTypes)
{
    auto db = Open(F::R12(Dashed()));
    ASSERT_EQ(db->loadLineTypeFile(L"cn", Lin("r12.lin", kLinFile)), Acad::eOk);
    const std::string path = Saved(*db, "lt12");
    const std::string bytes = CTestEnv::ReadFile(path);
    // An R12 file must contain neither the subclass marker nor any group code 74.
    EXPECT_EQ(bytes.find("AcDbLinetypeTableRecord"), std::string::npos);
    std::istringstream tags(bytes);
    int elementTypes = 0;
    // Reads the saved file as pairs of lines, a group code and then its value. atoi skips the
    // padding in front of the codes.
    for (std::string code, value; std::getline(tags, code) && std::getline(tags, value);)
        elementTypes += std::atoi(code.c_str()) == 74;
    EXPECT_EQ(elementTypes, 0);

    std::vector<std::string> lines = EzdxfLinetypes(path);
    if (lines.empty())
        GTEST_SKIP() << "ezdxf is not installed";
    // The drawings are ANSI_1252, which writes the description as escapes.
    EXPECT_TRUE(Has(lines, "CN \\U+865A\\U+7EBF 2 1.5 1.0 -0.5"));
    EXPECT_TRUE(Has(lines, "AUDIT 0"));
}

TEST(CAcDbLinetypeFile, UnusableFilesAndDefinitionsFailWithAReasonAndAddNothing)
{
    auto db = Open(F::R2000(Dashed()));
    // Each appended definition breaks one rule of the reader. HEADERONLY is followed directly by
    // the NEXT header, and ATEND ends the file with no pattern.
    const std::wstring lin = Lin("bad.lin", kLinFile +
                                                "*COMPLEX,text\r\nA,0.5,-0.2,[\"GAS\",STANDARD,S=.1,X=-0.1],-0.25\r\n"
                                                "*GAPFIRST\r\nA,-0.5,0.5\r\n"
                                                "*LONG\r\nA,1,-1,1,-1,1,-1,1,-1,1,-1,1,-1,1\r\n"
                                                "*EMPTY\r\nA\r\n"
                                                "*NOALIGN\r\n0.5,-0.5\r\n"
                                                "*BAD=NAME\r\nA,1,-1\r\n"
                                                "*HEADERONLY\r\n*NEXT\r\nA,1,-1\r\n"
                                                "*ATEND,no pattern\r\n");
    struct Case
    {
        const wchar_t* name;
        Acad::ErrorStatus status;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {L"HIDDEN", Acad::eKeyNotFound, L"no linetype named"},
        {L"BROKEN", Acad::eInvalidInput, L"(4): not a dash length: \"oops\""},
        {L"COMPLEX", Acad::eNotImplemented, L"complex linetype"},
        {L"GAPFIRST", Acad::eInvalidInput, L"not a gap"},
        {L"LONG", Acad::eInvalidInput, L"1 to 12 elements"},
        {L"EMPTY", Acad::eInvalidInput, L"1 to 12 elements"},
        {L"NOALIGN", Acad::eInvalidInput, L"alignment"},
        {L"BAD=NAME", Acad::eInvalidSymbolTableName, L"not valid"},
        {L"HEADERONLY", Acad::eInvalidInput, L"has no pattern"},
        {L"ATEND", Acad::eInvalidInput, L"has no pattern"},
    };
    for (const Case& c : cases)
    {
        const std::wstring name = c.name;
        EXPECT_EQ(db->loadLineTypeFile(name, lin), c.status) << std::string(name.begin(), name.end());
        EXPECT_NE(db->lastErrorText().find(c.reason), std::wstring::npos)
            << std::string(db->lastErrorText().begin(), db->lastErrorText().end());
        // After a failed load, no record of that name may exist.
        EXPECT_TRUE(db->getRecordId(AcDb::kLinetypeTable, c.name).isNull());
    }
    // NEXT still loads even though the header just before it has no pattern.
    EXPECT_EQ(db->loadLineTypeFile(L"NEXT", lin), Acad::eOk);

    const std::string folder = CTestEnv::NewFolder("ltdir");
    // A folder, a missing file, and a file whose bytes the reader rejects all fail the same way,
    // before any definition is looked at.
    EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT", CFilePath::FromNative(folder)), Acad::eFileAccessErr);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT", CFilePath::FromNative(folder + "/missing.lin")),
              Acad::eFileAccessErr);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT", Lin("notgbk.lin", "*DASHDOT\r\nA,1,\xff\xff\r\n")),
              Acad::eFileAccessErr);
    std::unique_ptr<AcDbSymbolTableIterator> it;
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    int count = 0;
    // The iterator is held in a unique_ptr and walks every record of the table.
    for (it = table->newIterator(); !it->done(); it->step())
        ++count;
    table->close();
    // DashDot and CN were loaded into a different test's database. Here only NEXT joined the four
    // records that Dashed starts with.
    EXPECT_EQ(count, 5);   // ByBlock, ByLayer, Continuous, DASHED, NEXT
}
