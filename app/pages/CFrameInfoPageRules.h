#pragma once
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include <shared/FrameTextProfile.h>

#include <array>
#include <string>

class CDataExchange;
class CPageRules;

// The two sheet-information pages without their widgets: the information
// region off a frame corner, the text (a template on the symbol page, a
// formula on the formula page) and how the texts already in the region are
// handled. Deleting them needs no text, so the mode "删除文本" disables what
// makes one. Neither page judges the region or the text: the plug-in
// reports what it cannot use.
class CFrameInfoPageRules
{
public:
    enum
    {
        IDD_SYMBOL = 211,
        IDD_FORMULA = 15021,
        IDC_XS = 1000,
        IDC_YS = 1001,
        IDC_XE = 1002,
        IDC_YE = 1003,
        IDC_INFO = 200,
        IDC_SHOW_CODES = 201,
        IDC_HELP = 202,
        IDC_COMMON = 203,
        IDC_NUMSHOW = 210,
        IDC_NUMLEN = 211,
        IDC_TEXTTYPE = 212,
        IDC_ORIGIN = 1016,
        IDC_CONFIG = 1265,
        IDC_VIEW = 1309,
    };

    // The handling modes, by their stored index.
    enum
    {
        TextNewDelete = 0,
        TextNewKeep = 1,
        TextModify = 2,
        TextDelete = 3,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // The format that stands for the user's string list.
    static const wchar_t* const kMarker;
    static const std::array<const wchar_t*, 4> kOrigins;
    static const std::array<const wchar_t*, 4> kModes;
    static const std::array<const wchar_t*, 7> kNumberForms;
    static const std::array<const wchar_t*, 8> kFillDigits;
    static const std::array<const wchar_t*, 19> kFormats;
    static const std::array<const wchar_t*, 6> kLegend;
    static const std::array<Tip, 11> kSymbolTips;
    static const std::array<Tip, 11> kFormulaTips;
    static const wchar_t* const kCodesCaption;

    static constexpr const CProfileField& kXS = kSheetTextBlock.Field(L"XS");
    static constexpr const CProfileField& kYS = kSheetTextBlock.Field(L"YS");
    static constexpr const CProfileField& kXE = kSheetTextBlock.Field(L"XE");
    static constexpr const CProfileField& kYE = kSheetTextBlock.Field(L"YE");
    static constexpr const CProfileField& kInfo = kSheetTextBlock.Field(L"FrameInfo");
    static constexpr const CProfileField& kNumLen = kFrameSymbolProfile.Field(L"NumLen");
    static constexpr const CProfileField& kNumShow = kFrameSymbolProfile.Field(L"NumShow");
    static constexpr const CProfileField& kSymbolOrigin = kFrameSymbolProfile.Field(L"OrginPoint");
    static constexpr const CProfileField& kSymbolType = kFrameSymbolProfile.Field(L"TextType");
    static constexpr const CProfileField& kNextType = kFrameSymbolProfile.Field(L"NextType");
    static constexpr const CProfileField& kFormulaOrigin = kFrameFormulaProfile.Field(L"OrginPoint");
    static constexpr const CProfileField& kFormulaType = kFrameFormulaProfile.Field(L"TextType");

    // The pages' fields. NextType has no control: the user string dialog
    // edits it.
    static void BindSymbol(CDataExchange& dx);
    static void BindFormula(CDataExchange& dx);
    static void AddSymbolRules(CPageRules& rules);
    static void AddFormulaRules(CPageRules& rules);

    // Whether format asks for the user's string list: only the marker
    // itself, not a format holding it among other characters.
    static bool IsMarker(const std::wstring& format);
    // What "显示控制字符" shows.
    static std::wstring ControlCodesText();
    // An expression as the edit keeps it: one line, whatever was pasted.
    static std::wstring OneLine(const std::wstring& expression);
};
