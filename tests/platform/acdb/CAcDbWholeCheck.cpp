/*
 * Saves databases into a folder made for each stem and checks that each saved file adds nothing
 * the file it was read from lacked. Input writes an input file, and Add saves a database, compares
 * the dangling pointers of the two files, and records them as an input/output pair. Finish must
 * come after the last Add: it audits every recorded file with ezdxf in one run and reads the
 * results two lines at a time. It requires each output to pass and to raise only audit codes its
 * input already had.
 */
#include "CAcDbWholeCheck.h"

#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// A failed read is reported with the database's last error text, but the dangling set is still
// taken from whatever was read.
std::set<std::string> DanglingIn(const std::string& path)
{
    AcDbDatabase db;
    EXPECT_EQ(db.readDwgFile(CFilePath::FromNative(path)), Acad::eOk) << CCodePage::Utf8(db.lastErrorText());
    return CAcDbFixture::DanglingPointers(db);
}
}

CAcDbWholeCheck::CAcDbWholeCheck(const std::string& stem) : m_strDir(CTestEnv::NewFolder(stem))
{
}

std::string CAcDbWholeCheck::Input(const std::string& name, const std::string& bytes)
{
    std::string path = m_strDir + "/" + name;
    CTestEnv::WriteFile(path, bytes);
    return path;
}

std::string CAcDbWholeCheck::Add(AcDbDatabase& db, const std::string& input, const std::string& name)
{
    SCOPED_TRACE(name);
    std::string output = m_strDir + "/" + name;
    Acad::ErrorStatus saved = db.saveAs(CFilePath::FromNative(output), false);
    EXPECT_EQ(saved, Acad::eOk);
    // On a failed save nothing is recorded, so m_files keeps strict input, output pairs.
    if (saved != Acad::eOk)
        return {};
    // Only a dangling pointer that the input did not already have counts as a failure.
    std::set<std::string> before = DanglingIn(input);
    for (const std::string& pointer : DanglingIn(output))
        EXPECT_TRUE(before.count(pointer)) << "points at nothing: " << pointer;
    m_files.push_back(input);
    m_files.push_back(output);
    return output;
}

void CAcDbWholeCheck::Finish()
{
    std::vector<std::string> lines;
    if (!CAcDbFixture::Ezdxf("audit", m_files, lines))
        return;
    // There is one audit line for each file, in the order of m_files, which the pairing by index
    // relies on.
    ASSERT_EQ(lines.size(), m_files.size());
    // An input ezdxf cannot read or audit has nothing to compare with.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
    {
        if (lines[i].find(" OK ") == std::string::npos)
            continue;
        EXPECT_NE(lines[i + 1].find(" OK "), std::string::npos) << lines[i + 1];
        std::set<std::string> before = AuditCodes(lines[i]);
        for (const std::string& code : AuditCodes(lines[i + 1]))
            EXPECT_TRUE(before.count(code)) << lines[i + 1] << "\n  input: " << lines[i];
    }
}

// Skips the name, status and count, then splits the rest on '|' and keeps the text between each
// finding's first non-space character and its colon. For example, " A1: x | B2: y" gives {"A1",
// "B2"}. A finding with no colon, or with the colon first, adds nothing.
std::set<std::string> CAcDbWholeCheck::AuditCodes(const std::string& line)
{
    std::set<std::string> codes;
    std::istringstream in(line);
    std::string name, ok, count, rest;
    in >> name >> ok >> count;
    std::getline(in, rest);
    std::istringstream findings(rest);
    for (std::string finding; std::getline(findings, finding, '|');)
    {
        size_t first = finding.find_first_not_of(' ');
        size_t colon = finding.find(':');
        if (first != std::string::npos && colon != std::string::npos && colon > first)
            codes.insert(finding.substr(first, colon - first));
    }
    return codes;
}
