#pragma once
#include <shared/TextProfile.h>

#include <array>

class CDataExchange;
class CPageRules;

// The single-line text job's first change page without its widgets: the
// new layer and text style, each made when missing if its second tick
// asks. A second tick counts only under its first: the layer's colour and
// the style's font, height and width factor are enabled, and checked, only
// with both ticked. A tested text is trimmed first and kept trimmed.
class CTextLayerStylePageRules
{
public:
    enum
    {
        IDD = 15017,
        IDC_EDIT_LAYER = 1005,
        IDC_AUTO_LAYER = 1006,
        IDC_LAYER_COLOR = 1007,
        IDC_NEW_LAYER = 1008,
        IDC_EDIT_STYLE = 1009,
        IDC_NEW_STYLE = 1010,
        IDC_AUTO_STYLE = 1011,
        IDC_STYLE_FONT = 1012,
        IDC_STYLE_HEIGHT = 1013,
        IDC_STYLE_FACTOR = 1014,
        IDC_FONT_LABEL = 1015,
        IDC_HEIGHT_LABEL = 1016,
        IDC_FACTOR_LABEL = 1017,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // A combo of the made style: its label, field and list.
    struct StyleCombo
    {
        int id;
        int labelId;
        const wchar_t* label;
        const CProfileField* field;
        std::array<const wchar_t*, 4> items;   // null past the last
    };

    static const std::array<StyleCombo, 3> kStyleCombos;   // font, height, width factor
    static const std::array<Tip, 7> kTips;
    static constexpr const CProfileField& kEditLayer = kTextProfile.Field(L"EditTextLayer");
    static constexpr const CProfileField& kNewLayer = kTextProfile.Field(L"NewTextLayer");
    static constexpr const CProfileField& kAutoLayer = kTextProfile.Field(L"AutoCreateLayer");
    static constexpr const CProfileField& kLayerColor = kTextProfile.Field(L"NewLayerColor");
    static constexpr const CProfileField& kEditStyle = kTextProfile.Field(L"EditTextStyle");
    static constexpr const CProfileField& kNewStyle = kTextProfile.Field(L"NewTextStyle");
    static constexpr const CProfileField& kAutoStyle = kTextProfile.Field(L"AutoCreateStyle");

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
};
