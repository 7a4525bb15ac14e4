/*
 * Finds, loads and edits the drawings that a drawing's external-reference blocks name. Resolve
 * walks the block table, and for each reference block ResolveOne tries candidate paths. It refuses
 * a file already on the chain of drawings being opened, reads any other file into its own
 * database, and records the outcome as an Entry keyed by the block's stub. Report lines are added
 * for failures and for the nested drawing's own report. Bind, Detach and Reload first validate
 * every requested id through CheckAll and then act on the deduplicated stubs. Bind runs its copies
 * under the object store's journal, so one failure reverts them all.
 */
#include <acdb/AcDbXrefGraph.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDeepClone.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

AcDbXrefGraph::~AcDbXrefGraph() = default;

void AcDbXrefGraph::Clear()
{
    m_entries.clear();
    m_report.clear();
}

void AcDbXrefGraph::Resolve(AcDbDatabase& db, const std::vector<std::wstring>& above)
{
    // Resolving starts from empty, so a reference no longer in the table keeps no entry or report
    // line.
    Clear();
    AcDbStub* table = db.tableStub(AcDb::kBlockTable);
    if (!table)
        return;
    // This drawing's canonical path joins the chain, so a reference that leads back to it,
    // directly or further down, is caught as a cycle.
    std::vector<std::wstring> chain = above;
    chain.push_back(Canonical(db.filename()));
    for (AcDbStub* record : table->Children())
    {
        auto* block = dynamic_cast<AcDbBlockTableRecord*>(record->GetObject());
        // Erased records and blocks that are not external references get no entry, so Status
        // reports them as kXrfNotAnXref.
        if (!record->IsErased() && block && block->isFromExternalReference())
            ResolveOne(db, record, chain);
    }
}

void AcDbXrefGraph::ResolveAdded(AcDbDatabase& db, AcDbStub* block)
{
    // Unlike Resolve, nothing is cleared first: other blocks keep their entries and the report
    // keeps growing. The chain holds only this drawing.
    ResolveOne(db, block, {Canonical(db.filename())});
}

std::wstring AcDbXrefGraph::Rebase(const std::wstring& stored, const std::wstring& fromFolder,
                                   const std::wstring& toFolder)
{
    std::wstring path = stored;
    CStrUtil::Replace(path, L'\\', L'/');
    // Backslashes become '/' first, so a stored "a\b.dwg" counts as relative just like "a/b.dwg",
    // and anything with ':' second is a drive path.
    bool drive = path.size() > 1 && path[1] == L':';
    if (path.empty() || drive || path.front() == L'/' || fromFolder.empty())
        return stored;
    // Example: stored "..\x\r.dwg" with fromFolder /p/a and toFolder /p/b. The file is /p/x/r.dwg,
    // which relative to /p/b is ../x/r.dwg, and it comes back as "..\x\r.dwg" because the stored
    // path used only backslashes.
    std::filesystem::path file =
        (std::filesystem::path(CFilePath::Native(fromFolder)) / CFilePath::Native(path)).lexically_normal();
    std::filesystem::path rebased = file;
    if (!toFolder.empty())
        rebased = file.lexically_relative(std::filesystem::path(CFilePath::Native(toFolder)).lexically_normal());
    // lexically_relative returns an empty path when no relative path exists, for instance across
    // different roots; the absolute normalized path is kept then.
    std::wstring result = CFilePath::FromNative((rebased.empty() ? file : rebased).string());
    // A path written on Windows keeps its separators.
    if (stored.find(L'\\') != std::wstring::npos && stored.find(L'/') == std::wstring::npos)
        CStrUtil::Replace(result, L'/', L'\\');
    return result;
}

std::wstring AcDbXrefGraph::Canonical(const std::wstring& path)
{
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and normalizes the rest. On a
    // filesystem error the text is returned unchanged, so the cycle check then compares raw paths.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(CFilePath::Native(path), error);
    return error ? path : CFilePath::FromNative(canonical.string());
}

std::vector<std::wstring> AcDbXrefGraph::Candidates(const std::wstring& stored, const std::wstring& folder)
{
    std::wstring path = stored;
    CStrUtil::Replace(path, L'\\', L'/');
    std::vector<std::wstring> candidates;
    // A drive letter names nothing here; its file name may still be found.
    bool drive = path.size() > 1 && path[1] == L':';
    // A relative path starts from the drawing's folder; without one (a
    // drawing read from memory) only an absolute path names a file.
    if (!path.empty() && !drive && (path.front() == L'/' || !folder.empty()))
        candidates.push_back(path.front() == L'/' ? path : CFilePath::Join(folder, path));
    // The bare-name candidate comes second, so the stored location wins when both exist. For
    // stored "C:\dwg\part.dwg" and folder /d, only /d/part.dwg is tried.
    std::wstring name = CFilePath::GetFileNameAnySep(stored);
    if (!name.empty() && !folder.empty())
        candidates.push_back(CFilePath::Join(folder, name));
    return candidates;
}

std::wstring AcDbXrefGraph::Chain(const std::vector<std::wstring>& chain, const std::wstring& last)
{
    // For chain {/a.dwg, /b.dwg} and last /a.dwg the text is "/a.dwg -> /b.dwg -> /a.dwg".
    std::wstring text;
    for (const std::wstring& file : chain)
        text += file + L" -> ";
    return text + last;
}

void AcDbXrefGraph::ResolveOne(AcDbDatabase& db, AcDbStub* block, const std::vector<std::wstring>& chain)
{
    auto* record = static_cast<AcDbBlockTableRecord*>(block->GetObject());
    std::wstring name = record->getName();
    std::wstring stored = record->pathName();
    // operator[] creates the entry when there is none. The status starts as not found, so each
    // early return below leaves a failure status in place.
    Entry& entry = m_entries[block];
    entry.status = AcDb::kXrfFileNotFound;
    std::wstring found;
    // The first candidate that exists as a file, not a folder, wins. It is canonicalized so that
    // it compares with the chain's canonical paths.
    for (const std::wstring& candidate : Candidates(stored, CFilePath::GetFolder(db.filename())))
        if (CFilePath::Exists(candidate) && !CFilePath::IsFolder(candidate))
        {
            found = Canonical(candidate);
            break;
        }
    if (found.empty())
    {
        entry.why = L"no drawing at " + stored;
        m_report.push_back(L"external reference " + name + L": " + entry.why);
        return;
    }
    // A found file already on the chain leads back to a drawing still being opened, and reading it
    // would recurse without end.
    if (std::find(chain.begin(), chain.end(), found) != chain.end())
    {
        entry.status = AcDb::kXrfUnresolved;
        entry.why = L"reference cycle " + Chain(chain, found);
        m_report.push_back(L"external reference " + name + L": " + entry.why);
        return;
    }
    auto xref = std::make_unique<AcDbDatabase>();
    // The nested database is read with the chain, so its own references continue the cycle check.
    // Its report lines are then copied in below, behind this reference's name.
    if (xref->ReadXref(found, chain) != Acad::eOk)
    {
        entry.status = AcDb::kXrfUnresolved;
        entry.why = xref->lastErrorText();
        m_report.push_back(L"external reference " + name + L": " + entry.why);
        return;
    }
    for (const std::wstring& line : xref->xrefReport())
        m_report.push_back(L"external reference " + name + L" -> " + line);
    entry.status = AcDb::kXrfResolved;
    // The entry owns the nested database, which lives until the entry is replaced, dropped or
    // cleared.
    entry.db = std::move(xref);
}

AcDb::XrefStatus AcDbXrefGraph::Status(const AcDbStub* block) const
{
    auto it = m_entries.find(block);
    return it == m_entries.end() ? AcDb::kXrfNotAnXref : it->second.status;
}

AcDbDatabase* AcDbXrefGraph::Database(const AcDbStub* block) const
{
    auto it = m_entries.find(block);
    return it == m_entries.end() ? nullptr : it->second.db.get();
}

Acad::ErrorStatus AcDbXrefGraph::CheckReference(AcDbDatabase& db, AcDbObjectId id, std::wstring& why)
{
    // A null id reports eNullObjectId; an id belonging to any other database reports
    // eWrongDatabase.
    if (id.database() != &db)
        return id.isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
    AcDbBlockTableRecord* block = nullptr;
    // Opening for write confirms the block can be changed. Both flags and the name are read and
    // the block is closed before the checks below return.
    if (Acad::ErrorStatus es = acdbOpenObject(block, id, AcDb::kForWrite); es != Acad::eOk)
    {
        why = L"the block cannot be opened for writing";
        return es;
    }
    std::wstring name = block->getName();
    bool xref = block->isFromExternalReference();
    bool nested = block->isDependent();
    block->close();
    if (!xref)
    {
        why = name + L" is not an external reference";
        return Acad::eNotThatKindOfClass;
    }
    if (nested)
    {
        why = name + L" is nested in another external reference; change that one";
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrefGraph::CheckBindable(AcDbDatabase& host, const AcDbDatabase& db, AcDbStub* block,
                                               std::wstring& why)
{
    // The check is recursive. For the host, db is the host and block its reference. For a nested
    // reference, db is the outer reference's own database, whose m_xrefs holds the nested entries.
    std::wstring name = static_cast<AcDbBlockTableRecord*>(block->GetObject())->getName();
    AcDbDatabase* xref = db.m_xrefs.Database(block);
    if (!xref)
    {
        auto entry = db.m_xrefs.m_entries.find(block);
        const std::wstring reason = entry == db.m_xrefs.m_entries.end() ? L"" : entry->second.why;
        // The entry's reason, when it has one, follows in parentheses, as in "external reference R
        // is not loaded (no drawing at r.dwg)".
        why = L"external reference " + name + L" is not loaded" + (reason.empty() ? L"" : L" (" + reason + L")");
        return Acad::eFileAccessErr;
    }
    // The host's CheckKinds gets the reference database's model-space children; a refusal comes
    // back with the reference's name in front. Nested references are then checked depth first, and
    // the first refusal is returned.
    if (Acad::ErrorStatus es = host.CheckKinds(*xref, xref->m_pModel->Children(), why); es != Acad::eOk)
    {
        why = L"external reference " + name + L": " + why;
        return es;
    }
    for (AcDbStub* record : xref->tableStub(AcDb::kBlockTable)->Children())
    {
        auto* nested = dynamic_cast<AcDbBlockTableRecord*>(record->GetObject());
        if (record->IsErased() || !nested || !nested->isFromExternalReference())
            continue;
        if (Acad::ErrorStatus es = CheckBindable(host, *xref, record, why); es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrefGraph::CheckAll(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids,
                                          std::vector<AcDbStub*>& blocks)
{
    // The error text is cleared first, so success leaves none. On failure it holds the first
    // failing id's reason, and later ids are not checked.
    db.m_strError.clear();
    blocks.clear();
    for (const AcDbObjectId& id : ids)
    {
        if (Acad::ErrorStatus es = CheckReference(db, id, db.m_strError); es != Acad::eOk)
            return es;
        // Duplicate ids collapse to one stub, kept in the order first given.
        if (std::find(blocks.begin(), blocks.end(), id.stub()) == blocks.end())
            blocks.push_back(id.stub());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrefGraph::Bind(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids, bool insertBind)
{
    std::vector<AcDbStub*> blocks;
    if (Acad::ErrorStatus es = CheckAll(db, ids, blocks); es != Acad::eOk)
        return es;
    // Every block, with its nested references, is checked before anything is copied, so a refusal
    // here leaves the drawing untouched.
    for (AcDbStub* block : blocks)
        if (Acad::ErrorStatus es = CheckBindable(db, db, block, db.m_strError); es != Acad::eOk)
            return es;
    // Whatever fails inside a copy that no check foresaw takes back the
    // references bound before it too.
    AcDbObjectStore& store = db.objectStore();
    store.StartJournal();
    try
    {
        for (AcDbStub* block : blocks)
            if (Acad::ErrorStatus es = BindOne(db, block, insertBind); es != Acad::eOk)
            {
                // Reverting undoes every block bound so far, not just this one. The name is read
                // afterwards, from the restored record.
                store.RevertJournal();
                db.m_strError = static_cast<AcDbBlockTableRecord*>(block->GetObject())->getName() +
                                L" could not be bound; the drawing is as it was";
                return es;
            }
    }
    catch (...)
    {
        // A copy the memory or the edit store could not take: no half-bound
        // drawing, and no journal left running under later edits.
        store.RevertJournal();
        throw;
    }
    store.StopJournal();
    // Entries are dropped only after every block is bound and the journal is stopped, so a failed
    // bind keeps each reference's loaded drawing.
    for (AcDbStub* block : blocks)
        db.m_xrefs.Drop(block);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrefGraph::BindOne(AcDbDatabase& db, AcDbStub* block, bool insertBind)
{
    AcDbDatabase* xref = db.m_xrefs.Database(block);
    AcDbIdMapping map;
    // CheckBindable has already made sure the entry holds a database. The map is set up to bind
    // from that database into db before the clone copies.
    map.bind(xref, &db);
    AcDbDeepClone clone(*xref, db, map);
    clone.SetBinding(static_cast<AcDbBlockTableRecord*>(block->GetObject())->getName(), insertBind);
    return clone.BindXref(block);
}

Acad::ErrorStatus AcDbXrefGraph::Detach(AcDbDatabase& db, AcDbObjectId id)
{
    std::vector<AcDbStub*> blocks;
    // CheckAll on the single id confirms it names a reference block of db that is not nested in
    // another reference.
    if (Acad::ErrorStatus es = CheckAll(db, {id}, blocks); es != Acad::eOk)
        return es;
    AcDbObjectStore& store = db.objectStore();
    std::vector<AcDbObjectId> references;
    // Nothing is erased until every reference and the block itself have passed the erase checks.
    if (Acad::ErrorStatus es = CheckDetachable(db, id.stub(), references); es != Acad::eOk)
        return es;
    for (const AcDbObjectId& reference : references)
        store.Erase(reference.stub());
    // The name is read before the block is erased, because the record prefix below needs it.
    std::wstring name = static_cast<AcDbBlockTableRecord*>(id.stub()->GetObject())->getName();
    // Checked above with its references gone, which is all that changed.
    Acad::ErrorStatus es = store.Erase(id.stub());
    db.m_xrefs.Drop(id.stub());
    // What came with the reference; a record the drawing still uses stays.
    std::wstring prefix = CStrUtil::Upper(name + L"|");
    for (int k = 0; k < AcDb::kTableCount; ++k)
        if (AcDbStub* table = db.tableStub(static_cast<AcDb::TableKind>(k)))
            for (AcDbStub* record : std::vector<AcDbStub*>(table->Children()))
                if (!record->IsErased() && record->GetKind() == AcDbStub::kRecord &&
                    CStrUtil::Upper(static_cast<AcDbSymbolTableRecord*>(record->GetObject())->getName())
                        .starts_with(prefix))
                    store.Erase(record);
    return es;
}

// Every reference can go and, once they have, the block too: anything else
// that uses the block (a dimension style's arrow, the header's, a table
// cell) refuses the detach before anything changes.
Acad::ErrorStatus AcDbXrefGraph::CheckDetachable(AcDbDatabase& db, AcDbStub* block,
                                                 std::vector<AcDbObjectId>& references)
{
    AcDbObjectStore& store = db.objectStore();
    // The references found to the block are collected into the caller's vector, which Detach then
    // erases.
    store.FindReferences(block, references);
    std::unordered_set<const AcDbStub*> going;
    for (const AcDbObjectId& reference : references)
    {
        // Each reference must be erasable on its own, with nothing else counted as going.
        if (Acad::ErrorStatus es = store.EraseRefusal(reference.stub(), {}); es != Acad::eOk)
        {
            db.m_strError = L"a reference of the block cannot be erased";
            return es;
        }
        going.insert(reference.stub());
    }
    // The block is checked with its references counted as going, so only its other users can
    // refuse it.
    if (Acad::ErrorStatus es = store.EraseRefusal(block, going); es != Acad::eOk)
    {
        db.m_strError = static_cast<AcDbBlockTableRecord*>(block->GetObject())->getName() +
                        L" is used by more than its references and cannot be erased";
        return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrefGraph::Reload(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids)
{
    std::vector<AcDbStub*> blocks;
    if (Acad::ErrorStatus es = CheckAll(db, ids, blocks); es != Acad::eOk)
        return es;
    // Each block is read again whether or not it loaded before. A drawing that fails to load still
    // yields eOk here; Status and Report carry the outcome.
    for (AcDbStub* block : blocks)
        db.m_xrefs.ResolveAdded(db, block);
    return Acad::eOk;
}

Acad::ErrorStatus acdbBindXrefs(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, bool insertBind)
{
    // A null database gives eNoDatabase and changes nothing.
    return db ? AcDbXrefGraph::Bind(*db, ids, insertBind) : Acad::eNoDatabase;
}

Acad::ErrorStatus acdbDetachXref(AcDbDatabase* db, AcDbObjectId id)
{
    return db ? AcDbXrefGraph::Detach(*db, id) : Acad::eNoDatabase;
}

Acad::ErrorStatus acdbReloadXrefs(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids)
{
    return db ? AcDbXrefGraph::Reload(*db, ids) : Acad::eNoDatabase;
}
