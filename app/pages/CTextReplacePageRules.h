#pragma once
#include <shared/ReplaceProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The text replacement job's first page without its widgets: three pairs
// of find and replacement texts, applied in turn. A replacement needs its
// find text; an empty pair does nothing.
class CTextReplacePageRules
{
public:
    enum
    {
        IDD = 15009,
        IDC_FIND1 = 1252,
    };

    struct Pair
    {
        int findId;
        int replaceId;
        const CProfileField* find;
        const CProfileField* replace;
        const wchar_t* findLabel;
        const wchar_t* replaceLabel;
        const wchar_t* message;
        const wchar_t* caption;
        const wchar_t* findTip;
        const wchar_t* replaceTip;
    };

    static const std::array<Pair, 3> kPairs;

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
