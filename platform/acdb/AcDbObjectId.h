#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

class AcDbDatabase;
class AcDbStub;

// Names one object of one database for as long as the database lives. An id
// knows its database, so an id handed to another database is recognised as
// foreign rather than resolved to an unrelated object. Objects without a
// handle (old R12 drawings written without handles) still have ids.
class AcDbObjectId
{
public:
    AcDbObjectId() = default;
    explicit AcDbObjectId(AcDbStub* stub) : m_pStub(stub) {}

    static const AcDbObjectId kNull;

    bool isNull() const { return m_pStub == nullptr; }
    bool isValid() const { return m_pStub != nullptr; }
    bool isErased() const;
    AcDbDatabase* database() const;
    // The object's handle; 0 for the null id and for objects without one.
    uint64_t handle() const;

    AcDbStub* stub() const { return m_pStub; }

    bool operator==(const AcDbObjectId& id) const { return m_pStub == id.m_pStub; }
    bool operator!=(const AcDbObjectId& id) const { return m_pStub != id.m_pStub; }
    bool operator<(const AcDbObjectId& id) const { return std::less<AcDbStub*>()(m_pStub, id.m_pStub); }

private:
    AcDbStub* m_pStub = nullptr;
};

template <>
struct std::hash<AcDbObjectId>
{
    size_t operator()(const AcDbObjectId& id) const { return std::hash<AcDbStub*>()(id.stub()); }
};
