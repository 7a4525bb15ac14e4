// Registry calls as the batch makes them: each read or write through
// CQEXRegeditBase opens its keys, runs one transaction and closes them again.
#include <commands/CBatPurge.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// The one key every benchmark below writes and reads, under HKEY_LOCAL_MACHINE.
const std::wstring kKey = L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\QUT_BENCH";

// A registry database of its own, removed at the end.
class CBenchRegistry
{
public:
    // The folder name depends only on the process id, so two of these alive at once would share a
    // folder; each benchmark creates one and destroys it before the next starts.
    CBenchRegistry()
    {
        m_strDir = std::filesystem::temp_directory_path() /
                   ("rvbench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_strDir);
        // The last argument 1 overwrites any earlier value, so each benchmark's calls go to the
        // database in the folder just made.
        setenv("RUNVALE_REGISTRY", (m_strDir + "/registry.db").c_str(), 1);
    }
    // Removes the database along with the folder, so the next benchmark starts from an empty
    // store.
    ~CBenchRegistry() { std::filesystem::remove_all(m_strDir); }

private:
    std::string m_strDir;
};

void BM_ReadInt(benchmark::State& state)
{
    CBenchRegistry registry;
    int32_t value = 42;
    // The value is written before the timed loop, so each iteration measures only the read of an
    // existing value.
    CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Count", CQEXRegeditBase::TypeInt,
                                 &value, TRUE);
    for (auto _ : state)
    {
        int32_t read = 0;
        // A failed read marks the run as an error instead of reporting a time for calls that did
        // nothing.
        if (!CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Count",
                                         CQEXRegeditBase::TypeInt, &read))
            state.SkipWithError("read failed");
        // DoNotOptimize keeps the read value observable, so the compiler cannot drop the loop
        // body.
        benchmark::DoNotOptimize(read);
    }
    // One registry call per iteration, so items per second is calls per second.
    state.SetItemsProcessed(state.iterations());
}
// Microseconds suit calls that each open keys, run a transaction and close them.
BENCHMARK(BM_ReadInt)->Unit(benchmark::kMicrosecond);

void BM_ReadString(benchmark::State& state)
{
    CBenchRegistry registry;
    const std::wstring text = L"D:\\图纸\\总平面图.dwg";
    CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, kKey, L"FileName",
                                 CQEXRegeditBase::TypeString, &text, TRUE);
    for (auto _ : state)
    {
        std::wstring read;
        if (!CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"FileName",
                                         CQEXRegeditBase::TypeString, &read))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadString)->Unit(benchmark::kMicrosecond);

void BM_WriteInt(benchmark::State& state)
{
    CBenchRegistry registry;
    int32_t value = 0;
    for (auto _ : state)
    {
        // A new value each iteration means every write stores data that differs from what is
        // already there.
        ++value;
        if (!CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Count",
                                          CQEXRegeditBase::TypeInt, &value, TRUE))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteInt)->Unit(benchmark::kMicrosecond);

void BM_WriteReal(benchmark::State& state)
{
    CBenchRegistry registry;
    double value = 0.5;
    for (auto _ : state)
    {
        // Steps of 0.25 from 0.5 stay exactly representable, so each write stores an exact,
        // distinct double.
        value += 0.25;
        if (!CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Scale",
                                          CQEXRegeditBase::TypeReal, &value, TRUE))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteReal)->Unit(benchmark::kMicrosecond);

// A purge command reading its profile, as it does once per drawing: the
// nine values stored by the page, each read through the command's bindings.
void BM_ReadPurgeProfile(benchmark::State& state)
{
    CBenchRegistry registry;
    // Stores 1 under every binding's field name in the purge profile key, so each read inside the
    // command's constructor finds a value.
    for (const CProfileBinding<CBatPurge>& binding : CBatPurge::Bindings())
    {
        int32_t value = 1;
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(kPurgeProfile.Key()),
                                     binding.Field().Name(), CQEXRegeditBase::TypeInt, &value, TRUE);
    }
    for (auto _ : state)
    {
        // Building the command is the measured work: the profile reads happen as it is
        // constructed, once per iteration.
        CBatPurge command;
        benchmark::DoNotOptimize(command);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadPurgeProfile)->Unit(benchmark::kMicrosecond);
}

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
