/*
 * Holds a drawing read from DXF: the parsed document, a scratch document, and the object store
 * that AcDbDxfLoader fills with stubs for tables, spaces and dictionaries. Reading clears all
 * state, may take a file lock, parses the file, builds the store and then resolves external
 * references. Saving writes the document back after listing what the target version cannot hold.
 * Header variables are read and written directly in the header tags, with kVarCodes supplying the
 * group code for one that does not exist yet. insert, wblock and deepCloneObjects copy entities
 * between databases through AcDbDeepClone, after CheckKinds refuses kinds the other version cannot
 * hold.
 */
#include <acdb/AcDbDatabase.h>

#include <acdb/AcDbLinetypeFile.h>
#include <acdb/AcDbLinetypeTableRecord.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDeepClone.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLinetypeFile.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbNewDrawing.h>
#include <acdb/AcDbR12Downgrade.h>
#include <acdb/AcDbR12Upgrade.h>
#include <acdb/AcDbDxfLoader.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfError.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>
#include <base/CFilePath.h>
#include <acdb/AcDbTags.h>
#include <base/CStrUtil.h>

#include <array>
#include <sys/stat.h>

namespace
{
// The group code a header variable is written with when it is added, and
// for a point how many coordinates it has.
struct VarCode
{
    std::string_view name;
    int code;
    size_t axes = 3;
};

// CodeOf gives 0 for names missing here, and SetVar treats 0 as unknown. So only these variables
// can be created; any other can only be changed when already present.
const std::array kVarCodes = {
    VarCode{"$EXTMIN", 10},    VarCode{"$EXTMAX", 10},   VarCode{"$LIMMIN", 10, 2}, VarCode{"$LIMMAX", 10, 2},
    VarCode{"$INSBASE", 10},   VarCode{"$TILEMODE", 70}, VarCode{"$CLAYER", 8},     VarCode{"$TEXTSTYLE", 7},
    VarCode{"$CELTYPE", 6},    VarCode{"$CECOLOR", 62},  VarCode{"$DIMTXT", 40},    VarCode{"$DIMTXSTY", 7},
    VarCode{"$INSUNITS", 70},  VarCode{"$TEXTSIZE", 40}, VarCode{"$LTSCALE", 40},   VarCode{"$PDMODE", 70},
    VarCode{"$PDSIZE", 40},    VarCode{"$PEXTMIN", 10},  VarCode{"$PEXTMAX", 10},   VarCode{"$VIEWCTR", 10, 2},
    VarCode{"$VIEWSIZE", 40},
};

// Unknown names get three axes.
size_t AxesOf(std::string_view name)
{
    for (const VarCode& var : kVarCodes)
        if (var.name == name)
            return var.axes;
    return 3;
}

int CodeOf(std::string_view name)
{
    for (const VarCode& var : kVarCodes)
        if (var.name == name)
            return var.code;
    return 0;
}

// Builds a report label such as CIRCLE or LAYER "Walls": the tag type, plus the name of a table
// record or a LAYOUT when there is one.
std::wstring Describe(AcDbStub* stub)
{
    CDxfObject* obj = stub->GetTags();
    std::string type(obj->GetType());
    std::wstring name;
    if (stub->GetKind() == AcDbStub::kRecord)
        name = static_cast<AcDbSymbolTableRecord*>(stub->GetObject())->getName();
    else if (obj->IsType("LAYOUT"))
        name = AcDbTags(obj).GetString(AcDbLayout::kNameField);
    return std::wstring(type.begin(), type.end()) + (name.empty() ? L"" : L" \"" + name + L"\"");
}
}

AcDbDatabase::AcDbDatabase() : m_layouts(*this)
{
}

AcDbDatabase::~AcDbDatabase() = default;

void AcDbDatabase::Clear()
{
    // Carries the current count forward plus one, so ChangeCount keeps rising across a reload even
    // though the new documents start from zero. For example, 40 changes before Clear read as 41
    // after it.
    m_nEarlierChanges = ChangeCount() + 1;
    m_pStore.reset();
    m_pDoc.reset();
    m_pScratch.reset();
    m_tables.fill(nullptr);
    m_pModel = m_pPaper = m_pNod = m_pLayoutDict = nullptr;
    m_layoutBlocks.clear();
    m_saveReport.clear();
    m_xrefs.Clear();
    m_strError.clear();
}

uint64_t AcDbDatabase::ChangeCount() const
{
    // The sum of both documents' change counts plus what Clear carried over.
    return m_nEarlierChanges + (m_pDoc ? m_pDoc->GetChangeCount() : 0) +
           (m_pScratch ? m_pScratch->GetChangeCount() : 0);
}

Acad::ErrorStatus AcDbDatabase::Load(std::unique_ptr<CDxfDocument> doc)
{
    // The scratch document and the store are rebuilt on every load, and the loader then fills the
    // store from both documents.
    m_pDoc = std::move(doc);
    m_pScratch = std::make_unique<CDxfDocument>();
    m_pStore = std::make_unique<AcDbObjectStore>(*this, *m_pDoc, *m_pScratch);
    AcDbDxfLoader(*this, *m_pDoc, *m_pScratch, *m_pStore).Build();
    return Acad::eOk;
}

// References of a reference's drawing resolve in turn; the files above
// catch a cycle. The drawing is read without a lock: a writer replaces the
// file whole, so a reader never sees half of it.
Acad::ErrorStatus AcDbDatabase::ReadXref(const std::wstring& path, const std::vector<std::wstring>& above)
{
    // No lock is taken or released here. above carries the chain of drawings already being
    // resolved.
    Clear();
    Acad::ErrorStatus es = ReadFile(path);
    if (es == Acad::eOk)
        m_xrefs.Resolve(*this, above);
    return es;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const std::wstring& path)
{
    Clear();
    // Any lock from the previous drawing is dropped before the new file is read.
    m_lock.Unlock();
    Acad::ErrorStatus es = ReadFile(path);
    if (es == Acad::eOk)
        m_xrefs.Resolve(*this, {});
    return es;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const std::wstring& path, AcDb::ShareMode mode)
{
    Clear();
    m_lock.Unlock();
    m_lockMode = mode == AcDb::kShareExclusive ? CFileLock::kExclusive : CFileLock::kShared;
    // kShareDenyNone never locks, nor does a path that does not exist yet. A failed lock keeps the
    // path and returns without reading.
    if (mode != AcDb::kShareDenyNone && CFilePath::Exists(path) && !m_lock.Lock(path, m_lockMode, m_strError))
    {
        m_strPath = path;
        return Acad::eFileSharingViolation;
    }
    Acad::ErrorStatus es = ReadFile(path);
    // A failed read releases the lock just taken, so no lock outlives a drawing that did not load.
    if (es != Acad::eOk)
        m_lock.Unlock();
    else
        m_xrefs.Resolve(*this, {});
    return es;
}

Acad::ErrorStatus AcDbDatabase::ReadFile(const std::wstring& path)
{
    m_strPath = path;
    // One look at the name: a batch opens a drawing after drawing.
    struct stat st;
    // A missing path and a directory both give eFileAccessErr before the reader runs.
    if (::stat(CFilePath::Native(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    {
        m_strError = path + L": the file does not exist";
        return Acad::eFileAccessErr;
    }
    auto doc = std::make_unique<CDxfDocument>();
    CDxfError error;
    if (!CDxfReader::Read(path, *doc, error))
    {
        m_strError = error.GetText();
        return Acad::eBadDxfFile;
    }
    return Load(std::move(doc));
}

Acad::ErrorStatus AcDbDatabase::readDxfBytes(std::string bytes, const std::wstring& name)
{
    Clear();
    m_lock.Unlock();
    // m_strPath takes the name given; NewLike passes it empty.
    m_strPath = name;
    auto doc = std::make_unique<CDxfDocument>();
    CDxfError error;
    if (!CDxfReader::ReadBytes(std::move(bytes), name, *doc, error))
    {
        m_strError = error.GetText();
        return Acad::eBadDxfFile;
    }
    // The bytes load without a lock, and external references resolve at once, as after a file
    // read.
    Load(std::move(doc));
    m_xrefs.Resolve(*this, {});
    return Acad::eOk;
}

void AcDbDatabase::ReportUnsaved()
{
    m_saveReport.clear();
    // Messages name the document's version string, or "a drawing without a header" when it has
    // none.
    std::string version = m_pDoc->GetVersion().empty() ? "a drawing without a header" : m_pDoc->GetVersion();
    std::wstring owner(version.begin(), version.end());
    // Each changed object the store lists as virtual gets one line.
    for (AcDbStub* stub : m_pStore->ChangedVirtuals())
        m_saveReport.push_back(owner + L" cannot hold " + Describe(stub) + L"; it was not saved");
    AcDbObjectId current = currentSpaceId();
    // A current space other than model or paper space adds a line about the active layout.
    if (!current.isNull() && current != modelSpaceId() && current != paperSpaceId())
        m_saveReport.push_back(L"the current layout " + m_layouts.getActiveLayoutName() +
                               L" is not kept: the drawing opens with its shown paper space");
}

Acad::ErrorStatus AcDbDatabase::saveAs(const std::wstring& path, bool keepBackup)
{
    if (!m_pDoc)
        return Acad::eNoDatabase;
    // The report is rebuilt before writing, so it is current even when the save fails.
    ReportUnsaved();
    CDxfError error;
    if (!CDxfWriter::Save(*m_pDoc, path, keepBackup, error))
    {
        m_strError = error.GetText();
        return Acad::eFileWriteError;
    }
    // The lock held the file that the save replaced; the new file is the
    // one others must now keep their hands off.
    if (m_lock.IsLocked() && path == m_strPath)
        m_lock.Lock(path, m_lockMode, m_strError);
    // m_strPath moves to the new path only after a successful write.
    m_strPath = path;
    return Acad::eOk;
}

std::string AcDbDatabase::toBytes() const
{
    return m_pDoc ? CDxfWriter::ToBytes(*m_pDoc) : std::string();
}

int AcDbDatabase::version() const
{
    return m_pDoc ? m_pDoc->GetVersionNumber() : 0;
}

bool AcDbDatabase::hasVar(std::string_view name) const
{
    return m_pDoc && m_pDoc->GetHeader().Find(name) != CDxfHeader::npos;
}

long long AcDbDatabase::getIntVar(std::string_view name, long long otherwise) const
{
    return m_pDoc ? m_pDoc->GetHeader().GetInt(name, otherwise) : otherwise;
}

double AcDbDatabase::getRealVar(std::string_view name, double otherwise) const
{
    return m_pDoc ? m_pDoc->GetHeader().GetReal(name, otherwise) : otherwise;
}

std::wstring AcDbDatabase::getStringVar(std::string_view name, const std::wstring& otherwise) const
{
    return m_pDoc ? m_pDoc->GetHeader().GetString(name, otherwise) : otherwise;
}

AcGePoint3d AcDbDatabase::getPointVar(std::string_view name, const AcGePoint3d& otherwise) const
{
    // A point's axes sit under codes first, first+10 and first+20. A variable written with 10 and
    // 20 only fills x and y and keeps z at 0, and a tag whose code breaks that pattern leaves its
    // axis at 0.
    size_t i = m_pDoc ? m_pDoc->GetHeader().Find(name) : CDxfHeader::npos;
    if (i == CDxfHeader::npos)
        return otherwise;
    const CDxfObject* vars = m_pDoc->GetHeader().GetObject();
    double coord[3] = {0.0, 0.0, 0.0};
    int first = vars->GetCode(i);
    for (size_t axis = 0; axis < 3 && i + axis < vars->GetCount(); ++axis)
        if (vars->GetCode(i + axis) == first + 10 * static_cast<int>(axis))
            coord[axis] = vars->GetReal(i + axis);
    return {coord[0], coord[1], coord[2]};
}

Acad::ErrorStatus AcDbDatabase::SetVar(std::string_view name, int code, const std::function<bool(int)>& set)
{
    // A database without a header section refuses every write.
    if (!m_pDoc || !m_pDoc->GetHeader().Exists())
        return Acad::eNoDatabase;
    // An absent variable can be added only when kVarCodes gives it a code.
    if (!hasVar(name) && !code)
        return Acad::eKeyNotFound;
    // A setter that returns false becomes eInvalidInput.
    return set(code) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbDatabase::setIntVar(std::string_view name, long long value)
{
    return SetVar(name, CodeOf(name), [&](int code) { return m_pDoc->GetHeader().SetInt(name, code, value); });
}

Acad::ErrorStatus AcDbDatabase::setRealVar(std::string_view name, double value)
{
    return SetVar(name, CodeOf(name), [&](int code) { return m_pDoc->GetHeader().SetReal(name, code, value); });
}

Acad::ErrorStatus AcDbDatabase::setStringVar(std::string_view name, const std::wstring& value)
{
    return SetVar(name, CodeOf(name), [&](int code) { return m_pDoc->GetHeader().SetString(name, code, value); });
}

// A present variable keeps its dimension; a new one gets the coordinates
// its kind has (LIMMIN and VIEWCTR two, the others three).
Acad::ErrorStatus AcDbDatabase::setPointVar(std::string_view name, const AcGePoint3d& value)
{
    return SetVar(name, CodeOf(name), [&](int code) {
        CDxfHeader& header = m_pDoc->GetHeader();
        size_t i = header.Find(name);
        bool added = i == CDxfHeader::npos;
        if (added)
            i = header.Add(name, code);
        CDxfObject* vars = header.GetObject();
        if (i == CDxfHeader::npos)
            return false;
        const double coord[3] = {value.x, value.y, value.z};
        int first = vars->GetCode(i);
        // Present variables try three axes but stop at the first missing one, so a two-axis
        // variable stays two-axis. Added ones insert exactly AxesOf(name) tags: $VIEWCTR gets
        // codes 10 and 20.
        for (size_t axis = 0; axis < (added ? AxesOf(name) : 3); ++axis)
        {
            int axisCode = first + 10 * static_cast<int>(axis);
            bool present = i + axis < vars->GetCount() && vars->GetCode(i + axis) == axisCode;
            if (!present && !(added && vars->InsertTag(i + axis, axisCode)))
                break;
            if (!vars->SetReal(i + axis, coord[axis]))
                return false;
        }
        return true;
    });
}

AcDbStub* AcDbDatabase::tableStub(AcDb::TableKind kind) const
{
    // Out-of-range kinds give null rather than indexing past m_tables.
    return kind < AcDb::kTableCount ? m_tables[kind] : nullptr;
}

AcDbObjectId AcDbDatabase::tableId(AcDb::TableKind kind) const
{
    return AcDbObjectId(tableStub(kind));
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDb::TableKind kind, AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    table = nullptr;
    if (!m_pDoc)
        return Acad::eNoDatabase;
    return acdbOpenObject(table, tableId(kind), mode);
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kBlockTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kLayerTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kTextStyleTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kLinetypeTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kDimStyleTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) const
{
    return getSymbolTable(AcDb::kRegAppTable, table, mode);
}

AcDbObjectId AcDbDatabase::getRecordId(AcDb::TableKind kind, const std::wstring& name) const
{
    AcDbStub* table = tableStub(kind);
    if (!table)
        return AcDbObjectId();
    AcDbObjectId id;
    static_cast<AcDbSymbolTable*>(table->GetObject())->getAt(name, id);
    return id;
}

Acad::ErrorStatus AcDbDatabase::registerApplication(const std::wstring& name)
{
    // Registering an existing name does nothing and returns eOk.
    if (!getRecordId(AcDb::kRegAppTable, name).isNull())
        return Acad::eOk;
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = getRegAppTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    auto* record = new AcDbSymbolTableRecord();
    record->setName(name);
    es = table->add(record);
    // On success the record is closed. On failure it is deleted here.
    if (es == Acad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return es;
}

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const std::wstring& name, const std::wstring& fileName)
{
    m_strError.clear();
    // An existing linetype of that name is refused before the file is read.
    if (!getRecordId(AcDb::kLinetypeTable, name).isNull())
        return Acad::eDuplicateRecordName;
    AcDbLinetypeFile file;
    AcDbLinetypeFile::Definition definition;
    if (Acad::ErrorStatus es = file.find(fileName, name, definition); es != Acad::eOk)
    {
        m_strError = file.errorText();
        return es;
    }
    auto record = std::make_unique<AcDbLinetypeTableRecord>();
    if (Acad::ErrorStatus es = record->setName(definition.name); es != Acad::eOk)
    {
        m_strError = L"the linetype name \"" + definition.name + L"\" is not valid";
        return es;
    }
    record->setComments(definition.description);
    return AddLinetype(record, definition.dashes);
}

Acad::ErrorStatus AcDbDatabase::AddLinetype(std::unique_ptr<AcDbLinetypeTableRecord>& record,
                                           const std::vector<double>& dashes)
{
    AcDbSymbolTable* table = nullptr;
    if (Acad::ErrorStatus es = getLinetypeTable(table, AcDb::kForWrite); es != Acad::eOk)
        return es;
    // The record is released only after add succeeds, so on failure the unique_ptr still holds it
    // and frees it.
    Acad::ErrorStatus es = table->add(record.get());
    table->close();
    if (es != Acad::eOk)
        return es;
    // Set once the drawing holds the record, so the pattern takes the
    // drawing's form (no element types in R12).
    AcDbLinetypeTableRecord* added = record.release();
    es = added->setPattern(dashes);
    added->close();
    return es;
}

AcDbStub* AcDbDatabase::LayoutBlock(const AcDbStub* layout) const
{
    // Maps a LAYOUT stub to its block's stub; an unknown layout gives null.
    auto it = m_layoutBlocks.find(layout);
    return it == m_layoutBlocks.end() ? nullptr : it->second;
}

AcDbObjectId AcDbDatabase::modelSpaceId() const
{
    return AcDbObjectId(m_pModel);
}

AcDbObjectId AcDbDatabase::paperSpaceId() const
{
    return AcDbObjectId(m_pPaper);
}

AcDbStub* AcDbDatabase::DictionaryEntry(AcDbStub* dictionary, const std::wstring& name) const
{
    if (!dictionary)
        return nullptr;
    AcDbObjectId id;
    static_cast<AcDbDictionary*>(dictionary->GetObject())->getAt(name, id);
    return id.stub();
}

AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const
{
    return AcDbObjectId(m_pNod);
}

AcDbObjectId AcDbDatabase::layoutDictionaryId() const
{
    return AcDbObjectId(m_pLayoutDict);
}

AcDbObjectId AcDbDatabase::plotSettingsDictionaryId() const
{
    // Looked up by name in the named objects dictionary; null when the dictionary or the entry is
    // missing.
    return AcDbObjectId(DictionaryEntry(m_pNod, L"ACAD_PLOTSETTINGS"));
}

AcDbObjectId AcDbDatabase::groupDictionaryId() const
{
    return AcDbObjectId(DictionaryEntry(m_pNod, L"ACAD_GROUP"));
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, uint64_t handle) const
{
    // A database without a store finds no handle.
    id = AcDbObjectId(m_pStore ? m_pStore->StubOfHandle(handle) : nullptr);
    return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::NewLike(std::unique_ptr<AcDbDatabase>& output) const
{
    output.reset();
    if (!m_pDoc)
        return Acad::eNoDatabase;
    auto db = std::make_unique<AcDbDatabase>();
    // The new drawing copies this one's code page and version string. Missing values default to
    // ANSI_1252 and to a version chosen by whether this drawing counts as R12, meaning a version
    // below 1012.
    std::string codePage = m_pDoc->GetCodePageName().empty() ? "ANSI_1252" : m_pDoc->GetCodePageName();
    bool r12 = version() < 1012;
    std::string acadVer = m_pDoc->GetVersion().empty() ? (r12 ? "AC1009" : "AC1015") : m_pDoc->GetVersion();
    // If the template bytes fail to read, output stays empty.
    Acad::ErrorStatus es = db->readDxfBytes(AcDbNewDrawing::Bytes(r12, acadVer, codePage), L"");
    if (es == Acad::eOk)
        output = std::move(db);
    return es;
}

Acad::ErrorStatus AcDbDatabase::CheckSource(const AcDbDatabase* source) const
{
    // Both databases need a drawing. A database given itself as source is refused with
    // eSelfReference.
    if (!m_pDoc || !source || source->isEmpty())
        return Acad::eNoDatabase;
    return source == this ? Acad::eSelfReference : Acad::eOk;
}

// An R12 object has no subclass markers, which a later version's readers
// need: copies of the kinds the database knows get them, any other kind is
// refused before anything is copied. The other way round, a copy takes the
// form R12 has for its kind and drops what R12 does not keep, and a kind R12
// cannot hold is refused before anything is copied.
Acad::ErrorStatus AcDbDatabase::CheckKinds(const AcDbDatabase& source, const std::vector<AcDbStub*>& entities,
                                           std::wstring& error) const
{
    error.clear();
    // Only a copy across the 1012 boundary is checked; copies on the same side always pass.
    if (source.version() < 1012 && version() >= 1012)
        error = AcDbR12Upgrade::Refusal(source, entities);
    else if (source.version() >= 1012 && version() < 1012)
        error = AcDbR12Downgrade::Refusal(source, entities);
    return error.empty() ? Acad::eOk : Acad::eNotImplemented;
}

Acad::ErrorStatus AcDbDatabase::checkInsert(AcDbDatabase* source)
{
    m_strError.clear();
    if (Acad::ErrorStatus es = CheckSource(source); es != Acad::eOk)
        return es;
    return CheckKinds(*source, source->m_pModel->Children(), m_strError);
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const std::wstring& blockName, AcDbDatabase* source)
{
    blockId = AcDbObjectId();
    if (Acad::ErrorStatus es = CheckSource(source); es != Acad::eOk)
        return es;
    if (!getRecordId(AcDb::kBlockTable, blockName).isNull())
        return Acad::eDuplicateRecordName;
    if (Acad::ErrorStatus es = CheckKinds(*source, source->m_pModel->Children(), m_strError); es != Acad::eOk)
        return es;
    // The source's references of a block of that name would become
    // references of the new block inside itself.
    std::vector<AcDbObjectId> inner;
    // The search covers the whole source drawing, so a reference in any space or block refuses the
    // insert.
    if (AcDbStub* same = source->getRecordId(AcDb::kBlockTable, blockName).stub())
        source->objectStore().FindReferences(same, inner);
    if (!inner.empty())
        return Acad::eSelfReference;
    AcDbIdMapping map;
    map.bind(source, this);
    AcDbDeepClone clone(*source, *this, map);
    // The new block's base is the source's $INSBASE, and its contents are the source's model
    // space.
    Acad::ErrorStatus es = clone.NewBlock(blockName, source->getPointVar("$INSBASE"), 0, L"", blockId);
    if (es == Acad::eOk)
        es = clone.CloneContents(source->m_pModel, blockId.stub(), true);
    clone.Translate();
    return es;
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const std::wstring& sourceBlockName,
                                       const std::wstring& destinationBlockName, AcDbDatabase* source)
{
    blockId = AcDbObjectId();
    if (Acad::ErrorStatus es = CheckSource(source); es != Acad::eOk)
        return es;
    AcDbObjectId from = source->getRecordId(AcDb::kBlockTable, sourceBlockName);
    if (from.isNull())
        return Acad::eKeyNotFound;
    if (!getRecordId(AcDb::kBlockTable, destinationBlockName).isNull())
        return Acad::eDuplicateRecordName;
    // Kinds are checked against the named block's entities, not the source's model space.
    if (Acad::ErrorStatus es = CheckKinds(*source, from.stub()->Children(), m_strError); es != Acad::eOk)
        return es;
    AcDbIdMapping map;
    map.bind(source, this);
    AcDbDeepClone clone(*source, *this, map);
    Acad::ErrorStatus es = clone.CloneBlock(from.stub(), destinationBlockName, blockId);
    clone.Translate();
    return es;
}

Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d& xform, AcDbDatabase* source)
{
    if (Acad::ErrorStatus es = CheckSource(source); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = CheckKinds(*source, source->m_pModel->Children(), m_strError); es != Acad::eOk)
        return es;
    AcDbIdMapping map;
    map.bind(source, this);
    AcDbDeepClone clone(*source, *this, map);
    Acad::ErrorStatus es = clone.CloneContents(source->m_pModel, m_pModel, true);
    clone.Translate();
    // An identity matrix skips the pass over the copies.
    if (es != Acad::eOk || xform.isEqualTo(AcGeMatrix3d::kIdentity))
        return es;
    for (const AcDbIdPair& pair : map.pairs())
    {
        AcDbEntity* entity = nullptr;
        // Only primary pairs that open as entities are moved. The first failing transform, such as
        // a non-uniform scale of a circle, ends the loop, and entities before it stay moved.
        if (!pair.isPrimary() || acdbOpenObject(entity, pair.value(), AcDb::kForWrite) != Acad::eOk)
            continue;
        es = entity->transformBy(xform);
        entity->close();
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(std::unique_ptr<AcDbDatabase>& output, const std::vector<AcDbObjectId>& ids,
                                       const AcGePoint3d& base)
{
    output.reset();
    // Every id is checked before anything is created, so a bad id leaves output empty.
    for (const AcDbObjectId& id : ids)
    {
        if (id.isNull() || id.database() != this)
            return Acad::eWrongDatabase;
        if (id.isErased() || id.stub()->GetKind() != AcDbStub::kEntity)
            return Acad::eInvalidInput;
    }
    std::unique_ptr<AcDbDatabase> db;
    if (Acad::ErrorStatus es = NewLike(db); es != Acad::eOk)
        return es;
    db->setPointVar("$INSBASE", base);
    AcDbIdMapping map;
    map.bind(this, db.get());
    AcDbDeepClone clone(*this, *db, map);
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectId copy;
        // A failed copy returns with output still empty, and the partly filled database is
        // discarded with db.
        if (Acad::ErrorStatus es = clone.CloneEntity(id.stub(), db->m_pModel, true, copy); es != Acad::eOk)
            return es;
    }
    clone.Translate();
    output = std::move(db);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(std::unique_ptr<AcDbDatabase>& output, AcDbObjectId blockId)
{
    output.reset();
    AcDbBlockTableRecord* block = nullptr;
    // A null id gives eNullObjectId, and an id from another database gives eWrongDatabase.
    if (blockId.database() != this)
        return blockId.isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
    if (Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead); es != Acad::eOk)
        return es;
    // Only the origin is needed from the record, which is closed before cloning starts.
    AcGePoint3d origin = block->origin();
    block->close();
    std::unique_ptr<AcDbDatabase> db;
    if (Acad::ErrorStatus es = NewLike(db); es != Acad::eOk)
        return es;
    db->setPointVar("$INSBASE", origin);
    AcDbIdMapping map;
    map.bind(this, db.get());
    AcDbDeepClone clone(*this, *db, map);
    Acad::ErrorStatus es = clone.CloneContents(blockId.stub(), db->m_pModel, true);
    clone.Translate();
    if (es == Acad::eOk)
        output = std::move(db);
    return es;
}

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const std::vector<AcDbObjectId>& ids, AcDbObjectId owner,
                                                 AcDbIdMapping& idMap)
{
    AcDbDatabase* dest = owner.database();
    // The owner must be a live record of the block table of a non-empty destination.
    if (!dest || dest->isEmpty() || owner.isErased() || owner.stub()->GetOwner() != dest->tableStub(AcDb::kBlockTable))
        return Acad::eInvalidInput;
    for (const AcDbObjectId& id : ids)
        if (id.database() != this || id.isErased() || id.stub()->GetKind() != AcDbStub::kEntity)
            return id.database() != this ? Acad::eWrongDatabase : Acad::eInvalidInput;
    std::vector<AcDbStub*> entities;
    for (const AcDbObjectId& id : ids)
        entities.push_back(id.stub());
    // The destination checks the kinds with this database as source, and the refusal text is
    // written to this database's m_strError.
    if (Acad::ErrorStatus es = dest->CheckKinds(*this, entities, m_strError); es != Acad::eOk)
        return es;
    // A map that bind will not accept for this pair of databases gives eWrongDatabase.
    if (!idMap.bind(this, dest))
        return Acad::eWrongDatabase;
    AcDbDeepClone clone(*this, *dest, idMap);
    Acad::ErrorStatus es = Acad::eOk;
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectId copy;
        // The first failed copy stops the loop. Copies already made stay, and Translate still runs
        // before the error is returned.
        if ((es = clone.CloneEntity(id.stub(), owner.stub(), true, copy)) != Acad::eOk)
            break;
    }
    clone.Translate();
    return es;
}
