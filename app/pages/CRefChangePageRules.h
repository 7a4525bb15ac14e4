#pragma once
#include <shared/ReferenceChangeProfile.h>
#include <shared/XrefProfile.h>

#include <array>
#include <vector>

class CDataExchange;
class CPageRules;
class CPageValues;

// The page that moves, scales and rotates the references of the blocks a
// command picks, without its widgets; the external reference and block
// replacement sheets share it. Each group is enabled by its tick; only the
// scale factors are checked, each above 0, and only when scaling.
class CRefChangePageRules
{
public:
    enum
    {
        IDD = 15023,
        IDC_MOVE = 1315,
        IDC_MOVE_X = 1316,
        IDC_MOVE_Y = 1317,
        IDC_MOVE_Z = 1318,
        IDC_MOVE_X_LABEL = 1319,
        IDC_MOVE_Y_LABEL = 1320,
        IDC_MOVE_Z_LABEL = 1321,
        IDC_SCALE = 1322,
        IDC_SCALE_X_LABEL = 1323,
        IDC_SCALE_X = 1324,
        IDC_SCALE_Y_LABEL = 1325,
        IDC_SCALE_Y = 1326,
        IDC_SCALE_Z_LABEL = 1327,
        IDC_SCALE_Z = 1328,
        IDC_ROTATE = 1329,
        IDC_MOVE_BY = 1330,
        IDC_MOVE_TO = 1331,
        IDC_SCALE_BY = 1332,
        IDC_SCALE_TO = 1333,
        IDC_ROTATE_BY = 1334,
        IDC_ROTATE_TO = 1335,
        IDC_DIRECTION = 1336,
        IDC_ANGLE = 1337,
        IDC_DIRECTION_LABEL = 1338,
        IDC_ANGLE_LABEL = 1339,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // A text the user types, with the label a refusal names it by and the
    // tick that puts it in use.
    struct TextField
    {
        int id;
        int labelId;
        const wchar_t* label;
        const CProfileField* field;
        const CProfileField* tick;
    };

    // One group: its tick, its two radios and what the tick enables.
    struct Group
    {
        const wchar_t* box;
        int tickId;
        const wchar_t* tickLabel;
        const CProfileField* tick;
        int radios[2];
        const wchar_t* radioLabels[2];
        const CProfileField* type;
        std::vector<int> controls;
    };

    static const std::array<Group, 3> kGroups;   // move, scale, rotate
    static const std::array<TextField, 7> kTexts;
    static const std::array<const wchar_t*, 2> kDirections;
    static const std::array<const wchar_t*, 13> kAngles;
    static const std::array<Tip, 17> kTips;
    static constexpr const CProfileField& kMove = kXrefProfile.Field(L"MoveXref");
    static constexpr const CProfileField& kScale = kXrefProfile.Field(L"ScaleXref");
    static constexpr const CProfileField& kRotate = kXrefProfile.Field(L"RoateXref");
    static constexpr const CProfileField& kDirection = kXrefProfile.Field(L"RoateDirect");
    static constexpr const CProfileField& kAngle = kXrefProfile.Field(L"RoateValue");

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
    // A factor as the plug-in reads it: its leading number, 0 without one.
    static bool FactorAboveZero(const std::wstring& text);
};
