/*
 * Wraps layer, text style, linetype, block, group and space work on the drawing returned by
 * acdbCurDwg. Outcomes are reported through Fail, which passes its text to ReportError and returns
 * FALSE, or through Succeed, which calls SetSuccess and returns TRUE. Most lookups go through
 * FindRecord, which tells an unreadable table (false) from a missing name (true with a null id).
 * The create methods look first and add only when the name is absent, so repeating a call returns
 * the existing record. New records are held in a unique_ptr and released to the database only
 * after the table or dictionary accepted them. Some methods use m_pDb, fixed at construction,
 * while others ask for the current drawing again.
 */
#include <framework/CKVWBaseDraw.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbGroup.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <cadhost/AcEdApi.h>
#include <framework/CAutoCADVar.h>
#include <base/CStrUtil.h>

#include <memory>

namespace
{
const wchar_t* const kLayerTableFailed = L"打开数据库获取层表记录失败";
const wchar_t* const kBlockTableFailed = L"打开数据库获取块表记录失败";
const wchar_t* const kGroupDictionaryFailed = L"打开数据库获取组词典失败";

// TrueType styles the commands make: GB2312 and variable pitch, as the
// Chinese fonts of the drawings they work on need.
constexpr int kGb2312Charset = 134;
constexpr int kVariablePitch = 2;
constexpr double kTrueTypePriorSize = 0.7;
constexpr double kDefaultWidthFactor = 0.85;
constexpr int kNewLayerColor = 7;

// A table of the working database opened as asked; null when it cannot be.
AcDbSymbolTable* OpenTable(AcDb::TableKind kind, AcDb::OpenMode mode)
{
    // Null both when there is no current drawing and when the table cannot be opened. Any table
    // returned is open, and the caller must close it.
    AcDbDatabase* db = acdbCurDwg();
    AcDbSymbolTable* table = nullptr;
    if (!db || db->getSymbolTable(kind, table, mode) != Acad::eOk)
        return nullptr;
    return table;
}
}   // namespace

// m_pDb is taken once, so methods using it keep working on this drawing even if another becomes
// current.
CKVWBaseDraw::CKVWBaseDraw() : m_pDb(acdbCurDwg())
{
}

BOOL CKVWBaseDraw::Fail(const std::wstring& text)
{
    ReportError(text, TRUE);
    return FALSE;
}

BOOL CKVWBaseDraw::Succeed()
{
    SetSuccess();
    return TRUE;
}

bool CKVWBaseDraw::FindRecord(AcDb::TableKind kind, const std::wstring& name, AcDbObjectId& id)
{
    // Reset first, so an unreadable table or a missing name both leave a null id.
    id = AcDbObjectId();
    AcDbSymbolTable* table = OpenTable(kind, AcDb::kForRead);
    if (!table)
        return false;
    // A missing name is not a failure here: the table was read, and the null id tells the caller
    // there is no such record.
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    return true;
}

BOOL CKVWBaseDraw::HasRecord(AcDb::TableKind kind, const std::wstring& name)
{
    AcDbObjectId id;
    return FindRecord(kind, name, id) && !id.isNull();
}

// ---- Layers

BOOL CKVWBaseDraw::CreateLayer(const std::wstring& name, AcDbObjectId& layerId, int colorIndex)
{
    if (!FindRecord(AcDb::kLayerTable, name, layerId))
        return Fail(kLayerTableFailed);
    // An existing layer is returned as it is, and its colour is not changed to colorIndex.
    if (!layerId.isNull())
        return Succeed();
    return AddLayer(name, layerId, colorIndex);
}

BOOL CKVWBaseDraw::CreateLayer(const std::wstring& name, int colorIndex)
{
    AcDbObjectId layerId;
    return CreateLayer(name, layerId, colorIndex);
}

BOOL CKVWBaseDraw::AddLayer(const std::wstring& name, AcDbObjectId& layerId, int colorIndex)
{
    AcDbSymbolTable* table = OpenTable(AcDb::kLayerTable, AcDb::kForWrite);
    if (!table)
        return Fail(kLayerTableFailed);
    auto record = std::make_unique<AcDbLayerTableRecord>();
    Acad::ErrorStatus es = record->setName(name);
    // Only indexes 1 to 255 are applied; 0, 256 or a negative value leave the new record's colour
    // unset here.
    if (es == Acad::eOk && colorIndex >= 1 && colorIndex <= 255)
        es = record->setColorIndex(colorIndex);
    if (es == Acad::eOk)
        es = table->add(layerId, record.get());
    table->close();
    // On failure the unique_ptr still owns the record and deletes it. On success the database owns
    // it, so it is released and closed rather than deleted.
    if (es != Acad::eOk)
        return Fail(L"创建层失败");
    record.release()->close();
    return Succeed();
}

void CKVWBaseDraw::GetLayerId(AcDbObjectId& layerId, const std::wstring& name)
{
    // Also succeeds when the name is absent, leaving layerId null, and fails only when the table
    // cannot be read.
    if (FindRecord(AcDb::kLayerTable, name, layerId))
        Succeed();
    else
        Fail(kLayerTableFailed);
}

BOOL CKVWBaseDraw::HasLayer(const std::wstring& name)
{
    return HasRecord(AcDb::kLayerTable, name);
}

BOOL CKVWBaseDraw::GetLayerName(AcDbObjectId layerId, std::wstring& name)
{
    AcDbSymbolTable* table = OpenTable(AcDb::kLayerTable, AcDb::kForRead);
    if (!table)
        return Fail(kLayerTableFailed);
    // Finds the record by walking the table for the id. An id not in the table leaves name
    // untouched, and the result is still Succeed.
    for (auto it = table->newIterator(); it && !it->done(); it->step())
    {
        if (it->objectId() != layerId)
            continue;
        AcDbSymbolTableRecord* record = nullptr;
        if (acdbOpenObject(record, layerId, AcDb::kForRead) == Acad::eOk)
        {
            name = record->getName();
            record->close();
        }
        break;
    }
    table->close();
    return Succeed();
}

AcDbLayerTableRecord* CKVWBaseDraw::OpenLayerRecord(AcDbObjectId layerId)
{
    std::wstring name;
    // The id is turned into a name and back into an id. An id outside the layer table leaves name
    // empty and ends in the missing-layer failure. The caller must close the record returned.
    if (!GetLayerName(layerId, name))
        return nullptr;
    AcDbObjectId found;
    if (name.empty() || !FindRecord(AcDb::kLayerTable, name, found) || found.isNull())
    {
        Fail(L"指定层不存在");
        return nullptr;
    }
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, found, AcDb::kForRead) != Acad::eOk)
    {
        Fail(L"打开已经存在层失败");
        return nullptr;
    }
    Succeed();
    return record;
}

int CKVWBaseDraw::GetLayerLineWeight(AcDbObjectId layerId)
{
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, layerId, AcDb::kForRead) != Acad::eOk)
        return CAutoCADVar::GetLineWeightDefault();
    int weight = record->lineWeight();
    record->close();
    return weight == AcDbLayerTableRecord::kLnWtByLwDefault ? CAutoCADVar::GetLineWeightDefault() : weight;
}

int CKVWBaseDraw::GetLayerColorIndex(AcDbObjectId layerId)
{
    AcDbLayerTableRecord* record = nullptr;
    // An unreadable layer reports the same colour 7 that kNewLayerColor names.
    if (acdbOpenObject(record, layerId, AcDb::kForRead) != Acad::eOk)
        return kNewLayerColor;
    int color = record->colorIndex();
    record->close();
    return color;
}

// ---- Text styles

BOOL CKVWBaseDraw::CreateTextStyle(const std::wstring& styleName, const std::wstring& font, AcDbObjectId& styleId,
                                   double widthFactor, const std::wstring& mainFontFile)
{
    std::wstring name = styleName;
    std::wstring face = font;
    // Both are trimmed, and only the font is lowercased, so "ROMANS.SHX" passes the ".shx" test in
    // AddTextStyle. The style name is looked up as trimmed.
    CStrUtil::Trim(name);
    CStrUtil::Trim(face);
    if (name.empty() || face.empty())
        return Fail(L"文本样式名称为空或字体名称为空");
    CStrUtil::MakeLower(face);
    if (!FindRecord(AcDb::kTextStyleTable, name, styleId))
        return Fail(L"打开数据库获取字体表记录失败");
    if (!styleId.isNull())
        return Succeed();
    return AddTextStyle(name, face, styleId, widthFactor, mainFontFile);
}

BOOL CKVWBaseDraw::AddTextStyle(const std::wstring& name, const std::wstring& font, AcDbObjectId& styleId,
                                double widthFactor, const std::wstring& mainFontFile)
{
    AcDbSymbolTable* table = OpenTable(AcDb::kTextStyleTable, AcDb::kForWrite);
    if (!table)
        return Fail(L"打开数据库获取字体表记录失败");
    auto record = std::make_unique<AcDbTextStyleTableRecord>();
    // A font containing ".shx" is taken as a shape font: mainFontFile becomes the main file and
    // font the big-font file. Any other font is set as a TrueType typeface with GB2312 charset and
    // variable pitch.
    const bool shapeFont = font.find(L".shx") != std::wstring::npos;
    Acad::ErrorStatus es = shapeFont ? record->setFileName(mainFontFile) : Acad::eOk;
    if (es == Acad::eOk)
        es = shapeFont ? record->setBigFontFileName(font)
                       : record->setFont(font, false, false, kGb2312Charset, kVariablePitch);
    // On every failure path the table is closed before Fail, and the unique_ptr deletes the record
    // that was never added.
    if (es != Acad::eOk)
    {
        table->close();
        return Fail(L"创建文本样式失败,无法设置字体");
    }
    es = record->setName(name);
    if (es == Acad::eOk)
        es = record->setXScale(widthFactor);
    // The prior size is set only for TrueType styles.
    if (es == Acad::eOk && !shapeFont)
        es = record->setPriorSize(kTrueTypePriorSize);
    if (es == Acad::eOk)
        es = record->setObliquingAngle(0.0);
    // The typeface lives in the ACAD application's extended data.
    if (es == Acad::eOk && !shapeFont)
        es = table->database()->registerApplication(L"ACAD");
    if (es == Acad::eOk)
        es = table->add(styleId, record.get());
    table->close();
    if (es != Acad::eOk)
        return Fail(L"创建文本样式失败");
    record.release()->close();
    return Succeed();
}

BOOL CKVWBaseDraw::CreateTextStyleDefault(const std::wstring& styleName, const std::wstring& font,
                                          const std::wstring& mainFontFile)
{
    AcDbObjectId styleId;
    // Uses a width factor of 0.85.
    return CreateTextStyle(styleName, font, styleId, kDefaultWidthFactor, mainFontFile);
}

BOOL CKVWBaseDraw::GetTextStyleId(AcDbObjectId& styleId, const std::wstring& styleName)
{
    AcDbObjectId found;
    // Neither Fail nor Succeed is called, and styleId is left unchanged when the style is absent
    // or the table cannot be read.
    if (!FindRecord(AcDb::kTextStyleTable, styleName, found) || found.isNull())
        return FALSE;
    styleId = found;
    return TRUE;
}

BOOL CKVWBaseDraw::GetTextStyleName(AcDbObjectId styleId, std::wstring& name)
{
    AcDbTextStyleTableRecord* record = nullptr;
    if (acdbOpenObject(record, styleId, AcDb::kForRead) != Acad::eOk)
        return FALSE;
    name = record->getName();
    record->close();
    return TRUE;
}

BOOL CKVWBaseDraw::HasTextStyle(const std::wstring& name)
{
    return HasRecord(AcDb::kTextStyleTable, name);
}

int CKVWBaseDraw::GetStyleTypefaceLength(AcDbObjectId styleId)
{
    AcDbTextStyleTableRecord* record = nullptr;
    if (acdbOpenObject(record, styleId, AcDb::kForRead) != Acad::eOk)
        return 0;
    std::wstring typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    // Counts the characters of the style's TrueType typeface name. The count is 0 when the style
    // cannot be opened or its font cannot be read.
    if (record->font(typeface, bold, italic, charset, pitchAndFamily) != Acad::eOk)
        typeface.clear();
    record->close();
    return static_cast<int>(typeface.size());
}

BOOL CKVWBaseDraw::GetTextStyleSize(const std::wstring& styleName, double& height, double& widthFactor)
{
    AcDbObjectId styleId;
    AcDbTextStyleTableRecord* record = nullptr;
    // On FALSE, height and widthFactor are left unchanged.
    if (!FindRecord(AcDb::kTextStyleTable, styleName, styleId) ||
        acdbOpenObject(record, styleId, AcDb::kForRead) != Acad::eOk)
        return FALSE;
    height = record->textSize();
    widthFactor = record->xScale();
    record->close();
    return TRUE;
}

// ---- Linetypes

BOOL CKVWBaseDraw::HasLinetype(const std::wstring& name)
{
    return HasRecord(AcDb::kLinetypeTable, name);
}

BOOL CKVWBaseDraw::LoadLinetype(const std::wstring& name, AcDbObjectId& linetypeId, const std::wstring& linetypeFile)
{
    const std::wstring upper = CStrUtil::Upper(name);
    // The three built-in names are compared case-blind and need no loading. They succeed with
    // linetypeId left unchanged.
    if (upper == L"BYLAYER" || upper == L"BYBLOCK" || upper == L"CONTINUOUS")
        return Succeed();
    AcDbObjectId found;
    if (FindRecord(AcDb::kLinetypeTable, name, found) && !found.isNull())
    {
        linetypeId = found;
        return Succeed();
    }
    // A file that lacks the name (or cannot be read) is the first failure;
    // a definition the drawing cannot take leaves no record behind, which
    // the lookup after the load reports.
    const Acad::ErrorStatus es = m_pDb ? m_pDb->loadLineTypeFile(name, linetypeFile) : Acad::eNoDatabase;
    // Without a drawing this is reported as a load failure as well.
    if (es == Acad::eKeyNotFound || es == Acad::eFileAccessErr || es == Acad::eNoDatabase)
        return Fail(CStrUtil::Format(L"装入线型“%s”失败!\n可能是文件%s中没有此种线型样式，请修改基准线线型。", name,
                                     linetypeFile));
    if (!FindRecord(AcDb::kLinetypeTable, name, found) || found.isNull())
        return Fail(CStrUtil::Format(L"装入线型“%s”失败!\n可能是该线型样式有错误，请修改基准线线型。", name));
    linetypeId = found;
    return Succeed();
}

BOOL CKVWBaseDraw::LoadLinetype(const std::wstring& name, const std::wstring& linetypeFile)
{
    AcDbObjectId linetypeId;
    return LoadLinetype(name, linetypeId, linetypeFile);
}

// ---- Blocks

BOOL CKVWBaseDraw::FindBlockId(AcDbObjectId& blockId, const std::wstring& name)
{
    if (!FindRecord(AcDb::kBlockTable, name, blockId))
        return Fail(kBlockTableFailed);
    // The table was read, so success is recorded even when the block is absent. The return value
    // alone tells whether it was found.
    SetSuccess();
    return blockId.isNull() ? FALSE : TRUE;
}

AcDbObjectId CKVWBaseDraw::GetBlockId(const std::wstring& name)
{
    AcDbObjectId blockId;
    // Null both when the block is absent and when the table cannot be read; only the latter is
    // reported through Fail.
    FindBlockId(blockId, name);
    return blockId;
}

BOOL CKVWBaseDraw::HasBlock(const std::wstring& name)
{
    return GetBlockId(name).isNull() ? FALSE : TRUE;
}

AcDbObjectId CKVWBaseDraw::GetBlockIdOfName(const std::wstring& name)
{
    AcDbObjectId blockId;
    // Unlike GetBlockId, this reports nothing through Fail or Succeed.
    FindRecord(AcDb::kBlockTable, name, blockId);
    return blockId;
}

BOOL CKVWBaseDraw::InsertBlockFromFile(const std::wstring& file, const std::wstring& blockName,
                                       AcDbObjectId& blockId, const std::wstring& newName)
{
    const std::wstring name = newName.empty() ? blockName : newName;
    // Checked before the file is read, so a name already in the drawing fails without opening the
    // file. An empty newName keeps blockName.
    if (!GetBlockIdOfName(name).isNull())
        return Fail(L"块已经存在，没有进行块读入操作");
    // The source database lives only for this call.
    AcDbDatabase source;
    if (source.readDwgFile(file, AcDb::kShareDenyWrite) != Acad::eOk)
        return Fail(L"指定的图块文件不存在，或被其他进程占用");
    return CopyBlockInto(source, blockName, blockId, name);
}

BOOL CKVWBaseDraw::InsertBlockFromFile(const std::wstring& file, const std::wstring& blockName,
                                       const std::wstring& newName)
{
    AcDbObjectId blockId;
    return InsertBlockFromFile(file, blockName, blockId, newName);
}

BOOL CKVWBaseDraw::CopyBlockInto(AcDbDatabase& source, const std::wstring& blockName, AcDbObjectId& blockId,
                                 const std::wstring& newName)
{
    AcDbSymbolTable* table = nullptr;
    if (source.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return Fail(L"指定的图块文件操作失败，错误信息不详");
    AcDbObjectId sourceBlock;
    if (table->getAt(blockName, sourceBlock) != Acad::eOk)
        sourceBlock = AcDbObjectId();
    table->close();
    if (sourceBlock.isNull())
        return Fail(L"指定文件中不存在需要操作的目标图块");
    std::unique_ptr<AcDbDatabase> block;
    // The block is written out to a database of its own, which is then inserted under newName. For
    // example, block "A" in the file, with newName "B", arrives as "B".
    if (source.wblock(block, sourceBlock) != Acad::eOk || !block)
        return Fail(L"输出图块信息的转换操作失败");
    AcDbDatabase* db = acdbCurDwg();
    AcDbObjectId inserted;
    // Inserted into the current drawing from acdbCurDwg, not into m_pDb.
    if (!db || db->insert(inserted, newName, block.get()) != Acad::eOk)
        return Fail(L"输出图块信息到当前文档失败");
    blockId = inserted;
    return Succeed();
}

BOOL CKVWBaseDraw::CreateBlockFromEntities(const std::wstring& blockName, AcDbObjectId& blockId,
                                           const AcGePoint3d& origin, const std::vector<AcDbObjectId>& ids)
{
    // An existing block is returned as it is: origin and ids are ignored and nothing is cloned
    // into it.
    AcDbObjectId existing = GetBlockIdOfName(blockName);
    if (!existing.isNull())
    {
        blockId = existing;
        return Succeed();
    }
    AcDbSymbolTable* table = OpenTable(AcDb::kBlockTable, AcDb::kForWrite);
    if (!table)
        return Fail(kBlockTableFailed);
    auto record = std::make_unique<AcDbBlockTableRecord>();
    Acad::ErrorStatus es = record->setName(blockName);
    if (es == Acad::eOk)
        es = record->setOrigin(origin);
    AcDbObjectId added;
    if (es == Acad::eOk)
        es = table->add(added, record.get());
    table->close();
    if (es != Acad::eOk)
        return Fail(L"创建块失败");
    record.release()->close();
    blockId = added;
    AcDbIdMapping idMap;
    // The entities are deep-cloned into the new block, and the originals stay where they are. An
    // empty list gives an empty block. If cloning fails, blockId is already set and the empty
    // block stays in the table.
    if (!ids.empty() && (!m_pDb || m_pDb->deepCloneObjects(ids, added, idMap) != Acad::eOk))
        return Fail(L"复制实体到块失败");
    return Succeed();
}

BOOL CKVWBaseDraw::CreateBlockFromEntities(const std::wstring& blockName, const AcGePoint3d& origin,
                                           const std::vector<AcDbObjectId>& ids)
{
    AcDbObjectId blockId;
    return CreateBlockFromEntities(blockName, blockId, origin, ids);
}

// ---- Groups

bool CKVWBaseDraw::OpenGroups(const std::wstring& name, AcDb::OpenMode mode, AcDbDictionary*& groups)
{
    groups = nullptr;
    // An empty name fails before the group dictionary is opened. When true is returned, the caller
    // owns the open dictionary and must close it.
    if (name.empty())
        return Fail(L"组名称为空");
    AcDbDatabase* db = acdbCurDwg();
    if (!db || acdbOpenObject(groups, db->groupDictionaryId(), mode) != Acad::eOk)
        return Fail(kGroupDictionaryFailed);
    return true;
}

BOOL CKVWBaseDraw::HasGroup(const std::wstring& name)
{
    AcDbDictionary* groups = nullptr;
    if (!OpenGroups(name, AcDb::kForRead, groups))
        return FALSE;
    const bool has = groups->has(name);
    groups->close();
    Succeed();
    return has ? TRUE : FALSE;
}

BOOL CKVWBaseDraw::CreateGroup(const std::wstring& name, AcDbObjectId& groupId)
{
    AcDbDictionary* groups = nullptr;
    if (!OpenGroups(name, AcDb::kForWrite, groups))
        return FALSE;
    // An existing group's id is returned without creating a new one.
    if (groups->has(name))
    {
        const bool found = groups->getAt(name, groupId) == Acad::eOk;
        groups->close();
        return found ? Succeed() : Fail(L"获取组ID失败，错误信息不详细");
    }
    auto group = std::make_unique<AcDbGroup>();
    // The dictionary takes the group only when setAt succeeds; otherwise the unique_ptr deletes
    // it.
    const bool made = groups->setAt(name, group.get(), groupId) == Acad::eOk;
    groups->close();
    if (!made)
        return Fail(L"创建组失败，错误信息不详细");
    group.release()->close();
    return Succeed();
}

BOOL CKVWBaseDraw::CreateGroup(const std::wstring& name)
{
    AcDbObjectId groupId;
    return CreateGroup(name, groupId);
}

// ---- Names

bool CKVWBaseDraw::AppendTableNames(AcDb::TableKind kind, std::vector<std::wstring>& names) const
{
    AcDbSymbolTable* table = nullptr;
    if (!m_pDb || m_pDb->getSymbolTable(kind, table, AcDb::kForRead) != Acad::eOk)
        return false;
    // Names are appended in table order, and any record that cannot be opened is skipped.
    for (auto it = table->newIterator(); it && !it->done(); it->step())
    {
        AcDbSymbolTableRecord* record = nullptr;
        if (acdbOpenObject(record, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        names.push_back(record->getName());
        record->close();
    }
    table->close();
    return true;
}

int CKVWBaseDraw::GetNames(AcDb::TableKind kind, std::vector<std::wstring>& names, BOOL clear)
{
    if (clear)
        names.clear();
    // The count is the whole vector, including names kept when clear is FALSE. For example, 3 kept
    // names plus 5 read gives 8. An unreadable table gives 0 whatever the vector holds.
    return AppendTableNames(kind, names) ? static_cast<int>(names.size()) : 0;
}

int CKVWBaseDraw::GetTextStyleNames(std::vector<std::wstring>& names, BOOL clear)
{
    // Unlike the other name getters, this returns the vector size even when the table cannot be
    // read.
    GetNames(AcDb::kTextStyleTable, names, clear);
    return static_cast<int>(names.size());
}

int CKVWBaseDraw::GetLayerNames(std::vector<std::wstring>& names, BOOL clear)
{
    return GetNames(AcDb::kLayerTable, names, clear);
}

int CKVWBaseDraw::GetLinetypeNames(std::vector<std::wstring>& names, BOOL clear)
{
    return GetNames(AcDb::kLinetypeTable, names, clear);
}

int CKVWBaseDraw::GetBlockNames(std::vector<std::wstring>& names, BOOL clear)
{
    return GetNames(AcDb::kBlockTable, names, clear);
}

int CKVWBaseDraw::GetGroupNames(std::vector<std::wstring>& names, BOOL clear)
{
    if (clear)
        names.clear();
    AcDbDictionary* groups = nullptr;
    // Group names are the keys of the group dictionary, read through m_pDb.
    if (!m_pDb || acdbOpenObject(groups, m_pDb->groupDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return 0;
    for (auto it = groups->newIterator(); it && !it->done(); it->step())
        names.push_back(it->name());
    groups->close();
    return static_cast<int>(names.size());
}

// ---- Spaces and entities

BOOL CKVWBaseDraw::AppendEntityGetId(AcDbEntity* entity, AcDbObjectId& entityId, int space)
{
    AcDbObjectId owner;
    // Space 0 is model space, found by its block name, and 1 is the current space. Any other value
    // leaves owner null, so the call returns FALSE without calling Fail.
    if (space == 0)
    {
        if (!FindRecord(AcDb::kBlockTable, L"*Model_Space", owner))
            return Fail(kBlockTableFailed);
        if (owner.isNull())
            return Fail(L"获取模型空间块表记录失败");
    }
    else if (space == 1)
        owner = GetCurrentSpaceId();
    AcDbBlockTableRecord* record = nullptr;
    if (owner.isNull() || acdbOpenObject(record, owner, AcDb::kForWrite) != Acad::eOk)
    {
        if (space == 0)
            return Fail(L"获取模型空间块表记录失败");
        return FALSE;
    }
    AcDbObjectId appended;
    // A null entity counts as a failed append. The record is closed before the outcome is reported
    // either way.
    const bool done = entity && record->appendAcDbEntity(appended, entity) == Acad::eOk;
    record->close();
    if (!done)
        return Fail(L"将实体加入到模型空间失败");
    entityId = appended;
    return Succeed();
}

BOOL CKVWBaseDraw::AppendEntity(AcDbEntity* entity, int space)
{
    AcDbObjectId entityId;
    return AppendEntityGetId(entity, entityId, space);
}

AcDbObjectId CKVWBaseDraw::SpaceOwner(int space) const
{
    if (!m_pDb)
        return AcDbObjectId();
    // Space 0 is model space and 1 the current space of m_pDb; any other value gives a null id.
    if (space == 0)
        return m_pDb->modelSpaceId();
    return space == 1 ? m_pDb->currentSpaceId() : AcDbObjectId();
}

BOOL CKVWBaseDraw::CloneToSpace(const std::vector<AcDbObjectId>& ids, AcDbIdMapping& idMap, int space)
{
    AcDbObjectId owner = SpaceOwner(space);
    // A null owner, from no drawing or an unknown space, returns FALSE before m_pDb is used. No
    // outcome is reported through Fail or Succeed.
    if (owner.isNull() || m_pDb->deepCloneObjects(ids, owner, idMap) != Acad::eOk)
        return FALSE;
    return TRUE;
}

BOOL CKVWBaseDraw::CloneToSpaceGetIds(std::vector<AcDbObjectId>& ids, int space)
{
    AcDbIdMapping idMap;
    if (!CloneToSpace(ids, idMap, space))
        return FALSE;
    // ids is replaced only when cloning succeeds; on FALSE it keeps the originals.
    ids = GetClonedIds(idMap);
    return TRUE;
}

std::vector<AcDbObjectId> CKVWBaseDraw::GetClonedIds(const AcDbIdMapping& idMap)
{
    std::vector<AcDbObjectId> ids;
    // Collects every pair the mapping marks cloned, in the mapping's order, rather than one result
    // per input id.
    for (const AcDbIdPair& pair : idMap.pairs())
        if (pair.isCloned())
            ids.push_back(pair.value());
    return ids;
}

BOOL CKVWBaseDraw::IsModelSpaceCurrent()
{
    AcDbDatabase* db = acdbCurDwg();
    // Requires a model space id that is not null and equals the current space.
    return db && !db->modelSpaceId().isNull() && GetCurrentSpaceId() == db->modelSpaceId() ? TRUE : FALSE;
}

BOOL CKVWBaseDraw::SetModelSpaceCurrent()
{
    AcDbDatabase* db = acdbCurDwg();
    if (db && !IsModelSpaceCurrent())
        db->layoutManager().setCurrentLayout(L"Model");
    return IsModelSpaceCurrent();
}

AcDbObjectId CKVWBaseDraw::GetCurrentSpaceId()
{
    AcDbDatabase* db = acdbCurDwg();
    return db ? db->currentSpaceId() : AcDbObjectId();
}

BOOL CKVWBaseDraw::IsPointInExtents(const AcGePoint3d& point)
{
    AcGePoint3d low;
    AcGePoint3d high;
    CAutoCADVar::GetExtents(low, high);
    // Bounds are inclusive, so a point on the edge of the drawing extents counts as inside. Only
    // such points are printed to the command line, together with the extents.
    if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y)
        return FALSE;
    acutPrintf(L"%f,%f,%f[%f,%f,%f--%f,%f,%f]", point.x, point.y, point.z, low.x, low.y, low.z, high.x, high.y,
               high.z);
    return TRUE;
}
