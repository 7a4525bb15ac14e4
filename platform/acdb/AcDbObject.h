#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/AcDbSchema.h>
#include <acdb/AcDbTags.h>
#include <acdb/Acad.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbStub;
class CDxfDocument;
class CDxfObject;

// One object of a drawing, viewed through its tags. An object of a database
// is reached by opening its id for reading or writing and is closed again
// afterwards; the database keeps it, so the pointer must not be deleted. A
// new object (made with new) holds its tags privately until it is added to a
// database, which then owns it; it is open for writing after the addition and
// is closed like any other.
//
// Getters read the tags as they stand. Setters need the object open for
// writing (eNotOpenForWrite otherwise) and refuse values that the drawing
// cannot hold (eInvalidInput): only the changed values' tags change, so an
// object nobody changed is written back byte for byte.
class AcDbObject
{
public:
    // The values of a new object: its type first (code 0), then tags in the
    // order AutoCAD writes them; values as DXF text.
    using NewTags = AcDbSchema::NewTags;

    AcDbObject();
    virtual ~AcDbObject();
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const;
    AcDbDatabase* database() const;
    uint64_t handle() const;
    // The DXF type ("LINE", "LAYER", "DICTIONARY").
    std::string_view dxfName() const;

    bool isNewObject() const { return m_pStub == nullptr; }
    // A new object nobody has read or changed yet: its tags are still only
    // its template, so a database can build them in its own drawing.
    bool isUntouched() const;
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isErased() const;

    Acad::ErrorStatus close();
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    // Takes the object (and what it owns) out of the drawing; the id stays
    // and reports isErased(). Objects the drawing cannot do without refuse.
    Acad::ErrorStatus erase();

    // Opening fails for a null id (eNullObjectId), an erased object unless
    // openErased (eWasErased), an object another caller holds for writing
    // (eWasOpenedForWrite), a write while others read (eWasOpenedForRead), an
    // entity on a locked layer for writing (eOnLockedLayer), and an object of
    // another kind than asked for (eNotThatKindOfClass).
    static Acad::ErrorStatus open(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                  bool openErased = false, bool (*isKind)(AcDbObject*) = nullptr);

    // Whether every text of the object decoded cleanly from the drawing's
    // code page. One that did not reads with U+FFFD in place of its bad
    // bytes, so writing it back would lose them.
    bool decodesCleanly() const;

    // The tags as the drawing holds them, for the database's own layers.
    CDxfObject* tags() const;

protected:
    // The template of a new object of this class.
    virtual void newTags(NewTags& tags) const;
    // The template's tags after obj's type tag.
    static void AppendNewTags(CDxfObject& obj, const NewTags& values);
    // Why this object may not be written now (a locked layer), else eOk.
    virtual Acad::ErrorStatus writeRefusal() const;

    AcDbStub* stub() const { return m_pStub; }
    AcDbTags fields() const { return AcDbTags(tags()); }
    Acad::ErrorStatus assertWriteEnabled() const;

    // A field's value, its default when the object leaves it out, else what
    // the caller gives.
    double getReal(const AcDbFieldRef& field) const { return fields().GetReal(field); }
    long long getInt(const AcDbFieldRef& field) const { return fields().GetInt(field); }
    std::wstring getString(const AcDbFieldRef& field) const { return fields().GetString(field); }
    AcGePoint3d getPoint(const AcDbFieldRef& field) const { return fields().GetPoint(field); }
    double getReal(const AcDbFieldRef& field, double otherwise) const { return fields().GetReal(field, otherwise); }
    long long getInt(const AcDbFieldRef& field, long long otherwise) const
    {
        return fields().GetInt(field, otherwise);
    }
    std::wstring getString(const AcDbFieldRef& field, const std::wstring& otherwise) const
    {
        return fields().GetString(field, otherwise);
    }
    AcGePoint3d getPoint(const AcDbFieldRef& field, const AcGePoint3d& otherwise) const
    {
        return fields().GetPoint(field, otherwise);
    }
    Acad::ErrorStatus putReal(const AcDbFieldRef& field, double value);
    Acad::ErrorStatus putInt(const AcDbFieldRef& field, long long value);
    Acad::ErrorStatus putString(const AcDbFieldRef& field, const std::wstring& value);
    Acad::ErrorStatus putPoint(const AcDbFieldRef& field, const AcGePoint3d& p, bool withZ = true);
    // Sets or clears bits of an integer flag value (absent counts as 0).
    Acad::ErrorStatus putFlag(const AcDbFieldRef& field, long long bits, bool on);

    double getReal(int code, std::string_view subclass, double otherwise, int occurrence = 0) const;
    long long getInt(int code, std::string_view subclass, long long otherwise, int occurrence = 0) const;
    std::wstring getString(int code, std::string_view subclass, const std::wstring& otherwise = L"",
                           int occurrence = 0) const;
    AcGePoint3d getPoint(int code, std::string_view subclass, const AcGePoint3d& otherwise = AcGePoint3d(),
                         int occurrence = 0) const;
    Acad::ErrorStatus putReal(int code, std::string_view subclass, double value, int occurrence = 0);
    Acad::ErrorStatus putInt(int code, std::string_view subclass, long long value, int occurrence = 0);
    Acad::ErrorStatus putString(int code, std::string_view subclass, const std::wstring& value, int occurrence = 0);
    Acad::ErrorStatus putPoint(int code, std::string_view subclass, const AcGePoint3d& p, bool withZ = true,
                               int occurrence = 0);
    // Sets or clears bits of an integer flag value (absent counts as 0).
    Acad::ErrorStatus putFlag(int code, std::string_view subclass, long long bits, bool on, int occurrence = 0);

private:
    friend class AcDbStub;
    friend class AcDbObjectStore;

    void Attach(AcDbStub* stub);
    void Materialize() const;
    // Hands the private tags over once the store has copied them.
    void BecomeResident();

    AcDbStub* m_pStub = nullptr;
    mutable std::unique_ptr<CDxfDocument> m_pScratch;
    mutable CDxfObject* m_pNewTags = nullptr;
};

// Opens an id as the class asked for.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    AcDbObject* base = nullptr;
    obj = nullptr;
    Acad::ErrorStatus es = AcDbObject::open(base, id, mode, openErased,
                                            [](AcDbObject* o) { return dynamic_cast<T*>(o) != nullptr; });
    if (es == Acad::eOk)
        obj = dynamic_cast<T*>(base);
    return es;
}
