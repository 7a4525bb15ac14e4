#include <cadhost/CHostActiveView.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <dxf/CDxfObject.h>

#include <algorithm>

namespace
{
struct Fields
{
    size_t x;
    size_t y;
    size_t height;
    size_t aspect;

    bool IsComplete() const
    {
        return x != CDxfObject::npos && y != CDxfObject::npos && height != CDxfObject::npos;
    }
};

Fields Find(const CDxfObject& tags)
{
    return {tags.Find(12), tags.Find(22), tags.Find(40), tags.Find(41)};
}

AcDbObjectId ActiveRecord(const AcDbDatabase& db)
{
    return db.getRecordId(AcDb::kVportTable, L"*ACTIVE");
}
}

bool CHostActiveView::Read(const AcDbDatabase& db, AcGePoint3d& center, double& height)
{
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, ActiveRecord(db), AcDb::kForRead) != Acad::eOk)
        return false;
    const CDxfObject* tags = record->tags();
    Fields fields = Find(*tags);
    bool found = fields.IsComplete() && tags->GetReal(fields.height) > 0.0;
    if (found)
    {
        center = AcGePoint3d(tags->GetReal(fields.x), tags->GetReal(fields.y), 0.0);
        height = tags->GetReal(fields.height);
    }
    record->close();
    return found;
}

namespace
{
// Writers that leave out the centre or the height get them where AutoCAD
// writes them: the centre before the height, the height after the centre.
void AddMissing(CDxfObject& tags)
{
    if (tags.Find(12) == CDxfObject::npos)
    {
        size_t at = std::min(tags.Find(40), tags.GetXDataStart());
        tags.InsertTag(at, 12);
        tags.InsertTag(at + 1, 22);
    }
    if (tags.Find(40) == CDxfObject::npos)
        tags.InsertTag(tags.Find(22) + 1, 40);
    if (tags.Find(41) == CDxfObject::npos)
        tags.InsertTag(tags.Find(40) + 1, 41);
}

// Another program shows the stored height at the stored ratio, so the
// ratio goes with the height that was fitted for it.
bool WriteAspect(CDxfObject& tags, size_t at)
{
    return tags.GetReal(at) == CHostActiveView::kWindowAspect || tags.SetReal(at, CHostActiveView::kWindowAspect);
}
}

bool CHostActiveView::Write(AcDbDatabase& db, const AcGePoint3d& center, double height)
{
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, ActiveRecord(db), AcDb::kForWrite) != Acad::eOk)
        return false;
    const uint64_t before = db.ChangeCount();
    CDxfObject* tags = record->tags();
    AddMissing(*tags);
    Fields fields = Find(*tags);
    bool written = fields.IsComplete() && tags->SetReal(fields.x, center.x) && tags->SetReal(fields.y, center.y) &&
                   tags->SetReal(fields.height, height) && WriteAspect(*tags, fields.aspect);
    record->close();
    // Picks and windows keep their boxes across a zoom.
    db.AddViewChanges(db.ChangeCount() - before);
    return written;
}
