#pragma once
#include "CMessageRecorder.h"
#include <text/CQEXBaseStringAnalyse.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// One row of an analyser table: the formula and what a fresh analyser gives
// for it. A failing row leaves the output empty and its type 0.
struct CAnalyseCase
{
    const wchar_t* m_szInput;
    int m_nCode;
    const wchar_t* m_szOutput;
    int m_nType;
    const wchar_t* m_szError;
};

inline std::ostream& operator<<(std::ostream& os, const CAnalyseCase& row)
{
    return os << ::testing::PrintToString(std::wstring(row.m_szInput));
}

// Runs the row twice: quietly, where no box may show, and with messages
// asked for, where a failure with an error text shows exactly that text
// once under the analyser's title and a success shows nothing.
inline void ExpectAnalyse(const CAnalyseCase& row)
{
    for (int show = 0; show <= 1; ++show)
    {
        SCOPED_TRACE(show ? "with messages" : "without messages");
        CMessageRecorder recorder;
        CQEXMessageWnd* wnd = &recorder;
        CQEXBaseStringAnalyse analyse;
        analyse.SetShowErrorInfo(show);
        analyse.SetMessageWnd(wnd);
        analyse.SetInputString(row.m_szInput);
        EXPECT_EQ(analyse.DoAnalyse(), row.m_nCode);
        EXPECT_EQ(analyse.GetOutputString(), row.m_szOutput);
        EXPECT_EQ(analyse.GetOutputType(), row.m_nType);
        EXPECT_EQ(analyse.GetAnalyseErrorInfo(), row.m_szError);
        const bool boxed = show && std::wstring(row.m_szError).size() > 0;
        ASSERT_EQ(recorder.m_arrBox.size(), boxed ? 1u : 0u);
        if (boxed)
        {
            EXPECT_EQ(recorder.m_arrBox[0].m_strText, row.m_szError);
            EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, L"紫檀木基本类库");
            EXPECT_EQ(recorder.m_arrBox[0].m_nType,
                      CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
        }
    }
}
