#pragma once
#include "CAcDbFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

// Tags of the kinds the render tests draw: hatches (paths, pattern lines)
// and paper viewports.
class CRenderTags
{
public:
    using F = CAcDbFixture;

    // A hatch in the plane z = 0: its paths, then what follows them (the
    // pattern, nothing for a solid fill), tags as stored.
    static F::Tags Hatch(const char* pattern, bool solid, const F::Tags& paths, int loops, const F::Tags& after,
                         int style = 0)
    {
        F::Tags tags = {{0, "HATCH"},  {100, "AcDbEntity"}, {8, "0"},     {100, "AcDbHatch"}, {10, "0"},
                        {20, "0"},     {30, "0"},           {210, "0"},   {220, "0"},         {230, "1"},
                        {2, pattern},  {70, solid ? "1" : "0"},           {71, "0"},          {91, std::to_string(loops)}};
        tags.insert(tags.end(), paths.begin(), paths.end());
        tags.insert(tags.end(), {{75, std::to_string(style)}, {76, "1"}});
        tags.insert(tags.end(), after.begin(), after.end());
        tags.push_back({98, "0"});
        return tags;
    }

    // A closed polyline path around the square from (low, low) to (high,
    // high); its type flags external and polyline unless given.
    static F::Tags SquarePath(double low, double high, int types = 3)
    {
        return {{92, std::to_string(types)},          {72, "0"},          {73, "1"},           {93, "4"},           {10, F::Num(low)},
                {20, F::Num(low)},  {10, F::Num(high)}, {20, F::Num(low)},   {10, F::Num(high)},  {20, F::Num(high)},
                {10, F::Num(low)},  {20, F::Num(high)}, {97, "0"}};
    }

    // One family of pattern lines: angle, base, offset, dashes.
    static F::Tags PatternLine(double angle, double bx, double by, double ox, double oy, std::vector<double> dashes)
    {
        F::Tags tags = {{53, F::Num(angle)}, {43, F::Num(bx)}, {44, F::Num(by)}, {45, F::Num(ox)},
                        {46, F::Num(oy)},    {79, std::to_string(dashes.size())}};
        for (double dash : dashes)
            tags.push_back({49, F::Num(dash)});
        return tags;
    }

    static F::Tags Pattern(std::initializer_list<F::Tags> lines)
    {
        F::Tags tags = {{52, "0"}, {41, "1"}, {77, "0"}, {78, std::to_string(lines.size())}};
        for (const F::Tags& line : lines)
            tags.insert(tags.end(), line.begin(), line.end());
        return tags;
    }

    // A paper viewport showing model space around (viewX, viewY), viewHeight
    // tall, turned by twist degrees.
    static F::Tags Viewport(double cx, double cy, double width, double height, int number, double viewX,
                            double viewY, double viewHeight, double twist = 0)
    {
        return {{0, "VIEWPORT"},          {100, "AcDbEntity"},    {8, "0"},               {100, "AcDbViewport"},
                {10, F::Num(cx)},         {20, F::Num(cy)},       {30, "0"},              {40, F::Num(width)},
                {41, F::Num(height)},     {68, "1"},              {69, std::to_string(number)},
                {12, F::Num(viewX)},      {22, F::Num(viewY)},    {16, "0"},              {26, "0"},
                {36, "1"},                {17, "0"},              {27, "0"},              {37, "0"},
                {45, F::Num(viewHeight)}, {51, F::Num(twist)}};
    }
};
