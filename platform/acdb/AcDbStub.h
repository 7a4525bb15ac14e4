#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class CDxfObject;

// The database's record of one object: where its tags are, who owns it, what
// it owns in order (a table's records, a block's entities, a polyline's
// vertices, a reference's attributes), how it is open, and the object that
// views its tags once somebody has opened it. Ids point at stubs, which never
// move while their database lives.
//
// A virtual stub stands for something the drawing's version does not store
// (the block records and layouts of an R12 drawing): its tags live in the
// database's scratch document and are never written.
class AcDbStub
{
public:
    // What the stub stands for, which decides the class that views it.
    enum Kind : uint8_t { kObject, kEntity, kTable, kRecord };

    AcDbStub(AcDbDatabase* db, CDxfObject* tags, AcDbStub* owner, bool isVirtual);
    ~AcDbStub();
    AcDbStub(const AcDbStub&) = delete;
    AcDbStub& operator=(const AcDbStub&) = delete;

    AcDbDatabase* GetDatabase() const { return m_pDb; }
    CDxfObject* GetTags() const { return m_pTags; }
    void SetTags(CDxfObject* tags) { m_pTags = tags; }
    AcDbStub* GetOwner() const { return m_pOwner; }
    void SetOwner(AcDbStub* owner) { m_pOwner = owner; }
    uint64_t GetHandle() const;
    bool IsVirtual() const { return m_bVirtual; }
    Kind GetKind() const { return m_kind; }
    void SetKind(Kind kind) { m_kind = kind; }
    bool IsErased() const { return m_bErased; }
    void SetErased(bool erased = true) { m_bErased = erased; }

    // Owned stubs in file order; erased ones stay until the database goes.
    std::vector<AcDbStub*>& Children() { return m_children; }
    const std::vector<AcDbStub*>& Children() const { return m_children; }
    // A block record's BLOCK and ENDBLK; the SEQEND of a polyline or of a
    // reference with attributes; a table's ENDTAB.
    CDxfObject* GetBegin() const { return m_pBegin; }
    void SetBegin(CDxfObject* begin) { m_pBegin = begin; }
    CDxfObject* GetEnd() const { return m_pEnd; }
    void SetEnd(CDxfObject* end) { m_pEnd = end; }

    // The object viewing the tags, made on first use.
    AcDbObject* GetObject();
    void Adopt(AcDbObject* obj);

    int GetReaders() const { return m_nReaders; }
    bool IsOpenForWrite() const { return m_bWriter; }
    void AddReader() { ++m_nReaders; }
    void RemoveReader() { --m_nReaders; }
    void SetWriter(bool writer) { m_bWriter = writer; }

private:
    AcDbDatabase* m_pDb;
    CDxfObject* m_pTags;
    AcDbStub* m_pOwner;
    CDxfObject* m_pBegin = nullptr;
    CDxfObject* m_pEnd = nullptr;
    std::vector<AcDbStub*> m_children;
    std::unique_ptr<AcDbObject> m_pObject;
    int m_nReaders = 0;
    bool m_bWriter = false;
    bool m_bErased = false;
    bool m_bVirtual;
    Kind m_kind = kObject;
};
