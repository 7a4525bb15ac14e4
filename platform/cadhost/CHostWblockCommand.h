#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <memory>
#include <string>
#include <vector>

class AcApDocument;
class AcDbDatabase;
class CHostContext;

// -WBLOCK: a file name (".dxf" added unless it ends in .dxf or .dwg), Enter
// for a new drawing, the base point and the objects; they go to a new
// drawing and stay in the source. Every answer is read before anything is
// refused, so no answer is ever run as a command of its own.
class CHostWblockCommand
{
public:
    virtual ~CHostWblockCommand() = default;

    static void Register(CHostContext& host);
    // The name a file name answer stands for.
    static std::wstring DrawingFileName(const std::wstring& answer);
    // Writes the entities to a new drawing at path: paper space entities
    // become model space ones, viewports stay behind, the new drawing's view
    // and extents fit what it holds and a relative reference path still
    // finds its drawing from the new folder. The command line says why when
    // false.
    static bool WriteDrawing(CHostContext& host, AcDbDatabase& source, const std::vector<AcDbObjectId>& ids,
                             const AcGePoint3d& base, const std::wstring& path);
    // The answers to a selection, Enter ending it; false when nobody answered.
    static bool AskObjects(CHostContext& host, std::vector<AcDbObjectId>& ids);

private:
    static void Wblock(CHostContext& host);
    static std::vector<AcDbObjectId> WithoutViewports(const std::vector<AcDbObjectId>& ids);
    static void FitContents(AcDbDatabase& output);
    static void RebaseReferences(const AcDbDatabase& source, AcDbDatabase& output, const std::wstring& path);
};
