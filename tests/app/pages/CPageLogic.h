#pragma once
// A page's logic as the page holds it, without a display: its exchange,
// its rules and what its enable table sets, for the pages' rules tests.
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int id, bool writable) override { this->writable[id] = writable; }

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
    std::map<int, bool> writable;
};

template <class Rules>
struct CPageLogic
{
    CPageLogic()
    {
        Rules::Bind(dx);
        Rules::AddRules(rules);
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    // The apply table over the values: null message for accepted, else the
    // refusing row's message, caption and control must be these.
    void ExpectApply(const wchar_t* message, const wchar_t* caption = nullptr, int control = 0)
    {
        const int refused = rules.CheckApply(dx);
        if (!message)
        {
            EXPECT_EQ(refused, -1) << (refused >= 0 ? std::string(rules.GetApplyRow(refused).caption.begin(),
                                                                  rules.GetApplyRow(refused).caption.end())
                                                    : std::string());
            return;
        }
        ASSERT_GE(refused, 0);
        const CPageRules::ApplyRow& row = rules.GetApplyRow(refused);
        EXPECT_EQ(row.message, message);
        EXPECT_EQ(row.caption, caption);
        EXPECT_EQ(row.control, control);
    }

    // The names of the fields the page's rows edit.
    std::set<std::wstring> FieldNames() const
    {
        std::set<std::wstring> names;
        for (int row = 0;; ++row)
        {
            try
            {
                const CDataExchange::Row& r = dx.GetRow(row);
                if (r.field)
                    names.insert(r.field->Name());
            }
            catch (const std::out_of_range&)
            {
                return names;
            }
        }
    }

    CDataExchange dx;
    CPageRules rules;
};
