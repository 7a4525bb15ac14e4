#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <framework/CKVWBaseObject.h>

#include <string>
#include <vector>

class AcDbDatabase;
class AcDbDictionary;
class AcDbEntity;
class AcDbIdMapping;
class AcDbLayerTableRecord;

// Short operations on the host's working database, each reporting its own
// failure through the reporting state. Tables and records an operation opens
// are closed before it returns, except the layer record OpenLayerRecord hands
// back. Listing and cloning work on the database noted at construction; the
// others ask the host at the time of the call (the same one while a command
// runs). Space 0 is model space, 1 the active layout's block.
class CKVWBaseDraw : public CKVWBaseObject
{
public:
    CKVWBaseDraw();
    ~CKVWBaseDraw() override = default;

    // Layers.
    BOOL CreateLayer(const std::wstring& name, AcDbObjectId& layerId, int colorIndex);
    BOOL CreateLayer(const std::wstring& name, int colorIndex);
    void GetLayerId(AcDbObjectId& layerId, const std::wstring& name);
    BOOL HasLayer(const std::wstring& name);
    BOOL GetLayerName(AcDbObjectId layerId, std::wstring& name);
    // Open for reading; the caller closes it.
    AcDbLayerTableRecord* OpenLayerRecord(AcDbObjectId layerId);
    int GetLayerLineWeight(AcDbObjectId layerId);
    // 7, the colour of a new layer, when the layer cannot be opened.
    int GetLayerColorIndex(AcDbObjectId layerId);

    // Text styles.
    BOOL CreateTextStyle(const std::wstring& styleName, const std::wstring& font, AcDbObjectId& styleId,
                         double widthFactor, const std::wstring& mainFontFile);
    BOOL CreateTextStyleDefault(const std::wstring& styleName, const std::wstring& font,
                                const std::wstring& mainFontFile);
    BOOL GetTextStyleId(AcDbObjectId& styleId, const std::wstring& styleName);
    BOOL GetTextStyleName(AcDbObjectId styleId, std::wstring& name);
    BOOL HasTextStyle(const std::wstring& name);
    static int GetStyleTypefaceLength(AcDbObjectId styleId);
    static BOOL GetTextStyleSize(const std::wstring& styleName, double& height, double& widthFactor);

    // Linetypes.
    BOOL HasLinetype(const std::wstring& name);
    BOOL LoadLinetype(const std::wstring& name, AcDbObjectId& linetypeId, const std::wstring& linetypeFile);
    BOOL LoadLinetype(const std::wstring& name, const std::wstring& linetypeFile);

    // Blocks.
    BOOL FindBlockId(AcDbObjectId& blockId, const std::wstring& name);
    AcDbObjectId GetBlockId(const std::wstring& name);
    BOOL HasBlock(const std::wstring& name);
    static AcDbObjectId GetBlockIdOfName(const std::wstring& name);
    BOOL InsertBlockFromFile(const std::wstring& file, const std::wstring& blockName, AcDbObjectId& blockId,
                             const std::wstring& newName);
    BOOL InsertBlockFromFile(const std::wstring& file, const std::wstring& blockName, const std::wstring& newName);
    BOOL CreateBlockFromEntities(const std::wstring& blockName, AcDbObjectId& blockId, const AcGePoint3d& origin,
                                 const std::vector<AcDbObjectId>& ids);
    BOOL CreateBlockFromEntities(const std::wstring& blockName, const AcGePoint3d& origin,
                                 const std::vector<AcDbObjectId>& ids);

    // Groups.
    BOOL HasGroup(const std::wstring& name);
    BOOL CreateGroup(const std::wstring& name, AcDbObjectId& groupId);
    BOOL CreateGroup(const std::wstring& name);

    // Names in table order, appended after emptying the array when asked;
    // the array's count.
    int GetTextStyleNames(std::vector<std::wstring>& names, BOOL clear);
    int GetLayerNames(std::vector<std::wstring>& names, BOOL clear);
    int GetLinetypeNames(std::vector<std::wstring>& names, BOOL clear);
    int GetBlockNames(std::vector<std::wstring>& names, BOOL clear);
    int GetGroupNames(std::vector<std::wstring>& names, BOOL clear);

    // Spaces and entities.
    BOOL AppendEntityGetId(AcDbEntity* entity, AcDbObjectId& entityId, int space);
    BOOL AppendEntity(AcDbEntity* entity, int space);
    BOOL CloneToSpace(const std::vector<AcDbObjectId>& ids, AcDbIdMapping& idMap, int space);
    BOOL CloneToSpaceGetIds(std::vector<AcDbObjectId>& ids, int space);
    static std::vector<AcDbObjectId> GetClonedIds(const AcDbIdMapping& idMap);
    static BOOL IsModelSpaceCurrent();
    static BOOL SetModelSpaceCurrent();
    static AcDbObjectId GetCurrentSpaceId();
    static BOOL IsPointInExtents(const AcGePoint3d& point);

private:
    // The id of a record (null when missing); false when the table cannot
    // be opened.
    static bool FindRecord(AcDb::TableKind kind, const std::wstring& name, AcDbObjectId& id);
    static BOOL HasRecord(AcDb::TableKind kind, const std::wstring& name);
    // False when the table cannot be opened.
    bool AppendTableNames(AcDb::TableKind kind, std::vector<std::wstring>& names) const;
    int GetNames(AcDb::TableKind kind, std::vector<std::wstring>& names, BOOL clear);
    // The block of a space of the noted database, null for another space.
    AcDbObjectId SpaceOwner(int space) const;
    BOOL Fail(const std::wstring& text);
    BOOL Succeed();
    BOOL AddLayer(const std::wstring& name, AcDbObjectId& layerId, int colorIndex);
    BOOL AddTextStyle(const std::wstring& name, const std::wstring& font, AcDbObjectId& styleId,
                      double widthFactor, const std::wstring& mainFontFile);
    // The group dictionary's answer; false with the text stored on failure.
    bool OpenGroups(const std::wstring& name, AcDb::OpenMode mode, AcDbDictionary*& groups);
    BOOL CopyBlockInto(AcDbDatabase& source, const std::wstring& blockName, AcDbObjectId& blockId,
                       const std::wstring& newName);

    AcDbDatabase* m_pDb;
};
