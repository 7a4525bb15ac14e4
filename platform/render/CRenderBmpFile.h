#pragma once
#include <render/CRenderEngine.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A raster page as a Windows bitmap file: 24 bits a pixel, rows bottom up,
// each padded to four bytes.
class CRenderBmpFile
{
public:
    virtual ~CRenderBmpFile() = default;

    // The file for an ARGB32 or RGB24 image surface, handed to output in
    // pieces of about kPieceBytes as the rows are packed, so that a page
    // never lies in memory twice; false when output refuses a piece.
    static bool Write(cairo_surface_t* surface, const CRenderEngine::Output& output);

    static constexpr size_t kPieceBytes = size_t(1) << 20;

private:
    static void PackRow(const unsigned char* source, int width, char* row);
#if defined(__x86_64__)
    static void PackRowShuffled(const unsigned char* source, int width, char* row);
#endif
};
