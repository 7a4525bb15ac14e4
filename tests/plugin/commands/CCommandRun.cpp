/*
 * Helpers shared by the command tests: making and caching fixture drawings with Python scripts,
 * naming parameterised tests, running a command in the host with profile values, and collecting a
 * script's printed lines. The Run overloads narrow down to the plain one. The schema overload
 * checks names and kinds; the Ints and Texts overload writes a fresh registry. The plain overload
 * writes the drawing, loads the plug-in and types the command, QSAVE and QUIT.
 */
#include "CCommandRun.h"

#include "CHostRun.h"
#include "CTestEnv.h"
#include <base/CCodePage.h>
#include <framework/CMOTCmdBase.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <cstdio>

// Drawing texts keyed by script and drawing name, kept for the whole test program.
std::map<std::string, std::string> CCommandRun::s_made;

std::string CCommandRun::Made(const std::string& script, const Drawing& drawing)
{
    // operator[] inserts an empty entry on first use, and an empty entry counts as not made, so a
    // script that writes nothing runs again on each call.
    std::string& made = s_made[script + " " + drawing.name];
    if (made.empty())
    {
        const std::string path = CTestEnv::NewFolder("made") + "/made.dxf";
        // The script's output is ignored; the drawing is read back from the path the script was
        // given.
        CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile(script) + "' '" + path + "' " +
                                drawing.version + " " + drawing.encoding);
        made = CTestEnv::ReadFile(path);
    }
    return made;
}

std::string CCommandRun::TestName(const char* text)
{
    std::string name;
    for (const char* p = text; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

std::string CCommandRun::Run(const std::string& drawing, const std::string& command, std::string& folder)
{
    // One level deeper than the test's own folder, so a name that climbs two
    // folders out of the drawing's still lands in a folder the test owns.
    folder = CTestEnv::NewFolder("command") + "/drawing";
    std::filesystem::create_directories(folder);
    CTestEnv::WriteFile(folder + "/drawing.dxf", drawing);
    // QSAVE after the command writes the drawing back in place, where the tests then read it
    // through folder.
    const std::string input = "(ARXLOAD \"" + std::string(RUNVALE2007) + "\")\n" + command + "\nQSAVE\nQUIT\n";
    std::string output;
    int code = -1;
    // The host runs in folder so drawing.dxf resolves there; a failed launch or a nonzero exit
    // code fails the test, but the output is still returned.
    EXPECT_TRUE(CHostRun::Run({CADHOST, "drawing.dxf"}, input, output, code, 30, folder)) << output;
    EXPECT_EQ(code, 0) << output;
    return output;
}

std::string CCommandRun::Run(const std::string& drawing, const std::string& command, const Ints& ints,
                             const Texts& texts, std::string& folder)
{
    // A fresh registry comes first, so values from an earlier run cannot reach this one.
    CTestEnv::NewRegistry();
    CMOTCmdBase profile;
    profile.SetCommandKey(CCodePage::Wide(command));
    for (const auto& [name, value] : ints)
        profile.WriteProfileInt(CCodePage::Wide(name), value);
    for (const auto& [name, value] : texts)
        profile.WriteProfileString(CCodePage::Wide(name), CCodePage::Wide(value));
    return Run(drawing, command, folder);
}

std::string CCommandRun::Run(const std::string& drawing, const CProfileSchema& profile, const Ints& ints,
                             const Texts& texts, std::string& folder)
{
    auto expect = [&](const char* name, CProfileField::Kind kind) {
        const CProfileField* field = profile.Find(CCodePage::Wide(name));
        // A name the schema lacks, or one of its result fields, fails the test; the run still goes
        // ahead.
        EXPECT_TRUE(field && !field->result) << name << " is no parameter of " << CCodePage::Utf8(profile.Key());
        // Numbers the program keeps as typed go as texts, as it writes them.
        const bool asText = kind == CProfileField::kText;
        if (field && !field->result)
        {
            // Ints must go to kInt fields, and texts to fields of any other kind.
            EXPECT_EQ(field->kind == CProfileField::kInt, !asText) << name << " goes with the wrong kind";
        }
    };
    for (const auto& [name, value] : ints)
        expect(name, CProfileField::kInt);
    for (const auto& [name, value] : texts)
        expect(name, CProfileField::kText);
    // The schema's key is typed as the command.
    return Run(drawing, CCodePage::Utf8(profile.Key()), ints, texts, folder);
}

std::vector<std::string> CCommandRun::Python(const std::string& script, const std::string& file)
{
    return Python(script, std::vector<std::string>{file});
}

std::vector<std::string> CCommandRun::Python(const std::string& script, const std::vector<std::string>& files)
{
    std::vector<std::string> lines;
    std::string command = "/usr/bin/python3 '" + script + "'";
    for (const std::string& file : files)
        command += " '" + file + "'";
    // stderr is merged in, so a script's error lands in lines and fails the comparison instead of
    // vanishing.
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    // If the pipe cannot be opened, an empty list comes back, which fails any expectation that
    // starts with the audit line.
    if (!pipe)
        return lines;
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, pipe))
    {
        std::string line = chunk;
        // Only a trailing newline is removed; the rest of the line is kept as printed.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}
