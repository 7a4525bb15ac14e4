#pragma once
#include <acdb/Acad.h>

#include <string>

class CDxfCodePage;

// AutoCAD's rules for the names of table records: not empty, at most 255
// characters, none of < > / \ " : ; ? * | , = ` (a block may start with "*",
// the mark of an anonymous block).
class AcDbSymbolName
{
public:
    static constexpr size_t kMaxLength = 255;

    static Acad::ErrorStatus Validate(const std::wstring& name, bool allowAnonymous);
    // In a drawing, a name must also be written as it stands: a character
    // its code page lacks would become a \U+XXXX escape, whose backslash
    // readers refuse in a name.
    static Acad::ErrorStatus Validate(const std::wstring& name, bool allowAnonymous, const CDxfCodePage& codePage);
};
