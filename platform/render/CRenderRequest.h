#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <vector>

class AcDbDatabase;

// One picture to make: which entities (a space, or only some ids of it),
// the window of the drawing to show, fitted and centred on a page of the
// kind asked for, on white; or, for a plot, placed on the paper as the plot
// settings say.
struct CRenderRequest
{
    enum Kind
    {
        kPng,
        kBmp,
        kEps,
        kWmf,
        kPdf,
        kPs
    };

    // How colours reach the paper: as they are, all black, or as greys.
    enum StyleMode
    {
        kColor,
        kMonochrome,
        kGrayscale
    };

    // A plot's paper and where the window lands on it. Paper units are
    // millimetres for a vector page and pixels for a raster one. The window
    // is drawn scale paper units to a drawing unit, turned counter-clockwise
    // by quarterTurns, its picture's lower-left corner at (originX,
    // originY) from the paper's lower-left corner, and nothing of the
    // drawing outside the window shows.
    struct Placement
    {
        double paperWidth = 0.0;
        double paperHeight = 0.0;
        double scale = 1.0;
        double originX = 0.0;
        double originY = 0.0;
        int quarterTurns = 0;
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
    StyleMode styleMode = kColor;
    // A plot: the page is the paper, width and height are not used.
    bool plotted = false;
    Placement placement;
};
