// One run, timed with the wall clock:
//   split and export  cadhost with the plug-in splits every sheet of a
//                     generated 50-sheet drawing into new drawings and
//                     exports every sheet as a BMP, against cadhost reading
//                     and saving the drawing once (goal: at most 3 times);
//                     and against its floor, the same number of files of
//                     the same sizes written alone as the host writes its
//                     outputs (the bitmaps alone are some 240 times the
//                     drawing's bytes, each synced before its rename)
//   one sheet         a process (bench_one_sheet) reads the drawing and has
//                     the render engine draw one sheet to a PNG file,
//                     against a process of ezdxf's drawing add-on
//                     (matplotlib) doing the same (goal: at least 20 times
//                     faster)
// The registry database and every file are private to the run.
#include <base/CFilePath.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostOutputFile.h>
#include <framework/CMOTCmdBase.h>
#include <render/CRenderBmpFile.h>
#include <shared/ExportProfile.h>
#include <shared/SplitProfile.h>
#include "CBenchDrawing.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Processor time (user and system) so far of this process and of the
// children it waited for: the wall clock of a run that waits for the disk
// does not show what its own work costs.
double Cpu()
{
    double seconds = 0.0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN})
    {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            seconds += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    }
    return seconds;
}

// Each run starts with nothing of an earlier one left to be written out, so
// none pays for another's writeback.
double Seconds(const std::function<void()>& run)
{
    ::sync();
    return CBenchDrawing::Seconds(run);
}

void Host(const std::string& folder, const std::string& input)
{
    std::ofstream(folder + "/input.txt") << input;
    const std::string command = "cd '" + folder + "' && '" CADHOST "' < input.txt > host.log 2>&1";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "cadhost failed, see %s/host.log\n", folder.c_str());
}

void Profile(const CProfileSchema& key, const std::wstring& folder)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(key);
    profile.WriteProfileInt(kFrameBlock.Field(L"FrameType").Name(), 2);
    profile.WriteProfileInt(kPageIndex.Name(), 0);
    profile.WriteProfileInt(kExportProfile.Field(L"FileType").Name(), 5);
    profile.WriteProfileString(kNamingBlock.Field(L"FilePath").Name(), folder);
}

// The sizes of the files the run left in each folder.
std::vector<uintmax_t> SizesIn(const std::vector<std::string>& folders)
{
    std::vector<uintmax_t> sizes;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            sizes.push_back(entry.file_size());
    return sizes;
}

// The floor under split and export: files of the same number and sizes
// written as the host writes its outputs (a temporary file beside the
// target, written in the pieces a bitmap goes out in, synced, renamed
// without replacing, the folder synced), with nothing to make first.
double WriteAlone(const std::string& folder, const std::vector<uintmax_t>& sizes)
{
    std::filesystem::create_directories(folder);
    const std::string bytes(CRenderBmpFile::kPieceBytes, '\xFF');
    CHostEditor editor;
    int written = 0;
    const double seconds = Seconds([&] {
        for (size_t k = 0; k < sizes.size(); ++k)
            written += CHostOutputFile::Write(editor, CFilePath::FromNative(folder + "/" + std::to_string(k)),
                                              [&](const CHostOutputFile::Piece& piece) {
                                                  for (uintmax_t left = sizes[k]; left > 0;)
                                                  {
                                                      const size_t size = std::min<uintmax_t>(left, bytes.size());
                                                      if (!piece(bytes.data(), size))
                                                          return false;
                                                      left -= size;
                                                  }
                                                  return true;
                                              });
    });
    if (written != static_cast<int>(sizes.size()))
        std::fprintf(stderr, "only %d of %zu files written\n", written, sizes.size());
    return seconds;
}

// A process of args[0], its standard error to a file; the wall clock
// from its start to its end.
double Spawn(const std::vector<std::string>& args, const std::string& log)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int status = 0;
    const double seconds = Seconds([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            ::waitpid(pid, &status, 0);
        else
            status = -1;
    });
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        std::fprintf(stderr, "%s failed, see %s\n", args[0].c_str(), log.c_str());
    return seconds;
}

struct OneSheetRun
{
    double whole = 0.0;
    double drawing = 0.0;   // as the process timed it, in the file its last argument names
};

OneSheetRun RunOneSheet(const std::vector<std::string>& args, const std::string& log)
{
    constexpr int kRuns = 3;
    std::vector<double> whole, drawing;
    for (int k = 0; k < kRuns; ++k)
    {
        whole.push_back(Spawn(args, log));
        double seconds = 0.0;
        std::ifstream(args.back()) >> seconds;
        drawing.push_back(seconds);
    }
    std::sort(whole.begin(), whole.end());
    std::sort(drawing.begin(), drawing.end());
    return {whole[kRuns / 2], drawing[kRuns / 2]};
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
    Profile(kSplitProfile, CFilePath::FromNative(folder + "/split"));
    Profile(kExportProfile, CFilePath::FromNative(folder + "/export"));

    const double once = Seconds([&] { Host(folder, "OPEN\nbench.dxf\nQSAVE\nQUIT\n"); });
    double sheetsCpu = Cpu();
    const double sheets = Seconds([&] {
        Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_CFTXWJ\nQUT_SCTXWJ\nQUIT\n");
    });
    sheetsCpu = Cpu() - sheetsCpu;
    const std::vector<uintmax_t> sizes = SizesIn({folder + "/split", folder + "/export"});
    uintmax_t bytes = 0;
    for (uintmax_t size : sizes)
        bytes += size;
    double floorCpu = Cpu();
    const double floor = WriteAlone(folder + "/floor", sizes);
    floorCpu = Cpu() - floorCpu;
    // Each part alone, into emptied folders, to show where the time goes.
    std::filesystem::remove_all(folder + "/split");
    std::filesystem::remove_all(folder + "/export");
    std::filesystem::create_directories(folder + "/split");
    std::filesystem::create_directories(folder + "/export");
    const double split = Seconds([&] { Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_CFTXWJ\nQUIT\n"); });
    const double exported =
        Seconds([&] { Host(folder, "OPEN\nbench.dxf\n(ARXLOAD \"" RUNVALE2007 "\")\nQUT_SCTXWJ\nQUIT\n"); });
    std::printf("read and save once      %8.3f s\n", once);
    std::printf("split and export %d     %8.3f s  (%.2f x, goal <= 3; processor %.3f s)\n", kSheets, sheets,
                sheets / once, sheetsCpu);
    std::printf("  of which split alone  %8.3f s, export alone %.3f s (each with its own read)\n", split, exported);
    std::printf("writing their bytes alone %7.3f s  (%zu files, %.1f MB, each synced and renamed as the host does;\n"
                "                                     the floor alone is %.2f x reading and saving once; processor %.3f s)\n",
                floor, sizes.size(), bytes / 1e6, floor / once, floorCpu);
    std::printf("  split and export vs. writing their bytes alone: %.2f x, %.3f s above it\n", sheets / floor,
                sheets - floor);

    // Each a whole process, started directly (no shell in between): it
    // starts, reads the drawing, draws the sheet's 211 entities (as EXPORT
    // draws the entities it selected) and writes the PNG; each also times
    // its drawing alone. Three runs each; the middle times count.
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
    const std::string drawing = folder + "/bench.dxf";
    const OneSheetRun ours = RunOneSheet({ONE_SHEET, drawing, folder + "/rv.png", folder + "/rv.txt"},
                                         folder + "/rv.log");
    const OneSheetRun theirs = RunOneSheet(
        {"/usr/bin/python3", script, drawing, folder + "/ez.png", folder + "/ez.txt"}, folder + "/ez.log");
    std::printf("one sheet, render engine %8.3f s  (drawing alone %.3f s)\n", ours.whole, ours.drawing);
    std::printf("one sheet, ezdxf drawing %8.3f s  (drawing alone %.3f s)\n", theirs.whole, theirs.drawing);
    std::printf("  %.1f x whole, %.1f x drawing alone (goal >= 20)\n", theirs.whole / ours.whole,
                theirs.drawing / ours.drawing);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
