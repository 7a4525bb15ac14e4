/*
 * The constructor fills every profile field through Bindings and cuts XrefFile down to a title.
 * DoCommand gathers every external reference before changing anything. It keeps those that pass
 * the name or file rule and hands each to Apply, which picks the operation from XrefDo. Count and
 * Total cover the chosen references. ReferenceCount grows inside TransformReference, by one for
 * each block reference whose move, turn or scale was written.
 */
#include <commands/CBatXrefManger.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <base/CFilePath.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <framework/CAutoCADVar.h>
#include <framework/CMOTGeom.h>
#include <text/CINMatchingString.h>

#include <climits>
#include <sys/stat.h>

namespace
{
std::wstring DrawingPath()
{
    const AcApDocument* document = acDocManager->curDocument();
    return document ? document->fileName() : std::wstring();
}
}

CBatXrefManger::CBatXrefManger()
{
    SetCommandKey(kXrefProfile);
    ReadProfileBindings(*this, Bindings());
    // Read as a path but compared as a title: "/p/Frame.DWG" becomes "Frame", the same form
    // FileTitle gives each reference's path in IsSelected.
    XrefFile = FileTitle(XrefFile);
}

std::span<const CProfileBinding<CBatXrefManger>> CBatXrefManger::Bindings()
{
    using C = CBatXrefManger;
    static constexpr CProfileBinding<C> bindings[] = {
        {kXrefProfile.Field(L"XrefType"), &C::XrefType},
        {kXrefProfile.Field(L"XrefDo"), &C::XrefDo},
        {kXrefProfile.Field(L"XrefName"), &C::XrefName},
        {kXrefProfile.Field(L"XrefFile"), &C::XrefFile},
        {kXrefProfile.Field(L"NewFile"), &C::NewFile},
        {kXrefProfile.Field(L"RefNameOperator"), &C::RefNameOperator},
        {kXrefProfile.Field(L"RefFileOperator"), &C::RefFileOperator},
        {kXrefProfile.Field(L"MoveXref"), &C::MoveXref},
        {kXrefProfile.Field(L"RoateXref"), &C::RoateXref},
        {kXrefProfile.Field(L"ScaleXref"), &C::ScaleXref},
        {kXrefProfile.Field(L"MoveType"), &C::MoveType},
        {kXrefProfile.Field(L"RoateType"), &C::RoateType},
        {kXrefProfile.Field(L"ScaleType"), &C::ScaleType},
        {kXrefProfile.Field(L"MoveX"), &C::MoveX},
        {kXrefProfile.Field(L"MoveY"), &C::MoveY},
        {kXrefProfile.Field(L"MoveZ"), &C::MoveZ},
        {kXrefProfile.Field(L"ScaleX"), &C::ScaleX},
        {kXrefProfile.Field(L"ScaleY"), &C::ScaleY},
        {kXrefProfile.Field(L"ScaleZ"), &C::ScaleZ},
        {kXrefProfile.Field(L"RoateDirect"), &C::RoateDirect},
        {kXrefProfile.Field(L"RoateValue"), &C::RoateValue},
    };
    static_assert(CProfileBinding<C>::Covers(kXrefProfile, bindings));
    return bindings;
}

std::wstring CBatXrefManger::FileTitle(const std::wstring& path)
{
    // Both separators count, so "C:\dwg\A.Dwg" and "/dwg/A.Dwg" both give "A.Dwg". The suffix test
    // runs on an upper-cased copy, so ".Dwg" is cut too, while the title keeps its case.
    std::wstring title = CFilePath::GetFileNameAnySep(path);
    std::wstring upper = CStrUtil::Upper(title);
    if (upper.ends_with(L".DWG") || upper.ends_with(L".DXF"))
        title.resize(title.size() - 4);
    return title;
}

int CBatXrefManger::DoCommand()
{
    std::vector<Xref> xrefs;
    if (!CollectXrefs(xrefs))
        return 0;
    int count = 0;
    int total = 0;
    for (const Xref& xref : xrefs)
    {
        if (!IsSelected(xref))
            continue;
        // Total counts the chosen references, and Count only those Apply reports as changed.
        // Transform operations never raise Count and report through ReferenceCount instead.
        ++total;
        if (Apply(xref))
            ++count;
    }
    WriteResult(kXrefProfile.Field(L"Count"), count);
    WriteResult(kXrefProfile.Field(L"Total"), total);
    WriteResult(kXrefProfile.Field(L"ReferenceCount"), ReferenceCount);
    return 1;
}

bool CBatXrefManger::CollectXrefs(std::vector<Xref>& xrefs) const
{
    AcDbSymbolTable* table = nullptr;
    if (!m_pDb || m_pDb->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    auto it = table->newIterator();
    for (; it && !it->done(); it->step())
    {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        // The id, name and saved path are copied because each record is closed again at once;
        // later steps reopen it by id.
        if (block->isFromExternalReference())
            xrefs.push_back({it->objectId(), block->getName(), block->pathName()});
        block->close();
    }
    table->close();
    // A null iterator counts as failure even though the table itself was opened.
    return it != nullptr;
}

bool CBatXrefManger::IsSelected(const Xref& xref) const
{
    // Type 1 matches the reference name and type 2 the file title of the saved path, each with its
    // own operator. Any other type takes every reference.
    if (XrefType == 1)
        return CINMatchingString::IsMatch(xref.name, XrefName, 0, RefNameOperator) != 0;
    if (XrefType == 2)
        return CINMatchingString::IsMatch(FileTitle(xref.path), XrefFile, 0, RefFileOperator) != 0;
    return true;
}

bool CBatXrefManger::Apply(const Xref& xref)
{
    switch (XrefDo)
    {
    case 0:
    {
        // Operation 0 keeps only the file name. A saved path that already is just a name counts as
        // unchanged, so "A.dwg" is not stored again.
        std::wstring name = CFilePath::GetFileNameAnySep(xref.path);
        return name != xref.path && StorePath(xref.id, name);
    }
    case 1:
    {
        std::wstring path = xref.path;
        // Operation 1 makes the saved path relative to the drawing's file. A drawing without a
        // file name, or a saved path not starting with a separator, leaves the path as it is.
        return MakeRelativePath(path, DrawingPath()) && StorePath(xref.id, path);
    }
    case 2:
    case 4:
    case 3:
    {
        // Operations 2, 3 and 4 store NewFile; only 3 makes it relative to the drawing first.
        std::wstring path = NewPath(XrefDo == 3);
        return !path.empty() && StorePath(xref.id, path);
    }
    case 5:
    case 6:
        // The page names entry 5 bind and entry 6 insert, as AutoCAD's
        // BINDTYPE 0 and 1 do.
        return Bind(xref, XrefDo == 5 ? 0 : 1);
    case 7:
        return Detach(xref);
    default:
        // Any other value moves, turns or scales the block's references and returns false, so
        // Count is left alone.
        TransformReference(xref.id);
        return false;
    }
}

std::wstring CBatXrefManger::NewPath(bool relative) const
{
    if (NewFile.empty())
    {
        acutPrintf(L"没有给出新的参照文件，参照路径没有改变。\n");
        return L"";
    }
    // A reference loads from a regular file only: pointed at a FIFO, a device
    // or a folder it would stay unloaded for good. A file not there yet is
    // taken, as AutoCAD takes it. Known by its name, never opened.
    const std::wstring named =
        NewFile.front() == L'/' ? NewFile : CFilePath::Join(CFilePath::GetFolder(DrawingPath()), NewFile);
    struct stat st;
    // A NewFile starting with '/' is checked as it stands; any other is checked in the drawing's
    // folder. A failed stat, such as for no such file, lets the path through. The stored value is
    // NewFile as written.
    if (::stat(CFilePath::Native(named).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    {
        acutPrintf(L"“%s”不是图形文件，参照路径没有改变。\n", NewFile);
        return L"";
    }
    std::wstring path = NewFile;
    // Only for operation 3: when no relative form can be made, the path is refused rather than
    // stored absolute.
    if (relative && !MakeRelativePath(path, DrawingPath()))
        return L"";
    return path;
}

bool CBatXrefManger::StorePath(AcDbObjectId id, const std::wstring& path) const
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForWrite) != Acad::eOk)
        return false;
    // A failed open and a refused setPathName both count as no change.
    bool stored = block->setPathName(path) == Acad::eOk;
    block->close();
    return stored;
}

bool CBatXrefManger::Bind(const Xref& xref, short bindType) const
{
    // BindType is set before -XREF runs so that the command binds in the chosen mode. Success is
    // judged afterwards by reopening the record, not by the command's result.
    CAutoCADVar::SetShortVar(L"BindType", bindType);
    acedCommand({L"-XREF", L"B", xref.name});
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, xref.id, AcDb::kForRead) != Acad::eOk)
        return false;
    bool bound = !block->isFromExternalReference();
    block->close();
    return bound;
}

bool CBatXrefManger::Detach(const Xref& xref) const
{
    acedCommand({L"-XREF", L"D", xref.name});
    // The detach counts when the record's id is erased after -XREF has run.
    return xref.id.isErased();
}

BOOL CBatXrefManger::MakeRelativePath(std::wstring& target, const std::wstring& base)
{
    std::wstring to = target;
    std::wstring from = base;
    // The slashes are unified on copies, so target stays as given whenever FALSE comes back.
    CStrUtil::Replace(to, L'\\', L'/');
    CStrUtil::Replace(from, L'\\', L'/');
    if (!to.starts_with(L'/') || !from.starts_with(L'/'))
        return FALSE;
    size_t shared = 0;
    while (shared < to.size() && shared < from.size() && to[shared] == from[shared])
        ++shared;
    // The cut goes back to the last '/' inside the shared prefix, so a partly shared folder name
    // is not shared. Target "/a/bc/x.dwg" and base "/a/b/y.dwg" share 4 characters and are cut at
    // index 2, giving "../bc/x.dwg".
    size_t cut = to.rfind(L'/', shared == 0 ? 0 : shared - 1);
    std::wstring up;
    for (size_t i = cut + 1; i < from.size(); ++i)
        if (from[i] == L'/')
            up += L"../";
    target = up + to.substr(cut + 1);
    return TRUE;
}

int CBatXrefManger::TransformReference(AcDbObjectId blockId)
{
    // With no move, turn or scale asked for, nothing is opened.
    if (!MoveXref && !RoateXref && !ScaleXref)
        return 1;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return 0;
    std::vector<AcDbObjectId> references;
    // The ids are gathered and the block is closed before each reference is opened for writing.
    block->getBlockReferenceIds(references);
    block->close();
    // The count stops at INT_MAX instead of wrapping.
    for (const AcDbObjectId& id : references)
        if (TransformOne(id) && ReferenceCount < INT_MAX)
            ++ReferenceCount;
    return 1;
}

// Checked before anything changes: a scale the reference refuses (a zero
// factor) leaves it as it was, uncounted.
bool CBatXrefManger::TransformOne(AcDbObjectId referenceId) const
{
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForWrite) != Acad::eOk)
        return false;
    AcGePoint3d position = reference->position();
    AcGeScale3d scale = reference->scaleFactors();
    double rotation = reference->rotation();
    // All offsets and factors are parsed even when unused. MoveType 0 adds the offset to the
    // position; any other value places the reference at it.
    AcGePoint3d move(CNumText::ParseDouble(MoveX), CNumText::ParseDouble(MoveY), CNumText::ParseDouble(MoveZ));
    AcGeScale3d factors(CNumText::ParseDouble(ScaleX), CNumText::ParseDouble(ScaleY), CNumText::ParseDouble(ScaleZ));
    if (MoveXref)
        position = MoveType == 0 ? AcGePoint3d(position.x + move.x, position.y + move.y, position.z + move.z) : move;
    // ScaleType 0 multiplies the current factors and any other value replaces them. Factor 2 on a
    // reference scaled 0.5 gives 1 in the first case and 2 in the second.
    if (ScaleXref)
        scale = ScaleType == 0 ? AcGeScale3d(scale.sx * factors.sx, scale.sy * factors.sy, scale.sz * factors.sz)
                               : factors;
    if (RoateXref)
    {
        // RoateValue is in degrees. RoateDirect 0 turns the negative way, so 90 gives −π/2.
        // RoateType 0 adds the turn to the rotation; any other value replaces the rotation with
        // it.
        double angle = CMOTGeom::DegreeToRadian(CNumText::ParseDouble(RoateValue));
        double turn = RoateDirect == 0 ? -angle : angle;
        rotation = RoateType == 0 ? rotation + turn : turn;
    }
    // The three setters run only together, so no reference gets a new position while keeping its
    // old scale.
    bool accepted = scale.sx != 0 && scale.sy != 0 && scale.sz != 0;
    if (accepted)
    {
        reference->setPosition(position);
        reference->setScaleFactors(scale);
        reference->setRotation(rotation);
    }
    reference->close();
    return accepted;
}
