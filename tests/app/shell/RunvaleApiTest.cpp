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
