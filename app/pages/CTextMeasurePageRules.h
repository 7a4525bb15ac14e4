#pragma once
#include <pages/CConditionRow.h>
#include <shared/TextProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The single-line text job's second condition page without its widgets:
// the five number conditions (height, width factor, oblique, rotation,
// thickness) and the colour, each with its interval. No value is checked
// but for a control character.
class CTextMeasurePageRules
{
public:
    enum
    {
        IDD = 15014,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static const std::array<CConditionRow, 6> kRows;   // the colour last
    static const std::array<Tip, 26> kTips;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
