/*
 * Holds one DXF object as an array of tags whose value bytes live in the document. The tags point
 * into the document's store until the first change, when OwnTags copies them into an array the
 * object owns. Getters decode a value by its code's kind, from ASCII text or from binary bytes.
 * Setters encode the value the way the file stores it and hand it to the document, and AfterEdit
 * then refreshes the cached handle and the owners. BeforeEdit runs first so that a journal can
 * save the old tags, and Parts caches the subclass markers and the extended-data start until the
 * next insert or erase.
 */
#include <dxf/CDxfObject.h>

#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfValue.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
// Int16 and Int32 must fit their signed width and Bool must be 0 or 1. Int64 and the other kinds
// take any value.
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

// Tested byte by byte: a search for any of three bytes would scan the
// three for every byte of the text.
bool HasLineBreakOrZero(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// A text of plain ASCII that a setter would take reads the same in every
// code page, so a copy keeps its bytes.
bool IsPortableText(std::string_view raw)
{
    return CDxfCodePage::IsPlainAscii(raw) && !HasLineBreakOrZero(raw);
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

// Wraps count tags of the document's store without copying them. The array is not owned until
// OwnTags copies it, and the destructor tells the two cases apart by m_nCapacity.
CDxfObject::CDxfObject(CDxfDocument& doc, const CDxfTag* tags, size_t count)
    : m_pDoc(&doc), m_pTags(const_cast<CDxfTag*>(tags)), m_nCount(static_cast<uint32_t>(count))
{
    UpdateHandle();
}

CDxfObject::CDxfObject(CDxfDocument& doc, const CDxfTag& typeTag, size_t room) : m_pDoc(&doc)
{
    // Makes room for at least one tag, the type tag inserted next.
    OwnTags(std::max<size_t>(room, 1));
    InsertAt(0, typeTag);
}

CDxfObject::~CDxfObject()
{
    // Only an owned array is freed, because a borrowed one stays in the document's store.
    if (m_nCapacity)
        delete[] m_pTags;
}

// The tags as the object's own array with room for extra more; tags still in
// the document's store are copied first, so the store is never written.
CDxfTag* CDxfObject::OwnTags(size_t extra)
{
    if (m_nCapacity && m_nCount + extra <= m_nCapacity)
        return m_pTags;
    // The array grows by at least half plus four. For example, 10 tags with 1 more needed become a
    // capacity of 19.
    size_t capacity = std::max<size_t>(m_nCount + extra, m_nCount + m_nCount / 2 + 4);
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("too many tags in one object");
    CDxfTag* tags = new CDxfTag[capacity];
    // When nothing is owned yet, this copies out of the store, so an edit never writes the store's
    // tags.
    std::copy(m_pTags, m_pTags + m_nCount, tags);
    if (m_nCapacity)
        delete[] m_pTags;
    m_pTags = tags;
    m_nCapacity = static_cast<uint32_t>(capacity);
    return m_pTags;
}

void CDxfObject::BeforeEdit()
{
    if (m_pDoc->m_pJournal)
        m_pDoc->m_pJournal->BeforeEdit(*this);
}

void CDxfObject::RestoreTags(const std::vector<CDxfTag>& tags, bool modified)
{
    // The cached parts are dropped because the tags change. The count is set to 0 first, so
    // OwnTags copies nothing old and only makes room.
    m_bPartsFound = false;
    m_nCount = 0;
    CDxfTag* own = OwnTags(tags.size());
    std::copy(tags.begin(), tags.end(), own);
    m_nCount = static_cast<uint32_t>(tags.size());
    m_bModified = modified;
    // The restored tags may hold another handle, so the cached handle and the index follow them.
    UpdateHandle();
}

void CDxfObject::InsertAt(size_t i, const CDxfTag& tag)
{
    // BeforeEdit runs before any tag moves, so a journal saves the tags as they were.
    BeforeEdit();
    m_bPartsFound = false;
    CDxfTag* tags = OwnTags(1);
    // Shifts the tags from i up by one; an i equal to m_nCount appends.
    std::copy_backward(tags + i, tags + m_nCount, tags + m_nCount + 1);
    tags[i] = tag;
    ++m_nCount;
}

void CDxfObject::EraseRange(size_t first, size_t last)
{
    BeforeEdit();
    m_bPartsFound = false;
    // OwnTags(0) copies borrowed tags before they are shifted.
    CDxfTag* tags = OwnTags(0);
    std::copy(tags + last, tags + m_nCount, tags + first);
    m_nCount -= static_cast<uint32_t>(last - first);
}

CDxfGroupType::Kind CDxfObject::GetKind(size_t i) const
{
    int code = GetCode(i);
    // A DIMSTYLE's own handle is code 105, so its code 5 reads as text.
    if (code == CDxfGroupType::kHandle && IsType("DIMSTYLE"))
        return CDxfGroupType::String;
    return CDxfGroupType::Of(code);
}

std::string_view CDxfObject::GetType() const
{
    // An object without a leading code-0 tag has no type.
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
    // Texts and handles are decoded through the document's code page. Other kinds become ASCII
    // digits.
    if (CDxfGroupType::IsText(kind))
        return m_pDoc->GetCodePage().Decode(raw, value);
    std::string text;
    // In an ASCII file the stored text is already the value. A binary file's bytes are formatted
    // instead: reals and integers as numbers, chunks as hex.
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

bool CDxfObject::EqualsNoCase(size_t i, const std::wstring& text) const
{
    std::string_view raw = GetRaw(i);
    // For ASCII bytes of a text kind, the bytes are compared to the wide text directly,
    // case-folded one by one. Any other value is decoded first.
    if (!CDxfGroupType::IsText(GetKind(i)) || !CDxfCodePage::IsPlainAscii(raw))
        return CStrUtil::EqualNoCase(GetString(i), text);
    return raw.size() == text.size() && std::equal(raw.begin(), raw.end(), text.begin(), [](char a, wchar_t b) {
               return CStrUtil::ToLower(static_cast<wchar_t>(static_cast<unsigned char>(a))) == CStrUtil::ToLower(b);
           });
}

double CDxfObject::GetReal(size_t i) const
{
    CDxfGroupType::Kind kind = GetKind(i);
    // Integer kinds convert, so a code-70 value of 3 reads as 3.0. Other non-real kinds give 0.
    if (CDxfGroupType::IsInteger(kind))
        return static_cast<double>(GetInt(i));
    if (kind != CDxfGroupType::Real)
        return 0.0;
    if (m_pDoc->IsBinary())
        return CDxfValue::ReadBinaryReal(GetRaw(i));
    double value = 0.0;
    // An unparsable value reads as 0.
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
    // The bytes are parsed as hex whatever the code's kind, and give 0 when they are not hex.
    return CDxfValue::ParseHex(GetRaw(i), value) ? value : 0;
}

bool CDxfObject::GetBinary(size_t i, std::string& bytes) const
{
    if (GetKind(i) != CDxfGroupType::Binary)
        return false;
    if (m_pDoc->IsBinary())
    {
        // A binary file keeps chunk bytes raw; an ASCII file stores them as hex text.
        bytes.assign(GetRaw(i));
        return true;
    }
    return CDxfValue::ParseHexBytes(GetRaw(i), bytes);
}

bool CDxfObject::IsTextStorable(const std::wstring& value)
{
    // A line break would split the line of an ASCII file, and a zero would
    // end the text early in a binary one.
    return std::none_of(value.begin(), value.end(), [](wchar_t c) { return c == L'\r' || c == L'\n' || c == 0; });
}

bool CDxfObject::SetString(size_t i, const std::wstring& value)
{
    std::string bytes;
    if (i == 0 && value.empty())
        return false;   // an object needs its type
    // Only String kinds are set here, so a handle tag cannot be written as free text.
    return GetKind(i) == CDxfGroupType::String && TextBytes(value, bytes) && SetValue(i, bytes);
}

bool CDxfObject::SetReal(size_t i, double value)
{
    std::string bytes;
    return GetKind(i) == CDxfGroupType::Real && RealBytes(value, bytes) && SetValue(i, bytes);
}

bool CDxfObject::SetInt(size_t i, long long value)
{
    std::string bytes;
    // IntBytes checks the kind and the range. SetInt(i, 40000) on a 16-bit code returns false and
    // leaves the tag unchanged.
    return IntBytes(GetKind(i), value, bytes) && SetValue(i, bytes);
}

bool CDxfObject::SetHandle(size_t i, uint64_t handle)
{
    if (GetKind(i) != CDxfGroupType::Handle)
        return false;
    // The object's own handle may only change to one no other object has, so the index never holds
    // two objects under one handle.
    if (i == FindHandleTag() && !m_pDoc->IsHandleFree(handle, this))
        return false;
    return SetValue(i, CDxfValue::FormatHex(handle));
}

bool CDxfObject::SetBinary(size_t i, std::string_view bytes)
{
    std::string stored;
    return GetKind(i) == CDxfGroupType::Binary && BinaryBytes(bytes, stored) && SetValue(i, stored);
}

// Each value as the drawing stores it, or false for one its kind or the
// file cannot hold: what the setters and AppendValue share.
bool CDxfObject::TextBytes(const std::wstring& value, std::string& bytes) const
{
    if (!IsTextStorable(value))
        return false;
    bytes = m_pDoc->GetCodePage().Encode(value);
    // A text longer than the document allows after encoding is refused.
    return bytes.size() <= m_pDoc->GetMaxTextBytes();
}

bool CDxfObject::RealBytes(double value, std::string& bytes) const
{
    // NaN and infinities are refused.
    if (!std::isfinite(value))
        return false;
    bytes = m_pDoc->IsBinary() ? CDxfValue::BinaryReal(value) : CDxfValue::FormatReal(value);
    return true;
}

bool CDxfObject::IntBytes(CDxfGroupType::Kind kind, long long value, std::string& bytes) const
{
    if (!CDxfGroupType::IsInteger(kind) || !InRange(value, kind))
        return false;
    bytes = m_pDoc->IsBinary() ? CDxfValue::BinaryInt(value, CDxfGroupType::BinarySize(kind))
                               : CDxfValue::FormatInt(value, TextWidth(kind));
    return true;
}

bool CDxfObject::BinaryBytes(std::string_view value, std::string& bytes) const
{
    if (m_pDoc->IsBinary())
    {
        bytes.assign(value);
        // A binary DXF chunk holds at most 255 bytes.
        return value.size() <= 255;
    }
    bytes = CDxfValue::FormatHexBytes(value);
    return true;
}

// A template's value, given as DXF text, into the bytes of its kind; chunks
// have no text form here.
bool CDxfObject::TemplateBytes(int code, const std::wstring& text, std::string& bytes) const
{
    CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
    if (kind == CDxfGroupType::String)
        return TextBytes(text, bytes);
    // The non-text value is narrowed one character per byte before parsing.
    std::string narrow(text.begin(), text.end());
    double real = 0.0;
    long long integer = 0;
    uint64_t handle = 0;
    switch (kind)
    {
    case CDxfGroupType::Real: return CDxfValue::ParseReal(narrow, real) && RealBytes(real, bytes);
    case CDxfGroupType::Handle:
        if (!CDxfValue::ParseHex(narrow, handle))
            return false;
        // The handle is stored as FormatHex gives it, not as the text was written.
        bytes = CDxfValue::FormatHex(handle);
        return true;
    case CDxfGroupType::Binary: return false;
    default: return CDxfValue::ParseInt(narrow, integer) && IntBytes(kind, integer, bytes);
    }
}

bool CDxfObject::SetValue(size_t i, std::string_view bytes)
{
    // Values over half the 32-bit range are refused.
    if (bytes.size() > std::numeric_limits<uint32_t>::max() / 2)
        return false;
    // The document returns a tag for the new bytes. The old bytes stay stored, so a journal's
    // saved copy of the old tag still reads the old value.
    CDxfTag tag = m_pDoc->ReplaceValue(m_pTags[i], bytes);
    BeforeEdit();
    OwnTags(0)[i] = tag;
    // AfterEdit gets the code, so that a changed handle or owner tag updates the index and the
    // owners.
    AfterEdit(tag.GetCode());
    return true;
}

bool CDxfObject::InsertTag(size_t i, int code)
{
    // Code 0 only goes into an empty object, and i may equal the count to append.
    if (!CDxfGroupType::IsValidCode(code) || (code == 0 && m_nCount) || i > m_nCount)
        return false;
    if (i == 0 && m_nCount && m_pTags[0].GetCode() == 0)
        return false;   // the type tag stays first
    CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
    std::string value;
    // A new tag starts with a zero of its kind. Texts and chunks start empty, and handles start as
    // "0".
    if (kind == CDxfGroupType::Real)
        RealBytes(0.0, value);
    else if (CDxfGroupType::IsInteger(kind))
        IntBytes(kind, 0, value);
    else if (kind == CDxfGroupType::Handle)
        value = "0";
    InsertValue(i, code, value);
    return true;
}

void CDxfObject::InsertValue(size_t i, int code, std::string_view bytes)
{
    InsertAt(i, m_pDoc->MakeTag(code, bytes));
    // The second argument tells AfterEdit whether the tag went at the end.
    AfterEdit(code, i + 1 == m_nCount);
}

bool CDxfObject::AppendValue(int code, const std::wstring& text)
{
    std::string bytes;
    if (!CDxfGroupType::IsValidCode(code) || code == 0 || !TemplateBytes(code, text, bytes))
        return false;
    return AppendChecked(code, bytes);
}

bool CDxfObject::AppendChecked(int code, std::string_view bytes)
{
    InsertAt(m_nCount, m_pDoc->MakeTag(code, bytes));
    // A handle that would become the object's own must be free, as
    // SetHandle asks.
    if (CDxfGroupType::Of(code) == CDxfGroupType::Handle && m_nCount - 1 == FindHandleTag() &&
        !m_pDoc->IsHandleFree(GetHandle(m_nCount - 1), this))
    {
        // Takes the appended tag back, so a handle clash leaves the tags as they were.
        EraseRange(m_nCount - 1, m_nCount);
        return false;
    }
    AfterEdit(code, true);
    return true;
}

bool CDxfObject::AppendReal(int code, double value)
{
    std::string bytes;
    if (!CDxfGroupType::IsValidCode(code) || CDxfGroupType::Of(code) != CDxfGroupType::Real || !RealBytes(value, bytes))
        return false;
    AppendBytes(code, bytes);
    return true;
}

bool CDxfObject::AppendInt(int code, long long value)
{
    std::string bytes;
    if (!CDxfGroupType::IsValidCode(code) || code == 0 || !IntBytes(CDxfGroupType::Of(code), value, bytes))
        return false;
    AppendBytes(code, bytes);
    return true;
}

bool CDxfObject::AppendAscii(int code, std::string_view text)
{
    // The bytes are appended as given, with no code-page conversion. Line breaks and zero bytes
    // are refused.
    if (!CDxfGroupType::IsValidCode(code) || code == 0 || CDxfGroupType::Of(code) != CDxfGroupType::String ||
        HasLineBreakOrZero(text))
        return false;
    AppendBytes(code, text);
    return true;
}

bool CDxfObject::AppendHandle(int code, uint64_t handle)
{
    if (!CDxfGroupType::IsValidCode(code) || CDxfGroupType::Of(code) != CDxfGroupType::Handle)
        return false;
    return AppendChecked(code, CDxfValue::FormatHex(handle));
}

void CDxfObject::AppendBytes(int code, std::string_view bytes)
{
    InsertAt(m_nCount, m_pDoc->MakeTag(code, bytes));
    AfterEdit(code, true);
}

bool CDxfObject::SameTextAs(const CDxfObject& from) const
{
    const CDxfCodePage& source = from.GetDocument().GetCodePage();
    const CDxfCodePage& target = m_pDoc->GetCodePage();
    // Two documents code text alike when both are UTF-8 or both are not, and they name the same
    // encoding.
    return source.IsUtf8() == target.IsUtf8() &&
           std::string_view(source.GetEncoding()) == std::string_view(target.GetEncoding());
}

bool CDxfObject::KeepsBytes(const CDxfObject& from, size_t i, bool sameText) const
{
    CDxfGroupType::Kind kind = from.GetKind(i);
    // Raw bytes are copied only between two ASCII files and never for chunks. Numbers and handles
    // always keep their digits. Text keeps its bytes only when both documents code text alike or
    // the text is portable ASCII.
    return !m_pDoc->IsBinary() && !from.GetDocument().IsBinary() && kind != CDxfGroupType::Binary &&
           (!CDxfGroupType::IsText(kind) || sameText ||
            (kind == CDxfGroupType::String && IsPortableText(from.GetRaw(i))));
}

void CDxfObject::AppendCopies(const CDxfObject& from, size_t first, size_t last)
{
    // Reserves room for the whole range at once; a first past last reserves nothing.
    OwnTags(last - std::min(first, last));
    bool sameText = SameTextAs(from);
    for (size_t i = first; i < last; ++i)
    {
        int code = from.GetCode(i);
        if (code > 0 && CDxfGroupType::IsValidCode(code) && KeepsBytes(from, i, sameText))
        {
            InsertAt(m_nCount, m_pDoc->MakeTag(code, from.GetRaw(i)));
            // AfterEdit runs for each tag, so a copied handle or owner tag updates the caches as
            // it arrives.
            AfterEdit(code, true);
        }
        else
            AppendCopy(from, i);
    }
}

bool CDxfObject::AppendCopy(const CDxfObject& from, size_t i)
{
    int code = from.GetCode(i);
    CDxfGroupType::Kind kind = from.GetKind(i);
    if (KeepsBytes(from, i, SameTextAs(from)))
    {
        if (!CDxfGroupType::IsValidCode(code) || code == 0)
            return false;
        InsertValue(m_nCount, code, from.GetRaw(i));
        return true;
    }
    // Any other tag is appended with a default value and then set from the decoded source value,
    // so it takes this document's format and code page.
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
    // The type tag cannot be removed: when tag 0 has code 0, removal starts at 1, and a range past
    // the end is cut at the count. For example, RemoveTags(0, 3) on a typed object removes tags 1
    // and 2.
    first = std::max<size_t>(first, m_nCount == 0 || m_pTags[0].GetCode() != 0 ? 0 : 1);
    last = std::min<size_t>(last, m_nCount);
    if (first >= last)
        return;
    EraseRange(first, last);
    AfterEdit(5);   // may have taken the handle or the owner
}

void CDxfObject::AfterEdit(int code, bool appended)
{
    m_bModified = true;
    m_pDoc->Touch();
    // A subclass marker or an extended-data start ends the search for the handle. Inserting one
    // earlier may hide the handle, but an appended one comes after it and cannot.
    bool ends = code == CDxfGroupType::kSubclass || code == CDxfGroupType::kXDataApp;
    if (code == CDxfGroupType::kHandle || code == CDxfGroupType::kStyleHandle || (ends && !appended))
        UpdateHandle();
    // These codes change the owner or where the part holding the owner ends, so the document
    // recomputes owners.
    if (code == CDxfGroupType::kOwner || code == CDxfGroupType::kAppData || code == CDxfGroupType::kSubclass ||
        code == CDxfGroupType::kHandle || code == CDxfGroupType::kXDataApp)
        m_pDoc->OwnersChanged();
}

void CDxfObject::UpdateHandle()
{
    uint64_t old = m_nHandle;
    size_t i = FindHandleTag();
    m_nHandle = i == npos ? 0 : GetHandle(i);
    // Only an object placed in a section is reindexed.
    if (m_nHandle != old && m_pSection)
        m_pDoc->Reindex(*this, old);
}

size_t CDxfObject::FindHandleTag() const
{
    // The header's (5, $HANDSEED) is a variable, not the handle of an object.
    std::string_view type = GetType();
    if (type == "SECTION")
        return npos;
    int code = type == "DIMSTYLE" ? CDxfGroupType::kStyleHandle : CDxfGroupType::kHandle;
    // The handle is looked for only after the type tag and before the first subclass marker or
    // extended data.
    for (size_t i = 1; i < m_nCount; ++i)
    {
        int c = m_pTags[i].GetCode();
        if (c == code)
            return i;
        if (c == CDxfGroupType::kSubclass || c == CDxfGroupType::kXDataApp)
            break;
    }
    return npos;
}

bool CDxfObject::SetObjectHandle(uint64_t handle)
{
    size_t i = FindHandleTag();
    if (i != npos)
        return SetHandle(i, handle);
    // Without a handle tag, one is inserted right after the type, but only once the handle is
    // known to be free.
    if (!m_pDoc->IsHandleFree(handle, this) || m_nCount == 0 || m_pTags[0].GetCode() != 0)
        return false;
    InsertValue(1, IsType("DIMSTYLE") ? CDxfGroupType::kStyleHandle : CDxfGroupType::kHandle, CDxfValue::FormatHex(handle));
    return true;
}

size_t CDxfObject::Find(int code, size_t from, size_t to) const
{
    to = std::min<size_t>(to, m_nCount);
    // Subclass markers come from the cached list instead of a scan of the tags.
    if (code == CDxfGroupType::kSubclass)
    {
        // Markers before extended data are known; one after it would be
        // out of place, but is still found.
        size_t xdata = GetXDataStart();
        size_t marker = NextMarker(from, std::min(to, xdata));
        if (marker != npos || to <= xdata)
            return marker;
        // With no marker before extended data, the scan goes on from where extended data starts.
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
    // A binary search works here because the markers are stored in tag order.
    const uint32_t* next = std::lower_bound(begin, end, from, [](uint32_t marker, size_t i) { return marker < i; });
    return next != end && *next < to ? *next : npos;
}

size_t CDxfObject::FindValue(int code, std::string_view value, size_t from, size_t to) const
{
    // Values are compared after trimming blanks, so padded values match too.
    for (size_t i = Find(code, from, to); i != npos; i = Find(code, i + 1, to))
        if (CDxfValue::TrimBlanks(GetRaw(i)) == value)
            return i;
    return npos;
}

size_t CDxfObject::GetBaseEnd() const
{
    size_t marker = Find(CDxfGroupType::kSubclass);
    // The base part ends at the first marker, or where extended data begins when there is no
    // marker.
    return marker == npos ? GetXDataStart() : std::min(marker, GetXDataStart());
}

size_t CDxfObject::FindSubclass(std::string_view name, size_t from) const
{
    const uint32_t* parts = Parts();
    const uint32_t* end = parts + 2 + parts[1];
    // A marker at from itself is checked too.
    for (const uint32_t* marker = std::lower_bound(parts + 2, end, from); marker != end; ++marker)
        if (CDxfValue::TrimBlanks(GetRaw(*marker)) == name)
            return *marker;
    return npos;
}

size_t CDxfObject::GetSubclassEnd(size_t marker) const
{
    size_t xdata = GetXDataStart();
    size_t next = Find(CDxfGroupType::kSubclass, marker + 1, xdata);
    return next == npos ? xdata : next;
}

size_t CDxfObject::FindAppData(std::string_view name, size_t from) const
{
    for (size_t i = Find(CDxfGroupType::kAppData, from); i != npos; i = Find(CDxfGroupType::kAppData, i + 1))
    {
        std::string_view v = CDxfValue::TrimBlanks(GetRaw(i));
        // The value must be "{" followed by exactly the name: the name "X" matches only "{X".
        if (v.size() == name.size() + 1 && v[0] == '{' && v.substr(1) == name)
            return i;
    }
    return npos;
}

size_t CDxfObject::GetAppDataEnd(size_t start) const
{
    // npos when the group is never closed.
    return FindValue(CDxfGroupType::kAppData, "}", start + 1);
}

size_t CDxfObject::GetXDataStart() const
{
    return Parts()[0];
}

// Extended data's start and the markers before it, in one pass over the
// tags and a second over the markers' part.
const uint32_t* CDxfObject::Parts() const
{
    // m_pParts[0] holds the buffer's room, and the parts start after it.
    if (m_bPartsFound)
        return m_pParts.get() + 1;
    uint32_t xdata = 0, markers = 0;
    for (; xdata < m_nCount && m_pTags[xdata].GetCode() != CDxfGroupType::kXDataApp; ++xdata)
        markers += m_pTags[xdata].GetCode() == CDxfGroupType::kSubclass;
    // The buffer is reused when it has room and is only replaced to grow.
    if (!m_pParts || m_pParts[0] < 2 + markers)
    {
        m_pParts.reset(new uint32_t[3 + markers]);
        m_pParts[0] = 2 + markers;
    }
    uint32_t* parts = m_pParts.get() + 1;
    // parts[0] is where extended data starts (the tag count when there is none), parts[1] is the
    // marker count, and the marker indexes follow.
    parts[0] = xdata;
    parts[1] = markers;
    uint32_t* next = &parts[2];
    for (uint32_t i = 0; i < xdata; ++i)
        if (m_pTags[i].GetCode() == CDxfGroupType::kSubclass)
            *next++ = i;
    m_bPartsFound = true;
    return parts;
}

size_t CDxfObject::FindXData(std::string_view application) const
{
    // The search starts at the first 1001 tag.
    return FindValue(CDxfGroupType::kXDataApp, application, GetXDataStart());
}

size_t CDxfObject::GetXDataEnd(size_t start) const
{
    size_t next = Find(CDxfGroupType::kXDataApp, start + 1);
    // Each application's data runs to the next 1001 tag, or to the end of the object.
    return next == npos ? m_nCount : next;
}

uint64_t CDxfObject::GetOwnerHandle() const
{
    size_t end = GetBaseEnd();
    for (size_t i = 1; i < end; ++i)
    {
        int code = m_pTags[i].GetCode();
        // Application data groups are skipped whole, so a 330 inside such a group is not taken as
        // the owner.
        if (code == CDxfGroupType::kAppData && CDxfValue::TrimBlanks(GetRaw(i)).starts_with('{'))
        {
            size_t close = GetAppDataEnd(i);
            // An unclosed group gives no owner.
            if (close == npos)
                return 0;
            i = close;
        }
        else if (code == CDxfGroupType::kOwner)
            return GetHandle(i);
    }
    return 0;
}
