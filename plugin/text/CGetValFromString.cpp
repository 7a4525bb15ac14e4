/*
 * Evaluates a text formula to a double in two stages. GetValue strips spaces, rejects "[" and "{"
 * and unbalanced round brackets, then calls ReduceBracket until no ")" is left; each call replaces
 * one innermost bracket, together with any function name before it, by the text of its value. The
 * flat remainder and every bracket's contents go through CalExpression, which converts degree
 * triples, splits the text into tokens at operators, resolves each token to a number and folds the
 * operators with Compute. Variables come from the list SetVariables stored, so it must be called
 * before GetValue.
 */
#include <text/CGetValFromString.h>

#include <base/CNumText.h>
#include <framework/CQEXMessageWnd.h>
#include <base/CStrUtil.h>

#include <cmath>
#include <cwchar>

namespace
{
constexpr double kPi = CGetValFromString::Pi;

// One function: its lower-case name, its value, and a domain test that runs before the value.
struct CalFunctionRow
{
    const wchar_t* m_szName;
    double (*m_pfnValue)(double x);
    bool (*m_pfnRefused)(double x);   // true: the argument is outside the domain
};

bool Never(double) { return false; }
// x/90 an odd whole number.
bool TanRefused(double x)
{
    // x=90 gives q=1, odd, so it is refused; x=180 gives q=2 and is accepted; x=-270 gives q=-3
    // and fmod -1, so it is refused. Every odd multiple of 90 degrees, of either sign, is refused.
    double q = x / 90.0;
    return q == std::floor(q) && std::fmod(q, 2.0) != 0.0;
}
bool Negative(double x) { return x < 0.0; }
bool OutsideUnit(double x) { return x < -1.0 || x > 1.0; }

// Tried in this order.
const CalFunctionRow kCalFunctions[] = {
    {L"sin", [](double x) { return std::sin(x * kPi / 180.0); }, Never},
    {L"cos", [](double x) { return std::cos(x * kPi / 180.0); }, Never},
    {L"tan", [](double x) { return std::tan(x * kPi / 180.0); }, TanRefused},
    {L"sqrt", [](double x) { return std::sqrt(x); }, Negative},
    {L"acos", [](double x) { return std::acos(x); }, OutsideUnit},
    {L"asin", [](double x) { return std::asin(x); }, OutsideUnit},
    {L"atan", [](double x) { return std::atan(x); }, Never},
    {L"cosh", [](double x) { return std::cosh(x); }, Never},
    // The circle's area with pi written 3.1415, as users of the templates
    // have always had it.
    {L"area", [](double x) { return x * 3.1415 * x; }, Never},
    {L"exp", [](double x) { return std::exp(x); }, Never},
    {L"fabs", [](double x) { return std::fabs(x); }, Never},
    {L"floor", [](double x) { return std::floor(x); }, Never},
    {L"int", [](double x) { return std::trunc(x); }, Never},
    {L"log", [](double x) { return std::log(x); }, Never},
    {L"log10", [](double x) { return std::log10(x); }, Never},
    {L"sinh", [](double x) { return std::sinh(x); }, Never},
    {L"tanh", [](double x) { return std::tanh(x); }, Never},
    {L"dtor", [](double x) { return x * kPi / 180.0; }, Never},
    {L"rtod", [](double x) { return x * 180.0 / kPi; }, Never},
    {L"pow2", [](double x) { return x * x; }, Never},
    {L"pow3", [](double x) { return x * x * x; }, Never},
};

struct ErrorTextRow
{
    int m_nCode;
    const wchar_t* m_szText;
};

// GetErrorText searches these rows by code, so a code left out here yields an empty text in the
// box.
const ErrorTextRow kErrorTexts[] = {
    {CGetValFromString::ErrorBracket, L"括号匹配错误"},
    {CGetValFromString::ErrorOperators, L"计算符号连续错误，两个计算符号不能连续！"},
    {CGetValFromString::ErrorNoToken, L"表达式中无任何变量或常量"},
    {CGetValFromString::ErrorVariable, L"不存在的变量名称"},
    {CGetValFromString::ErrorConst, L"常量错误"},
    {CGetValFromString::ErrorInternal, L"内部计算错误"},
    {CGetValFromString::ErrorDivide, L"除数为零错误"},
    {CGetValFromString::ErrorFunction, L"使用了系统不支持的函数或两个数（函数）之间没有使用运算符号"},
    {CGetValFromString::ErrorFunctionParam, L"函数参数不正确:负数不能开方,反三角函数参数不正确等"},
    {CGetValFromString::ErrorAfterBracket, L"括号外面找不到计算符号"},
    {CGetValFromString::ErrorSquareBracket, L"计算式不支持'[]'和'{}',请使用'()',可以嵌套"},
    {CGetValFromString::ErrorEmpty, L"表达式为空"},
    {CGetValFromString::ErrorTooLong, L"计算式过长，不带括号的部分不能超过999个字符"},
};

// Operators applied in passes, each pass from the left.
const wchar_t* const kComputePasses[] = {L"^", L"*/", L"+-"};
const wchar_t* const kOperators = L"+-*/^";

bool IsOperator(wchar_t c)
{
    // wcschr also finds the string's terminator, so without the first test L'\0' would count as an
    // operator.
    return c != L'\0' && std::wcschr(kOperators, c) != nullptr;
}

// Digits with at most one point, from pos up to the first other character.
size_t SkipDecimal(const std::wstring& text, size_t pos)
{
    // A second point ends the scan, so "1.2.3" stops at index 3 and IsNumber refuses it.
    bool point = false;
    for (; pos < text.size(); ++pos)
    {
        if (text[pos] == L'.' && !point)
            point = true;
        else if (text[pos] < L'0' || text[pos] > L'9')
            break;
    }
    return pos;
}
}

int CGetValFromString::SetVariables(const std::vector<CQEXMathVar>& variables)
{
    m_arrVar = variables;
    return variables.empty() ? 0 : 1;
}

std::wstring CGetValFromString::GetErrorText(int code)
{
    for (const ErrorTextRow& row : kErrorTexts)
        if (row.m_nCode == code)
            return row.m_szText;
    return std::wstring();
}

void CGetValFromString::ShowError(int code, CQEXMessageWnd* owner, const std::wstring& caption) const
{
    if (owner)
        owner->MessageBox(GetErrorText(code), caption,
                          CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
}

// "%f", without the sign of a negative zero, which would read as an operator.
std::wstring CGetValFromString::GetNumberText(double value)
{
    return CStrUtil::Format(L"%f", value == 0.0 ? 0.0 : value);
}

// A negative value put back into an expression is bracketed as [abs], so
// that its sign is not read as an operator.
std::wstring CGetValFromString::GetValueText(double value)
{
    // -2.5 becomes "[2.500000]", and CheckToken turns that token back into "-2.500000" after the
    // text has been split at operators.
    return value < 0.0 ? L"[" + GetNumberText(-value) + L"]" : GetNumberText(value);
}

int CGetValFromString::GetValue(std::wstring expression, double& value)
{
    // Trimming before the emptiness test makes an all-space formula return ErrorEmpty rather than
    // a later error.
    CStrUtil::Trim(expression);
    if (expression.empty())
        return ErrorEmpty;
    CStrUtil::Remove(expression, L' ');
    // Square brackets are the internal mark for negative values, so a user's [3] would be read as
    // -3; the opening "[" and "{" are refused up front.
    if (CStrUtil::FindOneOf(expression, L"[{") >= 0)
        return ErrorSquareBracket;
    // After this check, every ")" has a "(" before it, and the loop below ends because each
    // ReduceBracket call removes one pair or returns an error.
    if (CheckBrackets(expression) != CalOk)
        return ErrorBracket;
    while (CStrUtil::Find(expression, L')') >= 0)
    {
        // For "2*(3+(1+1))", the first call gives "2*(3+2.000000)" and the second gives
        // "2*5.000000", which CalExpression turns into 10.
        int result = ReduceBracket(expression);
        if (result != CalOk)
            return result;
    }
    return CalExpression(expression, value);
}

int CGetValFromString::CheckBrackets(const std::wstring& text)
{
    int depth = 0;
    for (wchar_t c : text)
    {
        depth += c == L'(' ? 1 : (c == L')' ? -1 : 0);
        if (depth < 0)
            return ErrorBracket;
    }
    return depth == 0 ? CalOk : ErrorBracket;
}

// The innermost bracket of the first ")", with the function name in front
// of it, becomes its value.
int CGetValFromString::ReduceBracket(std::wstring& text)
{
    const int close = CStrUtil::Find(text, L')');
    // The character after ")" must be an operator, ")" or a comma, or the text must end there, so
    // "(1)2" returns ErrorAfterBracket.
    if (close + 1 < static_cast<int>(text.size())
        && std::wcschr(L")*/+-^,", text[close + 1]) == nullptr)
        return ErrorAfterBracket;
    int open = -1;
    for (int i = 0; i < close; ++i)
        if (text[i] == L'(')
            open = i;
    if (open < 0)
        return ErrorBracket;
    int nameStart = open;
    // The name runs back to the previous operator, "(" or comma: in "2*sin(30)" it starts at the
    // s.
    while (nameStart > 0 && std::wcschr(L"*+-/(^,", text[nameStart - 1]) == nullptr)
        --nameStart;
    double inner = 0.0;
    int result = CalExpression(text.substr(open + 1, close - open - 1), inner);
    // Only a non-empty name is looked up; "2(3)" yields the name "2" and so ErrorFunction.
    if (result == CalOk && nameStart < open)
        result = CalFunction(text.substr(nameStart, open - nameStart), inner);
    if (result == CalOk)
        text.replace(nameStart, close - nameStart + 1, GetValueText(inner));
    return result;
}

std::wstring CGetValFromString::ConvertDegrees(const std::wstring& text)
{
    // "30,15,36" becomes "30+15/60+36/3600" and "30,15" becomes "30+15/60+0/3600", which
    // CalExpression then evaluates as 30.26 and 30.25.
    int first = CStrUtil::Find(text, L',');
    std::wstring degrees = text.substr(0, first);
    std::wstring rest = text.substr(first + 1);
    int second = CStrUtil::Find(rest, L',');
    std::wstring minutes = second < 0 ? rest : rest.substr(0, second);
    std::wstring seconds = second < 0 ? std::wstring(L"0") : rest.substr(second + 1);
    return CStrUtil::Format(L"%s+%s/60+%s/3600", degrees, minutes, seconds);
}

int CGetValFromString::CheckOperators(const std::wstring& text)
{
    // A leading + or - is allowed, since CalExpression has already put a 0 before it, but a
    // leading * / ^ is not, nor is a trailing operator.
    if (text.empty() || text[0] == L'*' || text[0] == L'/' || text[0] == L'^'
        || IsOperator(text.back()))
        return ErrorOperators;
    // Two operators in a row are refused, so "2*-3" fails; a negative operand must arrive
    // bracketed, as GetValueText writes it.
    for (size_t i = 1; i < text.size(); ++i)
        if (IsOperator(text[i]) && IsOperator(text[i - 1]))
            return ErrorOperators;
    return CalOk;
}

int CGetValFromString::CalExpression(std::wstring text, double& value)
{
    if (CStrUtil::Find(text, L',') >= 0)
        text = ConvertDegrees(text);
    // "-5" becomes "0-5", so the first token is never empty.
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+'))
        text.insert(0, 1, L'0');
    if (static_cast<int>(text.size()) > MaxPartLength)
        return ErrorTooLong;
    int result = CheckOperators(text);
    if (result != CalOk)
        return result;
    // Starting with one empty token and opening a new one at each operator gives n+1 tokens for n
    // operators, the shape Compute checks.
    std::vector<std::wstring> tokens(1);
    std::wstring operators;
    for (wchar_t c : text)
    {
        if (IsOperator(c))
        {
            operators += c;
            tokens.emplace_back();
        }
        else
        {
            tokens.back() += c;
        }
    }
    for (std::wstring& token : tokens)
    {
        result = CheckToken(token);
        if (result != CalOk)
            return result;
    }
    result = Compute(tokens, operators);
    if (result == CalOk)
        value = CNumText::ParseDouble(tokens.back());
    return result;
}

int CGetValFromString::CheckToken(std::wstring& token) const
{
    if (token.size() >= 2 && token.front() == L'[' && token.back() == L']')
    {
        token = L"-" + token.substr(1, token.size() - 2);
        return CalOk;
    }
    if (!token.empty() && CStrUtil::IsLetter(token[0]))
    {
        for (const CQEXMathVar& variable : m_arrVar)
        {
            // Names compare exactly, case included, and the first match in the list wins.
            if (variable.m_strName == token)
            {
                token = GetNumberText(variable.m_dValue);
                return CalOk;
            }
        }
        return ErrorVariable;
    }
    return IsNumber(token) ? CalOk : ErrorConst;
}

bool CGetValFromString::IsNumber(const std::wstring& token)
{
    // A leading "-" can only come from an unbracketed value or a variable's text, since "-"
    // elsewhere splits tokens; "1.5e3" passes and "1.5.2" does not.
    size_t pos = (!token.empty() && token[0] == L'-') ? 1 : 0;
    pos = SkipDecimal(token, pos);
    if (pos < token.size() && (token[pos] == L'e' || token[pos] == L'E'))
        pos = SkipDecimal(token, pos + 1);
    return pos == token.size();
}

int CGetValFromString::Compute(std::vector<std::wstring>& tokens, std::wstring& operators)
{
    // Each step below removes one operator and one token, so this count relation holds to the end.
    if (tokens.size() != operators.size() + 1)
        return ErrorInternal;
    for (const wchar_t* pass : kComputePasses)
    {
        for (;;)
        {
            // This finds the leftmost operator of the current pass: "8-2-3" computes 8-2 first and
            // gives 3, and "2^3^2" gives 64.
            const size_t i = operators.find_first_of(pass);
            if (i == std::wstring::npos)
                break;
            const double a = CNumText::ParseDouble(tokens[i]);
            const double b = CNumText::ParseDouble(tokens[i + 1]);
            double r = 0.0;
            switch (operators[i])
            {
            case L'^': r = std::pow(a, b); break;
            case L'*': r = a * b; break;
            case L'/':
                // The divisor is a six-decimal text, so a divisor that an earlier step rounded to
                // 0.000000 also counts as zero.
                if (b == 0.0)
                    return ErrorDivide;
                r = a / b;
                break;
            case L'+': r = a + b; break;
            default: r = a - b; break;
            }
            tokens[i] = GetNumberText(r);
            tokens.erase(tokens.begin() + i + 1);
            operators.erase(i, 1);
        }
    }
    return CalOk;
}

int CGetValFromString::CalFunction(const std::wstring& name, double& value)
{
    // Lower-casing lets "SIN" and "Sin" find the row for sin; names compare whole, so log never
    // takes log10.
    const std::wstring lower = CStrUtil::Lower(name);
    for (const CalFunctionRow& row : kCalFunctions)
    {
        if (lower != row.m_szName)
            continue;
        if (row.m_pfnRefused(value))
            return ErrorFunctionParam;
        value = row.m_pfnValue(value);
        return CalOk;
    }
    return ErrorFunction;
}
