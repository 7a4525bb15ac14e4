#pragma once
#include <shared/PurgeProfile.h>

#include <array>

class CDataExchange;
class CPageRules;
class CPageValues;

// The purge page without its widgets: which control edits which value of
// the purge profile, its texts, and when the passes list applies. The
// passes matter only to a partial purge (the plug-in repeats a purge of
// some kinds, as removing one kind can free another), so the list is
// enabled unless all eight kinds are ticked. Any combination is taken, none
// ticked included.
class CPurgePageRules
{
public:
    enum
    {
        IDD = 15019,
        IDC_COUNT = 1073,
        IDC_COUNT_LABEL = 1306,
        IDC_SELECT_ALL = 1307,
        IDC_CLEAR_ALL = 1308,
    };

    struct Kind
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

    // The eight ticks in the page's order, two rows of four.
    static const std::array<Kind, 8> kKinds;
    // The passes list; the index is the value, one pass fewer than shown.
    static const std::array<const wchar_t*, 9> kPasses;
    static const std::array<Tip, 10> kTips;
    static constexpr const CProfileField& kCount = kPurgeProfile.Field(L"PurgeCount");

    // The page's fields, by the profile's names.
    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
    static bool AllTicked(const CPageValues& values);
    // "全选" and "全弃".
    static void TickAll(CDataExchange& dx, bool tick);
};
