#pragma once
#include <acdb/AcDbObjectId.h>
#include <acdb/AcGeScale3d.h>
#include <base/AcGeMatrix3d.h>
#include <base/AcGePoint3d.h>
#include <framework/CMOTCmdBase.h>
#include <shared/BlockReplaceProfile.h>

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class AcDbAttributeDefinition;
class AcDbBlockReference;
class AcDbDatabase;

// QUT_PLTHTK: the blocks whose names match FindName take the content of the
// block BlockName of the drawing FileName, keeping their names and handles,
// so whatever names them (references, dimension styles, tables) shows the
// new block; their references are moved, scaled and turned as asked and get
// their attributes by the attribute rule. With NotReplace only the
// references change. Each block is checked whole before it changes: a block
// that fails is left as it was.
class CBatBlockReplace : public CMOTCmdBase
{
public:
    CBatBlockReplace();
    ~CBatBlockReplace() override;

    // TRUE when the block table was walked and at least one block matched.
    BOOL DoCommand();

    int AttribOperator = 0;
    int NameOperate = 0;
    std::wstring BlockName;
    std::wstring FileName;
    std::wstring FindName;
    int NotReplace = 0;
    int MoveXref = 0;
    int RoateXref = 0;
    int ScaleXref = 0;
    int MoveType = 0;
    int RoateType = 0;
    int ScaleType = 0;
    std::wstring MoveX;
    std::wstring MoveY;
    std::wstring MoveZ;
    std::wstring ScaleX;
    std::wstring ScaleY;
    std::wstring ScaleZ;
    int RoateDirect = 0;
    std::wstring RoateValue;
    int Count = 0;
    int Total = 0;

    static std::span<const CProfileBinding<CBatBlockReplace>> Bindings();

private:
    // One reference as it will be: where, how scaled, how turned; and the
    // change that takes its attributes along.
    struct Placement
    {
        AcDbObjectId id;
        AcGePoint3d position;
        AcGeScale3d scale;
        double rotation = 0.0;
        AcGeMatrix3d moved;
    };
    // One attribute definition of the new block.
    struct Definition
    {
        AcDbObjectId id;
        std::wstring tag;
        bool constant = false;
    };

    bool CollectBlocks(std::vector<AcDbObjectId>& ids);
    bool IsCandidate(AcDbObjectId id, std::wstring& name) const;
    // One block; false with BatchInfo set when it is left as it was.
    bool ReplaceBlock(AcDbObjectId blockId);
    bool Fail(const wchar_t* text);

    // Reading the new block, before anything changes.
    bool OpenBlockFile(std::unique_ptr<AcDbDatabase>& source);
    static AcDbObjectId GetBlockId(const AcDbDatabase& db, const std::wstring& name);
    static bool GetAttributeTags(AcDbObjectId blockId, std::vector<Definition>& definitions);
    bool CheckAttributes(const std::vector<Definition>& oldTags, const std::vector<Definition>& newTags) const;
    // Whether the block, or a block it nests, references name; blocks the
    // drawing has already stand for the source's of that name.
    static bool NestsBlock(const AcDbDatabase& source, AcDbObjectId blockId, const std::wstring& name,
                           std::set<std::wstring>& seen);
    static bool HasRepresentations(AcDbObjectId blockId);
    // The references that open for writing, each with its new placement; a
    // reference that does not (a locked layer) is left out, as it is.
    bool PlanReferences(AcDbObjectId blockId, std::vector<Placement>& plan) const;
    // Only what was asked changes: a factor, place or turn nobody asked for
    // is kept as stored, even one no new value could take (a zero factor).
    // false when what was asked cannot be written.
    bool Place(const AcDbBlockReference& reference, Placement& placement) const;
    bool Changes() const { return MoveXref || ScaleXref || RoateXref; }
    static bool CanEraseContent(AcDbObjectId blockId, std::vector<AcDbObjectId>& entities);

    // The changes, each of which the checks have made sure of.
    bool ImportNewBlock(AcDbDatabase& source, AcDbObjectId sourceBlock, AcDbObjectId blockId,
                        const std::vector<AcDbObjectId>& oldEntities);
    void RedirectReferences(const std::vector<Placement>& plan, const std::vector<Definition>* definitions);
    void ResetAttributes(AcDbBlockReference& reference, const std::vector<Definition>& definitions);
    static void EraseEntity(AcDbObjectId id);
    static void AppendAttribute(AcDbBlockReference& reference, AcDbObjectId definitionId, const std::wstring* value);
};
