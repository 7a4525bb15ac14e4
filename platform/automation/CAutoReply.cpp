/*
 * Converts replies to and from JSON text. Encode writes the id (null for kNoId) and either the
 * error object or the result through CAutoValue::ToJson. Decode checks the nesting bound before
 * parsing, parses without exceptions, reads the id, then takes the error ahead of a result. Every
 * malformed case throws kProtocol through NotAReply.
 */
#include <automation/CAutoReply.h>

#include <automation/CAutoException.h>
#include <automation/CAutoFrame.h>
#include <base/CCodePage.h>

#include <nlohmann/json.hpp>

namespace
{
[[noreturn]] void NotAReply(const wchar_t* why)
{
    throw CAutoException(CAutoException::kProtocol, std::wstring(L"消息不是应答：") + why);
}

std::int64_t ReadId(const nlohmann::json& json)
{
    auto id = json.find("id");
    if (id == json.end())
        NotAReply(L"缺少编号");
    // A null id maps to kNoId; negative ids are refused, since -1 is reserved for kNoId.
    if (id->is_null())
        return CAutoReply::kNoId;
    if (!id->is_number_integer() || id->get<std::int64_t>() < 0)
        NotAReply(L"编号不属于任何调用");
    return id->get<std::int64_t>();
}

void ReadError(const nlohmann::json& error, CAutoReply& reply)
{
    auto code = error.find("code");
    auto message = error.find("message");
    // Both fields are required, the code an integer and the message a string.
    if (!error.is_object() || code == error.end() || !code->is_number_integer() || message == error.end() ||
        !message->is_string())
        NotAReply(L"错误不是由代码和说明组成的");
    reply.m_bError = true;
    reply.m_nCode = code->get<int>();
    reply.m_strMessage = CCodePage::Wide(message->get<std::string>());
}
}

CAutoReply CAutoReply::Result(std::int64_t id, const CAutoValue& result)
{
    CAutoReply reply;
    reply.m_nId = id;
    reply.m_result = result;
    return reply;
}

CAutoReply CAutoReply::Error(std::int64_t id, int code, const std::wstring& message)
{
    CAutoReply reply;
    reply.m_nId = id;
    reply.m_bError = true;
    reply.m_nCode = code;
    reply.m_strMessage = message;
    return reply;
}

std::string CAutoReply::Encode() const
{
    nlohmann::json json;
    json["id"] = m_nId == kNoId ? nlohmann::json(nullptr) : nlohmann::json(m_nId);
    if (m_bError)
        json["error"] = {{"code", m_nCode}, {"message", CCodePage::Utf8(m_strMessage)}};
    else
        json["result"] = m_result.ToJson();
    return json.dump();
}

CAutoReply CAutoReply::Decode(const std::string& message)
{
    if (!CAutoFrame::NestsWithinBound(message))
        NotAReply(L"嵌套层数超过上限");
    // With false as the third argument a parse error yields a discarded value instead of throwing.
    nlohmann::json json = nlohmann::json::parse(message, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        NotAReply(L"不是JSON对象");
    CAutoReply reply;
    reply.m_nId = ReadId(json);
    // The error is looked for first, so a message holding both error and result is read as an
    // error.
    if (auto error = json.find("error"); error != json.end())
        ReadError(*error, reply);
    else if (auto result = json.find("result"); result != json.end())
        reply.m_result = CAutoValue::FromJson(*result);
    else
        NotAReply(L"既没有结果，也没有错误");
    return reply;
}
