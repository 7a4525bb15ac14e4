#pragma once
#include <shared/ReplaceProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The text replacement job's second page without its widgets: which kinds
// of entity, how texts match, in which spaces, and the filters an entity
// must pass, each filter's value enabled by its tick. At least one kind is
// needed, and a space unless blocks are searched.
class CTextFilterPageRules
{
public:
    enum
    {
        IDD = 15010,
        IDC_TEXT = 1253,
        IDC_MTEXT = 1254,
        IDC_ATTRIBUTE = 1255,
        IDC_DIMS = 1256,
        IDC_ALPHA = 1257,
        IDC_CASE = 1258,
        IDC_BLOCK = 1259,
        IDC_HAS_LAYER = 1260,
        IDC_HAS_COLOR = 1261,
        IDC_LAYER = 1262,
        IDC_COLOR = 1263,
        IDC_SPACE_NONE = 1264,
        IDC_SPACE_MODEL = 1265,
        IDC_SPACE_PAPER = 1266,
        IDC_SPACE_ALL = 1267,
        IDC_HAS_STYLE = 1268,
        IDC_STYLE = 1269,
        IDC_HAS_HEIGHT = 1270,
        IDC_HEIGHT = 1271,
    };

    struct Check
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    // A filter: its tick, the combo it enables and the combo's list.
    struct Filter
    {
        int checkId;
        const wchar_t* label;
        const CProfileField* check;
        int valueId;
        const CProfileField* value;
        std::array<const wchar_t*, 3> items;   // null past the last
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static const std::array<Check, 4> kKinds;
    static const std::array<Check, 3> kMatches;
    static const std::array<const wchar_t*, 4> kSpaces;
    static const std::array<Filter, 3> kFilters;   // layer, style, height
    static const std::array<Tip, 19> kTips;
    static constexpr const CProfileField& kSpace = kReplaceProfile.Field(L"ModeSpace");
    static constexpr const CProfileField& kBlock = kReplaceProfile.Field(L"Block");
    static constexpr const CProfileField& kHasColor = kReplaceProfile.Field(L"HasColor");
    static constexpr const CProfileField& kColor = kReplaceProfile.Field(L"ColorIndex");

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
