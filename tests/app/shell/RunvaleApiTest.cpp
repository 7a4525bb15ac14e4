// The add-in SDK as an add-in's build sees it: the library exports its API
// classes only, under its versioned name, the program takes them from it
// rather than from a copy of its own, an add-in built from the installed
// headers and library alone loads and carries the version note the host
// shows, and its companion built from them alone answers in the installed host.
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The classes the SDK exports. Each exports its members; those with virtual
// functions of their own also their tables, so add-ins derive from them.
struct ApiClass
{
    const char* name;
    bool tables;
};
constexpr ApiClass kApiClasses[] = {
    {"CQUTGlobeFunction", true}, {"CParamReadAndSave", true}, {"CQEXPropertyPage", true},
    {"CUIPropertySheet", true},  {"AcadObject", false},       {"AcadCollection", false},
    {"AcadLayout", false},       {"AcadLayouts", false},      {"AcadPlot", false},
    {"AcadDocument", false},     {"AcadDocuments", false},    {"AcadApplication", false},
    {"CIconDialog", true},
};

// The symbol's name of an `nm -C` line ("0000000000012340 T Name(args)").
std::string SymbolName(const std::string& line)
{
    const size_t type = line.find(' ');
    return type == std::string::npos || type + 3 > line.size() ? line : line.substr(type + 3);
}

bool IsApiSymbol(const std::string& name)
{
    for (const ApiClass& api : kApiClasses)
    {
        if (name.starts_with(std::string(api.name) + "::"))
            return true;
        for (const char* table : {"vtable for ", "typeinfo for ", "typeinfo name for "})
            if (api.tables && name == table + std::string(api.name))
                return true;
    }
    return false;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RunvaleApiTest, TheLibraryExportsTheApiClassesOnly)
{
    const std::string symbols = CTestEnv::CommandOutput("nm -DC --defined-only '" RUNVALE_API_LIB "'");
    for (const std::string& line : Lines(symbols))
    {
        const std::string name = SymbolName(line);
        // The linker's own marks of the data's end, in every library.
        const bool linker = name == "__bss_start" || name == "_edata" || name == "_end";
        EXPECT_TRUE(IsApiSymbol(name) || linker) << line;
    }
    for (const ApiClass& api : kApiClasses)
    {
        EXPECT_NE(symbols.find(std::string(" ") + api.name + "::"), std::string::npos) << api.name;
        if (!api.tables)
            continue;
        for (const char* table : {" vtable for ", " typeinfo for "})
            EXPECT_NE(symbols.find(table + std::string(api.name) + "\n"), std::string::npos) << table << api.name;
    }
    for (const char* member :
         {"CQUTGlobeFunction::GetFileName(int, char*&)", "CQUTGlobeFunction::FreeString(char*&)",
          "CQUTGlobeFunction::GetAutoCADApplication()", "CParamReadAndSave::ReadIValue",
          "CQEXPropertyPage::CQEXPropertyPage(wxString const&)", "CQEXPropertyPage::CreatePage()",
          "CUIPropertySheet::AddPage(CQEXPropertyPage*)", "CUIPropertySheet::ShowModal()",
          "AcadApplication::GetDocuments() const", "AcadDocuments::Open(", "AcadCollection::Item(CAutoValue const&) const"})
        EXPECT_NE(symbols.find(member), std::string::npos) << member;

    const std::string dynamic = CTestEnv::CommandOutput("readelf -d '" RUNVALE_API_LIB "'");
    EXPECT_NE(dynamic.find("[libRunvaleApi.so.1]"), std::string::npos) << dynamic;
}

// Built once: the program needs the library and defines none of its classes'
// code itself, so the program and its add-ins work on one copy of them.
TEST(RunvaleApiTest, TheProgramTakesTheApiClassesFromTheLibrary)
{
    const std::string needed = CTestEnv::CommandOutput("readelf -d '" RUNVALE_PROGRAM "'");
    EXPECT_NE(needed.find("Shared library: [libRunvaleApi.so.1]"), std::string::npos) << needed;
    const std::string defined = CTestEnv::CommandOutput("nm -C --defined-only '" RUNVALE_PROGRAM "'");
    for (const std::string& line : Lines(defined))
    {
        const std::string name = SymbolName(line);
        const char type = line.size() > 17 ? line[17] : ' ';
        // Inline members (of the wrappers' inherited constructors, say) are
        // compiled where they are used; code of the classes' own sources is not.
        if (type == 'W' || type == 'V' || type == 'w' || type == 'v')
            continue;
        EXPECT_FALSE(IsApiSymbol(name)) << line;
    }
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
#include <shell/CQUTGlobeFunction.h>

#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace
{
// Every installed header, and every kind of use of the API an add-in makes:
// its values, the program's answers, its own page on the program's sheet with
// the frame page, the CAD application it is handed. The program loads add-ins
// with every symbol resolved at once, so a piece the library does not export
// fails the load.
constexpr char kOutsideAddin[] = R"(#include <RunvaleAddin.h>
#include <jobs/CParamReadAndSave.h>
#include <shell/CQUTGlobeFunction.h>
#include <shell/CQEXPropertyPage.h>
#include <shell/CUIPropertySheet.h>
#include <autocad/AcadApplication.h>
#include <autocad/AcadPlotConfigurations.h>
#include <wx/stattext.h>
#include <cstring>

QEXA_VERSION_INFO("ProductName=外部工具\nProductVersion=0.1\n")

namespace
{
char* Copy(const char* text)
{
    char* out = new char[std::strlen(text) + 1];
    std::strcpy(out, text);
    return out;
}

class CToolPage : public CQEXPropertyPage
{
public:
    CToolPage() : CQEXPropertyPage(wxS("工具")) {}

protected:
    void BuildPage(wxWindow* page) override { new wxStaticText(page, wxID_ANY, wxS("工具")); }
};

// A sheet of its own takes in the virtual functions of the sheet's base, and
// calls the base's members.
class CToolSheet : public CUIPropertySheet
{
public:
    explicit CToolSheet(wxWindow* parent) : CUIPropertySheet(wxS("外部工具"), parent)
    {
        AddItemTip(wxID_OK, wxS("$1确定$2开始"));
    }
};
}

extern "C" {
BOOL QEXA_GetAddSoftName(char** name, int*)
{
    *name = Copy("外部工具");
    return 1;
}

int QEXA_GetCommandCount()
{
    CParamReadAndSave values;
    int count = 0;
    values.ReadIValue(L"ToolCount", count, 2);
    // Before the program connects to a host it hands out no application.
    const AcadApplication app = CQUTGlobeFunction::GetAutoCADApplication();
    return app.IsNull() && !CQUTGlobeFunction::GetMainList() ? count : -1;
}

BOOL QEXA_GetCommandMenuInfo(int, char** menu, char** tip)
{
    *menu = Copy("工具");
    *tip = Copy("提示");
    return 1;
}

BOOL QEXA_GetCommandDoUI(int, wxWindow* parent, CQEXPropertyPage* framePage)
{
    CToolPage page;
    CToolSheet sheet(parent);
    sheet.AddPage(framePage);
    sheet.AddPage(&page);
    return sheet.ShowModal() == wxID_OK;
}

BOOL QEXA_OnCommandMessage(int stage, int, wxString*, int* mark, char** message)
{
    const AcadApplication app = CQUTGlobeFunction::GetAutoCADApplication();
    if (stage == 2 && !app.IsNull())
    {
        *mark = static_cast<int>(app.GetDocuments().GetCount());
        *message = Copy(wxString(app.GetDocuments().Item(0).GetLayouts().Item(0).GetName()).utf8_str().data());
    }
    return 1;
}
}
)";

// An add-in built by a plain compiler call against what `cmake --install`
// puts under a prefix, nothing of the tree.
TEST(RunvaleApiTest, AnAddinBuiltOutsideTheTreeFromTheInstalledFilesLoads)
{
    CTestEnv::NewRegistry();
    const std::string prefix = CTestEnv::NewFolder("prefix");
    const std::string install = CTestEnv::CommandOutput("cmake --install '" RUNVALE_BINARY_DIR "' --prefix '" + prefix +
                                                        "' --component RunvaleSdk 2>&1; echo rc=$?");
    ASSERT_NE(install.find("rc=0"), std::string::npos) << install;
    const std::string include = prefix + "/" RUNVALE_INCLUDE_DIR "/runvale";
    const std::string lib = prefix + "/" RUNVALE_INSTALL_DIR;
    ASSERT_TRUE(std::filesystem::exists(include + "/RunvaleAddin.h")) << install;
    ASSERT_TRUE(std::filesystem::exists(lib + "/libRunvaleApi.so.1")) << install;

    const std::string folder = CTestEnv::NewFolder("outside");
    chmod(folder.c_str(), 0755);
    CTestEnv::WriteFile(folder + "/tool.cpp", kOutsideAddin);
    const std::string build = "g++ -std=c++20 -Wall -Wextra -shared -fPIC -o '" + folder + "/tool.so' '" + folder +
                              "/tool.cpp' -I'" + include + "' $(wx-config --cxxflags --libs) -L'" + lib +
                              "' -lRunvaleApi 2>&1; echo rc=$?";
    const std::string output = CTestEnv::CommandOutput(build);
    ASSERT_NE(output.find("rc=0"), std::string::npos) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    chmod((folder + "/tool.so").c_str(), 0755);
    const std::string needed = CTestEnv::CommandOutput("readelf -d '" + folder + "/tool.so'");
    EXPECT_NE(needed.find("Shared library: [libRunvaleApi.so.1]"), std::string::npos) << needed;

    const std::int32_t count = 4;
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L""), L"ToolCount",
                                             CQEXRegeditBase::TypeInt, &count, TRUE));
    // This process has the library loaded, as the program has, so the add-in
    // finds it without a run path of its own.
    ASSERT_TRUE(CQUTGlobeFunction::GetAutoCADApplication().IsNull());
    CAddinInfo record;
    std::wstring why;
    ASSERT_TRUE(CAddinManager::LoadAddin(CFilePath::FromNative(folder + "/tool.so"), record, TRUE, &why))
        << CFilePath::Native(why);
    EXPECT_EQ(record.m_strName, L"外部工具");
    EXPECT_EQ(record.m_nCommandCount, 4) << "the add-in read its value through the library";
    EXPECT_EQ(record.m_strProductName, L"外部工具");
    EXPECT_EQ(record.m_strProductVersion, L"0.1");
    record.Unload();
    const std::string notes = CTestEnv::CommandOutput("readelf -n '" + folder + "/tool.so'");
    EXPECT_NE(notes.find("Runvale              0x"), std::string::npos) << notes;
    EXPECT_NE(notes.find("NT_VERSION"), std::string::npos) << notes;
}

// The add-in's companion plug-in, as the README tells it is built: the
// record it is handed, a piece of the class library of the build it links,
// the host's entry, all from the installed files.
constexpr char kOutsideCompanion[] = R"(#include <cadhost/AcRx.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <framework/CBatchCommandInfo.h>
#include <text/CQEXString.h>
#include <cstring>
#include <new>
#include <string>

extern "C" int acrxGetApiVersion()
{
    return AcRx::kApiVersion;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg)
        acrxDynamicLinker->unlockApplication(appId);
    return AcRx::kRetOK;
}

extern "C" int ZRB_OnCommandMessage(int index, CBatchCommandInfo* info, wchar_t** text, int* status)
{
    const std::wstring answer = L"已处理 " + info->m_strDrawingFile + L" " +
                                CQEXString::GetFDoubleString(index + 0.5, 0, 1);
    *text = static_cast<wchar_t*>(::operator new((answer.size() + 1) * sizeof(wchar_t)));
    std::memcpy(*text, answer.c_str(), (answer.size() + 1) * sizeof(wchar_t));
    *status = 1;
    return 0;
}
)";

// Installed as scripts/install installs, the tree out of sight: a companion
// compiled by a plain call against the prefix alone is loaded by the
// installed host after the installed plug-in, and the add-in command hands
// it the open drawing and takes its answer.
TEST(RunvaleApiTest, ACompanionBuiltFromTheInstalledFilesAnswersTheAddinCommand)
{
    CTestEnv::NewRegistry();
    const std::string prefix = CTestEnv::NewFolder("prefix");
    const std::string install =
        CTestEnv::CommandOutput("cmake --install '" RUNVALE_BINARY_DIR "' --prefix '" + prefix + "' 2>&1; echo rc=$?");
    ASSERT_NE(install.find("rc=0"), std::string::npos) << install;
    const std::string lib = prefix + "/" RUNVALE_INSTALL_DIR;

    const std::string folder = CTestEnv::NewFolder("companion");
    CTestEnv::WriteFile(folder + "/tool2007.cpp", kOutsideCompanion);
    const std::string build = "g++ -std=c++20 -Wall -Wextra -shared -fPIC -o '" + folder + "/tool2007.arx' '" +
                              folder + "/tool2007.cpp' -I'" + prefix + "/" RUNVALE_INCLUDE_DIR "/runvale' -L'" + lib +
                              "' -l:Runvale2007.arx -lrv_cadhost 2>&1; echo rc=$?";
    const std::string output = CTestEnv::CommandOutput(build);
    ASSERT_NE(output.find("rc=0"), std::string::npos) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;

    const std::wstring profile = CProductKey::ProfileKey(L"QUT_YHDYML");
    const std::wstring addin = CFilePath::FromNative(folder + "/tool.so");
    const std::int32_t index = 2;
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, profile, L"FileName", CQEXRegeditBase::TypeString,
                                             &addin, TRUE));
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, profile, L"CmdIndex", CQEXRegeditBase::TypeInt,
                                             &index, TRUE));
    CTestEnv::WriteFile(folder + "/plan.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    const std::string host = "cd '" + folder + "' && printf '(ARXLOAD \"%s\")\\n(ARXLOAD \"%s\")\\nQUT_YHDYML\\nQUIT\\nN\\n' '" +
                             lib + "/Runvale2007.arx' '" + folder + "/tool2007.arx' | timeout 60 '" + lib +
                             "/cadhost' plan.dxf 2>&1; echo rc=$?";
    const std::string log = CTestEnv::CommandOutput(host);
    EXPECT_NE(log.find("rc=0"), std::string::npos) << log;
    std::wstring info;
    std::int32_t mark = 0;
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, profile, L"CmdInfo", CQEXRegeditBase::TypeString, &info);
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, profile, L"CmdMark", CQEXRegeditBase::TypeInt, &mark);
    EXPECT_EQ(info, L"已处理 " + CFilePath::FromNative(folder + "/plan.dxf") + L" 2.5") << log;
    EXPECT_EQ(mark, 3) << log;
}
}
