#include <acdb/AcDbXrefGraph.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbStub.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <filesystem>

AcDbXrefGraph::~AcDbXrefGraph() = default;

void AcDbXrefGraph::Clear()
{
    m_entries.clear();
    m_report.clear();
}

void AcDbXrefGraph::Resolve(AcDbDatabase& db, const std::vector<std::wstring>& above)
{
    Clear();
    AcDbStub* table = db.tableStub(AcDb::kBlockTable);
    if (!table)
        return;
    std::vector<std::wstring> chain = above;
    chain.push_back(Canonical(db.filename()));
    for (AcDbStub* record : table->Children())
    {
        auto* block = dynamic_cast<AcDbBlockTableRecord*>(record->GetObject());
        if (!record->IsErased() && block && block->isFromExternalReference())
            ResolveOne(db, record, chain);
    }
}

void AcDbXrefGraph::ResolveAdded(AcDbDatabase& db, AcDbStub* block)
{
    ResolveOne(db, block, {Canonical(db.filename())});
}

std::wstring AcDbXrefGraph::Rebase(const std::wstring& stored, const std::wstring& fromFolder,
                                   const std::wstring& toFolder)
{
    std::wstring path = stored;
    CStrUtil::Replace(path, L'\\', L'/');
    bool drive = path.size() > 1 && path[1] == L':';
    if (path.empty() || drive || path.front() == L'/' || fromFolder.empty())
        return stored;
    std::filesystem::path file =
        (std::filesystem::path(CFilePath::Native(fromFolder)) / CFilePath::Native(path)).lexically_normal();
    std::filesystem::path rebased = file;
    if (!toFolder.empty())
        rebased = file.lexically_relative(std::filesystem::path(CFilePath::Native(toFolder)).lexically_normal());
    std::wstring result = CFilePath::FromNative((rebased.empty() ? file : rebased).string());
    // A path written on Windows keeps its separators.
    if (stored.find(L'\\') != std::wstring::npos && stored.find(L'/') == std::wstring::npos)
        CStrUtil::Replace(result, L'/', L'\\');
    return result;
}

std::wstring AcDbXrefGraph::Canonical(const std::wstring& path)
{
    std::error_code error;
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
    std::wstring name = CFilePath::GetFileNameAnySep(stored);
    if (!name.empty() && !folder.empty())
        candidates.push_back(CFilePath::Join(folder, name));
    return candidates;
}

std::wstring AcDbXrefGraph::Chain(const std::vector<std::wstring>& chain, const std::wstring& last)
{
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
    Entry& entry = m_entries[block];
    entry.status = AcDb::kXrfFileNotFound;
    std::wstring found;
    for (const std::wstring& candidate : Candidates(stored, CFilePath::GetFolder(db.filename())))
        if (CFilePath::Exists(candidate) && !CFilePath::IsFolder(candidate))
        {
            found = Canonical(candidate);
            break;
        }
    if (found.empty())
    {
        m_report.push_back(L"external reference " + name + L": no drawing at " + stored);
        return;
    }
    if (std::find(chain.begin(), chain.end(), found) != chain.end())
    {
        entry.status = AcDb::kXrfUnresolved;
        m_report.push_back(L"external reference " + name + L": reference cycle " + Chain(chain, found));
        return;
    }
    auto xref = std::make_unique<AcDbDatabase>();
    if (xref->ReadXref(found, chain) != Acad::eOk)
    {
        entry.status = AcDb::kXrfUnresolved;
        m_report.push_back(L"external reference " + name + L": " + xref->lastErrorText());
        return;
    }
    for (const std::wstring& line : xref->xrefReport())
        m_report.push_back(L"external reference " + name + L" -> " + line);
    entry.status = AcDb::kXrfResolved;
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
