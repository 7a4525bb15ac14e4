#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbLayoutManager.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/AcDbXrefGraph.h>
#include <base/AcGeMatrix3d.h>
#include <base/AcGePoint3d.h>
#include <acdb/Acad.h>
#include <base/CFileLock.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AcDbIdMapping;
class AcDbLinetypeTableRecord;
class AcDbObjectStore;
class AcDbStub;
class AcDbSymbolTable;
class CDxfDocument;

// One drawing as the plug-in's commands see it: header variables, the nine
// symbol tables, blocks, the named object dictionary with its layouts, plot
// settings and groups, and every entity, each reached by an id.
//
// A database reads a DXF drawing (ASCII or binary, any version the DXF layer
// reads) and writes it back through the same tags, so whatever nobody
// changed is written as it was read. A database needs no document: the host
// keeps documents that hold databases, and side databases stand alone.
class AcDbDatabase
{
public:
    AcDbDatabase();
    ~AcDbDatabase();
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // A drawing file, whatever its extension; a binary DWG or a file that is
    // not a whole DXF drawing fails with eBadDxfFile and lastErrorText() says
    // why and where; a missing file gives eFileAccessErr.
    Acad::ErrorStatus readDwgFile(const std::wstring& path);
    // A side database's read, sharing the file as asked for as long as the
    // database lives: kShareDenyWrite takes a shared advisory lock,
    // kShareExclusive an exclusive one; a file another process holds in a
    // conflicting way fails with eFileSharingViolation. Saving over the file
    // moves the lock to the new file.
    Acad::ErrorStatus readDwgFile(const std::wstring& path, AcDb::ShareMode mode);
    // The same for bytes in memory; name stands for the file in messages.
    Acad::ErrorStatus readDxfBytes(std::string bytes, const std::wstring& name);
    const std::wstring& lastErrorText() const { return m_strError; }

    // Writes the drawing through the safe-write rule, keeping the replaced
    // file as .bak when asked. What the drawing's version cannot hold (the
    // layouts an R12 drawing only shows, records of tables a headerless file
    // lacks) is not written: saveReport() names it after every save.
    Acad::ErrorStatus saveAs(const std::wstring& path, bool keepBackup = true);
    const std::vector<std::wstring>& saveReport() const { return m_saveReport; }
    // The whole file as it would be saved.
    std::string toBytes() const;

    const std::wstring& filename() const { return m_strPath; }
    bool isEmpty() const { return !m_pDoc; }
    // 1009 for AC1009 (R12) ... 1032; a drawing without a header counts as R12.
    int version() const;

    // Header variables ($EXTMIN, $TILEMODE ...). Reads give the default when
    // the drawing lacks the variable. Writes add a missing variable with its
    // usual group code; they fail without a header (eNoDatabase) or for a
    // variable whose code is not known (eKeyNotFound).
    bool hasVar(std::string_view name) const;
    long long getIntVar(std::string_view name, long long otherwise = 0) const;
    double getRealVar(std::string_view name, double otherwise = 0.0) const;
    std::wstring getStringVar(std::string_view name, const std::wstring& otherwise = L"") const;
    AcGePoint3d getPointVar(std::string_view name, const AcGePoint3d& otherwise = AcGePoint3d()) const;
    Acad::ErrorStatus setIntVar(std::string_view name, long long value);
    Acad::ErrorStatus setRealVar(std::string_view name, double value);
    Acad::ErrorStatus setStringVar(std::string_view name, const std::wstring& value);
    Acad::ErrorStatus setPointVar(std::string_view name, const AcGePoint3d& value);

    AcGePoint3d extmin() const { return getPointVar("$EXTMIN", AcGePoint3d(1e20, 1e20, 1e20)); }
    AcGePoint3d extmax() const { return getPointVar("$EXTMAX", AcGePoint3d(-1e20, -1e20, -1e20)); }
    Acad::ErrorStatus setExtmin(const AcGePoint3d& p) { return setPointVar("$EXTMIN", p); }
    Acad::ErrorStatus setExtmax(const AcGePoint3d& p) { return setPointVar("$EXTMAX", p); }
    bool tilemode() const { return getIntVar("$TILEMODE", 1) != 0; }

    // Tables.
    AcDbObjectId tableId(AcDb::TableKind kind) const;
    AcDbObjectId blockTableId() const { return tableId(AcDb::kBlockTable); }
    AcDbObjectId layerTableId() const { return tableId(AcDb::kLayerTable); }
    AcDbObjectId textStyleTableId() const { return tableId(AcDb::kTextStyleTable); }
    AcDbObjectId linetypeTableId() const { return tableId(AcDb::kLinetypeTable); }
    AcDbObjectId dimStyleTableId() const { return tableId(AcDb::kDimStyleTable); }
    AcDbObjectId regAppTableId() const { return tableId(AcDb::kRegAppTable); }
    AcDbObjectId viewTableId() const { return tableId(AcDb::kViewTable); }
    AcDbObjectId UCSTableId() const { return tableId(AcDb::kUcsTable); }
    AcDbObjectId viewportTableId() const { return tableId(AcDb::kVportTable); }
    Acad::ErrorStatus getSymbolTable(AcDb::TableKind kind, AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getBlockTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getLayerTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getTextStyleTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getLinetypeTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getDimStyleTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getRegAppTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const;
    // A record by name, case aside; null when missing or erased.
    AcDbObjectId getRecordId(AcDb::TableKind kind, const std::wstring& name) const;
    // Adds the APPID record an application's extended data needs.
    Acad::ErrorStatus registerApplication(const std::wstring& name);
    // Adds the linetype `name` (case aside) as a linetype definition file
    // defines it; the record takes the file's spelling of the name.
    // eDuplicateRecordName when the drawing has it already, else as
    // AcDbLinetypeFile::find fails, or eInvalidSymbolTableName for a name
    // the table refuses; lastErrorText() says why.
    Acad::ErrorStatus loadLineTypeFile(const std::wstring& name, const std::wstring& fileName);

    AcDbObjectId modelSpaceId() const;
    // The paper space that the drawing shows (*Paper_Space).
    AcDbObjectId paperSpaceId() const;

    // Dictionaries.
    AcDbObjectId namedObjectsDictionaryId() const;
    AcDbObjectId layoutDictionaryId() const;
    AcDbObjectId plotSettingsDictionaryId() const;
    AcDbObjectId groupDictionaryId() const;

    AcDbLayoutManager& layoutManager() { return m_layouts; }
    const AcDbLayoutManager& layoutManager() const { return m_layouts; }
    // The block of the current layout.
    AcDbObjectId currentSpaceId() const { return m_layouts.getActiveLayoutBTRId(); }

    // Copying between drawings. The copies take along what they name or
    // point at (layers, linetypes, text and dimension styles, applications,
    // nested blocks; a record of the same name here stands for the
    // source's) and never point into their source, which stays as it was.
    // Copies of an R12 drawing's objects into a later version's drawing take
    // the subclass markers it needs; a kind that cannot is refused before
    // anything is copied (eNotImplemented, lastErrorText() names it).
    //
    // Every model space entity of source becomes an entity of a new block
    // named blockName, whose origin is the source's $INSBASE; attribute
    // definitions become the block's. eDuplicateRecordName when this drawing
    // has a block of that name, eSelfReference when the source references a
    // block of that name.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const std::wstring& blockName, AcDbDatabase* source);
    // What insert(blockId, blockName, source) would refuse for the kinds
    // of the source's model space (eNotImplemented, with the reason in
    // lastErrorText()); eOk when this drawing can hold them. Changes nothing.
    Acad::ErrorStatus checkInsert(AcDbDatabase* source);
    // Source's block sourceBlockName as a new block destinationBlockName.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const std::wstring& sourceBlockName,
                             const std::wstring& destinationBlockName, AcDbDatabase* source);
    // Every model space entity of source into this model space, moved by
    // xform.
    Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* source);
    // A new drawing (in this drawing's version and code page) whose model space holds
    // copies of the entities, with base as its $INSBASE.
    Acad::ErrorStatus wblock(std::unique_ptr<AcDbDatabase>& output, const std::vector<AcDbObjectId>& ids,
                             const AcGePoint3d& base);
    // A new drawing whose model space holds copies of the block's entities,
    // with the block's origin as its $INSBASE.
    Acad::ErrorStatus wblock(std::unique_ptr<AcDbDatabase>& output, AcDbObjectId blockId);
    // Copies of entities of this drawing at the end of owner, a block of
    // this or another drawing; idMap tells what became of each and serves
    // one pair of drawings.
    Acad::ErrorStatus deepCloneObjects(const std::vector<AcDbObjectId>& ids, AcDbObjectId owner,
                                       AcDbIdMapping& idMap);

    // External references, resolved when the drawing is read: what became
    // of a block's reference (kXrfNotAnXref for other blocks), the drawing
    // it reads (null unless resolved), and a line for every reference that
    // did not resolve, nested ones and cycles included.
    AcDb::XrefStatus xrefStatus(AcDbObjectId blockId) const { return m_xrefs.Status(blockId.stub()); }
    AcDbDatabase* xrefDatabase(AcDbObjectId blockId) const { return m_xrefs.Database(blockId.stub()); }
    const std::vector<std::wstring>& xrefReport() const { return m_xrefs.Report(); }

    // The object of a handle, null when the drawing has none.
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, uint64_t handle) const;

    // The database's own layers.
    AcDbObjectStore& objectStore() { return *m_pStore; }
    const AcDbObjectStore& objectStore() const { return *m_pStore; }
    AcDbStub* tableStub(AcDb::TableKind kind) const;
    // The block of a layout whose own pointer does not lead to it: layouts
    // made up for old drawings, and drawings whose records lack handles.
    AcDbStub* LayoutBlock(const AcDbStub* layout) const;
    CDxfDocument* document() const { return m_pDoc.get(); }
    // Grows with every change of the drawing and with every reading, so the
    // host can keep what it worked out (boxes for picks) while it stays.
    uint64_t ChangeCount() const;
    // Changes that only moved the view (a zoom writes the active viewport):
    // what the host worked out of the entities stays valid across them.
    void AddViewChanges(uint64_t count) { m_nViewChanges += count; }
    uint64_t ContentChangeCount() const { return ChangeCount() - m_nViewChanges; }

private:
    friend class AcDbDxfLoader;
    friend class AcDbXrefGraph;
    friend class AcDbDeepClone;

    Acad::ErrorStatus Load(std::unique_ptr<CDxfDocument> doc);
    Acad::ErrorStatus ReadFile(const std::wstring& path);
    Acad::ErrorStatus ReadXref(const std::wstring& path, const std::vector<std::wstring>& above);
    Acad::ErrorStatus NewLike(std::unique_ptr<AcDbDatabase>& output) const;
    Acad::ErrorStatus CheckSource(const AcDbDatabase* source) const;
    Acad::ErrorStatus CheckKinds(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities,
                                 std::wstring& error) const;
    void Clear();
    AcDbStub* DictionaryEntry(AcDbStub* dictionary, const std::wstring& name) const;
    Acad::ErrorStatus SetVar(std::string_view name, int code, const std::function<bool(int)>& set);
    void ReportUnsaved();
    Acad::ErrorStatus AddLinetype(std::unique_ptr<AcDbLinetypeTableRecord>& record,
                                  const std::vector<double>& dashes);

    std::wstring m_strPath;
    std::wstring m_strError;
    std::unique_ptr<CDxfDocument> m_pDoc;
    std::unique_ptr<CDxfDocument> m_pScratch;   // what the version does not store
    std::unique_ptr<AcDbObjectStore> m_pStore;
    std::array<AcDbStub*, AcDb::kTableCount> m_tables{};
    AcDbStub* m_pModel = nullptr;
    AcDbStub* m_pPaper = nullptr;
    AcDbStub* m_pNod = nullptr;
    AcDbStub* m_pLayoutDict = nullptr;
    AcDbLayoutManager m_layouts;
    std::unordered_map<const AcDbStub*, AcDbStub*> m_layoutBlocks;
    std::vector<std::wstring> m_saveReport;
    CFileLock m_lock;
    CFileLock::Mode m_lockMode = CFileLock::kShared;
    AcDbXrefGraph m_xrefs;
    uint64_t m_nEarlierChanges = 0;   // of the drawings this database held before
    uint64_t m_nViewChanges = 0;      // of ChangeCount, those of AddViewChanges
};
