#pragma once
#include <acdb/AcDbFieldRef.h>
#include <base/AcGePoint3d.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDxfObject;

// Typed access to the values of one object, by field: a row of the class's
// schema, or a bare group code in a subclass.
//
// A value lives in a subclass: the tags behind a (100, name) marker, where an
// object may carry the same marker twice (TEXT has AcDbText twice), so a
// value names the occurrence too. R12 drawings have no markers; there the
// whole object is searched. Application data groups (102) and extended data
// are never searched. When the named occurrence is missing, the last span of
// that subclass, or else the object's last span, stands in for it, as some
// writers leave a marker out.
//
// A field its row marks stray (an entity's layer, colour, linetype ...) is
// also looked for where other writers put it: before the first marker, and
// behind the other markers whose subclass the object's schemas carry without
// giving the code a meaning there (see AcDbObjectFactory::MayHoldStray),
// up to an embedded object (101). The first occurrence in the object's
// order counts, and a setter changes it where it stands.
//
// A value that is set but missing is inserted where AutoCAD puts it: after
// the nearest value that comes before it in the subclass's write order, as
// the field's schema gives it, so the file stays in the order its readers
// expect. A bare code has no order and goes last.
class AcDbTags
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    explicit AcDbTags(CDxfObject* obj) : m_pObj(obj) {}

    CDxfObject* GetObject() const { return m_pObj; }
    bool HasMarkers() const;
    // The span of a subclass occurrence: from the tag after its marker to
    // the next marker or the extended data. False when the object has none.
    bool GetSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const;

    size_t Find(const AcDbFieldRef& field) const;
    // Every tag of the field in its span, in order.
    std::vector<size_t> FindAll(const AcDbFieldRef& field) const;
    bool Has(const AcDbFieldRef& field) const { return Find(field) != npos; }

    // The value, or the field's default when the object leaves it out.
    double GetReal(const AcDbFieldRef& field) const;
    long long GetInt(const AcDbFieldRef& field) const;
    std::wstring GetString(const AcDbFieldRef& field) const;
    AcGePoint3d GetPoint(const AcDbFieldRef& field) const;
    uint64_t GetHandle(const AcDbFieldRef& field) const;
    // The value, or what the caller gives.
    double GetReal(const AcDbFieldRef& field, double otherwise) const;
    long long GetInt(const AcDbFieldRef& field, long long otherwise) const;
    std::wstring GetString(const AcDbFieldRef& field, const std::wstring& otherwise) const;
    // x at code, y at code + 10, z at code + 20 (0 when absent).
    AcGePoint3d GetPoint(const AcDbFieldRef& field, const AcGePoint3d& otherwise) const;
    // The point whose x is tag i, its y and z the tags right after it (0
    // when they are not there): one of the points an object repeats.
    AcGePoint3d PointAt(size_t i) const;
    // Every point of a field the object repeats, in order.
    std::vector<AcGePoint3d> PointsOf(const AcDbFieldRef& field) const;

    // Set the value, inserting the tag when it is missing. False when the
    // value does not fit the code or the object has no place for it.
    bool SetReal(const AcDbFieldRef& field, double value);
    bool SetInt(const AcDbFieldRef& field, long long value);
    bool SetString(const AcDbFieldRef& field, const std::wstring& value);
    bool SetHandle(const AcDbFieldRef& field, uint64_t value);
    // A flat point (or withZ false) sets x and y only.
    bool SetPoint(const AcDbFieldRef& field, const AcGePoint3d& p, bool withZ = true);
    void Remove(const AcDbFieldRef& field);

    // The same by bare code.
    size_t Find(int code, std::string_view subclass, int occurrence = 0) const
    {
        return Find(AcDbFieldRef(code, subclass, occurrence));
    }
    std::vector<size_t> FindAll(int code, std::string_view subclass, int occurrence = 0) const
    {
        return FindAll(AcDbFieldRef(code, subclass, occurrence));
    }
    bool Has(int code, std::string_view subclass, int occurrence = 0) const
    {
        return Find(code, subclass, occurrence) != npos;
    }
    long long GetInt(int code, std::string_view subclass, long long otherwise, int occurrence = 0) const
    {
        return GetInt(AcDbFieldRef(code, subclass, occurrence), otherwise);
    }
    std::wstring GetString(int code, std::string_view subclass, const std::wstring& otherwise = L"",
                           int occurrence = 0) const
    {
        return GetString(AcDbFieldRef(code, subclass, occurrence), otherwise);
    }
    uint64_t GetHandle(int code, std::string_view subclass, int occurrence = 0) const
    {
        return GetHandle(AcDbFieldRef(code, subclass, occurrence));
    }
    double GetReal(int code, std::string_view subclass, double otherwise, int occurrence = 0) const
    {
        return GetReal(AcDbFieldRef(code, subclass, occurrence), otherwise);
    }
    AcGePoint3d GetPoint(int code, std::string_view subclass, const AcGePoint3d& otherwise, int occurrence = 0) const
    {
        return GetPoint(AcDbFieldRef(code, subclass, occurrence), otherwise);
    }
    bool SetReal(int code, std::string_view subclass, double value, int occurrence = 0)
    {
        return SetReal(AcDbFieldRef(code, subclass, occurrence), value);
    }
    bool SetInt(int code, std::string_view subclass, long long value, int occurrence = 0)
    {
        return SetInt(AcDbFieldRef(code, subclass, occurrence), value);
    }
    bool SetString(int code, std::string_view subclass, const std::wstring& value, int occurrence = 0)
    {
        return SetString(AcDbFieldRef(code, subclass, occurrence), value);
    }
    bool SetHandle(int code, std::string_view subclass, uint64_t value, int occurrence = 0)
    {
        return SetHandle(AcDbFieldRef(code, subclass, occurrence), value);
    }
    bool SetPoint(int code, std::string_view subclass, const AcGePoint3d& p, bool withZ = true, int occurrence = 0)
    {
        return SetPoint(AcDbFieldRef(code, subclass, occurrence), p, withZ);
    }
    void Remove(int code, std::string_view subclass, int occurrence = 0)
    {
        Remove(AcDbFieldRef(code, subclass, occurrence));
    }

    // The index of a tag that is not inside an application data group; the
    // scan helpers of the typed classes skip those groups through it.
    size_t SkipAppData(size_t i) const;

private:
    bool FindSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const;
    // The first tag of that code in [begin, end), outside application data.
    size_t FindIn(int code, size_t begin, size_t end) const;
    // A stray field's tag before found (its place in its own span, from
    // own on), else found.
    size_t FindStray(int code, size_t own, size_t found) const;
    // The subclass a marker names.
    std::string_view Subclass(size_t marker) const;
    size_t InsertPos(const AcDbFieldRef& field) const;
    size_t FindOrInsert(const AcDbFieldRef& field);

    CDxfObject* m_pObj;
};
