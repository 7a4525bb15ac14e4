/*
 * Encodes a cairo image surface as an 8-bit RGB PNG with libpng and streams the bytes to output as
 * they are made. Write reads the surface and creates libpng's structures with Fail and Warn as
 * handlers, then Encode sets the long-jump point, routes writes to Append and converts each row of
 * 32-bit pixels to three bytes. Append gathers bytes in Pieces and passes them on once kPieceBytes
 * have built up; the rest passes at the end of Write. A refusal from output sticks and becomes a
 * libpng error, which ends the encoding.
 */
#include <render/CRenderPngFile.h>

#include <cairo.h>
#include <csetjmp>
#include <cstdint>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace
{
// libpng writes a chunk as three small pieces (head, data, check sum); they
// are gathered so that output sees few, larger ones.
struct Pieces
{
    const CRenderEngine::Output& output;
    std::vector<char> pending;
    bool refused = false;

    bool Pass()
    {
        // Once refused, later calls never reach output again.
        refused = refused || (!pending.empty() && !output(pending.data(), pending.size()));
        pending.clear();
        return !refused;
    }
};

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto& pieces = *static_cast<Pieces*>(png_get_io_ptr(png));
    pieces.pending.insert(pieces.pending.end(), data, data + length);
    // Png_error reaches Fail, whose long jump returns false from Encode.
    if (pieces.pending.size() >= CRenderPngFile::kPieceBytes && !pieces.Pass())
        png_error(png, "output refused");
}

// Bytes held in pending are passed at the end of Write, not here.
void Flush(png_structp)
{
}

// Failures come back through the long jump as false, not as text on stderr.
void Fail(png_structp png, png_const_charp)
{
    // The value 1 makes setjmp in Encode return nonzero.
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp)
{
}

// libpng reports a failure by a long jump back to Encode; everything with a
// destructor lives outside it.
bool Encode(png_structp png, png_infop info, Pieces& out, const unsigned char* data, int width, int height,
            int stride, std::vector<png_byte>& row)
{
    // Setjmp must sit in a frame that is still live when libpng jumps. Here that holds only plain
    // values, while row and out are owned by Write.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 1, the run-length strategy and no filter trade size for speed.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
        // Rows are stride bytes apart, which can be more than width * 4.
        const auto* source = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        png_byte* pixel = row.data();
        for (int x = 0; x < width; ++x)
        {
            // Cairo stores a pixel as a native-endian 32-bit word with red in bits 16 to 23, green
            // in 8 to 15 and blue in 0 to 7; the top byte is dropped.
            const uint32_t rgb = source[x];
            *pixel++ = static_cast<png_byte>((rgb >> 16) & 0xFF);
            *pixel++ = static_cast<png_byte>((rgb >> 8) & 0xFF);
            *pixel++ = static_cast<png_byte>(rgb & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}
}

bool CRenderPngFile::Write(cairo_surface_t* surface, const CRenderEngine::Output& output)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return false;
    // The row buffer holds three bytes per pixel, reused for every row.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    Pieces out{output, {}};
    out.pending.reserve(2 * kPieceBytes);
    // If creation fails, png and info stay null and ok is false without encoding.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Encode(png, info, out, data, width, height, stride, row);
    png_destroy_write_struct(&png, &info);
    // The tail shorter than kPieceBytes reaches output only here, and only after encoding
    // succeeded.
    return ok && out.Pass();
}
