#pragma once
#include <string>

// A page's values as its rules read and write them, by the name of the
// profile field each one edits. The page's data exchange stands behind it;
// the rules never see a control.
class CPageValues
{
public:
    virtual ~CPageValues() = default;

    virtual std::wstring GetText(const std::wstring& field) const = 0;
    virtual void SetText(const std::wstring& field, const std::wstring& text) = 0;
    // A check, a radio group's index, a combo or list index, an integer.
    virtual int GetInt(const std::wstring& field) const = 0;
};
