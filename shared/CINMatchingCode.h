#pragma once
#include <base/BaseTypes.h>

#include <string>

// The two lists of match rules as the parameter pages offer them: the rule
// codes in list order with their labels. The pages show list positions and
// the profiles keep codes; the numeric list serves real and integer
// properties, the text list names and contents.
class CINMatchingCode
{
public:
    virtual ~CINMatchingCode() = default;

    static int GetCount(BOOL textRules);
    // The code at a list position; code 1 for a position outside the list.
    static int GetCode(int position, BOOL textRules);
    // The label at a list position; empty outside the list.
    static std::wstring GetLabel(int position, BOOL textRules);
    // The list position of a code, -1 when the list has no such code.
    static int FindCode(int code, BOOL textRules);
    // Converts in place between list position and code, as the pages store
    // their rules: a code the list lacks becomes position 0, a position
    // outside the list becomes code 1.
    static void ConvertMatchCode(int& value, BOOL textRules, BOOL toIndex);
};
