/*
 * Turns a toolkit name into the program's form through its native bytes; a non-empty name that
 * yields none keeps its text.
 */
#include <kit/CToolkitFileName.h>

#include <base/CFilePath.h>

#include <wx/string.h>

std::wstring CToolkitFileName::FileNameOf(const wxString& name)
{
    const wxCharBuffer bytes = name.fn_str();
    if (!name.empty() && (!bytes.data() || bytes.length() == 0))
        return name.ToStdWstring();
    return CFilePath::FromNative(std::string(bytes.data(), bytes.length()));
}
