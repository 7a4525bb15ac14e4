/*
 * Tests how CMOTCmdBase keeps per-command settings as named values under a profile key in the
 * registry, and reads defaults when a value is absent. Each fixture test starts from an empty
 * registry. A small command binds a typed schema of fields to its members; reading it as a whole
 * must give the same members, observer reports and editor log text as reading field by field, for
 * each stored state. Other tests cover what a command sees when another thread has written the
 * profile, the load text built for support files and its queueing into the current drawing, and
 * the layer and text helpers on entities read from a DXF.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbText.h>
#include "CAcDbFixture.h"
#include <cadhost/CHostContext.h>
#include <cadhost/CHostEditor.h>
#include <framework/CMOTCmdBase.h>
#include <shared/CProductKey.h>
#include <shared/CQEXDSDebuging.h>
#include <shared/CQEXRegeditBase.h>
#include <base/CNumText.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <thread>

namespace
{
class CMOTCmdBaseTest : public ::testing::Test
{
protected:
    // Each test begins from an empty registry, which the missing-profile and empty-location checks
    // rely on.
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
    // A missing value returns false and sets the out-parameter to the default, so "before" becomes
    // "*".
    EXPECT_FALSE(command.ReadProfileString(L"Block", text, L"*"));
    EXPECT_FALSE(command.ReadProfileInt(L"HasMode", number, 1));
    EXPECT_FALSE(command.ReadProfileDouble(L"Scale", real, 2.5));
    EXPECT_EQ(text, L"*");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(real, 2.5);

    // No profile key exists yet; the first write creates it under the product's profile path.
    EXPECT_TRUE(command.WriteProfileInt(L"Count", 3));
    EXPECT_TRUE(command.WriteProfileDouble(L"Scale", 0.125));
    EXPECT_TRUE(command.WriteProfileString(L"BatchInfo", L"完成"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(
        HKEY_LOCAL_MACHINE, L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\QUT_PLTHTK"));
    EXPECT_TRUE(command.ReadProfileInt(L"Count", number, 0));
    EXPECT_TRUE(command.ReadProfileDouble(L"Scale", real, 0));
    // A double is stored as text, so reading it as a string gives "0.125".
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
    // The value exists but is text, so the read reports success yet leaves 9 in place.
    EXPECT_TRUE(command.ReadProfileInt(L"HasBlock", value, 0));
    EXPECT_EQ(value, 9);
}

TEST_F(CMOTCmdBaseTest, AKeyOverrideStandsInForOneCall)
{
    CMOTCmdBase command;
    command.SetCommandKey(L"QUT_YHDYML");
    // The override names the key for this call only; the command key is left without FrameType.
    ASSERT_TRUE(command.WriteProfileInt(L"FrameType", 2, L"ADDIN.DLL\\3"));
    int value = 0;
    EXPECT_TRUE(command.ReadProfileInt(L"FrameType", value, 0, L"ADDIN.DLL\\3"));
    EXPECT_EQ(value, 2);
    // Without the override the command key is read, where FrameType is absent, so the default 7
    // comes back with false.
    EXPECT_FALSE(command.ReadProfileInt(L"FrameType", value, 7));
    EXPECT_EQ(value, 7);
    // A '%' in a key name means nothing.
    EXPECT_TRUE(command.WriteProfileInt(L"X", 1, L"A%sB"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"A%sB")));
}

TEST_F(CMOTCmdBaseTest, CommandWorkingAndLocationLiveInTheProductKey)
{
    EXPECT_EQ(CMOTCmdBase::GetLocation(), L"");
    // Writes CommandWorking as an int under the product key, not under a profile key.
    EXPECT_TRUE(CMOTCmdBase::SetCommandWorking(0));
    // Seeded with 1 so reading 0 shows the write took effect.
    std::int32_t working = 1;
    EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"CommandWorking",
                                            CQEXRegeditBase::TypeInt, &working));
    EXPECT_EQ(working, 0);
    std::wstring location = L"/opt/runvale";
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                             CQEXRegeditBase::TypeString, &location, TRUE));
    EXPECT_EQ(CMOTCmdBase::GetLocation(), L"/opt/runvale");
}

// A command whose profile holds one value of each kind.
constexpr CProfileField kReadRows[] = {CProfileField::Int(L"Count", 3), CProfileField::Real(L"Scale", L"2.5"),
                                       CProfileField::Text(L"Block", L"*")};
// Count has default 3, Scale the text default "2.5" and Block "*", all under the key QUT_READTEST.
constexpr CProfileSchema kReadProfile{L"QUT_READTEST", kReadRows};

class CProfileReadCommand : public CMOTCmdBase
{
public:
    CProfileReadCommand() { SetCommandKey(kReadProfile); }

    static std::span<const CProfileBinding<CProfileReadCommand>> Bindings()
    {
        // Each binding looks up a schema field by name and pairs it with the member it fills.
        static constexpr CProfileBinding<CProfileReadCommand> bindings[] = {
            {kReadProfile.Field(L"Count"), &CProfileReadCommand::m_nCount},
            {kReadProfile.Field(L"Scale"), &CProfileReadCommand::m_dScale},
            {kReadProfile.Field(L"Block"), &CProfileReadCommand::m_strBlock},
        };
        return bindings;
    }
    void ReadWhole(const std::wstring& keyOverride) { ReadProfileBindings(*this, Bindings(), keyOverride); }
    void ReadOneByOne(const std::wstring& keyOverride)
    {
        for (const CProfileBinding<CProfileReadCommand>& binding : Bindings())
            ReadProfileBinding(*this, binding, keyOverride);
    }
    std::wstring Members() const
    {
        // Joins the members as count|scale|block; the defaults give "3|2.5|*".
        return std::to_wstring(m_nCount) + L"|" + CNumText::FormatReal(m_dScale) + L"|" + m_strBlock;
    }

    // Starting values differ from every default, so Members shows any member a read left
    // untouched.
    int m_nCount = -1;
    double m_dScale = -1.0;
    std::wstring m_strBlock = L"unset";
};

// What the registry access reports while a profile is read.
std::wstring g_reports;
// Appends one line per report as code, operation and message; the counts below are these line
// counts.
void RecordReport(const std::wstring& message, const std::wstring&, const std::wstring& operation,
                  const std::wstring& code)
{
    g_reports += code + L" " + operation + L" " + message + L"\n";
}

// Writes an int value straight into the test registry, failing the test if refused.
void WriteInt(const std::wstring& key, const wchar_t* name, std::int32_t value)
{
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeInt, &value, TRUE));
}

void WriteText(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    ASSERT_TRUE(
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeString, &value, TRUE));
}

// A profile read as a whole gives every member, report and told default
// that reading its values one by one gives, whatever the store holds.
TEST_F(CMOTCmdBaseTest, AWholeProfileReadsAsItsValuesReadOneByOne)
{
    using Setup = std::function<void(const std::wstring& key)>;
    // Each case fills the store, then gives the expected members, how many reports the reads make,
    // and whether the log must name the unreadable field.
    const struct
    {
        const char* name;
        const wchar_t* keyOverride;
        Setup setup;
        const wchar_t* members;
        size_t reports;
        bool tellsDefault = false;
    } cases[] = {
        {"no key", L"", [](const std::wstring&) {}, L"3|2.5|*", 3},
        {"every value", L"",
         [](const std::wstring& key) {
             WriteInt(key, L"Count", 7);
             WriteText(key, L"Scale", L"0.125");
             WriteText(key, L"Block", L"图框");
         },
         L"7|0.125|图框", 0},
        {"every value under an override", L"ADDIN.DLL\\3",
         [](const std::wstring& key) {
             // Scale is left out, so it falls back to 2.5 and makes the one report.
             WriteInt(key, L"Count", 8);
             WriteText(key, L"Block", L"TK");
         },
         L"8|2.5|TK", 1},
        {"no values", L"", [](const std::wstring& key) { WriteInt(key, L"Other", 1); }, L"3|2.5|*", 3},
        {"other types", L"",
         [](const std::wstring& key) {
             // Each value has the other type: members still show the schema defaults and nothing
             // is reported.
             WriteText(key, L"Count", L"9");
             WriteInt(key, L"Scale", 4);
             WriteInt(key, L"Block", 1);
         },
         L"3|2.5|*", 0},
        {"a text too long to read", L"",
         [](const std::wstring& key) {
             // One character over MaxReadChars makes Block unreadable, so it keeps "*"; with Scale
             // missing that gives two reports and a log note naming Block.
             WriteInt(key, L"Count", 1);
             WriteText(key, L"Block", std::wstring(CQEXRegeditBase::MaxReadChars + 1, L'x'));
         },
         L"1|2.5|*", 2, true},
        {"a read-only key", L"",
         [](const std::wstring& key) {
             WriteInt(key, L"Count", 7);
             WriteText(key, L"Block", L"TK");
             // Though Count and Block were written, the read-only key gives all three defaults and
             // one report each.
             ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, key.c_str(), true), ERROR_SUCCESS);
         },
         L"3|2.5|*", 3},
    };
    // Keeps the previous observer so it can be put back after the cases run.
    const CQEXDSDebuging::Observer previous = CQEXDSDebuging::SetObserver(&RecordReport);
    for (const auto& c : cases)
    {
        std::wstring members[2], reports[2], told[2];
        // Pass 0 reads field by field and pass 1 reads the whole profile; the two results are
        // compared afterwards.
        for (int whole = 0; whole < 2; ++whole)
        {
            // A fresh registry for each pass lets both passes start from the same store.
            CTestEnv::NewRegistry();
            // Values go under the override key when one is given, else under the schema's key.
            c.setup(CProductKey::ProfileKey(*c.keyOverride ? c.keyOverride : kReadProfile.Key()));
            g_reports.clear();
            // Marks the log end so only text written during this pass is compared.
            const size_t logStart = m_host.GetEditor().GetLogEnd();
            {
                // The command sits in its own scope so everything it reports or logs during its
                // lifetime, destruction included, is captured below.
                CProfileReadCommand command;
                if (whole)
                    command.ReadWhole(c.keyOverride);
                else
                    command.ReadOneByOne(c.keyOverride);
                members[whole] = command.Members();
            }
            reports[whole] = g_reports;
            told[whole] = m_host.GetEditor().GetLogSince(logStart);
        }
        EXPECT_EQ(members[1], c.members) << c.name;
        EXPECT_EQ(members[1], members[0]) << c.name;
        EXPECT_EQ(reports[1], reports[0]) << c.name;
        // Each report is one line, so newlines count the reports.
        EXPECT_EQ(std::count(reports[1].begin(), reports[1].end(), L'\n'), static_cast<long>(c.reports)) << c.name;
        EXPECT_EQ(told[1], told[0]) << c.name;
        if (c.tellsDefault)
        {
            EXPECT_NE(told[1].find(L"Block无法读取"), std::wstring::npos) << c.name;
        }
    }
    // Restores the observer that was set before this test.
    CQEXDSDebuging::SetObserver(previous);
}

// Another process may write the profile between two commands; each reads
// what was written before it started.
TEST_F(CMOTCmdBaseTest, EachProfileReadSeesWhatWasWrittenBeforeIt)
{
    const std::wstring key = CProductKey::ProfileKey(kReadProfile.Key());
    WriteInt(key, L"Count", 1);
    for (std::int32_t count : {2, 3})
    {
        CProfileReadCommand first;
        first.ReadWhole(L"");
        EXPECT_EQ(first.m_nCount, count - 1);
        // The write runs on another thread and is joined before the second command starts; the
        // second command must see it and the next first command too, so iteration 2 reads 1 then
        // 2, and iteration 3 reads 2 then 3.
        std::thread([&]() { WriteInt(key, L"Count", count); }).join();
        CProfileReadCommand second;
        second.ReadWhole(L"");
        EXPECT_EQ(second.m_nCount, count);
    }
}

TEST(CMOTCmdBaseSupportFileTest, LoadTextsByExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* command;
    };
    // Extensions match in any case: lsp, vlx and fas give a load call, arx and dbx an ARXLOAD
    // call, backslashes become slashes and '%' stays as written; any other extension, no extension
    // or an empty path gives empty text.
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
    // The added document becomes the drawing that receives queued input.
    AcApDocument* document = host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/tmp/d.dxf", nullptr));
    std::wstring queued;
    bool echo = false;
    CMOTCmdBase::LoadSupportFile(L"/tmp/run.lsp");
    // The load text is queued with echo on.
    ASSERT_TRUE(document->TakeQueuedInput(queued, echo));
    EXPECT_EQ(queued, L"(load \"/tmp/run.lsp\") ");
    EXPECT_TRUE(echo);
    // A .scr path builds no text, so nothing is queued.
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
    // A refusal writes this message to the editor log.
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
    // Entities come back in drawing order, so ids[0] is the line and ids[1] the text.
    for (auto it = model->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    model->close();
    ASSERT_EQ(ids.size(), 2u);

    AcDbEntity* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(line, false), L"Frame");
    // Passing true gives the layer name in upper case.
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(line, true), L"FRAME");
    line->close();
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CMOTCmdBase::GetTextString(text), L"图号 A-01");
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(text, true), L"0");
    text->close();
    // A null entity gives empty text from both helpers.
    EXPECT_EQ(CMOTCmdBase::GetEntityLayer(nullptr, true), L"");
    EXPECT_EQ(CMOTCmdBase::GetTextString(nullptr), L"");
}
}
