#include <cadhost/CHostContext.h>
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
    const wchar_t* m_szExpr;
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
    analyse.SetInputString(row.m_szExpr);
    ASSERT_EQ(analyse.DoAnalyse(), 0) << analyse.GetAnalyseErrorInfo();
    const std::wstring result(row.m_szResult);
    EXPECT_EQ(analyse.GetOutputString(), row.m_bText ? L"\"" + result + L"\"" : result);
    EXPECT_EQ(analyse.GetOutputType() == CQEXOperateVar::TypeString, row.m_bText);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CCommonExprExampleTable,
    testing::Values(
        ExampleCase{L"常量1", L"\"abc\"", {}, L"abc", true},
        ExampleCase{L"常量2", L"25", {}, L"25", false},
        ExampleCase{L"常量3", L"3.28", {}, L"3.28", false},
        ExampleCase{L"常量4", L"text(3.28,3)", {}, L"3.280", true},
        // Start page 3: the first sheet of the run is 3, the third is 5.
        ExampleCase{L"总页码1", L"2+PageIndex()", Page(1), L"3", false},
        ExampleCase{L"总页码1", L"2+PageIndex()", Page(3), L"5", false},
        ExampleCase{L"总页码2", L"strindex(4+PageIndex(),3)", Page(1), L"005", true},
        ExampleCase{L"总页码3", L"\"第\"&(1+PageIndex())&\"页\"", Page(1), L"第2页", true},
        ExampleCase{L"总页码3", L"\"第\"&(1+PageIndex())&\"页\"", Page(7), L"第8页", true},
        ExampleCase{L"总页码4", L"\"第\"&strindex(4+PageIndex(),2)&\"页\"", Page(1), L"第05页", true},
        ExampleCase{L"总页码5", L"(2+PageIndex())&\"/157\"", Page(3), L"5/157", true},
        ExampleCase{L"总页码6", L"strindex(4+PageIndex(),3)&\"/132\"", Page(1), L"005/132", true},
        ExampleCase{L"总页码7", L"\"第\"&(2+PageIndex())&\"页 共49页\"", Page(3), L"第5页 共49页", true},
        ExampleCase{L"总页码8", L"\"第\"&strindex(4+PageIndex(),3)&\"页 共200页\"", Page(4),
                    L"第008页 共200页", true},
        ExampleCase{L"分页码1", L"FilePageIndex()", Sheet(2, 5), L"2", false},
        ExampleCase{L"分页码2", L"strindex(FilePageIndex(),Int(Log10(FilePageCount()))+1)", Sheet(1, 10),
                    L"01", true},
        ExampleCase{L"分页码2", L"strindex(FilePageIndex(),Int(Log10(FilePageCount()))+1)", Sheet(1, 5),
                    L"1", true},
        ExampleCase{L"分页码3", L"\"第\"&FilePageIndex()&\"页\"", Sheet(2, 5), L"第2页", true},
        ExampleCase{L"分页码4", L"\"第\"&FilePageIndex()&\"页 共\"&FilePageCount()&\"页\"", Sheet(2, 5),
                    L"第2页 共5页", true},
        ExampleCase{L"分页码5", L"FilePageIndex()&\"/\"&FilePageCount()", Sheet(2, 5), L"2/5", true},
        ExampleCase{L"分页码6",
                    L"strindex(FilePageIndex(),Int(Log10(FilePageCount()))+1)&\"/\"&FilePageCount()",
                    Sheet(2, 5), L"2/5", true},
        ExampleCase{L"分页码6",
                    L"strindex(FilePageIndex(),Int(Log10(FilePageCount()))+1)&\"/\"&FilePageCount()",
                    Sheet(3, 12), L"03/12", true},
        ExampleCase{L"图序号1", L"FileIndex()", File(2, 15), L"2", false},
        ExampleCase{L"图序号2", L"FileIndex()&\"/\"&FileCount()", File(2, 15), L"2/15", true},
        ExampleCase{L"图序号3", L"China(FileIndex(),0)", File(8, 15), L"八", true},
        ExampleCase{L"图序号3", L"China(FileIndex(),1)", File(1, 15), L"壹", true},
        ExampleCase{L"图编号1", L"\"S-\"&FileIndex()&\"-\"&FilePageIndex()", File(5, 15, 2, 3), L"S-5-2", true},
        ExampleCase{L"图编号2",
                    L"\"S-\"&FileIndex()&if(FilePageCount()>1,\"(\"&FilePageIndex()&\")\",\"\")",
                    File(5, 15, 2, 3), L"S-5(2)", true},
        ExampleCase{L"图编号2",
                    L"\"S-\"&FileIndex()&if(FilePageCount()>1,\"(\"&FilePageIndex()&\")\",\"\")",
                    File(6, 15, 1, 1), L"S-6", true},
        ExampleCase{L"图名1", L"FileTitle(DwgFile())", {}, L"一般构造图", true},
        ExampleCase{L"图名2",
                    L"FileTitle(DwgFile())&if(FilePageCount()>1,\"（\"&China(FilePageIndex(),0)&\"）\",\"\")",
                    Sheet(1, 1), L"一般构造图", true},
        ExampleCase{L"图名2",
                    L"FileTitle(DwgFile())&if(FilePageCount()>1,\"（\"&China(FilePageIndex(),0)&\"）\",\"\")",
                    Sheet(1, 2), L"一般构造图（一）", true},
        ExampleCase{L"图名修改1",
                    L"OldString()&if(FilePageCount()>1,\"（\"&China(FilePageIndex(),0)&\"）\",\"\")",
                    Old(L"一般构造图", 1, 2), L"一般构造图（一）", true},
        ExampleCase{L"图名修改1",
                    L"OldString()&if(FilePageCount()>1,\"（\"&China(FilePageIndex(),0)&\"）\",\"\")",
                    Old(L"一般构造图", 1, 1), L"一般构造图", true},
        ExampleCase{L"图名修改2",
                    L"if(Findr(OldString(),\"（\")=0,OldString(),Left(OldString(),Findr(OldString(),\"（\")-1))",
                    Old(L"一般构造图（一）"), L"一般构造图", true},
        ExampleCase{L"图名修改2",
                    L"if(Findr(OldString(),\"（\")=0,OldString(),Left(OldString(),Findr(OldString(),\"（\")-1))",
                    Old(L"一般构造图"), L"一般构造图", true},
        ExampleCase{L"图号修改1",
                    L"Left(OldString(),Findr(OldString(),\"-\"))&(mid2(OldString(),1+Findr(OldString(),\"-\"),"
                    L"Len(OldString()))+1)",
                    Old(L"S-5-1"), L"S-5-2", true},
        ExampleCase{L"图号修改2", L"calreplace(OldString(),\"-\",\"-\",\"x+1\",1)", Old(L"S-5-1"), L"S-6-1", true},
        ExampleCase{L"图号修改3", L"replace2(OldString(),\"-\",\"-\",\"A\")", Old(L"S-5-1"), L"S-A-1", true}));
}
