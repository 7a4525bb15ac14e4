#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/BaseTypes.h>
#include <framework/CMOTCmdBase.h>
#include <shared/XrefProfile.h>

#include <span>
#include <string>
#include <vector>

// QUT_WBCZGL: picks the drawing's external references (all, or those whose
// reference name or file title matches a text rule) and strips, relativises
// or replaces their saved paths, binds or detaches them through the host's
// -XREF, or moves, rotates and scales their references. It counts what was
// done, not what was tried: a path stored, a reference that is no longer an
// external one after the bind, one that is gone after the detach, a
// reference whose change was accepted.
class CBatXrefManger : public CMOTCmdBase
{
public:
    CBatXrefManger();
    ~CBatXrefManger() override = default;

    // 1, or 0 when the block table cannot be read (nothing written then).
    int DoCommand();
    // TRUE when target was rewritten relative to base ("../" once for every
    // folder of base below the folder both share); both must be absolute
    // POSIX paths, a Windows drive path being another drive, else FALSE and
    // target stays. Paths split at '\' and '/'; the result uses '/'.
    static BOOL MakeRelativePath(std::wstring& target, const std::wstring& base);
    // Moves, rotates and scales the references of the block; 1, or 0 when
    // the block cannot be opened.
    int TransformReference(AcDbObjectId blockId);

    // The file name of a path without its folder (either separator) and
    // without a final ".dwg" or ".dxf" (case aside).
    static std::wstring FileTitle(const std::wstring& path);

    static std::span<const CProfileBinding<CBatXrefManger>> Bindings();

private:
    struct Xref
    {
        AcDbObjectId id;
        std::wstring name;
        std::wstring path;
    };

    // Every external reference, gathered first so that no table is open
    // while the host's -XREF changes the drawing.
    bool CollectXrefs(std::vector<Xref>& xrefs) const;
    bool IsSelected(const Xref& xref) const;
    // Whether the operation changed the reference.
    bool Apply(const Xref& xref);
    bool StorePath(AcDbObjectId id, const std::wstring& path) const;
    bool Bind(const Xref& xref, short bindType) const;
    bool Detach(const Xref& xref) const;
    // The new path of operations 2 to 4, or empty (and why on the command line).
    std::wstring NewPath(bool relative) const;
    bool TransformOne(AcDbObjectId referenceId) const;

    int XrefType = 0;
    int XrefDo = 0;
    std::wstring XrefName;
    std::wstring XrefFile;
    std::wstring NewFile;
    int RefNameOperator = 0;
    int RefFileOperator = 0;
    int MoveXref = 0;
    int RoateXref = 0;
    int ScaleXref = 0;
    int MoveType = 0;
    int RoateType = 0;
    int ScaleType = 0;
    std::wstring MoveX, MoveY, MoveZ;
    std::wstring ScaleX, ScaleY, ScaleZ;
    int RoateDirect = 0;
    std::wstring RoateValue;
    int ReferenceCount = 0;
};
