// Texts through the drawing's code page: GBK for ANSI_936, \U+XXXX for what a
// code page cannot hold, UTF-8 from AC1021 on, in ASCII and binary DXF.
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>

#include <gtest/gtest.h>

namespace
{
// One text with its drawing's version and code page, and the exact bytes expected in the file; an
// empty code page leaves $DWGCODEPAGE out of the header.
struct TextCase
{
    const char* version;
    const char* codePage;
    const wchar_t* text;
    std::string stored;   // the value's bytes in the file
};

// Reads bytes and finds the TEXT entity by handle 0x2B, the "2B" given to CDxfFixture::Text. A
// refused read is reported with its message and yields false.
bool ReadText(const std::string& bytes, CDxfDocument& doc, CDxfObject*& text)
{
    CDxfError error;
    if (!CDxfReader::ReadBytes(bytes, L"cp.dxf", doc, error))
    {
        ADD_FAILURE() << std::string(error.GetText().begin(), error.GetText().end());
        return false;
    }
    text = doc.FindObject(0x2B);
    return text != nullptr;
}

class CDxfTexts : public ::testing::TestWithParam<TextCase>
{
};
}

// Sets the text on a drawing that already holds one, checks its stored bytes, writes, reads that
// back and writes again. The decoded text must match, and the second write must equal the first
// byte for byte.
TEST_P(CDxfTexts, WrittenInTheCodePageAndReadBack)
{
    const TextCase& c = GetParam();
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        CDxfFixture::Tags tags = CDxfFixture::Drawing(c.version, c.codePage, CDxfFixture::Text("2B", "old"));
        // Versions compare as strings: they share the "AC1" prefix and have four digits, so AC1012
        // and later get two-byte group codes and AC1009 one-byte codes.
        std::string bytes = binary ? CDxfFixture::Binary(tags, std::string(c.version) > "AC1009")
                                   : CDxfFixture::Ascii(tags);
        CDxfDocument doc;
        CDxfObject* text = nullptr;
        ASSERT_TRUE(ReadText(bytes, doc, text));
        ASSERT_TRUE(text->SetString(text->Find(1), c.text));
        EXPECT_EQ(text->GetRaw(text->Find(1)), c.stored);
        std::string written = CDxfWriter::ToBytes(doc);

        CDxfDocument again;
        ASSERT_TRUE(ReadText(written, again, text));
        std::wstring value;
        EXPECT_TRUE(text->GetString(text->Find(1), value));
        EXPECT_EQ(value, c.text);
        EXPECT_TRUE(CDxfWriter::ToBytes(again) == written);
    }
}

// The cases cover plain code pages, characters a page cannot hold written as \U+ escapes (a
// character above U+FFFF as two escapes of its UTF-16 halves), no code page at all, and AC1021 and
// later, where texts are UTF-8 whatever the header names.
INSTANTIATE_TEST_SUITE_P(
    , CDxfTexts,
    ::testing::Values(
        TextCase{"AC1015", "ANSI_936", L"图纸目录", "\xCD\xBC\xD6\xBD\xC4\xBF\xC2\xBC"},
        TextCase{"AC1009", "ANSI_936", L"中가", "\xD6\xD0\\U+AC00"},   // Hangul is not in GBK
        TextCase{"AC1018", "ANSI_1252", L"中文", "\\U+4E2D\\U+6587"},
        TextCase{"AC1018", "", L"Café", "Caf\xE9"},
        TextCase{"AC1015", "ANSI_1252", L"\U0001F600", "\\U+D83D\\U+DE00"},
        TextCase{"AC1012", "dos932", L"日本", "\x93\xFA\x96\x7B"},
        TextCase{"AC1015", "ASCII", L"é", "\\U+00E9"},
        TextCase{"AC1015", "ANSI_1251", L"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        // Bytes the code page leaves unassigned, as Windows reads them.
        TextCase{"AC1015", "ANSI_1251", L"Ц\u0098", "\xD6\x98"},
        TextCase{"AC1018", "ANSI_1252", L"\u0081x\u008D", "\x81x\x8D"},
        TextCase{"AC1015", "ANSI_1251", L"\u0080", "\\U+0080"},   // 0x80 is Ђ there
        TextCase{"AC1021", "ANSI_1252", L"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
        TextCase{"AC1032", "", L"\U0001F600", "\xF0\x9F\x98\x80"}));

// Stored bytes must decode to the expected text. GetString returns false where bytes are invalid
// in the code page, and puts U+FFFD in their place. Escapes are read in either letter case, and an
// escape with too few hex digits, like \U+12, stays literal text, as does \P.
TEST(CDxfCodePages, EscapesAndOddBytesDecode)
{
    struct
    {
        const char* version;
        const char* codePage;
        std::string stored;
        std::wstring text;
        bool valid;
    } cases[] = {
        {"AC1015", "ANSI_936", "\xD6\xD0\xCE\xC4", L"中文", true},
        {"AC1015", "ANSI_1252", "\\U+4E2D\\u+6587 x", L"中文 x", true},
        {"AC1021", "", "\\U+4E2D \xE6\x96\x87", L"中 文", true},
        {"AC1015", "ANSI_1252", "\\M+5D6D0", L"中", true},   // the old double-byte escape
        {"AC1015", "ANSI_1252", "\\U+12 \\P", L"\\U+12 \\P", true},
        {"AC1015", "ANSI_1251", "AB\x98" "CD", L"AB\u0098CD", true},
        {"AC1015", "ANSI_1252", "\x81\x8F\x90\x9D", L"\u0081\u008F\u0090\u009D", true},
        {"AC1015", "ANSI_1253", "\xAA", L"\uFFFD", false},
        {"AC1015", "ANSI_936", "a\xFF", L"a\uFFFD", false},
        {"AC1021", "", "\xC3(", L"\uFFFD(", false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        std::string bytes =
            CDxfFixture::Ascii(CDxfFixture::Drawing(c.version, c.codePage, CDxfFixture::Text("2B", c.stored)));
        CDxfDocument doc;
        CDxfObject* text = nullptr;
        ASSERT_TRUE(ReadText(bytes, doc, text));
        std::wstring value;
        EXPECT_EQ(text->GetString(text->Find(1), value), c.valid);
        EXPECT_EQ(value, c.text);
        EXPECT_TRUE(CDxfWriter::ToBytes(doc) == bytes);   // bytes kept even when not valid
    }
}

TEST(CDxfCodePages, NamesOfDwgCodePage)
{
    // Names are matched regardless of case. An empty name falls back to CP1252, and an unknown one
    // yields nullptr rather than a guess.
    EXPECT_STREQ(CDxfCodePage::IconvName("ANSI_936"), "GBK");
    EXPECT_STREQ(CDxfCodePage::IconvName("ansi_936"), "GBK");
    EXPECT_STREQ(CDxfCodePage::IconvName(""), "CP1252");
    EXPECT_STREQ(CDxfCodePage::IconvName("MAC_ROMAN"), "MACINTOSH");
    EXPECT_EQ(CDxfCodePage::IconvName("ANSI_9999"), nullptr);
    CDxfCodePage page;
    // Select must accept each of these spellings, from several naming schemes, with a version
    // number of 1018.
    for (const char* name : {"ANSI_874", "ANSI_932", "ANSI_949", "ANSI_950", "ANSI_1250", "ANSI_1258", "ANSI_1361",
                             "DOS437", "dos866", "dos932", "MAC-ROMAN", "BIG5", "KSC5601", "GB2312",
                             "ISO8859-1", "ISO8859-10", "ASCII"})
        EXPECT_TRUE(page.Select(name, 1018)) << name;
}

TEST(CDxfCodePages, UnknownCodePageIsAnErrorWhereItMatters)
{
    std::string old = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1018", "ANSI_9999", {}), "\n");
    CDxfDocument doc;
    CDxfError error;
    ASSERT_FALSE(CDxfReader::ReadBytes(old, L"cp.dxf", doc, error));
    EXPECT_EQ(error.GetPlace(), CDxfError::Line);
    EXPECT_EQ(error.GetPosition(), 12u);   // the value line of $DWGCODEPAGE
    EXPECT_NE(error.GetText().find(L"ANSI_9999"), std::wstring::npos);

    // From AC1021 on texts are UTF-8 whatever the header says.
    std::string utf8 = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1021", "ANSI_9999", {}), "\n");
    EXPECT_TRUE(CDxfReader::ReadBytes(utf8, L"cp.dxf", doc, error));
}

// A drawing converts the same names over and over; texts converted again,
// among more texts than the code page keeps, read and write as the first
// time, a text with bad bytes stays unclean, and another code page starts
// afresh.
TEST(CDxfCodePages, TextsConvertedAgainGiveTheSameResult)
{
    CDxfCodePage gbk;
    ASSERT_TRUE(gbk.Select("ANSI_936", 1015));
    // Three rounds over 40 texts with only 20 distinct numbers, so each text is encoded and
    // decoded again several times, both right after and after others have come between.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i)
        {
            SCOPED_TRACE(i);
            std::wstring text = L"图号" + std::to_wstring(i % 20) + L"\u0E01";   // a Thai letter: not in GBK, an escape
            std::string bytes = gbk.Encode(text);
            EXPECT_EQ(bytes, "\xCD\xBC\xBA\xC5" + std::to_string(i % 20) + "\\U+0E01");
            std::wstring back;
            EXPECT_TRUE(gbk.Decode(bytes, back));
            EXPECT_EQ(back, text);
            // Checked on every iteration, among good texts, so a failed decode is never answered
            // as valid on a later call.
            EXPECT_FALSE(gbk.Decode("a\xFF", back));
            EXPECT_EQ(back, L"a\uFFFD");
        }
    // Reselecting on the same object: the GBK bytes now read as four single-byte characters, and
    // the Chinese text can only be escaped, so nothing carries over from the earlier page.
    ASSERT_TRUE(gbk.Select("ANSI_1252", 1015));
    std::wstring back;
    EXPECT_TRUE(gbk.Decode("\xCD\xBC\xBA\xC5", back));
    EXPECT_EQ(back, L"\u00CD\u00BC\u00BA\u00C5");
    EXPECT_EQ(gbk.Encode(L"图号"), "\\U+56FE\\U+53F7");
}
