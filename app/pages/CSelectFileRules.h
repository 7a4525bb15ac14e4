#pragma once

class CPageRules;

// The selection dialog's three conditions (name, folder, result text): a
// group works only while its box is ticked, OK only while one box is, and
// the search texts are taken without the blanks around them.
class CSelectFileRules
{
public:
    enum
    {
        IDC_HAS_NAME = 1186,
        IDC_NAME = 1187,
        IDC_HAS_PATH = 1189,
        IDC_PATH = 1190,
        IDC_HAS_INFO = 1191,
        IDC_NAME_TYPE = 1192,
        IDC_PATH_TYPE = 1193,
        IDC_NAME_LABEL = 1194,
        IDC_PATH_LABEL = 1195,
        IDC_INFO_LABEL = 1196,
        IDC_INFO = 1197,
        IDC_INFO_TYPE = 1198,
    };

    // The values, under the names of the list's find settings.
    static const wchar_t* const kHasFileName;
    static const wchar_t* const kFileName;
    static const wchar_t* const kNameType;
    static const wchar_t* const kHasFilePath;
    static const wchar_t* const kFilePath;
    static const wchar_t* const kPathType;
    static const wchar_t* const kHasInfoText;
    static const wchar_t* const kInfoText;
    static const wchar_t* const kInfoTextType;

    virtual ~CSelectFileRules() = default;

    // The enabling of the three groups and of okId; the three trimmed texts.
    static void AddRules(CPageRules& rules, int okId);
};
