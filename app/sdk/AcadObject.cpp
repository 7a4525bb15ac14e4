/*
 * Reads an automation object's Name property as text.
 */
#include <autocad/AcadObject.h>

#include <automation/CAutoMember.h>

std::wstring AcadObject::GetName() const
{
    return TextResult(GetProperty(CAutoMember::kName));
}
