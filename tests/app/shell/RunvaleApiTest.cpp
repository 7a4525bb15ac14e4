// The add-in SDK as an add-in's build sees it: the library exports the API
// classes only, under its versioned name, and an add-in built from the
// installed header carries the version note the host shows.
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
TEST(RunvaleApiTest, TheLibraryExportsTheApiClassesOnly)
{
    const std::string symbols = CTestEnv::CommandOutput("nm -DC --defined-only '" RUNVALE_API_LIB "'");
    std::istringstream lines(symbols);
    std::string line;
    int api = 0;
    while (std::getline(lines, line))
    {
        const bool ours = line.find("CQUTGlobeFunction") != std::string::npos ||
                          line.find("CParamReadAndSave") != std::string::npos;
        // The linker's own marks of the data's end, in every library.
        const bool linker = line.ends_with(" __bss_start") || line.ends_with(" _edata") || line.ends_with(" _end");
        EXPECT_TRUE(ours || linker) << line;
        api += ours ? 1 : 0;
    }
    EXPECT_GT(api, 20) << symbols;
    for (const char* member : {"CQUTGlobeFunction::GetFileName(int, char*&)", "CQUTGlobeFunction::FreeString(char*&)",
                               "vtable for CQUTGlobeFunction", "CParamReadAndSave::ReadIValue"})
        EXPECT_NE(symbols.find(member), std::string::npos) << member;

    const std::string dynamic = CTestEnv::CommandOutput("readelf -d '" RUNVALE_API_LIB "'");
    EXPECT_NE(dynamic.find("[libRunvaleApi.so.1]"), std::string::npos) << dynamic;
}

TEST(RunvaleApiTest, AnAddinCarriesTheVersionNoteOfItsHeader)
{
    const std::string notes = CTestEnv::CommandOutput("readelf -n '" RUNVALE_ADDIN_DIR "/TestAddin.so'");
    // Owner Runvale, type 1 (which readelf calls NT_VERSION), "ProductName=" first.
    EXPECT_NE(notes.find("Runvale              0x"), std::string::npos) << notes;
    EXPECT_NE(notes.find("NT_VERSION"), std::string::npos) << notes;
    EXPECT_NE(notes.find("50 72 6f 64 75 63 74 4e 61 6d 65 3d"), std::string::npos) << notes;
}
}

#include <shell/CAddinManager.h>

#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace
{
// An add-in built by a plain compiler call against the headers and library
// as installed (include/runvale, lib/runvale), nothing of the tree's build.
TEST(RunvaleApiTest, AnAddinBuiltOutsideTheTreeFromTheInstalledFilesLoads)
{
    CTestEnv::NewRegistry();
    const std::string prefix = CTestEnv::NewFolder("prefix");
    std::filesystem::create_directories(prefix + "/include/runvale");
    std::filesystem::create_directories(prefix + "/lib/runvale");
    std::filesystem::copy_file(RUNVALE_SOURCE_DIR "/app/shell/RunvaleAddin.h", prefix + "/include/runvale/RunvaleAddin.h");
    std::filesystem::copy_file(RUNVALE_SOURCE_DIR "/app/jobs/CParamReadAndSave.h",
                               prefix + "/include/runvale/CParamReadAndSave.h");
    std::filesystem::copy_file(RUNVALE_API_LIB, prefix + "/lib/runvale/libRunvaleApi.so.1");
    const std::string folder = CTestEnv::NewFolder("outside");
    chmod(folder.c_str(), 0755);
    CTestEnv::WriteFile(folder + "/tool.cpp", R"(#include <runvale/RunvaleAddin.h>
#include <runvale/CParamReadAndSave.h>
#include <cstring>
QEXA_VERSION_INFO("ProductName=外部工具\nProductVersion=0.1\n")
static char* Copy(const char* text) { char* out = new char[std::strlen(text) + 1]; std::strcpy(out, text); return out; }
extern "C" BOOL QEXA_GetAddSoftName(char** name, int*) { *name = Copy("外部工具"); return 1; }
extern "C" int QEXA_GetCommandCount() { CParamReadAndSave values; int n = 0; values.ReadIValue(L"ToolCount", n, 2); return n; }
extern "C" BOOL QEXA_GetCommandMenuInfo(int, char** menu, char** tip) { *menu = Copy("工具"); *tip = Copy("提示"); return 1; }
extern "C" BOOL QEXA_GetCommandDoUI(int, wxWindow*, CQEXPropertyPage*) { return 1; }
)");
    const std::string build = "g++ -std=c++17 -shared -fPIC -o '" + folder + "/tool.so' '" + folder + "/tool.cpp' -I'" +
                              prefix + "/include' -L'" + prefix + "/lib/runvale' -l:libRunvaleApi.so.1 -Wl,-rpath,'" +
                              prefix + "/lib/runvale' 2>&1; echo rc=$?";
    const std::string output = CTestEnv::CommandOutput(build);
    ASSERT_NE(output.find("rc=0"), std::string::npos) << output;
    chmod((folder + "/tool.so").c_str(), 0755);

    const std::int32_t count = 4;
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L""), L"ToolCount",
                                             CQEXRegeditBase::TypeInt, &count, TRUE));
    CAddinInfo record;
    std::wstring why;
    ASSERT_TRUE(CAddinManager::LoadAddin(CFilePath::FromNative(folder + "/tool.so"), record, TRUE, &why))
        << CFilePath::Native(why);
    EXPECT_EQ(record.m_strName, L"外部工具");
    EXPECT_EQ(record.m_nCommandCount, 4) << "the add-in read its value through the library";
    EXPECT_EQ(record.m_strProductVersion, L"0.1");
    record.Unload();
    EXPECT_NE(CTestEnv::CommandOutput("readelf -n '" + folder + "/tool.so'").find("NT_VERSION"), std::string::npos);
}
}
