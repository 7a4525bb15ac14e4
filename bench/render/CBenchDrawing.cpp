/*
 * Produces DXF text for the render benchmarks. Line and Text format one entity each, with a hex
 * handle and owner record 12. Drawing splices the entities into the host's blank drawing and moves
 * its handle seed past them. Seconds times a callable on the steady clock.
 */
#include "CBenchDrawing.h"

#include <cadhost/CHostBlankDrawing.h>

#include <chrono>
#include <cstdio>

std::string CBenchDrawing::Line(unsigned handle, int color, double x1, double y1, double x2, double y2)
{
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "  0\nLINE\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n 62\n%d\n100\nAcDbLine\n 10\n%g\n 20\n%g\n"
                  " 30\n0\n 11\n%g\n 21\n%g\n 31\n0\n",
                  handle, color, x1, y1, x2, y2);
    return buf;
}

std::string CBenchDrawing::Text(unsigned handle, double x, double y, double height, const std::string& text)
{
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "  0\nTEXT\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n%g\n 20\n%g\n"
                  " 30\n0\n 40\n%g\n  1\n%s\n100\nAcDbText\n",
                  handle, x, y, height, text.c_str());
    return buf;
}

std::string CBenchDrawing::Drawing(const std::string& entities, unsigned nextHandle)
{
    std::string dxf = CHostBlankDrawing::Bytes();
    // Carriage returns are removed so the markers searched for below, written with bare newlines,
    // match the blank drawing's text.
    std::erase(dxf, '\r');
    const std::string empty = "ENTITIES\n  0\nENDSEC\n";
    // The empty ENTITIES section is replaced by one holding the given entities, which keeps its
    // closing ENDSEC.
    dxf.replace(dxf.find(empty), empty.size(), "ENTITIES\n" + entities + "  0\nENDSEC\n");
    char seed[64];
    std::snprintf(seed, sizeof seed, "$HANDSEED\n  5\n%X\n", nextHandle);
    const std::string blankSeed = "$HANDSEED\n  5\n1E\n";
    // The seed becomes the first handle not used, for example 0x100 plus the number of entities,
    // so objects the host adds later get handles no entity already has.
    dxf.replace(dxf.find(blankSeed), blankSeed.size(), seed);
    return dxf;
}

double CBenchDrawing::Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
