/*
 * These tests check how CUserCommandArray stores user commands, both as bytes through Write and
 * Read and as a file through SaveUserCommands and LoadUserCommands. They pin the exact bytes
 * written, the order and appending of commands read back, and the CR LF body line ends. A store
 * that is cut short, padded, of another version or with a bad count is refused, and a refused read
 * leaves the target array as it was. Texts GBK cannot hold are refused by name, and only the
 * user's own regular file up to 16 MiB is loaded. Unreadable stores are moved aside to a free
 * ".bad" name, and a save never writes through a link or over a folder.
 */
#include <pages/CUserCommandArray.h>

#include <archive/CArchive.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The low byte of each int becomes one char, so 0xFF yields the byte 0xFF.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::wstring W(const std::string& path)
{
    return CFilePath::FromNative(path);
}

// lstat describes a link itself rather than its target, and the zeroed stat makes a failed call
// give 0. The mask keeps only the permission bits.
mode_t Mode(const std::string& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Only the names directly in dir are listed, which lets a test prove that a save leaves no
// temporary or extra file behind.
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// The body holds LF in memory, and the store is expected to hold CR LF in its place.
const std::wstring kZoomBody = L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")";

// The second command has an empty description and an empty body, the smallest case a store must
// keep.
CUserCommandArray TwoCommands()
{
    CUserCommandArray commands;
    commands.Add(CUserCommand(L"放大", L"缩放到范围后保存", kZoomBody));
    commands.Add(CUserCommand(L"图层", L"", L""));
    return commands;
}

// The store of TwoCommands(), byte by byte.
std::string TwoCommandsStore()
{
    // The bytes are compared whole, so any change to the header, the string encoding or the line
    // ends fails the tests.
    return Bytes({0x0E, 0xCA, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}) +
           Bytes({0x04, 0xB7, 0xC5, 0xB4, 0xF3}) +
           Bytes({0x10, 0xCB, 0xF5, 0xB7, 0xC5, 0xB5, 0xBD, 0xB7, 0xB6, 0xCE, 0xA7, 0xBA, 0xF3, 0xB1, 0xA3, 0xB4, 0xE6}) +
           Bytes({0x27}) + "(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")" +
           Bytes({0x04, 0xCD, 0xBC, 0xB2, 0xE3, 0x00, 0x00});
}

// An array holding one command already, to see that a refused store adds nothing.
CUserCommandArray Before()
{
    CUserCommandArray commands;
    commands.Add(CUserCommand(L"旧", L"", L"(princ)"));
    return commands;
}

// The three ints are written with CArchive::WriteInt, so cases can vary magic, version and count
// without any command bytes.
std::string Header(std::int32_t magic, std::int32_t version, std::int32_t count)
{
    CArchive archive;
    archive.WriteInt(magic);
    archive.WriteInt(version);
    archive.WriteInt(count);
    return archive.GetBytes();
}
}

TEST(CUserCommandArrayTest, TheStoreIsWrittenByteByByteInGbkWithCrLfBodies)
{
    std::string bytes;
    std::wstring reason;
    ASSERT_TRUE(CUserCommandArray::Write(TwoCommands(), bytes, reason)) << testing::PrintToString(reason);
    EXPECT_EQ(bytes, TwoCommandsStore());

    // The same through the file, private to the user whatever the umask.
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::string path = dir + "/Runvale.dat";
    // With the umask at 0, only the save's own choice of mode can give 0600. The old mask is
    // restored at once so later tests keep it.
    mode_t oldMask = umask(0);
    bool ok = SaveUserCommands(W(path), TwoCommands(), reason);
    umask(oldMask);
    ASSERT_TRUE(ok) << testing::PrintToString(reason);
    EXPECT_EQ(CTestEnv::ReadFile(path), TwoCommandsStore());
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"Runvale.dat"});

    // An empty array is the header alone.
    ASSERT_TRUE(CUserCommandArray::Write(CUserCommandArray(), bytes, reason));
    // An empty array writes the header alone, with a count of 0.
    EXPECT_EQ(bytes, Header(51726, 1, 0));
}

TEST(CUserCommandArrayTest, CommandsComeBackInOrderAndAreAppended)
{
    CUserCommandArray commands = TwoCommands();
    // A description and a body spanning several lines, including a blank and a trailing line, are
    // kept, and a second command named 放大 is also accepted.
    commands.Add(CUserCommand(L"多行", L"第一行\n第二行", L"(setq a 1)\n\n(princ a)\n"));
    commands.Add(CUserCommand(L"放大", L"同名也可以", L"(command \"ZOOM\" \"A\")"));
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::wstring path = W(dir + "/Runvale.dat");
    std::wstring reason;
    ASSERT_TRUE(SaveUserCommands(path, commands, reason)) << testing::PrintToString(reason);

    // Loading appends after the command already held, so 1 + 4 gives 5 and read index i + 1
    // matches commands index i.
    CUserCommandArray read = Before();
    ASSERT_TRUE(LoadUserCommands(path, read, reason)) << testing::PrintToString(reason);
    ASSERT_EQ(read.GetSize(), 5u);
    EXPECT_EQ(read.GetAt(0), Before().GetAt(0)) << "loading does not empty the array first";
    for (std::size_t i = 0; i < commands.GetSize(); ++i)
        EXPECT_EQ(read.GetAt(i + 1), commands.GetAt(i)) << i;

    // A body that came with CR LF in memory is kept as LF, never CR CR LF.
    CUserCommandArray crlf;
    crlf.Add(CUserCommand(L"a", L"", L"(princ)\r\n(princ)"));
    std::string bytes;
    ASSERT_TRUE(CUserCommandArray::Write(crlf, bytes, reason));
    // A CR LF already in memory is written once as CR LF rather than gaining a second CR, and it
    // is read back as LF.
    EXPECT_NE(bytes.find("(princ)\r\n(princ)"), std::string::npos);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    CUserCommandArray back;
    ASSERT_TRUE(CUserCommandArray::Read(bytes, back, reason));
    EXPECT_EQ(back.GetAt(0).m_strBody, L"(princ)\n(princ)");
}

TEST(CUserCommandArrayTest, RemovingClosesTheGap)
{
    CUserCommandArray commands = TwoCommands();
    commands.Add(CUserCommand(L"三", L"", L""));
    // Removing index 1 from the three commands drops 图层 and moves 三 down to index 1.
    commands.RemoveAt(1);
    ASSERT_EQ(commands.GetSize(), 2u);
    EXPECT_EQ(commands.GetAt(0).m_strName, L"放大");
    EXPECT_EQ(commands.GetAt(1).m_strName, L"三");
    // Index 2 is past the end of the two commands left, and the size stays 2.
    commands.RemoveAt(2);
    EXPECT_EQ(commands.GetSize(), 2u);
}

TEST(CUserCommandArrayTest, WideStringsAreReadToo)
{
    CArchive archive;
    archive.WriteInt(51726);
    archive.WriteInt(1);
    archive.WriteInt(1);
    ASSERT_TRUE(archive.WriteString(L"放大", true));
    ASSERT_TRUE(archive.WriteString(L"说明", false));
    ASSERT_TRUE(archive.WriteString(L"(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")", true));
    CUserCommandArray read;
    std::wstring reason;
    // Strings written with CArchive::WriteString under either flag are accepted, and the body's CR
    // LF comes back as the LF of kZoomBody.
    ASSERT_TRUE(CUserCommandArray::Read(archive.GetBytes(), read, reason)) << testing::PrintToString(reason);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_EQ(read.GetAt(0), CUserCommand(L"放大", L"说明", kZoomBody));
}

TEST(CUserCommandArrayTest, AStoreCutAtAnyByteReadsNothing)
{
    const std::string whole = TwoCommandsStore();
    // Every prefix from 0 bytes to one short of the whole store is refused with the same reason,
    // and the array still equals Before, so a failed read adds no command.
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        CUserCommandArray commands = Before();
        std::wstring reason;
        EXPECT_FALSE(CUserCommandArray::Read(whole.substr(0, size), commands, reason)) << size;
        EXPECT_EQ(commands, Before()) << size;
        EXPECT_EQ(reason, L"文件不完整") << size;
    }
    CUserCommandArray commands;
    std::wstring reason;
    // A single byte after the last command is enough to refuse the whole store.
    EXPECT_FALSE(CUserCommandArray::Read(whole + "x", commands, reason));
    EXPECT_EQ(commands.GetSize(), 0u) << "bytes after the commands would be lost by the next save";
    EXPECT_EQ(reason, L"命令之后还有多余的数据");
}

TEST(CUserCommandArrayTest, HeadersAndCountsDecideWhatIsRead)
{
    // These four bytes are read as one command, as the fourth case shows.
    const std::string oneCommand = Bytes({0x01, 'a', 0x00, 0x00});
    const struct
    {
        std::string bytes;
        bool ok;
        std::size_t added;
        std::wstring reason;
    } cases[] = {
        {Header(51726, 0, 1) + oneCommand, false, 0, L"文件版本为0，只能读取版本1"},
        {Header(51726, 2, 1) + oneCommand, false, 0, L"文件版本为2，只能读取版本1"},
        {Header(51727, 1, 1) + oneCommand, false, 0, L"不是用户命令文件"},
        {Header(51726, 1, 1) + oneCommand, true, 1, L""},
        {Header(51726, 1, 0), true, 0, L""},
        {Header(51726, 1, -1), true, 0, L""},
        {Header(51726, 1, INT32_MIN), true, 0, L""},
        {Header(51726, 1, 2) + oneCommand, false, 0, L"文件不完整"},
        {Header(51726, 1, 0x7FFFFFFF) + oneCommand, false, 0, L"文件不完整"},
        // Empty strings: the fewest bytes a command can take, and one count more.
        {Header(51726, 1, 4) + std::string(12, '\0'), true, 4, L""},
        {Header(51726, 1, 5) + std::string(12, '\0'), false, 0, L"文件不完整"},
        // A string claiming more bytes than are left.
        {Header(51726, 1, 1) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}), false, 0,
         L"文件不完整"},
        {"", false, 0, L"文件不完整"},
    };
    for (const auto& c : cases)
    {
        CUserCommandArray commands = Before();
        std::wstring reason;
        EXPECT_EQ(CUserCommandArray::Read(c.bytes, commands, reason), c.ok) << testing::PrintToString(c.reason);
        EXPECT_EQ(commands.GetSize(), 1 + c.added) << testing::PrintToString(c.reason);
        // The reason is compared only on failure; on success its content is not checked.
        if (!c.ok)
        {
            EXPECT_EQ(reason, c.reason);
        }
    }
}

TEST(CUserCommandArrayTest, TextsGbkCannotHoldAreRefusedByName)
{
    const struct
    {
        CUserCommand command;
        std::wstring reason;
    } cases[] = {
        {CUserCommand(L"笑\U0001F600", L"", L""), L"命令名称含有GBK无法保存的字符U+1F600"},
        {CUserCommand(L"a", L"ก", L""), L"命令说明含有GBK无法保存的字符U+0E01"},
        {CUserCommand(L"a", L"", L"(princ \"\U0001F600\")"), L"命令功能含有GBK无法保存的字符U+1F600"},
    };
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::string path = dir + "/Runvale.dat";
    // A good store is on disk first, so each refused save can be seen to leave it byte for byte.
    CTestEnv::WriteFile(path, TwoCommandsStore());
    for (const auto& c : cases)
    {
        std::wstring reason;
        EXPECT_FALSE(c.command.CanStore(reason));
        EXPECT_EQ(reason, c.reason);
        CUserCommandArray commands = TwoCommands();
        commands.Add(c.command);
        EXPECT_FALSE(SaveUserCommands(W(path), commands, reason));
        // The save's reason need only contain CanStore's reason, not equal it.
        EXPECT_NE(reason.find(c.reason), std::wstring::npos) << testing::PrintToString(reason);
        EXPECT_EQ(CTestEnv::ReadFile(path), TwoCommandsStore()) << "a refused save leaves the store alone";
    }
    std::wstring reason;
    EXPECT_TRUE(TwoCommands().GetAt(0).CanStore(reason));
}

TEST(CUserCommandArrayTest, OnlyTheUsersRegularFileIsRead)
{
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::string good = dir + "/good.dat";
    CTestEnv::WriteFile(good, TwoCommandsStore());

    CUserCommandArray commands = Before();
    // The reason is preset to "x" to show that a missing file clears it to empty.
    std::wstring reason = L"x";
    EXPECT_FALSE(LoadUserCommands(W(dir + "/missing.dat"), commands, reason));
    EXPECT_EQ(reason, L"") << "a missing store is no fault to report";

    ASSERT_EQ(mkfifo((dir + "/fifo.dat").c_str(), 0600), 0);
    ASSERT_EQ(symlink(good.c_str(), (dir + "/link.dat").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/folder.dat").c_str(), 0700), 0);
    CTestEnv::WriteFile(dir + "/huge.dat", TwoCommandsStore());
    // 16 << 20 is 16777216, and this file is one byte over that bound.
    ASSERT_EQ(truncate((dir + "/huge.dat").c_str(), (16 << 20) + 1), 0);
    const struct
    {
        std::string name;
        std::wstring reason;
    } cases[] = {
        {"fifo.dat", L"它不是普通文件"},
        {"link.dat", L"它是符号链接"},
        {"folder.dat", L"它不是普通文件"},
        {"huge.dat", L"大于16777216字节"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(LoadUserCommands(W(dir + "/" + c.name), commands, reason)) << c.name;
        EXPECT_NE(reason.find(c.reason), std::wstring::npos) << testing::PrintToString(reason);
    }
    // Only root can hand a file to uid 65534, so this case runs only under root.
    if (geteuid() == 0)
    {
        std::string theirs = dir + "/theirs.dat";
        CTestEnv::WriteFile(theirs, TwoCommandsStore());
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(LoadUserCommands(W(theirs), commands, reason));
        EXPECT_EQ(reason, L"它属于其他用户（uid 65534）");
    }
    // None of the refused loads above added a command.
    EXPECT_EQ(commands, Before());

    // A store exactly at the bound is read.
    CTestEnv::WriteFile(dir + "/full.dat", Header(51726, 1, 1) + Bytes({0xFF, 0xFF, 0xFF}) +
                                               Bytes({0xEB, 0xFF, 0xFF, 0x00}) +
                                               std::string((16 << 20) - 12 - 7 - 2, 'x') + Bytes({0x00, 0x00}));
    ASSERT_TRUE(LoadUserCommands(W(dir + "/full.dat"), commands, reason)) << testing::PrintToString(reason);
    EXPECT_EQ(commands.GetSize(), 2u);

    EXPECT_EQ(UnreadableUserCommandsText(L"/h/Runvale.dat", L"文件不完整"),
              L"用户命令文件“/h/Runvale.dat”无法读取（文件不完整）");
}

TEST(CUserCommandArrayTest, AnUnreadableStoreIsSetAsideNeverOverAnother)
{
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::string path = dir + "/Runvale.dat";
    const std::string unreadable = Header(51726, 2, 0) + "新版本的命令";
    // ".bad" is already taken, so setting the store aside must choose ".bad-2" rather than
    // overwrite "older".
    CTestEnv::WriteFile(path + ".bad", "older");

    CTestEnv::WriteFile(path, unreadable);
    CUserCommandArray commands;
    std::wstring reason, kept;
    ASSERT_FALSE(LoadUserCommands(W(path), commands, reason));
    ASSERT_TRUE(SetAsideUserCommands(W(path), kept, reason)) << testing::PrintToString(reason);
    EXPECT_EQ(kept, W(path + ".bad-2"));
    ASSERT_TRUE(SaveUserCommands(W(path), TwoCommands(), reason)) << testing::PrintToString(reason);

    EXPECT_EQ(CTestEnv::ReadFile(path + ".bad"), "older");
    EXPECT_EQ(CTestEnv::ReadFile(path + ".bad-2"), unreadable);
    EXPECT_EQ(CTestEnv::ReadFile(path), TwoCommandsStore());

    // With ".bad-2" also taken, the next store set aside goes to ".bad-3".
    CTestEnv::WriteFile(path, unreadable + "2");
    ASSERT_TRUE(SetAsideUserCommands(W(path), kept, reason));
    EXPECT_EQ(kept, W(path + ".bad-3"));
    EXPECT_EQ(CTestEnv::ReadFile(path + ".bad-3"), unreadable + "2");

    // A store gone since it was found is nothing to keep.
    ASSERT_TRUE(SetAsideUserCommands(W(path), kept, reason)) << testing::PrintToString(reason);
    EXPECT_EQ(kept, L"");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"Runvale.dat.bad", "Runvale.dat.bad-2", "Runvale.dat.bad-3"}));
}

TEST(CUserCommandArrayTest, ASaveNeverWritesThroughALink)
{
    std::string dir = CTestEnv::NewFolder("usercmd");
    std::string elsewhere = dir + "/elsewhere";
    CTestEnv::WriteFile(elsewhere, "theirs");
    ASSERT_EQ(symlink(elsewhere.c_str(), (dir + "/Runvale.dat").c_str()), 0);
    std::wstring reason;
    // With a symlink at the store's path the save is refused, and the link's target keeps its
    // bytes.
    EXPECT_FALSE(SaveUserCommands(W(dir + "/Runvale.dat"), TwoCommands(), reason));
    EXPECT_NE(reason.find(L"符号链接"), std::wstring::npos) << testing::PrintToString(reason);
    EXPECT_EQ(CTestEnv::ReadFile(elsewhere), "theirs");

    // A store that could not be read back is not written.
    std::string path = dir + "/Runvale.dat";
    unlink(path.c_str());
    CTestEnv::WriteFile(path, TwoCommandsStore());
    CUserCommandArray huge = TwoCommands();
    // A body of 16 << 20 characters pushes the store past the read bound, so the save is refused
    // and the old store is left as it was.
    huge.Add(CUserCommand(L"大", L"", std::wstring(16 << 20, L'x')));
    EXPECT_FALSE(SaveUserCommands(W(path), huge, reason));
    EXPECT_NE(reason.find(L"16 MiB"), std::wstring::npos) << testing::PrintToString(reason);
    EXPECT_EQ(CTestEnv::ReadFile(path), TwoCommandsStore());

    // A folder in the way is a reported failure, left as it is.
    std::string folder = dir + "/folder.dat";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // A folder at the path makes the save fail with a reason, and the folder is still there
    // afterwards.
    EXPECT_FALSE(SaveUserCommands(W(folder), TwoCommands(), reason));
    EXPECT_NE(reason.find(L"无法保存"), std::wstring::npos) << testing::PrintToString(reason);
    EXPECT_TRUE(CFilePath::IsFolder(W(folder)));
}
