/*
 * Maps handles to server objects in both directions. m_objects owns each object by its handle,
 * m_handles finds an object's handle by its address, and every change keeps the two maps in step.
 * Add reuses the handle of a known object, and Reference turns an object into a result value.
 * Resolve turns an argument back into its object, and Remove drops an entry by handle or by
 * address.
 */
#include <automation/CAutoObjectTable.h>

#include <automation/CAutoException.h>
#include <automation/CAutoObject.h>

std::int64_t CAutoObjectTable::Add(const std::shared_ptr<CAutoObject>& object)
{
    // Adding the same object again returns its existing handle, so the client sees one identity
    // for it.
    auto known = m_handles.find(object.get());
    if (known != m_handles.end())
        return known->second;
    // Each new object takes the next number, one higher than the last handed out.
    std::int64_t handle = m_nNext++;
    m_objects[handle] = object;
    m_handles[object.get()] = handle;
    return handle;
}

CAutoValue CAutoObjectTable::Reference(const std::shared_ptr<CAutoObject>& object)
{
    // A null object becomes an empty value rather than a handle.
    return object ? CAutoValue::FromHandle(Add(object)) : CAutoValue();
}

std::shared_ptr<CAutoObject> CAutoObjectTable::Find(std::int64_t handle) const
{
    auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second;
}

std::shared_ptr<CAutoObject> CAutoObjectTable::Resolve(const CAutoValue& value) const
{
    // Example: a text argument throws kBadArguments naming its type, and an object value whose
    // handle was removed throws kBadHandle.
    if (value.GetType() != CAutoValue::kObject)
        throw CAutoException(CAutoException::kBadArguments,
                             std::wstring(L"参数应为对象，而不是") + CAutoValue::TypeName(value.GetType()));
    auto object = Find(value.AsHandle());
    if (!object)
        throw NoObject(value.AsHandle());
    return object;
}

CAutoException CAutoObjectTable::NoObject(std::int64_t handle)
{
    return CAutoException(CAutoException::kBadHandle, L"句柄为" + std::to_wstring(handle) + L"的对象不存在");
}

void CAutoObjectTable::Remove(std::int64_t handle)
{
    auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return;
    // The object may own others that the host removes in its destructor;
    // it dies only after the table is consistent again.
    std::shared_ptr<CAutoObject> object = std::move(it->second);
    m_handles.erase(object.get());
    m_objects.erase(it);
}

void CAutoObjectTable::Remove(const CAutoObject* object)
{
    auto it = m_handles.find(object);
    if (it != m_handles.end())
        Remove(it->second);
}
