#pragma once
#include <cstdint>

// One group code and its value, as a place in the document's bytes. A tag is
// stored as head, value and trailer, contiguous: in ASCII DXF the head is the
// group code line with its line ending and the trailer the value line's
// ending; in binary DXF the head is the group code (and a chunk's length
// byte) and the trailer a text's terminating zero. A tag nobody changed lies
// in the file's own buffer and is written back byte for byte; a changed or
// new tag lies in the document's edit store. Twelve bytes, so that a drawing
// in memory stays within a few times its file size.
class CDxfTag
{
public:
    static constexpr uint32_t kMaxTrailer = 3;

    CDxfTag() = default;
    CDxfTag(int code, uint32_t pos, uint32_t headLen, uint32_t valueLen, uint32_t trailerLen, bool edited)
        : m_nPos(pos), m_nValueLen(valueLen), m_nCode(static_cast<int16_t>(code)),
          m_nHeadLen(static_cast<uint8_t>(headLen)),
          m_nFlags(static_cast<uint8_t>((trailerLen & kMaxTrailer) | (edited ? kEdited : 0)))
    {
    }

    int GetCode() const { return m_nCode; }
    // Offset in the file's bytes, or the place in the edit store when IsEdited().
    uint32_t GetPos() const { return m_nPos; }
    uint32_t GetHeadLen() const { return m_nHeadLen; }
    uint32_t GetValueLen() const { return m_nValueLen; }
    uint32_t GetTrailerLen() const { return m_nFlags & kMaxTrailer; }
    uint32_t GetSize() const { return GetHeadLen() + m_nValueLen + GetTrailerLen(); }
    bool IsEdited() const { return (m_nFlags & kEdited) != 0; }

private:
    static constexpr uint8_t kEdited = 4;

    uint32_t m_nPos = 0;
    uint32_t m_nValueLen = 0;
    int16_t m_nCode = 0;
    uint8_t m_nHeadLen = 0;
    uint8_t m_nFlags = 0;
};

static_assert(sizeof(CDxfTag) == 12, "a tag must stay small: a drawing holds millions");
