/*
 * Holds the sheet-count page's tables: three templates, each with its control id, label, profile
 * field F1 to F3, optional extra item and tip, plus four common items and three field notes. Bind
 * ties each combo's text to its field. AddRules adds one control-character check per template.
 */
#include <pages/CTotalInfoPageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

const std::array<CTotalInfoPageRules::Template, 3> CTotalInfoPageRules::kTemplates = {{
    {IDC_NONE, L"图幅个数小于1时，信息格式：", &kTotalProfile.Field(L"F1"), nullptr,
     L"$1图框个数为0时格式$2当文件中图框个数为0个时将采用本信息格式"},
    {IDC_ONE, L"图幅个数等于1时，信息格式：", &kTotalProfile.Field(L"F2"), L"[TS]",
     L"$1图框个数为1时格式$2当文件中图框个数为1个时将采用本信息格式"},
    {IDC_MORE, L"图幅个数大于1时，信息格式：", &kTotalProfile.Field(L"F3"), L"[TS]～[TE]",
     L"$1图框个数大于1时格式$2当文件中图框个数多余1个时将采用本信息格式"},
}};

const std::array<const wchar_t*, 4> CTotalInfoPageRules::kItems = {L"[N]", L"共[N]页", L"累计[TE]页",
                                                                   L"共[N]页，累计[TE]页"};

const std::array<const wchar_t*, 3> CTotalInfoPageRules::kFieldNotes = {L"[N]：文件中图幅个数", L"[TS]：图幅累计起始个数",
                                                                        L"[TE]：图幅累计终止个数"};

void CTotalInfoPageRules::Bind(CDataExchange& dx)
{
    for (const Template& line : kTemplates)
        dx.AddComboText(line.id, *line.field);
}

void CTotalInfoPageRules::AddRules(CPageRules& rules)
{
    for (const Template& line : kTemplates)
    {
        std::wstring label = line.label;
        // Every label ends in the full-width colon "：", a single wide character. So
        // "图幅个数等于1时，信息格式：" becomes "图幅个数等于1时，信息格式" in the message. All three labels are non-empty,
        // so the resize never underflows.
        label.resize(label.size() - 1);   // without the colon
        rules.AddApply({{}, line.field->Name(), false, &CTypedText::HasNoControl, CTypedText::ControlMessage(label),
                        L"信息格式", line.id});
    }
}
