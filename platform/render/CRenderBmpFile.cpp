#include <render/CRenderBmpFile.h>

#include <cairo.h>
#include <cstdint>

namespace
{
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}
}

std::string CRenderBmpFile::FromSurface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::string out;
    out.reserve(54 + imageBytes);
    out += "BM";
    Put(out, 54 + imageBytes, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(width), 4);
    Put(out, static_cast<uint32_t>(height), 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, imageBytes, 4);
    Put(out, 3780, 4);   // 96 dots an inch
    Put(out, 3780, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    out.resize(54 + imageBytes, '\0');
    char* pixel = out.data() + 54;
    for (int row = height - 1; row >= 0; --row, pixel += rowBytes - static_cast<uint32_t>(width) * 3)
    {
        const auto* source = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int column = 0; column < width; ++column)
        {
            const uint32_t argb = source[column];
            *pixel++ = static_cast<char>(argb & 0xFF);
            *pixel++ = static_cast<char>((argb >> 8) & 0xFF);
            *pixel++ = static_cast<char>((argb >> 16) & 0xFF);
        }
    }
    return out;
}
