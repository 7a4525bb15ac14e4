#pragma once
#include <autocad/AcadApplication.h>

#include <benchmark/benchmark.h>

#include <functional>

#include <string>

// A real cadhost for a benchmark run, started as the program starts it,
// with a registry database and a temporary folder private to the run and
// the given plug-in loaded; quit, and the folder removed, at its end.
class CBenchHostProcess
{
public:
    explicit CBenchHostProcess(const char* plugin);
    CBenchHostProcess(const CBenchHostProcess&) = delete;
    CBenchHostProcess& operator=(const CBenchHostProcess&) = delete;
    virtual ~CBenchHostProcess();

    // Each iteration: Open the drawing, send the command, Close with save;
    // before it, untimed, the drawing is written back as original and
    // prepare runs.
    void Cycle(benchmark::State& state, const std::wstring& drawing, const std::string& original,
               const std::function<void()>& prepare, const std::wstring& command);

    AcadApplication m_app;
    std::string m_strFolder;
};
