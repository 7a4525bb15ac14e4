/*
 * Checks the text functions of the formula analyser with a table of formulas and expected results,
 * then checks strcal and calreplace, which run a formula nested inside another. Table rows go
 * through ExpectAnalyse. The nested tests drive CQEXBaseStringAnalyse directly: set input and
 * options, call DoAnalyse, then read the output, the error text and any message boxes caught by a
 * CMessageRecorder.
 */
#include "CAnalyseCase.h"
#include "CMessageRecorder.h"
#include <text/CQEXBaseStringAnalyse.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Result-type codes for the table. Text results are shown inside double quotes, so an empty text
// is written as two quote marks.
const int T = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;
const int R = CQEXOperateVar::TypeDouble;
const int B = CQEXOperateVar::TypeBool;

// Positions are 1-based and lengths count characters, so len("图纸") is 2. mid takes a start and a
// count clipped at the end; mid2 takes a start and an inclusive end. mid3 and calreplace pick the
// nth pair of marks, and -1, or an n past the last pair but within the text length, gives the last
// pair. Results over 1048576 characters fail: rept("ab", 600000) would need 1200000. Codes are 0
// for success, 3 for argument counts, 4 for bad argument values and 6 for an unknown name.
const CAnalyseCase kTextCases[] = {
    // Lengths and numbers in texts.
    {LR"f(len(""))f", 0, L"0", I, L""},
    {LR"f(len("图纸"))f", 0, L"2", I, L""},
    {LR"f(len("a,b"))f", 0, L"3", I, L""},
    {LR"f(atoi("  -12ab"))f", 0, L"-12", I, L""},
    {LR"f(atoi("x1"))f", 0, L"0", I, L""},
    {LR"f(atof("1.5e2x"))f", 0, L"150", R, L""},
    {LR"f(atof(""))f", 0, L"0", R, L""},
    // Index texts.
    {L"china(1,0)", 0, L"\"一\"", T, L""},
    {L"china(3,1)", 0, L"\"叁\"", T, L""},
    {L"china(0,1)", 0, L"\"\"", T, L""},
    {L"china(1002,0)", 0, L"\"\"", T, L""},
    {L"alpha(28,1)", 0, L"\"AB\"", T, L""},
    {L"alpha(28,0)", 0, L"\"ab\"", T, L""},
    {L"alpha(702,1)", 0, L"\"ZZ\"", T, L""},
    {L"alpha(18278,1)", 0, L"\"ZZZ\"", T, L""},
    {L"alpha(18279,1)", 0, L"\"\"", T, L""},
    {L"alpha(0,1)", 0, L"\"\"", T, L""},
    {L"strindex(7,3)", 0, L"\"007\"", T, L""},
    {L"strindex(1234,3)", 0, L"\"1234\"", T, L""},
    {L"strindex(3, int(log10(12))+1)", 0, L"\"03\"", T, L""},
    {L"strindex(1,2000000)", 4, L"", 0, L"strindex函数的结果不能超过1048576个字符"},
    // Parts by position.
    {LR"f(left("abc", 5))f", 0, L"\"abc\"", T, L""},
    {LR"f(left("abc", 0))f", 0, L"\"\"", T, L""},
    {LR"f(left("abc", -1))f", 4, L"", 0, L"left函数第二个参数必须大于或等于0"},
    {LR"f(right("abc", 2))f", 0, L"\"bc\"", T, L""},
    {LR"f(right("abc", 9))f", 0, L"\"abc\"", T, L""},
    {LR"f(right("abc", -1))f", 4, L"", 0, L"right函数的第二个参数必须大于或等于0"},
    {LR"f(mid("abcdef", 2, 3))f", 0, L"\"bcd\"", T, L""},
    {LR"f(mid("abcdef", 6, 5))f", 0, L"\"f\"", T, L""},
    {LR"f(mid("abc", 1, 0))f", 0, L"\"\"", T, L""},
    {LR"f(mid("abcdef", 0, 1))f", 4, L"", 0, L"mid函数的第二个参数必须大于0"},
    {LR"f(mid("abcdef", 7, 1))f", 4, L"", 0, L"mid函数的第二个参数必须小于或等于字符串长度"},
    {LR"f(mid("abcdef", 7, -1))f", 4, L"", 0, L"mid函数的第二个参数必须小于或等于字符串长度"},
    {LR"f(mid("abcdef", 2, -1))f", 4, L"", 0, L"mid函数的第三个参数必须大于0"},
    {LR"f(mid("abc", 1))f", 3, L"", 0, L"函数mid的形参个数应该为3个,当前指定的个数是2"},
    {LR"f(mid2("abcdef", 2, 4))f", 0, L"\"bcd\"", T, L""},
    {LR"f(mid2("abcdef", 3, 3))f", 0, L"\"c\"", T, L""},
    {LR"f(mid2("abcdef", 0, 3))f", 4, L"", 0, L"mid2函数的第二个参数必须大于0"},
    {LR"f(mid2("abc", 4, 4))f", 4, L"", 0, L"mid2函数的第二个参数必须小于或等于字符串长度"},
    {LR"f(mid2("abcdef", 4, 2))f", 4, L"", 0, L"mid2函数的第三个参数必须大于第二个参数且小于或等于字符串长度"},
    {LR"f(mid2("abc", 1, 4))f", 4, L"", 0, L"mid2函数的第三个参数必须大于第二个参数且小于或等于字符串长度"},
    // Parts between marks.
    {LR"f(mid3("a[1]b[2]c", "[", "]", 1))f", 0, L"\"1\"", T, L""},
    {LR"f(mid3("a[1]b[2]c", "[", "]", -1))f", 0, L"\"2\"", T, L""},
    {LR"f(mid3("a[1]b[2]c", "[", "]", 3))f", 0, L"\"2\"", T, L""},
    {LR"f(mid3("a[1b", "[", "]", 1))f", 0, L"\"\"", T, L""},
    {LR"f(mid3("ab", "[", "]", 1))f", 0, L"\"\"", T, L""},
    {LR"f(mid3("x--y--z", "--", "-", 1))f", 0, L"\"\"", T, L""},   // the closing mark begins inside the opening one
    {LR"f(mid3("S-5-1", "-", "-", 1))f", 0, L"\"5\"", T, L""},
    {LR"f(mid3("a[1]", "[", "]", 0))f", 4, L"", 0, L"mid3函数的第4个参数必须大于0"},
    {LR"f(mid3("a[1]", "[", "]", 5))f", 4, L"", 0, L"mid3函数的第4个参数必须小于或等于字符串长度"},
    // Searching.
    {LR"f(find("abcabc", "b", 1))f", 0, L"2", I, L""},
    {LR"f(find("abcabc", "b", 3))f", 0, L"5", I, L""},
    {LR"f(find("abc", "x", 1))f", 0, L"0", I, L""},
    {LR"f(find("abc", "b", 9))f", 0, L"0", I, L""},
    {LR"f(find("abc", "b", 0))f", 4, L"", 0, L"find函数的第3个参数必须大于0"},
    {LR"f(findr("abcabc", "b"))f", 0, L"5", I, L""},
    {LR"f(findr("aaa", "aa"))f", 0, L"2", I, L""},
    {LR"f(findr("S-5-1", "-"))f", 0, L"4", I, L""},
    {LR"f(findr("abc", ""))f", 0, L"0", I, L""},
    {LR"f(left("S-5-1", findr("S-5-1", "-")))f", 0, L"\"S-5-\"", T, L""},
    {LR"f(mid2("S-5-1", 5, 5))f", 0, L"\"1\"", T, L""},
    // Characters, case and white space.
    {L"char(65)", 0, L"\"A\"", T, L""},
    {L"char(22270)", 0, L"\"图\"", T, L""},
    {L"char(55296)", 0, L"\"\"", T, L""},
    {L"char(1114112)", 0, L"\"\"", T, L""},
    {L"char(0)", 4, L"", 0, L"char函数的第一个参数必须大于0"},
    {LR"f(upper("abC图"))f", 0, L"\"ABC图\"", T, L""},
    {LR"f(lower("ABc"))f", 0, L"\"abc\"", T, L""},
    {LR"f(triml("  a "))f", 0, L"\"a \"", T, L""},
    {LR"f(trimr(" a  "))f", 0, L"\" a\"", T, L""},
    {LR"f(trimlr("　a "))f", 0, L"\"a\"", T, L""},
    {LR"f(trimlr(char(9)&"a"&char(13)&char(10)))f", 0, L"\"a\"", T, L""},
    {LR"f(proper("hello WORLD-x1y"))f", 0, L"\"Hello World-X1Y\"", T, L""},
    {LR"f(proper("图a"))f", 0, L"\"图A\"", T, L""},
    // Comparisons.
    {LR"f(exact("A", "a"))f", 0, L"FALSE", B, L""},
    {LR"f(exact("ab", "ab"))f", 0, L"TRUE", B, L""},
    {LR"f(exactl("drawing", "draw"))f", 0, L"TRUE", B, L""},
    {LR"f(exactl("dr", "draw"))f", 0, L"FALSE", B, L""},
    {LR"f(exactl("abc", ""))f", 0, L"TRUE", B, L""},
    {LR"f(exactr("drawing", "ing"))f", 0, L"TRUE", B, L""},
    {LR"f(exactr("g", "ing"))f", 0, L"FALSE", B, L""},
    {LR"f(exactr("abc", ""))f", 0, L"TRUE", B, L""},
    // Deletion and replacement.
    {LR"f(delete("abcdef", 2, 2))f", 0, L"\"adef\"", T, L""},
    {LR"f(delete("abcdef", 5, 10))f", 0, L"\"abcd\"", T, L""},
    {LR"f(delete("abc", 0, 1))f", 0, L"\"abc\"", T, L""},
    {LR"f(delete("abc", 4, 1))f", 0, L"\"abc\"", T, L""},
    {LR"f(delete("abc", 1, 0))f", 0, L"\"abc\"", T, L""},
    {LR"f(replace("abcdef", 2, 2, "XY"))f", 0, L"\"aXYdef\"", T, L""},
    {LR"f(replace("abc", 2, 0, "X"))f", 0, L"\"abc\"", T, L""},
    {LR"f(replace("abc", 3, 5, "XY"))f", 0, L"\"abXY\"", T, L""},
    {LR"f(replace("abc", 4, 1, "X"))f", 0, L"\"abc\"", T, L""},
    {LR"f(replace2("A[12]B", "[", "]", 7))f", 0, L"\"A[7]B\"", T, L""},
    {LR"f(replace2("S-5-1", "-", "-", "A"))f", 0, L"\"S-A-1\"", T, L""},
    {LR"f(replace2("abc", "[", "]", "x"))f", 0, L"\"abc\"", T, L""},
    {LR"f(replace2("x--y", "--", "-", "Q"))f", 0, L"\"x--Qy\"", T, L""},
    // Numbers as text, repetition, substitution.
    {L"text(3.14159,2)", 0, L"\"3.14\"", T, L""},
    {L"text(2.4,0)", 0, L"\"2\"", T, L""},
    {L"text(2.5,0)", 0, L"\"3\"", T, L""},
    {L"text(1.5,-3)", 0, L"\"1.5\"", T, L""},
    {L"text(2,-3)", 0, L"\"2\"", T, L""},
    {L"text(1,3)", 0, L"\"1.000\"", T, L""},
    {L"text(1/3,20)", 0, L"\"0.3333333333\"", T, L""},
    {LR"f(rept("ab", 3))f", 0, L"\"ababab\"", T, L""},
    {LR"f(rept("ab", -2))f", 0, L"\"\"", T, L""},
    {LR"f(rept("", 2000000000))f", 0, L"\"\"", T, L""},
    {LR"f(rept("ab", 600000))f", 4, L"", 0, L"rept函数的结果不能超过1048576个字符"},
    {LR"f(substitute("a-b-c", "-", "+"))f", 0, L"\"a+b+c\"", T, L""},
    {LR"f(substitute("aaa", "aa", "b"))f", 0, L"\"ba\"", T, L""},
    {LR"f(substitute("abc", "", "x"))f", 0, L"\"abc\"", T, L""},
    {LR"f(substitute(rept("a", 1000), "a", rept("b", 2000)))f", 4, L"", 0,
     L"substitute函数的结果不能超过1048576个字符"},
    // Nested formulas.
    {LR"f(strcal("1+2"))f", 0, L"\"3\"", T, L""},
    {LR"f(strcal("=2*3"))f", 0, L"\"6\"", T, L""},
    {LR"f(strcal("mid(12345,2,2)"))f", 0, L"\"\"23\"\"", T, L""},   // a text result keeps its quotes
    {LR"f(strcal("2>1"))f", 0, L"\"TRUE\"", T, L""},
    {LR"f(strcal("1+2")&"-"&strcal("3*4"))f", 0, L"\"3-12\"", T, L""},
    {LR"f(calreplace("S-5-1", "-", "-", "x+1", 1))f", 0, L"\"S-6-1\"", T, L""},
    {LR"f(calreplace("L=[12]mm", "[", "]", "x*2", 1))f", 0, L"\"L=[24]mm\"", T, L""},
    {LR"f(calreplace("a(b)", "(", ")", "upper(x)", 1))f", 0, L"\"a(\"B\")\"", T, L""},
    {LR"f(calreplace("a[1]b[2]", "[", "]", "x*10", -1))f", 0, L"\"a[1]b[20]\"", T, L""},
    {LR"f(calreplace("a[1]b[2]", "[", "]", "x*10", 3))f", 0, L"\"a[1]b[20]\"", T, L""},
    {LR"f(calreplace("abc", "[", "]", "x", 1))f", 0, L"\"abc\"", T, L""},
    {LR"f(calreplace("S-5-1", "-", "-", "x+1", 0))f", 4, L"", 0, L"strcal函数的第5个参数必须大于0"},
    {LR"f(calreplace("ab", "[", "]", "x", 3))f", 4, L"", 0, L"strcal函数的第5个参数必须小于或等于字符串长度"},
    {LR"f(calreplace("[2]", "[", "]", "x*3", 1)&x)f", 6, L"", 0, L"变量或常量x错误"},
};

class CQEXTextFunctionsTest : public ::testing::TestWithParam<CAnalyseCase>
{
};

TEST_P(CQEXTextFunctionsTest, Evaluates)
{
    ExpectAnalyse(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, CQEXTextFunctionsTest, ::testing::ValuesIn(kTextCases));

// A nested formula that fails gives its text back; only its own box, under
// the base analyser's title, tells the user, and the outer run goes on.
TEST(CQEXTextFunctionsNestedTest, FailureStaysInsideTheNestedFormula)
{
    // Each case runs with error display off and then on. The nested formula's own text is joined
    // into the outer result, as "1+" & 2 gives "1+2".
    struct Case
    {
        const wchar_t* input;
        const wchar_t* output;
        const wchar_t* box;
    } cases[] = {
        {LR"f(strcal("1+")&len("ab"))f", L"\"1+2\"", L"运算符号后面没有参数"},
        {LR"f(calreplace("a[1]", "[", "]", "x+", 1))f", L"\"a[1]\"", L"运算符号后面没有参数"},
        // The nested analyser sees none of the outer cells.
        {LR"f(strcal("SFV1"))f", L"\"SFV1\"", L"变量或常量SFV1错误"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.input)));
        // Both settings of SetShowErrorInfo must give the same result; only the number of boxes
        // changes, 0 or 1.
        for (int show = 0; show <= 1; ++show)
        {
            // A fresh recorder and analyser for each run keep boxes and state from carrying over
            // between the two settings.
            CMessageRecorder recorder;
            CQEXMessageWnd* wnd = &recorder;
            CQEXBaseStringAnalyse analyse;
            analyse.SetShowErrorInfo(show);
            analyse.SetMessageWnd(wnd);
            analyse.SetErrorTitle(L"外层");
            analyse.SetInputString(c.input);
            // DoAnalyse returns 0 and the outer error text stays empty even though the nested run
            // failed.
            EXPECT_EQ(analyse.DoAnalyse(), 0);
            EXPECT_EQ(analyse.GetOutputString(), c.output);
            EXPECT_EQ(analyse.GetAnalyseErrorInfo(), L"");
            ASSERT_EQ(recorder.m_arrBox.size(), show ? 1u : 0u);
            if (show)
            {
                // The box carries the nested error, and its caption is not the outer title set
                // above.
                EXPECT_EQ(recorder.m_arrBox[0].m_strText, c.box);
                EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, L"紫檀木基本类库");
            }
        }
    }
}

// The outer analysis keeps its own cells and result around a nested run.
TEST(CQEXTextFunctionsNestedTest, OuterEvaluationGoesOnUndisturbed)
{
    CQEXBaseStringAnalyse analyse;
    // len(strcal("1+2*3")) is len("7") = 1, so the if takes calreplace, which turns [5] into [10];
    // then mid("xyz",2,1) appends y.
    analyse.SetInputString(LR"f(if(len(strcal("1+2*3"))=1, calreplace("[5]", "[", "]", "x*2", 1), "no")&mid("xyz",2,1))f");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"\"[10]y\"");
    // A second run of the same analyser starts afresh.
    analyse.SetInputString(LR"f(strcal("len(12345)")&"|"&strcal("mid(12345,2,1)"))f");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"\"5|\"2\"\"");
}

// Nesting counts toward the one evaluation depth bound, so formulas inside
// formulas cannot run the host out of stack between them.
TEST(CQEXTextFunctionsNestedTest, NestedDepthCountsOnFromTheOuterDepth)
{
    // Builds levels nested abs calls around inner.
    auto wrap = [](const std::wstring& inner, int levels) {
        std::wstring text;
        for (int i = 0; i < levels; ++i)
            text += L"abs(";
        text += inner;
        text.append(levels, L')');
        return text;
    };
    // The inner formula is 3001 characters: 600 copies of "abs(", the 1 and 600 closing brackets.
    const std::wstring inner = wrap(L"1", 600);
    CQEXBaseStringAnalyse alone;
    alone.SetInputString(inner);
    // 600 levels on their own stay inside the bound.
    ASSERT_EQ(alone.DoAnalyse(), 0);
    CQEXBaseStringAnalyse outer;
    // 600 outer levels plus the 600 inside strcal pass the bound, so the nested run fails and
    // strcal gives back its text. len then returns 3001, while the outer run still returns 0.
    outer.SetInputString(wrap(L"len(strcal(\"" + inner + L"\"))", 600));
    ASSERT_EQ(outer.DoAnalyse(), 0);
    // Compared without quotes, since len yields a number.
    EXPECT_EQ(outer.GetOutputString(), std::to_wstring(inner.size()));
}
}
