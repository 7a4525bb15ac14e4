#pragma once
#include <shared/BlockReplaceProfile.h>

#include <array>
#include <string>

class CDataExchange;
class CPageRules;

// The block replacement page without its widgets: which blocks are looked
// for, how their attributes follow, and the drawing and block that replace
// them. "不作图块替换" keeps the definitions, so it disables the new block's
// source and lets it stay empty; the blocks looked for are always needed.
class CBlockReplacePageRules
{
public:
    enum
    {
        IDD = 15020,
        IDC_NAME_RULE = 1048,
        IDC_FIND_NAME = 1049,
        IDC_BLOCK_NAME = 1050,
        IDC_CHOOSE = 1051,
        IDC_ATTRIB = 1052,
        IDC_FILE_NAME = 1053,
        IDC_EXPLANATION = 1054,
        IDC_NOT_REPLACE = 1340,
        IDC_FILE_LABEL = 1341,
        IDC_BLOCK_LABEL = 1342,
    };

    struct Tip
    {
        int id;
        const wchar_t* text;
    };

    struct AttribRule
    {
        const wchar_t* item;
        const wchar_t* explanation;
    };

    // A text the user types, with the label a refusal names it by.
    struct TextField
    {
        int id;
        const wchar_t* label;
        const CProfileField* field;
    };

    static const std::array<AttribRule, 6> kAttribRules;
    static const std::array<Tip, 6> kTips;
    static const std::array<TextField, 3> kTexts;
    static constexpr const CProfileField& kAttrib = kBlockReplaceProfile.Field(L"AttribOperator");
    static constexpr const CProfileField& kNameRule = kBlockReplaceProfile.Field(L"NameOperate");
    static constexpr const CProfileField& kBlockName = kBlockReplaceProfile.Field(L"BlockName");
    static constexpr const CProfileField& kFileName = kBlockReplaceProfile.Field(L"FileName");
    static constexpr const CProfileField& kFindName = kBlockReplaceProfile.Field(L"FindName");
    static constexpr const CProfileField& kNotReplace = kBlockReplaceProfile.Field(L"NotReplace");

    // The page's fields, by the profile's names.
    static void Bind(CDataExchange& dx);
    static void AddRules(CPageRules& rules);
    // The two lines that explain an attribute rule; empty outside the list.
    static std::wstring Explanation(int attribRule);
};
