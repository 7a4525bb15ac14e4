#pragma once
#include <functional>
#include <string>

class CRunvaleApp;
class wxWindow;

// The program's world for a whole-process benchmark: a folder of its own
// (removed at the end) with the registry, the temporary folder and an
// installation of the built host (registered for R17.0) and plug-in, and
// the start-up settings that keep boxes away.
class CBenchProgram
{
public:
    // stem names the folder under /tmp; the host and plug-in built here.
    CBenchProgram(const char* stem, const char* cadhost, const char* plugIn);
    ~CBenchProgram();
    CBenchProgram(const CBenchProgram&) = delete;
    CBenchProgram& operator=(const CBenchProgram&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }

    // Until the shown window has handled every event that was waiting: the
    // program answers a person from then on.
    static void Answering(wxWindow& frame);
    // Runs run with the program's application on the display; its result,
    // or 1 without a display.
    static int OnDisplay(char* program, const std::function<int(CRunvaleApp&)>& run);

private:
    std::string m_strFolder;
};
