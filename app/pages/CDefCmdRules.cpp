/*
 * Holds text and integer values by field name in two maps, as the CPageValues the dialogs' rule
 * tables read. Its static helpers build those tables and the dialog's texts.
 */
#include <pages/CDefCmdRules.h>

#include <pages/CUserCommand.h>

std::wstring CDefCmdRules::GetText(const std::wstring& field) const
{
    // An unknown field reads as empty text.
    auto it = m_texts.find(field);
    return it == m_texts.end() ? std::wstring() : it->second;
}

void CDefCmdRules::SetText(const std::wstring& field, const std::wstring& text)
{
    m_texts[field] = text;
}

int CDefCmdRules::GetInt(const std::wstring& field) const
{
    auto it = m_ints.find(field);
    // An unknown int reads as -1, which the selection rule at 315 takes as no command selected.
    return it == m_ints.end() ? -1 : it->second;
}

void CDefCmdRules::AddDialogRules(CPageRules& rules, const std::vector<int>& controls)
{
    rules.AddEnable({[](const CPageValues& values) { return values.GetInt(kSelected) >= 0; }, controls});
}

void CDefCmdRules::AddNameRules(CPageRules& rules, int nameControl)
{
    rules.AddApply({{}, kName, false, CPageRules::NotEmpty(), kNoNameText, L"命令名称", nameControl});
}

std::wstring CDefCmdRules::StoreProblem(const std::vector<std::pair<const wchar_t*, std::wstring>>& texts)
{
    // Stops at the first refused text; its reason comes from CanStoreText, given the label passed
    // with it, e.g. L"命令名称".
    for (const auto& [what, text] : texts)
    {
        std::wstring reason;
        if (!CUserCommand::CanStoreText(what, text, reason))
            return reason;
    }
    return L"";
}

std::wstring CDefCmdRules::DeleteQuestion(const std::wstring& name)
{
    return L"删除的资料将无法恢复，确实需要删除“" + name + L"”吗？";
}
