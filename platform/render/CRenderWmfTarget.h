#pragma once
#include <render/CRenderPage.h>
#include <render/CRenderSink.h>

class CRenderGlyphs;

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A Windows metafile of the page, placeable (with the 22-byte header that
// gives its size: one device unit a pixel, 96 to the inch). Strokes are
// polylines with a pen of their colour and width; texts are their glyphs'
// outlines, filled, so the file needs no font where it is shown.
class CRenderWmfTarget : public CRenderSink
{
public:
    explicit CRenderWmfTarget(const CRenderPage& page);
    ~CRenderWmfTarget() override = default;

    void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                double widthMm) override;
    void Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color) override;
    void Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
              double widthFactor, double alignment, Stretch stretch, double length, const char* family,
              const CRenderColor& color) override;
    void TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation, double alignment,
                    const char* family, const CRenderColor& color) override;
    // The loop's box on the page, as a metafile clips to rectangles only.
    void PushClip(const std::vector<AcGePoint3d>& loop) override;
    void PopClip() override;

    // The whole file.
    std::string Bytes() const;

    static constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
    // A record's points are 16-bit counts.
    static constexpr size_t kMaxPoints = 0x7FFF;

private:
    struct Pen
    {
        uint32_t color = 0xFFFFFFFF;
        int width = -1;
        uint16_t style = 0;
        bool operator==(const Pen& other) const = default;
    };

    void Record(uint16_t function, const std::vector<int16_t>& words);
    // The glyph outlines path sets with glyphs on a scratch context for a
    // text at anchor, filled; nothing when path sets none.
    void Outlines(const AcGePoint3d& anchor, const std::function<bool(const CRenderGlyphs& glyphs)>& path,
                  const CRenderColor& color);
    // Polygons of device points (x, y pairs) filled even-odd, without an
    // outline; nothing when they do not fit one record.
    void PolyPolygon(const std::vector<std::vector<int16_t>>& polygons, uint32_t color);
    void Replace(uint16_t create, const std::vector<int16_t>& words, int& slot);
    void SelectPen(const Pen& pen);
    void SelectBrush(uint32_t color);
    static uint32_t ColorRef(const CRenderColor& color);
    static int16_t Coordinate(double value);

    const CRenderPage& m_page;
    std::vector<std::string> m_records;
    Pen m_pen;
    uint32_t m_brush = 0xFFFFFFFF;
    uint32_t m_nMaxRecordWords = 3;
    // A pen and a brush, and the one made to replace either.
    static constexpr size_t kObjects = 3;
    std::array<bool, kObjects> m_used = {};
    int m_nPenSlot = -1;
    int m_nBrushSlot = -1;
};
