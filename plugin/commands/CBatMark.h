#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <framework/BatFrameBase.h>
#include <shared/MarkProfile.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

class AcDbDatabase;

// QUT_PLCLQM: up to three signature drawings (designer, checker, approver)
// defined as blocks "QEXMARK_<n>" of the open drawing, one reference of each
// centred on a point relative to a corner of every frame, after clearing the
// signatures of earlier runs. Everything that can fail (the signature files,
// the layer) is checked before the drawing changes.
class CBatMark : public BatFrameBase
{
public:
    CBatMark();
    ~CBatMark() override;

    // TRUE when every frame was walked; FALSE when nothing was done.
    BOOL DoCommand();

    // The first "QEXMARK_<n>" from 0 the block table lacks; empty when the
    // table cannot be read.
    std::wstring GetNewMarkName();
    // The signature drawing, read before, as a block of the given name.
    BOOL InsertMarkBlock(AcDbDatabase& source, const std::wstring& blockName);
    // The block's own entities (not those of nested blocks) to ByBlock.
    void SetMarkBlockColor(const std::wstring& blockName);
    // References of earlier signature blocks erased (ClearRef), blocks no
    // reference is left to purged (ClearBlock).
    void ClearOldMarks();
    // A name as the host's purge reads it literally: every wildcard
    // character escaped.
    static std::wstring EscapeWildcards(const std::wstring& name);

    int PosType = 0;
    std::wstring TextHeigh;
    std::wstring SX;
    std::wstring SY;
    std::wstring SA;
    std::wstring FX;
    std::wstring FY;
    std::wstring FA;
    std::wstring HX;
    std::wstring HY;
    std::wstring HA;
    std::wstring SFileName;
    std::wstring FFileName;
    std::wstring HFileName;
    std::wstring MarkLayer;
    int HasMarkColor = 0;
    int HasMarkLayer = 0;
    int MarkColor = 0;
    int EditBlockColor = 0;
    int ClearBlock = 0;
    int ClearRef = 0;

    int MarkError = 0;
    int FrameCount = 0;
    int DelRefCount = 0;
    int DelBlkCount = 0;

    static std::span<const CProfileBinding<CBatMark>> Bindings();

private:
    // One signature to place: its drawing, read at the start, and where.
    struct Mark
    {
        std::wstring file;
        double x = 0.0;
        double y = 0.0;
        double angle = 0.0;   // radians
        std::unique_ptr<AcDbDatabase> source;
        AcDbObjectId block;
    };

    // The signatures whose file is set and whose numbers are finite, each
    // drawing read with its extent; false when one cannot be.
    bool ReadMarks();
    static bool ReadMarkFile(const std::wstring& file, std::unique_ptr<AcDbDatabase>& source);
    bool IsMarkLayerUsable();
    bool DefineMarks();
    // Every signature placed in frame k of the current layout; whether one
    // was.
    bool SignFrame(size_t k);
    bool PlaceMark(const Mark& mark, const AcGePoint3d& target);
    // The references of one earlier signature block erased or counted as
    // remaining.
    int ClearReferences(AcDbObjectId blockId);
    bool PurgeBlock(const std::wstring& name);
    std::vector<std::wstring> OldMarkNames() const;

    std::vector<Mark> m_marks;
};
