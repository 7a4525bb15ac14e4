#pragma once
#include <string>

class wxString;

// A file's name as the toolkit hands it over (a chooser, a drop): bytes
// that are no UTF-8, such as a GBK name, come in the toolkit's own escapes,
// which only its file-name conversion turns back into the bytes. Here the
// name becomes the program's form, which names the same bytes.
class CToolkitFileName
{
public:
    static std::wstring FileNameOf(const wxString& name);
};
