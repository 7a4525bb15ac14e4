#pragma once
#include <base/AcDbExtents.h>
#include <base/CCodePage.h>
#include <acdb/AcDbTextMetrics.h>
#include <render/CRenderFonts.h>
#include <render/CRenderSink.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// The walker's primitives as lines of text: "stroke <r,g,b> <count> <first>
// <last> [closed]", "fill <r,g,b> <points>" and "text <r,g,b> <x,y>
// <height> <rotation> [align <part>] [aligned|fit <length>] <text>", numbers rounded to a
// thousandth; "clip <points>" and "unclip" around what a viewport shows.
// The texts' runs are also boxed in m_texts by the paragraph layout's
// measure (each character as wide as the face drawn makes it, a piece as
// tall as its height from its baseline, where the layout put it), so that
// a test can hold what is drawn against what is boxed.
class CRecordSink : public CRenderSink
{
public:
    void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color, double widthMm) override
    {
        std::string line = "stroke " + Color(color) + " " + std::to_string(points.size());
        if (!points.empty())
            line += " " + Point(points.front()) + " " + Point(points.back());
        m_lines.push_back(line + (closed ? " closed" : "") + (widthMm > 0 ? " width " + Num(widthMm) : ""));
        for (const AcGePoint3d& point : points)
            m_strokes.addPoint(point);
    }
    void Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color) override
    {
        std::string line = "fill " + Color(color);
        for (const auto& loop : loops)
            for (const AcGePoint3d& point : loop)
                line += " " + Point(point);
        m_lines.push_back(line);
    }
    void Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
              double widthFactor, double alignment, Stretch stretch, double length, const char* family,
              const CRenderColor& color) override
    {
        double width = length;
        if (stretch == kNatural)
        {
            width = 0.0;
            for (wchar_t c : text)
                width += AcDbTextMetrics::Width(c, Face(family), height, widthFactor);
        }
        BoxRun(position, rotation, -alignment * width, 0.0, width, height);
        const char* const stretches[] = {"", " aligned ", " fit "};
        m_lines.push_back("text " + Color(color) + " " + Point(position) + " " + Num(height) + " " + Num(rotation) +
                          (alignment != 0 ? " align " + Num(alignment) : "") +
                          (stretch != kNatural ? stretches[stretch] + Num(length) : "") + " " +
                          CCodePage::Utf8(text));
    }
    // "pieces <r,g,b> <x,y> <rotation> [align <part>] <height>:<width
    // factor>:<text>[@<x>,<y>] ...", the place when the piece is raised or
    // lowered.
    void TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation, double alignment,
                    const char*, const CRenderColor& color) override
    {
        std::string line = "pieces " + Color(color) + " " + Point(position) + " " + Num(rotation) +
                           (alignment != 0 ? " align " + Num(alignment) : "");
        double total = 0.0;
        for (const Piece& piece : pieces)
            total = std::max(total, piece.x + piece.width);
        for (const Piece& piece : pieces)
        {
            line += " " + Num(piece.height) + ":" + Num(piece.widthFactor) + ":" + CCodePage::Utf8(piece.text);
            if (piece.y != 0)
                line += "@" + Num(piece.x) + "," + Num(piece.y);
            BoxRun(position, rotation, piece.x - alignment * total, piece.y, piece.width, piece.height);
        }
        m_lines.push_back(line);
    }

    void PushClip(const std::vector<AcGePoint3d>& loop) override
    {
        std::string line = "clip";
        for (const AcGePoint3d& point : loop)
            line += " " + Point(point);
        m_lines.push_back(line);
    }
    void PopClip() override { m_lines.push_back("unclip"); }

    static std::string Num(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 5e-4 ? 0.0 : std::round(v * 1000) / 1000);
        return buf;
    }
    static std::string Point(const AcGePoint3d& p) { return Num(p.x) + "," + Num(p.y); }
    static std::string Color(const CRenderColor& c)
    {
        return std::to_string(static_cast<int>(c.r * 255 + 0.5)) + "," + std::to_string(static_cast<int>(c.g * 255 + 0.5)) +
               "," + std::to_string(static_cast<int>(c.b * 255 + 0.5));
    }

    std::vector<std::string> m_lines;
    AcDbExtents m_texts;
    // Every stroke's points (a stack's bars among them).
    AcDbExtents m_strokes;

private:
    static AcDbTextMetrics::Face Face(const char* family)
    {
        return family && std::string(family) == CRenderFonts::kSerif ? AcDbTextMetrics::kSerif : AcDbTextMetrics::kSans;
    }
    // The run from x along the baseline and y up from it, width wide and
    // height tall.
    void BoxRun(const AcGePoint3d& position, double rotation, double x0, double y0, double width, double height)
    {
        const double c = std::cos(rotation), s = std::sin(rotation);
        for (double x : {x0, x0 + width})
            for (double y : {y0, y0 + height})
                m_texts.addPoint(AcGePoint3d(position.x + x * c - y * s, position.y + x * s + y * c, position.z));
    }
};
