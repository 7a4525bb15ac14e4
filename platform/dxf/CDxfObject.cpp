#include <dxf/CDxfObject.h>

#include <dxf/CDxfDocument.h>
#include <dxf/CDxfValue.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
bool InRange(long long value, CDxfGroupType::Kind kind)
{
    switch (kind)
    {
    case CDxfGroupType::Int16: return value >= INT16_MIN && value <= INT16_MAX;
    case CDxfGroupType::Int32: return value >= INT32_MIN && value <= INT32_MAX;
    case CDxfGroupType::Bool: return value == 0 || value == 1;
    default: return true;
    }
}

// Column widths of AutoCAD's integer values.
int TextWidth(CDxfGroupType::Kind kind)
{
    switch (kind)
    {
    case CDxfGroupType::Int32: return 9;
    case CDxfGroupType::Int64: return 18;
    default: return 6;
    }
}
}

CDxfObject::CDxfObject(CDxfDocument& doc, const CDxfTag* tags, size_t count)
    : m_pDoc(&doc), m_pTags(const_cast<CDxfTag*>(tags)), m_nCount(static_cast<uint32_t>(count))
{
    UpdateHandle();
}

CDxfObject::CDxfObject(CDxfDocument& doc, const CDxfTag& typeTag) : m_pDoc(&doc)
{
    InsertAt(0, typeTag);
}

CDxfObject::~CDxfObject()
{
    if (m_nCapacity)
        delete[] m_pTags;
}

// The tags as the object's own array with room for extra more; tags still in
// the document's store are copied first, so the store is never written.
CDxfTag* CDxfObject::OwnTags(size_t extra)
{
    if (m_nCapacity && m_nCount + extra <= m_nCapacity)
        return m_pTags;
    size_t capacity = std::max<size_t>(m_nCount + extra, m_nCount + m_nCount / 2 + 4);
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("too many tags in one object");
    CDxfTag* tags = new CDxfTag[capacity];
    std::copy(m_pTags, m_pTags + m_nCount, tags);
    if (m_nCapacity)
        delete[] m_pTags;
    m_pTags = tags;
    m_nCapacity = static_cast<uint32_t>(capacity);
    return m_pTags;
}

void CDxfObject::InsertAt(size_t i, const CDxfTag& tag)
{
    m_pParts.reset();
    CDxfTag* tags = OwnTags(1);
    std::copy_backward(tags + i, tags + m_nCount, tags + m_nCount + 1);
    tags[i] = tag;
    ++m_nCount;
}

void CDxfObject::EraseRange(size_t first, size_t last)
{
    m_pParts.reset();
    CDxfTag* tags = OwnTags(0);
    std::copy(tags + last, tags + m_nCount, tags + first);
    m_nCount -= static_cast<uint32_t>(last - first);
}

std::string_view CDxfObject::GetType() const
{
    if (m_nCount == 0 || m_pTags[0].GetCode() != 0)
        return {};
    return CDxfValue::TrimBlanks(GetRaw(0));
}

std::string_view CDxfObject::GetRaw(size_t i) const
{
    return m_pDoc->ValueBytes(m_pTags[i]);
}

bool CDxfObject::GetString(size_t i, std::wstring& value) const
{
    CDxfGroupType::Kind kind = GetKind(i);
    std::string_view raw = GetRaw(i);
    if (CDxfGroupType::IsText(kind))
        return m_pDoc->GetCodePage().Decode(raw, value);
    std::string text;
    if (!m_pDoc->IsBinary())
        text = CDxfValue::TrimBlanks(raw);
    else if (kind == CDxfGroupType::Real)
        text = CDxfValue::FormatReal(GetReal(i));
    else if (kind == CDxfGroupType::Binary)
        text = CDxfValue::FormatHexBytes(raw);
    else
        text = std::to_string(GetInt(i));
    value.assign(text.begin(), text.end());
    return true;
}

std::wstring CDxfObject::GetString(size_t i) const
{
    std::wstring value;
    GetString(i, value);
    return value;
}

double CDxfObject::GetReal(size_t i) const
{
    CDxfGroupType::Kind kind = GetKind(i);
    if (CDxfGroupType::IsInteger(kind))
        return static_cast<double>(GetInt(i));
    if (kind != CDxfGroupType::Real)
        return 0.0;
    if (m_pDoc->IsBinary())
        return CDxfValue::ReadBinaryReal(GetRaw(i));
    double value = 0.0;
    return CDxfValue::ParseReal(GetRaw(i), value) ? value : 0.0;
}

long long CDxfObject::GetInt(size_t i) const
{
    if (!CDxfGroupType::IsInteger(GetKind(i)))
        return 0;
    if (m_pDoc->IsBinary())
        return CDxfValue::ReadBinaryInt(GetRaw(i));
    long long value = 0;
    return CDxfValue::ParseInt(GetRaw(i), value) ? value : 0;
}

uint64_t CDxfObject::GetHandle(size_t i) const
{
    uint64_t value = 0;
    return CDxfValue::ParseHex(GetRaw(i), value) ? value : 0;
}

bool CDxfObject::GetBinary(size_t i, std::string& bytes) const
{
    if (GetKind(i) != CDxfGroupType::Binary)
        return false;
    if (m_pDoc->IsBinary())
    {
        bytes.assign(GetRaw(i));
        return true;
    }
    return CDxfValue::ParseHexBytes(GetRaw(i), bytes);
}

bool CDxfObject::IsTextStorable(const std::wstring& value) const
{
    // A line break would split the line of an ASCII file, and a zero would
    // end the text early in a binary one.
    return value.find_first_of(std::wstring(L"\r\n\0", 3)) == std::wstring::npos;
}

bool CDxfObject::SetString(size_t i, const std::wstring& value)
{
    if (GetKind(i) != CDxfGroupType::String || !IsTextStorable(value))
        return false;
    if (i == 0 && value.empty())
        return false;   // an object needs its type
    return SetValue(i, m_pDoc->GetCodePage().Encode(value));
}

bool CDxfObject::SetReal(size_t i, double value)
{
    if (GetKind(i) != CDxfGroupType::Real || !std::isfinite(value))
        return false;
    return SetValue(i, m_pDoc->IsBinary() ? CDxfValue::BinaryReal(value) : CDxfValue::FormatReal(value));
}

bool CDxfObject::SetInt(size_t i, long long value)
{
    CDxfGroupType::Kind kind = GetKind(i);
    if (!CDxfGroupType::IsInteger(kind) || !InRange(value, kind))
        return false;
    if (m_pDoc->IsBinary())
        return SetValue(i, CDxfValue::BinaryInt(value, CDxfGroupType::BinarySize(kind)));
    return SetValue(i, CDxfValue::FormatInt(value, TextWidth(kind)));
}

bool CDxfObject::SetHandle(size_t i, uint64_t handle)
{
    if (GetKind(i) != CDxfGroupType::Handle)
        return false;
    if (i == FindHandleTag() && !m_pDoc->IsHandleFree(handle, this))
        return false;
    return SetValue(i, CDxfValue::FormatHex(handle));
}

bool CDxfObject::SetBinary(size_t i, std::string_view bytes)
{
    if (GetKind(i) != CDxfGroupType::Binary)
        return false;
    if (m_pDoc->IsBinary())
        return bytes.size() <= 255 && SetValue(i, bytes);
    return SetValue(i, CDxfValue::FormatHexBytes(bytes));
}

bool CDxfObject::SetValue(size_t i, std::string_view bytes)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max() / 2)
        return false;
    CDxfTag tag = m_pDoc->ReplaceValue(m_pTags[i], bytes);
    OwnTags(0)[i] = tag;
    AfterEdit(tag.GetCode());
    return true;
}

bool CDxfObject::InsertTag(size_t i, int code)
{
    if (!CDxfGroupType::IsValidCode(code) || (code == 0 && m_nCount) || i > m_nCount)
        return false;
    if (i == 0 && m_nCount && m_pTags[0].GetCode() == 0)
        return false;   // the type tag stays first
    CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
    std::string value;
    if (kind == CDxfGroupType::Real)
        value = m_pDoc->IsBinary() ? CDxfValue::BinaryReal(0.0) : CDxfValue::FormatReal(0.0);
    else if (CDxfGroupType::IsInteger(kind))
        value = m_pDoc->IsBinary() ? CDxfValue::BinaryInt(0, CDxfGroupType::BinarySize(kind))
                                   : CDxfValue::FormatInt(0, TextWidth(kind));
    else if (kind == CDxfGroupType::Handle)
        value = "0";
    InsertAt(i, m_pDoc->MakeTag(code, value));
    AfterEdit(code);
    return true;
}

void CDxfObject::Reserve(size_t count)
{
    if (count > m_nCount)
        OwnTags(count - m_nCount);
}

bool CDxfObject::AppendCopy(const CDxfObject& from, size_t i)
{
    int code = from.GetCode(i);
    CDxfGroupType::Kind kind = from.GetKind(i);
    const CDxfCodePage& source = from.GetDocument().GetCodePage();
    const CDxfCodePage& target = m_pDoc->GetCodePage();
    bool sameText = source.IsUtf8() == target.IsUtf8() &&
                    std::string_view(source.GetEncoding()) == std::string_view(target.GetEncoding());
    if (!m_pDoc->IsBinary() && !from.GetDocument().IsBinary() && kind != CDxfGroupType::Binary &&
        (!CDxfGroupType::IsText(kind) || sameText))
    {
        if (!CDxfGroupType::IsValidCode(code) || code == 0)
            return false;
        InsertAt(m_nCount, m_pDoc->MakeTag(code, from.GetRaw(i)));
        AfterEdit(code);
        return true;
    }
    if (!AppendTag(code))
        return false;
    size_t j = m_nCount - 1;
    switch (kind)
    {
    case CDxfGroupType::Real: return SetReal(j, from.GetReal(i));
    case CDxfGroupType::Handle: return SetHandle(j, from.GetHandle(i));
    case CDxfGroupType::Binary:
    {
        std::string bytes;
        return !from.GetBinary(i, bytes) || SetBinary(j, bytes);
    }
    case CDxfGroupType::String: return SetString(j, from.GetString(i));
    default: return SetInt(j, from.GetInt(i));
    }
}

void CDxfObject::RemoveTags(size_t first, size_t last)
{
    first = std::max<size_t>(first, m_nCount == 0 || m_pTags[0].GetCode() != 0 ? 0 : 1);
    last = std::min<size_t>(last, m_nCount);
    if (first >= last)
        return;
    EraseRange(first, last);
    AfterEdit(5);   // may have taken the handle or the owner
}

void CDxfObject::AfterEdit(int code)
{
    m_bModified = true;
    m_pDoc->Touch();
    if (code == 5 || code == 105 || code == 100 || code == 1001)
        UpdateHandle();
    if (code == 330 || code == 102 || code == 100 || code == 5 || code == 1001)
        m_pDoc->OwnersChanged();
}

void CDxfObject::UpdateHandle()
{
    uint64_t old = m_nHandle;
    size_t i = FindHandleTag();
    m_nHandle = i == npos ? 0 : GetHandle(i);
    if (m_nHandle != old && m_pSection)
        m_pDoc->Reindex(*this, old);
}

size_t CDxfObject::FindHandleTag() const
{
    // The header's (5, $HANDSEED) is a variable, not the handle of an object.
    if (IsType("SECTION"))
        return npos;
    int code = IsType("DIMSTYLE") ? 105 : 5;
    for (size_t i = 1; i < m_nCount; ++i)
    {
        int c = m_pTags[i].GetCode();
        if (c == code)
            return i;
        if (c == 100 || c == 1001)
            break;
    }
    return npos;
}

bool CDxfObject::SetObjectHandle(uint64_t handle)
{
    size_t i = FindHandleTag();
    if (i != npos)
        return SetHandle(i, handle);
    if (!m_pDoc->IsHandleFree(handle, this) || m_nCount == 0 || m_pTags[0].GetCode() != 0)
        return false;
    InsertTag(1, IsType("DIMSTYLE") ? 105 : 5);
    return SetHandle(1, handle);
}

size_t CDxfObject::Find(int code, size_t from, size_t to) const
{
    to = std::min<size_t>(to, m_nCount);
    if (code == 100)
    {
        // Markers before extended data are known; one after it would be
        // out of place, but is still found.
        size_t xdata = GetXDataStart();
        size_t marker = NextMarker(from, std::min(to, xdata));
        if (marker != npos || to <= xdata)
            return marker;
        from = std::max(from, xdata);
    }
    for (size_t i = from; i < to; ++i)
        if (m_pTags[i].GetCode() == code)
            return i;
    return npos;
}

size_t CDxfObject::NextMarker(size_t from, size_t to) const
{
    const uint32_t* parts = Parts();
    const uint32_t* begin = parts + 2;
    const uint32_t* end = begin + parts[1];
    const uint32_t* next = std::lower_bound(begin, end, from, [](uint32_t marker, size_t i) { return marker < i; });
    return next != end && *next < to ? *next : npos;
}

size_t CDxfObject::FindValue(int code, std::string_view value, size_t from, size_t to) const
{
    for (size_t i = Find(code, from, to); i != npos; i = Find(code, i + 1, to))
        if (CDxfValue::TrimBlanks(GetRaw(i)) == value)
            return i;
    return npos;
}

size_t CDxfObject::GetBaseEnd() const
{
    size_t marker = Find(100);
    return marker == npos ? GetXDataStart() : std::min(marker, GetXDataStart());
}

size_t CDxfObject::FindSubclass(std::string_view name, size_t from) const
{
    return FindValue(100, name, from, GetXDataStart());
}

size_t CDxfObject::GetSubclassEnd(size_t marker) const
{
    size_t xdata = GetXDataStart();
    size_t next = Find(100, marker + 1, xdata);
    return next == npos ? xdata : next;
}

size_t CDxfObject::FindAppData(std::string_view name, size_t from) const
{
    for (size_t i = Find(102, from); i != npos; i = Find(102, i + 1))
    {
        std::string_view v = CDxfValue::TrimBlanks(GetRaw(i));
        if (v.size() == name.size() + 1 && v[0] == '{' && v.substr(1) == name)
            return i;
    }
    return npos;
}

size_t CDxfObject::GetAppDataEnd(size_t start) const
{
    return FindValue(102, "}", start + 1);
}

size_t CDxfObject::GetXDataStart() const
{
    return Parts()[0];
}

// Extended data's start and the markers before it, in one pass over the
// tags and a second over the markers' part.
const uint32_t* CDxfObject::Parts() const
{
    if (m_pParts)
        return m_pParts.get();
    uint32_t xdata = 0, markers = 0;
    for (; xdata < m_nCount && m_pTags[xdata].GetCode() != 1001; ++xdata)
        markers += m_pTags[xdata].GetCode() == 100;
    m_pParts.reset(new uint32_t[2 + markers]);
    m_pParts[0] = xdata;
    m_pParts[1] = markers;
    uint32_t* next = &m_pParts[2];
    for (uint32_t i = 0; i < xdata; ++i)
        if (m_pTags[i].GetCode() == 100)
            *next++ = i;
    return m_pParts.get();
}

size_t CDxfObject::FindXData(std::string_view application) const
{
    return FindValue(1001, application, GetXDataStart());
}

size_t CDxfObject::GetXDataEnd(size_t start) const
{
    size_t next = Find(1001, start + 1);
    return next == npos ? m_nCount : next;
}

uint64_t CDxfObject::GetOwnerHandle() const
{
    size_t end = GetBaseEnd();
    for (size_t i = 1; i < end; ++i)
    {
        int code = m_pTags[i].GetCode();
        if (code == 102 && CDxfValue::TrimBlanks(GetRaw(i)).starts_with('{'))
        {
            size_t close = GetAppDataEnd(i);
            if (close == npos)
                return 0;
            i = close;
        }
        else if (code == 330)
            return GetHandle(i);
    }
    return 0;
}
