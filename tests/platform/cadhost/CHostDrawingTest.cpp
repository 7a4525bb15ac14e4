/*
 * Tests how the host opens, saves and zooms drawings by driving it with console scripts through
 * Run from CHostTestBase. Each test then inspects documents, system variables, the main-frame
 * title and the files on disk. Every test writes its drawings into a fresh folder from SetUp, as
 * R2000 DXF produced by CAcDbFixture. Locks are checked from outside with OtherHolder, whose own
 * descriptor lets flock treat it as a separate holder. Where python3 with ezdxf is installed,
 * Ezdxf gives an independent reading of saved files; without it, those checks are skipped.
 */
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <acdb/AcDbText.h>
#include <dxf/CDxfObject.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostActiveView.h>
#include <cadhost/CHostBlankDrawing.h>
#include <cadhost/CHostMainFrame.h>
#include <cadhost/CHostSysVarTable.h>
#include "CHostTestBase.h"
#include <base/CStrUtil.h>
#include "CTestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <cadhost/CHostDrawingFile.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Fixture = CAcDbFixture;

// A lock held as another process would hold it: its own open file, which
// flock treats apart from the host's.
class OtherHolder
{
public:
    // A read-only descriptor is enough for flock; a failed open leaves m_bHeld false.
    explicit OtherHolder(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        // LOCK_NB makes the attempt fail at once, instead of waiting, while the host holds the
        // file.
        m_bHeld = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock, so the hold lasts exactly as long as the object.
    ~OtherHolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsHeld() const { return m_bHeld; }

private:
    int m_fd;
    bool m_bHeld = false;
};

class HostDrawingTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        m_strFolder = CTestEnv::NewFolder("drawings");
    }

    // Writes the drawing as R2000 DXF into this test's folder and returns the full path.
    std::string Write(const std::string& name, const Fixture::Drawing& drawing)
    {
        std::string path = m_strFolder + "/" + name;
        CTestEnv::WriteFile(path, Fixture::R2000(drawing));
        return path;
    }

    static std::wstring W(const std::string& text) { return CCodePage::Wide(text); }

    // A line and then a text reading OLD, so model space holds two entities in that order.
    static Fixture::Drawing Sample()
    {
        Fixture::Drawing drawing;
        drawing.model = Fixture::Join({Fixture::Line(0, 0, 10, 5), Fixture::Text(1, 2, 1.0, "OLD")});
        return drawing;
    }

    // A name the host lacks fails the test and yields a default-constructed value.
    CHostSysVarValue Var(const wchar_t* name)
    {
        CHostSysVarValue value;
        EXPECT_TRUE(Host().GetSysVars().Get(name, value)) << name;
        return value;
    }

    // Another process's view of a lock: whether it could take the file
    // exclusively now.
    static bool IsFree(const std::string& path) { return OtherHolder(path).IsHeld(); }

    // Model-space ids in iteration order; empty when model space cannot be opened.
    static std::vector<AcDbObjectId> ModelIds(const AcDbDatabase& db)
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

    // What ezdxf finds in a file: "OK <audit errors>", the model space's
    // texts and the active viewport's centre and height, one per line;
    // false when ezdxf is not there.
    static bool Ezdxf(const std::string& file, std::string& out)
    {
        // A quick probe: without python3 or ezdxf, the caller skips its checks rather than
        // failing.
        if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            return false;
        // The script prints the audit error count, each model-space TEXT with \U+ escapes turned
        // back into characters, and the *Active viewport's centre and height. The file name is
        // single-quoted for the shell.
        std::string command = "/usr/bin/python3 -c '"
                              "import re, sys, ezdxf\n"
                              "doc = ezdxf.readfile(sys.argv[1])\n"
                              "print(\"OK\", len(doc.audit().errors))\n"
                              "u = lambda s: re.sub(r\"\\\\U\\+([0-9A-Fa-f]{4})\", lambda m: chr(int(m.group(1), 16)), s)\n"
                              "for t in doc.modelspace().query(\"TEXT\"): print(\"TEXT\", u(t.dxf.text))\n"
                              "v = doc.viewports.get(\"*Active\")[0]\n"
                              "print(\"VIEW %g %g %g\" % (v.dxf.center[0], v.dxf.center[1], v.dxf.height))\n"
                              "' '" + file + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return false;
        char chunk[512];
        // Standard error is merged by 2>&1, so a Python error message ends up in out too.
        while (size_t got = fread(chunk, 1, sizeof chunk, pipe))
            out.append(chunk, got);
        // A non-zero exit, such as a failed read, makes the result false while out keeps the
        // message.
        return pclose(pipe) == 0;
    }

    std::string m_strFolder;
};

TEST_F(HostDrawingTest, OpenSaveAndSaveAsKeepTheDrawingAndMoveItsNameAndLock)
{
    std::string a = Write("a.dxf", Sample());
    std::string b = m_strFolder + "/b c.dxf";
    // OPEN takes the path on the next line, as a person would type it.
    Run(L"OPEN\n" + W(a) + L"\n");
    AcApDocument* document = acDocManager->curDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->fileName(), W(a));
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_EQ(Host().GetMainFrame().GetTitle(), L"AutoCAD 2007 - [a.dxf]");
    // The host holds a lock on the file for as long as it is open for writing.
    EXPECT_FALSE(IsFree(a));

    EXPECT_NE(Run(L"QSAVE\n").find(L"已保存"), std::wstring::npos);
    EXPECT_TRUE(CFilePath::Exists(W(m_strFolder + "/a.bak")));
    EXPECT_FALSE(IsFree(a));   // the new file is locked again

    // The name contains a space, so SAVEAS must take the whole line as the name.
    Run(L"SAVEAS\n" + W(b) + L"\n");
    EXPECT_EQ(document->fileName(), W(b));
    EXPECT_EQ(std::get<std::wstring>(Var(L"DWGNAME")), L"b c.dxf");
    EXPECT_EQ(std::get<std::wstring>(Var(L"DWGPREFIX")), W(m_strFolder) + L"/");
    EXPECT_EQ(Host().GetMainFrame().GetTitle(), L"AutoCAD 2007 - [b c.dxf]");
    // SAVEAS moves the lock: a becomes free and b is held.
    EXPECT_TRUE(IsFree(a));
    EXPECT_FALSE(IsFree(b));
    AcDbDatabase copy;
    ASSERT_EQ(copy.readDwgFile(W(b)), Acad::eOk);
    EXPECT_EQ(ModelIds(copy).size(), 2u);

    // Opening it again only makes it current.
    Run(L"OPEN\n" + W(b) + L"\n");
    EXPECT_EQ(acDocManager->documentCount(), 1);
}

TEST_F(HostDrawingTest, NoBackupIsKeptWhileIsavebakIsOff)
{
    std::string a = Write("nobak.dxf", Sample());
    Run(L"OPEN\n" + W(a) + L"\n");
    // Backups are off only around QSAVE and are turned back on before the check.
    ASSERT_TRUE(Host().GetSysVars().Set(L"ISAVEBAK", short(0)));
    Run(L"QSAVE\n");
    ASSERT_TRUE(Host().GetSysVars().Set(L"ISAVEBAK", short(1)));
    EXPECT_FALSE(CFilePath::Exists(W(m_strFolder + "/nobak.bak")));
}

TEST_F(HostDrawingTest, ABadDrawingIsRefusedWithItsReasonAndTheHostGoesOn)
{
    struct Case
    {
        std::string name;
        std::string bytes;   // none: the file is missing
        const wchar_t* reason;
    };
    // Each name must be refused by OPEN with its path in the message; reason, when set, must
    // appear as well.
    const Case cases[] = {
        {"missing.dxf", "", nullptr},
        {"drawing.dwg", std::string("AC1015\0\0\0\0\0\0\x01\x02", 14), L"DWG"},
        {"corrupt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string path = m_strFolder + "/" + c.name;
        // Empty bytes mean the file is never written.
        if (!c.bytes.empty())
            CTestEnv::WriteFile(path, c.bytes);
        std::wstring out = Run(L"OPEN\n" + W(path) + L"\n(princ \"next\")\n");
        EXPECT_NE(out.find(L"无法打开图形“" + W(path) + L"”："), std::wstring::npos) << out;
        if (c.reason)
        {
            EXPECT_NE(out.find(c.reason), std::wstring::npos) << out;
        }
        EXPECT_NE(out.find(L"next"), std::wstring::npos) << out;
        // A refused open leaves no document and must not keep the file locked.
        EXPECT_EQ(acDocManager->documentCount(), 0) << c.name;
        // A missing file is exempt because OtherHolder could not open it.
        EXPECT_TRUE(c.bytes.empty() || IsFree(path)) << c.name;
    }
}

TEST_F(HostDrawingTest, ADrawingAnotherProcessHoldsIsReadOnlyAndSavesOnlyElsewhere)
{
    std::string a = Write("held.dxf", Sample());
    std::string before = CTestEnv::ReadFile(a);
    std::string other = Write("other.dxf", Sample());
    {
        // The lock is taken before OPEN, so the host finds the file held and opens it read-only.
        OtherHolder holder(a);
        ASSERT_TRUE(holder.IsHeld());
        std::wstring out = Run(L"OPEN\n" + W(a) + L"\n");
        EXPECT_NE(out.find(L"以只读方式打开"), std::wstring::npos) << out;
        ASSERT_NE(acDocManager->curDocument(), nullptr);
        EXPECT_TRUE(acDocManager->curDocument()->isReadOnly());
        out = Run(L"QSAVE\n");
        EXPECT_NE(out.find(L"无法保存图形“held.dxf”"), std::wstring::npos) << out;
        // The refused QSAVE leaves the file exactly as written.
        EXPECT_EQ(CTestEnv::ReadFile(a), before);

        // A file that another process holds is not saved over either.
        OtherHolder otherHolder(other);
        out = Run(L"SAVEAS\n" + W(other) + L"\n");
        EXPECT_NE(out.find(L"正被使用或不可写"), std::wstring::npos) << out;
    }
    // Both holders are released when the block ends. SAVEAS to a new name then makes the document
    // writable, and QSAVE works on the copy.
    std::string copy = m_strFolder + "/copy.dxf";
    Run(L"SAVEAS\n" + W(copy) + L"\n");
    AcApDocument* document = acDocManager->curDocument();
    EXPECT_EQ(document->fileName(), W(copy));
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_NE(Run(L"QSAVE\n").find(L"已保存"), std::wstring::npos);
    // The held original stays unchanged through all of this.
    EXPECT_EQ(CTestEnv::ReadFile(a), before);
}

// Opened for reading only, the drawing is shared with other readers (a side
// database reading it with "deny write") and is never saved over its file.
TEST_F(HostDrawingTest, ADrawingOpenedForReadingOnlySharesItsLock)
{
    std::string a = Write("shared.dxf", Sample());
    std::wstring error;
    // The last argument asks for a read-only open.
    AcApDocument* document = CHostDrawingFile::Open(Host(), W(a), error, true);
    ASSERT_NE(document, nullptr) << testing::PrintToString(error);
    EXPECT_TRUE(document->isReadOnly());

    int reader = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // A second shared lock is granted beside the host's, while an exclusive one below is not.
    EXPECT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    ::close(reader);
    OtherHolder writer(a);
    EXPECT_FALSE(writer.IsHeld());

    std::wstring saveError;
    // Save refuses the read-only document.
    EXPECT_FALSE(CHostDrawingFile::Save(Host(), *document, L"", saveError));
}

TEST_F(HostDrawingTest, ZoomExtentsStoresTheBoxAndTheViewGoesIntoTheDrawing)
{
    Fixture::Drawing drawing;
    drawing.model = Fixture::Join({Fixture::Line(0, 0, 10, 5), Fixture::Circle(8, 1, 1)});
    std::string a = Write("zoom.dxf", drawing);
    Run(L"OPEN\n" + W(a) + L"\nZOOM E\n");
    AcApDocument* document = acDocManager->curDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMIN")), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMAX")), AcGePoint3d(10, 5, 0));
    EXPECT_EQ(document->database()->extmax(), AcGePoint3d(10, 5, 0));
    // The view centre is the middle of the box from (0,0) to (10,5): (5, 2.5).
    EXPECT_EQ(document->GetViewCenter(), AcGePoint3d(5, 2.5, 0));
    EXPECT_DOUBLE_EQ(document->GetViewHeight(), 7.5);   // width 10 at 4:3
    // Saving, closing and reopening shows that the view and extents come from the file, not from
    // memory.
    Run(L"QSAVE\nCLOSE\nOPEN\n" + W(a) + L"\n");

    document = acDocManager->curDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetViewCenter(), AcGePoint3d(5, 2.5, 0));
    EXPECT_DOUBLE_EQ(document->GetViewHeight(), 7.5);
    EXPECT_EQ(document->database()->extmin(), AcGePoint3d(0, 0, 0));
    std::string out;
    if (Ezdxf(a, out))
    {
        EXPECT_NE(out.find("VIEW 5 2.5 7.5"), std::string::npos) << out;
    }
}

// Another program shows the stored height at the stored ratio: a drawing
// whose view had a narrower ratio than the host's window still shows the
// whole of its extents after ZOOM E.
TEST_F(HostDrawingTest, ZoomExtentsWritesTheRatioItsHeightWasFittedFor)
{
    Fixture::Drawing drawing;
    drawing.model = Fixture::Line(0, 0, 100, 10);
    std::string bytes = Fixture::R2000(drawing);
    // The search starts at *Active, so only that viewport's ratio of 1.5 is replaced by 1.14; 6 is
    // the length of the matched text.
    const size_t ratio = bytes.find("\n1.5\r\n", bytes.find("*Active"));
    ASSERT_NE(ratio, std::string::npos);
    bytes.replace(ratio, 6, "\n1.14\r\n");
    std::string a = m_strFolder + "/narrow.dxf";
    CTestEnv::WriteFile(a, bytes);
    Run(L"OPEN\n" + W(a) + L"\nZOOM E\nQSAVE\nCLOSE\n");

    std::wstring error;
    // Reopened read-only, the drawing is read exactly as QSAVE wrote it.
    AcApDocument* document = CHostDrawingFile::Open(Host(), W(a), error, true);
    ASSERT_NE(document, nullptr) << CCodePage::Utf8(error);
    AcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, document->database()->getRecordId(AcDb::kVportTable, L"*ACTIVE"),
                             AcDb::kForRead),
              Acad::eOk);
    const CDxfObject* tags = record->tags();
    // Group codes 40 and 41 are the stored view height and ratio.
    const double height = tags->GetReal(tags->Find(40));
    const double aspect = tags->GetReal(tags->Find(41));
    record->close();
    // The line spans 100 by 10. At ratio 1.14 the height must be at least about 87.7 for the whole
    // width to show, which is height times aspect ≥ 100.
    EXPECT_GE(height * aspect, 100.0 - 1e-9);
    EXPECT_GE(height, 10.0);
}

// Entities known only by their own points are boxed by them: ZOOM E holds
// them, and a window around them takes them.
TEST_F(HostDrawingTest, WindowsAndZoomExtentsTakeEntitiesBoxedByTheirOwnPoints)
{
    // Each fixture entity comes with the box its own points span. ZOOM E must reproduce that box,
    // and a window 0.01 larger on every side must take exactly that entity.
    for (const Fixture::OwnPointsEntity& e : Fixture::OwnPointsEntities())
    {
        SCOPED_TRACE(e.type);
        Fixture::Drawing drawing;
        drawing.model = e.tags;
        const std::string path = Write(std::string(e.type) + ".dxf", drawing);
        const std::wstring log = Run(L"OPEN\n" + W(path) + L"\nZOOM E\n");
        EXPECT_EQ(log.find(L"图形范围为空"), std::wstring::npos) << CCodePage::Utf8(log);
        const AcGePoint3d min = std::get<AcGePoint3d>(Var(L"EXTMIN"));
        const AcGePoint3d max = std::get<AcGePoint3d>(Var(L"EXTMAX"));
        EXPECT_NEAR(min.x, e.x0, 1e-9);
        EXPECT_NEAR(min.y, e.y0, 1e-9);
        EXPECT_NEAR(max.x, e.x1, 1e-9);
        EXPECT_NEAR(max.y, e.y1, 1e-9);

        ads_point first = {e.x0 - 0.01, e.y0 - 0.01, 0};
        ads_point second = {e.x1 + 0.01, e.y1 + 0.01, 0};
        ads_name ss;
        ASSERT_EQ(acedSSGet(L"W", first, second, nullptr, ss), RTNORM);
        int length = 0;
        EXPECT_EQ(acedSSLength(ss, &length), RTNORM);
        EXPECT_EQ(length, 1);
        acedSSFree(ss);
        // Closing leaves no document, so the next type's drawing opens alone.
        Run(L"CLOSE\n");
    }
}

// A picture clipped shows only the part inside its clip boundary: ZOOM E
// fits that part, and a window around it takes the picture.
TEST_F(HostDrawingTest, AClippedPictureIsTakenByAWindowAroundWhatItShows)
{
    Fixture::Drawing drawing;
    // The expected box matches the clip corners read as pixel centres counted down from the top of
    // the 80-pixel-high image. That gives x 9.5+0.5 = 10 and 29.5+0.5 = 30, and y 80−(49.5+0.5) =
    // 30 and 80−(19.5+0.5) = 60.
    drawing.model = {{0, "IMAGE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbRasterImage"}, {10, "0"}, {20, "0"},
                     {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "1"}, {32, "0"}, {13, "100"},
                     {23, "80"}, {70, "7"}, {280, "1"}, {71, "1"}, {91, "2"}, {14, "9.5"}, {24, "19.5"},
                     {14, "29.5"}, {24, "49.5"}};
    Run(L"OPEN\n" + W(Write("clipped.dxf", drawing)) + L"\nZOOM E\n");
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMIN")), AcGePoint3d(10, 30, 0));
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMAX")), AcGePoint3d(30, 60, 0));
    // The window is one unit larger than the clipped box and lies far inside the unclipped 100 by
    // 80 image, so it takes the picture only if the clip is honoured.
    ads_point first = {9, 29, 0};
    ads_point second = {31, 61, 0};
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"W", first, second, nullptr, ss), RTNORM);
    acedSSFree(ss);
}

// A new document's drawing is metric, views the A3 sheet and is whole for
// an independent reader.
TEST_F(HostDrawingTest, TheBlankDrawingIsMetricAndWhole)
{
    std::wstring error;
    // 1e20 in every coordinate is the empty-extents state that a new drawing starts in.
    std::shared_ptr<AcDbDatabase> db = CHostBlankDrawing::Create(L"blank.dxf", error);
    ASSERT_TRUE(db) << CCodePage::Utf8(error);
    EXPECT_EQ(db->getIntVar("$INSUNITS"), 4);
    EXPECT_EQ(db->getIntVar("$MEASUREMENT"), 1);
    EXPECT_EQ(db->extmin(), AcGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(db->getPointVar("$LIMMAX"), AcGePoint3d(420, 297, 0));
    EXPECT_EQ(db->layoutManager().countLayouts(), 2);
    AcApDocument document(L"blank.dxf", db);
    // The view centres on the 420 by 297 limits, (210, 148.5), with the sheet's full height of
    // 297.
    EXPECT_EQ(document.GetViewCenter(), AcGePoint3d(210, 148.5, 0));
    EXPECT_DOUBLE_EQ(document.GetViewHeight(), 297);

    std::string path = m_strFolder + "/blank.dxf";
    ASSERT_EQ(db->saveAs(W(path)), Acad::eOk);
    std::string out;
    if (Ezdxf(path, out))
    {
        // The first ezdxf line must report no audit errors.
        EXPECT_EQ(out.substr(0, out.find('\n')), "OK 0") << out;
        EXPECT_NE(out.find("VIEW 210 148.5 297"), std::string::npos) << out;
    }
}

// LibreDWG's R14 conversions name model space's record "*U": ZOOM E finds
// model space through its layout and its BLOCK, and the drawing it saves
// is as whole for an independent reader as the one it read.
TEST_F(HostDrawingTest, ZoomExtentsFindsAModelSpaceItsWriterMisnamed)
{
    Fixture::Drawing drawing;
    drawing.model = Fixture::Join({Fixture::Line(0, 0, 10, 5), Fixture::Circle(8, 1, 1)});
    // The misnamed text is kept, so the saved drawing can be judged against what was read.
    const std::string before = Fixture::MisnamedSpaces(Fixture::R2000(drawing));
    std::string a = m_strFolder + "/libredwg.dxf";
    CTestEnv::WriteFile(a, before);
    std::wstring log = Run(L"OPEN\n" + W(a) + L"\nZOOM E\n");
    EXPECT_EQ(log.find(L"图形范围为空"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMIN")), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMAX")), AcGePoint3d(10, 5, 0));
    AcDbDatabase* db = acDocManager->curDocument()->database();
    // Both entities are still reached through the misnamed record.
    EXPECT_EQ(ModelIds(*db).size(), 2u);
    Fixture::ExpectEzdxfClean(*db, before, "libredwg.dxf");
}

TEST_F(HostDrawingTest, ZoomExtentsOfAnEmptySpaceKeepsTheEmptyState)
{
    std::string a = Write("empty.dxf", {});
    Run(L"OPEN\n" + W(a) + L"\n");
    // EXTMIN is set by hand so the check can see that ZOOM E of an empty space writes the empty
    // state over it.
    ASSERT_TRUE(Host().GetSysVars().Set(L"EXTMIN", AcGePoint3d(1, 1, 0)));
    EXPECT_NE(Run(L"ZOOM E\n").find(L"图形范围为空"), std::wstring::npos);
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMIN")), AcGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMAX")), AcGePoint3d(-1e20, -1e20, -1e20));
}

TEST_F(HostDrawingTest, APlugInCommandChangesATextThatIsSavedAndReadBack)
{
    std::string a = Write("text.dxf", Sample());
    std::string out = m_strFolder + "/changed.dxf";
    ASSERT_TRUE(acrxDynamicLinker->loadModule(CCodePage::Wide(TEST_PLUGIN)));
    Run(L"OPEN\n" + W(a) + L"\n");
    std::vector<AcDbObjectId> ids = ModelIds(*acDocManager->curDocument()->database());
    ASSERT_EQ(ids.size(), 2u);
    // The command takes a handle in hex; ids[1] is Sample's text and ids[0] its line.
    std::wstring handle = CStrUtil::Format(L"%X", static_cast<unsigned>(ids[1].handle()));
    // TESTTEXT reads the handle and then the new string; SAVEAS writes to another file, which is
    // read back below.
    std::wstring log = Run(L"TESTTEXT\n" + handle + L"\n新的 文字\nSAVEAS\n" + W(out) + L"\n");
    EXPECT_NE(log.find(L"TEXT 0"), std::wstring::npos) << log;
    // A pick that is no text is refused by the plug-in's open.
    handle = CStrUtil::Format(L"%X", static_cast<unsigned>(ids[0].handle()));
    EXPECT_EQ(Run(L"TESTTEXT\n" + handle + L"\nx\n").find(L"TEXT 0"), std::wstring::npos);
    acrxDynamicLinker->unloadModule(CCodePage::Wide(TEST_PLUGIN));

    AcDbDatabase saved;
    ASSERT_EQ(saved.readDwgFile(W(out)), Acad::eOk);
    AcDbText* text = nullptr;
    // at(1) throws instead of reading past the end if the saved model space lost an entity.
    ASSERT_EQ(acdbOpenObject(text, ModelIds(saved).at(1), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(text->textString(), L"新的 文字");
    text->close();
    std::string probe;
    if (Ezdxf(out, probe))
    {
        EXPECT_NE(probe.find("OK 0"), std::string::npos) << probe;
        // The non-ASCII text must read the same in an independent reader.
        EXPECT_NE(probe.find("TEXT 新的 文字"), std::string::npos) << probe;
    }
}
}

// A path that is no regular file is refused at once by every way a drawing
// is opened (a FIFO would block an open for reading) and by every way one
// is saved, with what it is; nothing there changes and the host goes on.
TEST_F(HostDrawingTest, APathThatIsNoRegularFileIsRefusedWithItsReason)
{
    std::string fifo = m_strFolder + "/pipe.dxf";
    // Three kinds of path that are not regular files: a FIFO, a directory named like a drawing,
    // and a character device.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string folder = m_strFolder + "/folder.dxf";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")})
    {
        SCOPED_TRACE(path);
        std::wstring out = Run(L"OPEN\n" + W(path) + L"\n(princ \"next\")\n");
        EXPECT_NE(out.find(L"无法打开图形"), std::wstring::npos) << out;
        EXPECT_NE(out.find(L"next"), std::wstring::npos) << out;
        for (bool readOnly : {true, false})
        {
            std::wstring error;
            // Both the read-only and the writable open must refuse, saying the path is not a
            // regular file.
            EXPECT_EQ(CHostDrawingFile::Open(Host(), W(path), error, readOnly), nullptr);
            EXPECT_NE(error.find(L"不是普通文件"), std::wstring::npos) << testing::PrintToString(error);
        }
        for (AcDb::ShareMode mode : {AcDb::kShareDenyWrite, AcDb::kShareDenyNone})
        {
            AcDbDatabase side;
            // Side databases refuse it as well, whichever share mode they read with.
            EXPECT_NE(side.readDwgFile(W(path), mode), Acad::eOk);
        }
        EXPECT_EQ(acDocManager->documentCount(), 0);
    }

    std::string a = Write("a.dxf", Sample());
    Run(L"OPEN\n" + W(a) + L"\n");
    // The same kinds of path as save targets, plus two more devices; the save must neither replace
    // nor write through any of them.
    for (const std::string& target : {fifo, folder, std::string("/dev/null"), std::string("/dev/full")})
    {
        SCOPED_TRACE(target);
        struct stat before {}, after {};
        // A target this system lacks is skipped.
        if (lstat(target.c_str(), &before) != 0)
            continue;
        std::wstring out = Run(L"SAVEAS\n" + W(target) + L"\n");
        EXPECT_NE(out.find(L"不是普通文件"), std::wstring::npos) << out;
        ASSERT_EQ(lstat(target.c_str(), &after), 0);
        // The same inode and mode show the path was neither replaced by a new file nor changed in
        // kind.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // A refused SAVEAS leaves the document named a.dxf.
        EXPECT_EQ(acDocManager->curDocument()->fileName(), W(a));
    }

    // Nor is a FIFO where the backup goes replaced by the backup.
    ASSERT_TRUE(Host().GetSysVars().Set(L"ISAVEBAK", short(1)));
    // The message must name the kind of file found at the backup's place, and the FIFO must
    // remain.
    ASSERT_EQ(mkfifo((m_strFolder + "/a.bak").c_str(), 0600), 0);
    std::wstring out = Run(L"QSAVE\n");
    EXPECT_NE(out.find(L"不是普通文件，而是命名管道"), std::wstring::npos) << out;
    struct stat bak {};
    ASSERT_EQ(lstat((m_strFolder + "/a.bak").c_str(), &bak), 0);
    EXPECT_TRUE(S_ISFIFO(bak.st_mode));
}

// ZOOM E of blocks nested past the bound says so and keeps the view and the
// stored extents; 3^40 paths of references are boxed at once.
TEST_F(HostDrawingTest, ZoomExtentsOfPathologicalNestingEndsWithTheBoxOrTheReason)
{
    auto block = [](const std::string& name, const Fixture::Tags& entities) {
        Fixture::Block b;
        b.name = name;
        b.entities = entities;
        return b;
    };
    Fixture::Drawing deep;
    Fixture::Drawing wide;
    deep.blocks.push_back(block("C0", Fixture::Line(0, 0, 1, 1)));
    wide.blocks.push_back(block("W0", Fixture::Line(0, 0, 1, 1)));
    // deep: C0 holds a line and each Ci inserts C(i−1) once, so C2000 nests 2000 levels, past the
    // bound the host reports.
    for (int i = 1; i <= 2000; ++i)
        deep.blocks.push_back(block("C" + std::to_string(i), Fixture::Insert("C" + std::to_string(i - 1), 1, 0)));
    // wide: each Wi inserts W(i−1) three times, at x 0, 1 and 2, so W40 stands for 3^40 copies of
    // the line. The rightmost copy lies at x 2×40 = 80 plus the line's width of 1, which gives the
    // expected EXTMAX of (81, 1).
    for (int i = 1; i <= 40; ++i)
    {
        std::string below = "W" + std::to_string(i - 1);
        wide.blocks.push_back(block("W" + std::to_string(i), Fixture::Join({Fixture::Insert(below, 0, 0),
                                                                             Fixture::Insert(below, 1, 0),
                                                                             Fixture::Insert(below, 2, 0)})));
    }
    deep.model = Fixture::Insert("C2000", 0, 0);
    wide.model = Fixture::Insert("W40", 0, 0);

    Run(L"OPEN\n" + W(Write("deep.dxf", deep)) + L"\n");
    // EXTMIN is set first, so the check can see that the refused ZOOM E kept it.
    ASSERT_TRUE(Host().GetSysVars().Set(L"EXTMIN", AcGePoint3d(1, 1, 0)));
    std::wstring out = Run(L"ZOOM E\n(princ \"next\")\n");
    EXPECT_NE(out.find(L"块的嵌套超过 1000 层"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"next"), std::wstring::npos) << out;
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMIN")), AcGePoint3d(1, 1, 0));

    Run(L"OPEN\n" + W(Write("wide.dxf", wide)) + L"\nZOOM E\n");
    EXPECT_EQ(std::get<AcGePoint3d>(Var(L"EXTMAX")), AcGePoint3d(81, 1, 0));
}
