/*
 * Tests the frame analyser's page, file and old-text functions, its drawing-variable functions,
 * and the drawing analyser, which has the drawing functions but not the frame ones. A host context
 * stands in for the CAD application. It supplies the documents and system variables that dwgfile,
 * dwgsval, dwgival and dwgdval read. Every run goes through ExpectRow, which also checks that
 * exactly one message box appears for each failure.
 */
#include <cadhost/CHostContext.h>
#include <text/CQEXFrameStringAnalyse.h>

#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include <framework/CAutoCADVar.h>
#include "CMessageRecorder.h"
#include <base/CNumText.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
// The caption set on every analyser and expected on every message box; it matches the analyser's
// default title.
const wchar_t* const kCaption = L"紫檀木基本类库";

// One formula for a frame analyser over the second of three sheets of the
// fourth of five drawings, sheet 12 of the run, whose frame holds 旧图名.
struct FrameCase
{
    // Holds the expected code, output, type and error text. An empty error text means no message
    // box should appear.
    const wchar_t* m_szInput;
    int m_nCode;
    const wchar_t* m_szOutput;
    int m_nType;
    const wchar_t* m_szError;
};

// Lets gtest print a row as its formula when a parameterised case fails.
std::ostream& operator<<(std::ostream& os, const FrameCase& row)
{
    return os << testing::PrintToString(std::wstring(row.m_szInput));
}

// Runs an analyser on one formula with messages asked for; a failure with
// an error text shows it once. A success keeps an earlier failure's text, so
// the text is compared for failures only.
template <class Analyse>
void ExpectRow(Analyse& analyse, const FrameCase& row)
{
    // The recorder lives only for this call, so messages from one row are never counted against
    // another.
    CMessageRecorder recorder;
    analyse.SetShowErrorInfo(1);
    analyse.SetMessageWnd(&recorder);
    analyse.SetErrorTitle(kCaption);
    analyse.SetInputString(row.m_szInput);
    EXPECT_EQ(analyse.DoAnalyse(), row.m_nCode);
    // Output and type are compared only on success, because a failed run keeps the previous
    // output.
    if (row.m_nCode == 0)
    {
        EXPECT_EQ(analyse.GetOutputString(), row.m_szOutput);
        EXPECT_EQ(analyse.GetOutputType(), row.m_nType);
    }
    else
    {
        EXPECT_EQ(analyse.GetAnalyseErrorInfo(), row.m_szError);
    }
    // There must be one box exactly when the row has an error text, which ties each failure to a
    // single message.
    ASSERT_EQ(recorder.m_arrBox.size(), std::wstring(row.m_szError).empty() ? 0u : 1u);
    if (!recorder.m_arrBox.empty())
    {
        EXPECT_EQ(recorder.m_arrBox[0].m_strText, row.m_szError);
        EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, kCaption);
    }
}

class CQEXFrameStringAnalyseTable : public testing::TestWithParam<FrameCase>
{
protected:
    // The fixture's host context is live for the whole parameterised test, so the dwg* functions
    // have a host to read.
    CHostContext m_host;
};

TEST_P(CQEXFrameStringAnalyseTable, Evaluates)
{
    CQEXFrameStringAnalyse analyse;
    // The values set here are the ones the frame functions report in the rows below: old text,
    // file count and index, run sheet number, and sheet within the file.
    analyse.oldstring = L"旧图名";
    analyse.filecount = 5;
    analyse.fileindex = 4;
    analyse.pageindex = 12;
    analyse.filepageindex = 2;
    analyse.filepagecount = 3;
    ExpectRow(analyse, GetParam());
}

const int S = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;
// Adding two integer results, as in filecount()-fileindex(), still gives a real.
const int D = CQEXOperateVar::TypeDouble;   // arithmetic gives reals

INSTANTIATE_TEST_SUITE_P(
    Functions, CQEXFrameStringAnalyseTable,
    testing::Values(
        FrameCase{L"pageindex()", 0, L"12", I, L""},
        FrameCase{L"PageIndex()", 0, L"12", I, L""},
        FrameCase{L"PAGEINDEX()", 0, L"12", I, L""},
        FrameCase{L"filepageindex()", 0, L"2", I, L""},
        FrameCase{L"filepagecount()", 0, L"3", I, L""},
        FrameCase{L"fileindex()", 0, L"4", I, L""},
        FrameCase{L"filecount()", 0, L"5", I, L""},
        FrameCase{L"oldstring()", 0, L"\"旧图名\"", S, L""},
        FrameCase{L"\"第\"&pageindex()&\"张\"", 0, L"\"第12张\"", S, L""},
        FrameCase{L"filepageindex()&\"/\"&filepagecount()", 0, L"\"2/3\"", S, L""},
        FrameCase{L"filecount()-fileindex()", 0, L"1", D, L""},
        FrameCase{L"pageindex(1)", 3, L"", 0, L"函数pageindex的形参个数应该为0个,当前指定的个数是1"},
        FrameCase{L"oldstring(\"a\",2)", 3, L"", 0, L"函数oldstring的形参个数应该为0个,当前指定的个数是2"},
        FrameCase{L"dwgfile(1)", 3, L"", 0, L"函数dwgfile的形参个数应该为0个,当前指定的个数是1"},
        FrameCase{L"dwgsval()", 3, L"", 0, L"函数dwgsval的形参个数应该为1个,当前指定的个数是0"},
        FrameCase{L"dwgival(\"filedia\",1)", 3, L"", 0, L"函数dwgival的形参个数应该为1个,当前指定的个数是2"},
        FrameCase{L"dwgival(\"NOSUCHVAR\")", 0, L"0", I, L""},
        FrameCase{L"dwgdval(\"NOSUCHVAR\")", 0, L"0", CQEXOperateVar::TypeDouble, L""},
        FrameCase{L"dwgsval(\"NOSUCHVAR\")", 0, L"\"\"", S, L""},
        FrameCase{L"dwgsval(\"cprofile\")", 0, L"\"<<未命名配置>>\"", S, L""},
        FrameCase{L"pagecount()", 2, L"", 0, L"函数pagecount不存在"},
        FrameCase{L"len(oldstring())", 0, L"3", I, L""}));

// A frame analyser left untouched gives empty old text.
TEST(CQEXFrameStringAnalyseTest, OldStringOfAFrameWithoutTextIsEmpty)
{
    CQEXFrameStringAnalyse analyse;
    ExpectRow(analyse, {L"oldstring()", 0, L"\"\"", S, L""});
}

// The fields are read at each DoAnalyse, so changing filepageindex between runs changes the
// result.
TEST(CQEXFrameStringAnalyseTest, EachAnalysisReadsTheFieldsAsTheyAreThen)
{
    CQEXFrameStringAnalyse analyse;
    analyse.filepagecount = 3;
    for (int sheet = 1; sheet <= 3; ++sheet)
    {
        analyse.filepageindex = sheet;
        const std::wstring expected = L"\"" + std::to_wstring(sheet) + L"/3\"";
        ExpectRow(analyse, {L"filepageindex()&\"/\"&filepagecount()", 0, expected.c_str(), S, L""});
    }
}

// The drawing analyser rejects the frame functions as unknown but still knows the drawing
// functions and ordinary arithmetic.
TEST(CQEXAutoCADStringAnalyseTest, KnowsTheDrawingFunctionsButNotTheFrameOnes)
{
    CHostContext host;
    CQEXAutoCADStringAnalyse analyse;
    ExpectRow(analyse, {L"pageindex()", 2, L"", 0, L"函数pageindex不存在"});
    ExpectRow(analyse, {L"oldstring()", 2, L"", 0, L"函数oldstring不存在"});
    ExpectRow(analyse, {L"dwgsval(\"CPROFILE\")", 0, L"\"<<未命名配置>>\"", S, L""});
    ExpectRow(analyse, {L"1+2", 0, L"3", D, L""});
}

TEST(CQEXAutoCADStringAnalyseTest, ValuesOfTheCurrentDrawing)
{
    CHostContext host;
    CQEXAutoCADStringAnalyse analyse;
    // With no document open, dwgfile() gives empty text.
    ExpectRow(analyse, {L"dwgfile()", 0, L"\"\"", S, L""});
    // After a document is added, dwgfile gives its full path, dwgname its file name and dwgprefix
    // its folder.
    host.GetDocuments().AddDocument(
        std::make_unique<AcApDocument>(L"/w/图纸 A.dxf", std::make_shared<AcDbDatabase>()));
    ExpectRow(analyse, {L"dwgfile()", 0, L"\"/w/图纸 A.dxf\"", S, L""});
    ExpectRow(analyse, {L"dwgsval(\"dwgname\")", 0, L"\"图纸 A.dxf\"", S, L""});
    ExpectRow(analyse, {L"dwgsval(\"DwgPrefix\")", 0, L"\"/w/\"", S, L""});
    // Changes to a system variable made through CAutoCADVar show up in the very next analysis.
    CAutoCADVar::SetShortVar(L"BINDTYPE", 1);
    ExpectRow(analyse, {L"dwgival(\"bindtype\")+1", 0, L"2", D, L""});
    CAutoCADVar::SetShortVar(L"BINDTYPE", 0);
    ExpectRow(analyse, {L"dwgival(\"bindtype\")", 0, L"0", I, L""});

    // A real written with at most seven decimals.
    analyse.SetInputString(L"dwgdval(\"CDATE\")");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputType(), CQEXOperateVar::TypeDouble);
    const std::wstring date = analyse.GetOutputString();
    const size_t point = date.find(L'.');
    EXPECT_TRUE(point == std::wstring::npos || date.size() - point - 1 <= 7) << date;
    EXPECT_GT(CNumText::ParseDouble(date), 19700101.0);
}
}
