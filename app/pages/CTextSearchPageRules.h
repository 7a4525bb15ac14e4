#pragma once
#include <pages/CConditionRow.h>
#include <shared/TextProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The single-line text job's first condition page without its widgets:
// where texts are looked for and the five text conditions (layer, content,
// style, font, big font). Nothing is refused but a control character.
class CTextSearchPageRules
{
public:
    enum
    {
        IDD = 15015,
    };

    struct Check
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static const std::array<Check, 3> kSpaces;
    static const std::array<CConditionRow, 5> kRows;
    static const std::array<Tip, 18> kTips;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
