/*
 * Reads any host object's name through the shared Name member.
 */
#include "AcadObject.h"

#include "CAutoMember.h"

std::wstring AcadObject::GetName() const
{
    return TextResult(GetProperty(CAutoMember::kName));
}
