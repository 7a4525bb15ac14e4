#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <framework/BatFrameBase.h>

#include <string>
#include <vector>

class AcDbEntity;
class AcDbPolyline;

// The frame-pick command typed by the user: one frame of the open drawing is
// picked, described on the command line and in a Yes/No box, and on Yes its
// frame record ("QEXBatch:" and the frame's fields) goes to the clipboard for
// the program's frame pages to paste. It reads no profile, sets no command
// key and never changes the drawing.
class CBatCxtk : public BatFrameBase
{
public:
    // What a pick found.
    enum PickResult
    {
        kNothing = 0,     // the user cancelled or selected nothing
        kReference = 1,   // one block or external reference
        kPolyline = 2,    // one polyline frame
        kLines = 3,       // four line frames
    };

    CBatCxtk() = default;
    ~CBatCxtk() override = default;

    // 1 when a frame was reported, 0 otherwise.
    int DoCommand();
    // Asks until a pick makes a frame or the user cancels; a wrong pick is
    // reported and asked again. The ids and the size are those of the frame.
    int SelectFrameEntities(std::vector<AcDbObjectId>& ids, double& width, double& height);
    // Four points in order forming an axis-parallel rectangle; the size is
    // that of their extents.
    static bool GetRectangleSize(const std::vector<AcGePoint3d>& points, double& width, double& height);

    // The record's text: the fields of the frame type, each followed by a
    // comma except the file name (external references only).
    static std::wstring MakeRecord(int frameType, double width, double height, int color, const std::wstring& layer,
                                   const std::wstring& block = L"", const std::wstring& file = L"");
    // The report's lines shared by every kind of frame.
    static std::wstring SizeLine(double width, double height);
    static std::wstring ColorLine(int color);
    // The message box's text around the report.
    static std::wstring QuestionText(const std::wstring& report);

private:
    // One selection: the result, or -1 when the pick was wrong and was
    // reported, so the user is asked again.
    int PickOnce(std::vector<AcDbObjectId>& ids, double& width, double& height);
    int CheckSingle(AcDbObjectId id, double& width, double& height) const;
    static bool CheckPolyline(const AcDbPolyline& polyline, double& width, double& height);
    static bool GetLinesSize(const std::vector<AcDbObjectId>& ids, double& width, double& height);

    bool DescribeReference(AcDbObjectId id, std::wstring& report, std::wstring& record) const;
    static bool DescribePolyline(AcDbObjectId id, double width, double height, std::wstring& report,
                                 std::wstring& record);
    static bool DescribeLines(const std::vector<AcDbObjectId>& ids, double width, double height,
                              std::wstring& report, std::wstring& record);
    static void AskAndCopy(const std::wstring& report, const std::wstring& record);
};
