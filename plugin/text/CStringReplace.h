#pragma once
#include <base/BaseTypes.h>

#include <string>
#include <utility>
#include <vector>

class CQEXMessageWnd;

// The template expander of the sheet information by symbols: plain text in
// which codes in braces stand for the drawing's name (F), its folder (P), the
// frame's old text (S) or a number computed from the sheet and file counters,
// each with optional parameters. The one template "[用户定义，确定后输入]"
// instead takes one line of the user string list QUTString.txt.
//
// The user of the class fills the public fields, calls DoReplace once per
// frame and reads the output after a success.
class CStringReplace
{
public:
    static constexpr const wchar_t* UserStringTemplate = L"[用户定义，确定后输入]";
    static constexpr const wchar_t* UserStringFile = L"QUTString.txt";
    static constexpr const wchar_t* ErrorOutput = L"Error";

    CStringReplace() = default;
    virtual ~CStringReplace() = default;

    // TRUE when the template was expanded into the output. On a syntax error
    // the message is shown (when an owner is set) and the output stays.
    BOOL DoReplace();

    // The owner of the syntax-error boxes; none shows without one.
    void SetMessageWnd(CQEXMessageWnd* wnd) { m_pMessageWnd = wnd; }

    std::wstring m_strTemplate;
    std::wstring m_strOutput;
    std::wstring m_strF;
    std::wstring m_strP;
    std::wstring m_strS;
    int m_nFC = 20;
    int m_nFI = 3;
    int m_nRC = 70;   // no user sets it: it keeps its start value
    int m_nRI = 12;
    int m_nIC = 7;
    int m_nII = 2;
    // 1: the user string list follows FI; any other value: it follows RI.
    // Starts at 0 so that an unset counter reads a defined value.
    int m_nStringCounter = 0;
    int m_nDefaultForm = -1;    // index style code when a counter code gives no valid D
    int m_nDefaultWidth = -1;   // width of style 1 when a counter code gives no L

protected:
    using Param = std::pair<std::wstring, std::wstring>;   // name, value

    // What the parameters of a text code ask for; 0 is "unset".
    struct TextSettings
    {
        long long m_nStart = 0;   // characters dropped at the start
        long long m_nEnd = 0;     // characters dropped at the end
        long long m_nCase = 0;    // 1 upper, 2 lower
    };
    // What the parameters of a counter code ask for; Unset where none.
    struct NumberSettings
    {
        static constexpr int Unset = -1;
        int m_nV = Unset;
        int m_nD = Unset;
        int m_nL = Unset;
        int m_nA = Unset;
    };

    static BOOL CheckBraces(const std::wstring& text);
    BOOL ReplaceCode(const std::wstring& content, std::wstring& value) const;
    BOOL GetTextValue(const std::wstring& code, const std::wstring& params, std::wstring& value) const;
    BOOL GetNumberValue(const std::wstring& code, const std::wstring& params, std::wstring& value) const;
    static BOOL SplitParams(const std::wstring& params, std::vector<Param>& pieces);
    static BOOL ReadTextParams(const std::vector<Param>& pieces, const std::wstring& value,
                               TextSettings& settings);
    BOOL ReadNumberParams(const std::vector<Param>& pieces, NumberSettings& settings) const;
    static std::wstring ApplyTextParams(std::wstring value, TextSettings settings);
    std::wstring FormatNumber(const std::wstring& text, const NumberSettings& settings) const;
    static std::wstring GetDoubleString(double value);
    BOOL GetTempFileLine();
    // The temporary folder with a trailing '/'; FALSE when it is refused.
    static BOOL GetTempPath(std::wstring& folder);

private:
    BOOL Expand(std::wstring& result) const;
    void ShowSyntaxError(const std::wstring& text) const;
    static BOOL ReadListLines(const std::wstring& path, std::vector<std::wstring>& lines);

    CQEXMessageWnd* m_pMessageWnd = nullptr;
};
