// The external reference job against a real cadhost with the built plug-in:
// binding both ways and detaching on the drawings
// tests/data/xref/make_xref.py makes, and a table of path and reference
// operations on drawings whose references were saved on Windows.
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include "CJobHostTest.h"
#include <jobs/CXrefJob.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace
{
using F = CAcDbFixture;

// A job whose store is its parameters: the profile forgets the last run's.
struct CTestXrefJob : CXrefJob
{
    // Deletes each parameter value from the job's store as it is made, so a case starts from the
    // defaults and not from values an earlier run wrote to the profile; result values are left
    // alone.
    CTestXrefJob()
    {
        for (const CProfileField* row : kXrefProfile.Parameters())
            DeleteValue(row->Name());
    }
};

class JobXrefTest : public CJobHostTest
{
protected:
    // The fixture drawings in a folder of their own; its path.
    std::wstring Made(const std::string& name)
    {
        // Each call gets a folder of its own under the test folder, so the two copies of the
        // fixture drawings are changed independently.
        std::string folder = CFilePath::Native(m_strFolder) + "/" + name;
        // An empty path is the signal callers read as ezdxf being unavailable, and they skip the
        // test on it.
        if (!F::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("xref/make_xref.py")), folder))
            return L"";
        return CFilePath::FromNative(folder);
    }

    // Clears the file list and the sink before lending the job, so the returned rows are this
    // run's alone; every run must leave no document open in the host.
    std::vector<std::wstring> RunOver(CXrefJob& job, const std::vector<std::wstring>& paths)
    {
        m_files.clear();
        m_fakes.m_sink.m_lines.clear();
        for (const std::wstring& path : paths)
            m_files.emplace_back(CFilePath::GetFolder(path), CFilePath::GetFileName(path));
        Lend(job);
        EXPECT_TRUE(job.Run());
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
        return m_fakes.m_sink.m_lines;
    }

    // The script goes inside single quotes on the command line, so it may only use double quotes;
    // stderr is merged, so a Python error shows up in the compared text.
    static std::string Ezdxf(const std::wstring& path, const std::string& script)
    {
        return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); " +
                                       script + "' '" + CFilePath::Native(path) + "' 2>&1");
    }

    // A box left default-constructed comes back when the drawing cannot be read or model space
    // cannot be opened.
    static AcDbExtents ModelExtents(const std::wstring& path)
    {
        AcDbDatabase db;
        AcDbExtents box;
        AcDbBlockTableRecord* model = nullptr;
        if (db.readDwgFile(path) == Acad::eOk && acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) == Acad::eOk)
        {
            model->getGeomExtents(box);
            model->close();
        }
        return box;
    }

    // Drops each audit line's text before its first space (the file name), so every expected line
    // starts with a space, as in " OK 0 ".
    static std::string Audit(const std::vector<std::wstring>& paths)
    {
        std::vector<std::string> files, lines;
        for (const std::wstring& path : paths)
            files.push_back(CFilePath::Native(path));
        EXPECT_TRUE(F::Ezdxf("audit", files, lines));
        std::string all;
        for (const std::string& line : lines)
            all += line.substr(line.find(' ')) + "\n";
        return all;
    }
};

// Block names, layer names with their colours and style names, sorted, and
// whether any block is still an external reference.
const char* const kNames =
    "print(sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")), "
    "sorted(l.dxf.name + \":\" + str(l.color) for l in d.layers), sorted(s.dxf.name for s in d.styles), "
    "any(b.block.dxf.flags & 4 for b in d.blocks))";
}

TEST_F(JobXrefTest, BindBothWaysAndWhatCannotBeBoundStaysAsItWas)
{
    // Two separate copies are made because each binding run rewrites the host it works on.
    const std::wstring bind = Made("bind");
    const std::wstring insert = Made("insert");
    if (bind.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::wstring host = bind + L"/a/host.dxf", taken = bind + L"/a/taken.dxf", lost = bind + L"/a/lost.dxf",
                       old = bind + L"/a/old.dxf", inserted = insert + L"/a/host.dxf";
    // Taken from the host before any binding, so the later comparison shows that both ways of
    // binding keep the model geometry where it was.
    const AcDbExtents extents = ModelExtents(host);
    // The refused drawings' bytes are kept to prove they are closed unsaved.
    const std::string lostBytes = CTestEnv::ReadFile(CFilePath::Native(lost));
    const std::string oldBytes = CTestEnv::ReadFile(CFilePath::Native(old));
    const std::wstring done = L"找到参照1个，修改参照1个；修改参照引用0个";
    const std::wstring refused = L"找到参照1个，修改参照0个；修改参照引用0个";

    CTestXrefJob prefixed;
    prefixed.m_values.Set(kXrefProfile.Field(L"XrefDo"), 5);
    // Host and taken bind (status 3); lost and old are refused (status 2), and the summary counts
    // only the two that bound.
    EXPECT_EQ(RunOver(prefixed, {host, taken, lost, old}),
              CFakeSink::Run({{3, done}, {3, done}, {2, refused}, {2, refused}}));
    EXPECT_EQ(prefixed.m_strSummary, L"执行外部参照操作的文件有2个，共完成2次操作");
    CTestXrefJob asInserted;
    asInserted.m_values.Set(kXrefProfile.Field(L"XrefDo"), 6);
    // The second copy's host is bound the other way, the one the test names as inserted.
    EXPECT_EQ(RunOver(asInserted, {inserted}), CFakeSink::Run({{3, done}}));

    // Bound names carry the X$0$ or Y$0$ prefix, and the last False shows no block keeps the
    // external-reference flag.
    EXPECT_EQ(Ezdxf(host, kNames),
              "['HOLDER', 'X', 'X$0$B', 'X$0$Y', 'Y$0$C'] ['0:7', 'Defpoints:7', 'WALL:5', 'X$0$WALL:1', "
              "'Y$0$GRID:3'] ['Standard', 'X$0$HZ'] False\n");
    // X$0$WALL already exists in this drawing with colour 2, so the bound layer has to take the
    // next number, X$1$WALL.
    EXPECT_NE(Ezdxf(taken, kNames).find("'X$0$WALL:2', 'X$1$WALL:1'"), std::string::npos) << Ezdxf(taken, kNames);
    // Bound this way, the referenced names arrive without any prefix.
    EXPECT_EQ(Ezdxf(inserted, kNames),
              "['B', 'C', 'HOLDER', 'X', 'Y'] ['0:7', 'Defpoints:7', 'GRID:3', 'WALL:5'] ['HZ', 'Standard'] False\n");
    for (const std::wstring& path : {host, inserted})
    {
        AcDbExtents bound = ModelExtents(path);
        EXPECT_TRUE(bound.minPoint().isEqualTo(extents.minPoint()) && bound.maxPoint().isEqualTo(extents.maxPoint()));
    }
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(lost)), lostBytes);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(old)), oldBytes);
    EXPECT_EQ(Audit({host, taken, inserted}), " OK 0 \n OK 0 \n OK 0 \n");
}

TEST_F(JobXrefTest, DetachLeavesNothingOfTheReference)
{
    const std::wstring folder = Made("detach");
    if (folder.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::wstring host = folder + L"/a/host.dxf";
    CTestXrefJob job;
    job.m_values.Set(kXrefProfile.Field(L"XrefDo"), 7);
    EXPECT_EQ(RunOver(job, {host}), CFakeSink::Run({{3, L"找到参照1个，修改参照1个；修改参照引用0个"}}));
    // References anywhere, the block, group members.
    EXPECT_EQ(Ezdxf(host, "print(sum(1 for b in d.blocks for e in b if e.dxftype() == \"INSERT\" and "
                          "e.dxf.name == \"X\"), \"X\" in d.blocks, [len(g) for n, g in d.groups], "
                          "[e.dxftype() for n, g in d.groups for e in g])"),
              "0 False [1] ['LINE']\n");
    // The detached drawing still passes ezdxf's audit with no problems.
    EXPECT_EQ(Audit({host}), " OK 0 \n");
}

// Drawings whose references F and G were saved on Windows (G never
// selected: the rule picks the name F), each run alone.
TEST_F(JobXrefTest, PathsAndReferencesAsTheOperationSays)
{
    // Every case's drawing goes under proj/a, so relative results such as "../Xref/F.dxf" are
    // measured from there.
    const std::wstring project = m_strFolder + L"/proj";
    struct Case
    {
        const char* name;
        // Backslash paths are written as they were saved on Windows.
        std::string path;                 // F's saved path
        int operation;
        std::wstring newFile;
        std::function<void(CXrefJob&)> set;
        std::wstring row;
        std::string stored;               // F's path afterwards
        // Compared with the first INSERT of model space, which is always the reference of F at 10,
        // 20.
        std::string insert;               // the first reference of F: "x y rotation sx sy sz"
    } cases[] = {
        {"file name", "..\\XREF\\F.dwg", 0, L"", nullptr, L"找到参照1个，修改参照1个；修改参照引用0个", "F.dwg",
         "10 20 0 1 1 1"},
        {"a bare name stays", "F.dwg", 0, L"", nullptr, L"找到参照1个，修改参照0个；修改参照引用0个", "F.dwg",
         "10 20 0 1 1 1"},
        {"relative", CFilePath::Native(project) + "/Xref/F.dxf", 1, L"", nullptr,
         L"找到参照1个，修改参照1个；修改参照引用0个", "../Xref/F.dxf", "10 20 0 1 1 1"},
        {"relative from a drive", "C:\\PROJ\\XREF\\F.DWG", 1, L"", nullptr,
         L"找到参照1个，修改参照0个；修改参照引用0个", "C:\\PROJ\\XREF\\F.DWG", "10 20 0 1 1 1"},
        {"new file as written", "..\\x\\f.dwg", 2, L"/Lib/Frames/New F.dxf", nullptr,
         L"找到参照1个，修改参照1个；修改参照引用0个", "/Lib/Frames/New F.dxf", "10 20 0 1 1 1"},
        {"new file made relative", "..\\x\\f.dwg", 3, project + L"/Lib/G.dxf", nullptr,
         L"找到参照1个，修改参照1个；修改参照引用0个", "../Lib/G.dxf", "10 20 0 1 1 1"},
        {"new file on a drive", "..\\x\\f.dwg", 3, L"D:\\LIB\\G.DWG", nullptr,
         L"找到参照1个，修改参照0个；修改参照引用0个", "..\\x\\f.dwg", "10 20 0 1 1 1"},
        {"no new file", "..\\x\\f.dwg", 4, L"", nullptr, L"找到参照1个，修改参照0个；修改参照引用0个", "..\\x\\f.dwg",
         "10 20 0 1 1 1"},
        {"move, scale and turn to", "..\\x\\f.dwg", 8, L"",
         [](CXrefJob& job) {
             // From 10, 20, a move of 5, -5 gives 15, 15; the ticked scales give 2 1 3; a turn of
             // 90 with RoateType 1 ends at -90. Both inserts of F count, making 2.
             job.m_values.Set(kXrefProfile.Field(L"MoveXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"ScaleXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"RoateXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"MoveX"), L"5");
             job.m_values.Set(kXrefProfile.Field(L"MoveY"), L"-5");
             job.m_values.Set(kXrefProfile.Field(L"ScaleX"), L"2");
             job.m_values.Set(kXrefProfile.Field(L"ScaleZ"), L"3");
             job.m_values.Set(kXrefProfile.Field(L"RoateType"), 1);
             job.m_values.Set(kXrefProfile.Field(L"RoateValue"), L"90");
         },
         L"找到参照1个，修改参照0个；修改参照引用2个", "..\\x\\f.dwg", "15 15 -90 2 1 3"},
        {"move to, set the scale, turn by", "..\\x\\f.dwg", 8, L"",
         [](CXrefJob& job) {
             // Here the move is to x 1 with no y, giving 1, 0; the scales are set to 0.5 each; a
             // turn by 30 from 0 leaves 30.
             job.m_values.Set(kXrefProfile.Field(L"MoveXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"ScaleXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"RoateXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"MoveType"), 1);
             job.m_values.Set(kXrefProfile.Field(L"ScaleType"), 1);
             job.m_values.Set(kXrefProfile.Field(L"MoveX"), L"1");
             job.m_values.Set(kXrefProfile.Field(L"ScaleX"), L"0.5");
             job.m_values.Set(kXrefProfile.Field(L"ScaleY"), L"0.5");
             job.m_values.Set(kXrefProfile.Field(L"ScaleZ"), L"0.5");
             job.m_values.Set(kXrefProfile.Field(L"RoateDirect"), 1);
             job.m_values.Set(kXrefProfile.Field(L"RoateValue"), L"30");
         },
         L"找到参照1个，修改参照0个；修改参照引用2个", "..\\x\\f.dwg", "1 0 30 0.5 0.5 0.5"},
        {"a zero scale changes no reference", "..\\x\\f.dwg", 8, L"",
         [](CXrefJob& job) {
             // A scale X of 0 leaves both references untouched, the move of 100 included, so the
             // insert stays at 10 20.
             job.m_values.Set(kXrefProfile.Field(L"MoveXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"ScaleXref"), 1);
             job.m_values.Set(kXrefProfile.Field(L"MoveX"), L"100");
             job.m_values.Set(kXrefProfile.Field(L"ScaleType"), 1);
             job.m_values.Set(kXrefProfile.Field(L"ScaleX"), L"0");
         },
         L"找到参照1个，修改参照0个；修改参照引用0个", "..\\x\\f.dwg", "10 20 0 1 1 1"},
        {"nothing ticked", "..\\x\\f.dwg", 8, L"", nullptr, L"找到参照1个，修改参照0个；修改参照引用0个",
         "..\\x\\f.dwg", "10 20 0 1 1 1"},
        {"by file title", "..\\XREF\\f.dwg", 0, L"",
         [](CXrefJob& job) {
             // Matching by file title finds the saved "..\XREF\f.dwg" with the title "F.DWG",
             // whatever the case; operation 0 then keeps the bare name "f.dwg".
             job.m_values.Set(kXrefProfile.Field(L"XrefType"), 2);
             job.m_values.Set(kXrefProfile.Field(L"XrefFile"), L"F.DWG");
         },
         L"找到参照1个，修改参照1个；修改参照引用0个", "f.dwg", "10 20 0 1 1 1"},
    };
    // Each case's drawing stays under its own name; ezdxf reads them all at the end.
    std::vector<std::wstring> plans;
    std::string expected;
    // The folder must exist before the case drawings are written into it.
    std::filesystem::create_directories(CFilePath::Native(project + L"/a"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        F::Drawing d;
        // Both blocks carry flag 4, the flag the other tests read as an external reference; G's
        // path never changes, and every expected line checks that.
        d.blocks = {{"F", {}, 0, 0, 4, c.path}, {"G", {}, 0, 0, 4, "..\\other\\g.dwg"}};
        // G is inserted as well, so a rule that also picked G would show in the count of changed
        // references.
        d.model = F::Join({F::Insert("F", 10, 20), F::Insert("F", 30, 40), F::Insert("G", 0, 0)});
        // Numbered by the count so far (plan0.dxf, plan1.dxf, ...), so each case keeps its own
        // drawing for the ezdxf pass at the end.
        std::wstring plan = project + L"/a/plan" + std::to_wstring(plans.size()) + L".dxf";
        CTestEnv::WriteFile(CFilePath::Native(plan), F::R2000(d));
        CTestXrefJob job;
        // The defaults select by name "f"; a case's set function runs after them and may override
        // them, as the file-title case does.
        job.m_values.Set(kXrefProfile.Field(L"XrefType"), 1);
        job.m_values.Set(kXrefProfile.Field(L"XrefName"), L"f");
        job.m_values.Set(kXrefProfile.Field(L"XrefDo"), c.operation);
        job.m_values.Set(kXrefProfile.Field(L"NewFile"), c.newFile);
        if (c.set)
            c.set(job);
        // Status 3 only when a reference's path changed; cases that change only the references'
        // placement still expect status 2.
        int status = c.row.find(L"修改参照1个") != std::wstring::npos ? 3 : 2;
        EXPECT_EQ(RunOver(job, {plan}), CFakeSink::Run({{status, c.row}}));
        plans.push_back(plan);
        // Built in the same format the query script prints, one line per case in order.
        expected += std::string(c.name) + ": " + c.stored + " | ..\\other\\g.dwg | " + c.insert + "\n";
    }
    std::string names;
    std::string files;
    for (size_t i = 0; i < plans.size(); ++i)
    {
        // The names are passed as a Python list and zipped with the file arguments in the same
        // order.
        names += std::string(i ? "," : "") + "\"" + cases[i].name + "\"";
        files += " '" + CFilePath::Native(plans[i]) + "'";
    }
    // The script is written to a file, not passed with -c, because it spans several lines.
    std::string script = "import ezdxf,sys\n"
                         "for name, f in zip([" + names + "], sys.argv[1:]):\n"
                         "    d = ezdxf.readfile(f); b = d.blocks; i = d.modelspace().query(\"INSERT\")[0]\n"
                         "    print(\"%s: %s | %s | %g %g %g %g %g %g\" % (name, b.get(\"F\").block.dxf.xref_path, "
                         "b.get(\"G\").block.dxf.xref_path, i.dxf.insert.x, i.dxf.insert.y, i.dxf.rotation, "
                         "i.dxf.xscale, i.dxf.yscale, i.dxf.zscale))\n";
    std::string path = CTestEnv::NewFolder("query") + "/query.py";
    CTestEnv::WriteFile(path, script);
    EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 '" + path + "'" + files + " 2>&1"), expected);
    // One " OK 0 " line per plan drawing.
    std::string clean;
    for (size_t i = 0; i < plans.size(); ++i)
        clean += " OK 0 \n";
    EXPECT_EQ(Audit(plans), clean);
}

// Real drawings of other programs as external references of a small host:
// each binds whole, or is refused with the host left byte for byte; what
// ezdxf finds in a bound host, the referenced drawing had already.
TEST_F(JobXrefTest, CorpusDrawingsBindIntoAHostUnharmed)
{
    const std::string corpus = CTestEnv::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const char* const names[] = {"DomCR__ACadSharp__sample_AC1032_ascii.dxf", "haplokuon__netDxf__sample.dxf",
                                 "jscad__sample-files__floorplan.dxf",        "jscad__sample-files__blocks2.dxf",
                                 "jscad__sample-files__emptyR12.dxf",         "mozman__ezdxf__bin_dxf_r2000.dxf",
                                 "mozman__ezdxf__insert_bricscad_level_1.dxf", "mozman__ezdxf__uncommon.dxf",
                                 "mozman__ezdxf__acad_table_with_blk_ref.dxf", "mozman__ezdxf__small_r13.dxf",
                                 "zecruel__CadZinho__title_a1.dxf",           "mozman__ezdxf__text_fonts.dxf"};
    std::vector<std::wstring> hosts, references;
    for (const char* name : names)
    {
        const std::string source = corpus + "/dxf/" + name;
        // Drawings missing from the corpus are skipped without failing.
        if (!std::filesystem::exists(source))
            continue;
        std::wstring reference = L"ref/" + CCodePage::Wide(name);
        std::filesystem::create_directories(CFilePath::Native(Path(L"ref")));
        Write(reference, CTestEnv::ReadFile(source));
        F::Drawing d;
        // The reference path is relative and written with a backslash, as a Windows drawing would
        // hold it.
        d.blocks = {{"CORPUS", {}, 0, 0, 4, "ref\\" + std::string(name)}};
        // The line gives the host geometry of its own besides the reference.
        d.model = F::Join({F::Insert("CORPUS", 0, 0), F::Line(0, 0, 1, 1)});
        hosts.push_back(Path(L"host" + std::to_wstring(hosts.size()) + L".dxf"));
        references.push_back(Path(reference));
        std::filesystem::create_directories(CFilePath::Native(m_strFolder));
        CTestEnv::WriteFile(CFilePath::Native(hosts.back()), F::R2000(d));
    }
    if (hosts.empty())
        GTEST_SKIP() << "none of the drawings is in the corpus";
    std::vector<std::string> before;
    for (const std::wstring& host : hosts)
        before.push_back(CTestEnv::ReadFile(CFilePath::Native(host)));
    CTestXrefJob job;
    // The same operation as the prefixed binding in the first test.
    job.m_values.Set(kXrefProfile.Field(L"XrefDo"), 5);
    std::vector<std::wstring> lines = RunOver(job, hosts);
    // One line plus three per host is expected, and host i's result sits at 3 + 3*i; with 12 hosts
    // that is 37 lines, the last result at 36.
    ASSERT_EQ(lines.size(), 1 + 3 * hosts.size());
    std::vector<std::string> files, audit;
    for (size_t i = 0; i < hosts.size(); ++i)
    {
        SCOPED_TRACE(CFilePath::Native(references[i]));
        const std::wstring& row = lines[3 + 3 * i];
        // A refused host must show the refusal row and keep its bytes unchanged.
        if (row.find(L"修改参照1个") == std::wstring::npos)
        {
            EXPECT_EQ(row, L"result " + std::to_wstring(i) + L" 找到参照1个，修改参照0个；修改参照引用0个");
            EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(hosts[i])), before[i]);
            continue;
        }
        // Pushed as reference, then host, so the audit lines pair up at i and i + 1 below.
        files.push_back(CFilePath::Native(references[i]));
        files.push_back(CFilePath::Native(hosts[i]));
        AcDbDatabase reference, bound;
        ASSERT_EQ(reference.readDwgFile(references[i]), Acad::eOk);
        ASSERT_EQ(bound.readDwgFile(hosts[i]), Acad::eOk);
        // Every dangling pointer in the bound host must already dangle in the referenced drawing
        // itself.
        std::set<std::string> had = F::DanglingPointers(reference);
        for (const std::string& pointer : F::DanglingPointers(bound))
            EXPECT_TRUE(had.count(pointer)) << "points at nothing: " << pointer;
    }
    // Each bound host adds two files, so 12 hosts need at least 6 bound to give 12 entries.
    EXPECT_GE(files.size(), hosts.size()) << "fewer than half the drawings bound";
    ASSERT_TRUE(F::Ezdxf("audit", files, audit));
    ASSERT_EQ(audit.size(), files.size());
    for (size_t i = 0; i + 1 < audit.size(); i += 2)
    {
        std::istringstream was(audit[i]), is(audit[i + 1]);
        std::string file, ok, wasOk;
        // A count that cannot be parsed stays -1, and std::max turns the reference's -1 into 0 in
        // the comparison.
        int count = -1, wasCount = -1;
        was >> file >> wasOk >> wasCount;
        is >> file >> ok >> count;
        EXPECT_EQ(ok, "OK") << audit[i + 1];
        // The bound host may report no more audit problems than its referenced drawing did.
        EXPECT_LE(count, std::max(wasCount, 0)) << audit[i] << "\n" << audit[i + 1];
    }
}
