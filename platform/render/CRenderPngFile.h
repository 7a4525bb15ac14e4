#pragma once
#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A raster page as a PNG file, 8-bit RGB. Compressed for speed (a page of
// lines on white packs well at the lowest level, by runs): cairo's own
// writer spends most of a sheet's time compressing.
class CRenderPngFile
{
public:
    virtual ~CRenderPngFile() = default;

    // The bytes of the file for an ARGB32 or RGB24 image surface; empty when
    // the encoder fails.
    static std::string FromSurface(cairo_surface_t* surface);
};
