#include <dxf/CDxfDocument.h>

#include <dxf/CDxfError.h>
#include <dxf/CDxfValue.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace
{
int VersionNumber(std::string_view version)
{
    long long n = 0;
    if (version.size() == 6 && version.substr(0, 2) == "AC" && CDxfValue::ParseInt(version.substr(2), n))
        return static_cast<int>(n);
    return 1009;
}
}

CDxfDocument::CDxfDocument() = default;
CDxfDocument::~CDxfDocument() = default;

void CDxfDocument::Clear()
{
    m_header.Attach(nullptr);
    m_sections.clear();
    m_handles.Clear();
    m_owners.clear();
    m_objects.clear();
    std::vector<CDxfTag>().swap(m_readTags);
    m_edits.clear();
    std::string().swap(m_strData);
    m_strPath.clear();
    m_pPreamble = m_pEof = nullptr;
    m_nPrefixLen = m_nTailPos = 0;
    m_bBinary = m_bTwoByteCodes = false;
    m_strVersion.clear();
    m_nVersion = 1009;
    m_strCodePage.clear();
    m_codePage = CDxfCodePage();
    m_strEol = "\r\n";
    m_bOwnersValid = false;
    m_nHandSeed = 1;
    m_nSeedTag = 0;
    m_bSeedPending = false;
    m_nMaxHandle = 0;
    m_bModified = false;
}

void CDxfDocument::Adopt(CDxfScan&& scan, const std::wstring& path)
{
    m_strPath = path;
    m_strData = std::move(scan.m_strData);
    m_readTags = std::move(scan.m_tags);
    m_nPrefixLen = scan.m_nPrefixLen;
    m_nTailPos = scan.m_nTailPos;
    m_bBinary = scan.m_bBinary;
    m_bTwoByteCodes = scan.m_bTwoByteCodes;
    m_strEol = std::move(scan.m_strEol);
    m_handles.Reserve(scan.m_roles.size());
    CDxfSection* section = nullptr;
    size_t first = 0;
    auto stray = scan.m_strayEnds.begin();
    for (CDxfScan::Role role : scan.m_roles)
    {
        size_t end = first + 1;
        for (;; ++end)
        {
            while (end < m_readTags.size() && m_readTags[end].GetCode() != 0)
                ++end;
            if (stray == scan.m_strayEnds.end() || *stray != end)
                break;
            ++stray;
        }
        section = Place(*NewObject(first, end - first), role, section);
        first = end;
    }
    TakeHeaderValues();
}

// Returns the section open after the object.
CDxfSection* CDxfDocument::Place(CDxfObject& obj, CDxfScan::Role role, CDxfSection* section)
{
    switch (role)
    {
    case CDxfScan::Preamble:
        m_pPreamble = &obj;
        return nullptr;
    case CDxfScan::SectionHead:
        m_sections.push_back(std::make_unique<CDxfSection>(*this, obj));
        return m_sections.back().get();
    case CDxfScan::SectionMember:
        section->AppendRead(obj);
        if (section->GetName() != "HEADER")
            Index(obj);
        return section;
    case CDxfScan::SectionEnd:
        section->SetEnd(obj);
        return nullptr;
    case CDxfScan::Eof:
        m_pEof = &obj;
        return nullptr;
    }
    return section;
}

void CDxfDocument::TakeHeaderValues()
{
    if (CDxfSection* header = FindSection("HEADER"))
        m_header.Attach(&header->GetHead());
    m_strVersion = std::string(CDxfValue::TrimBlanks(m_header.GetRaw("$ACADVER")));
    m_nVersion = VersionNumber(m_strVersion);
    m_strCodePage = std::string(CDxfValue::TrimBlanks(m_header.GetRaw("$DWGCODEPAGE")));
    if (!m_codePage.Select(m_strCodePage, m_nVersion))
    {
        size_t at = m_header.GetObject()->Tag(m_header.Find("$DWGCODEPAGE")).GetPos();
        throw CDxfError(m_bBinary ? CDxfError::Offset : CDxfError::Line, m_bBinary ? at : LineOf(at) + 1,
                        L"the code page " + CDxfError::Quote(m_strCodePage) + L" ($DWGCODEPAGE) is not known");
    }
    m_nHandSeed = std::max<uint64_t>(1, m_header.GetHandle("$HANDSEED"));
}

CDxfSection* CDxfDocument::FindSection(std::string_view name) const
{
    for (const auto& section : m_sections)
        if (section->GetName() == name)
            return section.get();
    return nullptr;
}

CDxfObject* CDxfDocument::FindObject(uint64_t handle) const
{
    return m_handles.Find(handle);
}

const std::vector<CDxfObject*>& CDxfDocument::GetOwned(uint64_t owner) const
{
    if (!m_bOwnersValid)
    {
        m_owners.clear();
        for (const auto& section : m_sections)
            for (CDxfObject* obj : section->GetObjects())
                if (uint64_t h = obj->GetOwnerHandle())
                    m_owners[h].push_back(obj);
        m_bOwnersValid = true;
    }
    auto it = m_owners.find(owner);
    return it == m_owners.end() ? m_noObjects : it->second;
}

uint64_t CDxfDocument::NewHandle()
{
    uint64_t handle = std::max(m_nHandSeed, m_nMaxHandle + 1);
    m_nMaxHandle = handle;
    m_nHandSeed = handle + 1;
    m_bSeedPending = true;
    Touch();
    return handle;
}

CDxfObject* CDxfDocument::CreateObject(std::string_view type, size_t room)
{
    if (type.empty() || type.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return nullptr;
    Touch();
    // A new object has no earlier tags to keep.
    CDxfJournal* journal = std::exchange(m_pJournal, nullptr);
    CDxfObject* obj = &m_objects.emplace_back(*this, MakeTag(0, type), room);
    m_pJournal = journal;
    if (journal)
        journal->Created(*obj);
    obj->m_bModified = true;   // its bytes are not the file's
    return obj;
}

size_t CDxfDocument::LineOf(size_t offset) const
{
    offset = std::min(offset, m_strData.size());
    return static_cast<size_t>(std::count(m_strData.begin(), m_strData.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) + 1;
}

const char* CDxfDocument::TagData(const CDxfTag& tag) const
{
    if (!tag.IsEdited())
        return m_strData.data() + tag.GetPos();
    return m_edits[tag.GetPos() >> kEditOffsetBits].bytes.get() + (tag.GetPos() & kEditOffsetMask);
}

std::string_view CDxfDocument::TagBytes(const CDxfTag& tag) const
{
    return {TagData(tag), tag.GetSize()};
}

std::string_view CDxfDocument::ValueBytes(const CDxfTag& tag) const
{
    return {TagData(tag) + tag.GetHeadLen(), tag.GetValueLen()};
}

// A new tag in DXF's usual form: the group code right-aligned to three
// columns, each line ended as most of the file's lines are.
CDxfTag CDxfDocument::MakeTag(int code, std::string_view value)
{
    if (m_bBinary || code < 0 || code > 9999)
    {
        std::string head = m_bBinary ? BinaryHead(code, value.size()) : CDxfValue::FormatInt(code, 3) + m_strEol;
        std::string_view trailer;
        if (!m_bBinary)
            trailer = m_strEol;
        else if (CDxfGroupType::IsText(CDxfGroupType::Of(code)))
            trailer = std::string_view("\0", 1);
        return CDxfTag(code, StoreEdit(head, value, trailer), static_cast<uint32_t>(head.size()),
                       static_cast<uint32_t>(value.size()), static_cast<uint32_t>(trailer.size()), true);
    }
    // Written straight into the store, byte by byte where the parts are a
    // few bytes: every new tag passes here.
    const size_t eol = m_strEol.size();
    const size_t digits = code < 10 ? 1 : code < 100 ? 2 : code < 1000 ? 3 : 4;
    const size_t headLen = std::max<size_t>(digits, 3) + eol;
    uint32_t pos = 0;
    char* at = StoreRoom(headLen + value.size() + eol, pos);
    const char* ending = m_strEol.data();
    for (size_t pad = headLen - eol - digits; pad > 0; --pad)
        *at++ = ' ';
    for (size_t k = digits, rest = static_cast<size_t>(code); k-- > 0; rest /= 10)
        at[k] = static_cast<char>('0' + rest % 10);
    at += digits;
    for (size_t k = 0; k < eol; ++k)
        *at++ = ending[k];
    if (!value.empty())
        std::memcpy(at, value.data(), value.size());
    at += value.size();
    for (size_t k = 0; k < eol; ++k)
        *at++ = ending[k];
    return CDxfTag(code, pos, static_cast<uint32_t>(headLen), static_cast<uint32_t>(value.size()),
                   static_cast<uint32_t>(eol), true);
}

// A changed value keeps its group code line and its line ending as they were,
// so only the value's own line differs from the file.
CDxfTag CDxfDocument::ReplaceValue(const CDxfTag& tag, std::string_view value)
{
    std::string_view old = TagBytes(tag);
    std::string head = m_bBinary ? BinaryHead(tag.GetCode(), value.size())
                                 : std::string(old.substr(0, tag.GetHeadLen()));
    std::string trailer(old.substr(tag.GetHeadLen() + tag.GetValueLen()));
    uint32_t headLen = static_cast<uint32_t>(head.size());
    uint32_t valueLen = static_cast<uint32_t>(value.size());
    uint32_t pos = tag.GetPos();
    size_t size = head.size() + value.size() + trailer.size();
    // A changed tag whose new bytes fit where it lies is written over there;
    // the tag stored last (one just inserted, now set) grows into the room
    // left in its block, so a new value is stored once.
    // Bytes a journal may take back to stay as they are.
    bool ours = !m_pJournal || m_pJournal->IsNewEdit(pos);
    bool grows = ours && size > tag.GetSize() && IsLastEdit(tag) &&
                 m_edits.back().capacity - (pos & kEditOffsetMask) >= size;
    if (grows)
        m_edits.back().size = static_cast<uint32_t>((pos & kEditOffsetMask) + size);
    if (grows || (ours && tag.IsEdited() && size <= tag.GetSize()))
    {
        char* at = m_edits[pos >> kEditOffsetBits].bytes.get() + (pos & kEditOffsetMask);
        std::memcpy(at, head.data(), head.size());
        std::memmove(at + head.size(), value.data(), value.size());
        std::memcpy(at + head.size() + value.size(), trailer.data(), trailer.size());
    }
    else
        pos = StoreEdit(head, value, trailer);
    return CDxfTag(tag.GetCode(), pos, headLen, valueLen, tag.GetTrailerLen(), true);
}

bool CDxfDocument::IsLastEdit(const CDxfTag& tag) const
{
    uint32_t pos = tag.GetPos();
    return tag.IsEdited() && !m_edits.empty() && (pos >> kEditOffsetBits) == m_edits.size() - 1 &&
           (pos & kEditOffsetMask) + tag.GetSize() == m_edits.back().size;
}

// R12 binary DXF writes a group code in one byte (255 and two bytes beyond
// 254), later versions in two; a chunk's length byte follows its code.
std::string CDxfDocument::BinaryHead(int code, size_t valueLen) const
{
    std::string head;
    if (m_bTwoByteCodes)
        head = CDxfValue::BinaryInt(code, 2);
    else if (code < 255)
        head = CDxfValue::BinaryInt(code, 1);
    else
        head = '\xFF' + CDxfValue::BinaryInt(code, 2);
    if (CDxfGroupType::Of(code) == CDxfGroupType::Binary)
        head += static_cast<char>(std::min<size_t>(valueLen, 255));
    return head;
}

// Changed and new tags are packed into blocks, each filled no further than
// the room it was made with, so a tag's bytes never move and a tag costs no
// allocation of its own. A position is the block's number and the offset in
// it; a tag larger than a block gets a block of its own.
uint32_t CDxfDocument::StoreEdit(std::string_view head, std::string_view value, std::string_view trailer)
{
    uint32_t pos = 0;
    char* at = StoreRoom(head.size() + value.size() + trailer.size(), pos);
    for (std::string_view part : {head, value, trailer})
    {
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    return pos;
}

char* CDxfDocument::StoreRoom(size_t size, uint32_t& pos)
{
    const size_t maxBlock = size_t(1) << kEditOffsetBits;
    EditBlock* block = m_edits.empty() ? nullptr : &m_edits.back();
    if (!block || block->size >= maxBlock || block->capacity - block->size < size)
    {
        if (m_edits.size() >= (size_t(1) << (32 - kEditOffsetBits)))
            throw std::length_error("too many changed values in one drawing");
        size_t room = std::max(block ? std::min(maxBlock, size_t(block->capacity) * 2) : 256, size);
        if (room > std::numeric_limits<uint32_t>::max())
            throw std::length_error("a value too large for a drawing");
        block = &m_edits.emplace_back();
        block->bytes.reset(new char[room]);
        block->capacity = static_cast<uint32_t>(room);
    }
    pos = static_cast<uint32_t>(((m_edits.size() - 1) << kEditOffsetBits) | block->size);
    char* at = block->bytes.get() + block->size;
    block->size += static_cast<uint32_t>(size);
    return at;
}

CDxfObject* CDxfDocument::NewObject(size_t firstTag, size_t count)
{
    return &m_objects.emplace_back(*this, m_readTags.data() + firstTag, count);
}

bool CDxfDocument::Attach(CDxfObject& obj, CDxfSection& section)
{
    if (!IsHandleFree(obj.GetObjectHandle(), &obj))
        return false;
    obj.m_pSection = &section;
    Index(obj);
    KeepSeedAhead(obj.GetObjectHandle());
    OwnersChanged();
    Touch();
    return true;
}

void CDxfDocument::Detach(CDxfObject& obj)
{
    m_handles.Erase(obj, obj.GetObjectHandle());
    obj.m_pSection = nullptr;
    OwnersChanged();
    Touch();
}

bool CDxfDocument::IsHandleFree(uint64_t handle, const CDxfObject* except) const
{
    CDxfObject* holder = m_handles.Find(handle);
    return handle == 0 || !holder || holder == except;
}

// A handle that the file gives twice stays with the first object, as the
// drawing database would resolve it.
void CDxfDocument::Index(CDxfObject& obj)
{
    uint64_t handle = obj.GetObjectHandle();
    if (handle == 0)
        return;
    m_handles.Insert(obj);
    m_nMaxHandle = std::max(m_nMaxHandle, handle);
}

void CDxfDocument::Reindex(CDxfObject& obj, uint64_t oldHandle)
{
    m_handles.Erase(obj, oldHandle);
    Index(obj);
    KeepSeedAhead(obj.GetObjectHandle());
}

void CDxfDocument::KeepSeedAhead(uint64_t handle)
{
    if (handle < m_nHandSeed)
        return;
    m_nHandSeed = std::max(handle, m_nMaxHandle) + 1;
    m_bSeedPending = true;
    Touch();
}

// $HANDSEED follows every new handle once it is read or saved. Its value is
// set where it was found last while the variable is still there, so that
// does not look it up among the header's variables each time.
void CDxfDocument::WriteSeed()
{
    m_bSeedPending = false;
    if (!m_header.Exists())
        return;
    CDxfObject& vars = *m_header.GetObject();
    size_t i = m_nSeedTag;
    if (i > 0 && i < vars.GetCount() && vars.GetCode(i) == CDxfGroupType::kHandle && vars.GetCode(i - 1) == 9 &&
        CDxfValue::TrimBlanks(vars.GetRaw(i - 1)) == "$HANDSEED")
    {
        vars.SetHandle(i, m_nHandSeed);
        return;
    }
    m_header.SetHandle("$HANDSEED", CDxfGroupType::kHandle, m_nHandSeed);
    m_nSeedTag = m_header.Find("$HANDSEED");
}

size_t CDxfDocument::GetMaxTextBytes() const
{
    if (m_bHoldsNewTexts)
        return static_cast<size_t>(-1);
    return m_nVersion <= 1009 ? 255 : 2049;
}

bool CDxfDocument::FitsText(const std::wstring& text) const
{
    size_t limit = GetMaxTextBytes();
    if (text.size() <= limit / kMaxBytesPerChar)
        return true;
    if (CDxfCodePage::IsAscii(text))
        return text.size() <= limit;
    return m_codePage.Encode(text).size() <= limit;
}
