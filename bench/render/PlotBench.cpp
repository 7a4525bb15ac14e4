// One run, timed with the wall clock: a dense sheet (20 000 lines and 2 000
// texts on an A3 frame) plotted to a PDF by the real host's -PLOT, against
// ezdxf's drawing add-on (matplotlib) drawing the same sheet to a PDF. Both
// read the drawing and write the file. Goal: at least 20 times faster.
// The registry database and every file are private to the run.
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayout.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
constexpr int kLines = 20000;
constexpr int kTexts = 2000;

// The blank drawing with the sheet's entities in model space (record 12).
std::string SheetDrawing()
{
    std::string dxf = CHostBlankDrawing::Bytes();
    std::erase(dxf, '\r');
    std::string entities;
    unsigned handle = 0x100;
    char buf[512];
    for (int k = 0; k < kLines; ++k)
    {
        const double x = (k * 37) % 400;
        const double y = (k * 53) % 287;
        std::snprintf(buf, sizeof buf,
                      "  0\nLINE\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n 62\n%d\n100\nAcDbLine\n 10\n%g\n 20\n%g\n"
                      " 30\n0\n 11\n%g\n 21\n%g\n 31\n0\n",
                      handle++, 1 + k % 7, x, y, x + 5 + k % 13, y + 3 + k % 7);
        entities += buf;
    }
    for (int k = 0; k < kTexts; ++k)
    {
        std::snprintf(buf, sizeof buf,
                      "  0\nTEXT\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n%g\n 20\n%g\n"
                      " 30\n0\n 40\n2.5\n  1\n图纸 %d\n100\nAcDbText\n",
                      handle++, static_cast<double>((k * 17) % 380), static_cast<double>((k * 29) % 280), k);
        entities += buf;
    }
    const std::string empty = "ENTITIES\n  0\nENDSEC\n";
    dxf.replace(dxf.find(empty), empty.size(), "ENTITIES\n" + entities + "  0\nENDSEC\n");
    std::snprintf(buf, sizeof buf, "$HANDSEED\n  5\n%X\n", handle);
    const std::string blankSeed = "$HANDSEED\n  5\n1E\n";
    dxf.replace(dxf.find(blankSeed), blankSeed.size(), buf);
    return dxf;
}

// Model space's layout plots its extents to PDF on A3, fitted and centred.
bool WriteSheet(const std::string& path)
{
    AcDbDatabase db;
    if (db.readDxfBytes(SheetDrawing(), CFilePath::FromNative(path)) != Acad::eOk)
        return false;
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, db.layoutManager().findLayoutNamed(L"Model"), AcDb::kForWrite) != Acad::eOk)
        return false;
    layout->setPlotCfgName(L"PDF.pc3");
    layout->setCanonicalMediaName(L"ISO_A3_(420.00_x_297.00_MM)");
    layout->setPlotType(AcDbPlotSettings::kExtents);
    layout->setUseStandardScale(true);
    layout->setStdScaleType(0);
    layout->setPlotCentered(true);
    layout->close();
    return db.saveAs(CFilePath::FromNative(path), false) == Acad::eOk;
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    if (!WriteSheet(folder + "/sheet.dxf"))
    {
        std::fprintf(stderr, "cannot make the sheet\n");
        return 1;
    }
    std::ofstream(folder + "/input.txt") << "OPEN\nsheet.dxf\n-plot\nN\n\n\n\nY\nours.pdf\nN\nY\nQUIT\n";
    const std::string host = "cd '" + folder + "' && '" CADHOST "' < input.txt > host.log 2>&1";
    const double ours = Seconds([&] { std::system(host.c_str()); });
    if (!std::filesystem::exists(folder + "/ours.pdf"))
        std::fprintf(stderr, "no plot, see %s/host.log\n", folder.c_str());

    std::ofstream(folder + "/draw.py") << "import sys, ezdxf, matplotlib\nmatplotlib.use('Agg')\n"
                                          "import matplotlib.pyplot as plt\n"
                                          "from ezdxf.addons.drawing import RenderContext, Frontend\n"
                                          "from ezdxf.addons.drawing.matplotlib import MatplotlibBackend\n"
                                          "d = ezdxf.readfile(sys.argv[1])\n"
                                          "fig = plt.figure(figsize=(420 / 25.4, 297 / 25.4))\n"
                                          "ax = fig.add_axes([0, 0, 1, 1])\n"
                                          "Frontend(RenderContext(d), MatplotlibBackend(ax)).draw_layout(d.modelspace())\n"
                                          "fig.savefig(sys.argv[2])\n";
    const std::string python = "/usr/bin/python3 '" + folder + "/draw.py' '" + folder + "/sheet.dxf' '" + folder +
                               "/ezdxf.pdf' 2>/dev/null";
    const double theirs = Seconds([&] { std::system(python.c_str()); });
    std::printf("dense sheet to PDF, cadhost -PLOT   %8.3f s\n", ours);
    std::printf("dense sheet to PDF, ezdxf drawing   %8.3f s  (%.1f x, goal >= 20)\n", theirs, theirs / ours);
    if (!std::getenv("RUNVALE_BENCH_KEEP"))
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return 0;
}
