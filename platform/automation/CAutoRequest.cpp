/*
 * Converts calls to and from JSON text. Decode runs Parse (nesting bound, no-throw parse, object
 * only) and stores the id before checking it, so the caller can name the call even when later
 * fields fail. The object, method and args are then checked in that order.
 */
#include <automation/CAutoRequest.h>

#include <automation/CAutoException.h>
#include <automation/CAutoFrame.h>

#include <nlohmann/json.hpp>

namespace
{
[[noreturn]] void NotARequest(const wchar_t* why)
{
    throw CAutoException(CAutoException::kProtocol, std::wstring(L"消息不是调用：") + why);
}

nlohmann::json Parse(const std::string& message)
{
    if (!CAutoFrame::NestsWithinBound(message))
        NotARequest(L"嵌套层数超过上限");
    nlohmann::json json = nlohmann::json::parse(message, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        NotARequest(L"不是JSON对象");
    return json;
}

std::int64_t Integer(const nlohmann::json& json, const char* name)
{
    auto it = json.find(name);
    // A missing or non-integer field becomes -1, which callers treat as missing, since valid ids
    // and handles are never negative.
    if (it == json.end() || !it->is_number_integer())
        return -1;
    return it->get<std::int64_t>();
}
}

std::string CAutoRequest::Encode() const
{
    nlohmann::json args = nlohmann::json::array();
    for (const auto& arg : m_args)
        args.push_back(arg.ToJson());
    nlohmann::json json{{"id", m_nId}, {"object", m_nObject}, {"method", m_strMethod}, {"args", args}};
    return json.dump();
}

void CAutoRequest::Decode(const std::string& message, CAutoRequest& request)
{
    nlohmann::json json = Parse(message);
    request.m_nId = Integer(json, "id");
    // A missing id leaves m_nId at -1, the same value as CAutoReply::kNoId.
    if (request.m_nId < 0)
        NotARequest(L"缺少编号");
    request.m_nObject = Integer(json, "object");
    auto method = json.find("method");
    auto args = json.find("args");
    if (request.m_nObject < 0)
        NotARequest(L"缺少对象句柄");
    if (method == json.end() || !method->is_string() || method->get_ref<const std::string&>().empty())
        NotARequest(L"缺少成员名");
    if (args == json.end() || !args->is_array())
        NotARequest(L"缺少参数列表");
    request.m_strMethod = method->get<std::string>();
    // Cleared so that a reused request keeps none of an earlier call's arguments.
    request.m_args.clear();
    for (const auto& arg : *args)
        request.m_args.push_back(CAutoValue::FromJson(arg));
}
