#pragma once
#include <base/AcDbExtents.h>
#include <base/CCodePage.h>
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
// The texts' runs are also boxed in m_texts by the extents' font-metric
// rule (each character as wide as its height times its width factor, a run
// as tall as its tallest piece from its baseline), so that a test can hold
// what is drawn against what is boxed.
class CRecordSink : public CRenderSink
{
public:
    void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color, double widthMm) override
    {
        std::string line = "stroke " + Color(color) + " " + std::to_string(points.size());
        if (!points.empty())
            line += " " + Point(points.front()) + " " + Point(points.back());
        m_lines.push_back(line + (closed ? " closed" : "") + (widthMm > 0 ? " width " + Num(widthMm) : ""));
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
              double widthFactor, double alignment, Stretch stretch, double length, const char*,
              const CRenderColor& color) override
    {
        const double width = stretch == kNatural ? static_cast<double>(text.size()) * height * widthFactor : length;
        BoxRun(position, rotation, alignment, width, height);
        const char* const stretches[] = {"", " aligned ", " fit "};
        m_lines.push_back("text " + Color(color) + " " + Point(position) + " " + Num(height) + " " + Num(rotation) +
                          (alignment != 0 ? " align " + Num(alignment) : "") +
                          (stretch != kNatural ? stretches[stretch] + Num(length) : "") + " " +
                          CCodePage::Utf8(text));
    }
    // "pieces <r,g,b> <x,y> <rotation> [align <part>] <height>:<width
    // factor>:<text> ...".
    void TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation, double alignment,
                    const char*, const CRenderColor& color) override
    {
        std::string line = "pieces " + Color(color) + " " + Point(position) + " " + Num(rotation) +
                           (alignment != 0 ? " align " + Num(alignment) : "");
        double width = 0.0, height = 0.0;
        for (const Piece& piece : pieces)
        {
            line += " " + Num(piece.height) + ":" + Num(piece.widthFactor) + ":" + CCodePage::Utf8(piece.text);
            width += static_cast<double>(piece.text.size()) * piece.height * piece.widthFactor;
            height = std::max(height, piece.height);
        }
        m_lines.push_back(line);
        BoxRun(position, rotation, alignment, width, height);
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

private:
    void BoxRun(const AcGePoint3d& position, double rotation, double alignment, double width, double height)
    {
        const double c = std::cos(rotation), s = std::sin(rotation);
        for (double x : {-alignment * width, (1 - alignment) * width})
            for (double y : {0.0, height})
                m_texts.addPoint(AcGePoint3d(position.x + x * c - y * s, position.y + x * s + y * c, position.z));
    }
};
