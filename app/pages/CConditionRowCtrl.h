#pragma once
#include <pages/CConditionRow.h>

#include <wx/arrstr.h>

class wxFlexGridSizer;
class wxWindow;

// The widgets of a search condition on a three-column grid: its tick, its
// rule list, and its value with an interval's start and end beside it in
// the same place, of which the page's rules show one or the other.
class CConditionRowCtrl
{
public:
    static void Add(wxWindow* box, wxFlexGridSizer* grid, const CConditionRow& row);
    // The labels of the rule list, text rules or number rules.
    static wxArrayString RuleLabels(BOOL textRules);
};
