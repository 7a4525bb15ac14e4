/*
 * Tests the host's plug-in linker, which loads, finds and unloads modules. Each test starts with
 * the test plug-in loaded and a blank drawing open. It then drives input through Run, or calls the
 * linker and the command stack directly. It checks return values, the module count and the editor
 * log. The expected log text is the host's own message text, so a change to any message also means
 * changing the matching string here.
 */
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CCodePage.h>
#include "CHostTestBase.h"
#include <base/CStrUtil.h>
#include "CTestEnv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace
{
// Wide copies of the plug-in paths the build supplies. kLocked is the module whose unload is
// refused further down.
const std::wstring kPlugin = CCodePage::Wide(TEST_PLUGIN);
const std::wstring kLocked = CCodePage::Wide(TEST_PLUGIN_LOCKED);

class HostPluginTest : public CHostTestBase
{
protected:
    // The plug-in load is asserted, so every test starts with the plug-in's commands registered.
    // OpenBlank gives those commands a document to act on.
    void SetUp() override
    {
        CHostTestBase::SetUp();
        ASSERT_TRUE(acrxDynamicLinker->loadModule(kPlugin));
        OpenBlank(L"/tmp/plugin.dxf");
    }
};

TEST_F(HostPluginTest, TheModuleTableFindsExportsOfLoadedModulesWithoutCase)
{
    EXPECT_NE(acedRegCmds->lookupCmd(L"testqueue", false), nullptr);
    // A module is found by its bare file name in any case, and also by its full path in upper
    // case, so lookup ignores both case and directory.
    EXPECT_NE(acrxDynamicLinker->getSymbolAddress(L"TESTPLUGIN.ARX", "testPluginMarker"), nullptr);
    EXPECT_NE(acrxDynamicLinker->getSymbolAddress(CStrUtil::Upper(kPlugin), "acrxEntryPoint"), nullptr);
    EXPECT_EQ(acrxDynamicLinker->getSymbolAddress(L"TestPlugin.arx", "nosuchsymbol"), nullptr);
    // Symbols of the libraries the module links are not its exports.
    EXPECT_EQ(acrxDynamicLinker->getSymbolAddress(L"TestPlugin.arx", "acutNewRb"), nullptr);
    // A module name that matches no loaded module yields null, even for a symbol the test plug-in
    // does export.
    EXPECT_EQ(acrxDynamicLinker->getSymbolAddress(L"Other.arx", "testPluginMarker"), nullptr);

    size_t count = acrxDynamicLinker->GetModuleCount();
    // Loading a module that is already loaded reports success, but adds no second entry, so the
    // count does not change.
    EXPECT_TRUE(acrxDynamicLinker->loadModule(kPlugin));   // loaded already
    EXPECT_EQ(acrxDynamicLinker->GetModuleCount(), count);
}

TEST_F(HostPluginTest, UnloadingRemovesTheCommandsAndALockedModuleStays)
{
    // After an unload by lower-case name, the command is gone both from the command stack and at
    // the prompt, where Run logs the unknown-command text. The plug-in is then loaded again, so
    // the rest of the test sees the state SetUp made.
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"testplugin.arx"));
    EXPECT_EQ(acedRegCmds->lookupCmd(L"TESTQUEUE", false), nullptr);
    EXPECT_NE(Run(L"TESTQUEUE\n").find(L"未知命令"), std::wstring::npos);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kPlugin));

    // The locked module loads normally, but its unload returns false, it stays in the module
    // table, and the log records why.
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kLocked));
    EXPECT_FALSE(acrxDynamicLinker->unloadModule(kLocked));
    EXPECT_NE(acrxDynamicLinker->FindModule(L"TestPluginLocked.arx"), nullptr);
    EXPECT_NE(Editor().GetLog().find(L"应用程序已锁定"), std::wstring::npos);
}

TEST_F(HostPluginTest, FilesThatAreNoPlugInsAreRefused)
{
    // Three refusals: a text file named .arx, a path that does not exist, and the host library
    // itself, which is a real shared object but lacks the two entry points the log names. None of
    // them changes the module count.
    std::string dir = CTestEnv::NewFolder("notarx");
    CTestEnv::WriteFile(dir + "/text.arx", "not an object file");
    size_t count = acrxDynamicLinker->GetModuleCount();
    EXPECT_FALSE(acrxDynamicLinker->loadModule(CCodePage::Wide(dir + "/text.arx")));
    EXPECT_FALSE(acrxDynamicLinker->loadModule(CCodePage::Wide(dir + "/missing.arx")));
    EXPECT_FALSE(acrxDynamicLinker->loadModule(CCodePage::Wide(CADHOST_LIBRARY)));
    EXPECT_EQ(acrxDynamicLinker->GetModuleCount(), count);
    EXPECT_NE(Editor().GetLog().find(L"缺少 acrxGetApiVersion 或 acrxEntryPoint"), std::wstring::npos);
}

// The loader would wait on a FIFO for ever; every way in refuses what is no
// regular file before loading, and the host goes on.
TEST_F(HostPluginTest, AModuleThatIsNoRegularFileIsRefusedBeforeLoading)
{
    // Three paths that are no regular file: a FIFO, a directory and a symlink to the FIFO. The
    // loop adds /dev/zero as a device. The symlink case shows the check looks at the link's
    // target.
    std::string dir = CTestEnv::NewFolder("notfile");
    ASSERT_EQ(mkfifo((dir + "/pipe.arx").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder.arx").c_str(), 0700), 0);
    ASSERT_EQ(symlink((dir + "/pipe.arx").c_str(), (dir + "/link.arx").c_str()), 0);
    size_t count = acrxDynamicLinker->GetModuleCount();
    for (const std::string& path : {dir + "/pipe.arx", dir + "/folder.arx", dir + "/link.arx", std::string("/dev/zero")})
    {
        SCOPED_TRACE(path);
        // Each path is tried twice: once through the ARXLOAD LISP call and once through
        // loadModule. The princ after ARXLOAD proves the script goes on after the refusal.
        std::wstring log = Run(L"(ARXLOAD \"" + CCodePage::Wide(path) + L"\")\n(princ \"ALIVE\")\n");
        EXPECT_NE(log.find(L"不是普通文件"), std::wstring::npos) << log;
        EXPECT_NE(log.find(L"ALIVE"), std::wstring::npos) << log;
        EXPECT_FALSE(acrxDynamicLinker->loadModule(CCodePage::Wide(path)));
    }
    EXPECT_EQ(acrxDynamicLinker->GetModuleCount(), count);
}

// A module cut short would fault inside the loader and take the host down:
// it is refused with the reason before loading, and the host goes on.
TEST_F(HostPluginTest, AModuleCutShortIsRefusedBeforeLoading)
{
    const std::string path = CTestEnv::NewFolder("cut") + "/cut.arx";
    std::filesystem::copy_file(TEST_PLUGIN_LOCKED, path);
    // The copy is cut to 4000 bytes. The expected message shows the check compares the extents of
    // the load segments with the file's real size before loading.
    ASSERT_EQ(truncate(path.c_str(), 4000), 0);
    const size_t count = acrxDynamicLinker->GetModuleCount();
    std::wstring log = Run(L"(ARXLOAD \"" + CCodePage::Wide(path) + L"\")\n(princ \"ALIVE\")\n");
    EXPECT_NE(log.find(L"文件不完整：装入段超出文件末尾"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"ALIVE"), std::wstring::npos) << log;
    EXPECT_EQ(acrxDynamicLinker->GetModuleCount(), count);
}

// A refused module may stay mapped for good (its unique symbols keep it):
// the file at its path, mended or not, is then refused with the way out
// rather than handed back as the old module or bound to its state.
TEST_F(HostPluginTest, AModuleMendedAfterARefusalWaitsForANewHost)
{
    // The working plug-in is unloaded first. That way TESTQUEUE's absence at the end shows the
    // mended copy was never bound. The refused module fails its initialisation and stays mapped.
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"testplugin.arx"));
    const std::string path = CTestEnv::NewFolder("mended") + "/mended.arx";
    std::filesystem::copy_file(TEST_PLUGIN_REFUSED, path);
    EXPECT_FALSE(acrxDynamicLinker->loadModule(CCodePage::Wide(path)));
    EXPECT_NE(Editor().GetLog().find(L"初始化失败"), std::wstring::npos);
    // On pass 0 the refused module is copied back; on pass 1 the working plug-in is copied to the
    // same path. Both are refused with the restart message. The old file is removed first because
    // copy_file with default options fails on an existing target.
    for (int mend = 0; mend < 2; ++mend)
    {
        std::filesystem::remove(path);
        std::filesystem::copy_file(mend == 0 ? TEST_PLUGIN_REFUSED : TEST_PLUGIN, path);
        const std::wstring log = Run(L"(ARXLOAD \"" + CCodePage::Wide(path) + L"\")\n");
        EXPECT_NE(log.find(L"请重新启动 CAD 宿主后再加载"), std::wstring::npos) << mend << CCodePage::Utf8(log);
    }
    EXPECT_EQ(acedRegCmds->lookupCmd(L"TESTQUEUE", false), nullptr);
}

// TESTQUEUE takes a file path and queues its load. AFTER is defined by that file and reads its
// variable. So "AFTER-yes" shows the load ran before the next command was read, and the order of
// QUEUED and "(load" shows the queueing came first.
TEST_F(HostPluginTest, AQueuedLoadTakesEffectBeforeTheNextCommand)
{
    std::string dir = CTestEnv::NewFolder("queued");
    CTestEnv::WriteFile(dir + "/set.lsp", "(setq loaded \"yes\")\n(defun c:after () (princ (strcat \"AFTER-\" loaded)) (princ))\n");
    std::wstring log = Run(L"TESTQUEUE\n" + CCodePage::Wide(dir + "/set.lsp") + L"\nAFTER\n");
    EXPECT_NE(log.find(L"AFTER-yes"), std::wstring::npos) << log;
    EXPECT_LT(log.find(L"QUEUED"), log.find(L"(load \""));
}

TEST_F(HostPluginTest, AScriptThatQueuesItselfEndsAtTheBound)
{
    std::string dir = CTestEnv::NewFolder("requeue");
    // The script queues its own load each time it runs, so the nesting grows until the host stops
    // it.
    CTestEnv::WriteFile(dir + "/again.lsp", "(command \"TESTQUEUE\" \"" + dir + "/again.lsp\")\n");
    std::wstring log = Run(L"TESTQUEUE\n" + CCodePage::Wide(dir + "/again.lsp") + L"\n(princ \"ALIVE\")\n");
    size_t refusal = log.find(L"排队的输入嵌套超过 100 层");
    ASSERT_NE(refusal, std::wstring::npos) << log;
    // Searching again from refusal + 1 shows the refusal is logged only once. ALIVE after it shows
    // that input after the refusal still runs.
    EXPECT_EQ(log.find(L"排队的输入", refusal + 1), std::wstring::npos);
    EXPECT_NE(log.find(L"ALIVE", refusal), std::wstring::npos);
}

TEST_F(HostPluginTest, AThrowingCommandLeavesTheHostRunning)
{
    // TESTTHROW throws. The host logs the command name and the exception's text, then keeps
    // reading input.
    std::wstring log = Run(L"TESTTHROW\n(princ \"still here\")\n");
    EXPECT_NE(log.find(L"TESTTHROW 出错中断：test failure"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"still here"), std::wstring::npos);
}

TEST_F(HostPluginTest, QuestionsTakeScriptedAnswersOrTheirDefaults)
{
    // Two answers are queued, a point and Y. The first run takes them, and the pick's point gets z
    // = 0. The second run has none left: the question's title and text are logged, the default
    // button is taken, and the pick reports its own status and a zero point.
    Editor().GetResponder().Add(L"3,4");
    Editor().GetResponder().Add(L"Y");
    EXPECT_NE(Run(L"TESTASK\n").find(L"PICK 5100 3,4,0 ANSWER 6"), std::wstring::npos);
    std::wstring log = Run(L"TESTASK\n");
    EXPECT_NE(log.find(L"[测试] 继续吗？"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"没有人回答，取默认按钮：否"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"PICK -5002 0,0,0 ANSWER 7"), std::wstring::npos) << log;
}

TEST_F(HostPluginTest, APlugInCallsCommandsSynchronously)
{
    // TESTCALL runs commands from inside the plug-in and gets their status back before it goes on.
    // The ECHO line shows the arguments each call received, including an empty list and a 2D point
    // widened with z = 0.
    EXPECT_NE(Run(L"TESTCALL\n").find(L"CALL 5100 -5001"), std::wstring::npos);
    EXPECT_NE(Editor().GetLog().find(L"ECHO 5100[a b] 5100[] 5100[1,2,3]"), std::wstring::npos);
    // The local name works at the prompt too.
    EXPECT_NE(Run(L"测试回显 w l\n1,2\n").find(L"ECHO 5100[w] 5100[l] 5100[1,2,0]"), std::wstring::npos);
}
}
