/*
 * Applies a page's enable and apply tables to its values and builds the conditions and tests that
 * rows are made of. ApplyEnabling combines all enable rows into one state per control and effect
 * before it tells CPageControls. CheckApply goes through the apply rows in order and writes
 * trimmed text back before testing it. The whole-text number tests refuse anything after the
 * number other than spaces; Leading looks only at the leading number.
 */
#include <ui/CPageRules.h>
#include <ui/CPageControls.h>
#include <ui/CPageValues.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>

#include <map>
#include <utility>

void CPageRules::ApplyEnabling(const CPageValues& values, CPageControls& controls) const
{
    // The key is the control id with the effect, so a control's Enable and Show are combined
    // apart; each pair is then set once, in order of id.
    std::map<std::pair<int, Effect>, bool> states;
    for (const EnableRow& row : m_enable)
    {
        const bool holds = !row.when || row.when(values);
        for (int id : row.controls)
        {
            // The first row that names a pair sets its state and later rows AND into it: rows that
            // hold, then fail, leave the control off.
            auto [it, added] = states.emplace(std::make_pair(id, row.effect), holds);
            if (!added)
                it->second = it->second && holds;
        }
    }
    for (const auto& [key, on] : states)
    {
        switch (key.second)
        {
        case Enable: controls.EnableControl(key.first, on); break;
        case Show: controls.ShowControl(key.first, on); break;
        case Writable: controls.SetControlWritable(key.first, on); break;
        }
    }
}

int CPageRules::CheckApply(CPageValues& values) const
{
    for (size_t i = 0; i < m_apply.size(); ++i)
    {
        const ApplyRow& row = m_apply[i];
        // A skipped row neither trims nor tests.
        if (row.when && !row.when(values))
            continue;
        std::wstring text = values.GetText(row.field);
        if (row.trim)
        {
            CStrUtil::Trim(text);
            // Written back before the test, so the trimmed text stays even when this row or a
            // later one refuses.
            values.SetText(row.field, text);
        }
        // A row without a test only trims.
        if (row.test && !row.test(text))
            return static_cast<int>(i);
    }
    return -1;
}

CPageRules::Condition CPageRules::IsChecked(const std::wstring& field)
{
    return [field](const CPageValues& values) { return values.GetInt(field) != 0; };
}

CPageRules::Condition CPageRules::IsValue(const std::wstring& field, int value)
{
    return [field, value](const CPageValues& values) { return values.GetInt(field) == value; };
}

CPageRules::Test CPageRules::NotEmpty()
{
    return [](const std::wstring& text) { return !text.empty(); };
}

bool CPageRules::ParseWhole(const std::wstring& text, double& value)
{
    size_t used = 0;
    // used == 0 means no number at the start.
    if (!CNumText::ParseFinite(text, value, used) || used == 0)
        return false;
    std::wstring rest = text.substr(used);
    // "12 " passes because its rest trims to empty; "12abc" is refused.
    return CStrUtil::Trim(rest).empty();
}

CPageRules::Test CPageRules::IsNumber()
{
    return [](const std::wstring& text) {
        double value = 0;
        return ParseWhole(text, value);
    };
}

CPageRules::Test CPageRules::Leading(std::function<bool(double)> check)
{
    return [check = std::move(check)](const std::wstring& text) {
        double value = 0;
        // Only the leading number counts; no used count is asked for, so trailing text is ignored.
        return CNumText::ParseFinite(text, value) && check(value);
    };
}

CPageRules::Test CPageRules::NumberAbove(double low)
{
    return [low](const std::wstring& text) {
        double value = 0;
        return ParseWhole(text, value) && value > low;
    };
}

CPageRules::Test CPageRules::NumberInRange(double low, double high)
{
    return [low, high](const std::wstring& text) {
        double value = 0;
        return ParseWhole(text, value) && value >= low && value <= high;
    };
}
