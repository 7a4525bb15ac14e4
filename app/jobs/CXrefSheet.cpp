/*
 * Wraps a two-page sheet for the reference job, passing the name and file rule codes through
 * ConvertMatchMethods with true before the pages are shown and with false after OK.
 */
#include <jobs/CXrefSheet.h>

CXrefSheet::CXrefSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2}, parent)
{
}

BOOL CXrefSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    // The pages edit copies of the two rules, so Cancel leaves the job's
    // codes untouched.
    std::vector<Value> shown = values;
    int nameRule = CXrefPageRules::kNameRule.nDefault;
    int fileRule = CXrefPageRules::kFileRule.nDefault;
    int* jobNameRule = nullptr;
    int* jobFileRule = nullptr;
    // Only the two rule values are redirected to locals; every other value keeps pointing at the
    // job's storage.
    for (Value& value : shown)
    {
        if (!value.pInt)
            continue;
        if (value.field == &CXrefPageRules::kNameRule)
        {
            jobNameRule = value.pInt;
            nameRule = *value.pInt;
            value.pInt = &nameRule;
        }
        else if (value.field == &CXrefPageRules::kFileRule)
        {
            jobFileRule = value.pInt;
            fileRule = *value.pInt;
            value.pInt = &fileRule;
        }
    }
    CXrefPageRules::ConvertMatchMethods(nameRule, fileRule, true);
    if (!m_sheet.DoUI(caption, shown))
        return FALSE;
    CXrefPageRules::ConvertMatchMethods(nameRule, fileRule, false);
    // A rule absent from values leaves its pointer null, so only the rules found are written back.
    if (jobNameRule)
        *jobNameRule = nameRule;
    if (jobFileRule)
        *jobFileRule = fileRule;
    return TRUE;
}
