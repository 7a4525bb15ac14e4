#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

class AcDbDatabase;
class AcDbObjectStore;
class AcDbStub;
class CDxfDocument;
class CDxfObject;
class CDxfSection;

// Builds a database's structure over the tags of a drawing: tables and
// their records, blocks and their entities (with the vertices of polylines
// and the attributes of references), the entities of model space and of the
// shown paper space, the objects and the named object dictionary.
//
// What the drawing's version does not store is made up as virtual objects:
// the block table and the two spaces of an R12 drawing, the tables a
// headerless file lacks, and layouts for drawings older than R2000, whose
// model space and paper space are then presented as the layouts "Model" and
// "Layout1".
class AcDbDxfLoader
{
public:
    AcDbDxfLoader(AcDbDatabase& db, CDxfDocument& doc, CDxfDocument& scratch, AcDbObjectStore& store);

    void Build();

private:
    using Values = std::initializer_list<std::pair<int, std::wstring>>;

    void LoadTables();
    void EnsureTables();
    void EnsureSpaces();
    void LoadBlocks();
    void LoadEntities();
    void LoadObjects();
    void TakeListedOwners(const CDxfSection& objects);
    void EnsureDictionaries();
    size_t TakeEntity(CDxfSection& section, size_t i, AcDbStub* owner);
    AcDbStub* RecordOfBlock(CDxfObject& block);
    AcDbStub* FindRecord(AcDbStub* table, const std::wstring& name) const;
    // The record the model layout names, or that names the model layout.
    AcDbStub* ModelLayoutRecord(AcDbStub* blocks) const;
    // The records whose BLOCK names a space; null where none does.
    void SpaceBlockRecords(AcDbStub* blocks, AcDbStub*& model, AcDbStub*& paper) const;
    // The record owning the first entity of the ENTITIES section that is
    // not marked as paper space's, paper aside.
    AcDbStub* ModelEntitiesOwner(AcDbStub* blocks, const AcDbStub* paper) const;
    AcDbStub* NewVirtual(const char* type, Values values, AcDbStub* owner, int kind);
    AcDbStub* NewVirtualDictionary(AcDbStub* parent, const std::wstring& name);
    void AddEntry(AcDbStub* dictionary, const std::wstring& name, AcDbStub* entry);
    AcDbStub* NewVirtualLayout(AcDbStub* dictionary, const std::wstring& name, int tab, AcDbStub* block);
    bool UsesHandles() const;
    // Links layouts to blocks that their pointers miss: through the block's
    // pointer back to its layout, else model space for the model layout.
    void LinkLayouts();
    bool HasLayouts(AcDbStub* dictionary) const;

    AcDbDatabase& m_db;
    CDxfDocument& m_doc;
    CDxfDocument& m_scratch;
    AcDbObjectStore& m_store;
};
