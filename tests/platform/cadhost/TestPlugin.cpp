// A plug-in for the host's tests: commands that queue input, throw, ask
// questions, call other commands, change a text of the drawing, hold the
// host for a while and report what they got. With
// TEST_PLUGIN_LOCKED it stays locked, so the host must refuse to unload it;
// with TEST_PLUGIN_REFUSED its entry refuses to start.
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbText.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CFilePath.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostPointText.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
// Asks for a script and queues its loading, to run after this command.
void TestQueue()
{
    std::wstring path;
    if (acedGetString(1, L"脚本: ", path) != RTNORM)
        return;
    std::wstring load = L"(load \"" + path + L"\") ";
    acDocManager->sendStringToExecute(acDocManager->curDocument(), load.c_str(), false, false, true);
    acutPrintf(L"QUEUED\n");
}

void TestThrow()
{
    throw std::runtime_error("test failure");
}

void TestAsk()
{
    AcGePoint3d point;
    int picked = acedGetPoint(L"选择点: ", point);
    int answer = acedMessageBox(L"继续吗？", L"测试", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    acutPrintf(L"PICK %d %s ANSWER %d\n", picked, CHostPointText::Format(point), answer);
}

// Reads a word, a line and a point, and prints them.
void TestEcho()
{
    std::wstring word;
    std::wstring line;
    AcGePoint3d point;
    int w = acedGetString(0, L"词: ", word);
    int l = acedGetString(1, L"行: ", line);
    int p = acedGetPoint(L"点: ", point);
    acutPrintf(L"ECHO %d[%s] %d[%s] %d[%s]\n", w, word, l, line, p, CHostPointText::Format(point));
}

// Calls TESTECHO synchronously with a text holding a blank, an Enter and a point.
void TestCall()
{
    int status = acedCommand({L"TESTECHO", L"a b", L"", AcGePoint3d(1, 2, 3)});
    int unknown = acedCommand({L"NOSUCHCOMMAND"});
    acutPrintf(L"CALL %d %d\n", status, unknown);
}

// Picks a single-line text and gives it the text typed on the next line.
void TestText()
{
    ads_name name;
    ads_point picked;
    AcDbObjectId id;
    std::wstring replacement;
    if (acedEntSel(L"选择文字: ", name, picked) != RTNORM || acdbGetObjectId(id, name) != RTNORM ||
        acedGetString(1, L"新文字: ", replacement) != RTNORM)
        return;
    AcDbText* text = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(text, id, AcDb::kForWrite);
    if (es == Acad::eOk)
    {
        es = text->setTextString(replacement);
        text->close();
    }
    acutPrintf(L"TEXT %d\n", static_cast<int>(es));
}

// Holds the host's thread without polling, as heavy work does, until the
// file named on the next line exists (the test's go-ahead) or ten seconds
// have passed.
void TestHold()
{
    std::wstring path;
    if (acedGetString(1, L"文件: ", path) != RTNORM)
        return;
    bool released = false;
    for (int i = 0; i < 1000 && !released; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        released = CFilePath::Exists(path);
    }
    acutPrintf(L"HELD %d\n", released ? 1 : 0);
}
}

#ifdef TEST_PLUGIN_REFUSED
// A unique symbol, as many a C++ module has: the loader can never unmap it.
inline int& RefusedCount()
{
    static int count = 0;
    return count;
}
#endif

TEST_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
#ifdef TEST_PLUGIN_REFUSED
    ++RefusedCount();
    return AcRx::kRetError;
#endif
    if (message == AcRx::kInitAppMsg)
    {
        acrxDynamicLinker->registerAppMDIAware(appId);
#ifdef TEST_PLUGIN_LOCKED
        return AcRx::kRetOK;
#endif
        acrxDynamicLinker->unlockApplication(appId);
        acedRegCmds->addCommand(L"RVTEST", L"TESTQUEUE", L"TESTQUEUE", ACRX_CMD_TRANSPARENT, &TestQueue);
        acedRegCmds->addCommand(L"RVTEST", L"TESTTHROW", L"TESTTHROW", ACRX_CMD_TRANSPARENT, &TestThrow);
        acedRegCmds->addCommand(L"RVTEST", L"TESTASK", L"TESTASK", ACRX_CMD_TRANSPARENT, &TestAsk);
        acedRegCmds->addCommand(L"RVTEST", L"TESTECHO", L"测试回显", ACRX_CMD_TRANSPARENT, &TestEcho);
        acedRegCmds->addCommand(L"RVTEST", L"TESTCALL", L"TESTCALL", ACRX_CMD_TRANSPARENT, &TestCall);
        acedRegCmds->addCommand(L"RVTEST", L"TESTTEXT", L"TESTTEXT", ACRX_CMD_TRANSPARENT, &TestText);
        acedRegCmds->addCommand(L"RVTEST", L"TESTHOLD", L"TESTHOLD", ACRX_CMD_TRANSPARENT, &TestHold);
    }
    else if (message == AcRx::kUnloadAppMsg)
        acedRegCmds->removeGroup(L"RVTEST");
    return AcRx::kRetOK;
}

TEST_EXPORT int testPluginMarker()
{
    return 42;
}
