#pragma once
#include <shared/ExportProfile.h>
#include <shared/NamingProfile.h>
#include <shared/PlotProfile.h>

#include <array>
#include <string>

class CDataExchange;
class CPageRules;
class CPageValues;

// The pages that name the files of a job writing one per frame, without
// their widgets: split ("文件名称"), export ("文件名称", with the file type)
// and plot ("文件打印", with the switch to files). A common folder needs a
// title with "*" for the number and a folder the command can use; beside
// the drawings neither is looked at, nor anything of the plot page while it
// plots to the printer.
class CNamingPageRules
{
public:
    enum Kind
    {
        Split,
        Export,
        Plot,
    };

    enum
    {
        IDD_SPLIT = 138,
        IDD_EXPORT = 203,
        IDD_PLOT = 137,
        IDC_TO_FILE = 1075,
        IDC_COMMON = 1076,
        IDC_SEPARATE = 1077,
        IDC_TITLE = 1078,
        IDC_TITLE_LABEL = 1079,
        IDC_PATH_LABEL = 1080,
        IDC_PATH = 1081,
        IDC_TITLE_HINT = 1082,
        IDC_BROWSE = 1083,
        IDC_FILE_TYPE = 1101,
        // GTK leaves no radio group unchecked: a hidden radio stands for a
        // mode that is none of the two.
        IDC_NO_MODE = 15101,
        IDC_FILE_TYPE_LABEL = 15102,
        IDC_HINT = 15103,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // What differs between the three pages.
    struct Texts
    {
        int idd;
        const wchar_t* caption;
        std::array<const wchar_t*, 2> radios;
        const wchar_t* browseTitle;
        const wchar_t* noModeMessage;
        const wchar_t* noModeCaption;
        const wchar_t* noNumberMessage;
        const wchar_t* pathMessage;
        const wchar_t* hintBox;
        const wchar_t* hint;
        std::array<Tip, 5> tips;   // 1076, 1077, 1078, 1081, 1083
    };

    struct FileType
    {
        const wchar_t* item;
        const wchar_t* extension;
    };

    static const std::array<Texts, 3> kTexts;
    static const std::array<FileType, 8> kFileTypes;
    static const Tip kToFileTip;
    static const Tip kFileTypeTip;
    static constexpr const wchar_t* kNamingCaption = L"文件命名错误";
    static constexpr const wchar_t* kPathCaption = L"文件路径错误";
    // A chosen or dropped folder the profile could not keep whole.
    static constexpr const wchar_t* kLongFolder = L"文件路径超过259个字符，请重新选择文件目录！";

    static constexpr const CProfileField& kIndexType = kNamingBlock.Field(L"IndexType");
    static constexpr const CProfileField& kFileTitle = kNamingBlock.Field(L"FileTitle");
    static constexpr const CProfileField& kFilePath = kNamingBlock.Field(L"FilePath");
    static constexpr const CProfileField& kToFile = kPlotProfile.Field(L"ToFile");
    static constexpr const CProfileField& kFileType = kExportProfile.Field(L"FileType");

    static const Texts& For(Kind kind) { return kTexts.at(kind); }
    static void Bind(CDataExchange& dx, Kind kind);
    static void AddRules(CPageRules& rules, Kind kind);
    // Whether the page names files in one folder, so the title and folder
    // are used.
    static bool NamesInFolder(const CPageValues& values, Kind kind);
    // The folder browser's choice, refused when the profile could not keep
    // it whole: the message, empty when taken.
    static std::wstring CheckChosenFolder(const std::wstring& folder);
};
