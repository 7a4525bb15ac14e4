/*
 * Implements the transparent ZOOM command and the view arithmetic that other commands share. Zoom
 * reads one word and dispatches to ZoomExtents, to ZoomWindow, or, when the word parses as a
 * point, to ZoomWindow with that point as the first corner. ZoomExtents measures the current
 * space, stores the box in the header and fits the view. WindowView turns two corners into a
 * centre and a height using the host's fixed aspect. FitView applies that result to the document,
 * keeping the old height for a box without extent.
 */
#include <cadhost/CHostZoomCommand.h>

#include <cadhost/CHostContext.h>
#include <cadhost/CHostActiveView.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbExtentsNesting.h>
#include <cadhost/CHostPointText.h>
#include <cadhost/resbuf.h>

#include <algorithm>
#include <cmath>

void CHostZoomCommand::Register(CHostContext& host)
{
    // ACRX_CMD_TRANSPARENT lets ZOOM run while another command waits for input.
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"ZOOM", L"ZOOM", ACRX_CMD_TRANSPARENT,
                                      [&host] { Zoom(host); });
}

void CHostZoomCommand::Zoom(CHostContext& host)
{
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document)
    {
        host.GetEditor().Printf(L"没有打开的图形。\n");
        return;
    }
    std::wstring answer;
    if (host.GetProcessor().GetString(L"指定窗口的角点，或者 [范围(E)/窗口(W)]: ", CHostInput::kWord, answer) != RTNORM ||
        answer.empty())
        return;
    AcGePoint3d corner;
    // The keywords are tried before point parsing; an answer that is neither a keyword nor a point
    // is rejected without asking again.
    if (CStrUtil::EqualNoCase(answer, L"E"))
        ZoomExtents(host, *document);
    else if (CStrUtil::EqualNoCase(answer, L"W"))
        ZoomWindow(host, *document, nullptr);
    else if (CHostPointText::Parse(answer, corner))
        ZoomWindow(host, *document, &corner);
    else
        host.GetEditor().Printf(L"无效的选项关键字。\n");
}

void CHostZoomCommand::ZoomWindow(CHostContext& host, AcApDocument& document, const AcGePoint3d* first)
{
    AcGePoint3d corner;
    AcGePoint3d other;
    if (first)
        corner = *first;
    else if (host.GetProcessor().GetPoint(L"指定第一个角点: ", corner) != RTNORM)
        return;
    if (host.GetProcessor().GetPoint(L"指定对角点: ", other) == RTNORM)
        FitView(document, corner, other);
}

void CHostZoomCommand::ZoomExtents(CHostContext& host, AcApDocument& document)
{
    AcDbExtents extents;
    AcDbBlockTableRecord* space = nullptr;
    AcDbDatabase* db = document.database();
    // Starts as eNullExtents, which is not one of the two limit statuses below, so a missing
    // database or an unopenable space goes on with the unfilled extents.
    Acad::ErrorStatus es = Acad::eNullExtents;
    if (db && acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) == Acad::eOk)
    {
        es = space->getGeomExtents(extents);
        space->close();
    }
    // A drawing beyond the bounds keeps its view and its stored extents.
    if (es == Acad::eNestingTooDeep)
        host.GetEditor().Printf(L"块的嵌套超过 %d 层，无法求出图形范围。\n",
                                static_cast<int>(AcDbExtentsNesting::kMaxDepth));
    if (es == Acad::eTooComplex)
        host.GetEditor().Printf(L"块引用的路径过多，无法在限度内求出图形范围。\n");
    if (es == Acad::eNestingTooDeep || es == Acad::eTooComplex)
        return;
    // The header is written for whichever space is current, before the view changes.
    if (db)
        StoreExtents(*db, extents);
    if (extents.isEmpty())
        host.GetEditor().Printf(L"图形范围为空。\n");
    else
        FitView(document, extents.minPoint(), extents.maxPoint());
}

void CHostZoomCommand::StoreExtents(AcDbDatabase& db, const AcDbExtents& extents)
{
    // An empty space keeps the empty state, so that nobody reads a stale box.
    bool model = db.currentSpaceId() == db.modelSpaceId();
    db.setPointVar(model ? "$EXTMIN" : "$PEXTMIN", extents.minPoint());
    db.setPointVar(model ? "$EXTMAX" : "$PEXTMAX", extents.maxPoint());
}

void CHostZoomCommand::WindowView(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& center,
                                  double& height)
{
    center = AcGePoint3d((first.x + second.x) / 2, (first.y + second.y) / 2, 0.0);
    // Z is dropped, and the height is the larger of the box's height and its width divided by the
    // aspect. For example, corners (0,0) and (8,3) give 8/(4/3)=6 against 3, so the height is 6
    // and the centre is (4,1.5).
    height = std::max(std::fabs(second.y - first.y), std::fabs(second.x - first.x) / CHostActiveView::kWindowAspect);
}

void CHostZoomCommand::ViewWindow(const AcApDocument& document, AcGePoint3d& lower, AcGePoint3d& upper)
{
    const AcGePoint3d& center = document.GetViewCenter();
    const double halfHeight = document.GetViewHeight() / 2;
    // For example, height 6 at centre (0,0) gives halfHeight 3 and halfWidth 4, so lower is
    // (-4,-3) and upper is (4,3).
    const double halfWidth = halfHeight * CHostActiveView::kWindowAspect;
    lower = AcGePoint3d(center.x - halfWidth, center.y - halfHeight, 0.0);
    upper = AcGePoint3d(center.x + halfWidth, center.y + halfHeight, 0.0);
}

void CHostZoomCommand::FitView(AcApDocument& document, const AcGePoint3d& first, const AcGePoint3d& second)
{
    AcGePoint3d center;
    double size = 0.0;
    WindowView(first, second, center, size);
    // When the two corners are equal, the current height is kept and the view is only recentred.
    document.SetView(center, size > 0.0 ? size : document.GetViewHeight());
}
