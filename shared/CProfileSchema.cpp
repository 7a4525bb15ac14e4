/*
 * Run-time half of CProfileSchema. InHome builds a folder path under HOME. The schema splits its
 * rows into parameters and results by each row's result flag, keeping block order, and builds the
 * command text from the key.
 */
#include <shared/CProfileSchema.h>

#include <base/CFilePath.h>

#include <cstdlib>
#include <cwctype>

std::wstring CProfileField::InHome(std::wstring_view folder)
{
    // With HOME unset, the folder is joined to an empty home path.
    const char* home = std::getenv("HOME");
    return CFilePath::Join(CFilePath::FromNative(home ? home : ""), std::wstring(folder));
}

std::vector<const CProfileField*> CProfileSchema::Parameters() const
{
    return RowsOf(false);
}

std::vector<const CProfileField*> CProfileSchema::Results() const
{
    return RowsOf(true);
}

std::vector<const CProfileField*> CProfileSchema::RowsOf(bool results) const
{
    std::vector<const CProfileField*> rows;
    ForEach([&](const CProfileField& row) {
        // The pointers refer to the rows in the arrays the spans view, not to copies.
        if (row.result == results)
            rows.push_back(&row);
    });
    return rows;
}

std::vector<std::wstring> CProfileSchema::ResultNames() const
{
    std::vector<std::wstring> names;
    for (const CProfileField* row : Results())
        names.push_back(row->Name());
    return names;
}

// The host's command names are ASCII, and the trailing blank ends the
// command as Enter does.
std::wstring CProfileSchema::CommandText() const
{
    std::wstring text(m_key);
    // Only characters below 0x80 are lowered, so "QUT_PLTHTK" gives "qut_plthtk " and any
    // non-ASCII character stays as it is.
    if (m_bLowerCase)
        for (wchar_t& c : text)
            if (c < 0x80)
                c = static_cast<wchar_t>(std::towlower(c));
    return text + L" ";
}
