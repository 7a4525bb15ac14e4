#pragma once
#include <shared/TextProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The single-line text job's second change page without its widgets: the
// new colour, content, height, width factor, rotation, oblique angle and
// thickness, each enabled by its tick. Only the height (above 0) and the
// width factor (at least 0.01) are checked, trimmed first.
class CTextChangePageRules
{
public:
    enum
    {
        IDD = 15016,
        IDC_EDIT_COLOR = 1030,
        IDC_NEW_COLOR = 1031,
    };

    // A change: its tick and its value's control.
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

    static const std::array<Change, 7> kChanges;   // the colour last
    static const std::array<Tip, 14> kTips;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
