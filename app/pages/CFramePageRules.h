#pragma once
#include <shared/FrameProfile.h>
#include <shared/PlotProfile.h>

#include <archive/CParamConfig.h>

#include <array>
#include <string>
#include <vector>

class CDataExchange;
class CFrameInfoText;
class CPageRules;
class CPageValues;

// The frame recognition page without its widgets, for both pages that show
// the frame parameter block: the frame page every frame job opens with, and
// the plot range page, which adds the plot area and uses the frame fields
// only when it plots a window per frame. The two share ids, fields and
// rules; their three buttons have ids of their own.
class CFramePageRules
{
public:
    enum
    {
        IDD_FRAME = 139,
        IDD_PLOT = 134,
        IDC_HAS_MODE = 1020,
        IDC_HAS_PAPER = 1021,
        IDC_FILTER_RULE = 1022,
        IDC_PAPER_PART = 1023,
        IDC_BLOCK_FRAME = 1024,
        IDC_PLINE_FRAME = 1025,
        IDC_LINE_FRAME = 1026,
        IDC_XREF_FRAME = 1053,
        IDC_FRAME_SIZE = 1027,
        IDC_WIDTH = 1028,
        IDC_HEIGHT = 1029,
        IDC_WIDTH_LABEL = 1030,
        IDC_HEIGHT_LABEL = 1031,
        IDC_FRAME_LC = 1032,
        IDC_LAYER_LABEL = 1033,
        IDC_LAYER = 1034,
        IDC_COLOR_LABEL = 1035,
        IDC_COLOR = 1036,
        IDC_FRAME_PROP = 1037,
        IDC_BLOCK_LABEL = 1038,
        IDC_BLOCK = 1039,
        IDC_FILE_LABEL = 1040,
        IDC_FILE = 1041,
        IDC_LEFT = 1042,
        IDC_LEFT_LABEL = 1043,
        IDC_RIGHT_LABEL = 1044,
        IDC_RIGHT = 1045,
        IDC_TOP_LABEL = 1046,
        IDC_TOP = 1047,
        IDC_BOTTOM_LABEL = 1048,
        IDC_BOTTOM = 1049,
        IDC_TYPE_GROUP = 1050,
        IDC_FILTER_GROUP = 1051,
        IDC_OFFSET_GROUP = 1052,
        // The plot area's radios, in the order of their values' meaning.
        IDC_LIMITS = 1003,
        IDC_EXTENTS = 1004,
        IDC_DISPLAY = 1005,
        IDC_LAYOUT_AREA = 1006,
        IDC_WINDOW = 1007,
        // The hidden radios that stand for no choice in a group.
        IDC_TYPE_NONE = 1098,
        IDC_AREA_NONE = 1099,
    };

    // The buttons whose ids differ between the two pages.
    struct Buttons
    {
        int paste;
        int order;
        int config;
    };
    static constexpr Buttons kFrameButtons = {1201, 1202, 1203};
    static constexpr Buttons kPlotButtons = {1200, 1201, 1202};

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    static constexpr const CProfileField& kHasMode = kFrameBlock.Field(L"HasMode");
    static constexpr const CProfileField& kHasPaper = kFrameBlock.Field(L"HasPaper");
    static constexpr const CProfileField& kPaperPart = kFrameBlock.Field(L"PaperPart");
    static constexpr const CProfileField& kFrameType = kFrameBlock.Field(L"FrameType");
    static constexpr const CProfileField& kFrameSize = kFrameBlock.Field(L"FrameSize");
    static constexpr const CProfileField& kFrameLC = kFrameBlock.Field(L"FrameLC");
    static constexpr const CProfileField& kFrameProp = kFrameBlock.Field(L"FrameProp");
    static constexpr const CProfileField& kWidth = kFrameBlock.Field(L"TKWidth");
    static constexpr const CProfileField& kHeight = kFrameBlock.Field(L"TKHeigh");
    static constexpr const CProfileField& kLayer = kFrameBlock.Field(L"Layer");
    static constexpr const CProfileField& kBlock = kFrameBlock.Field(L"Block");
    static constexpr const CProfileField& kFile = kFrameBlock.Field(L"File");
    static constexpr const CProfileField& kLeft = kFrameBlock.Field(L"Left");
    static constexpr const CProfileField& kRight = kFrameBlock.Field(L"Right");
    static constexpr const CProfileField& kTop = kFrameBlock.Field(L"Top");
    static constexpr const CProfileField& kBottom = kFrameBlock.Field(L"Bottom");
    static constexpr const CProfileField& kFrameColor = kFrameBlock.Field(L"FrameColor");
    static constexpr const CProfileField& kSortType = kFrameBlock.Field(L"FrameSortType");
    static constexpr const CProfileField& kLayoutType = kFrameBlock.Field(L"LayoutType");
    static constexpr const CProfileField& kLayoutName = kFrameBlock.Field(L"LayoutName");
    static constexpr const CProfileField& kLayoutEqual = kFrameBlock.Field(L"LayoutNameEuqal");
    static constexpr const CProfileField& kLayoutAlpha = kFrameBlock.Field(L"LayoutNameAlpha");
    static constexpr const CProfileField& kPlotArea = kPlotBlock.Field(L"PlotArea");

    // The frame types' radios in the order of their values, and the area's.
    static const std::array<int, 4> kTypeRadios;
    static const std::array<int, 5> kAreaRadios;
    // The frame controls' tips, the same on both pages.
    static const std::array<Tip, 17> kFrameTips;
    // The spaces' and buttons' tips of each page.
    static const std::array<Tip, 7> kFramePageTips;
    static const std::array<Tip, 12> kPlotPageTips;
    // The question OK asks before it takes a block or reference frame
    // found without its size.
    static const wchar_t* const kSizeQuestion;
    static const wchar_t* const kSizeCaption;

    // The page's fields (the plot range page's with the plot area), then
    // the page's own initial values.
    static void Bind(CDataExchange& dx, bool plotArea);
    static void AddRules(CPageRules& rules, bool plotArea);
    // What the spaces change besides enabling: no layout filter without
    // paper space, and a plot area the spaces allow. True when a value
    // changed, so the controls show it.
    static bool CorrectValues(CDataExchange& dx, bool plotArea);
    // Whether OK asks kSizeQuestion before it accepts.
    static bool AsksForSize(const CPageValues& values, bool plotArea);
    // Whether the frame fields are in use at all.
    static bool UsesFrames(const CPageValues& values, bool plotArea);

    // A pasted frame description into the fields.
    static void StorePaste(CDataExchange& dx, const CFrameInfoText& info);
    // The fields a frame configuration file keeps, out and in.
    static CParamConfig::Values ConfigValues(const CDataExchange& dx);
    static void TakeConfig(CDataExchange& dx, const CParamConfig::Values& values);
};
