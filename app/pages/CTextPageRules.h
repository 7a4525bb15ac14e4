#pragma once
#include <shared/FrameTextProfile.h>

#include <array>
#include <string>
#include <vector>

class CDataExchange;
class CPageRules;

// The text parameters page without its widgets: the properties of the text
// the sheet-information commands write, and which of them a modified text
// takes. "区域居中" centres the text in the region, so it needs no
// alignment point. Style, font and layer must name something, and height
// and width factor are read as the plug-in reads them (the leading number,
// else 0) and must be above 0.
class CTextPageRules
{
public:
    enum
    {
        IDD = 210,
        IDC_HIGH = 204,
        IDC_LAYER = 205,
        IDC_ALIGN = 206,
        IDC_ROTATE = 207,
        IDC_OBLIQUE = 208,
        IDC_AX = 209,
        IDC_AY = 210,
        IDC_AZ = 211,
        IDC_STYLE = 212,
        IDC_FONT = 213,
        IDC_FACT = 220,
        IDC_OPTIONS = 223,
        IDC_COLOR = 1165,
        IDC_OPTIONS_GROUP = 1266,
    };

    enum
    {
        AlignRegion = 15,
        ModeModify = 2,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    struct Edit
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    static const std::array<const wchar_t*, 16> kAligns;
    static const std::array<const wchar_t*, 4> kFonts;
    static const std::array<const wchar_t*, 12> kOptions;
    static const std::array<Tip, 12> kTips;
    // The edits of the groups "文本参数：" and "文本样式：", in their order.
    static const std::array<Edit, 6> kTextEdits;
    static const std::array<Edit, 3> kStyleEdits;

    static constexpr const CProfileField& kAlign = kSheetTextBlock.Field(L"Align");
    static constexpr const CProfileField& kHasInfo = kSheetTextBlock.Field(L"HasInfo");
    static constexpr const CProfileField& kColor = kSheetTextBlock.Field(L"EColor");
    static constexpr const CProfileField& kFont = kSheetTextBlock.Field(L"Font");

    // HasInfo and EColor are carried by rows whose controls the table does
    // not fill: the page moves them (a check list and the colour combo).
    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);

    // The ticks HasInfo gives the twelve options: a missing flag is clear,
    // flags past the twelfth are dropped.
    static std::vector<bool> OptionTicks(const std::wstring& hasInfo);
    static std::wstring HasInfo(const std::vector<bool>& ticks);
    // A height or width factor as the plug-in reads it is above 0.
    static bool IsPositive(const std::wstring& text);
};
