/*
 * Places signature drawings at a chosen corner of every frame. DoCommand first reads up to three
 * signature files and checks the mark layer. It then optionally erases earlier QEXMARK_ references
 * and purges their blocks, and defines each signature as a new QEXMARK_n block. Finally it walks
 * the layouts, placing one reference per signature in each frame. The destructor writes the error
 * flag and the counts of frames signed, references erased and blocks purged back to the profile.
 */
#include <commands/CBatMark.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolName.h>
#include <acdb/AcDbSymbolTable.h>
#include <cadhost/AcEdApi.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <framework/CKVWBaseDraw.h>
#include <framework/CMOTGeom.h>

#include <cmath>
#include <cwchar>

namespace
{
const wchar_t* const kMarkPrefix = L"QEXMARK_";
// New layers take white, as the other commands' layers do.
constexpr int kNewLayerColor = 7;

// Targets built from very large offsets can overflow to infinity; SignFrame skips such a target.
bool IsFinite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}

CBatMark::CBatMark()
{
    SetCommandKey(kMarkProfile);
    ReadFrameParameters();
    ReadProfileBindings(*this, Bindings());
}

CBatMark::~CBatMark()
{
    WriteResult(kMarkProfile.Field(L"MarkError"), MarkError);
    WriteResult(kMarkProfile.Field(L"FrameCount"), FrameCount);
    WriteResult(kMarkProfile.Field(L"DelRefCount"), DelRefCount);
    WriteResult(kMarkProfile.Field(L"DelBlkCount"), DelBlkCount);
}

// The frame block is the base's to read; these follow it.
std::span<const CProfileBinding<CBatMark>> CBatMark::Bindings()
{
    using C = CBatMark;
    static constexpr CProfileBinding<C> bindings[] = {
        {kMarkProfile.Field(L"PosType"), &C::PosType},
        {kMarkProfile.Field(L"TextHeigh"), &C::TextHeigh},
        {kMarkProfile.Field(L"SX"), &C::SX},
        {kMarkProfile.Field(L"SY"), &C::SY},
        {kMarkProfile.Field(L"SA"), &C::SA},
        {kMarkProfile.Field(L"FX"), &C::FX},
        {kMarkProfile.Field(L"FY"), &C::FY},
        {kMarkProfile.Field(L"FA"), &C::FA},
        {kMarkProfile.Field(L"HA"), &C::HA},
        {kMarkProfile.Field(L"HX"), &C::HX},
        {kMarkProfile.Field(L"HY"), &C::HY},
        {kMarkProfile.Field(L"FFileName"), &C::FFileName},
        {kMarkProfile.Field(L"HFileName"), &C::HFileName},
        {kMarkProfile.Field(L"SFileName"), &C::SFileName},
        {kMarkProfile.Field(L"MarkLayer"), &C::MarkLayer},
        {kMarkProfile.Field(L"HasMarkColor"), &C::HasMarkColor},
        {kMarkProfile.Field(L"HasMarkLayer"), &C::HasMarkLayer},
        {kMarkProfile.Field(L"MarkColor"), &C::MarkColor},
        {kMarkProfile.Field(L"EditBlockColor"), &C::EditBlockColor},
        {kMarkProfile.Field(L"ClearBlock"), &C::ClearBlock},
        {kMarkProfile.Field(L"ClearRef"), &C::ClearRef},
    };
    static_assert(CProfileBinding<C>::Covers(CProfileSchema{L"", kMarkRows}, bindings));
    return bindings;
}

BOOL CBatMark::DoCommand()
{
    // When the layouts cannot be listed, or there are none, the command stops before any file is
    // read.
    if (!GetLayoutNames() || m_LayoutNames.empty())
        return FALSE;
    // Nothing changes before every signature drawing is read and the layer
    // is known to be usable: a failure leaves the drawing as it was.
    if (!ReadMarks())
    {
        // MarkError flags a signature file that could not be read or checked; the layer check
        // below fails without setting it.
        MarkError = 1;
        return FALSE;
    }
    if (!IsMarkLayerUsable())
        return FALSE;
    // Two check boxes on the page: erasing earlier references does not wait
    // for the purge to be asked for too.
    if (ClearBlock || ClearRef)
        ClearOldMarks();
    // Runs only when a mark layer is both asked for and named; IsMarkLayerUsable has already
    // accepted that name.
    if (HasMarkLayer && !MarkLayer.empty() && !CKVWBaseDraw().CreateLayer(MarkLayer, kNewLayerColor))
        return FALSE;
    if (!DefineMarks())
    {
        // Fails when a block name cannot be found, the insert is refused, or the new block cannot
        // be found afterwards.
        MarkError = 1;
        return FALSE;
    }
    return WalkLayouts([this](int) {
               // Frames pair lower and upper corners by index, and the shorter list bounds the
               // loop. FrameCount rises once for each frame in which at least one signature was
               // placed.
               for (size_t k = 0; k < m_LowerCorners.size() && k < m_UpperCorners.size(); ++k)
                   if (SignFrame(k))
                       ++FrameCount;
           })
               ? TRUE
               : FALSE;
}

bool CBatMark::ReadMarks()
{
    // The fields refer to the members, so their current values are read. Signatures come in the
    // fixed order S, F, H, and each is skipped when its file name is empty.
    const struct
    {
        const std::wstring& file;
        const std::wstring& x;
        const std::wstring& y;
        const std::wstring& angle;
    } marks[] = {{SFileName, SX, SY, SA}, {FFileName, FX, FY, FA}, {HFileName, HX, HY, HA}};
    m_marks.clear();
    for (const auto& m : marks)
    {
        if (m.file.empty())
            continue;
        Mark mark;
        mark.file = m.file;
        mark.x = CNumText::ParseDouble(m.x);
        mark.y = CNumText::ParseDouble(m.y);
        // Offsets are measured from the chosen frame corner. The angle is turned into radians here
        // for setRotation.
        mark.angle = CMOTGeom::DegreeToRadian(CNumText::ParseDouble(m.angle));
        // A number that reads as the largest double gives no point to place
        // at; that signature is left out.
        if (!std::isfinite(mark.angle) || !std::isfinite(mark.x) || !std::isfinite(mark.y))
        {
            acutPrintf(L"签名文件%s的位置或角度无效，不放置。\n", mark.file);
            continue;
        }
        // An unreadable file stops the whole read, unlike a bad number, which only drops that one
        // signature.
        if (!ReadMarkFile(mark.file, mark.source))
            return false;
        m_marks.push_back(std::move(mark));
    }
    return true;
}

// A signature is something to see: a drawing whose model space has no extent
// would give references with nothing to centre. One this drawing cannot hold
// (a kind its version lacks) is known before old signatures are cleared.
bool CBatMark::ReadMarkFile(const std::wstring& file, std::unique_ptr<AcDbDatabase>& source)
{
    // The source database stays owned by its Mark until DefineMarks has inserted it and resets it.
    source = std::make_unique<AcDbDatabase>();
    if (source->readDwgFile(file, AcDb::kShareDenyWrite) != Acad::eOk)
    {
        acutPrintf(L"签名文件%s无法打开：%s\n", file, source->lastErrorText());
        return false;
    }
    AcDbDatabase* db = acdbCurDwg();
    if (db && db->checkInsert(source.get()) != Acad::eOk)
    {
        acutPrintf(L"签名文件%s无法打开：%s\n", file, db->lastErrorText());
        return false;
    }
    AcDbBlockTableRecord* model = nullptr;
    AcDbExtents extents;
    bool visible = false;
    if (acdbOpenObject(model, source->modelSpaceId(), AcDb::kForRead) == Acad::eOk)
    {
        visible = model->getGeomExtents(extents) == Acad::eOk;
        model->close();
    }
    if (!visible)
        acutPrintf(L"签名文件%s的模型空间是空的。\n", file);
    return visible;
}

bool CBatMark::IsMarkLayerUsable()
{
    // There is nothing to check when no layer is asked for or the layer already exists. Otherwise
    // the name must be valid for a new layer.
    if (!HasMarkLayer || MarkLayer.empty() || CKVWBaseDraw().HasLayer(MarkLayer))
        return true;
    if (AcDbSymbolName::Validate(MarkLayer, false) == Acad::eOk)
        return true;
    acutPrintf(L"无法创建签名图层%s。\n", MarkLayer);
    return false;
}

bool CBatMark::DefineMarks()
{
    CKVWBaseDraw draw;
    for (Mark& mark : m_marks)
    {
        // The name is looked up after the previous insert, so the suffix keeps rising across
        // marks. With QEXMARK_0 and QEXMARK_2 present, the first mark gets QEXMARK_1 and the
        // second QEXMARK_3.
        const std::wstring name = GetNewMarkName();
        if (name.empty() || !InsertMarkBlock(*mark.source, name))
            return false;
        // Once inserted, the source drawing is no longer needed and is released.
        mark.source.reset();
        mark.block = draw.GetBlockId(name);
        if (mark.block.isNull())
            return false;
        if (EditBlockColor)
            SetMarkBlockColor(name);
    }
    return true;
}

std::wstring CBatMark::GetNewMarkName()
{
    AcDbDatabase* db = acdbCurDwg();
    AcDbSymbolTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return L"";
    std::wstring name;
    // Counts up from 0 until a name is free: with QEXMARK_0 and QEXMARK_1 present it returns
    // QEXMARK_2. An empty result means the block table could not be read.
    for (int n = 0; name.empty(); ++n)
        if (std::wstring candidate = kMarkPrefix + std::to_wstring(n); !table->has(candidate))
            name = candidate;
    table->close();
    return name;
}

BOOL CBatMark::InsertMarkBlock(AcDbDatabase& source, const std::wstring& blockName)
{
    AcDbDatabase* db = acdbCurDwg();
    AcDbObjectId blockId;
    if (!db || db->insert(blockId, blockName, &source) != Acad::eOk)
    {
        acutPrintf(L"签名块%s无法定义：%s\n", blockName, db ? db->lastErrorText() : std::wstring());
        return FALSE;
    }
    return TRUE;
}

void CBatMark::SetMarkBlockColor(const std::wstring& blockName)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, CKVWBaseDraw::GetBlockIdOfName(blockName), AcDb::kForRead) != Acad::eOk)
        return;
    std::vector<AcDbObjectId> ids;
    // The ids are collected first so the block is closed before its entities are opened for
    // writing.
    for (auto it = block->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    block->close();
    for (AcDbObjectId id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // Colour 0 is ByBlock, so each entity takes the colour of the reference, which MarkColor
        // may set.
        entity->setColorIndex(0, false);
        entity->close();
    }
}

bool CBatMark::SignFrame(size_t k)
{
    AcGePoint3d lower = m_LowerCorners[k];
    AcGePoint3d upper = m_UpperCorners[k];
    // The corners are widened by the base's side margins before GetFrameCorner picks the anchor by
    // PosType. A frame with no such corner gets no signature.
    AddSideMargins(lower, upper);
    AcGePoint3d origin;
    if (!GetFrameCorner(lower, upper, PosType, origin))
        return false;
    bool placed = false;
    for (const Mark& mark : m_marks)
    {
        // Each signature is offset from the same corner and keeps the frame's lower z. For
        // example, corner (100,50) with offset (10,-5) gives (110,45).
        const AcGePoint3d target(origin.x + mark.x, origin.y + mark.y, lower.z);
        if (IsFinite(target) && PlaceMark(mark, target))
            placed = true;
    }
    return placed;
}

bool CBatMark::PlaceMark(const Mark& mark, const AcGePoint3d& target)
{
    auto* reference = new AcDbBlockReference(target, mark.block);
    reference->setRotation(mark.angle);
    AcDbObjectId id;
    // When appending fails the reference is still owned here and is deleted. When it succeeds, it
    // is closed at the end instead.
    if (!CKVWBaseDraw().AppendEntityGetId(reference, id, 1))
    {
        delete reference;
        return false;
    }
    AcDbExtents extents;
    if (reference->getGeomExtents(extents) == Acad::eOk)
    {
        // The reference is first moved so that the centre of its extents sits on target. It is
        // then scaled about target so that its width becomes TextHeigh: a signature 200 wide with
        // TextHeigh 20 is scaled by 0.1.
        const AcGePoint3d centre = CMOTGeom::MidPoint(extents.minPoint(), extents.maxPoint());
        reference->transformBy(AcGeMatrix3d::translation(AcGeVector3d(target.x - centre.x, target.y - centre.y, 0)));
        const double height = CNumText::ParseDouble(TextHeigh);
        const double width = CMOTGeom::DeltaX(extents.minPoint(), extents.maxPoint());
        // A missing or non-positive height, or a zero width, leaves the size as inserted.
        if (height > 0 && width > 0 && std::isfinite(height / width))
            reference->transformBy(AcGeMatrix3d::scaling(height / width, target));
    }
    // What the reference refuses stays as it was.
    if (HasMarkLayer)
        reference->setLayer(MarkLayer);
    if (HasMarkColor)
        reference->setColorIndex(MarkColor);
    reference->close();
    return true;
}

void CBatMark::ClearOldMarks()
{
    // Names first: the purge changes the table a walk would be going through.
    for (const std::wstring& name : OldMarkNames())
    {
        const AcDbObjectId blockId = CKVWBaseDraw::GetBlockIdOfName(name);
        // A block is purged only when ClearBlock is set and no reference still names it. With
        // ClearRef off, every reference counts as remaining, so only blocks that had no references
        // are purged.
        if (blockId.isNull() || ClearReferences(blockId) != 0 || !ClearBlock)
            continue;
        if (PurgeBlock(name))
            ++DelBlkCount;
    }
}

std::vector<std::wstring> CBatMark::OldMarkNames() const
{
    std::vector<std::wstring> names;
    CKVWBaseDraw().GetBlockNames(names, TRUE);
    // Keeps the names that start with QEXMARK_; rfind at position 0 tests for that prefix.
    std::erase_if(names, [](const std::wstring& name) { return name.rfind(kMarkPrefix, 0) != 0; });
    return names;
}

int CBatMark::ClearReferences(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    std::vector<AcDbObjectId> ids;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return 1;
    block->getBlockReferenceIds(ids);
    block->close();
    int remaining = 0;
    for (AcDbObjectId id : ids)
    {
        AcDbEntity* reference = nullptr;
        // A reference that cannot be opened (a locked layer) still names the
        // block: the block stays.
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk)
        {
            ++remaining;
            continue;
        }
        // With ClearRef off, or when erase is refused, the reference counts as remaining.
        if (ClearRef && reference->erase() == Acad::eOk)
            ++DelRefCount;
        else
            ++remaining;
        reference->close();
    }
    return remaining;
}

bool CBatMark::PurgeBlock(const std::wstring& name)
{
    // The escaped name stops the purge pattern from matching other blocks.
    acedCommand({L"-PURGE", L"B", EscapeWildcards(name), L"N"});
    // Success is judged by the block being gone afterwards, since the command call reports
    // nothing.
    return CKVWBaseDraw::GetBlockIdOfName(name).isNull();
}

std::wstring CBatMark::EscapeWildcards(const std::wstring& name)
{
    std::wstring escaped;
    for (wchar_t c : name)
    {
        // Each wildcard character gets a backquote in front. For example, A.B becomes A`.B and
        // QEXMARK_1 is unchanged.
        if (std::wcschr(L"#@.*?~[]-,`", c))
            escaped += L'`';
        escaped += c;
    }
    return escaped;
}
