// Drawings made here, in every version family and format, read and write back
// as the same bytes, including what exporters do differently (padding, line
// endings, comments, bytes after EOF); a change touches only its own value.
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>

#include <gtest/gtest.h>

namespace
{
struct FormatCase
{
    const char* version;
    bool binary;
    bool twoByteCodes;
    const char* eol;
    bool pad;
};

class CDxfFormats : public ::testing::TestWithParam<FormatCase>
{
protected:
    std::string Make() const
    {
        const FormatCase& c = GetParam();
        CDxfFixture::Tags entities = CDxfFixture::Line("2A", 1, 2, 3, 4);
        CDxfFixture::Tags text = CDxfFixture::Text("2B", "Hello");
        entities.insert(entities.end(), text.begin(), text.end());
        // The POINT's y is written as "1E3" so exponent text must read as 1000; 1004 holds a hex
        // chunk and 1071 a value beyond 16 bits.
        entities.insert(entities.end(), {{0, "POINT"}, {5, "2C"}, {8, "0"}, {10, "0.5"}, {20, "1E3"},
                                         {30, "0"}, {1001, "APP"}, {1004, "00FF10"}, {1071, "123456"}});
        CDxfFixture::Tags tags = CDxfFixture::Drawing(c.version, "ANSI_1252", entities);
        return c.binary ? CDxfFixture::Binary(tags, c.twoByteCodes) : CDxfFixture::Ascii(tags, c.eol, c.pad);
    }

    // Wraps ReadBytes and reports the reader's error text as a non-fatal failure, returning the
    // result so callers can ASSERT on it.
    static bool Read(const std::string& bytes, CDxfDocument& doc)
    {
        CDxfError error;
        bool ok = CDxfReader::ReadBytes(bytes, L"fixture.dxf", doc, error);
        EXPECT_TRUE(ok) << std::string(error.GetText().begin(), error.GetText().end());
        return ok;
    }
};
}

TEST_P(CDxfFormats, ReadsAndWritesBackTheSameBytes)
{
    std::string bytes = Make();
    CDxfDocument doc;
    ASSERT_TRUE(Read(bytes, doc));
    EXPECT_EQ(doc.IsBinary(), GetParam().binary);
    EXPECT_EQ(doc.GetVersion(), GetParam().version);
    // The first check of each case: an unchanged document must write back byte for byte what was
    // read.
    EXPECT_TRUE(CDxfWriter::ToBytes(doc) == bytes);

    CDxfObject* line = doc.FindObject(0x2A);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), "LINE");
    // Line("2A", 1, 2, 3, 4) puts its fourth coordinate under code 21, so 4.0 must come back.
    EXPECT_EQ(line->GetReal(line->Find(21)), 4.0);
    CDxfObject* point = doc.FindObject(0x2C);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetReal(point->Find(20)), 1000.0);
    EXPECT_EQ(point->GetInt(point->Find(1071)), 123456);
    std::string chunk;
    ASSERT_TRUE(point->GetBinary(point->Find(1004), chunk));
    // The hex text "00FF10" is three bytes, one of them zero, so the expected string is built with
    // an explicit length of 3.
    EXPECT_EQ(chunk, std::string("\x00\xFF\x10", 3));
}

// Changes a string, a real, an int and a chunk, then reads the written bytes into a second
// document to check the values and that this output is itself stable.
TEST_P(CDxfFormats, ChangedValuesReadBackAndTheRestStays)
{
    std::string bytes = Make();
    CDxfDocument doc;
    ASSERT_TRUE(Read(bytes, doc));
    CDxfObject* text = doc.FindObject(0x2B);
    ASSERT_TRUE(text->SetString(text->Find(1), L"Hello, world"));
    ASSERT_TRUE(text->SetReal(text->Find(40), 0.1));
    ASSERT_TRUE(text->SetInt(text->Find(72), 2));
    CDxfObject* point = doc.FindObject(0x2C);
    ASSERT_TRUE(point->SetBinary(point->Find(1004), std::string("\x01\x02", 2)));
    std::string written = CDxfWriter::ToBytes(doc);

    CDxfDocument again;
    ASSERT_TRUE(Read(written, again));
    // Output that is read and written again must not drift.
    EXPECT_TRUE(CDxfWriter::ToBytes(again) == written);
    CDxfObject* t = again.FindObject(0x2B);
    EXPECT_EQ(t->GetString(t->Find(1)), L"Hello, world");
    EXPECT_EQ(t->GetReal(t->Find(40)), 0.1);
    EXPECT_EQ(t->GetInt(t->Find(72)), 2);
    CDxfObject* p = again.FindObject(0x2C);
    std::string chunk;
    ASSERT_TRUE(p->GetBinary(p->Find(1004), chunk));
    EXPECT_EQ(chunk, std::string("\x01\x02", 2));
    // Everything up to the changed entity is the file's own bytes.
    size_t textStart = bytes.find(GetParam().binary ? std::string("TEXT\0", 5) : std::string("TEXT"));
    // Binary strings end in a zero byte, so searching "TEXT\0" there finds the type value and not
    // a longer string; the header and the LINE before it must be untouched.
    EXPECT_EQ(written.substr(0, textStart), bytes.substr(0, textStart));
}

// Nine cases from AC1009 to AC1032: ASCII with LF or CRLF, padded or not, and binary with one-byte
// codes for AC1009 and two-byte codes for later versions.
INSTANTIATE_TEST_SUITE_P(, CDxfFormats,
                         ::testing::Values(FormatCase{"AC1009", false, false, "\n", true},
                                           FormatCase{"AC1009", true, false, "", true},
                                           FormatCase{"AC1012", false, false, "\r\n", false},
                                           FormatCase{"AC1015", false, false, "\r\n", true},
                                           FormatCase{"AC1015", true, true, "", true},
                                           FormatCase{"AC1018", false, false, "\n", false},
                                           FormatCase{"AC1021", false, false, "\r\n", true},
                                           FormatCase{"AC1027", false, false, "\n", true},
                                           FormatCase{"AC1032", true, true, "", true}));

TEST(CDxfRoundTrip, KeepsWhatExportersWriteDifferently)
{
    // Byte order mark, a comment before the first section, codes unpadded and
    // padded oddly, numbers in unusual text, blanks at line ends, one line
    // ending in LF among CRLF ones, bytes after EOF.
    std::string bytes = "\xEF\xBB\xBF"
                        "999\r\nwritten by hand\r\n"
                        "0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                        "0\r\nLINE\r\n5\r\n1F\r\n8 \r\nlayer with blank  \r\n"
                        "   10\r\n1.50000\r\n20\n+2\r\n30\r\n 3 \r\n11\r\n-0.0\r\n21\r\n1e2\r\n31\r\n.5\r\n"
                        "0\r\nENDSEC\r\n0\r\nEOF\r\n\x1a\0garbage\n";
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"quirks.dxf", doc, error));
    // Byte order mark, comment, odd padding, mixed endings and the bytes after EOF all come back
    // unchanged.
    EXPECT_TRUE(CDxfWriter::ToBytes(doc) == bytes);
    // A single LF among CRLF lines does not change the ending the document reports.
    EXPECT_EQ(doc.GetLineEnding(), "\r\n");
    // The file has only an ENTITIES section, so no header exists.
    EXPECT_FALSE(doc.GetHeader().Exists());

    CDxfObject* line = doc.FindObject(0x1F);
    ASSERT_NE(line, nullptr);
    // Trailing blanks in a value are part of the string, unlike the blank after the code "8".
    EXPECT_EQ(line->GetString(line->Find(8)), L"layer with blank  ");
    // "1.50000", "+2", " 3 " and ".5" must all parse as plain numbers.
    EXPECT_EQ(line->GetReal(line->Find(10)), 1.5);
    EXPECT_EQ(line->GetReal(line->Find(20)), 2.0);
    EXPECT_EQ(line->GetReal(line->Find(30)), 3.0);
    EXPECT_EQ(line->GetReal(line->Find(31)), 0.5);

    // The changed line keeps its own LF; its code line stays unpadded; the
    // other value lines keep their text.
    ASSERT_TRUE(line->SetReal(line->Find(20), 7.25));
    std::string expected = bytes;
    // "20\n+2\r\n" is 7 characters; only the value text changes, and the code line keeps its LF
    // and the value line its CRLF.
    expected.replace(expected.find("20\n+2\r\n"), 7, "20\n7.25\r\n");
    EXPECT_TRUE(CDxfWriter::ToBytes(doc) == expected);
}

TEST(CDxfRoundTrip, EndOfFileWithoutFinalLineEnding)
{
    std::string bytes = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "", {}), "\n");
    // Drops the last '\n' so the file ends right after EOF; the writer must not add one back.
    bytes.pop_back();
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"x.dxf", doc, error));
    EXPECT_TRUE(CDxfWriter::ToBytes(doc) == bytes);
}

TEST(CDxfRoundTrip, DrawingWithoutHeaderStaysWithout)
{
    CDxfFixture::Tags tags = {{0, "SECTION"}, {2, "ENTITIES"}};
    CDxfFixture::Tags line = CDxfFixture::Line("10", 0, 0, 1, 1);
    tags.insert(tags.end(), line.begin(), line.end());
    tags.insert(tags.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    std::string bytes = CDxfFixture::Ascii(tags, "\n", false);
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"x.dxf", doc, error));
    // With no header there is no version string, yet the version number reads as 1009.
    EXPECT_EQ(doc.GetVersion(), "");
    EXPECT_EQ(doc.GetVersionNumber(), 1009);
    EXPECT_EQ(doc.GetLineEnding(), "\n");

    // With no $HANDSEED, the next handle follows the only one in the file, 10, giving 0x11.
    EXPECT_EQ(doc.NewHandle(), 0x11u);
    // Setting a header variable fails rather than creating a header.
    EXPECT_FALSE(doc.GetHeader().SetString("$ACADVER", 1, L"AC1015"));
    CDxfObject* circle = doc.CreateObject("CIRCLE");
    // The second call gives 0x12, since 0x11 was already handed out; the write below shows "12".
    ASSERT_TRUE(circle->SetObjectHandle(doc.NewHandle()));
    ASSERT_TRUE(circle->AppendTag(40) && circle->SetReal(circle->GetCount() - 1, 2.0));
    CDxfSection* entities = doc.FindSection("ENTITIES");
    // Inserting at GetCount() appends the circle after the LINE.
    ASSERT_TRUE(entities->Insert(entities->GetCount(), *circle));

    std::string written = CDxfWriter::ToBytes(doc);
    EXPECT_EQ(written.find("HEADER"), std::string::npos);
    EXPECT_NE(written.find("0\nENDSEC\n"), std::string::npos);
    // The file's own lines stay unpadded while the new entity's codes are padded to three columns.
    EXPECT_NE(written.find("  0\nCIRCLE\n  5\n12\n 40\n2.0\n"), std::string::npos) << written;
}

// Some versions of a widespread DXF library close the header right after
// $HANDSEED and then go on with it; the drawings they wrote (templates,
// symbol libraries) open in the programs they ship with. The header runs to
// its true ENDSEC, and the file writes back whole.
TEST(CDxfRoundTrip, AHeaderWithAStrayEndsecReadsToItsTrueEnd)
{
    // The first ENDSEC follows $HANDSEED, and $DIMASZ and $INSUNITS come after it, before the real
    // end of the header.
    const CDxfFixture::Tags tags = {
        {0, "SECTION"}, {2, "HEADER"},   {9, "$ACADVER"}, {1, "AC1015"},   {9, "$HANDSEED"}, {5, "30"},
        {0, "ENDSEC"},  {9, "$DIMASZ"},  {40, "2.5"},     {9, "$INSUNITS"}, {70, "4"},       {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},     {5, "2A"},        {8, "0"},        {10, "1"},
        {20, "2"},      {30, "0"},       {11, "3"},       {21, "4"},        {31, "0"},       {0, "ENDSEC"},
        {0, "EOF"}};
    // Each drawing is tried as default ASCII, as unpadded LF ASCII and as binary with two-byte
    // codes.
    for (const std::string& bytes :
         {CDxfFixture::Ascii(tags), CDxfFixture::Ascii(tags, "\n", false), CDxfFixture::Binary(tags, true)})
    {
        CDxfDocument doc;
        CDxfError error;
        ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"stray.dxf", doc, error))
            << std::string(error.GetText().begin(), error.GetText().end());
        // Both variables after the stray ENDSEC belong to the header, and so does the seed before
        // it.
        EXPECT_EQ(doc.GetHeader().GetReal("$DIMASZ"), 2.5);
        EXPECT_EQ(doc.GetHeader().GetInt("$INSUNITS"), 4);
        EXPECT_EQ(doc.GetHeader().GetHandle("$HANDSEED"), 0x30u);
        ASSERT_NE(doc.FindObject(0x2A), nullptr);
        EXPECT_EQ(doc.FindObject(0x2A)->GetType(), "LINE");
        // The stray ENDSEC is written back where it stood.
        EXPECT_TRUE(CDxfWriter::ToBytes(doc) == bytes);

        // A variable set after the stray end is changed where it stands.
        ASSERT_TRUE(doc.GetHeader().SetInt("$INSUNITS", 70, 6));
        CDxfDocument again;
        ASSERT_TRUE(CDxfReader::ReadBytes(CDxfWriter::ToBytes(doc), L"stray.dxf", again, error));
        // The changed value is found again after a fresh read, and its neighbour is unchanged.
        EXPECT_EQ(again.GetHeader().GetInt("$INSUNITS"), 6);
        EXPECT_EQ(again.GetHeader().GetReal("$DIMASZ"), 2.5);
    }
}
