#pragma once
// What an operation's sheet left in its profile, read as the job reads it;
// a value never stored reads -99 or "?".
#include <jobs/CAppParam.h>
#include <shared/CProfileSchema.h>

#include <string>

struct CStoredProfile
{
    static int StoredInt(const CProfileSchema& profile, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(profile.Key());
        int value = -99;
        param.ReadInt(name, value, -99);
        return value;
    }

    static std::wstring StoredText(const CProfileSchema& profile, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(profile.Key());
        std::wstring value = L"?";
        param.ReadString(name, value, L"?");
        return value;
    }
};
