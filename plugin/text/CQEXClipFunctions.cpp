/*
 * Holds the three clipboard functions as table rows; each call reads the clipboard afresh and
 * passes the text to the static line helpers, which cut it at line feeds.
 */
#include <text/CQEXClipFunctions.h>

#include <text/CQEXFunctionCall.h>
#include <text/CQEXString.h>
#include <base/CStrUtil.h>

#include <algorithm>

namespace
{
// The clipboard text, or an empty text when it holds none.
std::wstring ClipText()
{
    std::wstring text;
    CQEXString::GetClipText(text);
    return text;
}

int RunClip(CQEXFunctionCall& call)
{
    return call.SetSValue(ClipText());
}

int RunClipCount(CQEXFunctionCall& call)
{
    return call.SetIValue(CQEXClipFunctions::Base_GetStringCount(ClipText()));
}

int RunClipIndex(CQEXFunctionCall& call)
{
    return call.SetSValue(CQEXClipFunctions::Base_GetStringIndex(ClipText(), call.GetIValue(0)));
}

const CQEXFunctionEntry kClipFunctions[] = {
    {L"clip", 0, RunClip},
    {L"clipcount", 0, RunClipCount},
    {L"clipindex", 1, RunClipIndex},
};
}

std::span<const CQEXFunctionEntry> CQEXClipFunctions::GetTable()
{
    return kClipFunctions;
}

int CQEXClipFunctions::Base_GetStringCount(const std::wstring& text)
{
    // The count is never 0, so the modulo in Base_GetStringIndex never divides by zero; "a\nb\n"
    // gives 3.
    return static_cast<int>(std::count(text.begin(), text.end(), L'\n')) + 1;
}

std::wstring CQEXClipFunctions::Base_GetStringIndex(const std::wstring& text, int n)
{
    if (n < 1)
        return std::wstring();
    // With 3 lines, n = 5 gives wanted (5 - 1) % 3 = 1, the second line. Since wanted is below the
    // count, each find in the loop meets a line feed.
    const int wanted = (n - 1) % Base_GetStringCount(text);
    size_t start = 0;
    for (int line = 0; line < wanted; ++line)
        start = text.find(L'\n', start) + 1;
    const size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    return CStrUtil::Trim(line);
}
