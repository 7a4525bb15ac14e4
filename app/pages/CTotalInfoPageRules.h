#pragma once
#include <shared/TotalProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The sheet count page's three templates, without their widgets: any text
// is taken, an empty one too, but no control character, which would break
// the list's row the template fills.
class CTotalInfoPageRules
{
public:
    enum
    {
        IDD = 212,
        IDC_NONE = 1177,
        IDC_ONE = 1178,
        IDC_MORE = 1179,
    };

    struct Template
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
        const wchar_t* extraItem;   // offered after the common four; null for none
        const wchar_t* tip;
    };

    static const std::array<Template, 3> kTemplates;
    static const std::array<const wchar_t*, 4> kItems;
    static const std::array<const wchar_t*, 3> kFieldNotes;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
