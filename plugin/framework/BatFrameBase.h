#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <framework/CMOTCmdBase.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

class AcDbBlockReference;
class AcDbEntity;
class AcDbPolyline;

// The base of the commands that work sheet by sheet: the frame parameter
// block read from the command's profile, the drawing's layouts in tab order
// and which of them to walk, the margins around a frame window, and the
// corner lists of the frames found on the current layout (entry k of both
// lists describes frame k).
class BatFrameBase : public CMOTCmdBase
{
public:
    // Integers hold their defaults until the block is read; texts and lists
    // are empty.
    BatFrameBase();
    ~BatFrameBase() override = default;

    // Reads the block in its fixed order, a missing or unreadable value
    // taking its default, then upper-cases Layer, Block and File. The
    // plot command reads one value of its own between PaperPart and
    // FrameType; afterPaperPart is called there. A key override reads the
    // block from another key (the add-in command's).
    void ReadFrameParameters(const std::wstring& keyOverride = L"",
                             const std::function<void()>& afterPaperPart = {});

    // The drawing's layout names in tab order, model space first; false when
    // the layouts cannot be listed.
    bool GetLayoutNames();
    // The layout-name filter (LayoutName, LayoutType, LayoutNameEuqal,
    // LayoutNameAlpha) for one entry of the layout name list.
    bool IsLayoutSelected(int index) const;
    // Whether the layout walk visits the entry: model space by HasMode, a
    // paper layout by HasPaper and, with PaperPart, by the filter.
    bool IsLayoutWalked(int index) const;
    // Makes the layout current; nothing without a drawing or for an index
    // outside the list.
    void SetCurrentLayout(int index);
    // The layout's block table record; null when it cannot be had.
    AcDbObjectId GetLayoutBlockId(int index) const;

    // The finders: each empties the corner lists and fills them with the
    // frames of the layout that pass the filters of the parameter block, in
    // the order the layout's entities are met. False only when the layout's
    // block cannot be had, opened or walked.
    // Block references of blocks that are not external references.
    bool FindBlockFrames(int index);
    // References of external drawings, also filtered by File.
    bool FindXrefFrames(int index);
    // Closed lightweight polylines of four corners.
    bool FindPolylineFrames(int index);
    // Rectangles of the TKWidth x TKHeigh size assembled from lines and
    // straight polylines.
    bool FindLineFrames(int index);
    // The finder FrameType selects; any other FrameType finds nothing.
    bool FindFrames(int index);
    // The run of a frame command: every walked layout is made current and
    // searched, its frames ordered by FrameSortType and handed to
    // workOnFrames (given the layout's index) when its finder succeeded.
    // False when the layouts cannot be listed. With stopAtFailedSearch a
    // finder that fails (FrameType outside the finders included) ends the
    // walk there with false, for a command that must then give nothing.
    bool WalkLayouts(const std::function<void(int)>& workOnFrames, bool stopAtFailedSearch = false);

    // At least four straight vertices, closed or ending where it began, and
    // the inner-frame rule on its corners; the extents are the frame's.
    bool IsFramePolyline(const AcDbPolyline& polyline, AcDbExtents& extents) const;
    // Repeated neighbours dropped, exactly four corners must remain whose
    // edges alternate between horizontal and vertical; a four-corner shape
    // that does not is reported on the command line.
    static bool IsInnerFrame(const std::vector<AcGePoint3d>& points, AcDbExtents& extents);

    // Side margins (Left, Bottom, Right, Top), for polyline and line frames
    // only.
    void AddSideMargins(AcGePoint3d& lower, AcGePoint3d& upper) const;
    // 1/380 of the width on every side.
    static void AddPlotMargin(AcGePoint3d& lower, AcGePoint3d& upper);
    // Both steps, on a copy of frame k of the corner lists.
    void GetFrameWindow(size_t k, AcGePoint3d& lower, AcGePoint3d& upper) const;
    // The corner of a frame that the corner choices of the pages name: 0 lower
    // left, 1 lower right, 2 upper left, 3 upper right, with Z 0; false for
    // any other choice, the point unchanged.
    static bool GetFrameCorner(const AcGePoint3d& lower, const AcGePoint3d& upper, int corner, AcGePoint3d& point);

    // Whether a frame with lower-left corner a may stay before one with b
    // under the sort type: rows or columns (corners less than 10 apart count
    // as one), each way. An unknown sort type keeps every pair.
    static bool CompareFrames(const AcGePoint3d& a, const AcGePoint3d& b, int sortType);
    // Orders both corner lists by their lower-left corners, then removes a
    // frame whose lower-left corner repeats the one before it. The
    // comparison is not transitive, so the order is that of exactly this
    // exchange of each position with every later one; a library sort would
    // give another. Lists of different lengths are left alone.
    void SortFrames(int sortType);

    // The system's temporary folder with one trailing separator; false, and
    // the text unchanged, when there is none.
    static bool GetTempFolder(std::wstring& folder);

    int HasMode;
    int HasPaper;
    int PaperPart;
    int FrameType;
    int FrameSize;
    int FrameLC;
    int FrameProp;
    std::wstring TKWidth;
    std::wstring TKHeigh;
    std::wstring Layer;
    std::wstring Block;
    std::wstring File;
    std::wstring Left;
    std::wstring Right;
    std::wstring Top;
    std::wstring Bottom;
    int FrameColor;
    int FrameSortType;
    int LayoutNameEuqal;
    std::wstring LayoutName;
    int LayoutType;
    int LayoutNameAlpha;

    std::vector<std::wstring> m_LayoutNames;
    std::vector<AcGePoint3d> m_LowerCorners;
    std::vector<AcGePoint3d> m_UpperCorners;

    // Whether frame k is a reference turned about its normal or inserted
    // upside down: its frame, boxed without the turn, is not where the
    // reference lies, so its window cannot take it.
    bool IsTurnedFrame(size_t k) const { return k < m_TurnedFrames.size() && m_TurnedFrames[k]; }
    // Whether the frames are block or xref references, boxed by their
    // blocks' frame lines: a reference is selected by a box that also holds
    // its attributes and what its block draws on layers that do not plot.
    bool IsReferenceFrame() const { return FrameType == 0 || FrameType == 1; }

protected:
    // Beside the corner lists, entry k for frame k; a frame without an
    // entry is not turned.
    std::vector<bool> m_TurnedFrames;

    // The file name of a stored path: what follows its last separator, the
    // whole path when it has none.
    static std::wstring FileNameOf(const std::wstring& path);
    // Four corners whose edges are each horizontal or vertical, turning at
    // every corner (within the corner tolerance); false for any other count.
    static bool EdgesAlternate(const std::vector<AcGePoint3d>& corners);

private:
    static std::span<const CProfileBinding<BatFrameBase>> FrameBindings();
    std::vector<std::wstring> LayoutNameTokens() const;

    // The common start of the finders: empties the corner lists and hands
    // every entity of the layout that opens to visit.
    bool WalkLayoutEntities(int index, const std::function<void(const AcDbEntity&)>& visit);
    bool IsFrameLayerAndColor(const AcDbEntity& entity) const;
    bool IsFrameSize(const AcDbExtents& extents) const;
    bool IsFrameFile(const std::wstring& path) const;
    void AddReferenceFrame(const AcDbEntity& entity, bool xref);
    void AddFrame(const AcDbExtents& extents, bool turned = false);
    static bool IsTurned(const AcDbBlockReference& reference);

    struct FrameOrder
    {
        bool rows;             // grouped by rows, else by columns
        bool groupAscending;   // groups by increasing coordinate
        bool innerAscending;   // within a group by increasing coordinate
    };
    static const FrameOrder* FrameOrderOf(int sortType);
};
