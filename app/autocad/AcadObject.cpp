#include "AcadObject.h"

std::wstring AcadObject::GetName() const
{
    return TextResult(GetProperty("Name"));
}
