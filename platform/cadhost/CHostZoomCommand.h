#pragma once
#include <base/AcGePoint3d.h>

class AcApDocument;
class AcDbDatabase;
class AcDbExtents;
class CHostContext;

// ZOOM: "E" measures the current space, keeps its box in the header (model
// space's as $EXTMIN/$EXTMAX, which EXTMIN and EXTMAX read, paper space's as
// $PEXTMIN/$PEXTMAX) and fits the view to it; "W" or a first corner
// zooms to a window of two points. The view keeps the proportions of the
// host's virtual window, whose width is 4/3 of its height.
class CHostZoomCommand
{
public:
    virtual ~CHostZoomCommand() = default;

    static void Register(CHostContext& host);
    // Centres the view on the box of the two points and makes it just hold it.
    static void FitView(AcApDocument& document, const AcGePoint3d& first, const AcGePoint3d& second);
    // The centre and height of the view that just holds the box of the two
    // points; the height is 0 for a box without extent.
    static void WindowView(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& center,
                           double& height);
    // The window of the drawing the view shows, its width 4/3 of its height.
    static void ViewWindow(const AcApDocument& document, AcGePoint3d& lower, AcGePoint3d& upper);

private:
    static void Zoom(CHostContext& host);
    static void ZoomWindow(CHostContext& host, AcApDocument& document, const AcGePoint3d* first);
    static void ZoomExtents(CHostContext& host, AcApDocument& document);
    static void StoreExtents(AcDbDatabase& db, const AcDbExtents& extents);
};
