#pragma once
#include <base/BaseTypes.h>
#include <framework/BatFrameBase.h>
#include <framework/CBatchCommandInfo.h>
#include <shared/AddinProfile.h>

#include <span>
#include <string>

// QUT_YHDYML: hands one command of an add-in to the add-in's companion
// plug-in, which the program has loaded into the host beforehand (this
// command never loads one): the open drawing, its place in the program's
// list and, when the add-in asks, the frames of its layouts go to the
// companion's ZRB_OnCommandMessage; its text and status come back as
// CmdInfo and CmdMark.
class CBatUser : public BatFrameBase
{
public:
    // Reads nothing: ReadParam does, from DoCommand.
    CBatUser() = default;
    ~CBatUser() override = default;

    // 1 when the companion was called, else 0; the results are written either way.
    int DoCommand();
    // FALSE when FileName is empty or CmdIndex negative; the add-in command's
    // frame parameters are read only otherwise.
    BOOL ReadParam();
    // The frames of the walked layouts, appended to the record; FALSE only
    // when the drawing's layouts cannot be listed.
    BOOL GetAllFrames();

    // The companion of an add-in for this build: the add-in's path as
    // written (a case-sensitive file system could load no upper-cased one),
    // a final ".dll", ".exe" or ".so" dropped in any case, the build's
    // suffix appended ("2007.arx", "2004.arx" or ".arx").
    static std::wstring GetCompanionName(const std::wstring& addinFile);
    // The companion's text as the program can read it back: one longer is cut
    // to that length, its last character "…"; none is empty.
    static std::wstring ReadableText(const wchar_t* text);
    // The row status of the companion's: -1 stays, 1 becomes 3, any other 2.
    static int MapStatus(int status);

    static std::span<const CProfileBinding<CBatUser>> Bindings();

    CBatchCommandInfo m_CmdInfo;
    int HasFrameInfo = 0;
    std::wstring FileName;
    int CmdIndex = 0;
    std::wstring m_strCompanion;   // the companion looked up; empty until then
    ZRB_OnCommandMessageFunc m_pOnCommandMessage = nullptr;

private:
    // Read here, then handed to the record the companion sees.
    int m_nFileIndex = 0;
    int m_nFileCount = 0;

    int Finish(const std::wstring& info, int mark, int result);
    // Why the companion could not be called: not loaded, or loaded without
    // its entry. Its file name only, so the profile can hold the text.
    std::wstring MissingCompanionText() const;
};
