/*
 * Lets the user pick one frame and describes it. A one-entity pick must be a block reference or a
 * polyline outlining a rectangle. A four-entity pick must be lines or two-vertex polylines whose
 * ends meet as a rectangle. PickOnce classifies each selection and returns -1 after reporting a
 * wrong pick, which SelectFrameEntities asks again. DoCommand hands the ids and size to the
 * matching Describe method, which builds the printed report and the comma-separated record that is
 * copied on Yes.
 */
#include <framework/CBatCxtk.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbPolyline.h>
#include <cadhost/AcEdApi.h>
#include <framework/CGetXRefGeom.h>
#include <framework/CMOTGeom.h>
#include <framework/CQEXClipboardData.h>

#include <utility>

namespace
{
// The tolerance is used only to tell horizontal from vertical in Classify. The corners in
// GetLinesSize are compared with the point type's own equality.
const double kTolerance = 0.00001;

// A segment with its ends in order: left to right, or bottom to top.
struct Segment
{
    AcGePoint3d first;
    AcGePoint3d second;
};

// The one segment an entity of a four-entity pick stands for: a polyline of
// exactly two vertices or a line; false for anything else or a segment of no
// length.
bool SegmentOf(AcDbObjectId id, AcGePoint3d& p, AcGePoint3d& q)
{
    // The polyline is tried first. Opening an entity as the wrong class fails, so a line falls
    // through to the AcDbLine attempt.
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) == Acad::eOk)
    {
        const bool two = polyline->numVerts() == 2 && polyline->getPointAt(0, p) == Acad::eOk &&
                         polyline->getPointAt(1, q) == Acad::eOk;
        polyline->close();
        // A polyline with any vertex count other than two returns false here without trying it as
        // a line.
        return two && p != q;
    }
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
        return false;
    p = line->startPoint();
    q = line->endPoint();
    line->close();
    return p != q;
}

// Files the segment among the horizontal or vertical ones; false when a
// third of a kind turns up. A segment that is neither is not used.
bool Classify(const AcGePoint3d& p, const AcGePoint3d& q, std::vector<Segment>& horizontal,
              std::vector<Segment>& vertical)
{
    std::vector<Segment>* kind = nullptr;
    Segment segment{p, q};
    // Horizontal is tested first. For example, (10,0)-(0,0) is filed as horizontal and reordered
    // to (0,0)-(10,0), so every segment's first end is its left or lower end.
    if (CMOTGeom::IsEqual(p.y, q.y, kTolerance))
    {
        kind = &horizontal;
        if (q.x < p.x)
            segment = {q, p};
    }
    else if (CMOTGeom::IsEqual(p.x, q.x, kTolerance))
    {
        kind = &vertical;
        if (q.y < p.y)
            segment = {q, p};
    }
    else
        return true;
    // A third segment of one direction makes the four entities unable to form a rectangle.
    if (kind->size() == 2)
        return false;
    kind->push_back(segment);
    return true;
}

std::wstring Field(const std::wstring& text)
{
    return text + L",";
}

// Opens the entity and notes its colour and layer; false when it cannot.
bool ColorAndLayer(AcDbObjectId id, int& color, std::wstring& layer)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    color = entity->colorIndex();
    layer = entity->layer();
    entity->close();
    return true;
}
}

int CBatCxtk::DoCommand()
{
    std::vector<AcDbObjectId> ids;
    double width = 0.0;
    double height = 0.0;
    std::wstring report;
    std::wstring record;
    bool described = false;
    // kNothing falls to default, leaving described false, so the command returns 0.
    switch (SelectFrameEntities(ids, width, height))
    {
    case kReference:
        described = DescribeReference(ids.front(), report, record);
        // Only the reference case prints on failure here; the polyline and line describers fail
        // silently.
        if (!described)
            acutPrintf(L"请选择外部参照或块定义的图框\n");
        break;
    case kPolyline:
        described = DescribePolyline(ids.front(), width, height, report, record);
        break;
    case kLines:
        described = DescribeLines(ids, width, height, report, record);
        break;
    default:
        break;
    }
    if (!described)
        return 0;
    acutPrintText(report);
    AskAndCopy(report, record);
    return 1;
}

int CBatCxtk::SelectFrameEntities(std::vector<AcDbObjectId>& ids, double& width, double& height)
{
    for (;;)
    {
        // Loops until PickOnce returns a result of 0 or more, so only a successful frame or a
        // cancel ends it.
        const int result = PickOnce(ids, width, height);
        if (result >= 0)
            return result;
    }
}

int CBatCxtk::PickOnce(std::vector<AcDbObjectId>& ids, double& width, double& height)
{
    const wchar_t* prompts[2] = {L"选择图框实体（单线图框选择四个实体，其他图框选择一个实体）", L"删除实体"};
    ads_name ss;
    // The :$ mode shows the two prompts, one for selecting and one for removing.
    if (acedSSGet(L":$", prompts, nullptr, nullptr, ss) != RTNORM)
        return kNothing;
    ids.clear();
    int length = 0;
    acedSSLength(ss, &length);
    for (int k = 0; k < length; ++k)
    {
        ads_name entity;
        AcDbObjectId id;
        // Entities whose ids cannot be resolved are skipped, so the checks below count only the
        // resolved ones.
        if (acedSSName(ss, k, entity) == RTNORM && acdbGetObjectId(id, entity) == RTNORM)
            ids.push_back(id);
    }
    acedSSFree(ss);
    if (ids.size() == 1)
        return CheckSingle(ids.front(), width, height);
    // Any count other than one or four, including zero, is reported and asked again.
    if (ids.size() != 4)
    {
        acutPrintf(L"实体个数不正确\n");
        return -1;
    }
    if (GetLinesSize(ids, width, height))
        return kLines;
    acutPrintf(L"直线或多线点无法组成图框，请重新选择！\n");
    return -1;
}

int CBatCxtk::CheckSingle(AcDbObjectId id, double& width, double& height) const
{
    AcDbBlockReference* reference = nullptr;
    // Any block reference passes. Its size comes from its extents in DescribeReference, so width
    // and height are left as they were.
    if (acdbOpenObject(reference, id, AcDb::kForRead) == Acad::eOk)
    {
        reference->close();
        return kReference;
    }
    AcDbPolyline* polyline = nullptr;
    // An entity that is neither a reference nor a polyline is rejected, including a single line
    // picked alone.
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk)
    {
        acutPrintf(L"请选择外部参照、块、多线或直线定义的图框\n");
        return -1;
    }
    const bool frame = CheckPolyline(*polyline, width, height);
    polyline->close();
    return frame ? kPolyline : -1;
}

bool CBatCxtk::CheckPolyline(const AcDbPolyline& polyline, double& width, double& height)
{
    const unsigned int count = polyline.numVerts();
    if (count < 4)
    {
        acutPrintf(L"多线点个数不正确（%d），请重新选择图框\n", static_cast<int>(count));
        return false;
    }
    std::vector<AcGePoint3d> points;
    for (unsigned int k = 0; k < count; ++k)
    {
        AcGePoint3d point;
        // Consecutive repeated vertices are dropped, so five vertices with the second one repeated
        // become four.
        if (polyline.getPointAt(k, point) == Acad::eOk && (points.empty() || point != points.back()))
            points.push_back(point);
    }
    // An open polyline must return to its start. For example, (0,0),(10,0),(10,5),(0,5),(0,0)
    // loses its closing point and keeps four. A closed polyline that also repeats its first vertex
    // keeps five points and fails below.
    if (!polyline.isClosed())
    {
        if (points.size() != 5 || points.back() != points.front())
        {
            acutPrintf(L"多线点不符合图框规则，请重新选择\n");
            return false;
        }
        points.pop_back();
    }
    if (points.size() != 4)
    {
        acutPrintf(L"多线点个数不正确（%d），请重新选择图框\n", static_cast<int>(points.size()));
        return false;
    }
    if (GetRectangleSize(points, width, height))
        return true;
    acutPrintf(L"多线点不符合图框规则，请重新选择\n");
    return false;
}

bool CBatCxtk::GetLinesSize(const std::vector<AcDbObjectId>& ids, double& width, double& height)
{
    std::vector<Segment> horizontal;
    std::vector<Segment> vertical;
    for (AcDbObjectId id : ids)
    {
        AcGePoint3d p;
        AcGePoint3d q;
        // Any entity that is not a segment, or a segment of zero length, rejects the whole pick.
        if (!SegmentOf(id, p, q) || !Classify(p, q, horizontal, vertical))
            return false;
    }
    if (horizontal.size() != 2 || vertical.size() != 2)
        return false;
    // After these swaps, index 0 holds the bottom and left segments and index 1 the top and right.
    if (horizontal[1].first.y < horizontal[0].first.y)
        std::swap(horizontal[0], horizontal[1]);
    if (vertical[1].first.x < vertical[0].first.x)
        std::swap(vertical[0], vertical[1]);
    const Segment& bottom = horizontal[0];
    const Segment& top = horizontal[1];
    const Segment& left = vertical[0];
    const Segment& right = vertical[1];
    // The corners must coincide. For example, bottom (0,0)-(10,0), top (0,5)-(10,5), left
    // (0,0)-(0,5) and right (10,0)-(10,5) give width 10 and height 5.
    if (top.first != left.second || top.second != right.second || bottom.first != left.first ||
        bottom.second != right.first)
        return false;
    width = top.second.x - top.first.x;
    height = top.first.y - bottom.first.y;
    return true;
}

bool CBatCxtk::GetRectangleSize(const std::vector<AcGePoint3d>& points, double& width, double& height)
{
    // The points are rejected unless EdgesAlternate accepts them; the size then comes from their
    // bounding box.
    if (!EdgesAlternate(points))
        return false;
    AcDbExtents extents;
    for (const AcGePoint3d& point : points)
        extents.addPoint(point);
    width = CMOTGeom::DeltaX(extents.minPoint(), extents.maxPoint());
    height = CMOTGeom::DeltaY(extents.minPoint(), extents.maxPoint());
    return true;
}

bool CBatCxtk::DescribeReference(AcDbObjectId id, std::wstring& report, std::wstring& record) const
{
    AcDbExtents extents;
    // The reference's size comes from the extents CGetXRefGeom computes, not from the pick.
    if (!CGetXRefGeom().GetReferenceExtents(id, extents))
        return false;
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk)
        return false;
    const int color = reference->colorIndex();
    const std::wstring layer = reference->layer();
    const AcDbObjectId blockId = reference->blockTableRecord();
    reference->close();
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool xref = block->isFromExternalReference();
    const std::wstring name = block->getName();
    // Only external references have a file name. For a block it stays empty and is not reported.
    const std::wstring file = xref ? FileNameOf(block->pathName()) : L"";
    block->close();
    const double width = CMOTGeom::DeltaX(extents.minPoint(), extents.maxPoint());
    const double height = CMOTGeom::DeltaY(extents.minPoint(), extents.maxPoint());
    report = std::wstring(xref ? L"图框类型：外部引用\n" : L"图框类型：图块图框\n") + SizeLine(width, height) +
             ColorLine(color) + L"图框层名：" + layer + L"\n" + L"图块名称：" + name + L"\n";
    if (xref)
        report += L"文件名称：" + file + L"\n";
    // The record type is 1 for an external reference and 0 for a block, unlike the PickResult
    // values that chose the describer.
    record = MakeRecord(xref ? 1 : 0, width, height, color, layer, name, file);
    return true;
}

bool CBatCxtk::DescribePolyline(AcDbObjectId id, double width, double height, std::wstring& report,
                                std::wstring& record)
{
    int color = 0;
    std::wstring layer;
    if (!ColorAndLayer(id, color, layer))
        return false;
    report = L"图框类型：多线图框\n" + SizeLine(width, height) + ColorLine(color) + L"图框层名：" + layer + L"\n";
    record = MakeRecord(2, width, height, color, layer);
    return true;
}

bool CBatCxtk::DescribeLines(const std::vector<AcDbObjectId>& ids, double width, double height,
                             std::wstring& report, std::wstring& record)
{
    int color = 0;
    std::wstring layer;
    // The first entity's colour and layer go into the record even when the report shows them as
    // mixed.
    if (ids.empty() || !ColorAndLayer(ids.front(), color, layer))
        return false;
    bool sameColor = true;
    bool sameLayer = true;
    for (size_t k = 1; k < ids.size(); ++k)
    {
        int otherColor = 0;
        std::wstring otherLayer;
        if (!ColorAndLayer(ids[k], otherColor, otherLayer))
            return false;
        // The flags stay false once any entity differs from the first.
        sameColor = sameColor && otherColor == color;
        sameLayer = sameLayer && otherLayer == layer;
    }
    report = L"图框类型：单线图框\n" + SizeLine(width, height) +
             (sameColor ? ColorLine(color) : std::wstring(L"图框颜色：<不统一>\n")) + L"图框层名：" +
             (sameLayer ? layer : std::wstring(L"<不统一>")) + L"\n";
    record = MakeRecord(3, width, height, color, layer);
    return true;
}

void CBatCxtk::AskAndCopy(const std::wstring& report, const std::wstring& record)
{
    // The record reaches the clipboard only when the user answers Yes.
    if (acedMessageBox(QuestionText(report).c_str(), L"图框信息", MB_YESNO | MB_ICONINFORMATION) == IDYES)
        CQEXClipboardData::SetText(record);
}

std::wstring CBatCxtk::MakeRecord(int frameType, double width, double height, int color, const std::wstring& layer,
                                  const std::wstring& block, const std::wstring& file)
{
    // Each field ends with a comma, and the sizes are written as FormatReal writes them. Types 0
    // and 1 add the block name and its comma, and type 1 then adds the file name with no comma
    // after it.
    std::wstring record = L"QEXBatch:" + Field(std::to_wstring(frameType)) + Field(CMOTGeom::FormatReal(width)) +
                          Field(CMOTGeom::FormatReal(height)) + Field(std::to_wstring(color)) + Field(layer);
    if (frameType == 0 || frameType == 1)
        record += Field(block);
    if (frameType == 1)
        record += file;
    return record;
}

std::wstring CBatCxtk::SizeLine(double width, double height)
{
    return L"图框大小：" + CMOTGeom::FormatReal(width) + L"×" + CMOTGeom::FormatReal(height) + L"\n";
}

std::wstring CBatCxtk::ColorLine(int color)
{
    // Colour index 0 is ByBlock and 256 is ByLayer; every other index is printed as its number.
    if (color == 0)
        return L"图框颜色：随块\n";
    if (color == 256)
        return L"图框颜色：随层\n";
    return L"图框颜色：" + std::to_wstring(color) + L"\n";
}

std::wstring CBatCxtk::QuestionText(const std::wstring& report)
{
    // A line of 56 asterisks separates the report from the notice and the question.
    return report + L"\n" + std::wstring(56, L'*') + L"\n" + L"注意：必须关闭本对话框才能开始批量打印！" + L"\n\n" +
           L"是否需要将图框信息复制到剪贴板以便在图框设置界面上粘贴？";
}
