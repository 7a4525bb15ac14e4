/*
 * Each text function is a Run routine that reads its arguments by position from a
 * CQEXFunctionCall, checks them, and returns what the call's Set or Refuse method returns, so a
 * result and a refusal leave the routine the same way. kTextFunctions binds each name to its
 * argument count and routine, and GetTable hands out that table. CMarks and FindOpening find the
 * text between two marks for mid3, replace2 and calreplace. CheckLength refuses a growing result
 * before it is built. The 1-based positions given by the user are turned into 0-based ones before
 * any CStrUtil or std::wstring call.
 */
#include <text/CQEXTextFunctions.h>

#include <base/CNumText.h>
#include <text/CQEXBaseStringAnalyse.h>
#include <text/CQEXFunctionCall.h>
#include <text/CQEXString.h>
#include <base/CStrUtil.h>

namespace
{
int Length(const std::wstring& text)
{
    return static_cast<int>(text.size());
}

// The last occurrence of n in t, where occurrences may overlap; -1 for none
// and for an empty n, which the system's searches never find.
int FindLast(const std::wstring& t, const std::wstring& n)
{
    // Without this guard, rfind would match an empty n at the end of t and return t.size().
    if (n.empty())
        return -1;
    // rfind gives the start of the last match, so overlapping matches count: in "aaa", "aa" is
    // found at 1.
    const size_t at = t.rfind(n);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// A text that is the whole result of a function of one text argument.
template <std::wstring (*F)(const std::wstring&)>
int RunText(CQEXFunctionCall& call)
{
    return call.SetSValue(F(call.GetSValue(0)));
}

std::wstring Upper(const std::wstring& t) { return CStrUtil::Upper(t); }
std::wstring Lower(const std::wstring& t) { return CStrUtil::Lower(t); }
std::wstring TrimL(const std::wstring& t) { std::wstring s = t; return CStrUtil::TrimLeft(s); }
std::wstring TrimR(const std::wstring& t) { std::wstring s = t; return CStrUtil::TrimRight(s); }
std::wstring TrimLR(const std::wstring& t) { std::wstring s = t; return CStrUtil::Trim(s); }

std::wstring Proper(const std::wstring& t)
{
    // Lowering first leaves every character that is not raised in lower case. "hELLO wORLD-x"
    // gives "Hello World-X", and "3rd" gives "3Rd", since a digit is not a letter.
    std::wstring s = CStrUtil::Lower(t);
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !CStrUtil::IsLetter(s[i - 1]))
            s[i] = CStrUtil::ToUpper(s[i]);
    return s;
}

int RunLen(CQEXFunctionCall& call) { return call.SetIValue(Length(call.GetSValue(0))); }
int RunAtoi(CQEXFunctionCall& call) { return call.SetIValue(CNumText::ParseInt(call.GetSValue(0))); }
int RunAtof(CQEXFunctionCall& call) { return call.SetDValue(CNumText::ParseDouble(call.GetSValue(0))); }

int RunChina(CQEXFunctionCall& call)
{
    // The user's number is 1-based and CQEXString writes index + 1, so taking 1 off makes china(3,
    // …) write the text for 3. alpha below does the same.
    return call.SetSValue(CQEXString::GetChineseNumber(call.GetIValue(0) - 1, call.GetOValue(1)));
}

int RunAlpha(CQEXFunctionCall& call)
{
    return call.SetSValue(CQEXString::GetAlpha(call.GetIValue(0) - 1, call.GetOValue(1)));
}

int RunStrIndex(CQEXFunctionCall& call)
{
    std::wstring text = std::to_wstring(call.GetIValue(0));
    const int width = call.GetIValue(1);
    // The width is checked before padding, so a huge width is refused instead of allocated. A
    // width not above the digit count leaves the text as it is: strindex(7, 3) gives "007" and
    // strindex(1234, 2) gives "1234".
    if (int refused = CQEXTextFunctions::CheckLength(call, width))
        return refused;
    if (Length(text) < width)
        text.insert(0, width - text.size(), L'0');
    return call.SetSValue(text);
}

int RunLeft(CQEXFunctionCall& call)
{
    const int c = call.GetIValue(1);
    if (c < 0)
        return call.Refuse(L"left函数第二个参数必须大于或等于0");
    return call.SetSValue(CStrUtil::Left(call.GetSValue(0), c));
}

int RunRight(CQEXFunctionCall& call)
{
    const int c = call.GetIValue(1);
    if (c < 0)
        return call.Refuse(L"right函数的第二个参数必须大于或等于0");
    return call.SetSValue(CStrUtil::Right(call.GetSValue(0), c));
}

int RunMid(CQEXFunctionCall& call)
{
    const std::wstring t = call.GetSValue(0);
    const int s = call.GetIValue(1);
    const int c = call.GetIValue(2);
    // The start must name a character of t and is passed 0-based as s - 1. The count c may be 0.
    if (s < 1)
        return call.Refuse(L"mid函数的第二个参数必须大于0");
    if (s > Length(t))
        return call.Refuse(L"mid函数的第二个参数必须小于或等于字符串长度");
    if (c < 0)
        return call.Refuse(L"mid函数的第三个参数必须大于0");
    return call.SetSValue(CStrUtil::Mid(t, s - 1, c));
}

int RunMid2(CQEXFunctionCall& call)
{
    const std::wstring t = call.GetSValue(0);
    const int s = call.GetIValue(1);
    const int e = call.GetIValue(2);
    if (s < 1)
        return call.Refuse(L"mid2函数的第二个参数必须大于0");
    if (s > Length(t))
        return call.Refuse(L"mid2函数的第二个参数必须小于或等于字符串长度");
    if (e < s || e > Length(t))
        return call.Refuse(L"mid2函数的第三个参数必须大于第二个参数且小于或等于字符串长度");
    // e is an inclusive 1-based end, so the length is e - s + 1: mid2("abcdef", 2, 4) takes
    // substr(1, 3), which is "bcd".
    return call.SetSValue(t.substr(s - 1, e - s + 1));
}

// The text enclosed by an opening mark a and the closing mark b behind it.
// b is searched from the second character of a on, so it may begin inside
// a; the enclosed text is then empty and lies right behind a.
struct CMarks
{
    int m_nStart = 0;   // first position of the enclosed text (0-based)
    int m_nEnd = 0;     // one past its last

    bool Find(const std::wstring& t, const std::wstring& a, const std::wstring& b, int open)
    {
        if (open < 0)
            return false;
        const int close = CStrUtil::Find(t, b, open + 1);
        if (close < 0)
            return false;
        // With t "x[ab]y", a "[" and b "]": open is 1 and close is 4, so m_nStart is 2 and m_nEnd
        // is 4, enclosing "ab".
        m_nStart = open + Length(a);
        m_nEnd = close > m_nStart ? close : m_nStart;
        return true;
    }
};

// The opening mark from k: -1 for the last occurrence, else the first at
// position k or later. Returns 0, or the refusal code for a k out of range.
int FindOpening(CQEXFunctionCall& call, const std::wstring& t, const std::wstring& a, int k,
                const wchar_t* belowText, const wchar_t* aboveText, int& open)
{
    // -1 is the only k below 1 that is accepted. Any other k is turned into the 0-based start k -
    // 1. open is negative when a is not found, and CMarks::Find then rejects it.
    if (k == -1)
    {
        open = FindLast(t, a);
        return 0;
    }
    if (k < 1)
        return call.Refuse(belowText);
    if (k > Length(t))
        return call.Refuse(aboveText);
    open = CStrUtil::Find(t, a, k - 1);
    return 0;
}

int RunMid3(CQEXFunctionCall& call)
{
    const std::wstring t = call.GetSValue(0);
    const std::wstring a = call.GetSValue(1);
    const std::wstring b = call.GetSValue(2);
    int open = -1;
    if (int refused = FindOpening(call, t, a, call.GetIValue(3), L"mid3函数的第4个参数必须大于0",
                                  L"mid3函数的第4个参数必须小于或等于字符串长度", open))
        return refused;
    CMarks marks;
    if (!marks.Find(t, a, b, open))
        return call.SetSValue(std::wstring());
    return call.SetSValue(t.substr(marks.m_nStart, marks.m_nEnd - marks.m_nStart));
}

int RunFind(CQEXFunctionCall& call)
{
    const int k = call.GetIValue(2);
    if (k < 1)
        return call.Refuse(L"find函数的第3个参数必须大于0");
    // Adding 1 turns the 0-based hit into a 1-based position. k is only checked from below.
    return call.SetIValue(CStrUtil::Find(call.GetSValue(0), call.GetSValue(1), k - 1) + 1);
}

int RunFindR(CQEXFunctionCall& call)
{
    // FindLast gives -1 for no match, so findr gives 0 for it and otherwise the 1-based start of
    // the last match.
    return call.SetIValue(FindLast(call.GetSValue(0), call.GetSValue(1)) + 1);
}

// A code that is no character (a surrogate half, or beyond the last code
// point) gives an empty text: it could not be written to any file or store.
int RunChar(CQEXFunctionCall& call)
{
    const int m = call.GetIValue(0);
    if (m <= 0)
        return call.Refuse(L"char函数的第一个参数必须大于0");
    if (m > 0x10FFFF || (m >= 0xD800 && m <= 0xDFFF))
        return call.SetSValue(std::wstring());
    return call.SetSValue(std::wstring(1, static_cast<wchar_t>(m)));
}

int RunExact(CQEXFunctionCall& call)
{
    return call.SetOValue(call.GetSValue(0) == call.GetSValue(1) ? 1 : 0);
}

int RunExactL(CQEXFunctionCall& call)
{
    // An empty second text is a prefix of every text, so exactl(t, "") gives 1. exactr works the
    // same way with suffixes.
    return call.SetOValue(call.GetSValue(0).starts_with(call.GetSValue(1)) ? 1 : 0);
}

int RunExactR(CQEXFunctionCall& call)
{
    return call.SetOValue(call.GetSValue(0).ends_with(call.GetSValue(1)) ? 1 : 0);
}

// Whether s and c name characters of t; out of range leaves t as it is.
bool InText(const std::wstring& t, int s, int c)
{
    // Only the start is checked against the length. A count that reaches past the end is cut short
    // by std::wstring, so delete("abcdef", 5, 10) gives "abcd".
    return s >= 1 && s <= Length(t) && c >= 1;
}

int RunDelete(CQEXFunctionCall& call)
{
    std::wstring t = call.GetSValue(0);
    const int s = call.GetIValue(1);
    const int c = call.GetIValue(2);
    if (InText(t, s, c))
        t.erase(s - 1, c);
    return call.SetSValue(t);
}

int RunReplace(CQEXFunctionCall& call)
{
    std::wstring t = call.GetSValue(0);
    const int s = call.GetIValue(1);
    const int c = call.GetIValue(2);
    if (InText(t, s, c))
        t.replace(s - 1, c, call.GetSValue(3));
    return call.SetSValue(t);
}

int RunReplace2(CQEXFunctionCall& call)
{
    std::wstring t = call.GetSValue(0);
    const std::wstring a = call.GetSValue(1);
    CMarks marks;
    // The opening mark is the first a in t. Only the enclosed text is replaced and the marks stay:
    // replace2("a[b]c", "[", "]", "X") gives "a[X]c". If either mark is missing, t is returned
    // unchanged.
    if (marks.Find(t, a, call.GetSValue(2), CStrUtil::Find(t, a)))
        t.replace(marks.m_nStart, marks.m_nEnd - marks.m_nStart, call.GetSValue(3));
    return call.SetSValue(t);
}

int RunTextOf(CQEXFunctionCall& call)
{
    return call.SetSValue(CQEXString::GetDoubleString(call.GetDValue(0), call.GetIValue(1)));
}

int RunRept(CQEXFunctionCall& call)
{
    const std::wstring t = call.GetSValue(0);
    const int c = call.GetIValue(1);
    // A count below 1 or an empty text gives the empty text before the length check, so rept("",
    // 1000000000) is not refused.
    if (c < 1 || t.empty())
        return call.SetSValue(std::wstring());
    // The product is taken in long long, so it cannot overflow before the check. A 1000-character
    // text repeated 2000 times would make 2,000,000 characters, above 1 << 20, and is refused.
    if (int refused = CQEXTextFunctions::CheckLength(call, static_cast<long long>(t.size()) * c))
        return refused;
    std::wstring text;
    text.reserve(t.size() * c);
    for (int i = 0; i < c; ++i)
        text += t;
    return call.SetSValue(text);
}

long long CountOccurrences(const std::wstring& t, const std::wstring& o)
{
    long long count = 0;
    // Each search resumes behind the previous hit, so hits never overlap: "aa" occurs twice in
    // "aaaa".
    for (int at = CStrUtil::Find(t, o); at >= 0; at = CStrUtil::Find(t, o, at + Length(o)))
        ++count;
    return count;
}

int RunSubstitute(CQEXFunctionCall& call)
{
    std::wstring t = call.GetSValue(0);
    const std::wstring o = call.GetSValue(1);
    const std::wstring n = call.GetSValue(2);
    // The length is predicted before any replacing, so an oversized result is refused without
    // being built. grown is negative when n is shorter than o. A 10-character t holding three "a",
    // with n "xyz", checks 10 + 3 × 2 = 16.
    const long long grown = CountOccurrences(t, o) * (static_cast<long long>(n.size()) - Length(o));
    if (int refused = CQEXTextFunctions::CheckLength(call, Length(t) + grown))
        return refused;
    CStrUtil::Replace(t, o, n);
    return call.SetSValue(t);
}

// A nested formula that fails leaves t as it was; only its own message box,
// when messages are shown, tells the user.
int RunStrCal(CQEXFunctionCall& call)
{
    const std::wstring t = call.GetSValue(0);
    std::wstring output;
    return call.SetSValue(call.Calculate(t, nullptr, output) == 0 ? output : t);
}

int RunCalReplace(CQEXFunctionCall& call)
{
    std::wstring t = call.GetSValue(0);
    const std::wstring a = call.GetSValue(1);
    int open = -1;
    if (int refused = FindOpening(call, t, a, call.GetIValue(4), L"strcal函数的第5个参数必须大于0",
                                  L"strcal函数的第5个参数必须小于或等于字符串长度", open))
        return refused;
    CMarks marks;
    if (!marks.Find(t, a, call.GetSValue(2), open))
        return call.SetSValue(t);
    // The enclosed text is copied out before t changes and is passed to Calculate with the formula
    // from argument 3. Argument 4 gives where the search for the opening mark starts.
    const std::wstring enclosed = t.substr(marks.m_nStart, marks.m_nEnd - marks.m_nStart);
    std::wstring output;
    if (call.Calculate(call.GetSValue(3), &enclosed, output) == 0)
        t.replace(marks.m_nStart, marks.m_nEnd - marks.m_nStart, output);
    return call.SetSValue(t);
}

// Each entry gives the name, the argument count, which is one past the highest argument index its
// routine reads, and the routine.
const CQEXFunctionEntry kTextFunctions[] = {
    {L"len", 1, RunLen},
    {L"atoi", 1, RunAtoi},
    {L"atof", 1, RunAtof},
    {L"china", 2, RunChina},
    {L"alpha", 2, RunAlpha},
    {L"strindex", 2, RunStrIndex},
    {L"left", 2, RunLeft},
    {L"right", 2, RunRight},
    {L"mid", 3, RunMid},
    {L"mid2", 3, RunMid2},
    {L"mid3", 4, RunMid3},
    {L"find", 3, RunFind},
    {L"findr", 2, RunFindR},
    {L"char", 1, RunChar},
    {L"upper", 1, RunText<Upper>},
    {L"lower", 1, RunText<Lower>},
    {L"triml", 1, RunText<TrimL>},
    {L"trimr", 1, RunText<TrimR>},
    {L"trimlr", 1, RunText<TrimLR>},
    {L"exact", 2, RunExact},
    {L"exactl", 2, RunExactL},
    {L"exactr", 2, RunExactR},
    {L"proper", 1, RunText<Proper>},
    {L"delete", 3, RunDelete},
    {L"replace", 4, RunReplace},
    {L"replace2", 4, RunReplace2},
    {L"text", 2, RunTextOf},
    {L"rept", 2, RunRept},
    {L"substitute", 3, RunSubstitute},
    {L"strcal", 1, RunStrCal},
    {L"calreplace", 5, RunCalReplace},
};
}

std::span<const CQEXFunctionEntry> CQEXTextFunctions::GetTable()
{
    return kTextFunctions;
}

int CQEXTextFunctions::CheckLength(CQEXFunctionCall& call, long long length)
{
    // A length equal to MaxTextLength is still allowed. The long long parameter takes products and
    // sums that would overflow int.
    if (length <= MaxTextLength)
        return 0;
    return call.Refuse(
        CStrUtil::Format(L"%s函数的结果不能超过%d个字符", call.GetName(), MaxTextLength));
}
