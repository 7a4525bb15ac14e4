#include <automation/CAutoRequest.h>

#include <automation/CAutoException.h>
#include <automation/CAutoFrame.h>

#include <nlohmann/json.hpp>

namespace
{
[[noreturn]] void NotARequest(const wchar_t* why)
{
    throw CAutoException(CAutoException::kProtocol, std::wstring(L"The message is no request: ") + why);
}

nlohmann::json Parse(const std::string& message)
{
    if (!CAutoFrame::NestsWithinBound(message))
        NotARequest(L"it nests deeper than the bound of the wire");
    nlohmann::json json = nlohmann::json::parse(message, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        NotARequest(L"it is not a JSON object");
    return json;
}

std::int64_t Integer(const nlohmann::json& json, const char* name)
{
    auto it = json.find(name);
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
    if (request.m_nId < 0)
        NotARequest(L"its id is missing");
    request.m_nObject = Integer(json, "object");
    auto method = json.find("method");
    auto args = json.find("args");
    if (request.m_nObject < 0)
        NotARequest(L"its object is missing");
    if (method == json.end() || !method->is_string() || method->get_ref<const std::string&>().empty())
        NotARequest(L"its method is missing");
    if (args == json.end() || !args->is_array())
        NotARequest(L"its arguments are missing");
    request.m_strMethod = method->get<std::string>();
    request.m_args.clear();
    for (const auto& arg : *args)
        request.m_args.push_back(CAutoValue::FromJson(arg));
}
