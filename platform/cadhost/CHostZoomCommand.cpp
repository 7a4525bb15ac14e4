#include <cadhost/CHostZoomCommand.h>

#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbExtentsNesting.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/CHostCommandProcessor.h>
#include <cadhost/CHostPointText.h>

#include <algorithm>
#include <cmath>

void CHostZoomCommand::Register()
{
    acedRegCmds->addCommand(L"ACAD_MAIN", L"ZOOM", L"ZOOM", ACRX_CMD_TRANSPARENT, &CHostZoomCommand::Zoom);
}

void CHostZoomCommand::Zoom()
{
    AcApDocument* document = acDocManager->curDocument();
    if (!document)
    {
        acutPrintf(L"没有打开的图形。\n");
        return;
    }
    std::wstring answer;
    if (acedGetString(0, L"指定窗口的角点，或者 [范围(E)/窗口(W)]: ", answer) != RTNORM || answer.empty())
        return;
    AcGePoint3d corner;
    if (CStrUtil::EqualNoCase(answer, L"E"))
        ZoomExtents(*document);
    else if (CStrUtil::EqualNoCase(answer, L"W"))
        ZoomWindow(*document, nullptr);
    else if (CHostPointText::Parse(answer, corner))
        ZoomWindow(*document, &corner);
    else
        acutPrintf(L"无效的选项关键字。\n");
}

void CHostZoomCommand::ZoomWindow(AcApDocument& document, const AcGePoint3d* first)
{
    AcGePoint3d corner;
    AcGePoint3d other;
    if (first)
        corner = *first;
    else if (acedGetPoint(L"指定第一个角点: ", corner) != RTNORM)
        return;
    if (acedGetPoint(L"指定对角点: ", other) == RTNORM)
        FitView(document, corner, other);
}

void CHostZoomCommand::ZoomExtents(AcApDocument& document)
{
    AcDbExtents extents;
    AcDbBlockTableRecord* space = nullptr;
    AcDbDatabase* db = document.database();
    Acad::ErrorStatus es = Acad::eNullExtents;
    if (db && acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) == Acad::eOk)
    {
        es = space->getGeomExtents(extents);
        space->close();
    }
    // A drawing beyond the bounds keeps its view and its stored extents.
    if (es == Acad::eNestingTooDeep)
        acutPrintf(L"块的嵌套超过 %d 层，无法求出图形范围。\n", static_cast<int>(AcDbExtentsNesting::kMaxDepth));
    if (es == Acad::eTooComplex)
        acutPrintf(L"块引用的路径过多，无法在限度内求出图形范围。\n");
    if (es == Acad::eNestingTooDeep || es == Acad::eTooComplex)
        return;
    if (db)
        StoreExtents(*db, extents);
    if (extents.isEmpty())
        acutPrintf(L"图形范围为空。\n");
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

void CHostZoomCommand::FitView(AcApDocument& document, const AcGePoint3d& first, const AcGePoint3d& second)
{
    double width = std::fabs(second.x - first.x);
    double height = std::fabs(second.y - first.y);
    AcGePoint3d center((first.x + second.x) / 2, (first.y + second.y) / 2, 0.0);
    double size = std::max(height, width / kWindowAspect);
    document.SetView(center, size > 0.0 ? size : document.GetViewHeight());
}
