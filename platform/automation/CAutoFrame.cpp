/*
 * Builds and parses length-prefixed frames. Encode writes the 4-byte little-endian size ahead of
 * the body, Append collects incoming bytes, and Next hands out whole messages while refusing any
 * announced size over kMaxMessage. GetHeld and IsUnfinished report on the buffer between reads.
 * NestsWithinBound checks JSON depth by scanning brackets outside strings.
 */
#include <automation/CAutoFrame.h>

#include <algorithm>

std::string CAutoFrame::Encode(const std::string& message)
{
    auto size = static_cast<std::uint32_t>(message.size());
    std::string frame;
    frame.reserve(4 + message.size());
    // The lowest byte goes first: a size of 300 (0x012C) gives the bytes 0x2C, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        frame += static_cast<char>((size >> shift) & 0xFF);
    frame += message;
    return frame;
}

bool CAutoFrame::NestsWithinBound(const std::string& message)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < message.size(); ++i)
    {
        char c = message[i];
        if (inString)
        {
            // A backslash inside a string skips the next character, so an escaped quote does not
            // end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > kMaxNesting)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

namespace
{
std::uint32_t Announced(const std::string& buffer)
{
    std::uint32_t size = 0;
    // Reads byte 3 down to byte 0, so byte 0 ends up lowest, undoing Encode; callers ensure that
    // at least 4 bytes are held.
    for (int i = 3; i >= 0; --i)
        size = (size << 8) | static_cast<unsigned char>(buffer[i]);
    return size;
}
}

void CAutoFrame::Append(const char* data, std::size_t size)
{
    m_buffer.append(data, size);
    // Room for the whole message at once, so a message arriving in pieces
    // never holds twice its size while its buffer grows.
    if (m_buffer.size() >= 4 && Announced(m_buffer) <= kMaxMessage)
        m_buffer.reserve(4 + static_cast<std::size_t>(Announced(m_buffer)));
}

std::size_t CAutoFrame::GetHeld() const
{
    if (m_buffer.size() < 4 || Announced(m_buffer) > kMaxMessage)
        return m_buffer.size();
    // Example: a header announcing 100 plus 10 body bytes held gives max(14, 104) = 104.
    return std::max(m_buffer.size(), 4 + static_cast<std::size_t>(Announced(m_buffer)));
}

bool CAutoFrame::IsUnfinished() const
{
    // True with fewer than 4 bytes, or with a body shorter than its announced length; an empty
    // buffer is not unfinished.
    return !m_buffer.empty() && (m_buffer.size() < 4 || m_buffer.size() < 4 + static_cast<std::size_t>(Announced(m_buffer)));
}

CAutoFrame::Status CAutoFrame::Next(std::string& message)
{
    if (m_buffer.size() < 4)
        return kNeedMore;
    std::uint32_t size = Announced(m_buffer);
    if (size > kMaxMessage)
    {
        // The buffer is left as it is, so every later Next answers kOversize again.
        m_nAnnounced = size;
        return kOversize;
    }
    if (m_buffer.size() < 4 + static_cast<std::size_t>(size))
        return kNeedMore;
    message.assign(m_buffer, 4, size);
    // Only this message's bytes are removed; the bytes of a following frame stay for the next
    // call.
    m_buffer.erase(0, 4 + static_cast<std::size_t>(size));
    return kMessage;
}
