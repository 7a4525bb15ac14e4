// The single-line text job as the user runs it: on its real sheet the
// height condition set to "闭开区间" from 2 to 3 and a new layer made with
// colour 1, OK, then the run over a real host with a missing and a corrupt
// drawing in the list.
#include "CSheetHostTest.h"

#include <jobs/CEditTextJob.h>
#include <jobsui/CEditTextSheet.h>

namespace
{
using F = CAcDbFixture;

class EditTextSheetHostTest : public CSheetHostTest
{
protected:
    CEditTextSheet m_sheet;
};
}

TEST_F(EditTextSheetHostTest, TextsInAHeightIntervalMoveToANewLayer)
{
    F::Drawing d;
    d.model = F::Join({F::Text(0, 0, 2, "A"), F::Text(0, 5, 2.5, "B"), F::Text(0, 10, 3, "C")});
    Write(L"甲.dxf", F::R2000(d));
    Write(L"坏.dxf", kCorrupt);
    CEditTextJob job;
    const BOOL ran = RunThroughSheet(job, m_sheet, {L"甲.dxf", L"无.dxf", L"坏.dxf"}, [&](CUIPropertySheet& sheet) {
        SheetFill::EditText(sheet);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(StoredInt(kTextProfile, L"HasTextContent"), 0);
    EXPECT_EQ(StoredInt(kTextProfile, L"HasTextHeigh"), 1);
    EXPECT_EQ(StoredInt(kTextProfile, L"TextHeighOperate"), 13);
    EXPECT_EQ(StoredText(kTextProfile, L"MinTextHeigh"), L"2");
    EXPECT_EQ(StoredText(kTextProfile, L"MaxTextHeigh"), L"3");
    EXPECT_EQ(StoredInt(kTextProfile, L"TextLayerOperate"), 1);
    EXPECT_EQ(StoredInt(kTextProfile, L"TextColorOperate"), 1);
    EXPECT_EQ(StoredText(kTextProfile, L"NewTextLayer"), L"NEW");
    EXPECT_EQ(StoredInt(kTextProfile, L"AutoCreateLayer"), 1);
    EXPECT_EQ(StoredInt(kTextProfile, L"NewLayerColor"), 1);
    EXPECT_EQ(StoredInt(kTextProfile, L"NewTextColor"), 256);
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"找到单行文本2个，修改2个"}, {2, L"找不到文件"}, {2, L"打不开文件"}}));
    EXPECT_EQ(Query(L"甲.dxf", "print(*[t.dxf.text + \":\" + t.dxf.layer for t in d.modelspace()], "
                               "d.layers.get(\"NEW\").color)"),
              "A:NEW B:NEW C:0 1\n");
    EXPECT_EQ(Audit({L"甲.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
}
