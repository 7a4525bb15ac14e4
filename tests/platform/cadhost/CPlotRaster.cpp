/*
 * Reads a plot file back as numbers a test can check. An embedded Python probe rasterises the file
 * and prints nine values, and Read parses them in order into a CPlotRaster. PDF and PostScript are
 * rendered in grey at 25.4 dpi, one pixel per paper millimetre; PNG is decoded directly, undoing
 * its row filters for 8-bit RGB or RGBA and weighting the channels into grey.
 */
#include "CPlotRaster.h"

#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <sstream>
#include <sys/stat.h>

namespace
{
// Prints the raster's size, the centre of its dark pixels, their count, the
// darkest grey, and the centre and count of the filled areas.
const char* const kProbe = R"(
import subprocess, sys, zlib
path, kind = sys.argv[1], sys.argv[2]
def pgm(data):
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos+1].isspace(): pos += 1
        if data[pos:pos+1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end+1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos+1:pos+1+w*h]
def png(data):
    w, h = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    bpp = {2: 3, 6: 4}[data[25]]
    raw, pos = b"", 8
    while pos < len(data):
        n = int.from_bytes(data[pos:pos+4], "big")
        if data[pos+4:pos+8] == b"IDAT": raw += data[pos+8:pos+8+n]
        pos += 12 + n
    raw = zlib.decompress(raw)
    stride, rows, prev, grey = w * bpp, [], bytearray(w * bpp), bytearray()
    for y in range(h):
        f, line = raw[y*(stride+1)], bytearray(raw[y*(stride+1)+1:(y+1)*(stride+1)])
        for i in range(stride):
            a = line[i-bpp] if i >= bpp else 0
            b, c = prev[i], prev[i-bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2, a if abs(p-a) <= abs(p-b) and abs(p-a) <= abs(p-c) else (b if abs(p-b) <= abs(p-c) else c)][f]
            line[i] = (line[i] + pred) & 255
        prev = line
        for x in range(w): grey.append((line[x*bpp] * 299 + line[x*bpp+1] * 587 + line[x*bpp+2] * 114) // 1000)
    return w, h, bytes(grey)
if kind == "pdf":
    w, h, px = pgm(subprocess.run(["pdftoppm", "-gray", "-r", "25.4", path], capture_output=True).stdout)
elif kind == "ps":
    w, h, px = pgm(subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pgmraw", "-r25.4",
                                   "-sOutputFile=-", path], capture_output=True).stdout)
else:
    w, h, px = png(open(path, "rb").read())
dark = [(i % w, i // w) for i, v in enumerate(px) if v < 160]
cx = sum(p[0] for p in dark) / len(dark) + 0.5 if dark else -1
cy = sum(p[1] for p in dark) / len(dark) + 0.5 if dark else -1
# Filled areas alone: dark pixels whose eight neighbours are dark too, so
# that thin lines (a viewport's frame) do not count.
dark_at = lambda x, y: 0 <= x < w and 0 <= y < h and px[y * w + x] < 160
solid = [(x, y) for x, y in dark if all(dark_at(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1))]
sx = sum(p[0] for p in solid) / len(solid) + 0.5 if solid else -1
sy = sum(p[1] for p in solid) / len(solid) + 0.5 if solid else -1
print(w, h, round(cx, 1), round(cy, 1), len(dark), min(px), round(sx, 1), round(sy, 1), len(solid))
)";
}

// Pixels below grey 160 count as dark. Centres are means of pixel indices plus 0.5: dark pixels at
// columns 0 and 1 give x = 1.0. A pixel is solid only when it and its eight neighbours are all
// dark, so a filled 10 by 10 square gives 64 solid pixels and a one-pixel line gives none.
CPlotRaster CPlotRaster::Read(const std::wstring& path, const std::string& kind)
{
    const std::string probe = CTestEnv::Dir() + "/plot-probe.py";
    struct stat info{};
    // The probe is written into the test folder only when no file stands there yet; later calls
    // reuse it.
    if (stat(probe.c_str(), &info) != 0)
        CTestEnv::WriteFile(probe, kProbe);
    std::istringstream out(
        CTestEnv::CommandOutput("/usr/bin/python3 " + probe + " '" + CFilePath::Native(path) + "' " + kind));
    CPlotRaster raster;
    // The fields are read in the order the probe prints them. With empty output every extraction
    // fails before converting, so each field keeps its default: width 0, centres -1, darkest 255.
    out >> raster.width >> raster.height >> raster.x >> raster.y >> raster.count >> raster.darkest >> raster.solidX >>
        raster.solidY >> raster.solidCount;
    return raster;
}
