// One run, timed with the wall clock: a dense sheet (20 000 lines and 2 000
// texts on an A3 frame) plotted to a PDF by the real host's -PLOT, against
// ezdxf's drawing add-on (matplotlib) drawing the same sheet to a PDF. Both
// read the drawing and write the file. Goal: at least 20 times faster.
// The registry database and every file are private to the run.
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayout.h>
#include <base/CFilePath.h>
#include "CBenchDrawing.h"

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

// The sheet's lines and texts in model space.
std::string SheetDrawing()
{
    std::string entities;
    unsigned handle = CBenchDrawing::kFirstHandle;
    for (int k = 0; k < kLines; ++k)
    {
        const double x = (k * 37) % 400;
        const double y = (k * 53) % 287;
        entities += CBenchDrawing::Line(handle++, 1 + k % 7, x, y, x + 5 + k % 13, y + 3 + k % 7);
    }
    for (int k = 0; k < kTexts; ++k)
        entities += CBenchDrawing::Text(handle++, (k * 17) % 380, (k * 29) % 280, 2.5, "图纸 " + std::to_string(k));
    return CBenchDrawing::Drawing(entities, handle);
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
    const double ours = CBenchDrawing::Seconds([&] { std::system(host.c_str()); });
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
    const double theirs = CBenchDrawing::Seconds([&] { std::system(python.c_str()); });
    std::printf("dense sheet to PDF, cadhost -PLOT   %8.3f s\n", ours);
    std::printf("dense sheet to PDF, ezdxf drawing   %8.3f s  (%.1f x, goal >= 20)\n", theirs, theirs / ours);
    if (!std::getenv("RUNVALE_BENCH_KEEP"))
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return 0;
}
