// Drawings of hostile size through the host's commands in-process, each
// beside its floor, measured in one run on one core:
//   spline     ZOOM E of one cubic spline of 200,000 control points, against
//              opening and saving the same drawing
//   layers     EXPORT to a bitmap of 10,000 lines on 100,000 layers, against
//              opening and saving the same drawing
//
//   bench_size [--runs N] [--only spline|layers]
//
// The goal for each: at most 3 times its floor. The machine's load is
// printed beside each figure.
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostApp.h>
#include "CBenchTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int kSplinePoints = 200000;
const int kLayers = 100000;
const int kLines = 10000;

std::string TempPath(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/runvale-bench-" + std::to_string(getpid()) + "-" + name;
}

std::string Header()
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n";
}

// An R12 drawing (no handles to keep): tables when layers is not zero, and
// the entities given.
std::string Drawing(int layers, const std::string& entities)
{
    std::string text = Header();
    if (layers)
    {
        text += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" + std::to_string(layers + 1) + "\n";
        text += "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n";
        for (int i = 0; i < layers; ++i)
            text += "0\nLAYER\n2\nL" + std::to_string(i) + "\n70\n0\n62\n" + std::to_string(1 + i % 7) +
                    "\n6\nCONTINUOUS\n";
        text += "0\nENDTAB\n0\nENDSEC\n";
    }
    return text + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string Spline()
{
    std::string text = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n" + std::to_string(kSplinePoints + 4) + "\n73\n" +
                       std::to_string(kSplinePoints) + "\n74\n0\n";
    for (int i = 0; i < kSplinePoints + 4; ++i)
        text += "40\n" + std::to_string(std::clamp(i - 3, 0, kSplinePoints - 3)) + "\n";
    for (int i = 0; i < kSplinePoints; ++i)
        text += "10\n" + std::to_string(i * 10) + "\n20\n" + std::to_string((i * 7919) % 200 - 100) + "\n30\n0\n";
    return Drawing(0, text);
}

std::string Lines()
{
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "0\nLINE\n8\nL" + std::to_string((i * 7919) % kLayers) + "\n10\n" + std::to_string(i) +
                "\n20\n0\n30\n0\n11\n" + std::to_string(i) + "\n21\n10\n31\n0\n";
    return Drawing(kLayers, text);
}

class CSizeBench
{
public:
    CSizeBench() { m_app.Start(L"/nonexistent-bench-folder"); }

    // Seconds of the best run of the command lines timed, each run after
    // the lines before (untimed) and followed by the lines after; -1 when a
    // run printed one of the host's failures.
    double Time(const std::wstring& before, const std::wstring& timed, const std::wstring& after, int runs)
    {
        double best = 1e300;
        for (int i = 0; i < runs; ++i)
        {
            Execute(before);
            auto start = std::chrono::steady_clock::now();
            bool ok = Execute(timed);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!Execute(after) || !ok)
                return -1;
        }
        return best;
    }

private:
    bool Execute(const std::wstring& lines)
    {
        CHostEditor& editor = m_app.GetContext().GetEditor();
        size_t from = editor.GetLogEnd();
        m_app.GetContext().GetProcessor().Execute(lines, false);
        std::wstring printed = editor.GetLogSince(from);
        if (printed.find(L"无法") == std::wstring::npos)
            return true;
        std::fprintf(stderr, "%s\n", CCodePage::Utf8(printed).c_str());
        return false;
    }

    CHostApp m_app;
};

void Report(const char* what, double seconds, double floor)
{
    std::printf("%-34s %8.1f ms  %5.2f x the floor (goal 3 x): %s  load %.2f\n", what, seconds * 1e3,
                seconds / floor, seconds <= 3 * floor ? "met" : "MISSED", CBenchTimer::LoadAverage());
}

// The command's own time, on the drawing opened and before it is saved,
// against opening and saving it.
int Measure(CSizeBench& bench, const char* what, const std::string& bytes, const char* label,
            const std::wstring& command, int runs)
{
    std::string path = TempPath(std::string(what) + ".dxf"), out = path + ".out.dxf";
    std::ofstream(path, std::ios::binary) << bytes;
    std::wstring open = L"OPEN\n" + CFilePath::FromNative(path) + L"\n";
    std::wstring save = L"SAVEAS\n" + CFilePath::FromNative(out) + L"\nCLOSE\n";
    double floor = bench.Time(L"", open + save, L"", runs);
    double work = bench.Time(open, command, save, runs);
    std::printf("%-12s %.1f MB\n", what, static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    std::filesystem::remove(path);
    std::filesystem::remove(out);
    if (floor < 0 || work < 0)
        return 1;
    std::printf("%-34s %8.1f ms  (floor)  load %.2f\n", "open + save", floor * 1e3, CBenchTimer::LoadAverage());
    Report(label, work, floor);
    return 0;
}
}

int main(int argc, char** argv)
{
    int runs = 3;
    std::string only;
    CBenchTimer::ReadOptions(argc, argv, runs, only);
    CBenchTimer::PinToOneCore();
    CSizeBench bench;
    std::wstring picture = CFilePath::FromNative(TempPath("layers.bmp"));
    bool failed =
        (only != "layers" && Measure(bench, "spline", Spline(), "ZOOM E", L"ZOOM\nE\n", runs)) ||
        (only != "spline" &&
         Measure(bench, "layers", Lines(), "EXPORT .bmp",
                 L"EXPORT\n" + picture + L"\nW\n-1,-1\n" + std::to_wstring(kLines) + L",11\n\n", runs));
    std::filesystem::remove(CFilePath::Native(picture));
    return failed ? 1 : 0;
}
