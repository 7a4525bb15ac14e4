#pragma once
#include <shared/PlotProfile.h>

#include <array>
#include <string>
#include <vector>

class CDataExchange;
class CPageRules;
class CPageValues;

// The page setup page without its widgets: where the plotted layouts' page
// settings come from (PageType 0 their own, 1 the last plot, 2 a named page
// setup of a drawing, 3 the local values below), the scale list and what
// OK takes of the three lists the host fills. Only the local values need a
// device, a style table and a paper; in the other modes a list without a
// choice keeps the job's value.
class CPageSetupRules
{
public:
    enum
    {
        IDD = 135,
        IDD_SELECT = 136,
        IDC_DEFAULT = 1053,
        IDC_LAST = 1054,
        IDC_FROM_FILE = 1055,
        IDC_FILE = 1056,
        IDC_FILE_LABEL = 1057,
        IDC_SETUP_LABEL = 1058,
        IDC_SETUP = 1059,
        IDC_READ = 1060,
        IDC_LOCAL = 1061,
        IDC_DEVICE = 1062,
        IDC_STYLE = 1063,
        IDC_PAPER = 1064,
        IDC_SETUP_LIST = 1072,
        IDC_SCALE = 1084,
        IDC_MM = 1085,
        IDC_UNIT = 1086,
        IDC_OX = 1087,
        IDC_OY = 1088,
        IDC_CENTER = 1089,
        IDC_LANDSCAPE = 1090,
        IDC_PORTRAIT = 1091,
        IDC_Y_LABEL = 1092,
        IDC_X_LABEL = 1093,
        IDC_OFFSET_LABEL = 1094,
        IDC_SCALE_LABEL = 1095,
        IDC_PAPER_LABEL = 1096,
        IDC_STYLE_LABEL = 1097,
        IDC_MM_LABEL = 1098,
        IDC_UNIT_LABEL = 1099,
        IDC_DIRECT = 1314,
        // GTK leaves no radio group unchecked: a hidden radio stands for a
        // mode that is none of the four.
        IDC_NO_TYPE = 15111,
        IDC_DEVICE_LABEL = 15112,
    };

    // The scale list's first two items.
    enum
    {
        kCustomScale = 0,
        kFitScale = 1,
        kFirstRatio = 2,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // One of the lists the host fills: the chosen item and its text.
    struct Choice
    {
        int index = -1;
        std::wstring text;
    };

    struct Refusal
    {
        std::wstring message;
        std::wstring caption;
        int control = 0;
    };

    static const std::array<const wchar_t*, 4> kTypes;
    static const std::array<const wchar_t*, 18> kScales;
    static const std::array<const wchar_t*, 2> kDirections;
    static const std::array<Tip, 18> kTips;
    static constexpr const wchar_t* kDefaultSetup = L"缺省";

    static constexpr const CProfileField& kPageType = kPlotBlock.Field(L"PageType");
    static constexpr const CProfileField& kFileName = kPlotBlock.Field(L"FileName");
    static constexpr const CProfileField& kPageName = kPlotBlock.Field(L"PageName");
    static constexpr const CProfileField& kDevice = kPlotBlock.Field(L"Device");
    static constexpr const CProfileField& kStyleTable = kPlotBlock.Field(L"StyleTable");
    static constexpr const CProfileField& kPageSize = kPlotBlock.Field(L"PageSize");
    static constexpr const CProfileField& kMM = kPlotBlock.Field(L"MM");
    static constexpr const CProfileField& kPicUnit = kPlotBlock.Field(L"PicUnit");
    static constexpr const CProfileField& kOX = kPlotBlock.Field(L"OX");
    static constexpr const CProfileField& kOY = kPlotBlock.Field(L"OY");
    static constexpr const CProfileField& kPCenter = kPlotBlock.Field(L"PCenter");
    static constexpr const CProfileField& kDirect = kPlotBlock.Field(L"Direct");
    // The scale list's item: the page's own value, kept by no profile.
    static constexpr CProfileField kScale = CProfileField::Int(L"ScaleItem", kCustomScale);

    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);

    // The scale item MM and PicUnit show: a ratio as listed, "按图纸空间缩放"
    // when either is 0, else "自定义".
    static int ScaleItem(const std::wstring& mm, const std::wstring& picUnit);
    // What choosing item sets: nothing for "自定义", 0 and 0 for the fit,
    // else the two sides of the ratio.
    static void TakeScale(int item, CPageValues& values);
    // The item a list shows for text: the first equal to it ignoring case,
    // else the first item; -1 for an empty list.
    static int MatchItem(const std::vector<std::wstring>& items, const std::wstring& text);
    // Whether OK may take the lists; null when it may.
    static const Refusal* CheckLists(int pageType, const Choice& device, const Choice& style, const Choice& paper);
    // Each list with a choice gives its text; one without keeps the value.
    static void TakeLists(CPageValues& values, const Choice& device, const Choice& style, const Choice& paper);
    // A drawing or a page setup name chosen by the button: the refusal when
    // the profile could not keep it whole, empty when it can.
    static std::wstring CheckChosen(const std::wstring& text, const std::wstring& label);
};
