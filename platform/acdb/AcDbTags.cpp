/*
 * Resolves a field (a subclass, its occurrence and a group code, with an optional schema row) to a
 * tag index in one CDxfObject and reads or writes the value there. Each lookup takes a span from
 * GetSpan, or from FindSpan's fallbacks when the occurrence is missing, and scans it with FindIn,
 * which steps over application data groups; a stray field may then be replaced by an earlier match
 * from FindStray. Setters look first and, when the tag is missing, insert one at InsertPos, which
 * follows the schema's rank order, removing it again if the value cannot be stored. Indices are
 * positions in the object's tag list, so any insert or remove shifts the ones after it.
 */
#include <acdb/AcDbTags.h>

#include <acdb/AcDbObjectFactory.h>
#include <acdb/AcDbSchema.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <algorithm>

namespace
{
// Where the code comes in the field's subclass order; -1 when unlisted.
int RankOf(const AcDbFieldRef& field, int code)
{
    // A bare code has no schema and so no rank, which sends an insert of it to the end of its
    // span.
    return field.schema() ? field.schema()->Rank(field.subclass(), code) : -1;
}

double RealDefault(const AcDbFieldRef& field)
{
    // Integer getters share this default, so a row keeps its integer default in value.x; a bare
    // code defaults to 0.
    return field.row() ? field.row()->value.x : 0.0;
}
}

bool AcDbTags::HasMarkers() const
{
    return m_pObj->GetMarkerCount() != 0;
}

size_t AcDbTags::SkipAppData(size_t i) const
{
    // Only a 102 tag whose text opens a group (leading blanks ignored) is skipped; any other tag,
    // or a 102 not starting with '{', returns i unchanged.
    if (m_pObj->GetCode(i) != CDxfGroupType::kAppData || !CDxfValue::TrimBlanks(m_pObj->GetRaw(i)).starts_with('{'))
        return i;
    size_t close = m_pObj->GetAppDataEnd(i);
    // An unclosed group runs to the object's end, which stops the caller's scan.
    return close == npos ? m_pObj->GetCount() : close;
}

// One pass over the object's markers: every accessor comes here.
bool AcDbTags::GetSpan(std::string_view subclass, int occurrence, size_t& begin, size_t& end) const
{
    size_t markers = m_pObj->GetMarkerCount();
    // Without markers, or for an empty subclass name, the span is the base part: from index 1 up
    // to the first marker, or up to the extended data when there is none.
    if (markers == 0 || subclass.empty())
    {
        begin = 1;
        end = markers == 0 ? m_pObj->GetXDataStart() : m_pObj->GetMarker(0);
        return true;
    }
    int seen = 0;
    for (size_t k = 0; k < markers; ++k)
    {
        size_t marker = m_pObj->GetMarker(k);
        // Trimming only shortens: a marker no longer is another subclass
        // unless it is the name itself.
        std::string_view name = m_pObj->GetRaw(marker);
        // An exact match takes no trimming; a raw name of the same length or shorter that differs
        // cannot trim to the subclass, so only longer ones are trimmed, e.g. "AcDbText  " becomes
        // "AcDbText".
        if (name != subclass && (name.size() <= subclass.size() || CDxfValue::TrimBlanks(name) != subclass))
            continue;
        // seen counts matching markers, so occurrence 1 asks for the second one, as TEXT's second
        // AcDbText part.
        if (seen++ != occurrence)
            continue;
        begin = marker + 1;
        // The last marker's span ends where the extended data starts.
        end = k + 1 < markers ? m_pObj->GetMarker(k + 1) : m_pObj->GetXDataStart();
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
    const int marker = CDxfGroupType::kSubclass;
    // Walks the 100 tags up to the extended data, remembering the last marker and the last whose
    // trimmed name matches; asking for occurrence 1 of a subclass that appears once thus lands on
    // that one.
    for (size_t i = m_pObj->Find(marker, 1, xdata); i != npos; i = m_pObj->Find(marker, i + 1, xdata))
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

size_t AcDbTags::Find(const AcDbFieldRef& field) const
{
    size_t begin = 0, end = 0;
    if (!FindSpan(field.subclass(), field.occurrence(), begin, end))
        return npos;
    size_t found = FindIn(field.code(), begin, end);
    // With markers a stray value may sit earlier in another span; FindStray returns only an index
    // before found, else found itself. Without markers the whole object is already one span.
    if (field.row() && field.row()->isStray() && HasMarkers())
        return FindStray(field.code(), begin, found);
    return found;
}

// The base tags, then the other spans in the object's order, each up to
// an embedded object; nothing after found can come first.
size_t AcDbTags::FindStray(int code, size_t own, size_t found) const
{
    const size_t markers = m_pObj->GetMarkerCount();
    // Neither the own match nor anything after it, nor extended data, can win.
    const size_t stop = std::min(found, m_pObj->GetXDataStart());
    size_t begin = 1;
    // k runs one past the markers so the last span, ending at the extended data, is visited too;
    // span k runs from begin up to marker k, span 0 being the base part.
    for (size_t k = 0; k <= markers && begin < stop; ++k)
    {
        const size_t marker = k < markers ? m_pObj->GetMarker(k) : m_pObj->GetXDataStart();
        const size_t end = std::min(marker, stop);
        // The field's own span was already searched, recognised by starting at own.
        size_t i = begin == own ? npos : FindIn(code, begin, end);
        // A match behind an embedded object (101) in the span belongs to that object and does not
        // count.
        size_t embedded = i == npos ? npos : m_pObj->Find(CDxfGroupType::kEmbedded, begin, i);
        if (i != npos && embedded == npos &&
            (k == 0 || AcDbObjectFactory::MayHoldStray(m_pObj->GetType(), Subclass(begin - 1), code)))
            return i;
        begin = marker + 1;
    }
    return found;
}

std::string_view AcDbTags::Subclass(size_t marker) const
{
    return CDxfValue::TrimBlanks(m_pObj->GetRaw(marker));
}

size_t AcDbTags::FindIn(int code, size_t begin, size_t end) const
{
    for (size_t i = begin; i < end; ++i)
    {
        // Asked of every tag an accessor passes: the call only for a group.
        if (m_pObj->GetCode(i) == CDxfGroupType::kAppData)
            i = SkipAppData(i);
        if (i < end && m_pObj->GetCode(i) == code)
            return i;
    }
    return npos;
}

std::vector<size_t> AcDbTags::FindAll(const AcDbFieldRef& field) const
{
    std::vector<size_t> found;
    size_t begin = 0, end = 0;
    if (!FindSpan(field.subclass(), field.occurrence(), begin, end))
        return found;
    for (size_t i = begin; i < end; ++i)
    {
        // Unlike FindIn, every tag goes through SkipAppData, which returns non-group tags
        // unchanged.
        i = SkipAppData(i);
        if (i < end && m_pObj->GetCode(i) == field.code())
            found.push_back(i);
    }
    return found;
}

double AcDbTags::GetReal(const AcDbFieldRef& field) const
{
    return GetReal(field, RealDefault(field));
}

long long AcDbTags::GetInt(const AcDbFieldRef& field) const
{
    return GetInt(field, static_cast<long long>(RealDefault(field)));
}

std::wstring AcDbTags::GetString(const AcDbFieldRef& field) const
{
    // The row's text default, or an empty string for a bare code.
    return GetString(field, field.row() ? std::wstring(field.row()->value.text) : std::wstring());
}

AcGePoint3d AcDbTags::GetPoint(const AcDbFieldRef& field) const
{
    const AcDbField* row = field.row();
    return GetPoint(field, row ? AcGePoint3d(row->value.x, row->value.y, row->value.z) : AcGePoint3d());
}

double AcDbTags::GetReal(const AcDbFieldRef& field, double otherwise) const
{
    size_t i = Find(field);
    return i == npos ? otherwise : m_pObj->GetReal(i);
}

long long AcDbTags::GetInt(const AcDbFieldRef& field, long long otherwise) const
{
    size_t i = Find(field);
    return i == npos ? otherwise : m_pObj->GetInt(i);
}

std::wstring AcDbTags::GetString(const AcDbFieldRef& field, const std::wstring& otherwise) const
{
    size_t i = Find(field);
    return i == npos ? otherwise : m_pObj->GetString(i);
}

uint64_t AcDbTags::GetHandle(const AcDbFieldRef& field) const
{
    size_t i = Find(field);
    // A missing handle reads 0, whatever the row says.
    return i == npos ? 0 : m_pObj->GetHandle(i);
}

AcGePoint3d AcDbTags::GetPoint(const AcDbFieldRef& field, const AcGePoint3d& otherwise) const
{
    // Presence is decided by x alone; y and z are read from code + 10 and code + 20, e.g. 20 and
    // 30 for a point at 10, and read 0 when missing.
    if (!Has(field))
        return otherwise;
    return {GetReal(field, 0.0), GetReal(field.axis(1), 0.0), GetReal(field.axis(2), 0.0)};
}

AcGePoint3d AcDbTags::PointAt(size_t i) const
{
    const int code = m_pObj->GetCode(i);
    AcGePoint3d p(m_pObj->GetReal(i), 0, 0);
    // y and z count only when they follow directly with codes 10 and 20 higher, e.g. 10, 20, 30;
    // any other neighbour leaves that axis 0.
    if (i + 1 < m_pObj->GetCount() && m_pObj->GetCode(i + 1) == code + 10)
        p.y = m_pObj->GetReal(i + 1);
    if (i + 2 < m_pObj->GetCount() && m_pObj->GetCode(i + 2) == code + 20)
        p.z = m_pObj->GetReal(i + 2);
    return p;
}

std::vector<AcGePoint3d> AcDbTags::PointsOf(const AcDbFieldRef& field) const
{
    std::vector<AcGePoint3d> points;
    for (size_t i : FindAll(field))
        points.push_back(PointAt(i));
    return points;
}

size_t AcDbTags::InsertPos(const AcDbFieldRef& field) const
{
    size_t begin = 0, end = 0;
    if (!FindSpan(field.subclass(), field.occurrence(), begin, end))
        return npos;
    int rank = RankOf(field, field.code());
    // A bare or unranked code goes to the end of its span.
    if (rank < 0)
        return end;
    size_t after = npos;
    // after ends on the last tag of lower rank anywhere in the span, so a field goes behind its
    // latest predecessor even when the span is out of order.
    for (size_t i = begin; i < end; ++i)
    {
        i = SkipAppData(i);
        if (i >= end)
            break;
        int other = RankOf(field, m_pObj->GetCode(i));
        if (other >= 0 && other < rank)
            after = i;
    }
    if (after != npos)
        return after + 1;
    // Without markers the object starts with its type and handle, so a
    // value without a predecessor goes last rather than before them.
    return HasMarkers() ? begin : end;
}

size_t AcDbTags::FindOrInsert(const AcDbFieldRef& field)
{
    size_t i = Find(field);
    if (i != npos)
        return i;
    i = InsertPos(field);
    if (i == npos || !m_pObj->InsertTag(i, field.code()))
        return npos;
    return i;
}

bool AcDbTags::SetReal(const AcDbFieldRef& field, double value)
{
    // A found tag is set in place; only a freshly inserted tag is removed again when the value
    // does not fit, so a failed set leaves no empty tag behind.
    size_t i = Find(field);
    if (i != npos)
        return m_pObj->SetReal(i, value);
    i = FindOrInsert(field);
    if (i == npos)
        return false;
    if (m_pObj->SetReal(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetInt(const AcDbFieldRef& field, long long value)
{
    size_t i = Find(field);
    if (i != npos)
        return m_pObj->SetInt(i, value);
    i = FindOrInsert(field);
    if (i == npos)
        return false;
    if (m_pObj->SetInt(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetString(const AcDbFieldRef& field, const std::wstring& value)
{
    size_t i = Find(field);
    if (i != npos)
        return m_pObj->SetString(i, value);
    i = FindOrInsert(field);
    if (i == npos)
        return false;
    if (m_pObj->SetString(i, value))
        return true;
    m_pObj->RemoveTag(i);
    return false;
}

bool AcDbTags::SetHandle(const AcDbFieldRef& field, uint64_t value)
{
    size_t i = FindOrInsert(field);
    return i != npos && m_pObj->SetHandle(i, value);
}

bool AcDbTags::SetPoint(const AcDbFieldRef& field, const AcGePoint3d& p, bool withZ)
{
    const double values[3] = {p.x, p.y, p.z};
    // A 2D row or withZ false writes x and y only and leaves any z tag alone.
    bool flat = !withZ || (field.row() && field.row()->kind == AcDbField::kPoint2d);
    int axes = flat ? 2 : 3;
    // A point whose coordinates are all there is set in place: values set
    // there move no tag, so its subclass is looked up once.
    size_t at[3] = {npos, npos, npos}, begin = 0, end = 0;
    if (FindSpan(field.subclass(), field.occurrence(), begin, end))
        for (int axis = 0; axis < axes; ++axis)
            at[axis] = FindIn(field.code() + 10 * axis, begin, end);
    // Every needed axis present: set in place. With 10 and 20 but no 30 and withZ, it falls to
    // per-axis SetReal, which inserts 30 by rank.
    if (std::find(at, at + axes, npos) == at + axes)
    {
        for (int axis = 0; axis < axes; ++axis)
            if (!m_pObj->SetReal(at[axis], values[axis]))
                return false;
        return true;
    }
    // Each axis is looked up afresh, since an insert shifts the indices of later tags.
    for (int axis = 0; axis < axes; ++axis)
        if (!SetReal(field.axis(axis), values[axis]))
            return false;
    return true;
}

void AcDbTags::Remove(const AcDbFieldRef& field)
{
    // Only the first match is removed, which for a stray field may lie outside its own span.
    size_t i = Find(field);
    if (i != npos)
        m_pObj->RemoveTag(i);
}
