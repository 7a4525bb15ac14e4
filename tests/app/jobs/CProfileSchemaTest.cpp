#include <jobs/CAppParam.h>
#include <jobs/CBlockReplaceJob.h>
#include <jobs/CPurgeJob.h>
#include <jobs/CTextReplaceJob.h>
#include <jobs/CXrefJob.h>
#include <shared/CProfileSchema.h>
#include <base/CCodePage.h>
#include <base/CStrUtil.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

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

const ProfileCase kCases[] = {
    Case<CPurgeJob>("Purge", kPurgeProfile),
    Case<CTextReplaceJob>("TextReplace", kReplaceProfile),
    Case<CBlockReplaceJob>("BlockReplace", kBlockReplaceProfile),
    Case<CXrefJob>("Xref", kXrefProfile),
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

INSTANTIATE_TEST_SUITE_P(Jobs, ProfileSchemaTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileSchema, TheCommandTextIsTheKeyTypedInLowerCase)
{
    EXPECT_EQ(kReplaceProfile.CommandText(), L"qut_thwbnr ");
    EXPECT_EQ(kReplaceProfile.ResultNames(), std::vector<std::wstring>{L"Count"});
    EXPECT_EQ(kReplaceProfile.Field(L"TextHeigh").dDefault, 3.5);
}
