#pragma once
#include <shared/StyleProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The text style job's second page without its widgets: the new font, big
// font, height, width factor and oblique angle, each enabled by its tick.
// All five texts are trimmed first, ticked or not; then each ticked one is
// checked, in that order.
class CStyleChangePageRules
{
public:
    enum
    {
        IDD = 15013,
    };

    struct Change
    {
        int checkId;
        const wchar_t* label;
        int valueId;
        const CProfileField* check;
        const CProfileField* value;
        const wchar_t* name;   // what a refusal calls it
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static const std::array<Change, 5> kChanges;   // font, big font, height, width factor, oblique
    static const std::array<Tip, 9> kTips;
    static constexpr double kObliqueLimit = 85.0;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
