/*
 * Tests the file functions of the formula language on files made in a per-test folder. The path
 * functions split names apart. filesize, filelinecount and filelineindex read contents, and
 * filetimem, filetimea and filetimec read timestamps. Rows are built with the full path of a
 * fixture file spliced into the formula, then checked through ExpectAnalyse. Paths are converted
 * between native form and formula form with CFilePath.
 */
#include "CAnalyseCase.h"
#include <base/CFilePath.h>
#include "CTestEnv.h"
#include <base/CTextFileReader.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
const int T = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;

// A row whose formula names files of the fixture's folder.
struct CFileCase
{
    // The row keeps owning strings because formulas are built by concatenating paths, and the
    // c_str pointers taken from them are valid only while the row exists.
    std::wstring m_strInput;
    int m_nCode;
    std::wstring m_strOutput;
    int m_nType;
    std::wstring m_strError;
};

// Adapts each owning row into a CAnalyseCase for the duration of a single ExpectAnalyse call.
void ExpectFileCases(const std::vector<CFileCase>& rows)
{
    for (const CFileCase& row : rows)
        ExpectAnalyse({row.m_strInput.c_str(), row.m_nCode, row.m_strOutput.c_str(), row.m_nType,
                       row.m_strError.c_str()});
}

// Wraps text in double quotes so that a path becomes a string literal in the formula.
std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// A folder of small files made for each test.
class CQEXFileFunctionsTest : public ::testing::Test
{
protected:
    // NewFolder gives each test its own folder, so files from one test never show up in another.
    void SetUp() override { m_strDir = CTestEnv::NewFolder("files"); }

    // Writes the bytes under the given name and returns the path in the form a formula uses.
    std::wstring Make(const std::string& name, const std::string& bytes)
    {
        CTestEnv::WriteFile(m_strDir + "/" + name, bytes);
        return Path(name);
    }
    // Returns the formula form of a name inside the folder without creating the file, which is how
    // the missing-file rows are made.
    std::wstring Path(const std::string& name) const
    {
        return CFilePath::FromNative(m_strDir + "/" + name);
    }

    std::string m_strDir;
};
}

TEST(CQEXFileNameFunctionsTest, TakesPathsApart)
{
    for (const CAnalyseCase& row : {
             // The title is the part of the name before the first dot and the extension is
             // everything after it, so "plan.rev.dxf" gives "plan" and "rev.dxf". A bare name with
             // no slash and no dot comes back whole from each function. Dots in folder names are
             // ignored.
             CAnalyseCase{L"filename(\"/Work/plan.rev.dxf\")", 0, L"\"plan.rev.dxf\"", T, L""},
             CAnalyseCase{L"filepath(\"/Work/plan.rev.dxf\")", 0, L"\"/Work/\"", T, L""},
             CAnalyseCase{L"filetitle(\"/Work/plan.rev.dxf\")", 0, L"\"plan\"", T, L""},
             CAnalyseCase{L"fileext(\"/Work/plan.rev.dxf\")", 0, L"\"rev.dxf\"", T, L""},
             CAnalyseCase{L"pathname(\"/Work/plan.rev.dxf\")", 0, L"\"/Work/plan.rev.dxf\"", T, L""},
             CAnalyseCase{L"filename(\"readme\")", 0, L"\"readme\"", T, L""},
             CAnalyseCase{L"filepath(\"readme\")", 0, L"\"readme\"", T, L""},
             CAnalyseCase{L"filetitle(\"readme\")", 0, L"\"readme\"", T, L""},
             CAnalyseCase{L"fileext(\"readme\")", 0, L"\"readme\"", T, L""},
             CAnalyseCase{L"filetitle(\"/v1.2/图纸\")", 0, L"\"图纸\"", T, L""},
             CAnalyseCase{L"fileext(\"/v1.2/\")", 0, L"\"\"", T, L""},
             CAnalyseCase{L"filename()", 3, L"", 0, L"函数filename的形参个数应该为1个,当前指定的个数是0"},
         })
        ExpectAnalyse(row);
}

TEST_F(CQEXFileFunctionsTest, LinesSizesAndMissingFiles)
{
    // The file is 15 bytes: "one", "two" and "three" make 11 bytes, plus two "\r\n" pairs.
    const std::wstring lines = Make("lines.txt", "one\r\ntwo\r\nthree");
    const std::wstring empty = Make("empty.txt", "");
    const std::wstring gbk = Make("gbk.txt", "\xCD\xBC\xD6\xBD\r\n  \xB5\xDA\xB6\xFE\xD0\xD0 \n");
    const std::wstring missing = Path("missing.txt");
    ExpectFileCases({
        {L"filesize(" + Quoted(lines) + L")", 0, L"15", I, L""},
        {L"filesize(" + Quoted(empty) + L")", 0, L"0", I, L""},
        {L"filesize(" + Quoted(missing) + L")", 0, L"-1", I, L""},
        {L"filelinecount(" + Quoted(lines) + L")", 0, L"3", I, L""},
        {L"filelinecount(" + Quoted(gbk) + L")", 0, L"2", I, L""},
        {L"filelinecount(" + Quoted(empty) + L")", 0, L"0", I, L""},
        {L"filelinecount(" + Quoted(missing) + L")", 0, L"-1", I, L""},
        {L"filelineindex(" + Quoted(lines) + L", 1)", 0, L"\"one\"", T, L""},
        {L"filelineindex(" + Quoted(lines) + L", 3)", 0, L"\"three\"", T, L""},
        {L"filelineindex(" + Quoted(lines) + L", 4)", 0, L"\"one\"", T, L""},
        {L"filelineindex(" + Quoted(lines) + L", 0)", 0, L"\"\"", T, L""},
        {L"filelineindex(" + Quoted(gbk) + L", 1)", 0, L"\"图纸\"", T, L""},
        {L"filelineindex(" + Quoted(gbk) + L", 2)", 0, L"\"  第二行 \"", T, L""},
        {L"filelineindex(" + Quoted(empty) + L", 1)", 0, L"\"\"", T, L""},
        {L"filelineindex(" + Quoted(missing) + L", 1)", 0, L"\"\"", T, L""},
        {L"filelineindex(" + Quoted(lines) + L")", 3, L"", 0,
         L"函数filelineindex的形参个数应该为2个,当前指定的个数是1"},
    });
}

TEST_F(CQEXFileFunctionsTest, FileHeldByAnotherProcessCannotBeOpened)
{
    const std::wstring path = Make("held.txt", "one\n");
    int fd = ::open(CFilePath::Native(path).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // While this descriptor holds a shared flock on the file, all three functions report the
    // values used for a file that cannot be read.
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    ExpectFileCases({
        {L"filesize(" + Quoted(path) + L")", 0, L"-1", I, L""},
        {L"filelinecount(" + Quoted(path) + L")", 0, L"-1", I, L""},
        {L"filelineindex(" + Quoted(path) + L", 1)", 0, L"\"\"", T, L""},
    });
    ::close(fd);
    // Once the descriptor is closed, the same file reads normally again.
    ExpectAnalyse({(L"filelinecount(" + Quoted(path) + L")").c_str(), 0, L"1", I, L""});
}

// Formulas come with shared configuration files: what is not a regular
// file of a sane size is never read and gives the value of a file that
// cannot be read; a text that is not GBK is refused with a message naming it.
TEST_F(CQEXFileFunctionsTest, UnreadableFilesGiveTheirValueAndBadTextIsRefused)
{
    const std::wstring folder = CFilePath::FromNative(m_strDir);
    const std::wstring fifo = Path("fifo");
    // The fixture makes three files that are not regular files of a sane size: a FIFO, the folder
    // itself, and below a file grown with truncate to one byte past CTextFileReader::MaxSize.
    ASSERT_EQ(mkfifo(CFilePath::Native(fifo).c_str(), 0600), 0);
    const std::wstring big = Make("big.txt", "");
    ASSERT_EQ(truncate(CFilePath::Native(big).c_str(), CTextFileReader::MaxSize + 1), 0);
    const std::wstring bad = Make("bad.txt", "ok\n\xFF\xFF\n");
    // The oversized file still reports its size, but its lines are never read. In the last file
    // the first line reads and the count is 2, but reading the second line fails with code 4 and a
    // message that names the file.
    ExpectFileCases({
        {L"filesize(" + Quoted(folder) + L")", 0, L"-1", I, L""},
        {L"filesize(" + Quoted(fifo) + L")", 0, L"-1", I, L""},
        {L"filesize(\"/dev/zero\")", 0, L"-1", I, L""},
        {L"filelinecount(" + Quoted(fifo) + L")", 0, L"-1", I, L""},
        {L"filelinecount(" + Quoted(folder) + L")", 0, L"-1", I, L""},
        {L"filelineindex(\"/dev/zero\", 1)", 0, L"\"\"", T, L""},
        {L"filelineindex(" + Quoted(folder) + L", 1)", 0, L"\"\"", T, L""},
        {L"filesize(" + Quoted(big) + L")", 0, L"67108865", I, L""},
        {L"filelinecount(" + Quoted(big) + L")", 0, L"-1", I, L""},
        {L"filelineindex(" + Quoted(big) + L", 1)", 0, L"\"\"", T, L""},
        {L"filelinecount(" + Quoted(bad) + L")", 0, L"2", I, L""},
        {L"filelineindex(" + Quoted(bad) + L", 1)", 0, L"\"ok\"", T, L""},
        {L"filelineindex(" + Quoted(bad) + L", 2)", 4, L"", 0, L"filelineindex函数不能读取" + bad + L": 不是GBK文本"},
    });
}

TEST_F(CQEXFileFunctionsTest, TimesOfTheFirstMatchingFile)
{
    const std::wstring b = Make("b.log", "x");
    const std::wstring a = Make("a.log", "x");
    // The first entry of each pair is the access time and the second is the write time, as utimes
    // expects.
    const struct timeval bStamps[2] = {{1000000000, 0}, {1200000000, 0}};   // access, write
    const struct timeval aStamps[2] = {{1050000000, 0}, {1100000000, 0}};
    ASSERT_EQ(utimes(CFilePath::Native(b).c_str(), bStamps), 0);
    ASSERT_EQ(utimes(CFilePath::Native(a).c_str(), aStamps), 0);
    const std::wstring folder = CFilePath::FromNative(m_strDir);
    // Pattern and name matching ignore case. "*.LOG" gives the write time of a.log although b.log
    // was made first. A name with no match gives 0. b.log's write stamp 1200000000 falls in 2008.
    ExpectFileCases({
        {L"filetimem(" + Quoted(folder + L"/*.LOG") + L")", 0, L"1100000000", I, L""},
        {L"filetimem(" + Quoted(folder + L"/B.log") + L")", 0, L"1200000000", I, L""},
        {L"filetimea(" + Quoted(folder + L"/?.log") + L")", 0, L"1050000000", I, L""},
        {L"filetimem(" + Quoted(folder + L"/*.dxf") + L")", 0, L"0", I, L""},
        {L"filetimec(" + Quoted(folder + L"/none") + L")", 0, L"0", I, L""},
        {L"filetimea(" + Quoted(folder + L"/none") + L")", 0, L"0", I, L""},
        {L"year(filetimem(" + Quoted(folder + L"/b.log") + L"))", 0, L"2008", I, L""},
    });
    // Created now where the file system records births, else the write time.
    CQEXBaseStringAnalyse analyse;
    // The check uses a bound instead of an exact value because the creation time is either the
    // current time or a.log's write time 1100000000, and both exceed 1099999999.
    analyse.SetInputString(L"filetimec(" + Quoted(a) + L")>1099999999");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"TRUE");
}
