#pragma once
#include <shared/MarkProfile.h>

#include <array>
#include <string>

class CDataExchange;
class CPageRules;

// The three signature pages without their widgets: where the design, check
// and approval signatures go from a frame corner ("签名栏目"), which
// drawings they are ("签名信息"), and their layer, colour and what earlier
// runs left is cleared first ("签名设置"). Coordinates, angles and height
// are texts the plug-in reads as numbers; a ticked layer must be named.
class CMarkPageRules
{
public:
    enum
    {
        IDD_PLACE = 15000,
        IDD_FILES = 15002,
        IDD_SETTINGS = 15003,
        // "签名栏目"
        IDC_POSTYPE = 15005,
        IDC_HEIGHT = 15007,
        // "签名信息"
        IDC_SFILE = 15008,
        IDC_SCHOOSE = 15009,
        IDC_SCLEAR = 15010,
        IDC_FFILE = 15003,
        IDC_FCHOOSE = 15002,
        IDC_FCLEAR = 15011,
        IDC_HFILE = 15005,
        IDC_HCHOOSE = 15004,
        IDC_HCLEAR = 15012,
        // "签名设置"
        IDC_HAS_LAYER = 1205,
        IDC_LAYER = 1206,
        IDC_LAYER_LABEL = 1207,
        IDC_HAS_COLOR = 1208,
        IDC_COLOR_LABEL = 1209,
        IDC_COLOR = 1210,
        IDC_BLOCK_COLOR = 1211,
        IDC_CLEAR_REF = 1212,
        IDC_CLEAR_BLOCK = 1213,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // One signature's row on "签名栏目" and group on "签名信息".
    struct Signature
    {
        const wchar_t* row;      // "【设计】："
        const wchar_t* group;    // "设计签名："
        const wchar_t* title;    // of the file dialog
        int xId, yId, angleId;
        const CProfileField* x;
        const CProfileField* y;
        const CProfileField* angle;
        int fileId, chooseId, clearId;
        const CProfileField* file;
    };

    struct Check
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    static const std::array<const wchar_t*, 4> kCorners;
    static const std::array<const wchar_t*, 2> kHeights;
    static const std::array<Signature, 3> kSignatures;
    static const std::array<Check, 5> kChecks;
    static const std::array<Tip, 11> kPlaceTips;
    static const std::array<Tip, 9> kFileTips;
    static const std::array<Tip, 7> kSettingTips;
    static const wchar_t* const kFileFilter;
    static const wchar_t* const kPathTooLong;

    static constexpr const CProfileField& kPosType = kMarkProfile.Field(L"PosType");
    static constexpr const CProfileField& kHeight = kMarkProfile.Field(L"TextHeigh");
    static constexpr const CProfileField& kLayer = kMarkProfile.Field(L"MarkLayer");
    static constexpr const CProfileField& kHasLayer = kMarkProfile.Field(L"HasMarkLayer");
    static constexpr const CProfileField& kHasColor = kMarkProfile.Field(L"HasMarkColor");
    static constexpr const CProfileField& kColor = kMarkProfile.Field(L"MarkColor");

    static void BindPlace(CDataExchange& dx);
    static void BindFiles(CDataExchange& dx);
    // MarkColor is carried by a row the table does not fill: the page moves
    // it between the colour combo and the value.
    static void BindSettings(CDataExchange& dx);
    static void AddSettingRules(CPageRules& rules);
    // Whether a chosen signature drawing's path fits the profile.
    static bool PathFits(const std::wstring& path);
};
