#pragma once
#include <render/CRenderRequest.h>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class CRenderSink;

#include <functional>
#include <set>
#include <string>

// Makes a picture file's bytes for a request: the walker draws on a cairo
// target of the kind's surface.
class CRenderEngine
{
public:
    virtual ~CRenderEngine() = default;

    // Takes the picture's bytes in order, in pieces; false stops the
    // picture.
    using Output = std::function<bool(const char* data, size_t size)>;

    // false, with the reason, when the page cannot be made; skipped names
    // what was left out of the picture.
    static bool Render(const CRenderRequest& request, std::string& bytes, std::set<std::wstring>& skipped,
                       std::wstring& error);
    // The same, handed to output as it is made (a page need not lie in
    // memory whole); false also when output refused a piece.
    static bool Render(const CRenderRequest& request, const Output& output, std::set<std::wstring>& skipped,
                       std::wstring& error);

    // Pages larger than this are refused: a request made from hostile
    // numbers must not take the memory.
    static constexpr int kMaxPixels = 10000;

private:
    static bool Refused(std::wstring& error);
    static bool RenderWmf(const CRenderRequest& request, const Output& output, std::set<std::wstring>& skipped);
    static void Walk(const CRenderRequest& request, CRenderSink& sink, std::set<std::wstring>& skipped);
    static void Draw(const CRenderRequest& request, cairo_t* cr, double unitsPerMm,
                     std::set<std::wstring>& skipped);
    static void DrawPlot(const CRenderRequest& request, cairo_t* cr, double unitsPerMm, double unitsPerPaper,
                         std::set<std::wstring>& skipped);
    // The page in device units (pixels or points); false for a page or a
    // placement no picture can be made of.
    static bool PageSize(const CRenderRequest& request, double& width, double& height);
    static cairo_surface_t* NewSurface(const CRenderRequest& request, double width, double height,
                                       const Output& output);
};
