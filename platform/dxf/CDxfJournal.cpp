/*
 * Records a run of edits to one document so that it can be undone. Start snapshots the handle
 * counters, the modified flag and the point in the edit store where new bytes will go, then hooks
 * the journal into the document. Objects and sections then report first edits, creations and moves
 * to it. Revert replays the moves backwards, restores the saved tags and resets the counters.
 */
#include <dxf/CDxfJournal.h>

#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfSection.h>

#include <algorithm>

CDxfJournal::CDxfJournal(CDxfDocument& doc) : m_doc(doc) {}

CDxfJournal::~CDxfJournal()
{
    Stop();
}

void CDxfJournal::Start()
{
    // The header as it stands is what a revert comes back to.
    m_doc.SyncSeed();
    Clear();
    // The edit position is the index of the last block and the offset within it. IsNewEdit treats
    // bytes stored at or after that point as new in this run.
    m_nEditBlock = m_doc.m_edits.empty() ? 0 : m_doc.m_edits.size() - 1;
    m_nEditOffset = m_doc.m_edits.empty() ? 0 : m_doc.m_edits.back().size;
    m_nHandSeed = m_doc.m_nHandSeed;
    m_nMaxHandle = m_doc.m_nMaxHandle;
    m_nSeedTag = m_doc.m_nSeedTag;
    m_bModified = m_doc.m_bModified;
    m_doc.m_pJournal = this;
}

void CDxfJournal::Stop()
{
    if (m_doc.m_pJournal == this)
        m_doc.m_pJournal = nullptr;
    Clear();
}

void CDxfJournal::Clear()
{
    m_tags.clear();
    m_created.clear();
    m_moves.clear();
}

bool CDxfJournal::IsNewEdit(uint32_t pos) const
{
    size_t block = pos >> CDxfDocument::kEditOffsetBits;
    return block > m_nEditBlock || (block == m_nEditBlock && (pos & CDxfDocument::kEditOffsetMask) >= m_nEditOffset);
}

void CDxfJournal::BeforeEdit(CDxfObject& obj)
{
    // An object created during the run has no earlier tags to keep.
    if (m_created.count(&obj))
        return;
    // Only the first edit of an object saves its tags, so a revert returns to the state at Start.
    auto [it, first] = m_tags.try_emplace(&obj);
    if (first)
        it->second = {std::vector<CDxfTag>(obj.begin(), obj.end()), obj.m_bModified};
}

void CDxfJournal::Revert()
{
    if (m_doc.m_pJournal != this)
        return;
    // Taking the changes back is no change to record.
    m_doc.m_pJournal = nullptr;
    // Latest first: each object goes back beside the neighbour it had then.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it)
        if (it->placed)
            it->section->Remove(*it->obj);
        else
            it->section->Restore(*it->obj, it->next);
    for (auto& [obj, saved] : m_tags)
        obj->RestoreTags(saved.tags, saved.modified);
    m_doc.m_nHandSeed = m_nHandSeed;
    m_doc.m_nMaxHandle = m_nMaxHandle;
    m_doc.m_nSeedTag = m_nSeedTag;
    m_doc.m_bSeedPending = false;
    m_doc.m_bModified = m_bModified;
    // Restored tags and moved objects can change ownership, so the document recomputes owners, and
    // the change counter rises as for any change.
    m_doc.OwnersChanged();
    ++m_doc.m_nChanges;
    Clear();
}
