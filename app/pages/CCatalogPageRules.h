#pragma once
#include <shared/CatalogProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The catalog page without its widgets: the rectangles of the sheet number,
// the sheet name and the additional text off a frame corner, and how the
// catalog is sorted, merged, numbered and put out. The additional text's
// rectangle matters only while it is used, but keeps its values. The page
// refuses nothing: the job reads the start page as an integer.
class CCatalogPageRules
{
public:
    enum
    {
        IDD = 205,
        IDC_SORT = 1012,
        IDC_MERGE = 1013,
        IDC_ADDINFO = 1014,
        IDC_TEXT = 1015,
        IDC_POSITION = 1016,
        IDC_EXCEL = 1017,
        IDC_CODE = 1102,
        IDC_INDEX = 1103,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // One rectangle: its group, and the edits and labels of its start and
    // end corners (labels 0 when they have no id).
    struct Region
    {
        const wchar_t* group;
        std::array<int, 4> edits;
        std::array<int, 4> labels;
        std::array<const CProfileField*, 4> fields;   // SX, SY, EX, EY
    };

    struct Check
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    static const std::array<const wchar_t*, 4> kCorners;
    static const std::array<const wchar_t*, 4> kCornerLabels;
    static const std::array<Region, 3> kRegions;
    static const std::array<Check, 3> kChecks;
    static const std::array<const wchar_t*, 2> kOutputs;
    static const std::array<Tip, 20> kTips;

    static constexpr const CProfileField& kAddInfo = kCatalogProfile.Field(L"AddInfo");

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
