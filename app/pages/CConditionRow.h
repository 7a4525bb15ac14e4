#pragma once
#include <base/BaseTypes.h>
#include <base/CProfileField.h>

#include <string>

class CDataExchange;
class CPageRules;

// One search condition as the text style and single-line text pages show
// it: a tick, a rule list and the value matched. A number condition keeps
// an interval's start and end in the value's place: its interval rules
// (list index above 6) show them instead of the value, whatever the tick.
// The tick enables the rule and every value control.
class CConditionRow
{
public:
    // How the value is edited: an edit, a pattern combo, or colour combos
    // that the page holds itself.
    enum ValueKind
    {
        Edit,
        Combo,
        Color,
    };

    int checkId;
    const wchar_t* label;
    int ruleId;
    int valueId;
    int startId;   // 0 for a text condition
    int endId;
    const CProfileField* has;
    const CProfileField* rule;
    const CProfileField* value;
    const CProfileField* start;   // null for a text condition
    const CProfileField* end;
    ValueKind kind;

    // The text rules, or the number rules for a condition with an interval.
    BOOL TextRules() const { return start == nullptr ? TRUE : FALSE; }
    static bool IsInterval(int ruleIndex) { return ruleIndex > 6; }

    void Bind(CDataExchange& dx) const;
    // The enabling and showing, and the refusal of a control character in a
    // value in use, under the page's caption.
    void AddRules(CPageRules& rules, const std::wstring& caption) const;
};
