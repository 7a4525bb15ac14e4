#include <jobs/CAppParam.h>
#include <jobs/CDefCmdJob.h>
#include <jobs/CEditStyleJob.h>
#include <jobs/CEditTextJob.h>
#include <jobs/CBlockReplaceJob.h>
#include <jobs/CCatalogJob.h>
#include <jobs/CExportJob.h>
#include <jobs/CFrameCountJob.h>
#include <jobsui/CJobCatalog.h>
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CFrameSymbolJob.h>
#include <jobs/CMarkJob.h>
#include <jobs/CPlotJob.h>
#include <jobs/CPurgeJob.h>
#include <jobs/CRunCmdJob.h>
#include <jobs/CSplitJob.h>
#include <jobs/CTextReplaceJob.h>
#include <shared/AddinProfile.h>
#include <jobs/CXrefJob.h>
#include <shared/CProfileSchema.h>
#include <shared/BlockReplaceProfile.h>
#include <shared/CatalogProfile.h>
#include <shared/ExportProfile.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include <shared/MarkProfile.h>
#include <shared/PlotProfile.h>
#include <shared/SplitProfile.h>
#include <shared/TotalProfile.h>
#include <shared/XrefProfile.h>
#include <base/CCodePage.h>
#include <base/CStrUtil.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

// Every job against the profile it declares. The commands check the other
// side as they compile: each binds every parameter, in this order.
namespace
{
struct ProfileCase
{
    const char* name;
    const CProfileSchema* schema;
    std::function<std::unique_ptr<CBatchJob>()> make;
};

template <class Job>
ProfileCase Case(const char* name, const CProfileSchema& schema)
{
    return {name, &schema, [] { return std::make_unique<Job>(); }};
}

// The plot job's sheet without its look for a plot device, which needs a
// host.
struct CPlotSheetJob : CPlotJob
{
    BOOL DoUI() override { return CExportJob::DoUI(); }
};

const ProfileCase kCases[] = {
    Case<CPurgeJob>("Purge", kPurgeProfile),
    Case<CTextReplaceJob>("TextReplace", kReplaceProfile),
    Case<CEditStyleJob>("EditStyle", kStyleProfile),
    Case<CEditTextJob>("EditText", kTextProfile),
    Case<CRunCmdJob>("RunCmd", kRunCmdProfile),
    Case<CBlockReplaceJob>("BlockReplace", kBlockReplaceProfile),
    Case<CXrefJob>("Xref", kXrefProfile),
    Case<CExportJob>("Export", kExportProfile),
    Case<CSplitJob>("Split", kSplitProfile),
    Case<CPlotSheetJob>("Plot", kPlotProfile),
    Case<CFrameCountJob>("FrameCount", kTotalProfile),
    Case<CMarkJob>("Mark", kMarkProfile),
    Case<CCatalogJob>("Catalog", kCatalogProfile),
    Case<CFrameSymbolJob>("FrameSymbol", kFrameSymbolProfile),
    Case<CFrameFormulaJob>("FrameFormula", kFrameFormulaProfile),
};

class ProfileSchemaTest : public ::testing::TestWithParam<ProfileCase>
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
};

std::vector<std::wstring> Names(const std::vector<const CProfileField*>& rows)
{
    std::vector<std::wstring> names;
    for (const CProfileField* row : rows)
        names.push_back(row->Name());
    return names;
}
}

// On a machine that never ran the job, OK writes every parameter with its
// declared default, in the declared order, and no result.
TEST_P(ProfileSchemaTest, TheJobWritesItsDeclaredDefaultsInOrder)
{
    const CProfileSchema& schema = *GetParam().schema;
    std::unique_ptr<CBatchJob> job = GetParam().make();
    CFakeSheet sheet;
    job->m_pSheet = &sheet;
    ASSERT_TRUE(job->DoUI());
    EXPECT_EQ(sheet.m_names, Names(schema.Parameters()));

    struct CStored : CAppParam
    {
        using CCommandParam::HasValue;
    } stored;
    stored.SetCommandName(schema.Key());
    for (const CProfileField* row : schema.Parameters())
    {
        SCOPED_TRACE(CCodePage::Utf8(row->Name()));
        if (row->kind == CProfileField::kInt)
        {
            int value = row->nDefault + 1;
            EXPECT_TRUE(stored.ReadInt(row->Name(), value, value));
            EXPECT_EQ(value, row->nDefault);
        }
        else
        {
            std::wstring value = L"unread";
            EXPECT_TRUE(stored.ReadString(row->Name(), value, value));
            EXPECT_EQ(value, row->TextDefault());
        }
    }
    for (const CProfileField* row : schema.Results())
        EXPECT_FALSE(stored.HasValue(row->Name())) << CCodePage::Utf8(row->Name());
}

// The registry compares names without case: two values a case apart would
// be one value.
TEST_P(ProfileSchemaTest, EveryNameIsOneValue)
{
    std::set<std::wstring> seen;
    GetParam().schema->ForEach([&](const CProfileField& row) {
        std::wstring name = row.Name();
        EXPECT_TRUE(seen.insert(CStrUtil::MakeUpper(name)).second) << CCodePage::Utf8(row.Name());
    });
    EXPECT_FALSE(seen.empty());
}

// The user script job asks for the script's body, which is no value of its
// profile: OK writes only the path of the script it wrote.
TEST(ProfileSchema, TheUserScriptJobWritesTheScriptsPathAlone)
{
    CTestEnv::NewRegistry();
    ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
    CDefCmdJob job;
    CFakeSheet sheet;
    job.m_pSheet = &sheet;
    ASSERT_TRUE(job.DoUI());
    EXPECT_EQ(sheet.m_names, std::vector<std::wstring>{L"Body"});
    const CProfileField& fileName = kDefCmdProfile.Field(L"FileName");
    CAppParam stored;
    stored.SetCommandName(kDefCmdProfile.Key());
    std::wstring path;
    EXPECT_TRUE(stored.ReadString(fileName.Name(), path, L""));
    EXPECT_EQ(path, job.m_values.Text(fileName));
    EXPECT_TRUE(path.ends_with(L"/Runvale.lsp")) << CCodePage::Utf8(path);
    EXPECT_EQ(Names(kDefCmdProfile.Parameters()), std::vector<std::wstring>{fileName.Name()});
}

// The run command job reads its profile when it is made, so what the last
// run left is what its dialog opens with.
TEST(ProfileSchema, TheRunCommandJobReadsItsProfileWhenMade)
{
    CTestEnv::NewRegistry();
    const CProfileField& command = kRunCmdProfile.Field(L"Command");
    const CProfileField& saveFile = kRunCmdProfile.Field(L"SaveFile");
    CAppParam stored;
    stored.SetCommandName(kRunCmdProfile.Key());
    ASSERT_TRUE(stored.WriteString(command.Name(), L"ZOOM E"));
    ASSERT_TRUE(stored.WriteInt(saveFile.Name(), 1));
    CRunCmdJob job;
    EXPECT_EQ(job.m_values.Text(command), L"ZOOM E");
    EXPECT_EQ(job.m_values.Int(saveFile), 1);
    EXPECT_EQ(job.m_values.Int(kRunCmdProfile.Field(L"LoadFile")), 0);
}

// No operation of the menu escapes the check above: every profile the
// catalogue names is one of its cases, or has its own test below.
TEST(ProfileSchema, EveryProfileOfTheCatalogueIsChecked)
{
    for (const CJobCatalog::Entry& entry : CJobCatalog::Entries())
    {
        if (!entry.profile || entry.profile == &kDefCmdProfile)
            continue;
        bool checked = false;
        for (const ProfileCase& c : kCases)
            checked = checked || c.schema == entry.profile;
        EXPECT_TRUE(checked) << CCodePage::Utf8(entry.profile->Key());
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, ProfileSchemaTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The blocks the frame profiles share are the same fields in each, so code
// written for a block reads every profile composed from it.
TEST(ProfileSchema, TheFrameProfilesShareTheirBlocks)
{
    for (const CProfileSchema* profile : {&kExportProfile, &kSplitProfile, &kPlotProfile, &kTotalProfile})
    {
        SCOPED_TRACE(CCodePage::Utf8(profile->Key()));
        EXPECT_EQ(profile->Find(L"FrameSortType"), &kFrameBlock.Field(L"FrameSortType"));
        EXPECT_EQ(profile->Parameters().front(), &kFrameBlock.Field(L"HasMode"));
    }
    for (const CProfileSchema* profile : {&kExportProfile, &kSplitProfile, &kPlotProfile})
        EXPECT_EQ(profile->Find(L"FilePath"), &kNamingBlock.Field(L"FilePath"));
    const std::vector<std::wstring> sheetResults = {L"FailCount", L"TakenCount", L"EmptyCount", L"FailReason"};
    EXPECT_EQ(kExportProfile.ResultNames(), sheetResults);
    EXPECT_EQ(kSplitProfile.ResultNames(), sheetResults);
    EXPECT_TRUE(kPlotProfile.ResultNames().empty());
    EXPECT_EQ(kTotalProfile.ResultNames(), std::vector<std::wstring>{L"PageIndex"});
}

// The output folder's default is QEXPlot in the home folder of whoever runs
// the job or the command, known only then.
TEST(ProfileSchema, TheOutputFolderDefaultsToQEXPlotAtHome)
{
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    ::setenv("HOME", "/home/甲", 1);
    EXPECT_EQ(kNamingBlock.Field(L"FilePath").TextDefault(), L"/home/甲/QEXPlot");
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(ProfileSchema, TheCommandTextIsTheKeyAndABlank)
{
    EXPECT_EQ(kReplaceProfile.CommandText(), L"qut_thwbnr ");
    EXPECT_EQ(kReplaceProfile.TypedAsKey().CommandText(), L"QUT_THWBNR ");
    EXPECT_EQ(kReplaceProfile.ResultNames(), std::vector<std::wstring>{L"Count"});
    EXPECT_EQ(kReplaceProfile.Field(L"TextHeigh").dDefault, 3.5);
    EXPECT_EQ(kTextProfile.CommandText(), L"qut_xgdhwb ");
    EXPECT_EQ(kStyleProfile.ResultNames(),
              (std::vector<std::wstring>{L"TotalStyleCount", L"RefStyleCount", L"EditStyleCount"}));
    EXPECT_EQ(kTextProfile.Field(L"MinTextOblique").dDefault, -85.0);
}

// The add-in job and the add-in command find one command's frame
// parameters under the same key.
TEST(ProfileSchema, AnAddinCommandsKeyIsItsFileNameUpperCasedAndItsIndex)
{
    EXPECT_EQ(AddinCommandKey(L"C:\\Addins\\Tool.dll", 2), L"TOOL.DLL\\2");
    EXPECT_EQ(AddinCommandKey(L"/opt/addins/Tool.so", 0), L"TOOL.SO\\0");
    EXPECT_EQ(AddinCommandKey(L"工具.dll", 11), L"工具.DLL\\11");
    EXPECT_EQ(kAddinProfile.ResultNames(), (std::vector<std::wstring>{L"CmdInfo", L"CmdMark"}));
    EXPECT_EQ(kAddinProfile.Field(L"CmdMark").nDefault, 3);
}
