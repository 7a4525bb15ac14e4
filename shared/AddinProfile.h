#pragma once
#include <shared/CProfileSchema.h>

#include <base/CStrUtil.h>

#include <string>

// QUT_YHDYML: the hand-over from the add-in job to the command: the add-in
// and its command, the drawing's place in the list, whether the add-in
// wants the frames. CmdInfo and CmdMark are the companion's answer, the
// mark 3 when the command left none.
inline constexpr CProfileField kAddinRows[] = {
    CProfileField::Text(L"FileName", L""),
    CProfileField::Int(L"CmdIndex", -1),
    CProfileField::Int(L"FileIndex", 0),
    CProfileField::Int(L"FileCount", 10),
    CProfileField::Int(L"HasFrameInfo", 0),
    CProfileField::ResultText(L"CmdInfo"),
    CProfileField::ResultInt(L"CmdMark", 3),
};
inline constexpr CProfileSchema kAddinProfile = CProfileSchema{L"QUT_YHDYML", kAddinRows}.TypedAsKey();

// The profile of one add-in command's frame parameters, beside the command
// profiles: the add-in's file name without its folder, upper-cased,
// extension kept, and the command index ("TOOL.DLL\2"). The program writes
// it and the command reads it, so both make it here.
inline std::wstring AddinCommandKey(const std::wstring& addinFile, int cmdIndex)
{
    const size_t separator = addinFile.find_last_of(L"\\/");
    const std::wstring name = separator == std::wstring::npos ? addinFile : addinFile.substr(separator + 1);
    return CStrUtil::Upper(name) + L"\\" + std::to_wstring(cmdIndex);
}

// The companion plug-in of an add-in, as the job loads it and the command
// looks it up, so both name one file: the path as written, a final ".dll",
// ".exe" or ".so" dropped in any case, then the suffix of the plug-in's
// build ("2007.arx", "2004.arx" or ".arx").
inline std::wstring AddinCompanionName(const std::wstring& addinFile, const std::wstring& suffix)
{
    std::wstring name = addinFile;
    for (const std::wstring extension : {L".dll", L".exe", L".so"})
        if (name.size() >= extension.size() &&
            CStrUtil::EqualNoCase(name.substr(name.size() - extension.size()), extension))
        {
            name.resize(name.size() - extension.size());
            break;
        }
    return name + suffix;
}
