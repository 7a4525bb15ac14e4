/*
 * Turns AutoCAD colour indexes and packed true colours into the 0-to-1 parts of CRenderColor.
 * Indexes 1 to 9 and 250 to 255 come from fixed tables. Indexes 10 to 249 come from a hue, a
 * saturation and one of five values through an HSV conversion. Anything else keeps the default
 * black.
 */
#include <render/CRenderColor.h>

#include <array>
#include <cmath>

namespace
{
// The first nine indexes and the six greys at the end of the palette.
constexpr std::array<std::array<int, 3>, 10> kBasic = {{{0, 0, 0},
                                                        {255, 0, 0},
                                                        {255, 255, 0},
                                                        {0, 255, 0},
                                                        {0, 255, 255},
                                                        {0, 0, 255},
                                                        {255, 0, 255},
                                                        {0, 0, 0},
                                                        {128, 128, 128},
                                                        {192, 192, 192}}};
constexpr std::array<int, 6> kGreys = {51, 80, 105, 130, 190, 255};
// Indexes 10 to 249 go round the hue circle in steps of 15 degrees, ten to a
// step: five values, each at full and at half saturation.
constexpr std::array<int, 5> kValues = {255, 165, 127, 76, 38};

CRenderColor FromBytes(double r, double g, double b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

// A sector HSV conversion with value on the byte scale, each part floored to a whole byte before
// scaling. For hue 15, saturation 0.5 and value 127: sector 0.25, p 63.5 and t 79.375, which give
// bytes 127, 79 and 63.
CRenderColor FromHsv(double hueDegrees, double saturation, double value)
{
    const double sector = hueDegrees / 60.0;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    const double parts[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                                {p, q, value}, {t, p, value}, {value, p, q}};
    return FromBytes(std::floor(parts[i][0]), std::floor(parts[i][1]), std::floor(parts[i][2]));
}
}

CRenderColor CRenderColor::FromIndex(int index)
{
    if (index >= 1 && index <= 9)
        return FromBytes(kBasic[index][0], kBasic[index][1], kBasic[index][2]);
    if (index >= 250 && index <= 255)
        return FromBytes(kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]);
    if (index < 10 || index > 255)
        return {};
    // The last digit gives the saturation by its parity and the value by its half. Index 25 has
    // step 5, hue (2 - 1) x 15 = 15, saturation 0.5 and value kValues[2] = 127.
    const int step = index % 10;
    return FromHsv((index / 10 - 1) * 15.0, step % 2 ? 0.5 : 1.0, kValues[step / 2]);
}

CRenderColor CRenderColor::FromTrueColor(long long rgb)
{
    // Only the low 24 bits count; anything above them is masked away.
    return FromBytes(static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
                     static_cast<double>(rgb & 0xFF));
}
