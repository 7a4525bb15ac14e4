#include "CCodePage.h"
#include "CHostTestBase.h"
#include "CTestEnv.h"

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
        ASSERT_EQ(log.substr(0, echo.size()), echo) << c.input;
        EXPECT_EQ(log.substr(echo.size()), c.printed) << c.input;
    }
}

TEST_F(HostLispTest, ParametersHideVariablesOnlyForTheCall)
{
    Run(L"(setq x \"outer\")(defun f (x) x)(f \"inner\")\n");
    EXPECT_NE(Run(L"(list x (f 1))\n").find(L"(\"outer\" 1)"), std::wstring::npos);
}

TEST_F(HostLispTest, CommandFunctionsAreCommandsWhateverTheirCase)
{
    Run(L"(defun C:MyCmd () (princ \"MY\") (princ))\n");
    EXPECT_NE(Run(L"mycmd\n").find(L"MY"), std::wstring::npos);
    EXPECT_NE(Run(L"_MYCMD ").find(L"MY"), std::wstring::npos);
    // command calls a command function too, with a point from a list.
    Run(L"(defun c:pt () (setq got (getvar \"CMDECHO\")) (princ))\n");
    EXPECT_NE(Run(L"(command \"PT\")(princ got)\n").find(L"1"), std::wstring::npos);
}

TEST_F(HostLispTest, AnErrorInAScriptEndsThatScriptOnly)
{
    std::string dir = CTestEnv::NewFolder("lisp");
    std::string gbk;
    ASSERT_TRUE(CCodePage::ToGbk(L"(setq s1 \"紫檀\")\r\n(undefined-fn)\n(setq s2 2)\n", gbk));
    CTestEnv::WriteFile(dir + "/bad.lsp", gbk);
    std::wstring path = CCodePage::Wide(dir + "/bad.lsp");
    std::wstring log = Run(L"(load \"" + path + L"\") (princ (list s1 s2))\n");
    EXPECT_NE(log.find(L"; 错误: 没有函数定义: UNDEFINED-FN"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"(\"紫檀\" nil)"), std::wstring::npos) << log;
    // A file that is no GBK text is refused whole.
    CTestEnv::WriteFile(dir + "/notgbk.lsp", "(setq s3 1)\n(princ \"\xff\")\n");
    log = Run(L"(load \"" + CCodePage::Wide(dir + "/notgbk") + L"\")(princ s3)\n");
    EXPECT_NE(log.find(L"LOAD 失败"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"nil"), std::wstring::npos) << log;
    // The failure value of load is answered instead of an error.
    EXPECT_NE(Run(L"(load \"/no/such.lsp\" \"gone\")\n").find(L"\"gone\""), std::wstring::npos);
}
}
