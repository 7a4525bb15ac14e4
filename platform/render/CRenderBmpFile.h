#pragma once
#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A raster page as a Windows bitmap file: 24 bits a pixel, rows bottom up,
// each padded to four bytes.
class CRenderBmpFile
{
public:
    virtual ~CRenderBmpFile() = default;

    // The bytes of the file for an ARGB32 or RGB24 image surface.
    static std::string FromSurface(cairo_surface_t* surface);
};
