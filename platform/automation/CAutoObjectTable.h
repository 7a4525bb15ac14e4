#pragma once
#include <automation/CAutoException.h>
#include <automation/CAutoValue.h>

#include <cstdint>
#include <map>
#include <memory>

class CAutoObject;

// The server's handles: an object keeps one handle for as long as it is in
// the table, so asking twice for the same document gives the same handle.
// The host removes what it destroys (a closed document and its layouts);
// a call on a removed handle is then a bad-handle error, never a dangling
// object.
class CAutoObjectTable
{
public:
    virtual ~CAutoObjectTable() = default;

    // The object's handle, a new one the first time it is seen.
    std::int64_t Add(const std::shared_ptr<CAutoObject>& object);
    // A result referring to object; null for no object.
    CAutoValue Reference(const std::shared_ptr<CAutoObject>& object);

    std::shared_ptr<CAutoObject> Find(std::int64_t handle) const;
    // The object an argument refers to; throws kBadArguments for a value that
    // is no object and kBadHandle for an unknown handle.
    std::shared_ptr<CAutoObject> Resolve(const CAutoValue& value) const;
    // The bad-handle error, the same whether the handle was called or passed.
    static CAutoException NoObject(std::int64_t handle);

    void Remove(std::int64_t handle);
    void Remove(const CAutoObject* object);
    std::size_t GetCount() const { return m_objects.size(); }

private:
    std::map<std::int64_t, std::shared_ptr<CAutoObject>> m_objects;
    std::map<const CAutoObject*, std::int64_t> m_handles;
    std::int64_t m_nNext = 1;
};
