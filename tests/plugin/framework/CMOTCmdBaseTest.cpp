#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbText.h>
#include "CAcDbFixture.h"
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <framework/CMOTCmdBase.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CMOTCmdBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    CHostContext m_host;
};

TEST_F(CMOTCmdBaseTest, MissingProfileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    CMOTCmdBase command;
    command.SetCommandKey(L"QUT_PLTHTK");
    std::wstring text = L"before";
    int number = 5;
    double real = 1.0;
    EXPECT_FALSE(command.ReadProfileString(L"Block", text, L"*"));
    EXPECT_FALSE(command.ReadProfileInt(L"HasMode", number, 1));
    EXPECT_FALSE(command.ReadProfileDouble(L"Scale", real, 2.5));
    EXPECT_EQ(text, L"*");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(real, 2.5);

    EXPECT_TRUE(command.WriteProfileInt(L"Count", 3));
    EXPECT_TRUE(command.WriteProfileDouble(L"Scale", 0.125));
    EXPECT_TRUE(command.WriteProfileString(L"BatchInfo", L"完成"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(
        HKEY_LOCAL_MACHINE, L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\QUT_PLTHTK"));
    EXPECT_TRUE(command.ReadProfileInt(L"Count", number, 0));
    EXPECT_TRUE(command.ReadProfileDouble(L"Scale", real, 0));
    EXPECT_TRUE(command.ReadProfileString(L"Scale", text, L""));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(real, 0.125);
    EXPECT_EQ(text, L"0.125");
}

TEST_F(CMOTCmdBaseTest, AValueOfAnotherTypeCountsAsReadAndKeepsTheField)
{
    CMOTCmdBase command;
    command.SetCommandKey(L"QUT_QLTXWJ");
    ASSERT_TRUE(command.WriteProfileString(L"HasBlock", L"1"));
    int value = 9;
    EXPECT_TRUE(command.ReadProfileInt(L"HasBlock", value, 0));
    EXPECT_EQ(value, 9);
}

TEST_F(CMOTCmdBaseTest, AKeyOverrideStandsInForOneCall)
{
    CMOTCmdBase command;
    command.SetCommandKey(L"QUT_YHDYML");
    ASSERT_TRUE(command.WriteProfileInt(L"FrameType", 2, L"ADDIN.DLL\\3"));
    int value = 0;
    EXPECT_TRUE(command.ReadProfileInt(L"FrameType", value, 0, L"ADDIN.DLL\\3"));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(command.ReadProfileInt(L"FrameType", value, 7));
    EXPECT_EQ(value, 7);
    // A '%' in a key name means nothing.
    EXPECT_TRUE(command.WriteProfileInt(L"X", 1, L"A%sB"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"A%sB")));
}

TEST_F(CMOTCmdBaseTest, CommandWorkingAndLocationLiveInTheProductKey)
{
    EXPECT_EQ(CMOTCmdBase::GetLocation(), L"");
    EXPECT_TRUE(CMOTCmdBase::SetCommandWorking(0));
    std::int32_t working = 1;
    EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"CommandWorking",
                                            CQEXRegeditBase::TypeInt, &working));
    EXPECT_EQ(working, 0);
    std::wstring location = L"/opt/runvale";
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                             CQEXRegeditBase::TypeString, &location, TRUE));
    EXPECT_EQ(CMOTCmdBase::GetLocation(), L"/opt/runvale");
}

TEST(CMOTCmdBaseSupportFileTest, LoadTextsByExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* command;
    };
    const Case cases[] = {
        {L"C:\\lisp\\run.lsp", L"(load \"C:/lisp/run.lsp\") "},
        {L"d:\\x\\tool.arx", L"(ARXLOAD \"d:/x/tool.arx\") "},
        {L"/tmp/a.Lsp", L"(load \"/tmp/a.Lsp\") "},
        {L"/tmp/a.VLX", L"(load \"/tmp/a.VLX\") "},
        {L"/tmp/a.fas", L"(load \"/tmp/a.fas\") "},
        {L"/tmp/a.dbx", L"(ARXLOAD \"/tmp/a.dbx\") "},
        {L"/tmp/100% 紫檀.lsp", L"(load \"/tmp/100% 紫檀.lsp\") "},
        {L"/tmp/run.scr", L""},
        {L"ls", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMOTCmdBase::SupportFileCommand(c.path), c.command) << c.path;
}

TEST(CMOTCmdBaseSupportFileTest, TheTextIsQueuedForTheCurrentDrawingAndUnsafePathsAreRefused)
{
    CHostContext host;
    AcApDocument* document = host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/tmp/d.dxf", nullptr));
    std::wstring queued;
    bool echo = false;
    CMOTCmdBase::LoadSupportFile(L"/tmp/run.lsp");
    ASSERT_TRUE(document->TakeQueuedInput(queued, echo));
    EXPECT_EQ(queued, L"(load \"/tmp/run.lsp\") ");
    EXPECT_TRUE(echo);
    CMOTCmdBase::LoadSupportFile(L"/tmp/run.scr");
    EXPECT_FALSE(document->HasQueuedInput());

    // A backslash would be loaded as a slash: /tmp/a\b.lsp, a file of its
    // own here, would load /tmp/a/b.lsp.
    for (const wchar_t* unsafe : {L"/tmp/a\") (command \"QUIT\") (\".lsp", L"/tmp/a\nb.lsp", L"/tmp/\x1b.arx",
                                  L"/tmp/a\x7f.lsp", L"/tmp/a\x85.lsp", L"/tmp/a\\b.lsp", L"C:\\lisp\\run.lsp"})
    {
        CMOTCmdBase::LoadSupportFile(unsafe);
        EXPECT_FALSE(document->HasQueuedInput()) << unsafe;
    }
    EXPECT_NE(host.GetEditor().GetLog().find(L"路径含有双引号、反斜杠或控制字符"), std::wstring::npos);
}

TEST(CMOTCmdBaseEntityTest, LayerAndTextStringOfTheDrawingsEntities)
{
    CAcDbFixture::Drawing drawing;
    drawing.layers = {{"Frame"}};
    drawing.model = CAcDbFixture::Join({CAcDbFixture::Line(0, 0, 1, 1, "Frame"),
                                        CAcDbFixture::Text(0, 0, 2.5, "\\U+56FE\\U+53F7 A-01")});
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(CAcDbFixture::R2000(drawing), L"entities.dxf"), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    for (auto it = model->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    model->close();
    ASSERT_EQ(ids.size(), 2u);

    AcDbEntity* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(line, false), L"Frame");
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(line, true), L"FRAME");
    line->close();
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CMOTCmdBase::GetTextString(text), L"图号 A-01");
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(text, true), L"0");
    text->close();
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(nullptr, true), L"");
    EXPECT_EQ(CMOTCmdBase::GetTextString(nullptr), L"");
}
}
