#include <cadhost/CHostContext.h>
#include <pages/CCommonExprExamples.h>
#include <text/CQEXFrameStringAnalyse.h>

#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// The thirty example formulas the common expressions dialog offers to the
// sheet-information-by-formula job, each evaluated the way the job does it:
// one frame analyser whose fields hold the frame's counters and old text,
// over a current drawing named after the example drawing 一般构造图. Every
// example's description shows one result; the frame of a row is the one
// that gives it (the start page and the digits are part of the formula).
// The formulas are the dialog's own, looked up by name; a row that gives
// its own formula tries a variant the description names.
namespace
{
struct ExampleFrame
{
    int pageindex = 1;
    int filepageindex = 1;
    int filepagecount = 1;
    int fileindex = 1;
    int filecount = 1;
    const wchar_t* oldstring = L"";
};

struct ExampleCase
{
    const wchar_t* m_szName;
    const wchar_t* m_szExpr;     // null: the dialog's formula of that name
    ExampleFrame m_frame;
    const wchar_t* m_szResult;   // the text the description shows
    bool m_bText;                // a text, written in quotes by the analyser
};

std::ostream& operator<<(std::ostream& os, const ExampleCase& row)
{
    return os << testing::PrintToString(std::wstring(row.m_szName)) << " "
              << testing::PrintToString(std::wstring(row.m_szResult));
}

ExampleFrame Page(int pageindex)
{
    ExampleFrame f;
    f.pageindex = pageindex;
    return f;
}

ExampleFrame Sheet(int filepageindex, int filepagecount)
{
    ExampleFrame f;
    f.filepageindex = filepageindex;
    f.filepagecount = filepagecount;
    return f;
}

ExampleFrame File(int fileindex, int filecount, int filepageindex = 1, int filepagecount = 1)
{
    ExampleFrame f = Sheet(filepageindex, filepagecount);
    f.fileindex = fileindex;
    f.filecount = filecount;
    return f;
}

ExampleFrame Old(const wchar_t* oldstring, int filepageindex = 1, int filepagecount = 1)
{
    ExampleFrame f = Sheet(filepageindex, filepagecount);
    f.oldstring = oldstring;
    return f;
}

class CCommonExprExampleTable : public testing::TestWithParam<ExampleCase>
{
protected:
    void SetUp() override
    {
        m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(
            L"/图纸/一般构造图.dwg", std::make_shared<AcDbDatabase>()));
    }

    CHostContext m_host;
};

TEST_P(CCommonExprExampleTable, GivesTheDocumentedResult)
{
    const ExampleCase& row = GetParam();
    CQEXFrameStringAnalyse analyse;
    analyse.pageindex = row.m_frame.pageindex;
    analyse.filepageindex = row.m_frame.filepageindex;
    analyse.filepagecount = row.m_frame.filepagecount;
    analyse.fileindex = row.m_frame.fileindex;
    analyse.filecount = row.m_frame.filecount;
    analyse.oldstring = row.m_frame.oldstring;
    analyse.SetShowErrorInfo(0);
    const CCommonExprExamples::Example* example = CCommonExprExamples::Find(row.m_szName);
    ASSERT_NE(example, nullptr);
    analyse.SetInputString(row.m_szExpr ? row.m_szExpr : example->expression);
    ASSERT_EQ(analyse.DoAnalyse(), 0) << analyse.GetAnalyseErrorInfo();
    const std::wstring result(row.m_szResult);
    EXPECT_EQ(analyse.GetOutputString(), row.m_bText ? L"\"" + result + L"\"" : result);
    EXPECT_EQ(analyse.GetOutputType() == CQEXOperateVar::TypeString, row.m_bText);
}

const ExampleCase kCases[] = {
        ExampleCase{L"常量1", nullptr, {}, L"abc", true},
        ExampleCase{L"常量2", nullptr, {}, L"25", false},
        ExampleCase{L"常量3", nullptr, {}, L"3.28", false},
        ExampleCase{L"常量4", nullptr, {}, L"3.280", true},
        // Start page 3: the first sheet of the run is 3, the third is 5.
        ExampleCase{L"总页码1", nullptr, Page(1), L"3", false},
        ExampleCase{L"总页码1", nullptr, Page(3), L"5", false},
        ExampleCase{L"总页码2", nullptr, Page(1), L"005", true},
        ExampleCase{L"总页码3", nullptr, Page(1), L"第2页", true},
        ExampleCase{L"总页码3", nullptr, Page(7), L"第8页", true},
        ExampleCase{L"总页码4", nullptr, Page(1), L"第05页", true},
        ExampleCase{L"总页码5", nullptr, Page(3), L"5/157", true},
        ExampleCase{L"总页码6", nullptr, Page(1), L"005/132", true},
        ExampleCase{L"总页码7", nullptr, Page(3), L"第5页 共49页", true},
        ExampleCase{L"总页码8", nullptr, Page(4),
                    L"第008页 共200页", true},
        ExampleCase{L"分页码1", nullptr, Sheet(2, 5), L"2", false},
        ExampleCase{L"分页码2", nullptr, Sheet(1, 10),
                    L"01", true},
        ExampleCase{L"分页码2", nullptr, Sheet(1, 5),
                    L"1", true},
        ExampleCase{L"分页码3", nullptr, Sheet(2, 5), L"第2页", true},
        ExampleCase{L"分页码4", nullptr, Sheet(2, 5),
                    L"第2页 共5页", true},
        ExampleCase{L"分页码5", nullptr, Sheet(2, 5), L"2/5", true},
        ExampleCase{L"分页码6", nullptr, Sheet(2, 5), L"2/5", true},
        ExampleCase{L"分页码6", nullptr, Sheet(3, 12), L"03/12", true},
        ExampleCase{L"图序号1", nullptr, File(2, 15), L"2", false},
        ExampleCase{L"图序号2", nullptr, File(2, 15), L"2/15", true},
        ExampleCase{L"图序号3", nullptr, File(8, 15), L"八", true},
        ExampleCase{L"图序号3", L"China(FileIndex(),1)", File(1, 15), L"壹", true},
        ExampleCase{L"图编号1", nullptr, File(5, 15, 2, 3), L"S-5-2", true},
        ExampleCase{L"图编号2", nullptr, File(5, 15, 2, 3), L"S-5(2)", true},
        ExampleCase{L"图编号2", nullptr, File(6, 15, 1, 1), L"S-6", true},
        ExampleCase{L"图名1", nullptr, {}, L"一般构造图", true},
        ExampleCase{L"图名2", nullptr, Sheet(1, 1), L"一般构造图", true},
        ExampleCase{L"图名2", nullptr, Sheet(1, 2), L"一般构造图（一）", true},
        ExampleCase{L"图名修改1", nullptr, Old(L"一般构造图", 1, 2), L"一般构造图（一）", true},
        ExampleCase{L"图名修改1", nullptr, Old(L"一般构造图", 1, 1), L"一般构造图", true},
        ExampleCase{L"图名修改2", nullptr, Old(L"一般构造图（一）"), L"一般构造图", true},
        ExampleCase{L"图名修改2", nullptr, Old(L"一般构造图"), L"一般构造图", true},
        ExampleCase{L"图号修改1", nullptr, Old(L"S-5-1"), L"S-5-2", true},
        ExampleCase{L"图号修改2", nullptr, Old(L"S-5-1"), L"S-6-1", true},
        ExampleCase{L"图号修改3", nullptr, Old(L"S-5-1"), L"S-A-1", true}};

INSTANTIATE_TEST_SUITE_P(Examples, CCommonExprExampleTable, testing::ValuesIn(kCases));

// Each of the dialog's thirty examples has its row.
TEST(CCommonExprExampleTest, EveryExampleOfTheDialogIsEvaluated)
{
    for (const CCommonExprExamples::Example& example : CCommonExprExamples::kExamples)
    {
        bool found = false;
        for (const ExampleCase& row : kCases)
            found = found || std::wstring(row.m_szName) == example.name;
        EXPECT_TRUE(found) << testing::PrintToString(std::wstring(example.name));
    }
}

}
