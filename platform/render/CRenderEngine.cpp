#include <render/CRenderEngine.h>

#include <base/CCodePage.h>
#include <render/CRenderBmpFile.h>
#include <render/CRenderCairoTarget.h>
#include <render/CRenderPngFile.h>
#include <render/CRenderWalker.h>
#include <render/CRenderWmfTarget.h>

#include <cairo-ps.h>
#include <cairo.h>
#include <memory>

namespace
{
constexpr double kPixelsPerMm = 96.0 / 25.4;
constexpr double kPointsPerMm = 72.0 / 25.4;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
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

void CRenderEngine::Draw(const CRenderRequest& request, cairo_t* cr, double unitsPerMm, std::set<std::wstring>& skipped)
{
    CRenderPage page(request.width, request.height, unitsPerMm);
    page.SetWindow(request.lower, request.upper);
    CRenderCairoTarget target(cr, page);
    target.PaintWhite();
    Walk(request, target, skipped);
}

bool CRenderEngine::RenderWmf(const CRenderRequest& request, std::string& bytes, std::set<std::wstring>& skipped)
{
    CRenderPage page(request.width, request.height, kPixelsPerMm);
    page.SetWindow(request.lower, request.upper);
    CRenderWmfTarget target(page);
    Walk(request, target, skipped);
    bytes = target.Bytes();
    return true;
}

void CRenderEngine::Walk(const CRenderRequest& request, CRenderSink& sink, std::set<std::wstring>& skipped)
{
    CRenderWalker walker(*request.database, sink, request.plottableOnly, request.lineWeights);
    if (request.ids.empty())
        walker.WalkBlock(request.space);
    else
        walker.WalkIds(request.ids);
    skipped = walker.Skipped();
}

bool CRenderEngine::Render(const CRenderRequest& request, std::string& bytes, std::set<std::wstring>& skipped,
                           std::wstring& error)
{
    bytes.clear();
    if (!request.database || request.width <= 0 || request.height <= 0 || request.width > kMaxPixels ||
        request.height > kMaxPixels)
    {
        error = L"页面大小无效";
        return false;
    }
    if (request.kind == CRenderRequest::kWmf)
        return RenderWmf(request, bytes, skipped);
    const bool raster = request.kind != CRenderRequest::kEps;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        raster ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, request.height)
               : cairo_ps_surface_create_for_stream(Append, &bytes, request.width, request.height));
    if (!raster)
        cairo_ps_surface_set_eps(surface.get(), 1);
    {
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        // A raster shows a line in its own colour, as AutoCAD's does, not
        // blended into the paper.
        if (raster)
            cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
        Draw(request, cr.get(), raster ? kPixelsPerMm : kPointsPerMm, skipped);
        cairo_show_page(cr.get());
    }
    if (request.kind == CRenderRequest::kPng)
        bytes = CRenderPngFile::FromSurface(surface.get());
    else if (request.kind == CRenderRequest::kBmp)
        bytes = CRenderBmpFile::FromSurface(surface.get());
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    {
        error = CCodePage::Wide(cairo_status_to_string(cairo_surface_status(surface.get())));
        return false;
    }
    return true;
}
