#pragma once
#include <base/BaseTypes.h>
#include <text/CQEXOperateVar.h>

#include <string>
#include <vector>

class CQEXMessageWnd;
struct CQEXFunctionEntry;

// The expression analyser: reduces one formula to a list of cells, evaluates
// the last one and writes it as the output text. Functions are looked up in
// the subclass hook first, then in the built-in function tables.
//
// Nothing is thrown: every failure is a result code with an error text, shown
// in a message box at once when the caller asked for messages.
class CQEXBaseStringAnalyse
{
    friend class CQEXFunctionCall;

public:
    // Result codes of DoAnalyse.
    enum
    {
        AnalyseOk = 0,
        ErrorEmptyInput = 1,
        ErrorNoFunction = 2,
        ErrorParamCount = 3,
        ErrorParamValue = 4,
        ErrorBracket = 5,
        ErrorToken = 6,
        ErrorQuote = 7,
        ErrorOperand = 8,
        ErrorConst = 9,
        ErrorOperator = 10,
        ErrorTooDeep = 11,
        NothingToEvaluate = 99
    };
    // Evaluation recurses once per level of brackets and calls (operators in
    // a row share one level); the bound keeps a pathological formula from
    // exhausting the host's stack.
    static constexpr int MaxDepth = 1000;

    CQEXBaseStringAnalyse();
    virtual ~CQEXBaseStringAnalyse();

    void InitParam(int clearVariables);
    void SetInputString(const std::wstring& input);
    std::wstring GetInputString() const;
    int InputStringIsEmpty() const;
    void SetShowErrorInfo(int show);
    int GetShowErrorInfo() const;
    void SetMessageWnd(CQEXMessageWnd* const& wnd);
    CQEXMessageWnd* GetMessageWnd() const;
    void SetErrorTitle(const std::wstring& title);
    std::wstring GetErrorTitle() const;

    int DoAnalyse();
    std::wstring GetOutputString() const;
    int GetOutputType() const;
    std::wstring GetAnalyseErrorInfo() const;
    void ShowLastError();

    static std::wstring GetDoubleString(double value, int digits);

protected:
    // 2: no such function here; any other result ends the dispatch.
    virtual int GetExtendFunValue(CQEXOperateVar& cell);

    // The cell at a position of the cell list in the asked type; 0, or -1
    // for a position outside the list (out then holds 0).
    int GetIValue(int& out, int index);
    int GetDValue(double& out, int index);
    int GetOValue(int& out, int index);
    std::wstring GetSValue(int index);

    BOOL CheckParamSize(const std::wstring& name, int given, int expected);
    void SetLastErrorInfo(const std::wstring& text);

    int GetStringMark(int& start, int& end, const std::wstring& text, int from, int to);
    static BOOL CheckConst(const std::wstring& text);
    int AddToVarList(const std::wstring& token);
    int AddFunValue(std::wstring& cellName, const std::wstring& funName,
                    const std::vector<std::wstring>& args);
    int CalChildString(std::wstring& text);
    std::wstring GetNewOperateName() const;
    int FinishFun(CQEXOperateVar& cell);
    int DoOperate(CQEXOperateVar& cell);
    int GetFunValue(CQEXOperateVar& cell);
    int GetFunValue(std::wstring& cellName, const std::wstring& funName, const std::wstring& argText);

    std::wstring m_strInput;
    std::wstring m_strOutput;
    int m_nOutputType = 0;
    std::wstring m_strError;
    int m_nShowError = 0;
    CQEXMessageWnd* m_pMessageWnd = nullptr;
    std::wstring m_strErrorTitle;
    std::vector<CQEXOperateVar> m_arrVar;        // the cells of the current analysis
    std::vector<CQEXOperateVar> m_arrVariable;   // the named cells every analysis starts from

private:
    CQEXOperateVar* GetCell(int index);
    void ShowMessage(const std::wstring& text);
    int ReportAtLeastOne(const std::wstring& name);

    int GetNextPiece(const std::wstring& text, int at, int last, int& pieceEnd, int& next);
    int FindOutside(const std::wstring& text, const std::wstring& chars, int from, int to, int& pos);
    int FindLastOutside(const std::wstring& text, wchar_t c, int to, int& pos);
    int DoWithSpace(std::wstring& text);
    int DoWithBracket(std::wstring& text);
    int ReduceBracket(std::wstring& text, int open, int close);
    int ReduceOperator(std::wstring& text, int p);
    int GetRightOperand(const std::wstring& text, int p, int& end);
    int GetLeftOperand(const std::wstring& text, int p, int& start);
    int CheckOperand(const std::wstring& operand);
    int AddOperate(std::wstring& cellName, const std::wstring& left, wchar_t op, const std::wstring& right);
    int SplitArguments(const std::wstring& funName, const std::wstring& argText,
                       std::vector<std::wstring>& args);

    int FinishOperate(CQEXOperateVar& cell);
    int FinishOperands(CQEXOperateVar& cell);
    int FinishFunction(CQEXOperateVar& cell);
    int FinishIf(CQEXOperateVar& cell);
    int FinishLogic(CQEXOperateVar& cell, bool stopOnTrue);
    int FinishParam(CQEXOperateVar& cell, int position);
    int FinishParams(CQEXOperateVar& cell);
    static const CQEXFunctionEntry* FindFunction(const std::wstring& name);
    void WriteOutput(const CQEXOperateVar& cell);

    int m_nDepth = 0;
    // Where the depth of a run starts: 0, or the depth of the analysis that
    // runs this one nested (strcal, calreplace).
    int m_nBaseDepth = 0;
};
