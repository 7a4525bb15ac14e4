#pragma once
#include <pages/CConditionRow.h>
#include <shared/StyleProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The text style job's first page without its widgets: the three text
// conditions (name, font, big font) and the three number conditions
// (height, width factor, oblique) that pick the styles. Nothing is refused
// but a control character.
class CStyleSearchPageRules
{
public:
    enum
    {
        IDD = 15012,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static const std::array<CConditionRow, 6> kRows;   // the three text ones first
    static const std::array<Tip, 24> kTips;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
