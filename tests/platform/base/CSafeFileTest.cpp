#include <base/CSafeFile.h>

#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

mode_t Mode(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::wstring W(const std::string& path)
{
    return CFilePath::FromNative(path);
}
}

TEST(CSafeFileTest, NewFileTakesTheUmaskMode)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/目录.txt";
    mode_t oldMask = umask(027);
    std::wstring error;
    bool ok = CSafeFile::WriteAll(W(target), "line 1\r\n", error);
    umask(oldMask);
    ASSERT_TRUE(ok) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "line 1\r\n");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"目录.txt"});
}

TEST(CSafeFileTest, ReplacingKeepsTheOldMode)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.dxf";
    CTestEnv::WriteFile(target, "old contents that are longer");
    chmod(target.c_str(), 0604);
    CSafeFile file;
    ASSERT_TRUE(file.Open(W(target)));
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write(std::string("data")));
    EXPECT_EQ(CTestEnv::ReadFile(target), "old contents that are longer") << "nothing changes before Commit";
    ASSERT_TRUE(file.Commit()) << testing::PrintToString(file.GetError());
    EXPECT_EQ(CTestEnv::ReadFile(target), "new data");
    EXPECT_EQ(Mode(target), 0604u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.dxf"});
}

TEST(CSafeFileTest, ASetModeOutranksTheOldModeAndTheUmask)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/Runvale.dat";
    mode_t oldMask = umask(0);
    for (bool existing : {false, true})
    {
        if (existing)
        {
            CTestEnv::WriteFile(target, "old");
            chmod(target.c_str(), 0666);
        }
        CSafeFile file;
        file.SetMode(0600);
        ASSERT_TRUE(file.Open(W(target)));
        ASSERT_TRUE(file.Write(std::string("new")));
        ASSERT_TRUE(file.Commit()) << testing::PrintToString(file.GetError());
        EXPECT_EQ(Mode(target), 0600u) << existing;
        EXPECT_EQ(CTestEnv::ReadFile(target), "new");
    }
    umask(oldMask);
}

// Saving through a link replaces the file it names and keeps the link, also
// through a chain of relative links.
TEST(CSafeFileTest, LinkedTargetIsWrittenThrough)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::filesystem::create_directories(dir + "/real");
    CTestEnv::WriteFile(dir + "/real/plan.dxf", "old");
    ASSERT_EQ(symlink("real/plan.dxf", (dir + "/first").c_str()), 0);
    ASSERT_EQ(symlink("first", (dir + "/plan.dxf").c_str()), 0);
    std::wstring error;
    ASSERT_TRUE(CSafeFile::WriteAll(W(dir + "/plan.dxf"), "new", error)) << testing::PrintToString(error);
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/plan.dxf"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/first"));
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/real/plan.dxf"), "new");
    EXPECT_EQ(Entries(dir + "/real"), std::set<std::string>{"plan.dxf"});
}

TEST(CSafeFileTest, WriterWithoutCommitLeavesTheTargetAlone)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CTestEnv::WriteFile(target, "old");
    {
        CSafeFile file;
        ASSERT_TRUE(file.Open(W(target)));
        ASSERT_TRUE(file.Write(std::string("new")));
    }
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});
}

// Writes larger than a writeback slice, in one call or in uneven pieces,
// arrive whole and in order.
TEST(CSafeFileTest, LargeWritesArriveWhole)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/big.dat";
    std::string bytes(3 * CSafeFile::kWritebackBytes + 12345, '\0');
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<char>((k * 7919) >> 5);
    CSafeFile file;
    ASSERT_TRUE(file.Open(W(target)));
    size_t at = 0;
    for (size_t piece : {size_t(1), CSafeFile::kWritebackBytes - 1, size_t(3), 2 * CSafeFile::kWritebackBytes})
    {
        ASSERT_TRUE(file.Write(bytes.data() + at, piece));
        at += piece;
    }
    ASSERT_TRUE(file.Write(bytes.data() + at, bytes.size() - at));
    ASSERT_TRUE(file.Commit(true));
    EXPECT_TRUE(CTestEnv::ReadFile(target) == bytes);
    std::wstring error;
    ASSERT_TRUE(CSafeFile::WriteAll(W(target), bytes.substr(7), error)) << testing::PrintToString(error);
    EXPECT_TRUE(CTestEnv::ReadFile(target) == bytes.substr(7));
    EXPECT_EQ(Entries(dir), std::set<std::string>{"big.dat"});
}

TEST(CSafeFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/big.dat";
    CTestEnv::WriteFile(target, "old");
    // A file size limit makes the write itself fail, for root as for anyone.
    std::wstring error;
    bool ok = false;
    CTestEnv::WithFileSizeLimit(1024, [&] { ok = CSafeFile::WriteAll(W(target), std::string(4096, 'x'), error); });

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(W(target)), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_NE(error.find(L"文件过大"), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"big.dat"});
}

// Also for root, whom the folder's mode would not stop.
TEST(CSafeFileTest, ReadOnlyFolderIsAReportedFailure)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CTestEnv::WriteFile(target, "old");
    chmod(dir.c_str(), 0500);
    std::wstring error;
    bool ok = CSafeFile::WriteAll(W(target), "new", error);
    chmod(dir.c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(L"权限不够"), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});
}

TEST(CSafeFileTest, MissingFolderIsAReportedFailure)
{
    std::wstring target = W(CTestEnv::Dir() + "/no-such-folder/a.txt"), error;
    EXPECT_FALSE(CSafeFile::WriteAll(target, "new", error));
    EXPECT_NE(error.find(target), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_NE(error.find(L"没有那个文件或目录"), std::wstring::npos);
}

TEST(CSafeFileTest, NoReplaceNeverOverwrites)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CSafeFile first;
    ASSERT_TRUE(first.Open(W(target)));
    ASSERT_TRUE(first.Write(std::string("first")));
    ASSERT_TRUE(first.Commit(true)) << "no target yet";

    CSafeFile second;
    ASSERT_TRUE(second.Open(W(target)));
    ASSERT_TRUE(second.Write(std::string("second")));
    EXPECT_FALSE(second.Commit(true));
    EXPECT_NE(second.GetError().find(L"文件已存在"), std::wstring::npos);
    EXPECT_FALSE(second.Commit()) << "a failed writer stays failed";
    EXPECT_NE(second.GetError().find(L"文件已存在"), std::wstring::npos) << "the first error is kept";
    EXPECT_EQ(CTestEnv::ReadFile(target), "first");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});

    CTestEnv::WriteFile(dir + "/b.txt", "b");
    std::wstring error;
    EXPECT_FALSE(CSafeFile::RenameNoReplace(W(dir + "/b.txt"), W(target), error));
    EXPECT_NE(error.find(L"文件已存在"), std::wstring::npos);
    ASSERT_TRUE(CSafeFile::RenameNoReplace(W(dir + "/b.txt"), W(dir + "/c.txt"), error));
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"a.txt", "c.txt"}));
}

// The rename for file systems without RENAME_NOREPLACE: an existing target
// is refused, and when the old name cannot be removed (an append-only
// folder keeps every name it has) the new name is taken back and the
// failure reported, never both names left behind.
TEST(CSafeFileTest, RenameByLinkNeverLeavesTheFileUnderTwoNames)
{
    const std::string dir = CTestEnv::NewFolder("bylink");
    CTestEnv::WriteFile(dir + "/a.txt", "a");
    CTestEnv::WriteFile(dir + "/b.txt", "b");
    std::wstring error;
    EXPECT_FALSE(CSafeFile::RenameByLink(W(dir + "/a.txt"), W(dir + "/b.txt"), error));
    EXPECT_NE(error.find(L"文件已存在"), std::wstring::npos);
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/b.txt"), "b");
    ASSERT_TRUE(CSafeFile::RenameByLink(W(dir + "/a.txt"), W(dir + "/c.txt"), error));
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"b.txt", "c.txt"}));

    const std::string other = CTestEnv::NewFolder("bylink-to");
    if (CTestEnv::CommandOutput("chattr +a '" + dir + "' 2>/dev/null && echo set") != "set\n")
        GTEST_SKIP() << "no append-only folders here (needs root and a file system with chattr)";
    error.clear();
    bool moved = CSafeFile::RenameByLink(W(dir + "/c.txt"), W(other + "/d.txt"), error);
    CTestEnv::CommandOutput("chattr -a '" + dir + "'");
    EXPECT_FALSE(moved);
    EXPECT_NE(error.find(L"c.txt"), std::wstring::npos);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"b.txt", "c.txt"}));
    EXPECT_TRUE(Entries(other).empty());
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/c.txt"), "a");
}

// Only a regular file is replaced. Whatever else the target is, also at the
// end of a link, is refused with what it is and left exactly as it was.
TEST(CSafeFileTest, TargetThatIsNoRegularFileIsRefusedAndLeftAlone)
{
    std::string dir = CTestEnv::NewFolder("safe");
    ASSERT_EQ(mkfifo((dir + "/pipe.dxf").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder.dxf").c_str(), 0700), 0);
    ASSERT_EQ(symlink("pipe.dxf", (dir + "/link.dxf").c_str()), 0);
    const struct
    {
        std::string target;
        const wchar_t* kind;
    } cases[] = {
        {dir + "/pipe.dxf", L"命名管道"},
        {dir + "/folder.dxf", L"文件夹"},
        {dir + "/link.dxf", L"命名管道"},
        {"/dev/null", L"设备"},
        {"/dev/full", L"设备"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        struct stat before {}, after {};
        if (lstat(c.target.c_str(), &before) != 0)
            continue;   // no such device here
        std::wstring error;
        EXPECT_FALSE(CSafeFile::WriteAll(W(c.target), "new", error));
        EXPECT_NE(error.find(std::wstring(L"不是普通文件，而是") + c.kind), std::wstring::npos)
            << testing::PrintToString(error);
        ASSERT_EQ(lstat(c.target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"pipe.dxf", "folder.dxf", "link.dxf"}));
}

// A file made read-only is never replaced, though a rename in its folder
// would replace it whatever its mode, and root could open it for writing:
// refused as such, also at the end of a link, and left as it was.
TEST(CSafeFileTest, ReadOnlyTargetIsRefusedAndLeftAlone)
{
    std::string dir = CTestEnv::NewFolder("safe");
    CTestEnv::WriteFile(dir + "/kept.plt", "mine");
    ASSERT_EQ(chmod((dir + "/kept.plt").c_str(), 0444), 0);
    ASSERT_EQ(symlink("kept.plt", (dir + "/link.plt").c_str()), 0);
    for (const std::string& target : {dir + "/kept.plt", dir + "/link.plt"})
    {
        SCOPED_TRACE(target);
        std::wstring error;
        EXPECT_FALSE(CSafeFile::WriteAll(W(target), "new", error));
        EXPECT_NE(error.find(L"是只读文件"), std::wstring::npos) << testing::PrintToString(error);
    }
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/kept.plt"), "mine");
    EXPECT_EQ(Mode(dir + "/kept.plt"), 0444u);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"kept.plt", "link.plt"}));
}

// A new file made only where no file is takes a link's name for taken, also
// a link that leads nowhere, where the file would otherwise appear.
TEST(CSafeFileTest, NoReplaceRefusesANameThatIsALink)
{
    std::string dir = CTestEnv::NewFolder("safe");
    ASSERT_EQ(mkdir((dir + "/elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(symlink("elsewhere/new.xlsx", (dir + "/book.xlsx").c_str()), 0);
    CSafeFile file;
    ASSERT_TRUE(file.Open(W(dir + "/book.xlsx")));
    ASSERT_TRUE(file.Write("new"));
    EXPECT_FALSE(file.Commit(true));
    EXPECT_NE(file.GetError().find(CFilePath::ErrnoText(EEXIST)), std::wstring::npos)
        << testing::PrintToString(file.GetError());
    EXPECT_TRUE(Entries(dir + "/elsewhere").empty());
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"elsewhere", "book.xlsx"}));
}

namespace
{
// The temporary files of plan.dxf: ".plan.dxf." and six letters or digits.
std::set<std::string> Temporaries(const std::string& dir)
{
    std::set<std::string> found;
    for (const std::string& name : Entries(dir))
        if (name.rfind(".plan.dxf.", 0) == 0 && name.size() == 16 &&
            std::all_of(name.begin() + 10, name.end(), [](unsigned char c) { return std::isalnum(c); }))
            found.insert(name);
    return found;
}

// A process that begins writing the target and is killed, at once or (stay)
// once the test kills it; ready is the pipe it says on that it has begun.
pid_t KilledWriter(const std::string& target, const int ready[2], bool stay)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        CSafeFile file;
        bool ok = file.Open(W(target)) && file.Write(std::string(1 << 16, 'x'));
        (void)!write(ready[1], ok ? "1" : "0", 1);
        if (stay)
            pause();
        raise(SIGKILL);
    }
    char answer = 0;
    EXPECT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    return pid;
}
}

// A writer killed in the middle leaves its full-size temporary file; the next
// write of the same target, or a tidy once the writer was seen to end, removes it, but never the file of a writer that
// still lives, nor a file that only looks alike.
TEST(CSafeFileTest, NextWriteRemovesWhatAKilledWriterLeft)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/plan.dxf";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    auto writer = [&](bool stay) { return KilledWriter(target, ready, stay); };
    pid_t live = writer(true);
    pid_t killed = writer(false);
    waitpid(killed, nullptr, 0);
    ASSERT_EQ(Temporaries(dir).size(), 2u);
    for (const char* alike : {".plan.dxf.tmp", ".plan.dxf.AB12", ".plan.dxf.AB-123", ".other.dxf.AB1234"})
        CTestEnv::WriteFile(dir + "/" + alike, "keep");

    // Asked to tidy alone (the writer's own end was seen), the same goes
    // without a write; through a link the target's files are the ones looked at.
    ASSERT_EQ(symlink("plan.dxf", (dir + "/link.dxf").c_str()), 0);
    CSafeFile::RemoveAbandoned(W(dir + "/link.dxf"));
    EXPECT_EQ(Temporaries(dir).size(), 1u) << "the live writer's file stays";
    EXPECT_EQ(access(target.c_str(), F_OK), -1) << "tidying wrote the target";
    ASSERT_EQ(unlink((dir + "/link.dxf").c_str()), 0);

    std::wstring error;
    ASSERT_TRUE(CSafeFile::WriteAll(W(target), "saved", error)) << testing::PrintToString(error);
    EXPECT_EQ(Temporaries(dir).size(), 1u) << "the live writer's file stays";
    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    ASSERT_TRUE(CSafeFile::WriteAll(W(target), "saved again", error)) << testing::PrintToString(error);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"plan.dxf", ".plan.dxf.tmp", ".plan.dxf.AB12", ".plan.dxf.AB-123",
                                                   ".other.dxf.AB1234"}));
    EXPECT_EQ(CTestEnv::ReadFile(target), "saved again");
    close(ready[0]);
    close(ready[1]);
}

// A tidy of a folder once a writer was seen to end removes what writers
// killed in the middle left there of any target, but never the file of a
// writer that still lives, nor a file that only looks alike.
TEST(CSafeFileTest, FolderTidyRemovesWhatKilledWritersOfAnyFileLeft)
{
    std::string dir = CTestEnv::NewFolder("safe");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    auto writer = [&](const std::string& name, bool stay) { return KilledWriter(dir + "/" + name, ready, stay); };
    pid_t live = writer("QEX_001.plt", true);
    for (const char* name : {"QEX_000.plt", "QEX_000.eps", "分图.dxf"})
        waitpid(writer(name, false), nullptr, 0);
    const std::set<std::string> alike = {".QEX_000.eps.RVTMP9", "QEX_000.eps.RVTMP0", ".RVTMP0", ".QEX.RVTMPx",
                                         ".QEX_000.eps.tmp"};
    for (const std::string& name : alike)
        CTestEnv::WriteFile(dir + "/" + name, "keep");
    ASSERT_EQ(Entries(dir).size(), alike.size() + 4);

    CSafeFile::RemoveAbandonedIn(W(dir));
    std::set<std::string> kept = alike;
    kept.insert(".QEX_001.plt.RVTMP0");
    EXPECT_EQ(Entries(dir), kept);
    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    CSafeFile::RemoveAbandonedIn(W(dir), CSafeFile::kWriterEndMs);
    EXPECT_EQ(Entries(dir), alike);
    close(ready[0]);
    close(ready[1]);
}

// Writers of one target at once each get a temporary file of their own, also
// when they outnumber the fixed names, and none is taken for a leftover.
TEST(CSafeFileTest, ManyWritersOfOneTargetEachKeepTheirOwnFile)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/plan.dxf";
    std::vector<std::unique_ptr<CSafeFile>> writers;
    for (int k = 0; k < 12; ++k)
    {
        writers.push_back(std::make_unique<CSafeFile>());
        ASSERT_TRUE(writers.back()->Open(W(target))) << k;
        ASSERT_TRUE(writers.back()->Write("writer " + std::to_string(k))) << k;
    }
    EXPECT_EQ(Temporaries(dir).size(), 12u);
    ASSERT_TRUE(writers[11]->Commit());
    ASSERT_TRUE(writers[3]->Commit());
    EXPECT_EQ(CTestEnv::ReadFile(target), "writer 3");
    writers.clear();
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"plan.dxf"}));
}
