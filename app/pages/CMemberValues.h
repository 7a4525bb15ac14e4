#pragma once
#include <ui/CPageValues.h>

#include <map>
#include <string>

// A dialog's own members as its rules read and write them, each under the
// name the rules know it by. A dialog without a profile has no field names
// of its own, so it lends its members here.
class CMemberValues : public CPageValues
{
public:
    void AddInt(const std::wstring& field, int* member) { m_ints[field] = member; }
    void AddText(const std::wstring& field, std::wstring* member) { m_texts[field] = member; }

    // An unknown field reads empty, or 0; writing it does nothing.
    std::wstring GetText(const std::wstring& field) const override;
    void SetText(const std::wstring& field, const std::wstring& text) override;
    int GetInt(const std::wstring& field) const override;

private:
    std::map<std::wstring, int*> m_ints;
    std::map<std::wstring, std::wstring*> m_texts;
};
