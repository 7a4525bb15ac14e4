/*
 * Turns a render request into a file's bytes. Render checks the page size and placement first. It
 * then either walks the drawing into a metafile target, or makes a cairo surface of the asked kind
 * and draws on it through a CRenderCairoTarget, plainly or as a plot placed on paper. PDF,
 * PostScript and EPS surfaces write straight to the output; PNG and BMP images are kept in a
 * huge-page mapping and written afterwards. Each path that walks replaces skipped with the
 * walker's list, and a failure comes back as a fixed message or as cairo's status text.
 */
#include <render/CRenderEngine.h>

#include <base/CCodePage.h>
#include <render/CRenderBmpFile.h>
#include <render/CRenderCairoTarget.h>
#include <render/CRenderPngFile.h>
#include <render/CRenderWalker.h>
#include <render/CRenderWmfTarget.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <sys/mman.h>

namespace
{
constexpr double kPixelsPerMm = 96.0 / 25.4;
constexpr double kPointsPerMm = 72.0 / 25.4;

// Adapts cairo's write callback to Output; the closure is the Output that NewSurface handed over.
// A refusal becomes a write error, which cairo keeps as the surface's status.
cairo_status_t Pass(void* closure, const unsigned char* data, unsigned int length)
{
    const auto& output = *static_cast<const CRenderEngine::Output*>(closure);
    return output(reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The pixels of a raster page come from a mapping of their own asking for
// huge pages: a page of 1600 x 1200 is some 1,900 small pages, each a fault
// when it is first painted, against a handful of huge ones.
struct RasterPixels
{
    void* data;
    size_t size;
};

// Runs when cairo destroys the surface. It releases the mapping and the record together.
void UnmapPixels(void* closure)
{
    auto* pixels = static_cast<RasterPixels*>(closure);
    ::munmap(pixels->data, pixels->size);
    delete pixels;
}

// Only the key's address matters to cairo; its contents are never read.
const cairo_user_data_key_t kPixelsKey{};

cairo_surface_t* NewRaster(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Whole huge pages: the tail of a mapping that ends inside one would
    // come in small pages.
    constexpr size_t kHugePage = size_t(2) << 20;
    // For 1600 x 1200, the stride is 6400 bytes and the pixels take 7,680,000 bytes, which rounds
    // up to four huge pages, 8,388,608 bytes.
    const size_t size = (static_cast<size_t>(stride) * static_cast<size_t>(height) + kHugePage - 1) & ~(kHugePage - 1);
    // cairo gives a stride of -1 for a width it cannot hold, so no mapping is tried then.
    void* data = stride > 0 ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                            : MAP_FAILED;
    // Without a mapping, cairo allocates the pixels itself.
    if (data == MAP_FAILED)
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    ::madvise(data, size, MADV_HUGEPAGE);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), CAIRO_FORMAT_RGB24, width, height, stride);
    auto* pixels = new RasterPixels{data, size};
    if (cairo_surface_set_user_data(surface, &kPixelsKey, pixels, UnmapPixels) != CAIRO_STATUS_SUCCESS)
        UnmapPixels(pixels);
    return surface;
}

struct SurfaceFree
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
}

// Paints the whole page white before the walk, so a raster's pixels start white.
void CRenderEngine::Draw(const CRenderRequest& request, cairo_t* cr, double unitsPerMm, std::set<std::wstring>& skipped)
{
    CRenderPage page(request.width, request.height, unitsPerMm);
    page.SetWindow(request.lower, request.upper);
    CRenderCairoTarget target(cr, page, request.styleMode);
    target.PaintWhite();
    Walk(request, target, skipped);
}

// The window's picture is drawn unturned in a frame of its own size, which
// a quarter-turn matrix lays onto the paper; the frame clips what lies
// outside the window.
void CRenderEngine::DrawPlot(const CRenderRequest& request, cairo_t* cr, double unitsPerMm, double unitsPerPaper,
                             std::set<std::wstring>& skipped)
{
    const CRenderRequest::Placement& placement = request.placement;
    const double width = std::fabs(request.upper.x - request.lower.x) * placement.scale * unitsPerPaper;
    const double height = std::fabs(request.upper.y - request.lower.y) * placement.scale * unitsPerPaper;
    // Brings any count of quarter turns into 0 to 3: -1 gives 3.
    const int turns = ((placement.quarterTurns % 4) + 4) % 4;
    // An odd turn lays the frame's width upright on the paper.
    const double onPaperHeight = turns % 2 ? width : height;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Device y runs down, so the frame's top sits onPaperHeight above the point that lies originY
    // up from the paper's bottom.
    cairo_translate(cr, placement.originX * unitsPerPaper,
                    placement.paperHeight * unitsPerPaper - placement.originY * unitsPerPaper - onPaperHeight);
    // Each row is the xx, yx, xy, yy, x0, y0 of a cairo matrix. For one turn, x' = y and y' =
    // width - x, so the frame's corner (width, 0) lands on (0, 0) and the frame covers height by
    // width.
    const double turn[4][6] = {{1, 0, 0, 1, 0, 0},
                               {0, -1, 1, 0, 0, width},
                               {-1, 0, 0, -1, width, height},
                               {0, 1, -1, 0, height, 0}};
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, turn[turns][0], turn[turns][1], turn[turns][2], turn[turns][3], turn[turns][4],
                      turn[turns][5]);
    cairo_transform(cr, &matrix);
    // The clip is set after the transform, so it follows the turned frame.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    CRenderPage page(width, height, unitsPerMm);
    page.SetWindow(request.lower, request.upper);
    CRenderCairoTarget target(cr, page, request.styleMode);
    Walk(request, target, skipped);
}

bool CRenderEngine::RenderWmf(const CRenderRequest& request, const Output& output, std::set<std::wstring>& skipped)
{
    // A metafile is always laid out in pixels, whatever the plot settings.
    CRenderPage page(request.width, request.height, kPixelsPerMm);
    page.SetWindow(request.lower, request.upper);
    CRenderWmfTarget target(page);
    Walk(request, target, skipped);
    const std::string bytes = target.Bytes();
    return output(bytes.data(), bytes.size());
}

void CRenderEngine::Walk(const CRenderRequest& request, CRenderSink& sink, std::set<std::wstring>& skipped)
{
    CRenderWalker walker(*request.database, sink, request.plottableOnly, request.lineWeights);
    if (request.ids.empty())
        walker.WalkBlock(request.space);
    else
        walker.WalkIds(request.ids);
    // Replaces skipped rather than adding to it.
    skipped = walker.Skipped();
}

bool CRenderEngine::PageSize(const CRenderRequest& request, double& width, double& height)
{
    const bool raster = request.kind == CRenderRequest::kPng || request.kind == CRenderRequest::kBmp;
    width = request.width;
    height = request.height;
    if (request.plotted)
    {
        // A raster takes the paper's numbers as pixels unchanged; a vector page turns millimetres
        // into points, so 210 becomes about 595.28.
        const double unitsPerPaper = raster ? 1.0 : kPointsPerMm;
        width = request.placement.paperWidth * unitsPerPaper;
        height = request.placement.paperHeight * unitsPerPaper;
        if (raster)
        {
            width = std::round(width);
            height = std::round(height);
        }
        const CRenderRequest::Placement& placement = request.placement;
        for (double value : {placement.scale, placement.originX, placement.originY, request.lower.x, request.lower.y,
                             request.upper.x, request.upper.y})
            if (!std::isfinite(value))
                return false;
        if (!(placement.scale > 0))
            return false;
    }
    // A NaN width or height fails these comparisons as well.
    return width >= 1 && height >= 1 && width <= kMaxPixels && height <= kMaxPixels;
}

cairo_surface_t* CRenderEngine::NewSurface(const CRenderRequest& request, double width, double height,
                                           const Output& output)
{
    switch (request.kind)
    {
    case CRenderRequest::kPdf:
        // cairo takes its closure as void*; Pass only reads through it. output must outlive the
        // surface, which Render keeps until it finishes the surface.
        return cairo_pdf_surface_create_for_stream(Pass, const_cast<Output*>(&output), width, height);
    case CRenderRequest::kEps:
    case CRenderRequest::kPs:
    {
        cairo_surface_t* surface =
            cairo_ps_surface_create_for_stream(Pass, const_cast<Output*>(&output), width, height);
        cairo_ps_surface_set_eps(surface, request.kind == CRenderRequest::kEps);
        return surface;
    }
    default:
        // PNG and BMP land here. PageSize has already bounded the sizes by kMaxPixels, so the
        // casts fit an int.
        return NewRaster(static_cast<int>(width), static_cast<int>(height));
    }
}

bool CRenderEngine::Render(const CRenderRequest& request, std::string& bytes, std::set<std::wstring>& skipped,
                           std::wstring& error)
{
    bytes.clear();
    // The collecting output never refuses, so only a bad page or cairo itself can fail here.
    return Render(
        request,
        [&bytes](const char* data, size_t size) {
            bytes.append(data, size);
            return true;
        },
        skipped, error);
}

bool CRenderEngine::Render(const CRenderRequest& request, const Output& output, std::set<std::wstring>& skipped,
                           std::wstring& error)
{
    double width = 0.0;
    double height = 0.0;
    if (!request.database || !PageSize(request, width, height))
    {
        error = L"页面大小无效";
        return false;
    }
    if (request.kind == CRenderRequest::kWmf)
        return RenderWmf(request, output, skipped) || Refused(error);
    const bool raster = request.kind == CRenderRequest::kPng || request.kind == CRenderRequest::kBmp;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(NewSurface(request, width, height, output));
    {
        // The inner scope destroys the context before the raster is written and the surface
        // finished.
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        // A raster shows a line in its own colour, as AutoCAD's does, not
        // blended into the paper.
        if (raster)
            cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
        const double unitsPerMm = raster ? kPixelsPerMm : kPointsPerMm;
        if (request.plotted)
            DrawPlot(request, cr.get(), unitsPerMm, raster ? 1.0 : kPointsPerMm, skipped);
        else
            Draw(request, cr.get(), unitsPerMm, skipped);
        // Ends the page, so a PDF or PostScript surface emits it.
        cairo_show_page(cr.get());
    }
    if (request.kind == CRenderRequest::kPng && !CRenderPngFile::Write(surface.get(), output))
        return Refused(error);
    if (request.kind == CRenderRequest::kBmp && !CRenderBmpFile::Write(surface.get(), output))
        return Refused(error);
    // Finishing flushes the vector surfaces through Pass. A cairo failure anywhere earlier,
    // including a refused write, shows in the status checked next.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    {
        error = CCodePage::Wide(cairo_status_to_string(cairo_surface_status(surface.get())));
        return false;
    }
    return true;
}

// Sets the fixed message and returns false, so callers can return it directly.
bool CRenderEngine::Refused(std::wstring& error)
{
    error = L"输出被拒绝";
    return false;
}
