#pragma once
#include <automation/CAutoValue.h>

#include <cstdint>
#include <string>

// An answer on the wire: {id, result} or {id, error: {code, message}}. The
// server's greeting is a reply with id 0 whose result is the application
// object; an error about a message whose id could not be read has id null
// (kNoId here).
class CAutoReply
{
public:
    static constexpr std::int64_t kNoId = -1;
    static constexpr std::int64_t kGreetingId = 0;

    std::int64_t m_nId = kNoId;
    CAutoValue m_result;
    bool m_bError = false;
    int m_nCode = 0;
    std::wstring m_strMessage;

    virtual ~CAutoReply() = default;

    static CAutoReply Result(std::int64_t id, const CAutoValue& result);
    static CAutoReply Error(std::int64_t id, int code, const std::wstring& message);

    std::string Encode() const;
    // Throws CAutoException kProtocol for a message that is no reply.
    static CAutoReply Decode(const std::string& message);
};
