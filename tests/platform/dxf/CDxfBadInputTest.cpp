// What is not a whole DXF drawing is refused with the file and the line (or
// byte offset) in the message, never read halfway, never a crash or a hang.
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
// Copies each wide character into a char, so the error text reads correctly in failure output only
// where it is ASCII.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string ValidAscii()
{
    // Padded group codes with bare LF endings, so the drawing's last tag appears as "  0\nEOF",
    // the text the "no EOF" case searches for.
    return CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "ANSI_1252", CDxfFixture::Line("2A", 1, 2, 3, 4)), "\n");
}

// The extended data tags add a string, a hex chunk and an integer to the binary output. AC1015
// goes with two-byte group codes and AC1009 with one-byte codes, matching what CDxfFixture::Binary
// is asked to write.
std::string ValidBinary(bool twoByteCodes)
{
    CDxfFixture::Tags entities = CDxfFixture::Line("2A", 1, 2, 3, 4);
    entities.insert(entities.end(), {{1001, "APP"}, {1004, "0102"}, {1071, "7"}});
    return CDxfFixture::Binary(CDxfFixture::Drawing(twoByteCodes ? "AC1015" : "AC1009", "", entities),
                               twoByteCodes);
}

// Reads bytes that may or may not be a drawing: a refusal must say where, an
// acceptance must write the same bytes back.
void ReadAnything(const std::string& bytes)
{
    CDxfDocument doc;
    CDxfError error;
    if (CDxfReader::ReadBytes(bytes, L"fuzz.dxf", doc, error))
    {
        // A read that succeeds must give back its input exactly, so damage that still forms a
        // drawing cannot pass by being rewritten differently.
        ASSERT_TRUE(CDxfWriter::ToBytes(doc) == bytes);
        return;
    }
    ASSERT_FALSE(doc.IsComplete());
    // rfind from position 0 matches only at the start, so this requires the message to begin with
    // the file name.
    ASSERT_EQ(error.GetText().rfind(L"fuzz.dxf", 0), 0u);
}
}

TEST(CDxfBadInput, RefusedWithPlaceAndReason)
{
    std::string valid = ValidAscii();
    std::string binary = ValidBinary(true);
    // The 22-byte binary sentinel, then SECTION and HEADER tags with two-byte codes, then the code
    // 32767. That code starts at offset 22 + (2 + 8) + (2 + 7) = 41, the position the case
    // expects.
    std::string badCode = std::string(binary, 0, 22) + std::string("\x00\x00SECTION\0\x02\x00HEADER\0\xFF\x7F", 21);
    struct
    {
        const char* name;
        std::string bytes;
        CDxfError::Place place;
        size_t position;
        const wchar_t* reason;
    } cases[] = {
        {"empty", "", CDxfError::None, 0, L"empty"},
        {"DWG", std::string("AC1015\0\0\0\0\0\x01", 12), CDxfError::None, 0, L"DWG drawing (AC1015)"},
        {"text", "hello world\nnot a drawing\n", CDxfError::Line, 1, L"'hello world' is not a group code"},
        {"bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), CDxfError::Line, 1, L"is not a group code"},
        {"letters in code", "0\nSECTION\n2\nENTITIES\n1x0\nx\n", CDxfError::Line, 5, L"'1x0' is not a group code"},
        {"code too large", "0\nSECTION\n2\nENTITIES\n1072\nx\n", CDxfError::Line, 5, L"outside 0 to 1071"},
        {"negative code", "0\nSECTION\n2\nENTITIES\n-1\nx\n", CDxfError::Line, 5, L"not a group code"},
        {"real not a number", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1,5\n", CDxfError::Line, 8, L"'1,5' of group code 10 is not a number"},
        {"nan", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n", CDxfError::Line, 8, L"not a number"},
        {"int not an integer", "0\nSECTION\n2\nENTITIES\n0\nLINE\n70\n1.5\n", CDxfError::Line, 8, L"not an integer"},
        {"empty number", "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n\n", CDxfError::Line, 8, L"not an integer"},
        {"value missing", "0\nSECTION\n2\n", CDxfError::Line, 3, L"without its value"},
        {"no ENDSEC", "0\nSECTION\n2\nENTITIES\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nEOF\n", CDxfError::Line, 5, L"'ENTITIES' has no ENDSEC"},
        {"outside section", "0\nLINE\n8\n0\n0\nEOF\n", CDxfError::Line, 1, L"'LINE' stands outside a section"},
        {"ENDSEC with more in a section not the header", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n9\n$X\n1\ny\n0\nENDSEC\n0\nEOF\n",
         CDxfError::Line, 11, L"'ENDSEC' stands outside a section"},
        {"header ended twice with more between", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n9\n$X\n1\ny\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nENDSEC\n0\nEOF\n",
         CDxfError::Line, 17, L"'ENDSEC' stands outside a section"},
        {"nameless section", "0\nSECTION\n0\nENDSEC\n0\nEOF\n", CDxfError::Line, 1, L"without its name"},
        {"truncated", valid.substr(0, valid.size() / 2), CDxfError::Line, 0, L"truncated"},
        {"no EOF", valid.substr(0, valid.find("  0\nEOF")), CDxfError::Line, 0, L"without EOF"},
        {"binary truncated", binary.substr(0, binary.size() - 9), CDxfError::Offset, 0, L"truncated"},
        {"binary bad code", badCode, CDxfError::Offset, 41, L"group code 32767 is outside"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDxfDocument doc;
        CDxfError error;
        ASSERT_FALSE(CDxfReader::ReadBytes(c.bytes, L"/drawings/bad.dxf", doc, error));
        EXPECT_EQ(error.GetPlace(), c.place);
        // A position of 0 in the table means the case pins none, as for truncations, whose place
        // depends on where the text was cut.
        if (c.position)
        {
            EXPECT_EQ(error.GetPosition(), c.position);
        }
        EXPECT_EQ(error.GetText().rfind(L"/drawings/bad.dxf", 0), 0u);
        EXPECT_NE(error.GetText().find(c.reason), std::wstring::npos) << Narrow(error.GetText());
        // A refused read must not leave a document that claims to be whole.
        EXPECT_FALSE(doc.IsComplete());
    }
}

TEST(CDxfBadInput, EveryTruncationIsRefusedCleanly)
{
    // Every prefix, from empty to one byte short of the whole, of an ASCII drawing, a binary one
    // with two-byte codes and a binary one with one-byte codes.
    for (const std::string& whole : {ValidAscii(), ValidBinary(true), ValidBinary(false)})
        for (size_t n = 0; n < whole.size(); ++n)
        {
            SCOPED_TRACE(n);
            ReadAnything(whole.substr(0, n));
        }
}

TEST(CDxfBadInput, DamagedBytesNeverCrash)
{
    // A fixed seed, so a failing round can be rerun from its traced round number.
    std::mt19937 random(12345);
    for (const std::string& whole : {ValidAscii(), ValidBinary(true), ValidBinary(false)})
        for (int round = 0; round < 400; ++round)
        {
            std::string bytes = whole;
            // One to four edits per round, each an overwritten byte, a deletion of one to eight
            // bytes (erase clamps at the end of the string), or an inserted byte, at random
            // positions.
            for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits)
            {
                size_t at = random() % bytes.size();
                switch (random() % 3)
                {
                case 0: bytes[at] = static_cast<char>(random()); break;
                case 1: bytes.erase(at, 1 + random() % 8); break;
                default: bytes.insert(at, 1, static_cast<char>(random())); break;
                }
            }
            SCOPED_TRACE(round);
            ReadAnything(bytes);
        }
}
