#include <render/CRenderBmpFile.h>

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}
}

#if defined(__x86_64__)
// Four pixels at a time by one byte shuffle, which packing takes most of an
// export's own time without. Each store writes four bytes past the three
// pixels' twelve, which the next store covers, so it stops short of the end
// of the row and its padding, and the rest goes the plain way.
__attribute__((target("ssse3"))) void CRenderBmpFile::PackRowShuffled(const unsigned char* source, int width, char* row)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int column = 0;
    for (; column + 6 <= width; column += 4, source += 16, row += 12)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                         _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), order));
    PackRow(source, width - column, row);
}
#endif

// Blue, green, red of each pixel (a word of cairo's is its bytes in that
// order); the padding stays as the piece was cleared. Four pixels go out as
// three whole words, which keeps the loop off the byte stores.
void CRenderBmpFile::PackRow(const unsigned char* source, int width, char* row)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kWhite = 0x00FFFFFF00FFFFFF;
    int column = 0;
    for (; column + 4 <= width; column += 4, source += 16, row += 12)
    {
        uint64_t pairs[2];
        std::memcpy(pairs, source, sizeof pairs);
        // Most of a page is paper.
        if ((pairs[0] & pairs[1] & kWhite) == kWhite)
        {
            std::memset(row, 0xFF, 12);
            continue;
        }
        uint32_t p[4];
        std::memcpy(p, source, sizeof p);
        const uint32_t words[3] = {(p[0] & 0xFFFFFF) | (p[1] << 24), ((p[1] >> 8) & 0xFFFF) | (p[2] << 16),
                                   ((p[2] >> 16) & 0xFF) | (p[3] << 8)};
        std::memcpy(row, words, sizeof words);
    }
    for (; column < width; ++column, source += 4)
    {
        uint32_t argb;
        std::memcpy(&argb, source, sizeof argb);
        *row++ = static_cast<char>(argb & 0xFF);
        *row++ = static_cast<char>((argb >> 8) & 0xFF);
        *row++ = static_cast<char>((argb >> 16) & 0xFF);
    }
}

bool CRenderBmpFile::Write(cairo_surface_t* surface, const CRenderEngine::Output& output)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::string head;
    head += "BM";
    Put(head, 54 + imageBytes, 4);
    Put(head, 0, 4);
    Put(head, 54, 4);
    Put(head, 40, 4);
    Put(head, static_cast<uint32_t>(width), 4);
    Put(head, static_cast<uint32_t>(height), 4);
    Put(head, 1, 2);
    Put(head, 24, 2);
    Put(head, 0, 4);
    Put(head, imageBytes, 4);
    Put(head, 3780, 4);   // 96 dots an inch
    Put(head, 3780, 4);
    Put(head, 0, 4);
    Put(head, 0, 4);
    if (!output(head.data(), head.size()))
        return false;
    void (*pack)(const unsigned char*, int, char*) = PackRow;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        pack = PackRowShuffled;
#endif
    const int rowsPerPiece = rowBytes ? static_cast<int>(std::max<size_t>(1, kPieceBytes / rowBytes)) : 1;
    std::vector<char> piece(static_cast<size_t>(rowsPerPiece) * rowBytes, '\0');
    for (int row = height - 1; row >= 0;)
    {
        char* out = piece.data();
        int rows = 0;
        for (; rows < rowsPerPiece && row >= 0; ++rows, --row, out += rowBytes)
            pack(data + static_cast<size_t>(row) * stride, width, out);
        if (!output(piece.data(), static_cast<size_t>(rows) * rowBytes))
            return false;
    }
    return true;
}
