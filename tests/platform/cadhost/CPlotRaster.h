#pragma once
#include <string>

// A plot file read back as a grey raster at one pixel a paper millimetre (a
// PNG at its own pixels): PDF through poppler's pdftoppm, PostScript through
// ghostscript's pgmraw device, PNG through Python's zlib. Pixels darker than
// mid-grey count as dark.
struct CPlotRaster
{
    int width = 0;
    int height = 0;
    double x = -1;   // centre of the dark pixels, from the top left
    double y = -1;
    int count = 0;
    int darkest = 255;
    double solidX = -1;   // centre of the filled areas alone (thin lines left out)
    double solidY = -1;
    int solidCount = 0;

    // kind: "pdf", "ps" or "png". A file that cannot be read gives the
    // values above.
    static CPlotRaster Read(const std::wstring& path, const std::string& kind);
};
