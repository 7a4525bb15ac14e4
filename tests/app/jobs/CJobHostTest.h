#pragma once
// A job test against a real cadhost started through its registration, with
// the real plug-in loaded, its own registry and temporary folder, and a
// folder for the drawings the test makes.
#include <autocad/AcadApplication.h>
#include "CAcDbFixture.h"
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

class CJobHostTest : public testing::Test
{
protected:
    static constexpr int kStartMs = 30 * 1000;

    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
        ASSERT_EQ(std::system("'" CADHOST "' --register R17.1"), 0);
        std::wstring error;
        ASSERT_TRUE(m_app.CreateDispatch(L"AutoCAD.Application.17.1", error, kStartMs)) << CCodePage::Utf8(error);
        m_nHost = m_app.GetClient()->GetServerPid();
        m_app.LoadArx(CFilePath::FromNative(RUNVALE2007));
    }

    void TearDown() override
    {
        if (m_nHost > 0 && CAutoProcess::IsAlive(m_nHost))
            ::kill(m_nHost, SIGKILL);
    }

    std::wstring Path(const std::wstring& name) const { return CFilePath::Join(m_strFolder, name); }

    void Write(const std::wstring& name, const std::string& bytes)
    {
        CTestEnv::WriteFile(CFilePath::Native(Path(name)), bytes);
    }

    void Lend(CBatchJob& job) { m_fakes.Lend(job, m_files, m_app); }

    // A job of the type run over the named drawings of the folder with the
    // fake sheet's values and a fresh row sink; its summary.
    template <class Job>
    std::wstring RunJob(const std::vector<std::wstring>& names)
    {
        m_files.clear();
        for (const auto& name : names)
            m_files.emplace_back(m_strFolder, name);
        m_fakes.m_sink.m_lines.clear();
        Job job;
        Lend(job);
        EXPECT_TRUE(job.Run());
        return job.m_strSummary;
    }

    std::vector<std::string> Audit(const std::vector<std::wstring>& names) const
    {
        std::vector<std::string> files, lines;
        for (const auto& name : names)
            files.push_back(CFilePath::Native(Path(name)));
        EXPECT_TRUE(CAcDbFixture::Ezdxf("audit", files, lines));
        return lines;
    }

    // What ezdxf reads of a drawing: whatever the script prints.
    std::string Query(const std::wstring& name, const std::string& script) const
    {
        return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); " +
                                       script + "' '" + CFilePath::Native(Path(name)) + "' 2>&1");
    }

    AcadApplication m_app;
    pid_t m_nHost = -1;
    std::wstring m_strFolder;
    CFileEntryArray m_files;
    CFileLock m_lock;
    CJobFakes m_fakes;
};
