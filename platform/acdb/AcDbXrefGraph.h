#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/Acad.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class AcDbStub;

// The drawings a drawing's external references name, read when the drawing
// is opened. A reference's stored path may have been written on Windows: it
// is tried as stored (with '\' taken as '/', a relative path from the
// drawing's folder), then as its bare file name in the drawing's folder. A
// reference that finds no drawing, or whose drawing cannot be read or leads
// back to one that is being opened, stays an empty block and is reported;
// the drawing itself opens all the same.
class AcDbXrefGraph
{
public:
    AcDbXrefGraph() = default;
    AcDbXrefGraph(const AcDbXrefGraph&) = delete;
    AcDbXrefGraph& operator=(const AcDbXrefGraph&) = delete;
    ~AcDbXrefGraph();

    // above: the files being opened whose references led to db, outermost
    // first.
    void Resolve(AcDbDatabase& db, const std::vector<std::wstring>& above);
    // A reference block copied into db after it was read.
    void ResolveAdded(AcDbDatabase& db, AcDbStub* block);
    // A stored path relative to fromFolder, rewritten to name the same file
    // from toFolder (absolute when toFolder is empty), in the stored path's
    // separators; absolute paths, drive paths and paths whose folder is not
    // known stay as stored.
    static std::wstring Rebase(const std::wstring& stored, const std::wstring& fromFolder,
                               const std::wstring& toFolder);
    void Clear();

    // What acdbBindXrefs, acdbDetachXref and acdbReloadXrefs do.
    static Acad::ErrorStatus Bind(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids, bool insertBind);
    static Acad::ErrorStatus Detach(AcDbDatabase& db, AcDbObjectId id);
    static Acad::ErrorStatus Reload(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids);

    AcDb::XrefStatus Status(const AcDbStub* block) const;
    AcDbDatabase* Database(const AcDbStub* block) const;
    // One line per reference that did not resolve, nested ones included.
    const std::vector<std::wstring>& Report() const { return m_report; }

private:
    struct Entry
    {
        AcDb::XrefStatus status = AcDb::kXrfNotAnXref;
        std::unique_ptr<AcDbDatabase> db;
        std::wstring why;   // why it is not loaded, as the report says it
    };

    void ResolveOne(AcDbDatabase& db, AcDbStub* block, const std::vector<std::wstring>& chain);
    void Drop(const AcDbStub* block) { m_entries.erase(block); }
    static Acad::ErrorStatus CheckReference(AcDbDatabase& db, AcDbObjectId id, std::wstring& why);
    static Acad::ErrorStatus CheckBindable(AcDbDatabase& host, const AcDbDatabase& db, AcDbStub* block,
                                           std::wstring& why);
    static Acad::ErrorStatus BindOne(AcDbDatabase& db, AcDbStub* block, bool insertBind);
    static Acad::ErrorStatus CheckDetachable(AcDbDatabase& db, AcDbStub* block, std::vector<AcDbObjectId>& references);
    static Acad::ErrorStatus CheckAll(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids,
                                      std::vector<AcDbStub*>& blocks);
    static std::vector<std::wstring> Candidates(const std::wstring& stored, const std::wstring& folder);
    static std::wstring Canonical(const std::wstring& path);
    static std::wstring Chain(const std::vector<std::wstring>& chain, const std::wstring& last);

    std::unordered_map<const AcDbStub*, Entry> m_entries;
    std::vector<std::wstring> m_report;
};

// External references of a drawing changed as AutoCAD's functions of these
// names do. Each checks every reference first and changes nothing when one
// cannot be done; db->lastErrorText() then says why.
//
// Bind: each reference's own block (name and handle stay) holds copies of
// its drawing's model space and is a reference no more; nested references
// become blocks too. What the copies use is named "<reference>$<n>$<name>",
// or as inserting names it with insertBind (see AcDbDeepClone). Refused
// when a reference or one nested in it is not loaded, when a reference is
// only nested in another one, or when this drawing's version cannot hold
// the copies.
Acad::ErrorStatus acdbBindXrefs(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, bool insertBind);
// Detach: every reference (INSERT) of it in every space and block, on
// locked layers too, its block and the records that came with it go;
// groups lose those members.
Acad::ErrorStatus acdbDetachXref(AcDbDatabase* db, AcDbObjectId id);
// Reload: each reference's drawing is read again from its stored path.
Acad::ErrorStatus acdbReloadXrefs(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids);
