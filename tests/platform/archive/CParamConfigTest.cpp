// The configuration file: the bytes of both kinds, the head's refusals, and
// every short, damaged or forged file refused as a whole.
#include <archive/CParamConfig.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace
{
// Appends each value's four bytes in the order the host stores them.
std::string Ints(std::initializer_list<std::int32_t> values)
{
    std::string bytes;
    for (std::int32_t value : values)
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return bytes;
}

// Gives a one-byte length and then the bytes, so it suits only short texts; the long-text test
// builds its wider prefix by hand.
std::string Str(const std::string& gbk)
{
    return std::string(1, static_cast<char>(gbk.size())) + gbk;
}

// The frame page's fields serve as both Format's input and Parse's expected output. Right is empty
// to cover a zero-length text, and Bottom keeps a negative number as text.
CParamConfig::Values FrameValues()
{
    CParamConfig::Values values;
    values.ints = {{L"FrameType", 1}, {L"FrameSize", 1}, {L"FrameLC", 0}, {L"FrameProp", 1},
                   {L"FrameSortType", 5}, {L"FrameColor", 256}};
    values.texts = {{L"TKWidth", L"420"}, {L"TKHeigh", L"297"}, {L"Layer", L"图框"}, {L"Block", L"A3TK"},
                    {L"File", L"A3,TK.dwg"}, {L"Left", L"10"}, {L"Right", L""}, {L"Top", L"0"},
                    {L"Bottom", L"-2.5"}};
    return values;
}

// 图框 in GBK.
const std::string kFrameGbk = "\xCD\xBC\xBF\xF2";

// Encodes FrameValues. The head is eight int32 values: a fixed first value, the version, the kind
// 10, then FrameType, FrameSize, FrameLC, FrameProp and FrameSortType. The texts follow in page
// order, with FrameColor as an int between Layer and Block. The version parameter lets the head
// tests vary that one field.
std::string FrameBytes(std::int32_t version = 1)
{
    return Ints({80124, version, 10, 1, 1, 0, 1, 5}) + Str("420") + Str("297") + Str(kFrameGbk) + Ints({256}) +
           Str("A3TK") + Str("A3,TK.dwg") + Str("10") + Str("") + Str("0") + Str("-2.5");
}

// Compares both maps; the tests use it to show that a failed Parse left its output as it was.
bool SameValues(const CParamConfig::Values& a, const CParamConfig::Values& b)
{
    return a.ints == b.ints && a.texts == b.texts;
}

// A marker state no successful Parse here yields (FrameType 42, no texts). A success replaces it
// with the file's values, while a failure must leave it whole.
CParamConfig::Values Untouched()
{
    CParamConfig::Values values;
    values.ints[L"FrameType"] = 42;
    return values;
}
}

TEST(ParamConfigTest, AFrameConfigurationIsWrittenByteForByteAndReadBack)
{
    std::string bytes;
    CParamConfig::Message why;
    ASSERT_TRUE(CParamConfig::Format(CParamConfig::FrameKind, FrameValues(), bytes, why));
    EXPECT_EQ(bytes, FrameBytes());
    // The same bytes as tests/data/moc/make-files.py writes them.
    EXPECT_EQ(bytes, CTestEnv::ReadFile(CTestEnv::DataFile("moc/frame.moc")));
    // The layer 图框: its length byte 4 and its four GBK bytes.
    EXPECT_NE(bytes.find(std::string("\x04") + kFrameGbk), std::string::npos);

    CParamConfig::Values read;
    ASSERT_TRUE(CParamConfig::Parse(bytes, CParamConfig::FrameKind, read, why)) << why.text;
    EXPECT_TRUE(SameValues(read, FrameValues()));
}

TEST(ParamConfigTest, ASheetConfigurationWritesZeroForFieldsAPageLacks)
{
    // The formula page has no fill digits or number form.
    CParamConfig::Values values;
    values.texts = {{L"XS", L"1"}, {L"YS", L"2"}, {L"XE", L"3"}, {L"YE", L"4"}, {L"FrameInfo", L"图号"}};
    values.ints = {{L"OrginPoint", 3}, {L"TextType", 2}};
    std::string bytes;
    CParamConfig::Message why;
    ASSERT_TRUE(CParamConfig::Format(CParamConfig::SheetKind, values, bytes, why));
    // The sheet page writes XS, YS, XE, YE and FrameInfo as texts, then two zeros for the fields
    // it lacks, then OrginPoint 3 and TextType 2.
    EXPECT_EQ(bytes, Ints({80124, 1, 11}) + Str("1") + Str("2") + Str("3") + Str("4") + Str("\xCD\xBC\xBA\xC5") +
                         Ints({0, 0, 3, 2}));
    CParamConfig::Values read;
    ASSERT_TRUE(CParamConfig::Parse(bytes, CParamConfig::SheetKind, read, why));
    // The zero written for a lacking field reads back as a real value of 0, not as an absent key.
    EXPECT_EQ(read.ints.at(L"NumLen"), 0);
    EXPECT_EQ(read.texts.at(L"FrameInfo"), L"图号");
}

TEST(ParamConfigTest, ALongTextTakesTheSixteenBitPrefixAndTextsOverTheProfilesLengthAreDamage)
{
    CParamConfig::Values values = FrameValues();
    values.texts[L"Layer"] = std::wstring(150, L'图');
    std::string bytes;
    CParamConfig::Message why;
    ASSERT_TRUE(CParamConfig::Format(CParamConfig::FrameKind, values, bytes, why));
    std::string gbk;
    for (int i = 0; i < 150; ++i)
        gbk += "\xCD\xBC";
    // 150 characters make 300 GBK bytes, too many for one length byte. The prefix is the byte 0xFF
    // followed by a 16-bit count, and 300 = 0x012C is stored low byte first.
    EXPECT_NE(bytes.find(std::string("\xFF\x2C\x01") + gbk), std::string::npos);
    CParamConfig::Values read;
    ASSERT_TRUE(CParamConfig::Parse(bytes, CParamConfig::FrameKind, read, why));
    EXPECT_EQ(read.texts.at(L"Layer"), std::wstring(150, L'图'));

    // 260 characters the profile could not hold: refused when saved, and a
    // file that holds them anyway is damaged.
    values.texts[L"Layer"] = std::wstring(260, L'x');
    EXPECT_FALSE(CParamConfig::Format(CParamConfig::FrameKind, values, bytes, why));
    EXPECT_NE(why.text.find(L"图层"), std::wstring::npos);
    // Every byte of the 260-byte Layer is present under the same 16-bit prefix (0x0104 = 260).
    // Parse must still reject it, because it is longer than the profile's limit for that text.
    const std::string longLayer = Ints({80124, 1, 10, 0, 0, 0, 0, 0}) + Str("1") + Str("1") + "\xFF\x04\x01" +
                                  std::string(260, 'x');
    read = Untouched();
    EXPECT_FALSE(CParamConfig::Parse(longLayer, CParamConfig::FrameKind, read, why));
    EXPECT_EQ(why.text, L"所选配置文件不完整或已损坏，没有读入任何参数！");
    EXPECT_TRUE(SameValues(read, Untouched()));
}

TEST(ParamConfigTest, TheHeadDecidesVersionAndKind)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int kind;
        bool read;
        const wchar_t* caption;
        const wchar_t* message;
    };
    // Versions up to 1 are read, including -1 and 0, and 2 is too new. The head's kind must match
    // the page's kind. Input that does not start with the head counts as a foreign file, but empty
    // input counts as incomplete.
    const Case cases[] = {
        {"version -1", FrameBytes(-1), 10, true, L"", L""},
        {"version 0", FrameBytes(0), 10, true, L"", L""},
        {"version 1", FrameBytes(1), 10, true, L"", L""},
        {"version 2", FrameBytes(2), 10, false, L"版本太高", L"配置文件版本太高，必须升级紫檀木批量处理系统才能读取！"},
        {"frame file on a sheet page", FrameBytes(), 11, false, L"文件不匹配",
         L"本配置文件是紫檀木标准配置文件，但不是图幅配置文件！"},
        {"kind 12 on a frame page", Ints({80124, 1, 12}) + FrameBytes().substr(12), 10, false, L"文件不匹配",
         L"本配置文件是紫檀木标准配置文件，但不是图框配置文件！"},
        {"a list file", "C:\\a.dwg\r\n", 10, false, L"文件错误", L"所选文件不是紫檀木批量处理系统配置文件！"},
        {"a drawing", "  0\nSECTION\n", 10, false, L"文件错误", L"所选文件不是紫檀木批量处理系统配置文件！"},
        {"empty", "", 10, false, L"文件错误", L"所选配置文件不完整或已损坏，没有读入任何参数！"},
    };
    for (const Case& c : cases)
    {
        CParamConfig::Values read = Untouched();
        CParamConfig::Message why;
        // A refused file must leave read as Untouched and set both the caption and the text of the
        // message.
        EXPECT_EQ(CParamConfig::Parse(c.bytes, c.kind, read, why), c.read) << c.what;
        if (c.read)
        {
            EXPECT_TRUE(SameValues(read, FrameValues())) << c.what;
            continue;
        }
        EXPECT_TRUE(SameValues(read, Untouched())) << c.what;
        EXPECT_EQ(why.caption, c.caption) << c.what;
        EXPECT_EQ(why.text, c.message) << c.what;
    }
}

TEST(ParamConfigTest, WideStringsAreRead)
{
    CParamConfig::Values sheet;
    CParamConfig::Message why;
    // sheet.moc holds its texts in wide form; NumLen, which the formula page lacks, reads as 3
    // from this file.
    ASSERT_TRUE(CParamConfig::Parse(CTestEnv::ReadFile(CTestEnv::DataFile("moc/sheet.moc")), CParamConfig::SheetKind,
                                    sheet, why));
    EXPECT_EQ(sheet.texts.at(L"FrameInfo"), L"图号");
    EXPECT_EQ(sheet.ints.at(L"NumLen"), 3);

    // "图框" as a wide string: FF FEFF, the count of UTF-16 units, the units.
    std::string bytes = FrameBytes();
    const std::string narrow = std::string("\x04") + kFrameGbk;
    // The narrow Layer is swapped for its wide form at the same place, so Parse must accept either
    // form for any text field.
    bytes.replace(bytes.find(narrow), narrow.size(), std::string("\xFF\xFE\xFF\x02\xFE\x56\x46\x68", 8));
    CParamConfig::Values read;
    ASSERT_TRUE(CParamConfig::Parse(bytes, CParamConfig::FrameKind, read, why)) << why.text;
    EXPECT_EQ(read.texts.at(L"Layer"), L"图框");
}

TEST(ParamConfigTest, AFileCutAtAnyByteOrForgedChangesNothing)
{
    const std::string whole = FrameBytes();
    // Every proper prefix, from empty to one byte short, must fail the same way: the file-error
    // caption, the incomplete message and read untouched.
    for (size_t size = 0; size < whole.size(); ++size)
    {
        CParamConfig::Values read = Untouched();
        CParamConfig::Message why;
        EXPECT_FALSE(CParamConfig::Parse(whole.substr(0, size), CParamConfig::FrameKind, read, why)) << size;
        EXPECT_TRUE(SameValues(read, Untouched())) << size;
        EXPECT_EQ(why.caption, L"文件错误") << size;
        EXPECT_EQ(why.text, L"所选配置文件不完整或已损坏，没有读入任何参数！") << size;
    }
    // All five frame integers are 0, which is in range. The forged cases change one of them and
    // splice in the valid rest from byte 32, after eight four-byte ints.
    const std::string head = Ints({80124, 1, 10, 0, 0, 0, 0, 0});
    // One past each range: FrameType 4 and FrameSize 2 are refused, and FrameSortType fails at 8
    // and at -1. This leaves FrameType 0 to 3, FrameSize 0 to 1 and FrameSortType 0 to 7.
    const std::string forged[] = {
        // A length of 4 GB in a file of a few bytes.
        head + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7) + "abc",
        // Each integer one past its range.
        Ints({80124, 1, 10, 4, 0, 0, 0, 0}) + whole.substr(32),
        Ints({80124, 1, 10, 0, 2, 0, 0, 0}) + whole.substr(32),
        Ints({80124, 1, 10, 0, 0, 0, 0, 8}) + whole.substr(32),
        Ints({80124, 1, 10, 0, 0, 0, 0, -1}) + whole.substr(32),
        // Bytes that are no GBK text.
        head + Str("\x80") + whole.substr(32),
    };
    for (const std::string& bytes : forged)
    {
        CParamConfig::Values read = Untouched();
        CParamConfig::Message why;
        EXPECT_FALSE(CParamConfig::Parse(bytes, CParamConfig::FrameKind, read, why));
        EXPECT_TRUE(SameValues(read, Untouched()));
        EXPECT_EQ(why.text, L"所选配置文件不完整或已损坏，没有读入任何参数！");
    }
    // The colour past 256.
    std::string color = whole;
    const std::int32_t c257 = 257;
    color.replace(color.find(Ints({256})), 4, reinterpret_cast<const char*>(&c257), 4);
    CParamConfig::Values read = Untouched();
    CParamConfig::Message why;
    EXPECT_FALSE(CParamConfig::Parse(color, CParamConfig::FrameKind, read, why));
    EXPECT_TRUE(SameValues(read, Untouched()));
}

TEST(ParamConfigTest, SavingIsSafeAndACharacterGbkLacksWritesNoFile)
{
    const std::string folder = CTestEnv::NewFolder("moc");
    const std::wstring path = CFilePath::FromNative(folder + "/frame.moc");
    CParamConfig::Message why;
    // Save writes exactly the bytes Format produces.
    ASSERT_TRUE(CParamConfig::Save(path, CParamConfig::FrameKind, FrameValues(), why));
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/frame.moc"), FrameBytes());

    // Thai has no GBK form: no file, the field and the character named.
    CParamConfig::Values thai = FrameValues();
    thai.texts[L"Block"] = L"A3\u0E01";
    const std::wstring other = CFilePath::FromNative(folder + "/thai.moc");
    // An unencodable text fails Save before any file appears. The message starts with the
    // cannot-save sentence and a line break, then names the field by its page label and the
    // character in U+ form.
    EXPECT_FALSE(CParamConfig::Save(other, CParamConfig::FrameKind, thai, why));
    EXPECT_FALSE(CFilePath::Exists(other));
    EXPECT_EQ(why.caption, L"文件错误");
    EXPECT_EQ(why.text.rfind(L"所选文件无法保存，请确认文件名称正确且可写入！\n", 0), 0u);
    EXPECT_NE(why.text.find(L"块名"), std::wstring::npos);
    EXPECT_NE(why.text.find(L"U+0E01"), std::wstring::npos);
    // Over an existing file it is left whole.
    EXPECT_FALSE(CParamConfig::Save(path, CParamConfig::FrameKind, thai, why));
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/frame.moc"), FrameBytes());

    // A folder made read-only, also for root: the message and the reason;
    // the old file stays.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(CParamConfig::Save(path, CParamConfig::FrameKind, CParamConfig::Values(), why));
    chmod(folder.c_str(), 0755);
    // The message must be longer than the fixed sentence, so Save appends the system's reason
    // after it.
    EXPECT_GT(why.text.size(), std::wstring(L"所选文件无法保存，请确认文件名称正确且可写入！\n").size());
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/frame.moc"), FrameBytes());
}

TEST(ParamConfigTest, ReadingRefusesWhatIsNoSmallRegularFile)
{
    const std::string folder = CTestEnv::NewFolder("mocread");
    const std::string fifo = folder + "/fifo.moc";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder + "/large.moc";
    // Padding of kMaxFileSize bytes after a valid file puts it over the limit, so size alone
    // refuses it.
    CTestEnv::WriteFile(large, FrameBytes() + std::string(CParamConfig::kMaxFileSize, 'x'));
    // A FIFO, an oversized file, a folder and a missing path each fail and leave read untouched.
    // Each message gives the cannot-open sentence, a line break, the path in quotes and a colon
    // before the reason.
    for (const std::string& path : {fifo, large, folder, folder + "/missing.moc"})
    {
        CParamConfig::Values read = Untouched();
        CParamConfig::Message why;
        EXPECT_FALSE(CParamConfig::Read(CFilePath::FromNative(path), CParamConfig::FrameKind, read, why)) << path;
        EXPECT_TRUE(SameValues(read, Untouched()));
        EXPECT_EQ(why.text.rfind(L"所选文件无法打开，请确认文件名称正确且文件存在！\n“" + CFilePath::FromNative(path) + L"”：", 0),
                  0u)
            << path;
    }
}
