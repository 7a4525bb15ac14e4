/*
 * Replaces the contents of each block definition whose name matches FindName with a block read
 * from FileName's drawing, and moves, scales or rotates the references to it. DoCommand collects
 * the candidates, then ReplaceBlock runs a fixed order for each block: attribute rules, the
 * dynamic and nesting checks, a plan for every reference, an erase check, the import, and finally
 * the rewrite of the references. Nothing in the drawing changes until every check before the
 * import has passed. With NotReplace set, only the references are rewritten. Count holds the
 * blocks handled, Total the references rewritten and m_strMessage the last failure; the destructor
 * writes all three to the profile.
 */
#include <commands/CBatBlockReplace.h>

#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbAttributeDefinition.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbSymbolTable.h>
#include <cadhost/AcEdApi.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <framework/CMOTGeom.h>
#include <text/CINMatchingString.h>

#include <cmath>
#include <utility>

namespace
{
// AttribOperator's values in order, 0 to 5: how the old attributes must match the new definitions,
// and what becomes of them.
enum AttribRule
{
    // Neither block may have attribute definitions.
    kNoAttributes,
    // Any attributes are allowed; they keep their texts and move with the reference.
    kKeep,
    // Any attributes are allowed; they are rebuilt from the new definitions' default texts.
    kDefaults,
    // Counts must be equal and at most one; each new attribute takes the last old value.
    kOneValue,
    // Counts must be equal; the old attributes are kept.
    kSameCount,
    // The same tags in the same numbers; each new attribute takes the value of the first old one
    // with its tag.
    kByTag
};

// A parsed offset or an overflowing sum can be infinite or NaN; such a position refuses the
// reference.
bool IsFinite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The block's entities in order; false when it cannot be opened.
bool BlockEntities(AcDbObjectId blockId, std::vector<AcDbObjectId>& ids)
{
    // Appends to ids without clearing it; an empty block gives true with nothing added.
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return false;
    for (auto it = block->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    block->close();
    return true;
}
}

CBatBlockReplace::CBatBlockReplace()
{
    SetCommandKey(kBlockReplaceProfile);
    ReadProfileBindings(*this, Bindings());
}

CBatBlockReplace::~CBatBlockReplace()
{
    // Written on every exit, so a failed or empty run still reports its counts and its message.
    WriteResult(kBlockReplaceProfile.Field(L"Count"), Count);
    WriteResult(kBlockReplaceProfile.Field(L"Total"), Total);
    WriteResult(kBlockReplaceProfile.Field(L"BatchInfo"), m_strMessage);
}

std::span<const CProfileBinding<CBatBlockReplace>> CBatBlockReplace::Bindings()
{
    using C = CBatBlockReplace;
    static constexpr CProfileBinding<C> bindings[] = {
        {kBlockReplaceProfile.Field(L"AttribOperator"), &C::AttribOperator},
        {kBlockReplaceProfile.Field(L"NameOperate"), &C::NameOperate},
        {kBlockReplaceProfile.Field(L"BlockName"), &C::BlockName},
        {kBlockReplaceProfile.Field(L"FileName"), &C::FileName},
        {kBlockReplaceProfile.Field(L"FindName"), &C::FindName},
        {kBlockReplaceProfile.Field(L"NotReplace"), &C::NotReplace},
        {kBlockReplaceProfile.Field(L"MoveXref"), &C::MoveXref},
        {kBlockReplaceProfile.Field(L"RoateXref"), &C::RoateXref},
        {kBlockReplaceProfile.Field(L"ScaleXref"), &C::ScaleXref},
        {kBlockReplaceProfile.Field(L"MoveType"), &C::MoveType},
        {kBlockReplaceProfile.Field(L"RoateType"), &C::RoateType},
        {kBlockReplaceProfile.Field(L"ScaleType"), &C::ScaleType},
        {kBlockReplaceProfile.Field(L"MoveX"), &C::MoveX},
        {kBlockReplaceProfile.Field(L"MoveY"), &C::MoveY},
        {kBlockReplaceProfile.Field(L"MoveZ"), &C::MoveZ},
        {kBlockReplaceProfile.Field(L"ScaleX"), &C::ScaleX},
        {kBlockReplaceProfile.Field(L"ScaleY"), &C::ScaleY},
        {kBlockReplaceProfile.Field(L"ScaleZ"), &C::ScaleZ},
        {kBlockReplaceProfile.Field(L"RoateDirect"), &C::RoateDirect},
        {kBlockReplaceProfile.Field(L"RoateValue"), &C::RoateValue},
    };
    // The table is checked against kBlockReplaceProfile through Covers when the code is built.
    static_assert(CProfileBinding<C>::Covers(kBlockReplaceProfile, bindings));
    return bindings;
}

BOOL CBatBlockReplace::DoCommand()
{
    std::vector<AcDbObjectId> blocks;
    // Only a block table that cannot be opened or walked stops here, and its message is already
    // set.
    if (!CollectBlocks(blocks))
        return FALSE;
    Count = 0;
    Total = 0;
    // Finding no match is a failure with its own message, not an empty success.
    if (blocks.empty())
    {
        m_strMessage = L"没有符合要求的图块";
        return FALSE;
    }
    // A failing block sets m_strMessage and the loop goes on, so the message names only the last
    // failure and Count only the blocks that succeeded.
    for (AcDbObjectId blockId : blocks)
        if (ReplaceBlock(blockId))
            ++Count;
    return TRUE;
}

bool CBatBlockReplace::CollectBlocks(std::vector<AcDbObjectId>& ids)
{
    AcDbDatabase* db = acdbCurDwg();
    AcDbSymbolTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return Fail(L"异常错误，无法打开文件块表");
    auto it = table->newIterator();
    if (!it)
    {
        table->close();
        return Fail(L"异常错误，无法遍历文件块表");
    }
    for (; !it->done(); it->step())
    {
        std::wstring name;
        // Only a candidate's name is matched against FindName under NameOperate.
        if (IsCandidate(it->objectId(), name) && CINMatchingString::IsMatch(name, FindName, 0, NameOperate))
            ids.push_back(it->objectId());
    }
    table->close();
    return true;
}

// Layouts, external references and the blocks the drawing makes for itself
// (anonymous ones, those of an external reference's drawing) are no blocks
// a name selects.
bool CBatBlockReplace::IsCandidate(AcDbObjectId id, std::wstring& name) const
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk)
        return false;
    name = block->getName();
    const bool candidate = !block->isLayout() && !block->isFromExternalReference() && !block->isFromOverlayReference() &&
                           !block->isAnonymous() && !block->isDependent() && name.find(L'|') == std::wstring::npos;
    block->close();
    return candidate;
}

bool CBatBlockReplace::Fail(const wchar_t* text)
{
    // Always false, so a caller can set the message and fail in one return.
    m_strMessage = text;
    return false;
}

bool CBatBlockReplace::ReplaceBlock(AcDbObjectId blockId)
{
    std::vector<Definition> oldTags;
    // The old tags are needed only when the content is replaced.
    if (!NotReplace && !GetAttributeTags(blockId, oldTags))
        return Fail(L"无法分析原块属性");
    std::vector<Placement> plan;
    if (NotReplace)
    {
        // NotReplace only rewrites the references; a null definition list leaves their attribute
        // texts as they were.
        if (!PlanReferences(blockId, plan))
            return Fail(L"重定向块引用失败");
        RedirectReferences(plan, nullptr);
        return true;
    }
    std::unique_ptr<AcDbDatabase> source;
    if (!OpenBlockFile(source))
        return false;
    // The source drawing is held until this call ends, and it is read again for each block.
    const AcDbObjectId sourceBlock = GetBlockId(*source, BlockName);
    if (sourceBlock.isNull())
        return Fail(L"指定的新块名称在新块所在文件中无法找到");
    std::vector<Definition> newTags;
    if (!GetAttributeTags(sourceBlock, newTags))
        return Fail(L"无法分析新块属性");
    // Checked before anything is changed, so a mismatch leaves the block untouched.
    if (!CheckAttributes(oldTags, newTags))
        return Fail(L"块属性不匹配");
    // A dynamic block shows through anonymous representations a new content
    // would not reach; a new content naming the block would contain itself.
    std::wstring oldName;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return Fail(L"获取原块名称错误");
    oldName = block->getName();
    block->close();
    // Shared through the whole nesting search, so each block name is followed only once.
    std::set<std::wstring> seen;
    if (HasRepresentations(blockId))
        return Fail(L"原块是动态块，无法替换");
    if (NestsBlock(*source, sourceBlock, oldName, seen))
        return Fail(L"新块包含原块，无法替换");
    // Planned after every check and before the content goes, so a reference with a bad placement
    // refuses the whole block while it is still intact.
    if (!PlanReferences(blockId, plan))
        return Fail(L"重定向块引用失败");
    std::vector<AcDbObjectId> oldEntities;
    // Every old entity must open for writing before the import, so the erase that follows it does
    // not stop halfway.
    if (!CanEraseContent(blockId, oldEntities))
        return Fail(L"删除原块错误");
    if (!ImportNewBlock(*source, sourceBlock, blockId, oldEntities))
        return Fail(L"无法插入新块");
    // The definitions as they now stand in this drawing.
    std::vector<Definition> definitions;
    // Read again because the cloned definitions have new ids in this drawing; if the read fails,
    // no definitions are found and ResetAttributes appends nothing.
    GetAttributeTags(blockId, definitions);
    RedirectReferences(plan, &definitions);
    return true;
}

bool CBatBlockReplace::OpenBlockFile(std::unique_ptr<AcDbDatabase>& source)
{
    if (!acdbCurDwg())
        return Fail(L"异常错误，当前数据库空");
    source = std::make_unique<AcDbDatabase>();
    // Any failure to read the file ends this block with a message.
    if (source->readDwgFile(FileName, AcDb::kShareExclusive) != Acad::eOk)
        return Fail(L"无法打开新块所在文件");
    return true;
}

AcDbObjectId CBatBlockReplace::GetBlockId(const AcDbDatabase& db, const std::wstring& name)
{
    AcDbSymbolTable* table = nullptr;
    AcDbObjectId id;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    // A failed lookup always returns the null id, which callers take as not found.
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    return id;
}

bool CBatBlockReplace::GetAttributeTags(AcDbObjectId blockId, std::vector<Definition>& definitions)
{
    std::vector<AcDbObjectId> ids;
    if (!BlockEntities(blockId, ids))
        return false;
    for (AcDbObjectId id : ids)
    {
        AcDbAttributeDefinition* definition = nullptr;
        // Entities that are not attribute definitions fail to open as one and are skipped; the
        // definitions keep the block's order.
        if (acdbOpenObject(definition, id, AcDb::kForRead) != Acad::eOk)
            continue;
        definitions.push_back({id, definition->tag(), definition->isConstant()});
        definition->close();
    }
    return true;
}

bool CBatBlockReplace::CheckAttributes(const std::vector<Definition>& oldTags,
                                       const std::vector<Definition>& newTags) const
{
    const bool sameCount = oldTags.size() == newTags.size();
    switch (AttribOperator)
    {
    case kNoAttributes: return oldTags.empty() && newTags.empty();
    case kKeep:
    // No count or tag check is made.
    case kDefaults: return true;
    case kOneValue: return sameCount && oldTags.size() <= 1;
    case kSameCount: return sameCount;
    // Tags are matched as a multiset: old A, A, B against new A, B, A passes, but against new A,
    // B, B the second B finds nothing left and fails.
    case kByTag:
    {
        if (!sameCount)
            return false;
        std::multiset<std::wstring> left;
        for (const Definition& tag : oldTags)
            left.insert(tag.tag);
        for (const Definition& tag : newTags)
        {
            auto found = left.find(tag.tag);
            if (found == left.end())
                return false;
            left.erase(found);
        }
        return true;
    }
    // Any other operator refuses every block.
    default: return false;
    }
}

// True when the source block, or any block it references at any depth, references name; for
// example, new block A holding B, where B holds OLD, nests OLD.
bool CBatBlockReplace::NestsBlock(const AcDbDatabase& source, AcDbObjectId blockId, const std::wstring& name,
                                  std::set<std::wstring>& seen)
{
    std::vector<AcDbObjectId> ids;
    if (!BlockEntities(blockId, ids))
        return false;
    AcDbDatabase* db = acdbCurDwg();
    for (AcDbObjectId id : ids)
    {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // Names are compared in upper case, so OLD and old count as the same block.
        const std::wstring nested = CStrUtil::Upper(reference->blockName());
        reference->close();
        if (nested == CStrUtil::Upper(name))
            return true;
        // A name already followed is not followed again, which also ends a cycle between blocks.
        if (!seen.insert(nested).second)
            continue;
        // The copy takes the drawing's block of a name it has.
        AcDbObjectId inDrawing = db ? GetBlockId(*db, nested) : AcDbObjectId();
        AcDbObjectId next = inDrawing.isNull() ? GetBlockId(source, nested) : inDrawing;
        if (!next.isNull() && NestsBlock(source, next, name, seen))
            return true;
    }
    return false;
}

bool CBatBlockReplace::HasRepresentations(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    // A block that cannot be opened counts as dynamic, so it is refused.
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return true;
    std::vector<AcDbObjectId> anonymous;
    block->getAnonymousBlockIds(anonymous);
    block->close();
    return !anonymous.empty();
}

bool CBatBlockReplace::PlanReferences(AcDbObjectId blockId, std::vector<Placement>& plan) const
{
    AcDbBlockTableRecord* block = nullptr;
    std::vector<AcDbObjectId> ids;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return false;
    // The block is closed before any of its references is opened.
    const bool listed = block->getBlockReferenceIds(ids) == Acad::eOk;
    block->close();
    if (!listed)
        return false;
    for (AcDbObjectId id : ids)
    {
        AcDbBlockReference* reference = nullptr;
        // Opened for writing now, so that no planned reference refuses later.
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk)
        {
            acutPrintf(L"块参照（句柄%X）无法修改（如图层锁定），保持原样。\n",
                       static_cast<unsigned long long>(id.handle()));
            continue;
        }
        Placement placement;
        placement.id = id;
        // Place works from the values stored before any change.
        const bool placed = Place(*reference, placement);
        reference->close();
        // A bad placement refuses the whole block; the references planned so far have not been
        // changed yet.
        if (!placed)
            return false;
        plan.push_back(placement);
    }
    return true;
}

bool CBatBlockReplace::Place(const AcDbBlockReference& reference, Placement& placement) const
{
    const AcGePoint3d position = reference.position();
    const AcGeScale3d stored = reference.scaleFactors();
    const double rotation = reference.rotation();
    placement.position = position;
    placement.scale = stored;
    placement.rotation = rotation;
    if (MoveXref)
    {
        const AcGePoint3d move(CNumText::ParseDouble(MoveX), CNumText::ParseDouble(MoveY),
                               CNumText::ParseDouble(MoveZ));
        // MoveType 0 adds the offset, and any other value replaces the position: position (10, 0,
        // 0) with MoveX 5 gives (15, 0, 0) or (5, 0, 0).
        placement.position =
            MoveType == 0 ? AcGePoint3d(position.x + move.x, position.y + move.y, position.z + move.z) : move;
        if (!IsFinite(placement.position))
            return false;
    }
    // How much each factor grows, for the attributes; 1 where it is kept, and
    // where it was zero, since nothing flat had size along it to grow.
    double ratio[3] = {1, 1, 1};
    if (ScaleXref)
    {
        const double asked[3] = {CNumText::ParseDouble(ScaleX), CNumText::ParseDouble(ScaleY),
                                 CNumText::ParseDouble(ScaleZ)};
        double* const factors[3] = {&placement.scale.sx, &placement.scale.sy, &placement.scale.sz};
        for (int i = 0; i < 3; ++i)
        {
            const double old = *factors[i];
            // ScaleType 0 multiplies, and any other value sets: sx 2 with ScaleX 3 gives 6 with
            // ratio 3, or 3 with ratio 1.5.
            const double wanted = ScaleType == 0 ? old * asked[i] : asked[i];
            // An unchanged factor is accepted even when it is zero, so a flat reference can still
            // be moved.
            if (wanted == old)
                continue;
            // A zero or non-finite factor refuses the reference, and with it the whole block.
            if (!std::isfinite(wanted) || wanted == 0)
                return false;
            *factors[i] = wanted;
            if (old != 0)
                ratio[i] = wanted / old;
        }
    }
    if (RoateXref)
    {
        const double angle = CMOTGeom::DegreeToRadian(CNumText::ParseDouble(RoateValue));
        // RoateType 0 turns from the stored angle, and any other value sets the angle; RoateDirect
        // 0 subtracts, so 30 degrees stored and 90 asked give -60 degrees, or -90 when set.
        placement.rotation = RoateType == 0 ? (RoateDirect == 0 ? rotation - angle : rotation + angle)
                                            : (RoateDirect == 0 ? -angle : angle);
        if (!std::isfinite(placement.rotation))
            return false;
    }
    // The block's own base and the unchanged part of the scale cancel out,
    // so a flat reference's zero factor never needs inverting.
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(reference.normal());
    // Read right to left: from the old position back to the origin, into the reference's plane,
    // the old rotation undone, each axis scaled by its ratio, the new rotation applied, then back
    // to world coordinates and on to the new position.
    placement.moved = AcGeMatrix3d::translation(placement.position - AcGePoint3d::kOrigin) * plane *
                      AcGeMatrix3d::rotation(placement.rotation, AcGeVector3d::kZAxis) *
                      AcGeMatrix3d::scaling(ratio[0], ratio[1], ratio[2]) *
                      AcGeMatrix3d::rotation(-rotation, AcGeVector3d::kZAxis) * plane.inverse() *
                      AcGeMatrix3d::translation(AcGePoint3d::kOrigin - position);
    return true;
}

bool CBatBlockReplace::CanEraseContent(AcDbObjectId blockId, std::vector<AcDbObjectId>& entities)
{
    if (!BlockEntities(blockId, entities))
        return false;
    for (AcDbObjectId id : entities)
    {
        AcDbObject* entity = nullptr;
        // Opened and closed at once; this only tests that each entity can be written.
        if (AcDbObject::open(entity, id, AcDb::kForWrite) != Acad::eOk)
            return false;
        entity->close();
    }
    return true;
}

// The new content goes into the old record, which keeps its name and its
// handle: dimension styles, tables and leaders that name the block by handle
// go on finding it.
bool CBatBlockReplace::ImportNewBlock(AcDbDatabase& source, AcDbObjectId sourceBlock, AcDbObjectId blockId,
                                      const std::vector<AcDbObjectId>& oldEntities)
{
    std::vector<AcDbObjectId> ids;
    AcGePoint3d origin;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, sourceBlock, AcDb::kForRead) != Acad::eOk)
        return false;
    // The source block's base point is copied to the record after the clone, so the new content
    // sits on its own base.
    origin = block->origin();
    block->close();
    AcDbIdMapping idMap;
    // Cloned with the old record as owner; an empty source block is not cloned, and the record is
    // left empty after the erase.
    if (!BlockEntities(sourceBlock, ids) || (!ids.empty() && source.deepCloneObjects(ids, blockId, idMap) != Acad::eOk))
        return false;
    // The old content goes only after the clone has succeeded; a failed clone leaves it in place.
    for (AcDbObjectId id : oldEntities)
        EraseEntity(id);
    // If this open fails the old base point stays, yet the import still counts as done.
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk)
    {
        block->setOrigin(origin);
        block->close();
    }
    return true;
}

void CBatBlockReplace::EraseEntity(AcDbObjectId id)
{
    AcDbObject* object = nullptr;
    // An entity that cannot be opened is left as it is.
    if (AcDbObject::open(object, id, AcDb::kForWrite) != Acad::eOk)
        return;
    object->erase();
    object->close();
}

void CBatBlockReplace::RedirectReferences(const std::vector<Placement>& plan,
                                          const std::vector<Definition>* definitions)
{
    for (const Placement& placement : plan)
    {
        AcDbBlockReference* reference = nullptr;
        // A reference that no longer opens is skipped and not counted in Total.
        if (acdbOpenObject(reference, placement.id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // Only what was asked is written: the rest keeps its stored text.
        if (MoveXref)
            reference->setPosition(placement.position);
        if (ScaleXref)
            reference->setScaleFactors(placement.scale);
        if (RoateXref)
            reference->setRotation(placement.rotation);
        // The attributes a reference keeps go where the reference went.
        for (auto it = reference->attributeIterator(); Changes() && !it->done(); it->step())
        {
            AcDbEntity* attribute = nullptr;
            if (acdbOpenObject(attribute, it->objectId(), AcDb::kForWrite) != Acad::eOk)
                continue;
            attribute->transformBy(placement.moved);
            attribute->close();
        }
        // Only a replacement passes definitions; the reset comes after the move, and the
        // attributes it appends are placed by the reference's own transform.
        if (definitions)
            ResetAttributes(*reference, *definitions);
        reference->close();
        // Total counts each reference opened, whether or not any change was asked of it.
        ++Total;
    }
}

void CBatBlockReplace::ResetAttributes(AcDbBlockReference& reference, const std::vector<Definition>& definitions)
{
    // kNoAttributes, kKeep and kSameCount keep the attributes as they are.
    if (AttribOperator != kDefaults && AttribOperator != kOneValue && AttribOperator != kByTag)
        return;
    std::vector<std::pair<std::wstring, std::wstring>> values;
    // Each old attribute that opens is read and then erased, so the reference holds only the
    // attributes appended below.
    for (auto it = reference.attributeIterator(); !it->done(); it->step())
    {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, it->objectId(), AcDb::kForWrite) != Acad::eOk)
            continue;
        values.emplace_back(attribute->tag(), attribute->textString());
        attribute->erase();
        attribute->close();
    }
    for (const Definition& definition : definitions)
    {
        // A constant attribute shows in the block itself.
        if (definition.constant)
            continue;
        const std::wstring* value = nullptr;
        // The last old attribute's value in the reference's order, or an empty text when none were
        // read.
        std::wstring last = values.empty() ? L"" : values.back().second;
        // kOneValue gives every new attribute this one value.
        if (AttribOperator == kOneValue)
            value = &last;
        // kByTag takes the first old value with the same tag: old A=1 and A=2 against new
        // definitions A and A gives 1 both times.
        for (size_t k = 0; AttribOperator == kByTag && !value && k < values.size(); ++k)
            if (values[k].first == definition.tag)
                value = &values[k].second;
        // A null value, from kDefaults or an unmatched tag, takes the definition's default text.
        AppendAttribute(reference, definition.id, value);
    }
}

void CBatBlockReplace::AppendAttribute(AcDbBlockReference& reference, AcDbObjectId definitionId,
                                       const std::wstring* value)
{
    AcDbAttributeDefinition* definition = nullptr;
    if (acdbOpenObject(definition, definitionId, AcDb::kForRead) != Acad::eOk)
        return;
    // Owned here until the reference accepts it; a failed append lets it be deleted.
    auto attribute = std::make_unique<AcDbAttribute>();
    attribute->setLayer(definition->layer());
    attribute->setColorIndex(definition->colorIndex());
    attribute->setLinetype(definition->linetype());
    attribute->setTag(definition->tag());
    attribute->setTextString(value ? *value : definition->textString());
    attribute->setInvisible(definition->isInvisible());
    attribute->setFieldLength(definition->fieldLength());
    attribute->setTextStyle(definition->textStyle());
    attribute->setHeight(definition->height());
    attribute->setWidthFactor(definition->widthFactor());
    attribute->setRotation(definition->rotation());
    attribute->setOblique(definition->oblique());
    attribute->setThickness(definition->thickness());
    attribute->mirrorInX(definition->isMirroredInX());
    attribute->mirrorInY(definition->isMirroredInY());
    // Position and alignment are in the block's own coordinates until the transform below.
    attribute->setPosition(definition->position());
    attribute->setAlignmentPoint(definition->alignmentPoint());
    attribute->setHorizontalMode(definition->horizontalMode());
    attribute->setVerticalMode(definition->verticalMode());
    definition->close();
    AcDbObjectId id;
    if (reference.appendAttribute(id, attribute.get()) != Acad::eOk)
        return;
    AcDbAttribute* appended = attribute.release();
    // The reference's block transform carries the attribute from block coordinates to where the
    // reference stands.
    appended->transformBy(reference.blockTransform());
    appended->close();
}
