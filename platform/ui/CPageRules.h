#pragma once
#include <functional>
#include <string>
#include <vector>

class CPageControls;
class CPageValues;

// The two tables every page repeats.
// - The enable table: each row a condition over the page's values and the
//   controls it enables, shows or makes writable. The whole table is
//   evaluated after each change; a control named by several rows of one
//   effect has it only when all of them hold.
// - The apply table, checked in order when the page's values are taken
//   (OnKillActive, OnApply, OnOK; never while the user types): a row whose
//   condition holds trims its field when asked, then tests it; the first
//   failing row names the message and caption to show and the control to
//   put the user back into.
class CPageRules
{
public:
    enum Effect
    {
        Enable,
        Show,
        Writable,
    };

    using Condition = std::function<bool(const CPageValues&)>;
    using Test = std::function<bool(const std::wstring&)>;

    struct EnableRow
    {
        Condition when;
        std::vector<int> controls;
        Effect effect = Enable;
    };

    struct ApplyRow
    {
        Condition when;   // empty: always
        std::wstring field;
        bool trim = false;
        Test test;
        std::wstring message;
        std::wstring caption;
        int control = 0;   // the control to focus on refusal
    };

    void AddEnable(EnableRow row) { m_enable.push_back(std::move(row)); }
    void AddApply(ApplyRow row) { m_apply.push_back(std::move(row)); }

    // Sets every control the enable table names, from values.
    void ApplyEnabling(const CPageValues& values, CPageControls& controls) const;
    // The index of the first apply row that refuses values, -1 when none
    // does. Trimmed fields are written back, also when a later row refuses.
    int CheckApply(CPageValues& values) const;
    const ApplyRow& GetApplyRow(int index) const { return m_apply.at(index); }

    // Conditions: a check (or any integer value) is not 0; an integer value
    // equals value.
    static Condition IsChecked(const std::wstring& field);
    static Condition IsValue(const std::wstring& field, int value);
    // Tests: not empty; a whole text that is a decimal number (the system's
    // number rules); such a number above low; such a number from low to high.
    static Test NotEmpty();
    static Test IsNumber();
    static Test NumberAbove(double low);
    static Test NumberInRange(double low, double high);
    // A number as the commands read it, its leading number (0 without one,
    // as for "abc", "inf" or "nan"), that passes check; a leading number no
    // double holds ("1e999", "-1e999") is refused whatever check says.
    static Test Leading(std::function<bool(double)> check);

private:
    static bool ParseWhole(const std::wstring& text, double& value);

    std::vector<EnableRow> m_enable;
    std::vector<ApplyRow> m_apply;
};
