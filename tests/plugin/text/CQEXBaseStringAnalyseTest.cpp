/*
 * Tests the formula analyser end to end, mostly through a table of formulas whose expected code,
 * output text, output type and error text are checked one row at a time. Further tests cover depth
 * limits and state carried between runs on one object. They also cover the error-message settings
 * and InitParam, and how a subclass's functions and variables take precedence over built-in ones.
 * The last two tests exercise CQEXOperateVar directly: its value conversions between text,
 * integer, real and boolean, and its list of parameter-cell indexes.
 */
#include "CAnalyseCase.h"
#include "CMessageRecorder.h"
#include <text/CQEXBaseStringAnalyse.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// One-letter aliases for the output-type codes so the table's type column stays narrow; rows that
// expect a failure put 0 there instead.
const int T = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;
const int R = CQEXOperateVar::TypeDouble;
const int B = CQEXOperateVar::TypeBool;

// Columns are input, expected code, output text, output type and error text. A success always
// carries an empty error text. A blank input or bare brackets gives code 99 with no text. Blanks
// are dropped before reading, so "1 2" reads as 12. A bracket holding a bare constant merges with
// its neighbour, so "2(3)" gives 23. A bracket that computes something becomes a cell name:
// "(1+2)3" fails as SFV33, and "1+2&SFV3" reads SFV3 as the sum 3, giving "33". A real with no
// fraction prints without a point, so "7.0" gives "7".
const CAnalyseCase kLanguageCases[] = {
    // Input and nothing to evaluate.
    {L"=", 1, L"", 0, L"用户输入的表达式为空"},
    {L"   ", 99, L"", 0, L""},
    {L"()", 99, L"", 0, L""},
    {L"=1+2", 0, L"3", R, L""},
    // Values and their output.
    {L"1+2", 0, L"3", R, L""},
    {L"7", 0, L"7", I, L""},
    {L"7.0", 0, L"7", R, L""},
    {L".5", 0, L"0.5", R, L""},
    {L"5.", 0, L"5", R, L""},
    {L"TRUE", 0, L"TRUE", B, L""},
    {L"fAlSe", 0, L"FALSE", B, L""},
    {L"\"ab\"", 0, L"\"ab\"", T, L""},
    {L"\"\"", 0, L"\"\"", T, L""},
    {L"\"a\"\"b\"", 0, L"\"a\"\"b\"", T, L""},
    // Arithmetic is real, grouping from the left within a pass.
    {L"10/4", 0, L"2.5", R, L""},
    {L"1/3", 0, L"0.3333333", R, L""},
    {L"2/0", 8, L"", 0, L"除数为0错误"},
    {L"8/4/2", 0, L"1", R, L""},
    {L"1-2+3", 0, L"2", R, L""},
    {L"2^3*2", 0, L"16", R, L""},
    {L"1+2*3", 0, L"7", R, L""},
    {L"(1+2)*3", 0, L"9", R, L""},
    {L"1<2=1", 0, L"TRUE", B, L""},
    {L"2>3", 0, L"FALSE", B, L""},
    {L"2!3", 0, L"TRUE", B, L""},
    {L"2^3^2", 9, L"", 0, L"常量错误"},
    {L"(2^3)^2", 0, L"64", R, L""},
    {L"1!2^3", 9, L"", 0, L"常量错误"},
    {L"1!(2^3)", 0, L"TRUE", B, L""},
    // Signs.
    {L"-5+2", 0, L"-3", R, L""},
    {L"+5", 0, L"5", I, L""},
    {L"2*-3", 8, L"", 0, L"出现连续运算符号或运算符号后面没有参数"},
    {L"2*(-3)", 0, L"-6", R, L""},
    // Blanks and literals.
    {L"\"a b\" & \"c\"", 0, L"\"a bc\"", T, L""},
    {L"1 2", 0, L"12", I, L""},
    {L"\"(,)\"&1", 0, L"\"(,)1\"", T, L""},
    {L"\"1\"+\"2\"", 0, L"3", R, L""},
    {L"\"a\"=\"b\"", 0, L"TRUE", B, L""},
    {L"1.5&\"x\"", 0, L"\"1.5x\"", T, L""},
    {L"TRUE&\"x\"", 0, L"\"1x\"", T, L""},
    {L"2(3)", 0, L"23", I, L""},
    // A formula that writes a cell name refers to that cell.
    {L"1+2&SFV3", 0, L"\"33\"", T, L""},
    // Functions: names are case-insensitive, branches lazy.
    {L"sin(30)", 0, L"0.5", R, L""},
    {L"SIN(30)", 0, L"0.5", R, L""},
    {L"Sin(30)", 0, L"0.5", R, L""},
    {L"xyz(1)", 2, L"", 0, L"函数xyz不存在"},
    {L"if(1,2,1/0)", 0, L"2", I, L""},
    {L"if(0,1/0,\"b\")", 0, L"\"b\"", T, L""},
    {L"if(0.5,1,2)", 0, L"2", I, L""},
    {L"if(\"1\",1,2)", 0, L"1", I, L""},
    {L"if(1,2)", 3, L"", 0, L"函数if的形参个数应该为3个,当前指定的个数是2"},
    {L"and(0,1/0)", 0, L"FALSE", B, L""},
    {L"and(1,2>1)", 0, L"TRUE", B, L""},
    {L"or(1,1/0)", 0, L"TRUE", B, L""},
    {L"or(0,0)", 0, L"FALSE", B, L""},
    {L"AND()", 3, L"", 0, L"函数and的形参个数至少1个,当前指定的个数是0个"},
    {L"or(0,1/0)", 8, L"", 0, L"除数为0错误"},
    // Brackets.
    {L"1)+(2", 5, L"", 0, L"括号不匹配"},
    {L"(1+2", 9, L"", 0, L"常量错误"},
    {L"(1", 6, L"", 0, L"变量或常量(1错误"},
    // Values side by side: a call behind a cell name reads as one word.
    {L"pi()pi()", 2, L"", 0, L"函数sfv1pi不存在"},
    {L"(1+2)3", 6, L"", 0, L"变量或常量SFV33错误"},
    // Operands.
    {L"1+", 8, L"", 0, L"运算符号后面没有参数"},
    {L"*2", 8, L"", 0, L"运算符号前面没有参数"},
    {L"2*^3", 8, L"", 0, L"出现连续运算符号或运算符号前面没有参数"},
    {L"1+2\"a\"", 8, L"", 0, L"运算符号后面参数中出现意外引号"},
    {L"\"a\"1+2", 8, L"", 0, L"运算符号前面参数中出现意外引号"},
    {L"1.2.3+1", 9, L"", 0, L"常量错误"},
    {L"1+\"a\"b", 6, L"", 0, L"变量或常量SFV3b错误"},
    // Tokens.
    {L"a+1", 6, L"", 0, L"变量或常量a错误"},
    {L"1e5", 6, L"", 0, L"变量或常量1e5错误"},
    {L"sfv1", 6, L"", 0, L"变量或常量sfv1错误"},
    {L"1\t+2", 9, L"", 0, L"常量错误"},
    {L"\"abc", 7, L"", 0, L"引号不匹配"},
    {L"1&\"a\"\"", 7, L"", 0, L"引号不匹配"},
};

// Each row of kLanguageCases becomes one parameterised test named after its index in the table.
class LanguageTest : public ::testing::TestWithParam<CAnalyseCase>
{
};

TEST_P(LanguageTest, GivesCodeOutputTypeAndError)
{
    // ExpectAnalyse, from CAnalyseCase.h, runs a fresh analysis of the row's formula and compares
    // the result against the row.
    ExpectAnalyse(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageTest, ::testing::ValuesIn(kLanguageCases));

// Builds a flat chain of additions: Chain(2) is "1+1+1", whose value is 3, so a chain with n
// operators evaluates to n+1.
std::wstring Chain(int operators)
{
    std::wstring text = L"1";
    for (int i = 0; i < operators; ++i)
        text += L"+1";
    return text;
}

// Builds calls nested inside calls: Nested(3) is "abs(abs(abs(1)))", which is three levels deep
// and evaluates to 1.
std::wstring Nested(int calls)
{
    std::wstring text;
    for (int i = 0; i < calls; ++i)
        text += L"abs(";
    return text + L"1" + std::wstring(calls, L')');
}

// Operators in a row are one level, however many; calls nested in calls
// are bounded.
TEST(CQEXBaseStringAnalyse, DeepFormulaIsRefusedNotOverflowed)
{
    CQEXBaseStringAnalyse analyse;
    // Chains of MaxDepth, MaxDepth+1 and 20000 operators must all succeed, which shows that
    // operators in a row are not counted as nesting.
    for (int operators : {CQEXBaseStringAnalyse::MaxDepth, CQEXBaseStringAnalyse::MaxDepth + 1, 20000})
    {
        analyse.SetInputString(Chain(operators));
        ASSERT_EQ(analyse.DoAnalyse(), 0) << operators;
        EXPECT_EQ(analyse.GetOutputString(), std::to_wstring(operators + 1));
    }
    // The bracket holds 1501 ones, so the result is 2*1501-1 = 3001. A long chain inside one
    // bracket still costs only one level.
    analyse.SetInputString(L"2*(" + Chain(1500) + L")-1");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"3001");

    analyse.SetInputString(Nested(CQEXBaseStringAnalyse::MaxDepth));
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"1");
    // One call beyond MaxDepth is refused with ErrorTooDeep instead of recursing further, and the
    // message gives the limit.
    analyse.SetInputString(Nested(CQEXBaseStringAnalyse::MaxDepth + 1));
    EXPECT_EQ(analyse.DoAnalyse(), CQEXBaseStringAnalyse::ErrorTooDeep);
    EXPECT_EQ(analyse.GetAnalyseErrorInfo(), L"表达式嵌套层数超过1000层");
}

TEST(CQEXBaseStringAnalyse, FailedRunKeepsOutputAndSuccessKeepsError)
{
    // Reuses one analyser object across three runs to show which results survive a later run.
    CQEXBaseStringAnalyse analyse;
    analyse.SetInputString(L"\"x\"");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    analyse.SetInputString(L"2/0");
    // The failed division leaves the output text and type of the earlier run in place instead of
    // clearing them.
    ASSERT_EQ(analyse.DoAnalyse(), 8);
    EXPECT_EQ(analyse.GetOutputString(), L"\"x\"");
    EXPECT_EQ(analyse.GetOutputType(), CQEXOperateVar::TypeString);

    analyse.SetInputString(L"1");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"1");
    // A later success does not clear the error text from the earlier failure, so callers must
    // check the returned code, not the text.
    EXPECT_EQ(analyse.GetAnalyseErrorInfo(), L"除数为0错误");
}

TEST(CQEXBaseStringAnalyse, SettingsAndInitParam)
{
    CMessageRecorder recorder;
    // The recorder is handed over as a plain CQEXMessageWnd pointer, which is the only form
    // SetMessageWnd receives.
    CQEXMessageWnd* wnd = &recorder;
    CQEXBaseStringAnalyse analyse;
    // These are the defaults of a fresh analyser: a fixed caption, no message window, messages off
    // and an empty input.
    EXPECT_EQ(analyse.GetErrorTitle(), L"紫檀木基本类库");
    EXPECT_EQ(analyse.GetMessageWnd(), nullptr);
    EXPECT_EQ(analyse.GetShowErrorInfo(), 0);
    EXPECT_NE(analyse.InputStringIsEmpty(), 0);

    analyse.SetMessageWnd(wnd);
    analyse.SetShowErrorInfo(1);
    analyse.SetErrorTitle(L"标题");
    analyse.SetInputString(L"==1");
    // SetInputString strips exactly one leading '=', so "==1" is stored as "=1". The run then
    // fails with code 8 because an operator has nothing before it.
    EXPECT_EQ(analyse.GetInputString(), L"=1");
    EXPECT_EQ(analyse.DoAnalyse(), 8);
    // With messages on and a window set, the failure produces exactly one box, and that box
    // carries the custom caption.
    ASSERT_EQ(recorder.m_arrBox.size(), 1u);
    EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, L"标题");

    // InitParam(1) returns every setting changed above to its default, and it also clears the
    // input and the last error text.
    analyse.InitParam(1);
    EXPECT_EQ(analyse.GetInputString(), L"");
    EXPECT_EQ(analyse.GetAnalyseErrorInfo(), L"");
    EXPECT_EQ(analyse.GetShowErrorInfo(), 0);
    EXPECT_EQ(analyse.GetMessageWnd(), nullptr);
    EXPECT_EQ(analyse.GetErrorTitle(), L"紫檀木基本类库");
}

TEST(CQEXBaseStringAnalyse, ShowLastErrorShowsWhateverTheFlag)
{
    CMessageRecorder recorder;
    CQEXMessageWnd* wnd = &recorder;
    CQEXBaseStringAnalyse analyse;
    analyse.SetMessageWnd(wnd);
    analyse.SetInputString(L"foo(1)");
    ASSERT_EQ(analyse.DoAnalyse(), 2);
    // Messages are off by default, so the failed run shows nothing on its own.
    EXPECT_TRUE(recorder.m_arrBox.empty());
    // ShowLastError displays the last error text even while the show flag is off.
    analyse.ShowLastError();
    ASSERT_EQ(recorder.m_arrBox.size(), 1u);
    EXPECT_EQ(recorder.m_arrBox[0].m_strText, L"函数foo不存在");
}

TEST(CQEXBaseStringAnalyse, MessagesWithoutOwnerShowNothingAndDoNotFail)
{
    CQEXBaseStringAnalyse analyse;
    // Messages are turned on but no window is set. The test only checks that the run still returns
    // its code and that ShowLastError returns without failing.
    analyse.SetShowErrorInfo(1);
    analyse.SetInputString(L"2/0");
    EXPECT_EQ(analyse.DoAnalyse(), 8);
    analyse.ShowLastError();
}

// A subclass of the kind the drawing and frame analysers are: its names are
// asked first and hide built-in ones; its codes pass through unchanged.
class CCounterAnalyse : public CQEXBaseStringAnalyse
{
public:
    // Adds a variable x that holds the text "12". A formula can use it as text ("12mm") or as a
    // number (x*2 gives 24).
    CCounterAnalyse()
    {
        CQEXOperateVar x;
        x.m_strName = L"x";
        x.m_nType = CQEXOperateVar::TypeString;
        x.m_strValue = L"12";
        m_arrVariable.push_back(x);
    }

protected:
    // Hook consulted before the built-in functions. The rows show that names reach it in lower
    // case: "PageIndex()" matches "pageindex" and "SIN(30)" matches "sin".
    int GetExtendFunValue(CQEXOperateVar& cell) override
    {
        if (cell.m_strOperate == L"pageindex")
        {
            // With the wrong number of arguments this returns ErrorParamCount, and the row for
            // pageindex(1) expects the count message that goes with it.
            if (!CheckParamSize(cell.m_strOperate, cell.GetParamSize(), 0))
                return ErrorParamCount;
            cell.m_nType = CQEXOperateVar::TypeInt;
            cell.m_nValue = 7;
            return 0;
        }
        if (cell.m_strOperate == L"sin")
        {
            cell.m_nType = CQEXOperateVar::TypeString;
            // cell[0] is the index of the first argument's cell and GetSValue reads that cell's
            // text, so SIN(30) gives "mine:30" instead of the built-in sine.
            cell.m_strValue = L"mine:" + GetSValue(cell[0]);
            return 0;
        }
        // Names the subclass does not handle go to the base class, so cos(0) still gives 1.
        return CQEXBaseStringAnalyse::GetExtendFunValue(cell);
    }
};

TEST(CQEXBaseStringAnalyse, SubclassFunctionsAndVariables)
{
    const struct
    {
        const wchar_t* m_szInput;
        int m_nCode;
        const wchar_t* m_szOutput;
        const wchar_t* m_szError;
    } rows[] = {
        {L"\"第\"&PageIndex()&\"张\"", 0, L"\"第7张\"", L""},
        {L"pageindex(1)", 3, L"", L"函数pageindex的形参个数应该为0个,当前指定的个数是1"},
        {L"SIN(30)", 0, L"\"mine:30\"", L""},
        {L"x&\"mm\"", 0, L"\"12mm\"", L""},
        {L"x*2", 0, L"24", L""},
        {L"cos(0)", 0, L"1", L""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.m_szInput)));
        CCounterAnalyse analyse;
        analyse.SetInputString(row.m_szInput);
        EXPECT_EQ(analyse.DoAnalyse(), row.m_nCode);
        EXPECT_EQ(analyse.GetOutputString(), row.m_szOutput);
        EXPECT_EQ(analyse.GetAnalyseErrorInfo(), row.m_szError);
    }
    // A plain base analyser knows no pageindex, which shows the function exists only through the
    // subclass hook.
    CQEXBaseStringAnalyse plain;
    plain.SetInputString(L"pageindex()");
    EXPECT_EQ(plain.DoAnalyse(), 2);
    EXPECT_EQ(plain.GetAnalyseErrorInfo(), L"函数pageindex不存在");
}

TEST(CQEXOperateVar, ConversionTable)
{
    // Sets all three value fields at once. Each row then fills only the field that matches its
    // type and leaves the others at zero.
    auto make = [](int type, const wchar_t* text, double real, int integer) {
        CQEXOperateVar cell;
        cell.m_nType = type;
        cell.m_strValue = text;
        cell.m_dValue = real;
        cell.m_nValue = integer;
        return cell;
    };
    // Each row gives the expected text, integer, real and boolean readings of one cell. Text is
    // read by its leading number: "  -12.7abc" gives -12 and -12.7. The boolean follows the
    // integer reading, so "0.9" and -0.5 are both false. A real of 1e12 reads as the integer
    // 2147483647, and a real prints with seven decimals, as in 2.7182818.
    const struct
    {
        CQEXOperateVar m_cell;
        const wchar_t* m_szText;
        int m_nInt;
        double m_dReal;
        int m_nBool;
    } rows[] = {
        {make(T, L"  -12.7abc", 0, 0), L"  -12.7abc", -12, -12.7, 1},
        {make(T, L"abc", 0, 0), L"abc", 0, 0.0, 0},
        {make(T, L"0.9", 0, 0), L"0.9", 0, 0.9, 0},
        {make(I, L"", 0, -5), L"-5", -5, -5.0, 1},
        {make(R, L"", 2.71828182, 0), L"2.7182818", 2, 2.71828182, 1},
        {make(R, L"", -0.5, 0), L"-0.5", 0, -0.5, 0},
        {make(R, L"", 1e12, 0), L"1000000000000", 2147483647, 1e12, 1},
        {make(B, L"", 0, 1), L"1", 1, 1.0, 1},
        {make(B, L"", 0, 0), L"0", 0, 0.0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::PrintToString(row.m_cell.GetSValue()));
        EXPECT_EQ(row.m_cell.GetSValue(), row.m_szText);
        EXPECT_EQ(row.m_cell.GetIValue(), row.m_nInt);
        EXPECT_DOUBLE_EQ(row.m_cell.GetDValue(), row.m_dReal);
        EXPECT_EQ(row.m_cell.GetOValue(), row.m_nBool);
    }
}

TEST(CQEXOperateVar, ParamsCopyAndClear)
{
    CQEXOperateVar cell;
    cell.m_strName = L"SFV3";
    cell.m_strOperate = L"max";
    // Parameters append in the order added, so the list becomes 4, 1, 2.
    cell.AddParamIndex(4);
    cell.AddParamIndex(std::vector<int>{1, 2});
    ASSERT_EQ(cell.GetParamSize(), 3);
    EXPECT_EQ(cell[0], 4);
    EXPECT_EQ(cell[2], 2);
    // Indexing past either end gives -1 instead of failing.
    EXPECT_EQ(cell[3], -1);
    EXPECT_EQ(cell[-1], -1);
    // A cell whose operation is a function name such as "max" is not an operator cell, while "&"
    // below is one.
    EXPECT_FALSE(cell.IsOperate());

    CQEXOperateVar copy(cell);
    EXPECT_EQ(copy.m_strName, L"SFV3");
    EXPECT_EQ(copy.m_arrParam, cell.m_arrParam);
    // QEXClear empties the parameter list and resets the type to TypeNone on the copy only,
    // leaving the original cell unchanged.
    copy.QEXClear();
    EXPECT_EQ(copy.GetParamSize(), 0);
    EXPECT_EQ(copy.m_nType, CQEXOperateVar::TypeNone);

    copy.m_strOperate = L"&";
    EXPECT_TRUE(copy.IsOperate());
}
}
