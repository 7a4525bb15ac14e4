#pragma once
#include <shared/XrefProfile.h>

#include <array>
#include <string>

class CDataExchange;
class CPageRules;
class CPageValues;

// The external reference page without its widgets: which external
// references are treated (all, by reference name, by file name) and what is
// done to them. The name and file rules are enabled only beside the radio
// that picks them; the new file only for the three operations that point
// the references at another file, where it comes from "选择" for the
// absolute and relative forms and is typed for the last.
class CXrefPageRules
{
public:
    enum
    {
        IDD = 15018,
        IDC_ALL = 1032,
        IDC_BY_NAME = 1033,
        IDC_NAME_RULE = 1034,
        IDC_NAME = 1035,
        IDC_BY_FILE = 1036,
        IDC_FILE = 1037,
        IDC_FILE_RULE = 1038,
        IDC_NEW_FILE = 1043,
        IDC_CHOOSE = 1044,
        IDC_DO = 1046,
        IDC_NEW_FILE_LABEL = 1047,
        IDC_DO_LABEL = 0,   // the operation's label has no id of its own
    };

    // The operations, by their stored index.
    enum
    {
        DoStripPath = 0,
        DoRelativePath = 1,
        DoNewFileAbsolute = 2,
        DoNewFileRelative = 3,
        DoNewFileTyped = 4,
        DoBind = 5,
        DoBindInsert = 6,
        DoDetach = 7,
        DoNothing = 8,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    // A text the user types, with the label a refusal names it by.
    struct TextField
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    static const std::array<const wchar_t*, 3> kTypes;
    static const std::array<const wchar_t*, 9> kOperations;
    static const std::array<Tip, 10> kTips;
    static const std::array<TextField, 3> kTexts;
    static constexpr const CProfileField& kType = kXrefProfile.Field(L"XrefType");
    static constexpr const CProfileField& kDo = kXrefProfile.Field(L"XrefDo");
    static constexpr const CProfileField& kName = kXrefProfile.Field(L"XrefName");
    static constexpr const CProfileField& kFile = kXrefProfile.Field(L"XrefFile");
    static constexpr const CProfileField& kNewFile = kXrefProfile.Field(L"NewFile");
    static constexpr const CProfileField& kNameRule = kXrefProfile.Field(L"RefNameOperator");
    static constexpr const CProfileField& kFileRule = kXrefProfile.Field(L"RefFileOperator");

    // The page's fields, by the profile's names.
    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
    // The two rules between their stored codes and the lists' indexes.
    static void ConvertMatchMethods(int& nameRule, int& fileRule, bool toIndex);
    // Whether a text field is in use, so that OK checks it.
    static bool TextInUse(const CPageValues& values, const CProfileField& field);
    static bool NewFileInUse(int operation);
    static bool ChoosesNewFile(int operation);
};
