#pragma once
#include <base/AcGePoint3d.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDxfObject;

// Typed access to the values of one object, by group code and subclass.
//
// A value lives in a subclass: the tags behind a (100, name) marker, where an
// object may carry the same marker twice (TEXT has AcDbText twice), so a
// value names the occurrence too. R12 drawings have no markers; there the
// whole object is searched. Application data groups (102) and extended data
// are never searched. When the named occurrence is missing, the last span of
// that subclass, or else the object's last span, stands in for it, as some
// writers leave a marker out.
//
// A value that is set but missing is inserted where AutoCAD puts it: after
// the nearest value that comes before it in the subclass's usual order, so
// the file stays in the order its readers expect.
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

    size_t Find(int code, std::string_view subclass, int occurrence = 0) const;
    // Every tag of the code in the span, in order.
    std::vector<size_t> FindAll(int code, std::string_view subclass, int occurrence = 0) const;
    bool Has(int code, std::string_view subclass, int occurrence = 0) const
    {
        return Find(code, subclass, occurrence) != npos;
    }

    double GetReal(int code, std::string_view subclass, double otherwise, int occurrence = 0) const;
    long long GetInt(int code, std::string_view subclass, long long otherwise, int occurrence = 0) const;
    std::wstring GetString(int code, std::string_view subclass, const std::wstring& otherwise = L"",
                           int occurrence = 0) const;
    uint64_t GetHandle(int code, std::string_view subclass, int occurrence = 0) const;
    // x at code, y at code + 10, z at code + 20 (0 when absent).
    AcGePoint3d GetPoint(int code, std::string_view subclass, const AcGePoint3d& otherwise,
                         int occurrence = 0) const;

    // Set the value, inserting the tag when it is missing. False when the
    // value does not fit the code or the object has no place for it.
    bool SetReal(int code, std::string_view subclass, double value, int occurrence = 0);
    bool SetInt(int code, std::string_view subclass, long long value, int occurrence = 0);
    bool SetString(int code, std::string_view subclass, const std::wstring& value, int occurrence = 0);
    bool SetHandle(int code, std::string_view subclass, uint64_t value, int occurrence = 0);
    bool SetPoint(int code, std::string_view subclass, const AcGePoint3d& p, bool withZ = true,
                  int occurrence = 0);
    void Remove(int code, std::string_view subclass, int occurrence = 0);

    // The index of a tag that is not inside an application data group; the
    // scan helpers of the typed classes skip those groups through it.
    size_t SkipAppData(size_t i) const;

private:
    bool FindSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const;
    size_t InsertPos(int code, std::string_view subclass, int occurrence) const;
    size_t FindOrInsert(int code, std::string_view subclass, int occurrence);

    CDxfObject* m_pObj;
};
