/*
 * Shows a job's values on property pages and, after OK, writes them back through the job's own
 * pointers. The overload with match rules wraps the plain DoUI: it turns codes into list indexes
 * held in local slots, lets DoUI edit those, and converts them back afterwards. Show lets a test
 * driver stand in for ShowModal.
 */
#include <jobsui/CPageJobSheet.h>

#include <kit/CQEXPropertyPage.h>
#include <kit/CUIPropertySheet.h>

CPageJobSheet::CPageJobSheet(std::vector<CQEXPropertyPage*> pages, wxWindow* parent)
    : m_pages(std::move(pages)), m_pParent(parent)
{
}

BOOL CPageJobSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    // A new sheet is built on each call; the pages are added to it in tab order.
    CUIPropertySheet sheet(caption, m_pParent);
    for (CQEXPropertyPage* page : m_pages)
        sheet.AddPage(page);
    for (const Value& value : values)
    {
        // A value with no field has no control, so it is neither put in nor taken out.
        if (!value.field)
            continue;
        for (CQEXPropertyPage* page : m_pages)
            PutValue(page->Exchange(), value);
    }
    const int result = Show(sheet);
    // The values are read after the window is destroyed, from each page's exchange.
    sheet.Destroy();
    if (result != wxID_OK)
        return FALSE;

    const CPageSheet& pages = sheet.GetPageSheet();
    for (const Value& value : values)
    {
        if (!value.field)
            continue;
        for (size_t i = 0; i < m_pages.size(); ++i)
        {
            const CDataExchange& dx = m_pages[i]->Exchange();
            // Pages are tried in tab order, and the first created page that edits the field gives
            // the value.
            if (!pages.IsPageCreated(static_cast<int>(i)) || !dx.Edits(*value.field))
                continue;
            TakeValue(dx, value);
            break;
        }
    }
    return TRUE;
}

BOOL CPageJobSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values,
                         const std::vector<MatchRule>& rules)
{
    // The copy lets each rule's value point at a local index, so the job's int is written only
    // after OK.
    std::vector<Value> shown = values;
    // These vectors are sized once and never grow, so the pointers taken into indexes stay valid.
    std::vector<int> indexes(values.size());
    std::vector<BOOL> textRules(values.size());
    std::vector<int*> jobRules(values.size(), nullptr);
    for (size_t i = 0; i < shown.size(); ++i)
    {
        Value& value = shown[i];
        for (const MatchRule& rule : rules)
        {
            if (!value.pInt || value.field != rule.field)
                continue;
            jobRules[i] = value.pInt;
            textRules[i] = rule.textRules;
            indexes[i] = *value.pInt;
            CQEXPropertyPage::ConvertMatchCode(indexes[i], rule.textRules, TRUE);
            // The pages read and write the index slot, not the job's code.
            value.pInt = &indexes[i];
        }
    }
    if (!DoUI(caption, shown))
        return FALSE;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        if (!jobRules[i])
            continue;
        // Reached only after OK; a Cancel returned before any code was written back.
        CQEXPropertyPage::ConvertMatchCode(indexes[i], textRules[i], FALSE);
        *jobRules[i] = indexes[i];
    }
    return TRUE;
}

void CPageJobSheet::PutValue(CDataExchange& dx, const Value& value)
{
    if (value.pInt)
        dx.SetValue(*value.field, *value.pInt);
    else if (value.pText)
        dx.SetValue(*value.field, *value.pText);
}

void CPageJobSheet::TakeValue(const CDataExchange& dx, const Value& value)
{
    if (value.pInt)
        *value.pInt = dx.IntValue(*value.field);
    else if (value.pText)
        *value.pText = dx.TextValue(*value.field);
}

int CPageJobSheet::Show(CUIPropertySheet& sheet) const
{
    if (!m_driver)
        return sheet.ShowModal();
    // A sheet that fails to open counts as Cancel, and the driver is never called.
    if (!sheet.Open())
        return wxID_CANCEL;
    m_driver(sheet);
    // Any result other than IDOK, whatever the driver did, counts as Cancel.
    return sheet.GetPageSheet().GetResult() == CPageSheet::IDOK ? wxID_OK : wxID_CANCEL;
}
