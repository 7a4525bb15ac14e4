// The road from a list file to per-row results: the list view in a test
// frame opens a list of drawings the test made, the purge job runs over it
// against a real cadhost with the real plug-in and reports its rows to the
// view, and the view shows, outputs and sorts what came back, opens drawings
// in the host, and leaves every file alone when a list cannot be read or
// written. One host serves the whole program.
#include <list/CRunvaleView.h>

#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include <jobs/CPurgeJob.h>
#include <pages/COutputResultDlg.h>
#include <kit/CFolderBrowser.h>
#include <kit/CQEXIconFileDlg.h>
#include "CAcDbFixture.h"
#include "CFillDialog.h"
#include "CJobFakes.h"
#include "CRecordingLink.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace
{
std::string Gbk(const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(CCodePage::ToGbk(text, bytes));
    return bytes;
}

// The number sort mode 3 reads from a text: its digits joined, 0 without.
unsigned long long Digits(const std::wstring& text)
{
    unsigned long long value = 0;
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9')
            value = value * 10 + static_cast<unsigned long long>(c - L'0');
    return value;
}

class ViewHostTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        ASSERT_EQ(std::system("'" CADHOST "' --register R17.1"), 0);
        s_pApp = new AcadApplication();
        std::wstring error;
        ASSERT_TRUE(s_pApp->CreateDispatch(L"AutoCAD.Application.17.1", error, 30 * 1000)) << CCodePage::Utf8(error);
        s_nHost = s_pApp->GetClient()->GetServerPid();
        s_pApp->LoadArx(CFilePath::FromNative(RUNVALE2007));
    }

    static void TearDownTestSuite()
    {
        delete s_pApp;
        s_pApp = nullptr;
        if (s_nHost > 0 && CAutoProcess::IsAlive(s_nHost))
            ::kill(s_nHost, SIGKILL);
    }

    void SetUp() override
    {
        ASSERT_NE(s_pApp, nullptr);
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
        m_pFrame = new wxFrame(nullptr, wxID_ANY, wxS("列表"), wxPoint(0, 0), wxSize(900, 360));
        m_pView = new CRunvaleView(m_pFrame, &m_link);
        m_pView->SetPrompter(&m_fakes.m_prompter);
        m_pView->m_pAcadApp = s_pApp;
        m_pFrame->Show();
        CScreenShot::Settle(3);
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CFolderBrowser::SetTestAnswer(nullptr);
        m_pFrame->Destroy();
        CScreenShot::Settle(3);
        // Nothing a test opened stays open for the next.
        AcadDocuments docs = s_pApp->GetDocuments();
        for (long k = docs.GetCount() - 1; k >= 0; --k)
            docs.Item(CAutoValue(static_cast<int>(k))).Close(CAutoValue(0), CAutoValue());
    }

    std::wstring Path(const std::wstring& name) const { return CFilePath::Join(m_strFolder, name); }
    void Write(const std::wstring& name, const std::string& bytes)
    {
        CTestEnv::WriteFile(CFilePath::Native(Path(name)), bytes);
    }

    // Lines spread over the model space: more of them, a larger file.
    static std::string Drawing(int lines)
    {
        CAcDbFixture::Drawing d;
        d.layers = {{"USED"}, {"UNUSED"}};
        CAcDbFixture::Block unused;
        unused.name = "UNUSEDBLK";
        unused.entities = CAcDbFixture::Line(0, 0, 5, 5);
        d.blocks.push_back(unused);
        for (int k = 0; k < lines; ++k)
            d.model = CAcDbFixture::Join({d.model, CAcDbFixture::Line(k, 0, k + 10, 50, "USED")});
        return CAcDbFixture::R2000(d);
    }

    // Runs the purge job over the view's list as the launcher lends it.
    std::wstring Purge()
    {
        CPurgeJob job;
        job.m_pFiles = m_pView->m_pFiles;
        job.AttachAutoCAD(m_pView->m_pAcadApp);
        job.m_pView = m_pView;
        job.m_pProgress = &m_fakes.m_progress;
        job.m_pPrompter = &m_fakes.m_prompter;
        job.m_pSheet = &m_fakes.m_sheet;
        job.Run();
        m_pView->ShowStepHint(job.m_strSummary);
        return job.m_strSummary;
    }

    // The rows as the control shows them: image, name, result.
    std::vector<std::wstring> Rows() const
    {
        std::vector<std::wstring> rows;
        for (long row = 0; row < m_pView->GetItemCount(); ++row)
            rows.push_back(std::to_wstring(m_pView->GetFileList().GetImage(static_cast<int>(row))) + L" " +
                           m_pView->GetItemText(row, 0).ToStdWstring() + L" " +
                           m_pView->GetItemText(row, 2).ToStdWstring());
        return rows;
    }

    // Every file under the test's folder with its bytes.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(CFilePath::Native(m_strFolder)))
            if (entry.is_regular_file())
                files[entry.path().string()] = CTestEnv::ReadFile(entry.path().string());
        return files;
    }

    static long long Size(const std::wstring& path)
    {
        std::error_code ec;
        return static_cast<long long>(std::filesystem::file_size(CFilePath::Native(path), ec));
    }

    static AcadApplication* s_pApp;
    static pid_t s_nHost;
    CJobFakes m_fakes;
    CRecordingLink m_link;
    CFileLock m_lock;
    std::wstring m_strFolder;
    wxFrame* m_pFrame = nullptr;
    CRunvaleView* m_pView = nullptr;
};

AcadApplication* ViewHostTest::s_pApp = nullptr;
pid_t ViewHostTest::s_nHost = -1;

TEST_F(ViewHostTest, AListFileRunsThroughThePurgeIntoRowsOutputAndSort)
{
    Write(L"甲.dxf", Drawing(5));
    Write(L"坏.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n");
    Write(L"锁定.dxf", Drawing(5));
    Write(L"乙.dxf", Drawing(400));
    const std::vector<std::wstring> names = {L"甲.dxf", L"无.dxf", L"坏.dxf", L"锁定.dxf", L"乙.dxf"};
    // Relative lines, one absolute, with blanks around them.
    std::string list;
    for (const auto& name : names)
        list += Gbk(name == L"坏.dxf" ? L"  " + Path(name) + L" " : name) + "\r\n";
    Write(L"图纸.mop", list);
    std::wstring error;
    ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    const std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    const long long first = Size(Path(L"甲.dxf")), last = Size(Path(L"乙.dxf"));

    ASSERT_TRUE(m_pView->OpenListFile(Path(L"图纸.mop")));
    EXPECT_EQ(m_link.LastTitle(), L"紫檀木批量处理系统2.22 - [" + Path(L"图纸.mop") + L"]");
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3 甲.dxf ", L"3 无.dxf ", L"3 坏.dxf ", L"3 锁定.dxf ", L"3 乙.dxf "}));

    const std::wstring summary = Purge();
    auto sizes = [&](long long before, const std::wstring& name) {
        return std::to_wstring(before / 1024) + L"KB->" + std::to_wstring(Size(Path(name)) / 1024) + L"KB";
    };
    const std::vector<std::wstring> results = {sizes(first, L"甲.dxf"), L"找不到文件", L"打不开文件", L"文件无法保存",
                                               sizes(last, L"乙.dxf")};
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"0 甲.dxf " + results[0], L"1 无.dxf " + results[1],
                                                  L"1 坏.dxf " + results[2], L"1 锁定.dxf " + results[3],
                                                  L"0 乙.dxf " + results[4]}));
    EXPECT_EQ(m_link.LastHint(), L"第三步：批处理完成，" + summary);
    EXPECT_EQ(summary.rfind(L"执行清理的文件有2个", 0), 0u) << CCodePage::Utf8(summary);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    std::vector<std::string> audit;
    ASSERT_TRUE(CAcDbFixture::Ezdxf(
        "audit", {CFilePath::Native(Path(L"甲.dxf")), CFilePath::Native(Path(L"乙.dxf"))}, audit));
    EXPECT_EQ(audit, (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    CScreenShot::Save(*m_pView, "view-host-purged");

    // Format 2: full path, TAB, result, in GBK with CR LF.
    const std::wstring out = Path(L"结果.txt");
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_OUTPUT_RESULTS), CFillDialog<COutputResultDlg>(wxID_OK, [&](COutputResultDlg& d) {
                      d.m_strFileName = out;
                      d.m_nFormat = 2;
                  }));
    std::string expected;
    for (size_t k = 0; k < names.size(); ++k)
        expected += Gbk(Path(names[k]) + L"\t" + results[k]) + "\r\n";
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(out)), expected);

    // Mode 3 over "%dKB->%dKB": the joined digits as numbers, ties in order.
    for (BOOL descending : {FALSE, TRUE})
    {
        std::vector<size_t> order = {0, 1, 2, 3, 4};
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return descending ? Digits(results[a]) > Digits(results[b]) : Digits(results[a]) < Digits(results[b]);
        });
        m_pView->DoCommand(descending ? 32838 : 32837);
        std::vector<std::wstring> shown;
        for (size_t k : order)
            shown.push_back(results[k]);
        std::vector<std::wstring> column;
        for (long row = 0; row < m_pView->GetItemCount(); ++row)
            column.push_back(m_pView->GetItemText(row, 2).ToStdWstring());
        EXPECT_EQ(column, shown) << descending;
        EXPECT_EQ(m_pView->GetSortIndicator(), 2);
    }
}

TEST_F(ViewHostTest, OpeningInTheHostOpensTheSelectedAndNamesTheMissing)
{
    Write(L"甲.dxf", Drawing(3));
    Write(L"乙.dxf", Drawing(3));
    ASSERT_EQ(::mkfifo(CFilePath::Native(Path(L"管道.dxf")).c_str(), 0600), 0);
    // A list file takes its names as given: a drawing that is gone and a
    // FIFO are listed (adding one by hand leaves the FIFO out).
    Write(L"列表.mop", Gbk(L"甲.dxf\r\n无.dxf\r\n管道.dxf\r\n乙.dxf\r\n"));
    ASSERT_TRUE(m_pView->OpenListFile(Path(L"列表.mop")));
    ASSERT_EQ(m_pView->GetItemCount(), 4);
    m_pView->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_fakes.m_prompter.m_boxes.clear();
    m_pView->DoCommand(CRunvaleView::ID_OPEN_IN_AUTOCAD);
    // The FIFO is named without being handed to the host.
    EXPECT_EQ(m_fakes.m_prompter.m_boxes,
              (std::vector<std::wstring>{L"无法打开: 文件" + Path(L"无.dxf") + L"不存在！",
                                         L"无法打开: 文件" + Path(L"管道.dxf") + L"无法打开！"}));
    AcadDocuments docs = s_pApp->GetDocuments();
    ASSERT_EQ(docs.GetCount(), 2);
    // Open for writing: the host holds them, so nobody else may take them.
    EXPECT_FALSE(docs.Item(CAutoValue(0)).GetReadOnly());

    // Without a host the command says so and opens nothing.
    m_pView->m_pAcadApp = nullptr;
    m_fakes.m_prompter.m_boxes.clear();
    m_pView->DoCommand(CRunvaleView::ID_OPEN_IN_AUTOCAD);
    EXPECT_EQ(m_fakes.m_prompter.m_boxes,
              std::vector<std::wstring>{L"无法继续: 没有任何可以工作的AutoCAD平台，请重新启动本程序！"});
}

// A list that cannot be read and a save that cannot be written leave every
// file byte-identical and the list as it was.
TEST_F(ViewHostTest, ABadListOrAnUnwritableTargetChangesNoFile)
{
    Write(L"甲.dxf", Drawing(3));
    Write(L"好.mop", Gbk(L"甲.dxf") + "\r\n");
    Write(L"坏.mop", "\x81\x20\r\n");
    std::filesystem::create_directories(CFilePath::Native(Path(L"是目录.mop")));
    ASSERT_TRUE(m_pView->OpenListFile(Path(L"好.mop")));
    m_pView->DropFiles({Path(L"甲.dxf")});
    ASSERT_TRUE(m_pView->GetFileList().IsModified());
    const auto before = Snapshot();

    // The changed list is kept (No), the bad one refused.
    m_fakes.m_prompter.m_answers = {CJobPrompter::IDNO};
    m_fakes.m_prompter.m_boxes.clear();
    EXPECT_FALSE(m_pView->OpenListFile(Path(L"坏.mop")));
    EXPECT_EQ(m_fakes.m_prompter.m_boxes.size(), 2u);
    EXPECT_EQ(m_pView->GetItemCount(), 2);
    EXPECT_EQ(m_pView->GetFileList().GetListPath(), Path(L"好.mop"));

    // Saving as a folder's name fails, named, and writes nothing.
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(Path(L"是目录.mop"));
        return wxID_OK;
    });
    m_fakes.m_prompter.m_boxes.clear();
    m_pView->DoCommand(CRunvaleView::ID_SAVE_LIST_AS);
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(Path(L"是目录.mop")), std::wstring::npos);
    EXPECT_EQ(m_pView->GetFileList().GetListPath(), Path(L"好.mop"));
    EXPECT_TRUE(m_pView->GetFileList().IsModified());

    EXPECT_EQ(Snapshot(), before);
}

// The corpus added as a folder with its sub-folders, purged, every saved
// drawing audited by ezdxf against its original. Skipped without it.
TEST_F(ViewHostTest, TheCorpusAddedAsAFolderIsPurgedAndAudited)
{
    const std::string corpus = CTestEnv::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const std::string copy = CFilePath::Native(Path(L"corpus"));
    std::filesystem::copy(corpus + "/dxf", copy, std::filesystem::copy_options::recursive);
    // The corpus is kept read-only, which its copy takes over: the copy is
    // the user's own drawings, which the purge may save.
    namespace fs = std::filesystem;
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_write,
                        fs::perm_options::add);
    const std::string originals = CTestEnv::NewFolder("originals");
    std::filesystem::copy(corpus + "/dxf", originals, std::filesystem::copy_options::recursive);
    CFolderBrowser::SetTestAnswer([&](const wxString&, wxString& folder) {
        folder = CFilePath::FromNative(copy);
        return true;
    });
    // The sub-folder question is answered Yes.
    m_pView->DoCommand(CRunvaleView::ID_ADD_FOLDER);
    ASSERT_GT(m_pView->GetItemCount(), 0);
    Purge();
    std::vector<std::string> saved, before;
    for (long row = 0; row < m_pView->GetItemCount(); ++row)
    {
        if (m_pView->GetFileList().GetImage(static_cast<int>(row)) != CFileList::IMAGE_DONE)
            continue;
        const std::string path = CFilePath::Native((*m_pView->m_pFiles)[row].GetFullPath());
        saved.push_back(path);
        before.push_back(originals + path.substr(copy.size()));
    }
    ASSERT_FALSE(saved.empty());
    // One audit run for both: ezdxf takes a second to start.
    std::vector<std::string> both = saved, lines;
    both.insert(both.end(), before.begin(), before.end());
    ASSERT_TRUE(CAcDbFixture::Ezdxf("audit", both, lines));
    ASSERT_EQ(lines.size(), both.size());
    for (size_t k = 0; k < saved.size(); ++k)
    {
        // The findings of the saved drawing are those its original had.
        EXPECT_EQ(lines[k], lines[saved.size() + k]) << saved[k];
    }
}
}
