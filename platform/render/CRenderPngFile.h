#pragma once
#include <render/CRenderEngine.h>

typedef struct _cairo_surface cairo_surface_t;

// A raster page as a PNG file, 8-bit RGB. Compressed for speed (a page of
// lines on white packs well at the lowest level, by runs): cairo's own
// writer spends most of a sheet's time compressing.
class CRenderPngFile
{
public:
    virtual ~CRenderPngFile() = default;

    // The file for an ARGB32 or RGB24 image surface, handed to output in
    // pieces of about kPieceBytes as it is compressed, so the file is never
    // gathered in memory; false when the encoder fails or output refuses a
    // piece.
    static bool Write(cairo_surface_t* surface, const CRenderEngine::Output& output);

    static constexpr size_t kPieceBytes = size_t(1) << 16;
};
