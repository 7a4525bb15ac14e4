#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <vector>

class AcDbDatabase;

// One picture to make: which entities (a space, or only some ids of it),
// the window of the drawing to show, fitted and centred on a page of the
// kind asked for, on white.
struct CRenderRequest
{
    enum Kind
    {
        kPng,
        kBmp,
        kEps,
        kWmf
    };

    const AcDbDatabase* database = nullptr;
    AcDbObjectId space;
    std::vector<AcDbObjectId> ids;   // all of space when empty
    AcGePoint3d lower;
    AcGePoint3d upper;
    Kind kind = kPng;
    // Pixels for a raster, points for a vector page.
    int width = 1600;
    int height = 1200;
    bool plottableOnly = false;
    // Lines as wide as their lineweights; otherwise all thin.
    bool lineWeights = false;
};
