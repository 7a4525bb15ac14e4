#pragma once
#include <acdb/AcDbObjectId.h>

#include <string>
#include <vector>

class AcApDocument;
class AcDbDatabase;
class CHostContext;
struct CRenderRequest;

// EXPORT: a file name, whose extension chooses the format, then the objects.
// A drawing (.dxf, .dwg) is written as -WBLOCK writes one, with the base
// point 0,0,0; an attribute extract (.dxx) holds the references that have
// attributes; a picture (.wmf, .bmp, .eps) shows the objects as the view that
// ZOOM left shows them, on white; solids formats (.sat, .stl, .3ds) need
// solids, which a 2D drawing has none of, so no file is written. Every answer is read before
// anything is refused, so no answer is ever run as a command of its own.
class CHostExportCommand
{
public:
    virtual ~CHostExportCommand() = default;

    static void Register(CHostContext& host);

    enum Format
    {
        kUnknown,
        kDrawing,
        kSolids,
        kPicture,
        kAttributes
    };
    // The format a file name's extension (any case) asks for.
    static Format FormatOf(const std::wstring& path);

private:
    static void Export(CHostContext& host);
    // The picture of the selection as the view shows it.
    static void WritePicture(CHostContext& host, const AcApDocument& document, const std::vector<AcDbObjectId>& ids,
                             const std::wstring& path);
    // The references with attributes as an attribute extract.
    static void WriteAttributes(CHostContext& host, const AcDbDatabase& db, const std::vector<AcDbObjectId>& ids,
                                const std::wstring& path);
    // Kind and page size.
    static void PictureKind(const std::wstring& path, CRenderRequest& request);
};
