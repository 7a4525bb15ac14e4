/*
 * Finds the frames on a drawing's layouts, one layout at a time. GetLayoutNames lists the layouts
 * in the layout manager's order. WalkLayouts takes each layout that HasMode, HasPaper and the name
 * filter allow. For each one it makes the layout current, runs the finder FrameType picks, sorts
 * what was found and calls the caller's function with the layout's index. Every finder fills three
 * parallel lists: lower corners, upper corners and whether each frame is turned. These are cleared
 * at the start of each layout and then hold that layout's frames until GetFrameWindow widens one
 * into a plot window.
 */
#include <framework/BatFrameBase.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbPolyline.h>
#include <cadhost/AcEdApi.h>
#include <framework/CGetFrameInfo.h>
#include <framework/CGetXRefGeom.h>
#include <framework/CMOTGeom.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <shared/FrameProfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

namespace
{
// The tab order of a listed name; false when the entry is gone or is no layout.
// Strict, so a tie never stays in place.
bool Precedes(double a, double b, bool ascending)
{
    // Equal values give false in both directions. SortFrames swaps on false, so two tied frames
    // trade places.
    return ascending ? a < b : a > b;
}

// Lower-corner coordinates closer than this count as the same row or column in CompareFrames: y
// values 100 and 92 share a row, while 100 and 89 do not.
const double kRowTolerance = 10.0;
// IsFrameSize lets width and height differ from TKWidth and TKHeigh by this much; the corner
// tolerance below is the one EdgesAlternate uses.
const double kSizeTolerance = 0.0001;
const double kCornerTolerance = 0.00001;

// The name and, for an external reference, the stored path, upper-cased;
// false when the block cannot be opened or is not of the kind asked for.
bool ReferencedBlock(const AcDbBlockReference& reference, bool xref, std::wstring& name, std::wstring& path)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk)
        return false;
    // The name and path are filled even when the kind is wrong; callers use them only when true
    // comes back.
    const bool kind = block->isFromExternalReference() == xref;
    name = CStrUtil::Upper(block->getName());
    path = CStrUtil::Upper(block->pathName());
    block->close();
    return kind;
}

}

// Windows drawings store backslashes, and a path written here may use slashes.
std::wstring BatFrameBase::FileNameOf(const std::wstring& path)
{
    // Example: "C:\DWG\A1.DWG" and "/dwg/A1.DWG" both give "A1.DWG"; a path with no separator is
    // returned whole.
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool BatFrameBase::EdgesAlternate(const std::vector<AcGePoint3d>& c)
{
    if (c.size() != 4)
        return false;
    auto same = [](double a, double b) { return CMOTGeom::IsEqual(a, b, kCornerTolerance); };
    // The first edge decides the pattern: horizontal, vertical, horizontal, vertical, or the
    // reverse. (0,0),(10,0),(10,5),(0,5) passes, while a four-sided shape with one slanted side
    // fails.
    if (same(c[0].y, c[1].y))
        return same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x);
    return same(c[0].x, c[1].x) && same(c[1].y, c[2].y) && same(c[2].x, c[3].x) && same(c[3].y, c[0].y);
}

BatFrameBase::BatFrameBase()
{
    // Only int members get their field defaults here; string members stay empty until
    // ReadFrameParameters reads them.
    for (const CProfileBinding<BatFrameBase>& binding : FrameBindings())
        if (binding.IntMember())
            this->*binding.IntMember() = binding.Field().nDefault;
}

std::span<const CProfileBinding<BatFrameBase>> BatFrameBase::FrameBindings()
{
    static constexpr CProfileBinding<BatFrameBase> bindings[] = {
        {kFrameBlock.Field(L"HasMode"), &BatFrameBase::HasMode},
        {kFrameBlock.Field(L"HasPaper"), &BatFrameBase::HasPaper},
        {kFrameBlock.Field(L"PaperPart"), &BatFrameBase::PaperPart},
        {kFrameBlock.Field(L"FrameType"), &BatFrameBase::FrameType},
        {kFrameBlock.Field(L"FrameSize"), &BatFrameBase::FrameSize},
        {kFrameBlock.Field(L"FrameLC"), &BatFrameBase::FrameLC},
        {kFrameBlock.Field(L"FrameProp"), &BatFrameBase::FrameProp},
        {kFrameBlock.Field(L"TKWidth"), &BatFrameBase::TKWidth},
        {kFrameBlock.Field(L"TKHeigh"), &BatFrameBase::TKHeigh},
        {kFrameBlock.Field(L"Layer"), &BatFrameBase::Layer},
        {kFrameBlock.Field(L"Block"), &BatFrameBase::Block},
        {kFrameBlock.Field(L"File"), &BatFrameBase::File},
        {kFrameBlock.Field(L"Left"), &BatFrameBase::Left},
        {kFrameBlock.Field(L"Right"), &BatFrameBase::Right},
        {kFrameBlock.Field(L"Top"), &BatFrameBase::Top},
        {kFrameBlock.Field(L"Bottom"), &BatFrameBase::Bottom},
        {kFrameBlock.Field(L"FrameColor"), &BatFrameBase::FrameColor},
        {kFrameBlock.Field(L"FrameSortType"), &BatFrameBase::FrameSortType},
        {kFrameBlock.Field(L"LayoutType"), &BatFrameBase::LayoutType},
        {kFrameBlock.Field(L"LayoutName"), &BatFrameBase::LayoutName},
        {kFrameBlock.Field(L"LayoutNameEuqal"), &BatFrameBase::LayoutNameEuqal},
        {kFrameBlock.Field(L"LayoutNameAlpha"), &BatFrameBase::LayoutNameAlpha},
    };
    static_assert(CProfileBinding<BatFrameBase>::Covers(kFrameBlock, bindings));
    return bindings;
}

void BatFrameBase::ReadFrameParameters(const std::wstring& keyOverride, const std::function<void()>& afterPaperPart)
{
    for (const CProfileBinding<BatFrameBase>& binding : FrameBindings())
    {
        ReadProfileBinding(*this, binding, keyOverride);
        // The callback runs right after PaperPart is read and before any field bound after it.
        if (binding.IntMember() == &BatFrameBase::PaperPart && afterPaperPart)
            afterPaperPart();
    }
    // These are upper-cased to match the upper-cased layer, block name and path taken from the
    // drawing.
    CStrUtil::MakeUpper(Layer);
    CStrUtil::MakeUpper(Block);
    CStrUtil::MakeUpper(File);
}

bool BatFrameBase::GetLayoutNames()
{
    // The list is cleared first, so a failure leaves no names and nothing gets walked.
    m_LayoutNames.clear();
    AcDbObject* dictionary = nullptr;
    // The dictionary is opened only to check that it can be; the names themselves come from the
    // layout manager.
    if (!m_pDb || AcDbObject::open(dictionary, m_pDb->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return false;
    dictionary->close();
    // The layout manager's order, model space first: a paper layout written
    // with tab order 0 must not take the place every frame command reads as
    // model space.
    for (AcDbObjectId id : m_pDb->layoutManager().getLayoutIds())
    {
        AcDbLayout* layout = nullptr;
        if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
            continue;
        m_LayoutNames.push_back(layout->getLayoutName());
        layout->close();
    }
    return true;
}

std::vector<std::wstring> BatFrameBase::LayoutNameTokens() const
{
    // With LayoutNameAlpha zero, both the list and the layout names are upper-cased, so the match
    // ignores case.
    std::wstring list = LayoutNameAlpha ? LayoutName : CStrUtil::Upper(LayoutName);
    std::vector<std::wstring> tokens;
    size_t start = 0;
    // The <= makes the loop look at the text after the last comma, even when it is empty. Tokens
    // that trim to nothing are dropped, so "A,,B," gives A and B.
    while (start <= list.size())
    {
        size_t comma = list.find(L',', start);
        if (comma == std::wstring::npos)
            comma = list.size();
        // "A, B" names B: the blank after a comma is how people write lists.
        std::wstring token = list.substr(start, comma - start);
        if (!CStrUtil::Trim(token).empty())
            tokens.push_back(token);
        start = comma + 1;
    }
    return tokens;
}

bool BatFrameBase::IsLayoutSelected(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return false;
    const std::wstring& stored = m_LayoutNames[static_cast<size_t>(index)];
    std::wstring name = LayoutNameAlpha ? stored : CStrUtil::Upper(stored);
    bool matched = false;
    for (const std::wstring& token : LayoutNameTokens())
    {
        // With LayoutNameEuqal nonzero a token must equal the whole name; with zero it need only
        // occur in it. So "A1" selects "LAYOUT-A1" only in the second mode. An empty list matches
        // nothing.
        matched = LayoutNameEuqal ? token == name : name.find(token) != std::wstring::npos;
        if (matched)
            break;
    }
    // A nonzero LayoutType turns the filter into an exclusion.
    return LayoutType ? !matched : matched;
}

bool BatFrameBase::IsLayoutWalked(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return false;
    // Index 0 is model space and is walked by HasMode alone. Paper layouts need HasPaper and, when
    // PaperPart is nonzero, the name filter too.
    if (index == 0)
        return HasMode != 0;
    return HasPaper != 0 && (PaperPart == 0 || IsLayoutSelected(index));
}

void BatFrameBase::SetCurrentLayout(int index)
{
    if (!m_pDb || index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return;
    // The layout is made current before its frames are searched, so the caller's function runs
    // with it active.
    m_pDb->layoutManager().setCurrentLayout(m_LayoutNames[static_cast<size_t>(index)]);
}

AcDbObjectId BatFrameBase::GetLayoutBlockId(int index) const
{
    // A bad index or any failed lookup gives a null id, which WalkLayoutEntities treats as
    // failure.
    if (!m_pDb || index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return AcDbObjectId();
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, m_pDb->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId layoutId;
    Acad::ErrorStatus found = dictionary->getAt(m_LayoutNames[static_cast<size_t>(index)], layoutId);
    dictionary->close();
    AcDbLayout* layout = nullptr;
    if (found != Acad::eOk || acdbOpenObject(layout, layoutId, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId block = layout->getBlockTableRecordId();
    layout->close();
    return block;
}

bool BatFrameBase::WalkLayoutEntities(int index, const std::function<void(const AcDbEntity&)>& visit)
{
    // The lists are cleared before anything can fail, so a failed walk keeps no frames of an
    // earlier layout.
    m_LowerCorners.clear();
    m_UpperCorners.clear();
    m_TurnedFrames.clear();
    AcDbBlockTableRecord* block = nullptr;
    const AcDbObjectId blockId = GetLayoutBlockId(index);
    if (blockId.isNull() || acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return false;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
    block->close();
    if (!it)
        return false;
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is skipped and the walk goes on.
        if (acdbOpenObject(entity, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        visit(*entity);
        entity->close();
    }
    return true;
}

bool BatFrameBase::IsFrameLayerAndColor(const AcDbEntity& entity) const
{
    // FrameLC zero lets every entity through. Otherwise the layer must match unless Layer is "*",
    // and the colour index must equal FrameColor either way.
    if (!FrameLC)
        return true;
    if (Layer != L"*" && CStrUtil::Upper(entity.layer()) != Layer)
        return false;
    return entity.colorIndex() == FrameColor;
}

bool BatFrameBase::IsFrameSize(const AcDbExtents& extents) const
{
    if (!FrameSize)
        return true;
    const double width = extents.maxPoint().x - extents.minPoint().x;
    const double height = extents.maxPoint().y - extents.minPoint().y;
    // Example: TKWidth "420" accepts widths from 419.9999 to 420.0001.
    return std::fabs(width - CNumText::ParseDouble(TKWidth)) <= kSizeTolerance &&
           std::fabs(height - CNumText::ParseDouble(TKHeigh)) <= kSizeTolerance;
}

// A File without a folder names the file wherever the reference points.
bool BatFrameBase::IsFrameFile(const std::wstring& path) const
{
    if (File == L"*")
        return true;
    const bool fileOnly = File.find_first_of(L"\\/") == std::wstring::npos;
    // Both sides are upper-case here: File from ReadFrameParameters and the path from
    // ReferencedBlock.
    return (fileOnly ? FileNameOf(path) : path) == File;
}

void BatFrameBase::AddFrame(const AcDbExtents& extents, bool turned)
{
    m_LowerCorners.push_back(extents.minPoint());
    m_UpperCorners.push_back(extents.maxPoint());
    m_TurnedFrames.push_back(turned);
}

bool BatFrameBase::IsTurned(const AcDbBlockReference& reference)
{
    constexpr double kTurn = 6.28318530717958647692;
    // remainder brings the rotation into −π..π, so 2π counts as unturned while π/2 counts as
    // turned. A normal off the Z axis also counts as turned.
    return std::fabs(std::remainder(reference.rotation(), kTurn)) > AcGeTol::kEqualPoint ||
           !reference.normal().isEqualTo(AcGeVector3d::kZAxis);
}

// A block without counted entities gives no extents and so is no frame,
// whatever the size filter says.
void BatFrameBase::AddReferenceFrame(const AcDbEntity& entity, bool xref)
{
    const AcDbBlockReference* reference = dynamic_cast<const AcDbBlockReference*>(&entity);
    std::wstring name;
    std::wstring path;
    // The referenced block must first be of the asked kind and pass the layer test. Then, with
    // FrameProp nonzero, the block name must match and, for external references only, the file
    // too.
    if (!reference || !ReferencedBlock(*reference, xref, name, path) || !IsFrameLayerAndColor(entity))
        return;
    if (FrameProp && ((Block != L"*" && name != Block) || (xref && !IsFrameFile(path))))
        return;
    AcDbExtents extents;
    // The extents come from CGetXRefGeom and must then pass the size test.
    if (CGetXRefGeom().GetReferenceExtents(entity.objectId(), extents) && IsFrameSize(extents))
        AddFrame(extents, IsTurned(*reference));
}

bool BatFrameBase::FindBlockFrames(int index)
{
    return WalkLayoutEntities(index, [this](const AcDbEntity& entity) { AddReferenceFrame(entity, false); });
}

bool BatFrameBase::FindXrefFrames(int index)
{
    return WalkLayoutEntities(index, [this](const AcDbEntity& entity) { AddReferenceFrame(entity, true); });
}

bool BatFrameBase::FindPolylineFrames(int index)
{
    return WalkLayoutEntities(index, [this](const AcDbEntity& entity) {
        const AcDbPolyline* polyline = dynamic_cast<const AcDbPolyline*>(&entity);
        AcDbExtents extents;
        // A polyline must form an inner frame and pass both the size test and the layer test.
        if (polyline && IsFramePolyline(*polyline, extents) && IsFrameSize(extents) && IsFrameLayerAndColor(entity))
            AddFrame(extents);
    });
}

// The size is always that of the parameter block: loose lines make a frame
// only by meeting at its corners.
bool BatFrameBase::FindLineFrames(int index)
{
    CGetFrameInfo search;
    const bool walked = WalkLayoutEntities(index, [this, &search](const AcDbEntity& entity) {
        // Only lines and polylines on the frame layer and colour are collected; CGetFrameInfo then
        // works with these ids and the parameter width and height.
        if (IsFrameLayerAndColor(entity) &&
            (dynamic_cast<const AcDbPolyline*>(&entity) || dynamic_cast<const AcDbLine*>(&entity)))
            search.m_Ids.push_back(entity.objectId());
    });
    if (!walked)
        return false;
    search.m_dWidth = CNumText::ParseDouble(TKWidth);
    search.m_dHeight = CNumText::ParseDouble(TKHeigh);
    search.FindFrames();
    m_LowerCorners = search.m_ResultLower;
    m_UpperCorners = search.m_ResultUpper;
    // CGetFrameInfo's results replace the lists, and none of these frames is marked turned.
    m_TurnedFrames.assign(m_LowerCorners.size(), false);
    return true;
}

bool BatFrameBase::FindFrames(int index)
{
    using Finder = bool (BatFrameBase::*)(int);
    static const Finder finders[] = {&BatFrameBase::FindBlockFrames, &BatFrameBase::FindXrefFrames,
                                     &BatFrameBase::FindPolylineFrames, &BatFrameBase::FindLineFrames};
    // FrameType picks the finder: 0 for blocks, 1 for external references, 2 for polylines, 3 for
    // loose lines. Any other value clears the lists and fails.
    if (FrameType < 0 || FrameType >= static_cast<int>(std::size(finders)))
    {
        m_LowerCorners.clear();
        m_UpperCorners.clear();
        m_TurnedFrames.clear();
        return false;
    }
    return (this->*finders[FrameType])(index);
}

bool BatFrameBase::WalkLayouts(const std::function<void(int)>& workOnFrames, bool stopAtFailedSearch)
{
    if (!GetLayoutNames())
        return false;
    for (int index = 0; index < static_cast<int>(m_LayoutNames.size()); ++index)
    {
        if (!IsLayoutWalked(index))
            continue;
        SetCurrentLayout(index);
        if (!FindFrames(index))
        {
            // With stopAtFailedSearch set, the walk ends at the first failed search, after the
            // layouts before it were handled. Otherwise that layout is skipped.
            if (stopAtFailedSearch)
                return false;
            continue;
        }
        SortFrames(FrameSortType);
        if (workOnFrames)
            workOnFrames(index);
    }
    return true;
}

bool BatFrameBase::IsFramePolyline(const AcDbPolyline& polyline, AcDbExtents& extents) const
{
    const unsigned int count = polyline.numVerts();
    // A frame needs four vertices, or five when the last repeats the first.
    if (count < 4)
        return false;
    std::vector<AcGePoint3d> points;
    for (unsigned int k = 0; k < count; ++k)
    {
        double bulge = 0.0;
        // Every vertex but the last must start a straight segment, so an arc between two listed
        // vertices rules the polyline out.
        if (k + 1 < count && (polyline.getBulgeAt(k, bulge) != Acad::eOk || bulge != 0.0))
            return false;
        AcGePoint3d point;
        if (polyline.getPointAt(k, point) != Acad::eOk)
            return false;
        points.push_back(point);
    }
    // A last vertex equal to the first stands for the closing edge and is dropped. Without one,
    // the polyline must be flagged closed.
    if (points.front() == points.back())
        points.pop_back();
    else if (!polyline.isClosed())
        return false;
    return IsInnerFrame(points, extents);
}

bool BatFrameBase::IsInnerFrame(const std::vector<AcGePoint3d>& points, AcDbExtents& extents)
{
    std::vector<AcGePoint3d> corners;
    // Only neighbouring repeats collapse: A,A,B,C,D gives four corners, while A,B,A,C keeps four
    // and is left to the edge test.
    for (const AcGePoint3d& point : points)
        if (corners.empty() || point != corners.back())
            corners.push_back(point);
    if (corners.size() != 4)
        return false;
    if (!EdgesAlternate(corners))
    {
        acutPrintf(L"多线结点不符合图框内框规则！\n");
        return false;
    }
    AcDbExtents box;
    for (const AcGePoint3d& corner : corners)
        box.addPoint(corner);
    extents = box;
    return true;
}

void BatFrameBase::AddSideMargins(AcGePoint3d& lower, AcGePoint3d& upper) const
{
    // Side margins apply only to polyline and line frames, types 2 and 3; block frames are taken
    // as found.
    if (FrameType != 2 && FrameType != 3)
        return;
    lower.x -= CNumText::ParseDouble(Left);
    lower.y -= CNumText::ParseDouble(Bottom);
    upper.x += CNumText::ParseDouble(Right);
    upper.y += CNumText::ParseDouble(Top);
}

void BatFrameBase::AddPlotMargin(AcGePoint3d& lower, AcGePoint3d& upper)
{
    // The margin is 1/380 of the width on every side, so a frame 420 wide grows by about 1.105
    // each way.
    const double d = std::fabs(upper.x - lower.x) / 380.0;
    lower.x -= d;
    lower.y -= d;
    upper.x += d;
    upper.y += d;
}

void BatFrameBase::GetFrameWindow(size_t k, AcGePoint3d& lower, AcGePoint3d& upper) const
{
    // An index past either list leaves lower and upper as they were.
    if (k >= m_LowerCorners.size() || k >= m_UpperCorners.size())
        return;
    lower = m_LowerCorners[k];
    upper = m_UpperCorners[k];
    AddSideMargins(lower, upper);
    AddPlotMargin(lower, upper);
}

bool BatFrameBase::GetFrameCorner(const AcGePoint3d& lower, const AcGePoint3d& upper, int corner,
                                  AcGePoint3d& point)
{
    if (corner < 0 || corner > 3)
        return false;
    // Corner 0 is lower left, 1 lower right, 2 upper left and 3 upper right, all at z 0.
    point = AcGePoint3d(corner % 2 ? upper.x : lower.x, corner < 2 ? lower.y : upper.y, 0.0);
    return true;
}

// Sort types 0 to 7: rows top down or bottom up, each left or right first;
// then columns left or right first, each top down or bottom up.
const BatFrameBase::FrameOrder* BatFrameBase::FrameOrderOf(int sortType)
{
    static const FrameOrder orders[] = {
        {true, false, true}, {true, false, false}, {true, true, true},   {true, true, false},
        {false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
    };
    if (sortType < 0 || sortType >= static_cast<int>(std::size(orders)))
        return nullptr;
    return &orders[sortType];
}

bool BatFrameBase::CompareFrames(const AcGePoint3d& a, const AcGePoint3d& b, int sortType)
{
    const FrameOrder* order = FrameOrderOf(sortType);
    // An unknown sort type answers true for every pair, so SortFrames never swaps and keeps the
    // order found.
    if (!order)
        return true;
    // Across groups by one coordinate, within a group by the other.
    const double groupA = order->rows ? a.y : a.x;
    const double groupB = order->rows ? b.y : b.x;
    const double innerA = order->rows ? a.x : a.y;
    const double innerB = order->rows ? b.x : b.y;
    // Within kRowTolerance the two share a group and the other coordinate decides. For rows, lower
    // corners at y 100 and 95 are ordered by x.
    if (std::fabs(groupB - groupA) < kRowTolerance)
        return Precedes(innerA, innerB, order->innerAscending);
    return Precedes(groupA, groupB, order->groupAscending);
}

void BatFrameBase::SortFrames(int sortType)
{
    // Corner lists of different lengths are left unsorted. The turned list is padded with false or
    // cut to fit.
    if (m_LowerCorners.size() != m_UpperCorners.size())
        return;
    const size_t n = m_LowerCorners.size();
    m_TurnedFrames.resize(n);
    // Every pair is compared and swapped in place across all three lists; only the lower corners
    // act as keys.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (!CompareFrames(m_LowerCorners[i], m_LowerCorners[j], sortType))
            {
                std::swap(m_LowerCorners[i], m_LowerCorners[j]);
                std::swap(m_UpperCorners[i], m_UpperCorners[j]);
                // vector<bool> hands out proxies, so its own static swap exchanges the two flags.
                std::vector<bool>::swap(m_TurnedFrames[i], m_TurnedFrames[j]);
            }
    // After sorting, a lower corner equal to the one before it is removed along with its partners,
    // and the earlier one is kept. Equal corners that are not neighbours both stay.
    for (size_t k = n; k-- > 1;)
        if (m_LowerCorners[k] == m_LowerCorners[k - 1])
        {
            m_LowerCorners.erase(m_LowerCorners.begin() + static_cast<std::ptrdiff_t>(k));
            m_UpperCorners.erase(m_UpperCorners.begin() + static_cast<std::ptrdiff_t>(k));
            m_TurnedFrames.erase(m_TurnedFrames.begin() + static_cast<std::ptrdiff_t>(k));
        }
}

bool BatFrameBase::GetTempFolder(std::wstring& folder)
{
    std::wstring path;
    std::wstring error;
    if (!CTempFolder::Get(path, error) || path.empty())
        return false;
    // On failure folder is untouched; on success it ends with '/', ready for a file name.
    folder = path + L"/";
    return true;
}
