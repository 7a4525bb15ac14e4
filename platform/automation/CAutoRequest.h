#pragma once
#include <automation/CAutoValue.h>

#include <cstdint>
#include <string>
#include <vector>

// A call on the wire: {id, object, method, args}.
class CAutoRequest
{
public:
    std::int64_t m_nId = 0;
    std::int64_t m_nObject = 0;
    std::string m_strMethod;   // the automation name, ASCII
    std::vector<CAutoValue> m_args;

    virtual ~CAutoRequest() = default;

    // Throws CAutoException kProtocol for a value that cannot be sent.
    std::string Encode() const;
    // Throws CAutoException kProtocol for a message that is no request; the
    // id is kept in request when it could be read, so the error can name it.
    static void Decode(const std::string& message, CAutoRequest& request);
};
