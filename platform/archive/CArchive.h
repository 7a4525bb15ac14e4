#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Values in the class library's archive form, little-endian and without a
// header: 32-bit integers, IEEE doubles and counted strings. A string's
// length prefix is one byte below 255, else FF and 16 bits below FFFE, else
// FF FFFF and 32 bits. A wide string puts FF FEFF before its prefix and
// counts UTF-16LE units; a narrow one counts GBK bytes. A reader takes both.
// An archive either stores (built empty) or loads (built on bytes); a read
// that would pass the end, or a count larger than the bytes left could
// hold, fails and leaves the archive failed, so a short or forged file can
// never make it read out of bounds or allocate what the file cannot back.
class CArchive
{
public:
    CArchive() = default;
    explicit CArchive(std::string bytes) : m_bytes(std::move(bytes)) {}
    virtual ~CArchive() = default;

    void WriteInt(std::int32_t value);
    void WriteDouble(double value);
    // False, nothing written, when a narrow string holds a character that
    // GBK has not.
    bool WriteString(const std::wstring& text, bool wide);
    const std::string& GetBytes() const { return m_bytes; }

    bool ReadInt(std::int32_t& value);
    bool ReadDouble(double& value);
    bool ReadString(std::wstring& text);
    // Bytes not read yet.
    std::size_t GetLeft() const { return m_bFailed ? 0 : m_bytes.size() - m_pos; }
    bool IsFailed() const { return m_bFailed; }

private:
    static constexpr std::uint8_t kByteMark = 0xFF;
    static constexpr std::uint16_t kWideMark = 0xFFFE;
    static constexpr std::uint16_t kLongMark = 0xFFFF;

    void WriteBytes(const void* data, std::size_t size);
    void WriteLength(std::size_t length);
    bool ReadBytes(void* data, std::size_t size);
    // The length prefix; wide tells whether the wide tag came before it.
    bool ReadLength(std::size_t& length, bool& wide);
    bool Fail();

    std::string m_bytes;
    std::size_t m_pos = 0;
    bool m_bFailed = false;
};
