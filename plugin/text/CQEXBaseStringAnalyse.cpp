/*
 * Evaluates a formula given as text by rewriting it into a flat list of cells, then computing the
 * last cell. DoAnalyse removes spaces outside quoted literals. It replaces each innermost bracket
 * or call with the name of a new cell, then replaces each operator and its two operands with
 * another cell, pass by pass in kOperatorPasses order, until one token remains. Cells refer to
 * their operands by index into m_arrVar, which only grows during a run and starts as a copy of the
 * variables in m_arrVariable. FinishFun then evaluates the last cell through its operands.
 * Function names go first to the GetExtendFunValue hook, then to the built-in tables. An error
 * stores its text in m_strError and returns a code other than AnalyseOk.
 */
#include <text/CQEXBaseStringAnalyse.h>

#include <text/CQEXClipFunctions.h>
#include <text/CQEXFileFunctions.h>
#include <text/CQEXFunctionCall.h>
#include <text/CQEXFunctionEntry.h>
#include <text/CQEXMathFunctions.h>
#include <framework/CQEXMessageWnd.h>
#include <text/CQEXSteelFunctions.h>
#include <text/CQEXString.h>
#include <text/CQEXTextFunctions.h>
#include <text/CQEXTimeFunctions.h>
#include <base/CStrUtil.h>

#include <cmath>
#include <span>

namespace
{
const wchar_t* const kDefaultErrorTitle = L"紫檀木基本类库";

// Operator passes, strongest first; operators of one pass group from the left.
const wchar_t* const kOperatorPasses[] = {L"^", L"*/", L"+-&", L"><=!"};

// The characters that end an operand. "^" and "!" are operators but not
// delimiters, so an operand runs over them (2^3^2 fails as a constant).
bool IsOperateCode(wchar_t c)
{
    return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'&' || c == L'=' || c == L'>'
        || c == L'<';
}

// Empty text counts as not digits, so an empty token never becomes an int.
bool IsDigits(const std::wstring& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!CStrUtil::IsDigit(c))
            return false;
    return true;
}

int Length(const std::wstring& text)
{
    return static_cast<int>(text.size());
}
}

CQEXBaseStringAnalyse::CQEXBaseStringAnalyse() : m_strErrorTitle(kDefaultErrorTitle)
{
}

CQEXBaseStringAnalyse::~CQEXBaseStringAnalyse() = default;

// Resets the per-run state, including the message window and the error title. The named variables
// survive unless clearVariables is nonzero, so one analyser can run several formulas over the same
// variables.
void CQEXBaseStringAnalyse::InitParam(int clearVariables)
{
    m_strInput.clear();
    m_strError.clear();
    m_nShowError = 0;
    m_pMessageWnd = nullptr;
    m_strErrorTitle = kDefaultErrorTitle;
    m_arrVar.clear();
    if (clearVariables)
        m_arrVariable.clear();
}

void CQEXBaseStringAnalyse::SetInputString(const std::wstring& input)
{
    // Drops exactly one leading equals sign: "=1+2" becomes "1+2", while "==1" keeps "=1".
    m_strInput = (!input.empty() && input[0] == L'=') ? input.substr(1) : input;
}

std::wstring CQEXBaseStringAnalyse::GetInputString() const
{
    return m_strInput;
}

int CQEXBaseStringAnalyse::InputStringIsEmpty() const
{
    return m_strInput.empty() ? 1 : 0;
}

void CQEXBaseStringAnalyse::SetShowErrorInfo(int show)
{
    m_nShowError = show;
}

int CQEXBaseStringAnalyse::GetShowErrorInfo() const
{
    return m_nShowError;
}

void CQEXBaseStringAnalyse::SetMessageWnd(CQEXMessageWnd* const& wnd)
{
    m_pMessageWnd = wnd;
}

CQEXMessageWnd* CQEXBaseStringAnalyse::GetMessageWnd() const
{
    return m_pMessageWnd;
}

void CQEXBaseStringAnalyse::SetErrorTitle(const std::wstring& title)
{
    m_strErrorTitle = title;
}

std::wstring CQEXBaseStringAnalyse::GetErrorTitle() const
{
    return m_strErrorTitle;
}

std::wstring CQEXBaseStringAnalyse::GetOutputString() const
{
    return m_strOutput;
}

int CQEXBaseStringAnalyse::GetOutputType() const
{
    return m_nOutputType;
}

std::wstring CQEXBaseStringAnalyse::GetAnalyseErrorInfo() const
{
    return m_strError;
}

void CQEXBaseStringAnalyse::ShowLastError()
{
    ShowMessage(m_strError);
}

std::wstring CQEXBaseStringAnalyse::GetDoubleString(double value, int digits)
{
    return CQEXString::GetDoubleString(value, digits);
}

// ---- whole analysis --------------------------------------------------------

int CQEXBaseStringAnalyse::DoAnalyse()
{
    // Each run starts from a fresh copy of the variables, so cells built by an earlier run never
    // carry over. The depth counter starts at m_nBaseDepth.
    m_arrVar = m_arrVariable;
    m_nDepth = m_nBaseDepth;
    if (m_strInput.empty())
    {
        SetLastErrorInfo(L"用户输入的表达式为空");
        return ErrorEmptyInput;
    }
    std::wstring text = m_strInput;
    // The three reductions leave text as a single token: a constant, a literal or a cell name. For
    // "2*(1+3)", the bracket becomes SFV3 at index 2, and the product becomes SFV5 at index 4.
    int result = DoWithSpace(text);
    if (result == AnalyseOk)
        result = DoWithBracket(text);
    if (result == AnalyseOk)
        result = CalChildString(text);
    if (result != AnalyseOk)
        return result;
    // Input that was only a constant or a name built no cell during the passes, so the token is
    // looked up or added here.
    if (!text.empty())
    {
        int index = AddToVarList(text);
        if (index < 0)
            return ErrorToken;
        // The result is always the last cell.
        if (index != static_cast<int>(m_arrVar.size()) - 1)
        {
            // The cell is copied out before push_back, because growing the vector may move its
            // elements. For input "x", where x is the first of three variables, cell 0 is copied
            // to index 3.
            const CQEXOperateVar result = m_arrVar[index];
            m_arrVar.push_back(result);
        }
    }
    // Reached with empty text, such as input made only of spaces. Then the last variable, if any,
    // is what gets evaluated.
    if (m_arrVar.empty())
        return NothingToEvaluate;
    // Evaluates the result cell, and through it every cell it depends on.
    result = FinishFun(m_arrVar.back());
    if (result != AnalyseOk)
        return result;
    WriteOutput(m_arrVar.back());
    return AnalyseOk;
}

void CQEXBaseStringAnalyse::WriteOutput(const CQEXOperateVar& cell)
{
    // String results are put back in quotation marks. A cell of any other type, such as TypeNone,
    // gives empty output, and m_nOutputType still records that type.
    switch (cell.m_nType)
    {
    case CQEXOperateVar::TypeString: m_strOutput = L"\"" + cell.m_strValue + L"\""; break;
    case CQEXOperateVar::TypeInt: m_strOutput = std::to_wstring(cell.m_nValue); break;
    case CQEXOperateVar::TypeDouble: m_strOutput = GetDoubleString(cell.m_dValue, -7); break;
    case CQEXOperateVar::TypeBool: m_strOutput = cell.m_nValue != 0 ? L"TRUE" : L"FALSE"; break;
    default: m_strOutput.clear(); break;
    }
    m_nOutputType = cell.m_nType;
}

// ---- errors ----------------------------------------------------------------

void CQEXBaseStringAnalyse::SetLastErrorInfo(const std::wstring& text)
{
    // The text is always kept for GetAnalyseErrorInfo. A message box appears only when the show
    // flag is set and a window is present.
    m_strError = text;
    if (m_nShowError)
        ShowMessage(text);
}

void CQEXBaseStringAnalyse::ShowMessage(const std::wstring& text)
{
    // With no window set through SetMessageWnd, nothing is shown, and ShowLastError shows nothing
    // either.
    if (m_pMessageWnd)
        m_pMessageWnd->MessageBox(text, m_strErrorTitle,
                                  CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
}

BOOL CQEXBaseStringAnalyse::CheckParamSize(const std::wstring& name, int given, int expected)
{
    // On a mismatch, the error text records both the expected and the given count. Callers turn
    // FALSE into ErrorParamCount.
    if (given == expected)
        return TRUE;
    SetLastErrorInfo(CStrUtil::Format(L"函数%s的形参个数应该为%d个,当前指定的个数是%d", name,
                                      expected, given));
    return FALSE;
}

int CQEXBaseStringAnalyse::ReportAtLeastOne(const std::wstring& name)
{
    SetLastErrorInfo(CStrUtil::Format(L"函数%s的形参个数至少1个,当前指定的个数是0个", name));
    return ErrorParamCount;
}

// ---- cell access -------------------------------------------------------------

CQEXOperateVar* CQEXBaseStringAnalyse::GetCell(int index)
{
    // Every access by index goes through this check, so a bad parameter index yields null rather
    // than a read outside the list.
    if (index < 0 || index >= static_cast<int>(m_arrVar.size()))
        return nullptr;
    return &m_arrVar[index];
}

int CQEXBaseStringAnalyse::GetIValue(int& out, int index)
{
    const CQEXOperateVar* cell = GetCell(index);
    // A bad index zeroes the output and returns -1. The conversion to the requested type is done
    // by the cell's own getter.
    out = cell ? cell->GetIValue() : 0;
    return cell ? 0 : -1;
}

int CQEXBaseStringAnalyse::GetDValue(double& out, int index)
{
    const CQEXOperateVar* cell = GetCell(index);
    out = cell ? cell->GetDValue() : 0.0;
    return cell ? 0 : -1;
}

int CQEXBaseStringAnalyse::GetOValue(int& out, int index)
{
    const CQEXOperateVar* cell = GetCell(index);
    out = cell ? cell->GetOValue() : 0;
    return cell ? 0 : -1;
}

std::wstring CQEXBaseStringAnalyse::GetSValue(int index)
{
    const CQEXOperateVar* cell = GetCell(index);
    return cell ? cell->GetSValue() : std::wstring();
}

// ---- literals and searches outside them ----------------------------------------

int CQEXBaseStringAnalyse::GetStringMark(int& start, int& end, const std::wstring& text, int from,
                                         int to)
{
    start = -1;
    end = -1;
    const int first = from > 0 ? from : 0;
    // A negative from starts the search at 0, and a to outside the text means the text's end. The
    // search covers [first, last).
    const int last = (to >= 0 && to < Length(text)) ? to : Length(text);
    int i = first;
    while (i < last && text[i] != L'"')
        ++i;
    // Finding no quotation mark in range is not an error; start and end stay -1.
    if (i >= last)
        return AnalyseOk;
    start = i;
    // Two quotation marks in a row inside a literal stand for one and do
    // not close it.
    for (i = start + 1; i < last; ++i)
    {
        if (text[i] != L'"')
            continue;
        // A quotation mark at the range end always closes the literal. In "a""b" written with
        // outer quotes, the marks at 2 and 3 pair up, and the one at 5 closes, giving start 0 and
        // end 5.
        if (i == last - 1 || text[i + 1] != L'"')
        {
            end = i;
            return AnalyseOk;
        }
        ++i;
    }
    // A literal still open at the range end fails the whole analysis.
    SetLastErrorInfo(L"引号不匹配");
    return ErrorQuote;
}

// The piece of text from at up to the next literal (or up to last); next is
// the position behind that literal, -1 when no literal follows. Walking the
// pieces visits every character outside literals once.
int CQEXBaseStringAnalyse::GetNextPiece(const std::wstring& text, int at, int last, int& pieceEnd,
                                        int& next)
{
    int start = -1;
    int end = -1;
    int result = GetStringMark(start, end, text, at, last);
    pieceEnd = start < 0 ? last : start;
    next = start < 0 ? -1 : end + 1;
    return result;
}

int CQEXBaseStringAnalyse::FindOutside(const std::wstring& text, const std::wstring& chars, int from,
                                       int to, int& pos)
{
    pos = -1;
    const int last = (to >= 0 && to < Length(text)) ? to : Length(text);
    // Walks piece by piece from from up to to, skipping literal bodies, and stops at the first
    // character that appears in chars. pos stays -1 when there is none, and a negative from finds
    // nothing.
    for (int at = from; at >= 0 && at < last;)
    {
        int pieceEnd = -1;
        int next = -1;
        int result = GetNextPiece(text, at, last, pieceEnd, next);
        if (result != AnalyseOk)
            return result;
        for (int i = at; i < pieceEnd; ++i)
        {
            if (chars.find(text[i]) != std::wstring::npos)
            {
                pos = i;
                return AnalyseOk;
            }
        }
        at = next;
    }
    return AnalyseOk;
}

int CQEXBaseStringAnalyse::FindLastOutside(const std::wstring& text, wchar_t c, int to, int& pos)
{
    pos = -1;
    // Always scans from the text's start, up to but not including to, overwriting pos on each
    // match so it ends on the last one. DoWithBracket passes a closing bracket's position here to
    // get the nearest opening bracket in front of it.
    const int last = (to >= 0 && to < Length(text)) ? to : Length(text);
    for (int at = 0; at >= 0 && at < last;)
    {
        int pieceEnd = -1;
        int next = -1;
        int result = GetNextPiece(text, at, last, pieceEnd, next);
        if (result != AnalyseOk)
            return result;
        for (int i = at; i < pieceEnd; ++i)
            if (text[i] == c)
                pos = i;
        at = next;
    }
    return AnalyseOk;
}

// ---- reduction -----------------------------------------------------------------

int CQEXBaseStringAnalyse::DoWithSpace(std::wstring& text)
{
    // Spaces inside literals are kept: a & " b " becomes a&" b ". Each literal is appended whole,
    // with its quotation marks.
    std::wstring reduced;
    for (int at = 0; at >= 0 && at < Length(text);)
    {
        int pieceEnd = -1;
        int next = -1;
        int result = GetNextPiece(text, at, Length(text), pieceEnd, next);
        if (result != AnalyseOk)
            return result;
        for (int i = at; i < pieceEnd; ++i)
            if (text[i] != L' ')
                reduced += text[i];
        // next is past pieceEnd only when a literal follows. After the last piece, next is -1,
        // which ends the loop.
        if (next > pieceEnd)
            reduced.append(text, pieceEnd, next - pieceEnd);
        at = next;
    }
    text = reduced;
    return AnalyseOk;
}

int CQEXBaseStringAnalyse::DoWithBracket(std::wstring& text)
{
    for (;;)
    {
        int close = -1;
        // The first closing bracket outside literals and the last opening bracket before it form
        // an innermost pair. Their content holds no brackets and can be reduced on its own.
        int result = FindOutside(text, L")", 0, -1, close);
        if (result != AnalyseOk)
            return result;
        if (close < 0)
            return AnalyseOk;
        int open = -1;
        result = FindLastOutside(text, L'(', close, open);
        if (result != AnalyseOk)
            return result;
        // A closing bracket with no opening bracket in front of it.
        if (open < 0)
        {
            SetLastErrorInfo(L"括号不匹配");
            return ErrorBracket;
        }
        // Each round replaces one pair, so the loop ends once no closing bracket remains outside
        // literals.
        result = ReduceBracket(text, open, close);
        if (result != AnalyseOk)
            return result;
    }
}

// A letter-led word right in front of the bracket makes it a call; anything
// else is a plain bracket whose reduced content takes its place.
int CQEXBaseStringAnalyse::ReduceBracket(std::wstring& text, int open, int close)
{
    std::wstring inner = text.substr(open + 1, close - open - 1);
    int wordStart = open;
    // Walks back over letters and digits. In "2+max(1,3)" the word is max, so this is a call. In
    // "2*(1+3)" the character before the bracket is *, so the bracket is plain.
    while (wordStart > 0 && (CStrUtil::IsLetter(text[wordStart - 1]) || CStrUtil::IsDigit(text[wordStart - 1])))
        --wordStart;
    // The word must begin with a letter; a run of characters that starts with a digit is not taken
    // as a function name.
    if (wordStart < open && CStrUtil::IsLetter(text[wordStart]))
    {
        std::wstring cellName;
        // Inner brackets were already reduced, so inner holds only names, constants, literals and
        // operators. Its commas therefore split the arguments of this call alone.
        int result = GetFunValue(cellName, text.substr(wordStart, open - wordStart), inner);
        if (result != AnalyseOk)
            return result;
        // The word, both brackets and the arguments are all replaced by the new cell's name.
        text.replace(wordStart, close - wordStart + 1, cellName);
        return AnalyseOk;
    }
    int result = CalChildString(inner);
    if (result != AnalyseOk)
        return result;
    // The content, now a single token, replaces the bracket pair and everything between.
    text.replace(open, close - open + 1, inner);
    return AnalyseOk;
}

// Works in place. text ends as the name of the last cell built, or stays unchanged when it holds
// no operator.
int CQEXBaseStringAnalyse::CalChildString(std::wstring& text)
{
    // Only a sign at the very start is a sign: -5 reads as 0-5.
    if (!text.empty() && text[0] == L'+')
        text.erase(0, 1);
    else if (!text.empty() && text[0] == L'-')
        text.insert(0, 1, L'0');
    // Each pass keeps taking the leftmost operator of its set until none is left. In "2-3+4", 2-3
    // becomes a cell first, then 4 is added to it.
    for (const wchar_t* pass : kOperatorPasses)
    {
        for (;;)
        {
            int p = -1;
            int result = FindOutside(text, pass, 0, -1, p);
            if (result != AnalyseOk)
                return result;
            if (p < 0)
                break;
            result = ReduceOperator(text, p);
            if (result != AnalyseOk)
                return result;
        }
    }
    return AnalyseOk;
}

int CQEXBaseStringAnalyse::ReduceOperator(std::wstring& text, int p)
{
    int end = -1;
    // The right operand is found first, then the left. The span [start, end) covering both
    // operands and the operator gets the new cell's name. With cells 0 to 2 present, "SFV3*2+1"
    // with p at 4 becomes "SFV5+1".
    int result = GetRightOperand(text, p, end);
    int start = -1;
    if (result == AnalyseOk)
        result = GetLeftOperand(text, p, start);
    std::wstring cellName;
    if (result == AnalyseOk)
        result = AddOperate(cellName, text.substr(start, p - start), text[p],
                            text.substr(p + 1, end - p - 1));
    if (result == AnalyseOk)
        text.replace(start, end - start, cellName);
    return result;
}

int CQEXBaseStringAnalyse::CheckOperand(const std::wstring& operand)
{
    // Operands that begin with a letter are names, resolved later by AddToVarList. Anything else
    // must pass CheckConst as a number.
    if (CStrUtil::IsLetter(operand[0]) || CheckConst(operand))
        return AnalyseOk;
    SetLastErrorInfo(L"常量错误");
    return ErrorConst;
}

// end: one past the right operand.
int CQEXBaseStringAnalyse::GetRightOperand(const std::wstring& text, int p, int& end)
{
    if (p == Length(text) - 1)
    {
        SetLastErrorInfo(L"运算符号后面没有参数");
        return ErrorOperand;
    }
    // A right operand that opens with a quotation mark runs to the literal's closing mark, so
    // operators inside the literal are skipped.
    if (text[p + 1] == L'"')
    {
        int start = -1;
        int close = -1;
        int result = GetStringMark(start, close, text, p + 1, -1);
        end = close + 1;
        return result;
    }
    int i = p + 1;
    for (; i < Length(text) && !IsOperateCode(text[i]); ++i)
    {
        if (text[i] == L'"')
        {
            SetLastErrorInfo(L"运算符号后面参数中出现意外引号");
            return ErrorOperand;
        }
    }
    // An operator directly after this one, as in "2*-3", leaves no operand. "2*(-3)" works,
    // because the bracket content is read as 0-3.
    if (i == p + 1)
    {
        SetLastErrorInfo(L"出现连续运算符号或运算符号后面没有参数");
        return ErrorOperand;
    }
    end = i;
    return CheckOperand(text.substr(p + 1, i - p - 1));
}

int CQEXBaseStringAnalyse::GetLeftOperand(const std::wstring& text, int p, int& start)
{
    start = -1;
    if (p == 0)
    {
        SetLastErrorInfo(L"运算符号前面没有参数");
        return ErrorOperand;
    }
    // A left operand that ends with a quotation mark is a literal. Its start is found by walking
    // literals forward from the text's start, so doubled marks pair up the way GetStringMark reads
    // them.
    if (text[p - 1] == L'"')
    {
        // The last literal that ends in front of the operator.
        for (int at = 0;;)
        {
            int open = -1;
            int close = -1;
            int result = GetStringMark(open, close, text, at, p);
            if (result != AnalyseOk)
                return result;
            // start holds the last literal found before p. For "a"&"b" with p at 3, that start is
            // 0.
            if (open < 0 && start >= 0)
                return AnalyseOk;
            if (open < 0)
            {
                SetLastErrorInfo(L"运算符号前面参数中出现意外引号");
                return ErrorOperand;
            }
            start = open;
            at = close + 1;
        }
    }
    int i = p - 1;
    for (; i >= 0 && !IsOperateCode(text[i]); --i)
    {
        if (text[i] == L'"')
        {
            SetLastErrorInfo(L"运算符号前面参数中出现意外引号");
            return ErrorOperand;
        }
    }
    // The operand starts right after the delimiter the backward scan stopped on, or at 0 if it
    // reached the text's start.
    start = i + 1;
    if (start == p)
    {
        SetLastErrorInfo(L"出现连续运算符号或运算符号前面没有参数");
        return ErrorOperand;
    }
    return CheckOperand(text.substr(start, p - start));
}

int CQEXBaseStringAnalyse::AddOperate(std::wstring& cellName, const std::wstring& left, wchar_t op,
                                      const std::wstring& right)
{
    // Both operands become cell indices, left first. FinishOperate relies on this order when it
    // follows left operands.
    int leftIndex = AddToVarList(left);
    if (leftIndex < 0)
        return ErrorToken;
    int rightIndex = AddToVarList(right);
    if (rightIndex < 0)
        return ErrorToken;
    CQEXOperateVar cell;
    // The name is taken before the push. With cells 0 and 1 present, the operator cell is named
    // SFV3 and lands at index 2.
    cell.m_strName = GetNewOperateName();
    cell.m_strOperate = std::wstring(1, op);
    cell.AddParamIndex(leftIndex);
    cell.AddParamIndex(rightIndex);
    m_arrVar.push_back(cell);
    cellName = cell.m_strName;
    return AnalyseOk;
}

std::wstring CQEXBaseStringAnalyse::GetNewOperateName() const
{
    // Names follow the list size, which only grows during a run. So each name made here is new,
    // and SFVn sits at index n-1.
    return L"SFV" + std::to_wstring(m_arrVar.size() + 1);
}

BOOL CQEXBaseStringAnalyse::CheckConst(const std::wstring& text)
{
    if (text.empty())
        return FALSE;
    wchar_t first = text[0];
    // Accepts one optional leading sign or decimal point, then digits, with at most one point in
    // all. "-1.5" and ".5" pass; "1.2.3" and "1e3" fail.
    if (!CStrUtil::IsDigit(first) && first != L'.' && first != L'+' && first != L'-')
        return FALSE;
    int points = first == L'.' ? 1 : 0;
    for (size_t i = 1; i < text.size(); ++i)
    {
        if (text[i] == L'.')
            ++points;
        else if (!CStrUtil::IsDigit(text[i]))
            return FALSE;
    }
    return points <= 1;
}

int CQEXBaseStringAnalyse::AddToVarList(const std::wstring& token)
{
    // The name lookup comes first, so a token naming a variable or an earlier cell resolves to
    // that cell and builds nothing. Cells created below are given no name.
    if (!token.empty())
    {
        for (size_t i = 0; i < m_arrVar.size(); ++i)
            if (m_arrVar[i].m_strName == token)
                return static_cast<int>(i);
    }
    if (token.empty())
    {
        SetLastErrorInfo(L"常量或变量为空错误");
        return -1;
    }
    CQEXOperateVar cell;
    // Quoted text keeps what lies between the outer marks. Digits alone make an int and other
    // numbers make a double: "3" becomes TypeInt 3, while "3.0" becomes TypeDouble.
    if (token.size() >= 2 && token.front() == L'"' && token.back() == L'"')
    {
        cell.m_nType = CQEXOperateVar::TypeString;
        cell.m_strValue = token.substr(1, token.size() - 2);
    }
    else if (IsDigits(token))
    {
        cell.m_nType = CQEXOperateVar::TypeInt;
        cell.m_nValue = CQEXString::GetFIntValue(token, 0);
    }
    else if (CheckConst(token))
    {
        cell.m_nType = CQEXOperateVar::TypeDouble;
        cell.m_dValue = CQEXString::GetFDoubleValue(token, 0);
    }
    else if (CStrUtil::EqualNoCase(token, L"TRUE") || CStrUtil::EqualNoCase(token, L"FALSE"))
    {
        cell.m_nType = CQEXOperateVar::TypeBool;
        cell.m_nValue = CStrUtil::EqualNoCase(token, L"TRUE") ? 1 : 0;
    }
    else
    {
        // Any other token, such as an unknown name, fails the analysis.
        SetLastErrorInfo(CStrUtil::Format(L"变量或常量%s错误", token));
        return -1;
    }
    m_arrVar.push_back(cell);
    return static_cast<int>(m_arrVar.size()) - 1;
}

// ---- function calls --------------------------------------------------------------

int CQEXBaseStringAnalyse::GetFunValue(std::wstring& cellName, const std::wstring& funName,
                                       const std::wstring& argText)
{
    std::vector<std::wstring> args;
    // Splits on commas outside literals and reduces each argument to one token with the operator
    // passes. The call cell then takes those tokens as its parameters.
    int result = SplitArguments(funName, argText, args);
    for (size_t i = 0; result == AnalyseOk && i < args.size(); ++i)
        result = CalChildString(args[i]);
    if (result != AnalyseOk)
        return result;
    return AddFunValue(cellName, funName, args);
}

int CQEXBaseStringAnalyse::SplitArguments(const std::wstring& funName, const std::wstring& argText,
                                          std::vector<std::wstring>& args)
{
    std::vector<int> commas;
    for (int from = 0;;)
    {
        int comma = -1;
        int result = FindOutside(argText, L",", from, -1, comma);
        if (result != AnalyseOk)
            return result;
        if (comma < 0)
            break;
        commas.push_back(comma);
        from = comma + 1;
    }
    // A comma at either end is rejected. An empty argument in the middle, as in max(1,,2), fails
    // later in AddToVarList.
    if (!commas.empty() && (commas.front() == 0 || commas.back() == Length(argText) - 1))
    {
        SetLastErrorInfo(CStrUtil::Format(L"函数%s参数错误", funName));
        return ErrorParamValue;
    }
    int pieceStart = 0;
    for (int comma : commas)
    {
        args.push_back(argText.substr(pieceStart, comma - pieceStart));
        pieceStart = comma + 1;
    }
    // An empty tail is no argument, so pi() has none.
    if (pieceStart < Length(argText))
        args.push_back(argText.substr(pieceStart));
    return AnalyseOk;
}

int CQEXBaseStringAnalyse::AddFunValue(std::wstring& cellName, const std::wstring& funName,
                                       const std::vector<std::wstring>& args)
{
    CQEXOperateVar cell;
    cell.m_strName = GetNewOperateName();
    cell.m_strOperate = funName;
    for (const std::wstring& arg : args)
    {
        // Each argument is already a single token, so it maps to exactly one cell index.
        int index = AddToVarList(arg);
        if (index < 0)
            return ErrorToken;
        cell.AddParamIndex(index);
    }
    m_arrVar.push_back(cell);
    cellName = cell.m_strName;
    return AnalyseOk;
}

// ---- evaluation ----------------------------------------------------------------

int CQEXBaseStringAnalyse::FinishFun(CQEXOperateVar& cell)
{
    // Constants and variables are computed; so is a cell already evaluated
    // in this run (a formula may name a cell twice), which keeps every cell
    // evaluated at most once.
    if (cell.m_strOperate.empty() || cell.m_nType != CQEXOperateVar::TypeNone)
        return AnalyseOk;
    // m_nDepth rises on entry to each operator or function cell and falls on return, so MaxDepth
    // bounds how deep the evaluation recurses.
    if (m_nDepth >= MaxDepth)
    {
        SetLastErrorInfo(CStrUtil::Format(L"表达式嵌套层数超过%d层", MaxDepth));
        return ErrorTooDeep;
    }
    ++m_nDepth;
    int result = cell.IsOperate() ? FinishOperate(cell) : FinishFunction(cell);
    --m_nDepth;
    return result;
}

// Cells are only ever appended, so the reference stays valid while the
// operands (which lie in front of it) are evaluated.
int CQEXBaseStringAnalyse::FinishParam(CQEXOperateVar& cell, int position)
{
    // cell[position] is the parameter's index in m_arrVar. An index outside the list gives
    // NothingToEvaluate.
    CQEXOperateVar* param = GetCell(cell[position]);
    return param ? FinishFun(*param) : NothingToEvaluate;
}

// Every argument in order, up to the first that fails.
int CQEXBaseStringAnalyse::FinishParams(CQEXOperateVar& cell)
{
    for (int i = 0; i < cell.GetParamSize(); ++i)
    {
        int result = FinishParam(cell, i);
        if (result != AnalyseOk)
            return result;
    }
    return AnalyseOk;
}

// Operators in a row ("1+1+...+1") form a chain through their left
// operands. The chain is evaluated from its far end at this one level, so
// the depth bound counts brackets and calls, not operators.
int CQEXBaseStringAnalyse::FinishOperate(CQEXOperateVar& cell)
{
    std::vector<int> chain;
    for (const CQEXOperateVar* link = &cell; link->GetParamSize() > 0;)
    {
        // For "1+1+1+1" the cells are SFV3 at 2, SFV5 at 4 and SFV7 at 6, each taking the one
        // before as its left operand. Finishing cell 6 collects 4, then 2.
        const int left = (*link)[0];
        const CQEXOperateVar* operand = GetCell(left);
        // The chain stops at a constant, a function call, or an operator cell already evaluated.
        if (!operand || !operand->IsOperate() || operand->m_nType != CQEXOperateVar::TypeNone)
            break;
        chain.push_back(left);
        link = operand;
    }
    // Running from the far end, 2 before 4, each left operand is already typed when its user is
    // reached. FinishFun on it returns at once, so no recursion builds up.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        int result = FinishOperands(m_arrVar[*it]);
        if (result != AnalyseOk)
            return result;
    }
    return FinishOperands(cell);
}

int CQEXBaseStringAnalyse::FinishOperands(CQEXOperateVar& cell)
{
    int result = FinishParams(cell);
    return result == AnalyseOk ? DoOperate(cell) : result;
}

int CQEXBaseStringAnalyse::FinishFunction(CQEXOperateVar& cell)
{
    // The name is lower-cased in place, so later lookups and the if, and, or tests ignore case:
    // IF(...) works like if(...).
    CStrUtil::MakeLower(cell.m_strOperate);
    if (cell.m_strOperate == L"if")
        return FinishIf(cell);
    if (cell.m_strOperate == L"and" || cell.m_strOperate == L"or")
        return FinishLogic(cell, cell.m_strOperate == L"or");
    // Every other function has all of its arguments evaluated first, in order.
    int result = FinishParams(cell);
    return result == AnalyseOk ? GetFunValue(cell) : result;
}

// Only the chosen branch is evaluated, so an error in the other never shows.
int CQEXBaseStringAnalyse::FinishIf(CQEXOperateVar& cell)
{
    if (!CheckParamSize(cell.m_strOperate, cell.GetParamSize(), 3))
        return ErrorParamCount;
    int result = FinishParam(cell, 0);
    int condition = 0;
    if (result == AnalyseOk)
        GetOValue(condition, cell[0]);
    if (result == AnalyseOk)
        result = FinishParam(cell, condition ? 1 : 2);
    // The if function itself still runs through GetFunValue once its chosen branch is evaluated.
    return result == AnalyseOk ? GetFunValue(cell) : result;
}

// and stops at the first false argument, or at the first true one.
int CQEXBaseStringAnalyse::FinishLogic(CQEXOperateVar& cell, bool stopOnTrue)
{
    if (cell.GetParamSize() == 0)
        return ReportAtLeastOne(cell.m_strOperate);
    // Starts at the neutral value, 1 for and and 0 for or. The loop runs while the value is
    // nonzero for and, or zero for or. or(0,1,x) reads 0 and 1 and never evaluates x.
    int value = stopOnTrue ? 0 : 1;
    for (int i = 0; i < cell.GetParamSize() && (value != 0) != stopOnTrue; ++i)
    {
        int result = FinishParam(cell, i);
        if (result != AnalyseOk)
            return result;
        GetOValue(value, cell[i]);
    }
    // The result is the last argument read, by GetOValue, typed as a boolean.
    cell.m_nType = CQEXOperateVar::TypeBool;
    cell.m_nValue = value;
    return AnalyseOk;
}

int CQEXBaseStringAnalyse::DoOperate(CQEXOperateVar& cell)
{
    const CQEXOperateVar* left = GetCell(cell[0]);
    const CQEXOperateVar* right = GetCell(cell[1]);
    const wchar_t op = cell.m_strOperate.size() == 1 ? cell.m_strOperate[0] : L'\0';
    if (!left || !right)
        return NothingToEvaluate;
    // Both operands are read as doubles whatever their type, so 7/2 gives 3.5 even from two ints.
    const double a = left->GetDValue();
    const double b = right->GetDValue();
    // truth stays -1 for arithmetic. A comparison sets it to 0 or 1, which then selects TypeBool
    // over TypeDouble.
    int truth = -1;
    switch (op)
    {
    case L'^': cell.m_dValue = std::pow(a, b); break;
    case L'*': cell.m_dValue = a * b; break;
    case L'/':
        // Only an exact zero is rejected; division by a tiny nonzero value goes through.
        if (b == 0.0)
        {
            SetLastErrorInfo(L"除数为0错误");
            return ErrorOperand;
        }
        cell.m_dValue = a / b;
        break;
    case L'+': cell.m_dValue = a + b; break;
    case L'-': cell.m_dValue = a - b; break;
    case L'&':
        cell.m_nType = CQEXOperateVar::TypeString;
        // & joins the operands' text forms and returns early, skipping the type choice below.
        cell.m_strValue = left->GetSValue() + right->GetSValue();
        return AnalyseOk;
    case L'>': truth = a > b; break;
    case L'<': truth = a < b; break;
    case L'=': truth = a == b; break;
    case L'!': truth = a != b; break;
    default: SetLastErrorInfo(L"不存在的运算符号"); return ErrorOperator;
    }
    cell.m_nType = truth < 0 ? CQEXOperateVar::TypeDouble : CQEXOperateVar::TypeBool;
    cell.m_nValue = truth < 0 ? 0 : truth;
    return AnalyseOk;
}

// The default hook handles no name, so GetFunValue goes on to the built-in tables. An override
// returns ErrorNoFunction for any name it does not handle.
int CQEXBaseStringAnalyse::GetExtendFunValue(CQEXOperateVar&)
{
    return ErrorNoFunction;
}

const CQEXFunctionEntry* CQEXBaseStringAnalyse::FindFunction(const std::wstring& name)
{
    // The built-in function tables; a family of functions adds its table here.
    const std::span<const CQEXFunctionEntry> tables[] = {
        CQEXMathFunctions::GetTable(), CQEXTextFunctions::GetTable(), CQEXClipFunctions::GetTable(),
        CQEXFileFunctions::GetTable(), CQEXSteelFunctions::GetTable(), CQEXTimeFunctions::GetTable()};
    // The tables are searched in the listed order, and the first entry with the name wins.
    for (const auto& table : tables)
        for (const CQEXFunctionEntry& entry : table)
            if (name == entry.m_szName)
                return &entry;
    return nullptr;
}

int CQEXBaseStringAnalyse::GetFunValue(CQEXOperateVar& cell)
{
    int result = GetExtendFunValue(cell);
    if (result != ErrorNoFunction)
        return result;
    // The table search compares names exactly, so the name is lower-cased first.
    const std::wstring name = CStrUtil::Lower(cell.m_strOperate);
    const CQEXFunctionEntry* entry = FindFunction(name);
    if (!entry)
    {
        SetLastErrorInfo(CStrUtil::Format(L"函数%s不存在", name));
        return ErrorNoFunction;
    }
    // AtLeastOne marks a function that takes one or more arguments. Any other value is an exact
    // count checked by CheckParamSize.
    if (entry->m_nParamCount == CQEXFunctionEntry::AtLeastOne)
    {
        if (cell.GetParamSize() == 0)
            return ReportAtLeastOne(name);
    }
    else if (!CheckParamSize(name, cell.GetParamSize(), entry->m_nParamCount))
    {
        return ErrorParamCount;
    }
    // The entry's function reads its arguments and stores its result through the call object.
    CQEXFunctionCall call(*this, cell);
    return entry->m_pfnRun(call);
}
