#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Framing of the wire: each message is a 4-byte little-endian length and that
// many bytes of UTF-8 JSON. The reading side collects bytes as they come and
// hands out whole messages; a length beyond the bound is refused before any
// of its body is read, so a broken or hostile peer cannot make us allocate.
class CAutoFrame
{
public:
    // Generous for the system's largest message (a list of media names) while
    // keeping a bad length from costing memory.
    static constexpr std::uint32_t kMaxMessage = 16u * 1024u * 1024u;

    // Arrays and objects inside one another: the wire's messages need three
    // levels; a parser walking a deeper message would run out of stack.
    static constexpr int kMaxNesting = 256;

    enum Status { kNeedMore, kMessage, kOversize };

    virtual ~CAutoFrame() = default;

    // The header and the message, ready to send. The caller checks the size
    // against kMaxMessage first.
    static std::string Encode(const std::string& message);

    // Whether the JSON text nests its arrays and objects no deeper than
    // kMaxNesting, found without parsing it.
    static bool NestsWithinBound(const std::string& message);

    void Append(const char* data, std::size_t size);
    // The next whole message, if one is there. After kOversize the stream
    // cannot be resynchronised and the connection must end.
    Status Next(std::string& message);
    // The announced length of the refused message (after kOversize).
    std::uint32_t GetAnnounced() const { return m_nAnnounced; }
    bool IsEmpty() const { return m_buffer.empty(); }
    // The bytes held, or, while a message is arriving, those it will take
    // when whole (its length once announced within the bound).
    std::size_t GetHeld() const;
    // Whether part of a message has arrived and the rest has not.
    bool IsUnfinished() const;

private:
    std::string m_buffer;
    std::uint32_t m_nAnnounced = 0;
};
