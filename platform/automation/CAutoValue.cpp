/*
 * Converts automation values between the CAutoValue variant and their JSON wire form, and reads
 * them with typed accessors. Texts pass through CCodePage as UTF-8. A two-number array becomes a
 * point, any other array must hold only strings, and an object must be exactly {"object": n} with
 * n positive. Every shape that does not fit throws CAutoException kProtocol through NoValue. The
 * As* readers accept a few coercions and throw kTypeMismatch through Mismatch otherwise.
 */
#include <automation/CAutoValue.h>

#include <automation/CAutoException.h>
#include <base/CCodePage.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace
{
std::string ToWire(const std::wstring& text)
{
    // Most often a file name with bytes that are no UTF-8, kept escaped;
    // where the character stands says nothing to the person reading a row.
    std::string utf8;
    if (!CCodePage::ToUtf8(text, utf8))
        throw CAutoException(CAutoException::kProtocol, L"无法发送文本：其中有不能用UTF-8编码的字符");
    return utf8;
}

std::wstring FromWire(const nlohmann::json& json)
{
    // The parser has checked the UTF-8 already; the strict form still guards
    // values built in memory.
    std::wstring text;
    if (!CCodePage::FromUtf8(json.get_ref<const std::string&>(), text))
        throw CAutoException(CAutoException::kProtocol, L"收到的文本不是UTF-8编码");
    return text;
}

// Quotes at most 80 characters of the offending JSON so that a large payload does not flood the
// message.
[[noreturn]] void NoValue(const nlohmann::json& json)
{
    throw CAutoException(CAutoException::kProtocol,
                         L"消息中的值不属于任何自动化类型：" +
                             CCodePage::Wide(json.dump(-1, ' ', true).substr(0, 80)));
}

CAutoValue ArrayFromJson(const nlohmann::json& json)
{
    // Two numbers always make a point, even integers: [1, 2] becomes Point{1.0, 2.0} and never a
    // text array.
    if (json.size() == 2 && json[0].is_number() && json[1].is_number())
        return CAutoValue(CAutoValue::Point{json[0].get<double>(), json[1].get<double>()});
    std::vector<std::wstring> texts;
    for (const auto& item : json)
    {
        // One non-string item rejects the whole array, for example ["a", 1]; an empty array
        // becomes an empty text array.
        if (!item.is_string())
            NoValue(json);
        texts.push_back(FromWire(item));
    }
    return CAutoValue(texts);
}

CAutoValue ObjectFromJson(const nlohmann::json& json)
{
    auto it = json.find("object");
    // A single key and a positive integer are both required, so {"object": 0} and {"object": 5,
    // "x": 1} are rejected.
    if (json.size() != 1 || it == json.end() || !it->is_number_integer() || it->get<std::int64_t>() <= 0)
        NoValue(json);
    return CAutoValue::FromHandle(it->get<std::int64_t>());
}

// JSON has no form for NaN or the infinities, so such reals are refused before sending.
double Finite(double v)
{
    if (!std::isfinite(v))
        throw CAutoException(CAutoException::kProtocol, L"无法发送不是有限数的实数");
    return v;
}
}

// Marked noreturn, so the As* readers need no return statement after calling it.
void CAutoValue::Mismatch(const wchar_t* wanted) const
{
    throw CAutoException(CAutoException::kTypeMismatch,
                         std::wstring(L"需要") + wanted + L"，给出的却是" + TypeName(GetType()));
}

bool CAutoValue::AsBool() const
{
    // An integer reads as a flag, 0 as false and anything else as true; a real does not.
    if (auto* b = std::get_if<bool>(&m_value))
        return *b;
    if (auto* i = std::get_if<std::int64_t>(&m_value))
        return *i != 0;
    Mismatch(L"逻辑值");
}

std::int64_t CAutoValue::AsInt() const
{
    if (auto* i = std::get_if<std::int64_t>(&m_value))
        return *i;
    // A flag reads as 1 or 0; a real is refused rather than truncated.
    if (auto* b = std::get_if<bool>(&m_value))
        return *b ? 1 : 0;
    Mismatch(L"整数");
}

double CAutoValue::AsDouble() const
{
    if (auto* d = std::get_if<double>(&m_value))
        return *d;
    // An integer widens to a real; a flag does not.
    if (auto* i = std::get_if<std::int64_t>(&m_value))
        return static_cast<double>(*i);
    Mismatch(L"实数");
}

const std::wstring& CAutoValue::AsText() const
{
    if (auto* t = std::get_if<std::wstring>(&m_value))
        return *t;
    Mismatch(L"文本");
}

const std::vector<std::wstring>& CAutoValue::AsTextArray() const
{
    if (auto* a = std::get_if<std::vector<std::wstring>>(&m_value))
        return *a;
    Mismatch(L"文本数组");
}

const CAutoValue::Point& CAutoValue::AsPoint() const
{
    if (auto* p = std::get_if<Point>(&m_value))
        return *p;
    Mismatch(L"由两个实数组成的点");
}

std::int64_t CAutoValue::AsHandle() const
{
    // Null means no object and reads as handle 0; a plain integer is refused, so handles and
    // numbers stay apart.
    if (IsNull())
        return 0;
    if (auto* o = std::get_if<Object>(&m_value))
        return o->handle;
    Mismatch(L"对象");
}

nlohmann::json CAutoValue::ToJson() const
{
    switch (GetType())
    {
    case kNull: return nullptr;
    case kBool: return std::get<bool>(m_value);
    case kInt: return std::get<std::int64_t>(m_value);
    case kDouble: return Finite(std::get<double>(m_value));
    case kText: return ToWire(std::get<std::wstring>(m_value));
    case kTextArray:
    {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& text : std::get<std::vector<std::wstring>>(m_value))
            array.push_back(ToWire(text));
        return array;
    }
    case kPoint:
    {
        const Point& p = std::get<Point>(m_value);
        return nlohmann::json::array({Finite(p[0]), Finite(p[1])});
    }
    // Mirrors ObjectFromJson: the handle travels wrapped in a one-key object.
    case kObject: return nlohmann::json{{"object", std::get<Object>(m_value).handle}};
    }
    return nullptr;
}

CAutoValue CAutoValue::FromJson(const nlohmann::json& json)
{
    switch (json.type())
    {
    case nlohmann::json::value_t::null: return CAutoValue();
    case nlohmann::json::value_t::boolean: return CAutoValue(json.get<bool>());
    case nlohmann::json::value_t::number_integer: return CAutoValue(json.get<long long>());
    case nlohmann::json::value_t::number_unsigned:
        // Values above INT64_MAX are rejected: 9223372036854775807 passes, 9223372036854775808
        // does not.
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            NoValue(json);
        return CAutoValue(json.get<long long>());
    // A JSON number written with a fraction, such as 2.0, arrives as a real and stays distinct
    // from the integer 2.
    case nlohmann::json::value_t::number_float: return CAutoValue(json.get<double>());
    case nlohmann::json::value_t::string: return CAutoValue(FromWire(json));
    case nlohmann::json::value_t::array: return ArrayFromJson(json);
    case nlohmann::json::value_t::object: return ObjectFromJson(json);
    default: NoValue(json);
    }
}

bool CAutoValue::operator==(const CAutoValue& other) const
{
    // Variant equality compares the alternative first, so the integer 1 and the real 1.0 are
    // unequal.
    return m_value == other.m_value;
}

const wchar_t* CAutoValue::TypeName(Type type)
{
    // The order must follow enum Type, which in turn follows the variant's alternatives.
    static const wchar_t* const names[] = {L"空值", L"逻辑值", L"整数", L"实数",
                                           L"文本", L"文本数组", L"点", L"对象"};
    return names[type];
}
