// The text style job as the user runs it: on its real sheet a style picked
// by name, the height condition cleared and a new font typed, OK, then the
// run over a real host with a missing and a corrupt drawing in the list.
#include "CSheetHostTest.h"

#include <jobs/CEditStyleJob.h>
#include <jobsui/CEditStyleSheet.h>

namespace
{
using F = CAcDbFixture;

class EditStyleSheetHostTest : public CSheetHostTest
{
protected:
    CEditStyleSheet m_sheet;
};
}

TEST_F(EditStyleSheetHostTest, AStylePickedByNameGetsTheNewFont)
{
    F::Drawing d;
    d.styles = {{"S1", "txt.shx"}, {"S2", "txt.shx"}};
    Write(L"甲.dxf", F::R2000(d));
    Write(L"坏.dxf", kCorrupt);
    CEditStyleJob job;
    const BOOL ran = RunThroughSheet(job, m_sheet, {L"甲.dxf", L"无.dxf", L"坏.dxf"}, [&](CUIPropertySheet& sheet) {
        SheetFill::EditStyle(sheet);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(StoredInt(kStyleProfile, L"HasStyleName"), 1);
    EXPECT_EQ(StoredInt(kStyleProfile, L"StyleNameOperate"), 1);
    EXPECT_EQ(StoredText(kStyleProfile, L"StyleNameValue"), L"s1");
    EXPECT_EQ(StoredInt(kStyleProfile, L"HasTextHeigh"), 0);
    EXPECT_EQ(StoredInt(kStyleProfile, L"TextHeighOperate"), 1);
    EXPECT_EQ(StoredText(kStyleProfile, L"NewStyleFont"), L"gbenor.shx");
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"文本样式共3个(外部参照中0个)，修改1个"}, {2, L"找不到文件"}, {2, L"打不开文件"}}));
    EXPECT_EQ(Query(L"甲.dxf", "print(d.styles.get(\"S1\").dxf.font, d.styles.get(\"S2\").dxf.font)"),
              "GBENOR.SHX txt.shx\n");
    EXPECT_EQ(Audit({L"甲.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"坏.dxf"))), kCorrupt);
}
