#include <acdb/AcDbTags.h>

#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace
{
// The order in which AutoCAD writes the values of each subclass; a missing
// value is inserted after the last present value listed before it.
struct SubclassOrder
{
    std::string_view name;
    std::initializer_list<int> codes;
};

const std::array kOrders = {
    SubclassOrder{"", {5, 105, 330, 2, 70}},
    SubclassOrder{"AcDbEntity", {67, 8, 6, 62, 420, 430, 440, 370, 48, 60}},
    SubclassOrder{"AcDbLine", {39, 10, 20, 30, 11, 21, 31, 210, 220, 230}},
    SubclassOrder{"AcDbPoint", {10, 20, 30, 39, 210, 220, 230, 50}},
    SubclassOrder{"AcDbCircle", {39, 10, 20, 30, 40, 210, 220, 230}},
    SubclassOrder{"AcDbArc", {50, 51}},
    SubclassOrder{"AcDbEllipse", {10, 20, 30, 11, 21, 31, 210, 220, 230, 40, 41, 42}},
    SubclassOrder{"AcDbTrace", {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 39, 210, 220, 230}},
    SubclassOrder{"AcDbFace", {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 70}},
    SubclassOrder{"AcDbText",
                  {39, 10, 20, 30, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230, 73}},
    SubclassOrder{"AcDbAttribute", {280, 2, 70, 73, 74}},
    SubclassOrder{"AcDbAttributeDefinition", {280, 3, 2, 70, 73, 74}},
    SubclassOrder{"AcDbMText",
                  {10, 20, 30, 40, 41, 46, 71, 72, 1, 3, 7, 210, 220, 230, 11, 21, 31, 42, 43, 50, 73, 44}},
    SubclassOrder{"AcDbBlockReference", {66, 2, 10, 20, 30, 41, 42, 43, 50, 70, 71, 44, 45, 210, 220, 230}},
    SubclassOrder{"AcDbDimension", {280, 2, 10, 20, 30, 11, 21, 31, 70, 71, 72, 41, 42, 1, 53, 51, 210, 220, 230, 3}},
    SubclassOrder{"AcDbPolyline", {90, 70, 43, 38, 39}},
    SubclassOrder{"AcDb2dPolyline", {66, 10, 20, 30, 39, 70, 40, 41, 71, 72, 73, 74, 75, 210, 220, 230}},
    SubclassOrder{"AcDb3dPolyline", {66, 10, 20, 30, 70, 71, 72, 73, 74, 75}},
    SubclassOrder{"AcDb2dVertex", {10, 20, 30, 40, 41, 42, 70, 50}},
    SubclassOrder{"AcDb3dPolylineVertex", {10, 20, 30, 70}},
    SubclassOrder{"AcDbViewport", {10, 20, 30, 40, 41, 68, 69}},
    SubclassOrder{"AcDbLayerTableRecord", {2, 70, 62, 420, 6, 290, 370, 390, 347}},
    SubclassOrder{"AcDbTextStyleTableRecord", {2, 70, 40, 41, 50, 71, 42, 3, 4}},
    SubclassOrder{"AcDbLinetypeTableRecord", {2, 70, 3, 72, 73, 40}},
    SubclassOrder{"AcDbViewportTableRecord",
                  {2, 70, 10, 20, 11, 21, 12, 22, 13, 23, 14, 24, 15, 25, 16, 26, 36, 17, 27, 37, 40, 41, 42, 43, 44,
                   50, 51}},
    SubclassOrder{"AcDbBlockTableRecord", {2, 340, 70, 280, 281}},
    SubclassOrder{"AcDbBlockBegin", {2, 70, 10, 20, 30, 3, 1, 4}},
    SubclassOrder{"AcDbPlotSettings",
                  {1, 2, 4, 6, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141, 142, 143, 70, 72, 73,
                   74, 7, 75, 147, 76, 77, 78, 148, 149}},
    SubclassOrder{"AcDbLayout", {1, 70, 71, 10, 20, 11, 21, 12, 22, 32, 14, 24, 34, 15, 25, 35, 146, 13, 23, 33,
                                 16, 26, 36, 17, 27, 37, 76, 330, 331, 345, 346}},
    SubclassOrder{"AcDbGroup", {300, 70, 71, 340}},
};

const std::initializer_list<int>* OrderOf(std::string_view subclass)
{
    for (const SubclassOrder& order : kOrders)
        if (order.name == subclass)
            return &order.codes;
    return nullptr;
}

int RankIn(const std::initializer_list<int>& codes, int code)
{
    auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}
}

bool AcDbTags::HasMarkers() const
{
    size_t xdata = m_pObj->GetXDataStart();
    return m_pObj->Find(100, 1, xdata) != npos;
}

size_t AcDbTags::SkipAppData(size_t i) const
{
    if (m_pObj->GetCode(i) != 102 || !CDxfValue::TrimBlanks(m_pObj->GetRaw(i)).starts_with('{'))
        return i;
    size_t close = m_pObj->GetAppDataEnd(i);
    return close == npos ? m_pObj->GetCount() : close;
}

bool AcDbTags::GetSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const
{
    size_t xdata = m_pObj->GetXDataStart();
    if (!HasMarkers())
    {
        begin = 1;
        end = xdata;
        return true;
    }
    if (subclass.empty())
    {
        begin = 1;
        end = m_pObj->GetBaseEnd();
        return true;
    }
    int seen = 0;
    for (size_t i = m_pObj->FindSubclass(subclass); i != npos; i = m_pObj->FindSubclass(subclass, i + 1))
        if (seen++ == occurrence)
        {
            begin = i + 1;
            end = m_pObj->GetSubclassEnd(i);
            return true;
        }
    return false;
}

// The requested occurrence, else the last span of the subclass, else the
// object's last span.
bool AcDbTags::FindSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const
{
    if (GetSpan(subclass, occurrence, begin, end))
        return true;
    size_t xdata = m_pObj->GetXDataStart();
    size_t last = npos, lastNamed = npos;
    for (size_t i = m_pObj->Find(100, 1, xdata); i != npos; i = m_pObj->Find(100, i + 1, xdata))
    {
        last = i;
        if (CDxfValue::TrimBlanks(m_pObj->GetRaw(i)) == subclass)
            lastNamed = i;
    }
    if (lastNamed != npos)
        last = lastNamed;
    if (last == npos)
        return false;
    begin = last + 1;
    end = m_pObj->GetSubclassEnd(last);
    return true;
}

size_t AcDbTags::Find(int code, std::string_view subclass, int occurrence) const
{
    size_t begin = 0, end = 0;
    if (!FindSpan(subclass, occurrence, begin, end))
        return npos;
    for (size_t i = begin; i < end; ++i)
    {
        i = SkipAppData(i);
        if (i < end && m_pObj->GetCode(i) == code)
            return i;
    }
    return npos;
}

std::vector<size_t> AcDbTags::FindAll(int code, std::string_view subclass, int occurrence) const
{
    std::vector<size_t> found;
    size_t begin = 0, end = 0;
    if (!FindSpan(subclass, occurrence, begin, end))
        return found;
    for (size_t i = begin; i < end; ++i)
    {
        i = SkipAppData(i);
        if (i < end && m_pObj->GetCode(i) == code)
            found.push_back(i);
    }
    return found;
}

double AcDbTags::GetReal(int code, std::string_view subclass, double otherwise, int occurrence) const
{
    size_t i = Find(code, subclass, occurrence);
    return i == npos ? otherwise : m_pObj->GetReal(i);
}

long long AcDbTags::GetInt(int code, std::string_view subclass, long long otherwise, int occurrence) const
{
    size_t i = Find(code, subclass, occurrence);
    return i == npos ? otherwise : m_pObj->GetInt(i);
}

std::wstring AcDbTags::GetString(int code, std::string_view subclass, const std::wstring& otherwise,
                                 int occurrence) const
{
    size_t i = Find(code, subclass, occurrence);
    return i == npos ? otherwise : m_pObj->GetString(i);
}

uint64_t AcDbTags::GetHandle(int code, std::string_view subclass, int occurrence) const
{
    size_t i = Find(code, subclass, occurrence);
    return i == npos ? 0 : m_pObj->GetHandle(i);
}

AcGePoint3d AcDbTags::GetPoint(int code, std::string_view subclass, const AcGePoint3d& otherwise,
                               int occurrence) const
{
    if (!Has(code, subclass, occurrence))
        return otherwise;
    return {GetReal(code, subclass, 0.0, occurrence), GetReal(code + 10, subclass, 0.0, occurrence),
            GetReal(code + 20, subclass, 0.0, occurrence)};
}

size_t AcDbTags::InsertPos(int code, std::string_view subclass, int occurrence) const
{
    size_t begin = 0, end = 0;
    if (!FindSpan(subclass, occurrence, begin, end))
        return npos;
    const std::initializer_list<int>* order = OrderOf(subclass);
    int rank = order ? RankIn(*order, code) : -1;
    if (rank < 0)
        return end;
    size_t after = npos;
    for (size_t i = begin; i < end; ++i)
    {
        i = SkipAppData(i);
        if (i >= end)
            break;
        int other = RankIn(*order, m_pObj->GetCode(i));
        if (other >= 0 && other < rank)
            after = i;
    }
    if (after != npos)
        return after + 1;
    // Without markers the object starts with its type and handle, so a
    // value without a predecessor goes last rather than before them.
    return HasMarkers() ? begin : end;
}

size_t AcDbTags::FindOrInsert(int code, std::string_view subclass, int occurrence)
{
    size_t i = Find(code, subclass, occurrence);
    if (i != npos)
        return i;
    i = InsertPos(code, subclass, occurrence);
    if (i == npos || !m_pObj->InsertTag(i, code))
        return npos;
    return i;
}

bool AcDbTags::SetReal(int code, std::string_view subclass, double value, int occurrence)
{
    size_t i = Find(code, subclass, occurrence);
    if (i != npos)
        return m_pObj->SetReal(i, value);
    i = FindOrInsert(code, subclass, occurrence);
    if (i == npos)
        return false;
    if (m_pObj->SetReal(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetInt(int code, std::string_view subclass, long long value, int occurrence)
{
    size_t i = Find(code, subclass, occurrence);
    if (i != npos)
        return m_pObj->SetInt(i, value);
    i = FindOrInsert(code, subclass, occurrence);
    if (i == npos)
        return false;
    if (m_pObj->SetInt(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetString(int code, std::string_view subclass, const std::wstring& value, int occurrence)
{
    size_t i = Find(code, subclass, occurrence);
    if (i != npos)
        return m_pObj->SetString(i, value);
    i = FindOrInsert(code, subclass, occurrence);
    if (i == npos)
        return false;
    if (m_pObj->SetString(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetHandle(int code, std::string_view subclass, uint64_t value, int occurrence)
{
    size_t i = FindOrInsert(code, subclass, occurrence);
    return i != npos && m_pObj->SetHandle(i, value);
}

bool AcDbTags::SetPoint(int code, std::string_view subclass, const AcGePoint3d& p, bool withZ, int occurrence)
{
    const double values[3] = {p.x, p.y, p.z};
    for (int axis = 0; axis < (withZ ? 3 : 2); ++axis)
        if (!SetReal(code + 10 * axis, subclass, values[axis], occurrence))
            return false;
    return true;
}

void AcDbTags::Remove(int code, std::string_view subclass, int occurrence)
{
    size_t i = Find(code, subclass, occurrence);
    if (i != npos)
        m_pObj->RemoveTag(i);
}
