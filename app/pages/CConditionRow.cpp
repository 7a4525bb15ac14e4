/*
 * Binds one condition row's controls to its profile fields and registers its enabling, showing and
 * refusal rules. Bind chooses the exchange by value kind. AddRules builds conditions from the tick
 * and rule field names, so only the value controls currently in use are shown and checked.
 */
#include <pages/CConditionRow.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

void CConditionRow::Bind(CDataExchange& dx) const
{
    dx.AddCheck(checkId, *has);
    dx.AddListIndex(ruleId, *rule);
    // A text condition has null start and end fields, so only its value is bound.
    for (const auto& [id, field] : {std::pair{valueId, value}, std::pair{startId, start}, std::pair{endId, end}})
    {
        if (!field)
            continue;
        if (kind == Color)
            dx.AddHeld(id, *field);
        else if (kind == Combo)
            dx.AddComboText(id, *field);
        else
            dx.AddText(id, *field);
    }
}

void CConditionRow::AddRules(CPageRules& rules, const std::wstring& caption) const
{
    const std::wstring tick = has->Name();
    const std::wstring ruleName = rule->Name();
    if (start)
    {
        rules.AddEnable({CPageRules::IsChecked(tick), {ruleId, valueId, startId, endId}});
        // Rule index 6 shows the single value; index 7 and above hide it and show the start and
        // end pair.
        rules.AddEnable({[ruleName](const CPageValues& values) { return IsInterval(values.GetInt(ruleName)); },
                         {startId, endId}, CPageRules::Show});
        rules.AddEnable({[ruleName](const CPageValues& values) { return !IsInterval(values.GetInt(ruleName)); },
                         {valueId}, CPageRules::Show});
    }
    else
    {
        rules.AddEnable({CPageRules::IsChecked(tick), {ruleId, valueId}});
    }
    // Colours are picked from a combo, not typed, so they get no control-character refusal.
    if (kind == Color)
        return;
    const std::wstring message = CTypedText::ControlMessage(label);
    // Builds the condition for one set of controls: the value when interval is false, start and
    // end when it is true. Each holds only while the row is ticked, so a hidden or disabled
    // control is never refused.
    auto inUse = [tick, ruleName](bool interval) {
        return [tick, ruleName, interval](const CPageValues& values) {
            return values.GetInt(tick) != 0 && IsInterval(values.GetInt(ruleName)) == interval;
        };
    };
    if (!start)
    {
        rules.AddApply({CPageRules::IsChecked(tick), value->Name(), false, &CTypedText::HasNoControl, message, caption,
                        valueId});
        return;
    }
    rules.AddApply({inUse(false), value->Name(), false, &CTypedText::HasNoControl, message, caption, valueId});
    rules.AddApply({inUse(true), start->Name(), false, &CTypedText::HasNoControl, message, caption, startId});
    rules.AddApply({inUse(true), end->Name(), false, &CTypedText::HasNoControl, message, caption, endId});
}
