/*
 * Checks CArchive's bytes against fixed values and round trips. Numbers are stored little-endian.
 * Strings go behind a length prefix that widens at set lengths, in a narrow GBK form and a wide
 * UTF-16 form. Short or forged input must fail, leave the target unchanged and leave the archive
 * failed, so later reads fail too. Stored writes one string to a fresh archive, expects the write
 * to succeed and returns its bytes.
 */
#include <archive/CArchive.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The char cast keeps only each value's low byte, so 0x80 to 0xFF give that byte as written.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::string Stored(const std::wstring& text, bool wide)
{
    CArchive archive;
    EXPECT_TRUE(archive.WriteString(text, wide));
    return archive.GetBytes();
}

TEST(ArchiveTest, NumbersAreLittleEndianAndReadBack)
{
    CArchive out;
    out.WriteInt(-2);
    out.WriteDouble(0.1);
    EXPECT_EQ(out.GetBytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}));
    CArchive in(out.GetBytes());
    std::int32_t number = 0;
    double real = 0.0;
    ASSERT_TRUE(in.ReadInt(number) && in.ReadDouble(real));
    EXPECT_EQ(number, -2);
    EXPECT_EQ(real, 0.1);
    EXPECT_EQ(in.GetLeft(), 0u);
    // Both values used up all twelve bytes, so GetLeft is 0; a further read fails and sets
    // IsFailed.
    EXPECT_FALSE(in.ReadInt(number));
    EXPECT_TRUE(in.IsFailed());
}

TEST(ArchiveTest, TheLengthPrefixGrowsAtItsBoundariesInBothForms)
{
    const struct
    {
        std::size_t length;
        std::string narrowPrefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases)
    {
        std::wstring text(c.length, L'x');
        std::string narrow = Stored(text, false);
        EXPECT_EQ(narrow, c.narrowPrefix + std::string(c.length, 'x')) << c.length;
        std::string wide = Stored(text, true);
        // The wide form is a three-byte marker, then the same prefix as the narrow form, then two
        // bytes per character. For length 255 that is 3 + 3 + 510 = 516 bytes.
        EXPECT_EQ(wide.substr(0, 3 + c.narrowPrefix.size()), Bytes({0xFF, 0xFE, 0xFF}) + c.narrowPrefix) << c.length;
        EXPECT_EQ(wide.size(), 3 + c.narrowPrefix.size() + 2 * c.length) << c.length;
        // The one ReadString reads both forms, telling them apart by their leading bytes, and must
        // use up the whole input each time.
        for (const std::string& bytes : {narrow, wide})
        {
            CArchive in(bytes);
            std::wstring read;
            EXPECT_TRUE(in.ReadString(read)) << c.length;
            EXPECT_EQ(read, text) << c.length;
            EXPECT_EQ(in.GetLeft(), 0u);
        }
    }
}

TEST(ArchiveTest, ChineseIsGbkInTheNarrowFormAndUtf16InTheWideForm)
{
    EXPECT_EQ(Stored(L"图纸", false), Bytes({0x04, 0xCD, 0xBC, 0xD6, 0xBD}));
    EXPECT_EQ(Stored(L"图纸", true), Bytes({0xFF, 0xFE, 0xFF, 0x02, 0xFE, 0x56, 0xB8, 0x7E}));
    // A character GBK has not is refused, nothing written.
    CArchive out;
    // A character GBK lacks fails the whole write, so not even the leading 'a' may reach the
    // buffer.
    EXPECT_FALSE(out.WriteString(L"a\U0001F600", false));
    EXPECT_EQ(out.GetBytes(), "");
}

TEST(ArchiveTest, ForgedOrShortStringsFailWithoutReadingPastTheEnd)
{
    const std::string cases[] = {
        Bytes({0x05, 'a', 'b'}),                           // shorter than its length
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), // 2 GB announced
        Bytes({0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}),   // half a wide unit missing
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}), // the wide tag twice
        Bytes({0xFF, 0xFE}),                               // a prefix cut short
        Bytes({0x02, 0x81, 0x20}),                         // not GBK
        std::string(),
    };
    for (const std::string& bytes : cases)
    {
        CArchive in(bytes);
        std::wstring read = L"kept";
        // Each case must fail and leave read holding "kept". The archive then stays failed, so
        // even an int read that might have had bytes enough is refused.
        EXPECT_FALSE(in.ReadString(read));
        EXPECT_EQ(read, L"kept");
        EXPECT_TRUE(in.IsFailed());
        std::int32_t number = 0;
        EXPECT_FALSE(in.ReadInt(number));
    }
}
}
