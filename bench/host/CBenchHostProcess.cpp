/*
 * Starts one automated host per object: a fresh temporary folder holds the registry database and
 * temporary directory named through environment variables, then the host executable is registered
 * and dispatched and the plug-in loaded. Cycle times Open, SendCommand and Close per iteration;
 * the destructor quits the host, waits for its process to end and deletes the folder.
 */
#include "CBenchHostProcess.h"

#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <base/CSafeFile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

CBenchHostProcess::CBenchHostProcess(const char* plugin)
{
    // mkdtemp fills in the X's in place, so the array must be writable; a failure aborts.
    char folder[] = "/tmp/rvbench-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    m_strFolder = folder;
    ::setenv("RUNVALE_REGISTRY", (m_strFolder + "/registry.db").c_str(), 1);
    ::setenv("RUNVALE_TMPDIR", (m_strFolder + "/tmp").c_str(), 1);
    std::wstring host = CFilePath::FromNative(CADHOST);
    std::wstring error;
    if (!CHostReleaseRegistry::Register({L"R17.1"}, CFilePath::GetFolder(host), L"\"" + host + L"\" /Automation",
                                        error) ||
        !m_app.CreateDispatch(L"AutoCAD.Application.17.1", error))
    {
        std::fprintf(stderr, "%s\n", CCodePage::Utf8(error).c_str());
        std::abort();
    }
    m_app.LoadArx(CFilePath::FromNative(plugin));
}

CBenchHostProcess::~CBenchHostProcess()
{
    // The pid is read before Quit and ReleaseDispatch; the wait polls at most 500 times 10 ms,
    // about five seconds, and the error_code overload keeps a failed removal from throwing out of
    // the destructor.
    pid_t pid = m_app.GetClient()->GetServerPid();
    m_app.Quit();
    m_app.ReleaseDispatch();
    for (int i = 0; i < 500 && CAutoProcess::IsAlive(pid); ++i)
        ::usleep(10000);
    std::error_code ec;
    std::filesystem::remove_all(m_strFolder, ec);
}

void CBenchHostProcess::Cycle(benchmark::State& state, const std::wstring& drawing, const std::string& original,
                              const std::function<void()>& prepare, const std::wstring& command)
{
    AcadDocuments docs = m_app.GetDocuments();
    state.counters["bytes"] = static_cast<double>(original.size());
    for (auto _ : state)
    {
        state.PauseTiming();
        std::wstring error;
        // Rewriting the original untimed undoes the previous iteration's save, so every timed Open
        // reads the same file.
        if (!CSafeFile::WriteAll(drawing, original, error))
            std::abort();
        prepare();
        state.ResumeTiming();
        AcadDocument doc = docs.Open(drawing, CAutoValue(0));
        if (doc.IsNull())
        {
            state.SkipWithError("the drawing did not open");
            break;
        }
        doc.SendCommand(command);
        doc.Close(CAutoValue(1), CAutoValue(drawing));
    }
}
