// The text replacement job as the user runs it: a pair typed on its real
// sheet, "完全匹配" cleared, OK, then the run over a real host with a
// missing and a corrupt drawing in the list.
#include "CSheetHostTest.h"

#include <jobs/CTextReplaceJob.h>
#include <jobsui/CTextReplaceSheet.h>

namespace
{
using F = CAcDbFixture;

class TextReplaceSheetHostTest : public CSheetHostTest
{
protected:
    CTextReplaceSheet m_sheet;
};
}

TEST_F(TextReplaceSheetHostTest, APairTypedReplacesInTheDrawing)
{
    F::Drawing d;
    d.model = F::Join({F::Text(0, 0, 2.5, "TITLE-1"), F::Text(0, 5, 2.5, "OTHER")});
    Write(L"甲.dxf", F::R2000(d));
    Write(L"坏.dxf", kCorrupt);
    CTextReplaceJob job;
    const BOOL ran = RunThroughSheet(job, m_sheet, {L"甲.dxf", L"无.dxf", L"坏.dxf"}, [&](CUIPropertySheet& sheet) {
        SheetFill::TextReplace(sheet);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(StoredText(kReplaceProfile, L"OSTR1"), L"TITLE");
    EXPECT_EQ(StoredText(kReplaceProfile, L"NSTR1"), L"NAME");
    EXPECT_EQ(StoredInt(kReplaceProfile, L"Case"), 0);
    EXPECT_EQ(StoredInt(kReplaceProfile, L"ColorIndex"), 256);
    EXPECT_EQ(StoredText(kReplaceProfile, L"TextHeigh"), L"3.5");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"替换1个"}, {2, L"找不到文件"}, {2, L"打不开文件"}}));
    EXPECT_EQ(Query(L"甲.dxf", "print(*[t.dxf.text for t in d.modelspace()])"), "NAME-1 OTHER\n");
    EXPECT_EQ(Audit({L"甲.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
}
