/*
 * Tests the host's AutoLISP through its command line: each Run types text into the current drawing
 * and returns the log it printed, which is then checked for the echoed input, printed values and
 * "; 错误: " lines. The cases cover printed values, parameter scope, C: command functions, loading
 * GBK files, limits on nesting, result size and file kind, Lisp state kept per drawing, and
 * dot-prefixed command names. Within one test, what an earlier Run defines is still there for
 * later Runs, so the steps in each test depend on their order.
 */
#include <base/CCodePage.h>
#include "CHostTestBase.h"
#include "CTestEnv.h"

#include <filesystem>
#include <sys/stat.h>

namespace
{
class HostLispTest : public CHostTestBase
{
};

TEST_F(HostLispTest, ExpressionsTypedAtThePromptPrintTheirValue)
{
    struct Case
    {
        const wchar_t* input;
        const wchar_t* printed;
    };
    // Each input must print exactly its text: (princ "a\"b\\c") prints the raw text and then its
    // value quoted with escapes, (princ) prints nothing at all, and errors print a single "; 错误: "
    // line.
    const Case cases[] = {
        {L"(setq a 5 b \"x\")", L"\"x\"\n"},
        {L"(strcat \"紫\" \"檀\" \"\")", L"\"紫檀\"\n"},
        {L"(if nil 1 2)", L"2\n"},
        {L"(if 0 1)", L"1\n"},
        {L"(progn (setq q 1.5) q)", L"1.5\n"},
        {L"(list 1 \"a\" 'b)", L"(1 \"a\" B)\n"},
        {L"(defun twice (x / y) (setq y x) (strcat y y))", L"TWICE\n"},
        {L"(twice \"ab\")", L"\"abab\"\n"},
        {L"(princ \"a\\\"b\\\\c\")", L"a\"b\\c\"a\\\"b\\\\c\"\n"},
        {L"(princ)", L""},
        {L"(getvar \"NoSuchVariable\")", L"nil\n"},
        {L"(getvar \"cmdecho\")", L"1\n"},
        {L"(strcat \"a\" 1)", L"; 错误: 参数类型错误: stringp 1\n"},
        {L"(nosuch 1)", L"; 错误: 没有函数定义: NOSUCH\n"},
        {L"(setvar \"FILEDIA\" 7)", L"; 错误: AutoCAD 变量设置被拒绝: \"FILEDIA\" 7\n"},
        {L"(setvar \"DWGNAME\" \"x\")", L"; 错误: AutoCAD 变量设置被拒绝: \"DWGNAME\" \"x\"\n"},
        {L"(setq a", L"; 错误: 输入不完整（缺少右括号）\n"},
        {L"(progn (defun loop () (loop)) (loop))", L"; 错误: 递归过深\n"},
    };
    for (const Case& c : cases)
    {
        std::wstring log = Run(std::wstring(c.input) + L"\n");
        std::wstring echo = L"命令: " + std::wstring(c.input) + L"\n";
        // An ASSERT, because if the echo does not match, the substr after it would compare the
        // wrong text.
        ASSERT_EQ(log.substr(0, echo.size()), echo) << c.input;
        EXPECT_EQ(log.substr(echo.size()), c.printed) << c.input;
    }
}

TEST_F(HostLispTest, ParametersHideVariablesOnlyForTheCall)
{
    // The parameter x is bound only while f runs, so the global x that setq set is "outer" again
    // afterwards.
    Run(L"(setq x \"outer\")(defun f (x) x)(f \"inner\")\n");
    EXPECT_NE(Run(L"(list x (f 1))\n").find(L"(\"outer\" 1)"), std::wstring::npos);
}

TEST_F(HostLispTest, CommandFunctionsAreCommandsWhateverTheirCase)
{
    // The name is defined in mixed case and then called in lower case, and with a leading
    // underscore ended by a space instead of a newline.
    Run(L"(defun C:MyCmd () (princ \"MY\") (princ))\n");
    EXPECT_NE(Run(L"mycmd\n").find(L"MY"), std::wstring::npos);
    EXPECT_NE(Run(L"_MYCMD ").find(L"MY"), std::wstring::npos);
    // command calls a command function too, with a point from a list.
    Run(L"(defun c:pt () (setq got (getvar \"CMDECHO\")) (princ))\n");
    // (command "PT") runs c:pt, which sets got to CMDECHO's value, 1.
    EXPECT_NE(Run(L"(command \"PT\")(princ got)\n").find(L"1"), std::wstring::npos);
}

TEST_F(HostLispTest, AnErrorInAScriptEndsThatScriptOnly)
{
    std::string dir = CTestEnv::NewFolder("lisp");
    std::string gbk;
    // The first line ends in CRLF and the others in LF; the undefined call on line two stops the
    // load, so s2 is never set and prints nil.
    ASSERT_TRUE(CCodePage::ToGbk(L"(setq s1 \"紫檀\")\r\n(undefined-fn)\n(setq s2 2)\n", gbk));
    CTestEnv::WriteFile(dir + "/bad.lsp", gbk);
    std::wstring path = CCodePage::Wide(dir + "/bad.lsp");
    std::wstring log = Run(L"(load \"" + path + L"\") (princ (list s1 s2))\n");
    EXPECT_NE(log.find(L"; 错误: 没有函数定义: UNDEFINED-FN"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"(\"紫檀\" nil)"), std::wstring::npos) << log;
    // A file that is no GBK text is refused whole.
    CTestEnv::WriteFile(dir + "/notgbk.lsp", "(setq s3 1)\n(princ \"\xff\")\n");
    // The princ of s3 must show nil: the file's valid first line is not run either.
    log = Run(L"(load \"" + CCodePage::Wide(dir + "/notgbk") + L"\")(princ s3)\n");
    EXPECT_NE(log.find(L"LOAD 失败"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"nil"), std::wstring::npos) << log;
    // The failure value of load is answered instead of an error.
    EXPECT_NE(Run(L"(load \"/no/such.lsp\" \"gone\")\n").find(L"\"gone\""), std::wstring::npos);
}
// Counts occurrences that do not overlap, since each search starts past the previous match:
// Count(L"UUU", L"UU") is 1.
size_t Count(const std::wstring& text, const std::wstring& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST_F(HostLispTest, CommandsCallingThemselvesEndAtTheBoundAndTheOuterOnesFinish)
{
    std::string dir = CTestEnv::NewFolder("selfcall");
    // again.lsp runs VIALOAD, whose function loads again.lsp, so loads and commands nest in turn
    // and the load limit of 16 is reached first.
    CTestEnv::WriteFile(dir + "/again.lsp", "(command \"VIALOAD\")\n");
    std::wstring again = CCodePage::Wide(dir + "/again.lsp");
    struct Case
    {
        std::wstring define;
        const wchar_t* run;
        const wchar_t* refusal;
    };
    const Case cases[] = {
        {L"(defun c:self () (command \"SELF\") (princ \"U\") (princ))", L"SELF", L"命令调用嵌套超过 100 层"},
        {L"(defun c:ping () (command \"PONG\") (princ \"U\") (princ))"
         L"(defun c:pong () (command \"PING\") (princ \"U\") (princ))",
         L"PING", L"命令调用嵌套超过 100 层"},
        {L"(defun c:画图 () (command \"画图\") (princ \"U\") (princ))", L"画图", L"命令调用嵌套超过 100 层"},
        {L"(defun c:viaload () (load \"" + again + L"\") (princ \"U\") (princ))", L"VIALOAD", L"加载嵌套超过 16 层"},
    };
    for (const Case& c : cases)
    {
        Run(c.define + L"\n");
        std::wstring log = Run(std::wstring(c.run) + L"\n(princ \"ALIVE\")\n");
        EXPECT_EQ(Count(log, c.refusal), 1u) << c.run;
        EXPECT_NE(log.find(L"ALIVE"), std::wstring::npos) << c.run;
        // Every level but the refused one goes on after its call.
        if (std::wstring(c.refusal).find(L"命令") == 0)
        {
            // Only the command-nesting cases are counted, found by a refusal that starts with 命令;
            // each level that is not refused prints U once its inner call returns.
            EXPECT_EQ(Count(log, L"U"), 101u) << c.run;
        }
    }
}

// Joins text times times over; zero or fewer gives an empty string.
std::wstring Repeat(const std::wstring& text, int times)
{
    std::wstring all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST_F(HostLispTest, TextsListsAndFilesTheLispMakesOrLoadsAreBounded)
{
    std::string dir = CTestEnv::NewFolder("bounds");
    // The string of 1 << 20 x's plus the princ around it puts the file just over 1 MB.
    CTestEnv::WriteFile(dir + "/big.lsp", "(princ \"" + std::string((1 << 20), 'x') + "\")\n");
    CTestEnv::WriteFile(dir + "/drawing.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    CTestEnv::WriteFile(dir + "/self.lsp", "(load \"" + dir + "/self.lsp\")\n");
    // A FIFO, the folder itself and /dev/urandom are all refused as not regular files.
    ASSERT_EQ(mkfifo((dir + "/fifo.lsp").c_str(), 0600), 0);
    std::wstring w = CCodePage::Wide(dir);
    struct Case
    {
        std::wstring input;
        const wchar_t* error;
    };
    // f doubles its string on each call (1, 2, 4, ...), so the 17th doubling reaches 131072
    // characters, past 100000; the check after the table doubles 50000 y's once to exactly 100000,
    // which is accepted. 201 nested setq wraps make a list 201 deep, one past 200.
    const Case cases[] = {
        {L"(defun f (s) (f (strcat s s))) (f \"x\")", L"结果超过 100000 个字符或表项"},
        {L"(defun g (l) (g (list l l))) (g 1)", L"结果超过 100000 个字符或表项"},
        {Repeat(L"(setq a (list a))", 201), L"表嵌套超过 200 层"},
        {L"(load \"/dev/urandom\")", L"不是普通文件"},
        {L"(load \"" + w + L"/fifo.lsp\")", L"不是普通文件"},
        {L"(load \"" + w + L"\")", L"不是普通文件"},
        {L"(load \"" + w + L"/big.lsp\")", L"文件大于 1 MB"},
        {L"(load \"" + w + L"/self.lsp\")", L"加载嵌套超过 16 层"},
        {L"(load \"" + w + L"/drawing.dxf\")", L"不是 AutoLISP 程序（“0”不在括号中）"},
    };
    for (const Case& c : cases)
    {
        // The ALIVE line after each failing input shows that the host goes on reading input after
        // the error.
        std::wstring log = Run(c.input + L"\n(princ \"ALIVE\")\n");
        EXPECT_NE(log.find(L"; 错误: "), std::wstring::npos) << log;
        EXPECT_NE(log.find(c.error), std::wstring::npos) << log;
        EXPECT_NE(log.find(L"ALIVE"), std::wstring::npos) << log;
    }
    // Just under the bounds is fine.
    EXPECT_NE(Run(L"(defun f (s n) (if n (f (strcat s s) nil) s)) (princ (f \"" +
                  std::wstring(50000, L'y') + L"\" t))\n").find(L"yyy\"\n"), std::wstring::npos);
}

TEST_F(HostLispTest, EachDrawingHasItsOwnFunctionsAndVariables)
{
    // Functions and variables belong to the drawing that was current when they were defined; a
    // newly opened drawing starts without them.
    OpenBlank(L"/tmp/first.dxf");
    Run(L"(defun c:mine () (princ \"MINE\") (princ)) (setq v \"first\")\n");
    EXPECT_NE(Run(L"MINE\n").find(L"MINE\n"), std::wstring::npos);
    Run(L"CLOSE\n");
    OpenBlank(L"/tmp/second.dxf");
    EXPECT_NE(Run(L"MINE\n").find(L"未知命令“MINE”"), std::wstring::npos);
    EXPECT_NE(Run(L"(princ v)\n").find(L"nil"), std::wstring::npos);
    // Two drawings open at once keep theirs apart too.
    Run(L"(setq v \"second\")\n");
    AcApDocument* third = OpenBlank(L"/tmp/third.dxf");
    EXPECT_NE(Run(L"(princ v)\n").find(L"nil"), std::wstring::npos);
    // With first.dxf closed, document 0 is second.dxf, which still has v set to "second".
    acDocManager->setCurDocument(acDocManager->document(0));
    EXPECT_NE(Run(L"(princ v)\n").find(L"second"), std::wstring::npos);
    // A command that closes its own drawing finishes in that drawing's scope.
    acDocManager->setCurDocument(third);
    // CLOSE closes third.dxf partway through c:bye, and the rest of the function still runs and
    // prints "still"; only second.dxf is left open.
    Run(L"(defun c:bye (/ x) (command \"CLOSE\") (setq x \"still\") (princ x) (princ))\n");
    EXPECT_NE(Run(L"BYE\n").find(L"still"), std::wstring::npos);
    EXPECT_EQ(acDocManager->documentCount(), 1);
}

TEST_F(HostLispTest, ADotBeforeACommandNameAsksForTheBuiltInCommand)
{
    // Each name opens one drawing and must close it, leaving no document open, whether written
    // with "_.", ".", lower case or "-".
    for (const wchar_t* name : {L"_.CLOSE", L".CLOSE", L"._close", L".-close"})
    {
        OpenBlank(L"/tmp/dot.dxf");
        std::wstring log = Run(std::wstring(name) + L"\n");
        EXPECT_EQ(log.find(L"未知命令"), std::wstring::npos) << log;
        EXPECT_EQ(acDocManager->documentCount(), 0) << name;
    }
    std::string dir = CTestEnv::NewFolder("dot");
    OpenBlank(CCodePage::Wide(dir + "/saved.dxf"));
    EXPECT_NE(Run(L"_.QSAVE\n").find(L"已保存"), std::wstring::npos);
    EXPECT_TRUE(std::filesystem::exists(dir + "/saved.dxf"));
}
}
