#pragma once
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

#include <map>
#include <string>
#include <vector>

// What the user-command dialog and its editing sheet decide, without a
// display: the values their tables read by name, the tables themselves and
// the texts they propose or ask with.
class CDefCmdRules : public CPageValues
{
public:
    // The index of the selected command, -1 with none.
    static constexpr const wchar_t* kSelected = L"Selected";
    static constexpr const wchar_t* kName = L"Name";
    static constexpr const wchar_t* kDescription = L"Description";
    static constexpr const wchar_t* kBody = L"Body";

    std::wstring GetText(const std::wstring& field) const override;
    void SetText(const std::wstring& field, const std::wstring& text) override;
    int GetInt(const std::wstring& field) const override;
    void SetInt(const std::wstring& field, int value) { m_ints[field] = value; }

    // The buttons that act on the selected command are enabled only while
    // one is selected, so none of them can do nothing silently.
    static void AddDialogRules(CPageRules& rules, const std::vector<int>& controls);
    // A command needs a name: the list shows nothing else of it.
    static void AddNameRules(CPageRules& rules, int nameControl);
    // The first of the texts named that the store cannot keep, as the
    // message naming the character (U+XXXX); empty when all can be kept.
    static std::wstring StoreProblem(const std::vector<std::pair<const wchar_t*, std::wstring>>& texts);

    static std::wstring CopyName(const std::wstring& name) { return name + L"（副本）"; }
    static std::wstring DeleteQuestion(const std::wstring& name);
    static constexpr const wchar_t* kDeleteCaption = L"确认删除";
    static constexpr const wchar_t* kNoNameText = L"请输入命令名称。";
    static constexpr const wchar_t* kNoSelectionText = L"请先在命令清单中选择一个命令。";

private:
    std::map<std::wstring, std::wstring> m_texts;
    std::map<std::wstring, int> m_ints;
};
