// Saving: the target is the old file or the whole new one, the previous file
// is kept as .bak while asked to, and a failure leaves everything as it was.
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CDxfSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = CTestEnv::NewFolder("save");
        m_path = m_folder + "/plan.dxf";
        m_original = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "ANSI_936", CDxfFixture::Text("2B", "old")));
        CTestEnv::WriteFile(m_path, m_original);
        CDxfError error;
        ASSERT_TRUE(CDxfReader::Read(Wide(m_path), m_doc, error)) << Narrow(error.GetText());
        CDxfObject* text = m_doc.FindObject(0x2B);
        ASSERT_TRUE(text->SetString(text->Find(1), L"新图"));
        m_changed = CDxfWriter::ToBytes(m_doc);
    }

    static std::wstring Wide(const std::string& path) { return CFilePath::FromNative(path); }

    std::string m_folder, m_path, m_original, m_changed;
    CDxfDocument m_doc;
};
}

TEST_F(CDxfSave, KeepsThePreviousFileAsBakWhenAsked)
{
    CDxfError error;
    ASSERT_TRUE(CDxfWriter::Save(m_doc, Wide(m_path), true, error)) << Narrow(error.GetText());
    EXPECT_TRUE(CTestEnv::ReadFile(m_path) == m_changed);
    EXPECT_TRUE(CTestEnv::ReadFile(m_folder + "/plan.bak") == m_original);

    // Without the backup the .bak stays as it was.
    CDxfObject* text = m_doc.FindObject(0x2B);
    ASSERT_TRUE(text->SetString(text->Find(1), L"third"));
    ASSERT_TRUE(CDxfWriter::Save(m_doc, Wide(m_path), false, error));
    EXPECT_TRUE(CTestEnv::ReadFile(m_folder + "/plan.bak") == m_original);
    EXPECT_EQ(FolderNames(m_folder), (std::vector<std::string>{"plan.bak", "plan.dxf"}));

    // A new file has nothing to keep.
    ASSERT_TRUE(CDxfWriter::Save(m_doc, Wide(m_folder + "/new.dxf"), true, error));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/new.bak"));
}

// A folder of the backup's name, and an old backup made read-only to be
// kept (which a rename would replace, also for root): neither is replaced,
// and the drawing is not saved without its backup.
TEST_F(CDxfSave, FailedBackupLeavesTheOldFile)
{
    const std::string bak = m_folder + "/plan.bak";
    const struct
    {
        const char* what;
        std::function<void()> make;
        const wchar_t* why;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(bak); }, L"不是普通文件"},
        {"a read-only backup", [&] { CTestEnv::WriteFile(bak, "kept"); std::filesystem::permissions(bak, std::filesystem::perms::owner_read); }, L"是只读文件"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(bak);
        c.make();
        CDxfError error;
        EXPECT_FALSE(CDxfWriter::Save(m_doc, Wide(m_path), true, error));
        EXPECT_NE(error.GetText().find(L"无法备份"), std::wstring::npos) << Narrow(error.GetText());
        EXPECT_NE(error.GetText().find(c.why), std::wstring::npos) << Narrow(error.GetText());
        EXPECT_EQ(error.GetFile(), Wide(m_path));
        EXPECT_TRUE(CTestEnv::ReadFile(m_path) == m_original);
        EXPECT_EQ(FolderNames(m_folder), (std::vector<std::string>{"plan.bak", "plan.dxf"}));
    }
    EXPECT_EQ(CTestEnv::ReadFile(bak), "kept");
}

TEST_F(CDxfSave, FailuresAreReportedAndWriteNothing)
{
    CDxfError error;
    EXPECT_FALSE(CDxfWriter::Save(m_doc, Wide(m_folder + "/missing/plan.dxf"), true, error));
    EXPECT_NE(error.GetText().find(Wide(m_folder + "/missing/plan.dxf")), std::wstring::npos);

    // A drawing that could not be read is never written over a file.
    CDxfDocument broken;
    std::string truncated = m_original.substr(0, m_original.size() / 2);
    EXPECT_FALSE(CDxfReader::ReadBytes(truncated, Wide(m_path), broken, error));
    EXPECT_FALSE(CDxfWriter::Save(broken, Wide(m_path), false, error));
    EXPECT_TRUE(CTestEnv::ReadFile(m_path) == m_original);
    EXPECT_EQ(FolderNames(m_folder), (std::vector<std::string>{"plan.dxf"}));
}

TEST_F(CDxfSave, ReadingNamesTheFileThatCannotBeRead)
{
    CDxfDocument doc;
    CDxfError error;
    for (const std::string& path : {m_folder + "/none.dxf", m_folder})
    {
        EXPECT_FALSE(CDxfReader::Read(Wide(path), doc, error));
        EXPECT_EQ(error.GetText().rfind(Wide(path), 0), 0u) << Narrow(error.GetText());
    }
}
