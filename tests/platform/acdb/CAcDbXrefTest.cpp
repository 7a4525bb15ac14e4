// External references resolve when their drawing is read: through the
// stored path (written on Windows with backslashes, or naming a drive that
// does not exist here), then the drawing's own folder; nested references
// resolve in turn; a missing drawing or a cycle leaves an empty block and a
// report, never a failed read.
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using F = CAcDbFixture;

// An external reference block: flag 4, no entities of its own, and the stored path as given.
F::Block Xref(const std::string& name, const std::string& path)
{
    return {name, {}, 0, 0, 4, path};
}

void Write(const std::string& path, const F::Drawing& d)
{
    // Parent folders are made first, since the tests write into plans/ and xrefs/ under a new
    // root.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    CTestEnv::WriteFile(path, F::R2000(d));
}

F::Drawing WithXrefs(std::vector<F::Block> xrefs, F::Tags model = {})
{
    F::Drawing d;
    d.blocks = std::move(xrefs);
    d.model = std::move(model);
    return d;
}

// Counts the entities in a block by stepping its iterator; a block that cannot be opened counts as
// 0, the same as an empty one.
size_t Count(AcDbObjectId block)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
        return 0;
    size_t n = 0;
    for (auto it = record->newIterator(); !it->done(); it->step())
        ++n;
    record->close();
    return n;
}

bool Reports(const AcDbDatabase& db, const std::wstring& what)
{
    // Matches a substring of any report line, so the expected text can leave out the rest of the
    // line.
    for (const std::wstring& line : db.xrefReport())
        if (line.find(what) != std::wstring::npos)
            return true;
    return false;
}

// Collects the whole report as text, to show it when an expectation fails.
std::string Reported(const AcDbDatabase& db)
{
    std::string text;
    for (const std::wstring& line : db.xrefReport())
        text += CCodePage::Utf8(line) + "\n";
    return text;
}

// A project folder: the host drawing in plans/, references in xrefs/ and
// beside the host.
struct Project
{
    // Each Project gets a fresh root, so tests do not share files.
    std::string root = CTestEnv::NewFolder("xref");
    std::string host = root + "/plans/host.dxf";

    Project()
    {
        F::Drawing frame;
        frame.model = F::Join({F::Line(0, 0, 420, 0), F::Line(420, 0, 420, 297)});
        frame.blocks = {Xref("INNER", "inner.dxf")};
        Write(root + "/xrefs/tk.dxf", frame);
        F::Drawing inner;
        inner.model = F::Circle(0, 0, 5);
        Write(root + "/xrefs/inner.dxf", inner);
        // frame.dxf in plans/ holds the inner circle, so TK2, whose stored drive path does not
        // exist here, resolves by its file name in the host's own folder.
        Write(root + "/plans/frame.dxf", inner);
        // a.dxf references b.dxf, and b.dxf references a.dxf back, which makes a cycle below the
        // host.
        Write(root + "/xrefs/a.dxf", WithXrefs({Xref("B", "b.dxf")}, F::Circle(0, 0, 1)));
        Write(root + "/xrefs/b.dxf", WithXrefs({Xref("A", "a.dxf")}));
        // TK and GONE use backslash paths, TK2 a drive path, SELF the host itself, and CYC a
        // forward-slash path; only TK is inserted, at (1000, 0).
        Write(host, WithXrefs({Xref("TK", "..\\xrefs\\tk.dxf"), Xref("TK2", "C:\\PROJ\\frame.dxf"),
                               Xref("GONE", "..\\xrefs\\missing.dxf"), Xref("SELF", "host.dxf"),
                               Xref("CYC", "../xrefs/a.dxf")},
                              F::Insert("TK", 1000, 0)));
    }
};
}

TEST(AcDbXrefTest, StoredPathsAndTheDrawingsFolderResolve)
{
    Project project;
    AcDbDatabase host;
    ASSERT_EQ(host.readDwgFile(CFilePath::FromNative(project.host)), Acad::eOk) << Reported(host);
    AcDbObjectId tk = host.getRecordId(AcDb::kBlockTable, L"TK");
    AcDbObjectId tk2 = host.getRecordId(AcDb::kBlockTable, L"TK2");
    EXPECT_EQ(host.xrefStatus(tk), AcDb::kXrfResolved);
    EXPECT_EQ(host.xrefStatus(tk2), AcDb::kXrfResolved);
    EXPECT_EQ(host.xrefStatus(host.modelSpaceId()), AcDb::kXrfNotAnXref);
    // TK holds the frame's two lines, and TK2 holds the one circle from plans/frame.dxf.
    EXPECT_EQ(Count(tk), 2u);
    EXPECT_EQ(Count(tk2), 1u);

    // A resolved reference keeps its own database, where its nested reference is resolved in turn.
    AcDbDatabase* frame = host.xrefDatabase(tk);
    ASSERT_NE(frame, nullptr);
    AcDbObjectId inner = frame->getRecordId(AcDb::kBlockTable, L"INNER");
    EXPECT_EQ(frame->xrefStatus(inner), AcDb::kXrfResolved);
    EXPECT_EQ(Count(inner), 1u);

    // A reference of the frame is boxed by the frame drawing's model space.
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, host.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbExtents box;
    EXPECT_EQ(model->getGeomExtents(box), Acad::eOk);
    model->close();
    // The frame's lines run from x 0 to 420 and up to y 297; inserted at x 1000, they span 1000 to
    // 1420, and INNER is never inserted in the frame's model space.
    EXPECT_EQ(box.minPoint().x, 1000.0);
    EXPECT_EQ(box.maxPoint().x, 1420.0);
    EXPECT_EQ(box.maxPoint().y, 297.0);
}

TEST(AcDbXrefTest, MissingAndCyclicReferencesAreReportedEmptyBlocks)
{
    Project project;
    AcDbDatabase host;
    ASSERT_EQ(host.readDwgFile(CFilePath::FromNative(project.host)), Acad::eOk);
    AcDbObjectId gone = host.getRecordId(AcDb::kBlockTable, L"GONE");
    AcDbObjectId self = host.getRecordId(AcDb::kBlockTable, L"SELF");
    EXPECT_EQ(host.xrefStatus(gone), AcDb::kXrfFileNotFound);
    EXPECT_EQ(Count(gone), 0u);
    EXPECT_EQ(host.xrefDatabase(gone), nullptr);
    // The report quotes the stored path as written, backslashes included.
    EXPECT_TRUE(Reports(host, L"GONE: no drawing at ..\\xrefs\\missing.dxf")) << Reported(host);

    // SELF names the host itself, so reading it would loop; it is left unresolved and empty.
    EXPECT_EQ(host.xrefStatus(self), AcDb::kXrfUnresolved);
    EXPECT_EQ(Count(self), 0u);
    EXPECT_TRUE(Reports(host, L"SELF: reference cycle")) << Reported(host);

    // host -> a -> b -> a: a and b open, b's reference back to a does not.
    AcDbObjectId cyc = host.getRecordId(AcDb::kBlockTable, L"CYC");
    ASSERT_EQ(host.xrefStatus(cyc), AcDb::kXrfResolved);
    AcDbDatabase* a = host.xrefDatabase(cyc);
    AcDbDatabase* b = a->xrefDatabase(a->getRecordId(AcDb::kBlockTable, L"B"));
    ASSERT_NE(b, nullptr);
    // The cycle is cut at the first repeat: b's reference back to a is left unresolved, and the
    // report spells out the whole chain.
    EXPECT_EQ(b->xrefStatus(b->getRecordId(AcDb::kBlockTable, L"A")), AcDb::kXrfUnresolved);
    EXPECT_TRUE(Reports(host, L"CYC -> external reference B -> external reference A: reference cycle"))
        << Reported(host);
}

TEST(AcDbXrefTest, ADrawingReadFromMemoryResolvesOnlyAbsolutePaths)
{
    Project project;
    std::string absolute = project.root + "/xrefs/tk.dxf";
    AcDbDatabase db;
    // Read from bytes under a bare name, the drawing has no folder: the absolute path resolves,
    // and the relative one is not found.
    ASSERT_EQ(db.readDxfBytes(F::R2000(WithXrefs({Xref("ABS", absolute), Xref("REL", "tk.dxf")})), L"mem.dxf"),
              Acad::eOk);
    EXPECT_EQ(db.xrefStatus(db.getRecordId(AcDb::kBlockTable, L"ABS")), AcDb::kXrfResolved);
    EXPECT_EQ(db.xrefStatus(db.getRecordId(AcDb::kBlockTable, L"REL")), AcDb::kXrfFileNotFound);
}
