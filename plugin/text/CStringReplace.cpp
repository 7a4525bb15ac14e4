/*
 * Expands a template whose codes stand in braces into m_strOutput. For UserStringTemplate,
 * DoReplace instead takes one line of a list file in the temp folder. Otherwise it checks the
 * braces, and Expand copies the template while ReplaceCode turns each code into text. F, P and S
 * pick a stored text that the S, E, L, R, M and T parameters cut and change in case. Any other
 * code is computed over six counters and written according to V, D and L. A failure leaves
 * m_strOutput as it was, except in the list case.
 */
#include <text/CStringReplace.h>

#include <text/CGetValFromString.h>
#include <text/CMOTGetIndexString.h>
#include <base/CNumText.h>
#include <framework/CQEXMessageWnd.h>
#include <text/CQEXString.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <base/CTextFileReader.h>

#include <climits>

namespace
{
const wchar_t* const kMissingBrace = L"'{'找不到匹配的'}'，请检查后重试！";
const wchar_t* const kSyntaxError = L"以下语句中存在语法错误，请检查后重试！\n{";
const wchar_t* const kErrorCaption = L"语法错误";

// A value in double quotation marks is a marker; the marker is what they hold.
bool GetMarker(const std::wstring& value, std::wstring& marker)
{
    // At least two characters are needed, so a lone quotation mark is no marker, while two
    // quotation marks give the empty marker.
    if (value.size() < 2 || value.front() != L'"' || value.back() != L'"')
        return false;
    marker = value.substr(1, value.size() - 2);
    return true;
}

long long ReadCount(const std::wstring& value)
{
    return CNumText::ParseInt(value);
}

// S: n, or the position behind the marker's first occurrence.
void SetStart(const std::wstring& value, const std::wstring& text, long long,
              long long& start, long long&, long long&)
{
    std::wstring marker;
    if (!GetMarker(value, marker))
    {
        start = ReadCount(value);
        return;
    }
    const int pos = CStrUtil::Find(text, marker);
    // start counts the characters dropped from the front, and a marker that is not found drops
    // none. For "ab:cd" with the marker ":", it is found at 2, so start is 3, keeping "cd".
    start = pos < 0 ? 0 : pos + static_cast<long long>(marker.size());
}

// E: n, or everything from the marker's last occurrence on.
void SetEnd(const std::wstring& value, const std::wstring& text, long long len,
            long long&, long long& end, long long&)
{
    std::wstring marker;
    if (!GetMarker(value, marker))
    {
        end = ReadCount(value);
        return;
    }
    // end counts the characters dropped from the back. The empty marker is kept from rfind, which
    // would match it at the end. For "ab:cd:ef" with ":", end is 8 - 5 = 3, keeping "ab:cd".
    const size_t pos = marker.empty() ? std::wstring::npos : text.rfind(marker);
    end = pos == std::wstring::npos ? 0 : len - static_cast<long long>(pos);
}

// L: keep the first n characters.
void SetLeft(const std::wstring& value, const std::wstring&, long long len,
             long long&, long long& end, long long&)
{
    // L=2 on "abcdef" gives end 4, keeping "ab". An n above the length makes end negative, which
    // Clamp turns into 0.
    end = len - ReadCount(value);
}

// R: keep the last n characters.
void SetRight(const std::wstring& value, const std::wstring&, long long len,
              long long& start, long long&, long long&)
{
    start = len - ReadCount(value);
}

// M: a.b keeps b characters from the a-th on, a alone everything from it on.
// The value is read with a "0" in front, so that ".3" reads a as 0.
void SetMid(const std::wstring& value, const std::wstring&, long long len,
            long long& start, long long& end, long long&)
{
    const int dot = CStrUtil::Find(value, L'.');
    // M=2.3 on "abcdef" gives start 1 and end 6 - 1 - 3 = 2, keeping "bcd". M=3 gives start 2 and
    // end 0, keeping "cdef".
    const long long first = ReadCount(L"0" + (dot < 0 ? value : CStrUtil::Left(value, dot)));
    start = first - 1;
    end = dot < 0 ? 0 : len - (first - 1) - ReadCount(CStrUtil::Mid(value, dot + 1));
}

// T: 1 upper case, 2 lower case.
void SetCase(const std::wstring& value, const std::wstring&, long long,
             long long&, long long&, long long& caseMode)
{
    caseMode = ReadCount(value);
}

struct TextParamRow
{
    const wchar_t* m_szName;
    void (*m_pfnRead)(const std::wstring& value, const std::wstring& text, long long len,
                      long long& start, long long& end, long long& caseMode);
};

// Parameters apply in the order written, and each setter overwrites what it sets. So M after S
// replaces S's start, while L and R combine.
const TextParamRow kTextParams[] = {
    {L"S", SetStart}, {L"E", SetEnd}, {L"L", SetLeft},
    {L"R", SetRight}, {L"M", SetMid}, {L"T", SetCase},
};

struct NumberParamRow
{
    const wchar_t* m_szName;
    int m_nMin;
    int m_nMax;
    bool m_bDefaultForm;   // out of range: the default number form instead of unset
};

// Row order is the order of the fields in NumberSettings.
const NumberParamRow kNumberParams[] = {
    {L"V", 1, 2, false},
    {L"D", CMOTGetIndexString::StyleFirst, CMOTGetIndexString::StyleLast, true},
    {L"L", 0, 7, false},
    {L"A", 0, 1, false},
};

long long Clamp(long long count, long long len)
{
    // This keeps start and end between 0 and the text's length, so the erases in ApplyTextParams
    // stay within the text.
    if (count < 1)
        return 0;
    return count > len ? len : count;
}
}

BOOL CStringReplace::DoReplace()
{
    if (m_strTemplate == UserStringTemplate)
        return GetTempFileLine();
    // CheckBraces only catches a '}' that comes before its '{'. An unclosed '{' is reported later
    // by Expand.
    if (!CheckBraces(m_strTemplate))
        return FALSE;
    std::wstring result;
    if (!Expand(result))
        return FALSE;
    m_strOutput = result;
    return TRUE;
}

BOOL CStringReplace::Expand(std::wstring& result) const
{
    std::wstring rest = m_strTemplate;
    for (;;)
    {
        const int open = CStrUtil::Find(rest, L'{');
        // If there is no '{', or it is the last character, the rest is copied as is, including a
        // trailing '{'.
        if (open < 0 || open + 1 == static_cast<int>(rest.size()))
        {
            result += rest;
            return TRUE;
        }
        // A doubled '{' stands for one literal '{': "a{{b" gives "a{b".
        if (rest[open + 1] == L'{')
        {
            result += rest.substr(0, open + 1);
            rest.erase(0, open + 2);
            continue;
        }
        // The code ends at the first '}' behind its '{', so codes do not nest.
        const int close = CStrUtil::Find(rest, L'}', open + 1);
        if (close < 0)
        {
            ShowSyntaxError(kMissingBrace);
            return FALSE;
        }
        const std::wstring content = rest.substr(open + 1, close - open - 1);
        std::wstring value;
        if (!ReplaceCode(content, value))
        {
            // kSyntaxError ends with a newline and '{', so the box shows the faulty code in its
            // braces.
            ShowSyntaxError(kSyntaxError + content + L"}");
            return FALSE;
        }
        result += rest.substr(0, open) + value;
        rest.erase(0, close + 1);
    }
}

void CStringReplace::ShowSyntaxError(const std::wstring& text) const
{
    // Without a message window the error is silent, but the caller still gets FALSE.
    if (m_pMessageWnd != nullptr)
        m_pMessageWnd->MessageBox(text, kErrorCaption,
                                  CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
}

BOOL CStringReplace::CheckBraces(const std::wstring& text)
{
    int count = 0;
    for (wchar_t c : text)
    {
        if (c == L'{')
            ++count;
        else if (c == L'}' && --count < 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CStringReplace::ReplaceCode(const std::wstring& content, std::wstring& value) const
{
    // Upper-casing makes code and parameter names case-insensitive. The last semicolon separates
    // them: "S=1;F" gives the parameters "S=1" and the code "F". Content without a semicolon is
    // all code.
    const std::wstring upper = CStrUtil::Upper(content);
    const size_t semicolon = upper.rfind(L';');
    std::wstring params;
    std::wstring code = upper;
    if (semicolon != std::wstring::npos)
    {
        params = upper.substr(0, semicolon);
        code = upper.substr(semicolon + 1);
    }
    CStrUtil::Trim(code);
    if (code == L"F" || code == L"P" || code == L"S")
        return GetTextValue(code, params, value);
    return GetNumberValue(code, params, value);
}

BOOL CStringReplace::GetTextValue(const std::wstring& code, const std::wstring& params,
                                  std::wstring& value) const
{
    const std::wstring& text = code == L"F" ? m_strF : (code == L"P" ? m_strP : m_strS);
    std::vector<Param> pieces;
    TextSettings settings;
    if (!SplitParams(params, pieces) || !ReadTextParams(pieces, text, settings))
        return FALSE;
    value = ApplyTextParams(text, settings);
    return TRUE;
}

BOOL CStringReplace::GetNumberValue(const std::wstring& code, const std::wstring& params,
                                    std::wstring& value) const
{
    std::vector<Param> pieces;
    NumberSettings settings;
    if (!SplitParams(params, pieces) || !ReadNumberParams(pieces, settings))
        return FALSE;
    CGetValFromString calculator;
    // The code is an expression over these six counters. Any result other than CalOk fails the
    // whole code.
    calculator.SetVariables({{L"FC", double(m_nFC)}, {L"FI", double(m_nFI)},
                             {L"RC", double(m_nRC)}, {L"RI", double(m_nRI)},
                             {L"IC", double(m_nIC)}, {L"II", double(m_nII)}});
    double number = 0.0;
    if (calculator.GetValue(code, number) != CGetValFromString::CalOk)
        return FALSE;
    value = FormatNumber(GetDoubleString(number), settings);
    return TRUE;
}

BOOL CStringReplace::SplitParams(const std::wstring& params, std::vector<Param>& pieces)
{
    size_t from = 0;
    // The <= lets a last piece behind the final comma be read. Blank pieces are skipped, so
    // "S=1,,E=2" is accepted, but a piece without '=' fails. Each piece is split at its first '='.
    while (from <= params.size())
    {
        size_t comma = params.find(L',', from);
        if (comma == std::wstring::npos)
            comma = params.size();
        std::wstring piece = params.substr(from, comma - from);
        from = comma + 1;
        std::wstring trimmed = piece;
        if (CStrUtil::Trim(trimmed).empty())
            continue;
        const size_t equals = piece.find(L'=');
        if (equals == std::wstring::npos)
            return FALSE;
        pieces.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return TRUE;
}

BOOL CStringReplace::ReadTextParams(const std::vector<Param>& pieces, const std::wstring& value,
                                    TextSettings& settings)
{
    const long long len = static_cast<long long>(value.size());
    for (const Param& piece : pieces)
    {
        const TextParamRow* found = nullptr;
        for (const TextParamRow& row : kTextParams)
            if (piece.first == row.m_szName)
                found = &row;
        // An unknown name fails the whole code instead of being ignored.
        if (found == nullptr)
            return FALSE;
        found->m_pfnRead(piece.second, value, len, settings.m_nStart, settings.m_nEnd,
                         settings.m_nCase);
    }
    if (settings.m_nCase < 0 || settings.m_nCase > 2)
        settings.m_nCase = 0;
    settings.m_nStart = Clamp(settings.m_nStart, len);
    settings.m_nEnd = Clamp(settings.m_nEnd, len);
    return TRUE;
}

BOOL CStringReplace::ReadNumberParams(const std::vector<Param>& pieces,
                                      NumberSettings& settings) const
{
    int* const fields[] = {&settings.m_nV, &settings.m_nD, &settings.m_nL, &settings.m_nA};
    for (const Param& piece : pieces)
    {
        size_t row = 0;
        while (row < std::size(kNumberParams) && piece.first != kNumberParams[row].m_szName)
            ++row;
        if (row == std::size(kNumberParams))
            return FALSE;
        const NumberParamRow& rule = kNumberParams[row];
        const int number = CNumText::ParseInt(piece.second);
        const bool valid = number >= rule.m_nMin && number <= rule.m_nMax;
        *fields[row] = valid ? number : (rule.m_bDefaultForm ? m_nDefaultForm : NumberSettings::Unset);
    }
    return TRUE;
}

std::wstring CStringReplace::ApplyTextParams(std::wstring value, TextSettings settings)
{
    if (settings.m_nCase == 1)
        CStrUtil::MakeUpper(value);
    else if (settings.m_nCase == 2)
        CStrUtil::MakeLower(value);
    // Case is changed first, then start characters are dropped. An end that reaches the remaining
    // length leaves nothing: "abcdef" with start 4 and end 2 gives the empty text.
    value.erase(0, static_cast<size_t>(settings.m_nStart));
    if (settings.m_nEnd >= static_cast<long long>(value.size()))
        return std::wstring();
    value.erase(value.size() - static_cast<size_t>(settings.m_nEnd));
    return value;
}

std::wstring CStringReplace::FormatNumber(const std::wstring& text,
                                          const NumberSettings& settings) const
{
    int form = settings.m_nV;
    if (form == NumberSettings::Unset)
        form = CStrUtil::Find(text, L'.') >= 0 ? 2 : 1;
    if (form == 2)
        return CNumText::FormatFixed(CNumText::ParseDouble(text), 2);
    const int style = settings.m_nD == NumberSettings::Unset ? m_nDefaultForm : settings.m_nD;
    const int width = settings.m_nL == NumberSettings::Unset ? m_nDefaultWidth : settings.m_nL;
    const int number = CNumText::ParseInt(text);
    // The index is the number minus one; the smallest int has no smaller one.
    const int index = number == INT_MIN ? INT_MIN : number - 1;
    std::wstring result = text;
    CMOTGetIndexString writer;
    writer.GetIndexString(style, index, width, result);
    return result;
}

std::wstring CStringReplace::GetDoubleString(double value)
{
    return CQEXString::GetDoubleString(value, -7);
}

BOOL CStringReplace::GetTempFileLine()
{
    std::wstring folder;
    std::vector<std::wstring> lines;
    if (!GetTempPath(folder) || !ReadListLines(folder + UserStringFile, lines) || lines.empty())
    {
        // On failure the output becomes ErrorOutput instead of staying unchanged.
        m_strOutput = ErrorOutput;
        return FALSE;
    }
    // A m_nStringCounter of 1 picks m_nFI, and any other value picks m_nRI.
    const long long counter = m_nStringCounter == 1 ? m_nFI : m_nRI;
    // The list repeats; a counter below 1 takes no entry.
    const long long index = (counter - 1) % static_cast<long long>(lines.size());
    // With three lines, counter 5 gives 4 % 3 = 1, the second line. Counter 0 gives -1, which
    // takes the empty text.
    std::wstring line = index < 0 ? std::wstring() : lines[static_cast<size_t>(index)];
    if (!line.empty())
        line.pop_back();
    m_strOutput = line;
    return TRUE;
}

// The entries up to the first empty line, each trimmed. A file that cannot be
// read to that point (missing, not a regular file, not GBK text) fails.
BOOL CStringReplace::ReadListLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    CTextFileReader reader;
    if (reader.Open(path, false) != CTextFileReader::Ok)
        return FALSE;
    std::wstring line;
    while (reader.ReadLine(line))
    {
        if (CStrUtil::Trim(line).empty())
            return TRUE;
        lines.push_back(line);
    }
    // Reaching the end without an empty line succeeds only if the reader stopped without an error.
    return reader.GetStatus() == CTextFileReader::Ok;
}

BOOL CStringReplace::GetTempPath(std::wstring& folder)
{
    std::wstring error;
    if (!CTempFolder::Get(folder, error))
        return FALSE;
    // The separator lets UserStringFile be appended directly. The error text from CTempFolder is
    // dropped.
    folder += L'/';
    return TRUE;
}
