// Real drawings of other programs: each one reads, writes back as the same
// bytes, and after one coordinate of one entity changes, only that value's
// line (or, in binary DXF, its eight bytes) differs, and ezdxf still loads and
// audits it as it did the original.
#include <base/CCodePage.h>
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfValue.h>
#include <dxf/CDxfWriter.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{
// Empty when the corpus directory is unset or has no dxf folder, which makes the test skip. Names
// are sorted because directory order is unspecified.
std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::string dir = CTestEnv::CorpusDir();
    if (dir.empty() || !std::filesystem::is_directory(dir + "/dxf"))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/dxf"))
        if (entry.path().extension() == ".dxf")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The first real-valued coordinate of an entity, else of any object.
bool FindCoordinate(CDxfDocument& doc, CDxfObject*& obj, size_t& tag)
{
    // Sections are tried in this order. A section the drawing lacks comes back null and is skipped
    // by the loop condition, and within a section the first object holding a group code 10 tag
    // wins.
    for (const char* name : {"ENTITIES", "BLOCKS", "OBJECTS", "TABLES"})
    {
        CDxfSection* section = doc.FindSection(name);
        for (size_t i = 0; section && i < section->GetCount(); ++i)
        {
            obj = section->GetObject(i);
            tag = obj->Find(10);
            if (tag != CDxfObject::npos)
                return true;
        }
    }
    return false;
}

std::string Name(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

void ExpectOneLineChanged(const std::string& before, const std::string& after, double value)
{
    // SplitLines keeps each line's ending, so the line counts must match and exactly one line, the
    // changed value, may differ.
    std::vector<std::string> a = CDxfFixture::SplitLines(before), b = CDxfFixture::SplitLines(after);
    ASSERT_EQ(a.size(), b.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u);
    double read = 0;
    std::string line = b[changed[0]];
    // The ending is cut before parsing. The parsed value must equal the one set exactly, so the
    // written text has to round-trip the double.
    line.erase(line.find_last_not_of("\r\n") + 1);
    ASSERT_TRUE(CDxfValue::ParseReal(line, read)) << line;
    EXPECT_EQ(read, value);
    // Its line ending is the line's own.
    EXPECT_EQ(a[changed[0]].ends_with("\r\n"), b[changed[0]].ends_with("\r\n"));
}

// Finds the span from the first to the last differing byte, then looks for an 8-byte window that
// covers that span and holds a real equal to the new value.
void ExpectEightBytesChanged(const std::string& before, const std::string& after, double value)
{
    ASSERT_EQ(before.size(), after.size());
    size_t first = 0;
    while (first < before.size() && before[first] == after[first])
        ++first;
    size_t last = before.size();
    while (last > first && before[last - 1] == after[last - 1])
        --last;
    ASSERT_LE(last - first, 8u);
    // Bytes of the new real that match the old ones leave the span short, so windows may start up
    // to seven bytes before it. For example, if only the last byte of a real at offset 100
    // changes, first is 107 and the window at 100 is tried. Clamping at size - 8 keeps every
    // window inside the string.
    size_t at = std::min(first, before.size() - 8);
    bool found = false;
    for (size_t p = at >= 7 ? at - 7 : 0; p <= at && !found; ++p)
        found = p + 8 >= last && CDxfValue::ReadBinaryReal(std::string_view(after).substr(p, 8)) == value;
    EXPECT_TRUE(found);
}
}

TEST(CDxfCorpus, EveryDrawingRoundTripsAndChangesOnlyTheChangedValue)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no DXF corpus";
    std::string outDir = CTestEnv::NewFolder("corpus-out");
    std::vector<std::string> audited;
    // Each file is read, checked to write back unchanged, given one coordinate 1.5 larger, checked
    // for a one-value difference, and saved. An assertion failure ends the whole test at that
    // file.
    for (const std::string& file : files)
    {
        SCOPED_TRACE(Name(file));
        std::string original = CTestEnv::ReadFile(file);
        CDxfDocument doc;
        CDxfError error;
        ASSERT_TRUE(CDxfReader::Read(CFilePath::FromNative(file), doc, error)) << CCodePage::Utf8(error.GetText());
        ASSERT_TRUE(CDxfWriter::ToBytes(doc) == original);

        CDxfObject* obj = nullptr;
        size_t tag = 0;
        ASSERT_TRUE(FindCoordinate(doc, obj, tag));
        double value = obj->GetReal(tag) + 1.5;
        ASSERT_TRUE(obj->SetReal(tag, value));
        std::string changed = CDxfWriter::ToBytes(doc);
        if (doc.IsBinary())
            ExpectEightBytesChanged(original, changed, value);
        else
            ExpectOneLineChanged(original, changed, value);

        // The copy is saved under the original's file name, so both carry the same name in ezdxf's
        // output.
        std::string out = outDir + "/" + Name(file);
        ASSERT_TRUE(CDxfWriter::Save(doc, CFilePath::FromNative(out), false, error))
            << CCodePage::Utf8(error.GetText());
        EXPECT_TRUE(CTestEnv::ReadFile(out) == changed);
        // Originals and copies go in pairs, so the audit lines can be compared two by two.
        audited.push_back(file);
        audited.push_back(out);
    }

    std::vector<std::string> audits = CDxfFixture::EzdxfAudit(audited);
    if (audits.empty())
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    ASSERT_EQ(audits.size(), audited.size());
    for (size_t i = 0; i < audits.size(); i += 2)
    {
        SCOPED_TRACE(audits[i]);
        // ezdxf reads ours as it read theirs: loads it when it loaded the
        // original, and finds no audit error that the original lacked.
        std::string theirs = audits[i].substr(audits[i].find(' '));
        std::string ours = audits[i + 1].substr(audits[i + 1].find(' '));
        EXPECT_EQ(ours, theirs);
    }
}
