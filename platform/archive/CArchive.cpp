/*
 * Copies values between memory and the byte string m_bytes: writers append to it, and readers copy
 * from m_pos and then advance it. Every read passes through ReadBytes, which checks the bytes left
 * first. A refused read calls Fail, after which GetLeft reports 0 and every later read is refused.
 * Strings are a prefix from WriteLength or ReadLength followed by GBK or UTF-16LE bytes converted
 * by CCodePage.
 */
#include <archive/CArchive.h>

#include <base/CCodePage.h>

#include <bit>
#include <cstring>

// Values are copied byte for byte, so this is what makes the file little-endian.
static_assert(std::endian::native == std::endian::little, "the archive is written as the memory holds it");

void CArchive::WriteBytes(const void* data, std::size_t size)
{
    m_bytes.append(static_cast<const char*>(data), size);
}

void CArchive::WriteInt(std::int32_t value)
{
    WriteBytes(&value, sizeof value);
}

void CArchive::WriteDouble(double value)
{
    WriteBytes(&value, sizeof value);
}

void CArchive::WriteLength(std::size_t length)
{
    if (length < kByteMark)
    {
        std::uint8_t byte = static_cast<std::uint8_t>(length);
        WriteBytes(&byte, 1);
        return;
    }
    // From 255 to 65533 the prefix is FF then 16 bits; 300 is written FF 2C 01.
    WriteBytes(&kByteMark, 1);
    if (length < kWideMark)
    {
        std::uint16_t word = static_cast<std::uint16_t>(length);
        WriteBytes(&word, 2);
        return;
    }
    // From 65534 up the 16-bit slot holds FFFF, because FFFE there would read back as the wide
    // tag.
    WriteBytes(&kLongMark, 2);
    std::uint32_t dword = static_cast<std::uint32_t>(length);
    WriteBytes(&dword, 4);
}

bool CArchive::WriteString(const std::wstring& text, bool wide)
{
    std::string bytes;
    if (wide ? !CCodePage::ToUtf16LE(text, bytes) : !CCodePage::ToGbk(text, bytes))
        return false;
    if (wide)
    {
        WriteBytes(&kByteMark, 1);
        WriteBytes(&kWideMark, 2);
    }
    WriteLength(wide ? bytes.size() / 2 : bytes.size());
    m_bytes += bytes;
    return true;
}

bool CArchive::Fail()
{
    m_bFailed = true;
    return false;
}

bool CArchive::ReadBytes(void* data, std::size_t size)
{
    if (size > GetLeft())
        return Fail();
    std::memcpy(data, m_bytes.data() + m_pos, size);
    m_pos += size;
    return true;
}

bool CArchive::ReadInt(std::int32_t& value)
{
    return ReadBytes(&value, sizeof value);
}

bool CArchive::ReadDouble(double& value)
{
    return ReadBytes(&value, sizeof value);
}

bool CArchive::ReadLength(std::size_t& length, bool& wide)
{
    wide = false;
    for (;;)
    {
        std::uint8_t byte = 0;
        if (!ReadBytes(&byte, 1))
            return false;
        if (byte < kByteMark)
        {
            length = byte;
            return true;
        }
        std::uint16_t word = 0;
        if (!ReadBytes(&word, 2))
            return false;
        if (word == kWideMark)
        {
            // The tag comes once, before the real prefix.
            if (wide)
                return Fail();
            wide = true;
            continue;
        }
        if (word < kWideMark)
        {
            length = word;
            return true;
        }
        std::uint32_t dword = 0;
        if (!ReadBytes(&dword, 4))
            return false;
        length = dword;
        return true;
    }
}

bool CArchive::ReadString(std::wstring& text)
{
    std::size_t length = 0;
    bool wide = false;
    if (!ReadLength(length, wide))
        return false;
    std::size_t unit = wide ? 2 : 1;
    // Dividing the bytes left keeps length times unit from overflowing; a wide count of 5 with 9
    // bytes left fails, as 9 / 2 is 4.
    if (length > GetLeft() / unit)
        return Fail();
    std::string bytes(m_bytes, m_pos, length * unit);
    m_pos += bytes.size();
    std::wstring decoded;
    if (wide ? !CCodePage::FromUtf16LE(bytes, decoded) : !CCodePage::FromGbk(bytes, decoded))
        return Fail();
    // text changes only once decoding has succeeded.
    text = decoded;
    return true;
}
