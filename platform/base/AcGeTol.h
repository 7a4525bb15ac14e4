#pragma once

// The equal-point tolerance of AutoCAD's point comparison (its default global
// tolerance), used wherever the system compares points or vectors.
class AcGeTol
{
public:
    static constexpr double kEqualPoint = 1e-10;
    static constexpr double kEqualVector = 1e-10;
};
