#pragma once
#include <kit/CSystemParam.h>
#include <base/CProfileField.h>

#include <array>

class CDataExchange;
class CPageRules;

// The five pages of "系统参数设置" without their widgets: one table of the
// 34 options they edit (page, control, kind, range and the store's accessors),
// which fills each page's exchange, copies the options in before the sheet
// shows and out after OK, and the pages' enabling rules. A radio group keeps
// a stored value it has no radio for (hand-edited) until the user picks
// one; a disabled edit keeps its value and is not range-checked.
class CSystemOptionRules
{
public:
    enum Kind
    {
        Check,
        Radio,
        Integer,
        Color,
    };

    enum
    {
        PageStart = 1,
        PageExit,
        PageConfirm,
        PageLook,
        PageColor,
        PageCount = 5,
    };

    // Controls named by the rules and by the pages' own handlers.
    enum
    {
        IDC_RESET_TIPS = 1001,
        IDC_SEL_TIME = 1006,
        IDC_SEL_TIME_LABEL = 1213,
        IDC_PLOT_WAIT = 1232,
        IDC_PLOT_WAIT_LABEL = 1235,
        IDC_SHOW_PLOT_WAIT = 1231,
        IDC_TRY_AGAIN = 1234,
        IDC_TRY_AGAIN_LABEL = 1236,
        IDC_SHOW_TRY_AGAIN = 1233,
        IDC_STATUS_TIME = 1242,
        IDC_TIME_NOW = 1247,
        IDC_TIME_TOTAL = 1248,
    };

    static constexpr int MaxRadios = 5;
    static constexpr int ColorCount = 10;

    struct Option
    {
        int page;
        Kind kind;
        CProfileField field;                              // the option's value name
        std::array<int, MaxRadios> ids;                   // the control; a group's radios
        std::array<const wchar_t*, MaxRadios> texts;      // their texts
        int noneId;                                       // a group's hidden radio
        int labelId;                                      // an edit's label, -1 for none
        const wchar_t* label;                             // an edit's or a colour's label
        int nMin;
        int nMax;
        int (CSystemParam::*get)() const;
        void (CSystemParam::*set)(int) const;
        COLORREF (CSystemParam::*getColor)() const;
        void (CSystemParam::*setColor)(COLORREF) const;

        int RadioCount() const;
    };

    static const std::array<Option, 34> kOptions;
    static const std::array<const wchar_t*, PageCount> kTitles;
    static constexpr const wchar_t* Caption = L"系统参数设置";
    static constexpr const wchar_t* ResetQuestion = L"确实需要将日积月累从第一条开始显示吗？";
    static constexpr const wchar_t* ResetCaption = L"确认重置";
    static constexpr const wchar_t* RestoreQuestion = L"确实需要将所有颜色设置还原到系统默认设置吗？";
    static constexpr const wchar_t* RestoreCaption = L"确认还原";

    // The page's options other than colours into its exchange, and its
    // enabling rules.
    static void Bind(int page, CDataExchange& dx);
    static void AddRules(int page, CPageRules& rules);

    // The options dx edits, from the store and back.
    static void CopyIn(const CSystemParam& param, CDataExchange& dx);
    static void CopyOut(const CDataExchange& dx, const CSystemParam& param);
    // The ten colours in the colour page's order, from the store and back.
    static std::array<COLORREF, ColorCount> ReadColors(const CSystemParam& param);
    static void WriteColors(const std::array<COLORREF, ColorCount>& colors, const CSystemParam& param);
    // What the colour page's restore sets, in the same order: the system's
    // colours for the two backgrounds that follow it, and a light grey for
    // even rows, unlike the store's white for a missing value.
    static std::array<COLORREF, ColorCount> RestoredColors();
    // The colour rows, in order.
    static std::array<const Option*, ColorCount> ColorOptions();
};
