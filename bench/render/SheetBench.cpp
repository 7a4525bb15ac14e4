// One run, timed with the wall clock:
//   split and export  cadhost with the plug-in splits every sheet of a
//                     generated 50-sheet drawing into new drawings and
//                     exports every sheet as a BMP, against cadhost reading
//                     and saving the drawing once (goal: at most 3 times)
//   one sheet         a process (bench_one_sheet) reads the drawing and has
//                     the render engine draw one sheet to a PNG file,
//                     against a process of ezdxf's drawing add-on
//                     (matplotlib) doing the same (goal: at least 20 times
//                     faster)
// The registry database and every file are private to the run.
#include <base/CFilePath.h>
#include <framework/CMOTCmdBase.h>
#include "CBenchDrawing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kSheets = 50;
constexpr double kPitch = 500.0;

// The blank drawing with 50 polyline frames of 385 x 277 in a row, each
// with 200 lines and 10 texts inside.
std::string SheetDrawing()
{
    std::string entities;
    unsigned handle = CBenchDrawing::kFirstHandle;
    char buf[512];
    for (int s = 0; s < kSheets; ++s)
    {
        const double x = s * kPitch;
        std::snprintf(buf, sizeof buf,
                      "  0\nLWPOLYLINE\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n4\n 70\n1\n"
                      " 10\n%g\n 20\n0\n 10\n%g\n 20\n0\n 10\n%g\n 20\n277\n 10\n%g\n 20\n277\n",
                      handle++, x, x + 385, x + 385, x);
        entities += buf;
        for (int k = 0; k < 200; ++k)
            entities += CBenchDrawing::Line(handle++, 1 + k % 7, x + 20 + k, 20.0 + k % 50, x + 40 + k, 200.0 - k % 60);
        for (int k = 0; k < 10; ++k)
            entities += CBenchDrawing::Text(handle++, x + 250, 20.0 + 20 * k, 5,
                                            "图纸 " + std::to_string(s) + "-" + std::to_string(k));
    }
    return CBenchDrawing::Drawing(entities, handle);
}

double Seconds(const std::function<void()>& run)
{
    return CBenchDrawing::Seconds(run);
}

void Host(const std::string& folder, const std::string& input)
{
    std::ofstream(folder + "/input.txt") << input;
    const std::string command = "cd '" + folder + "' && '" CADHOST "' < input.txt > host.log 2>&1";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "cadhost failed, see %s/host.log\n", folder.c_str());
}

void Profile(const wchar_t* key, const std::wstring& folder)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(key);
    profile.WriteProfileInt(L"FrameType", 2);
    profile.WriteProfileInt(L"PageIndex", 0);
    profile.WriteProfileInt(L"FileType", 5);
    profile.WriteProfileString(L"FilePath", folder);
}
}

int main()
{
    char made[] = "/tmp/rvbench-XXXXXX";
    if (!::mkdtemp(made))
        return 1;
    const std::string folder = made;
    ::setenv("RUNVALE_REGISTRY", (folder + "/registry.db").c_str(), 1);
    ::setenv("RUNVALE_TMPDIR", (folder + "/tmp").c_str(), 1);
    std::ofstream(folder + "/bench.dxf", std::ios::binary) << SheetDrawing();
    std::filesystem::create_directories(folder + "/split");
    std::filesystem::create_directories(folder + "/export");
    Profile(L"QUT_CFTXWJ", CFilePath::FromNative(folder + "/split"));
    Profile(L"QUT_SCTXWJ", CFilePath::FromNative(folder + "/export"));

    const double once = Seconds([&] { Host(folder, "OPEN\nbench.dxf\nQSAVE\nQUIT\n"); });
    const double sheets = Seconds([&] {
        Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_CFTXWJ\nQUT_SCTXWJ\nQUIT\n");
    });
    // Each part alone, into emptied folders, to show where the time goes.
    std::filesystem::remove_all(folder + "/split");
    std::filesystem::remove_all(folder + "/export");
    std::filesystem::create_directories(folder + "/split");
    std::filesystem::create_directories(folder + "/export");
    const double split = Seconds([&] { Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_CFTXWJ\nQUIT\n"); });
    const double exported =
        Seconds([&] { Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_SCTXWJ\nQUIT\n"); });
    std::printf("read and save once      %8.3f s\n", once);
    std::printf("split and export %d     %8.3f s  (%.2f x, goal <= 3)\n", kSheets, sheets, sheets / once);
    std::printf("  of which split alone  %8.3f s, export alone %.3f s (each with its own read)\n", split, exported);

    // Each a whole process: it starts, reads the drawing, draws the
    // sheet's 211 entities (as EXPORT draws the entities it selected) and
    // writes the PNG; each also times its drawing alone.
    const std::string ours = "'" ONE_SHEET "' '" + folder + "/bench.dxf' '" + folder + "/rv.png' '" +
                             folder + "/rv.txt'";
    const double oursWhole = Seconds([&] { std::system(ours.c_str()); });
    double oursDraw = 0.0;
    std::ifstream(folder + "/rv.txt") >> oursDraw;
    const std::string script = folder + "/draw.py";
    // The first sheet's entities are the drawing's first 211.
    std::ofstream(script) << "import sys, time, ezdxf, matplotlib\nmatplotlib.use('Agg')\n"
                             "import matplotlib.pyplot as plt\n"
                             "from ezdxf.addons.drawing import RenderContext, Frontend\n"
                             "from ezdxf.addons.drawing.matplotlib import MatplotlibBackend\n"
                             "d = ezdxf.readfile(sys.argv[1])\n"
                             "start = time.perf_counter()\n"
                             "fig = plt.figure(figsize=(16, 12)); ax = fig.add_axes([0, 0, 1, 1])\n"
                             "Frontend(RenderContext(d), MatplotlibBackend(ax)).draw_entities(list(d.modelspace())[:211])\n"
                             "fig.savefig(sys.argv[2], dpi=100)\n"
                             "open(sys.argv[3], 'w').write(str(time.perf_counter() - start))\n";
    const std::string python = "/usr/bin/python3 '" + script + "' '" + folder + "/bench.dxf' '" + folder +
                               "/ez.png' '" + folder + "/ez.txt' 2>'" + folder + "/ez.log'";
    const double theirs = Seconds([&] { std::system(python.c_str()); });
    double theirsDraw = 0.0;
    std::ifstream(folder + "/ez.txt") >> theirsDraw;
    std::printf("one sheet, render engine %8.3f s  (drawing alone %.3f s)\n", oursWhole, oursDraw);
    std::printf("one sheet, ezdxf drawing %8.3f s  (drawing alone %.3f s)\n", theirs, theirsDraw);
    std::printf("  %.1f x whole, %.1f x drawing alone (goal >= 20)\n", theirs / oursWhole, theirsDraw / oursDraw);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
