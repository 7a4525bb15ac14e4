#pragma once
#include <acdb/Acad.h>

#include <string>

// AutoCAD's rules for the names of table records: not empty, at most 255
// characters, none of < > / \ " : ; ? * | , = ` (a block may start with "*",
// the mark of an anonymous block).
class AcDbSymbolName
{
public:
    static constexpr size_t kMaxLength = 255;

    static Acad::ErrorStatus Validate(const std::wstring& name, bool allowAnonymous);
};
