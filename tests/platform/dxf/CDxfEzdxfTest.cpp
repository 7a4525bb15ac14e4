// An independent reader checks what we write: ezdxf loads each version family
// and code page after changes (a Chinese text, a new entity with a new
// handle), audits it as it audits the drawing before, and reads the text.
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(CDxfEzdxf, LoadsAndAuditsWhatWeWrite)
{
    struct
    {
        const char* version;
        const char* codePage;
        bool binary;
    } cases[] = {
        {"AC1009", "ANSI_936", false}, {"AC1009", "ANSI_1252", true}, {"AC1015", "ANSI_936", false},
        {"AC1015", "ANSI_936", true},  {"AC1018", "ANSI_1252", false}, {"AC1021", "ANSI_936", false},
        {"AC1032", "ANSI_1252", true},
    };
    std::string folder = CTestEnv::NewFolder("ezdxf-fixtures");
    std::vector<std::string> files;
    int n = 0;
    for (auto& c : cases)
    {
        CDxfFixture::Tags entities = CDxfFixture::Text("2B", "plan");
        CDxfFixture::Tags tags = CDxfFixture::Drawing(c.version, c.codePage, entities);
        std::string bytes = c.binary ? CDxfFixture::Binary(tags, std::string(c.version) > "AC1009")
                                     : CDxfFixture::Ascii(tags);
        std::string before = folder + "/" + std::to_string(++n) + "-before.dxf";
        std::string after = folder + "/" + std::to_string(n) + "-after.dxf";
        CTestEnv::WriteFile(before, bytes);

        CDxfDocument doc;
        CDxfError error;
        ASSERT_TRUE(CDxfReader::Read(CFilePath::FromNative(before), doc, error));
        CDxfObject* text = doc.FindObject(0x2B);
        ASSERT_TRUE(text->SetString(text->Find(1), L"图纸目录 Ω"));
        CDxfObject* line = doc.CreateObject("LINE");
        ASSERT_TRUE(line->SetObjectHandle(doc.NewHandle()));
        for (int code : {8, 10, 20, 30, 11, 21, 31})
            ASSERT_TRUE(line->AppendTag(code));
        ASSERT_TRUE(line->SetString(line->Find(8), L"0"));
        ASSERT_TRUE(line->SetReal(line->Find(11), 5.0));
        CDxfSection* section = doc.FindSection("ENTITIES");
        ASSERT_TRUE(section->Insert(section->GetCount(), *line));
        ASSERT_TRUE(CDxfWriter::Save(doc, CFilePath::FromNative(after), false, error));
        files.push_back(before);
        files.push_back(after);
    }
    std::vector<std::string> audits = CDxfFixture::EzdxfAudit(files);
    if (audits.empty())
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    ASSERT_EQ(audits.size(), files.size());
    for (size_t i = 0; i < audits.size(); i += 2)
    {
        SCOPED_TRACE(audits[i + 1]);
        auto field = [](const std::string& line, int index) {
            std::istringstream in(line);
            std::string word;
            for (int k = 0; k <= index; ++k)
                in >> word;
            return word;
        };
        EXPECT_EQ(field(audits[i + 1], 1), "OK");
        EXPECT_EQ(field(audits[i + 1], 3), field(audits[i], 3));   // audit errors
        // ezdxf shows the text decoded, or, where the code page cannot hold
        // it, as the \\U+XXXX escapes that the file holds.
        std::string decoded = "first='\\u56fe\\u7eb8\\u76ee\\u5f55 \\u03a9'";
        std::string escaped = "first='\\\\U+56FE\\\\U+7EB8\\\\U+76EE\\\\U+5F55 \\\\U+03A9'";
        EXPECT_TRUE(audits[i + 1].ends_with(decoded) || audits[i + 1].ends_with(escaped));
    }
}
