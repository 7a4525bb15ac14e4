#pragma once
#include <jobs/CCommandParam.h>

// A command profile with public access, for the list view's own settings.
class CAppParam : public CCommandParam
{
public:
    ~CAppParam() override = default;

    using CCommandParam::GetProfileKey;
    using CCommandParam::ReadInt;
    using CCommandParam::ReadString;
    using CCommandParam::SetCommandName;
    using CCommandParam::WriteInt;
    using CCommandParam::WriteString;
};
