/*
 * Builds the five option pages, reads every option into them when constructed, shows them in a
 * modal property sheet and writes them back to the store only after OK, so Cancel leaves the store
 * unchanged.
 */
#include <shell/CSystemOptionSheet.h>

#include <kit/CUIPropertySheet.h>

CSystemOptionSheet::CSystemOptionSheet(const CSystemParam& param)
    : m_pages{&m_page1, &m_page2, &m_page3, &m_page4, &m_page5}
{
    for (CSystemOptionPage* page : m_pages)
        page->ReadOptions(param);
}

bool CSystemOptionSheet::Show(wxWindow* parent, CSystemParam& param)
{
    // Declared before sheet, so the pages are destroyed after it; the sheet's destructor still
    // reaches them.
    CSystemOptionSheet options(param);
    CUIPropertySheet sheet(CSystemOptionRules::Caption, parent);
    options.AddTo(sheet);
    if (sheet.ShowModal() != wxID_OK)
        return false;
    options.WriteOptions(param);
    return true;
}

void CSystemOptionSheet::AddTo(CUIPropertySheet& sheet)
{
    for (CSystemOptionPage* page : m_pages)
        sheet.AddPage(page);
}

void CSystemOptionSheet::WriteOptions(const CSystemParam& param) const
{
    for (const CSystemOptionPage* page : m_pages)
        page->WriteOptions(param);
}
