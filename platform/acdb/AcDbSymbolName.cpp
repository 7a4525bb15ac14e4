#include <acdb/AcDbSymbolName.h>

Acad::ErrorStatus AcDbSymbolName::Validate(const std::wstring& name, bool allowAnonymous)
{
    static const std::wstring kRefused = L"<>/\\\":;?*|,=`";
    if (name.empty() || name.size() > kMaxLength)
        return Acad::eInvalidSymbolTableName;
    size_t from = allowAnonymous && name[0] == L'*' ? 1 : 0;
    if (from == 1 && name.size() == 1)
        return Acad::eInvalidSymbolTableName;
    if (name.find_first_of(kRefused, from) != std::wstring::npos)
        return Acad::eInvalidSymbolTableName;
    // A line break or a control character could not be written as a name.
    for (wchar_t c : name)
        if (c < 0x20)
            return Acad::eInvalidSymbolTableName;
    return Acad::eOk;
}
