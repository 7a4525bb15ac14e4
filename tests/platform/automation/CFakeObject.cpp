/*
 * Dispatches Invoke by exact method name to the function registered with On. On returns the object
 * so registrations chain, and registering a name again replaces the earlier function.
 */
#include "CFakeObject.h"

CFakeObject& CFakeObject::On(const std::string& name, Member member)
{
    m_members[name] = std::move(member);
    return *this;
}

CAutoValue CFakeObject::Invoke(const std::string& method, const std::vector<CAutoValue>& args,
                               CAutoObjectTable& objects)
{
    auto it = m_members.find(method);
    if (it == m_members.end())
        UnknownMethod(method);
    return it->second(args, objects);
}
