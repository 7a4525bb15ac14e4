/*
 * Implements EXPORT. Export reads a file name and a selection, resolves the path and lets
 * FormatOf's table choose the writer by extension. Drawings go through
 * CHostWblockCommand::WriteDrawing. Pictures go through WritePicture, which sizes the page with
 * PictureKind and renders the view window found by CHostZoomCommand. Attribute extracts go through
 * WriteAttributes and CHostDxxFile, and solids or unknown formats only print a message.
 */
#include <cadhost/CHostExportCommand.h>

#include <acdb/AcDbDatabase.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostDxxFile.h>
#include <cadhost/CHostOutputFile.h>
#include <cadhost/CHostPictureFile.h>
#include <cadhost/CHostWblockCommand.h>
#include <cadhost/CHostZoomCommand.h>
#include <render/CRenderEngine.h>
#include <cadhost/resbuf.h>
#include <base/CStrUtil.h>

void CHostExportCommand::Register(CHostContext& host)
{
    // The command keeps a reference to host, so host must outlive this command stack entry.
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"EXPORT", L"EXPORT", 0, [&host] { Export(host); });
}

CHostExportCommand::Format CHostExportCommand::FormatOf(const std::wstring& path)
{
    const struct
    {
        const wchar_t* extension;
        Format format;
    } formats[] = {
        {L".DXF", kDrawing}, {L".DWG", kDrawing}, {L".SAT", kSolids},  {L".STL", kSolids},
        {L".3DS", kSolids},  {L".WMF", kPicture}, {L".EPS", kPicture}, {L".BMP", kPicture},
        {L".DXX", kAttributes},
    };
    // The comparison is upper-cased, so plan.dxx and PLAN.DXX both give kAttributes; a name whose
    // extension is not in the table gives kUnknown.
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(path));
    for (const auto& entry : formats)
        if (extension == entry.extension)
            return entry.format;
    return kUnknown;
}

void CHostExportCommand::PictureKind(const std::wstring& path, CRenderRequest& request)
{
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(path));
    // Any extension other than .BMP and .WMF, .EPS included, gives EPS.
    request.kind = extension == L".BMP" ? CRenderRequest::kBmp
                   : extension == L".WMF" ? CRenderRequest::kWmf
                                          : CRenderRequest::kEps;
    // The picture is the host's virtual window, 1600 x 1200 pixels at 96 an
    // inch; EPS gives the same size in points.
    const bool points = request.kind == CRenderRequest::kEps;
    // 1600 by 1200 pixels at 96 an inch is 16.7 by 12.5 inches, which at 72 points an inch is 1200
    // by 900 points.
    request.width = points ? 1200 : 1600;
    request.height = points ? 900 : 1200;
}

void CHostExportCommand::WritePicture(CHostContext& host, const AcApDocument& document, const std::vector<AcDbObjectId>& ids,
                                      const std::wstring& path)
{
    CRenderRequest request;
    PictureKind(path, request);
    CHostEditor& editor = host.GetEditor();
    // Nothing is rendered when CHostOutputFile::Refused turns the path down; the database, ids and
    // view window are filled in only after the path passes.
    if (CHostOutputFile::Refused(editor, path))
        return;
    request.database = document.database();
    request.ids = ids;
    CHostZoomCommand::ViewWindow(document, request.lower, request.upper);
    // The picture goes to the file as it is made: a page of a raster is
    // never held twice.
    CHostPictureFile::Write(editor, path, request, {L"无法输出“%s”：%s\n", path, L"未输出的对象：%s\n"});
}

void CHostExportCommand::WriteAttributes(CHostContext& host, const AcDbDatabase& db, const std::vector<AcDbObjectId>& ids,
                                         const std::wstring& path)
{
    int count = 0;
    // The extract is built before anything is written because its count decides the outcome: when
    // no selected reference has attributes, no file is written and only a message is printed.
    const std::string bytes = CHostDxxFile::Bytes(db, ids, count);
    if (count == 0)
        host.GetEditor().Printf(L"没有选择带属性的块参照，不输出“%s”。\n", path);
    else if (CHostOutputFile::Write(host.GetEditor(), path, bytes))
        host.GetEditor().Printf(L"提取文件中有 %d 个记录。\n", count);
}

void CHostExportCommand::Export(CHostContext& host)
{
    CHostEditor& editor = host.GetEditor();
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document || !document->database())
    {
        editor.Printf(L"没有打开的图形。\n");
        return;
    }
    std::wstring name;
    std::vector<AcDbObjectId> ids;
    // Both the file name and the selection are read before the extension is checked. The name is
    // read as a whole line so it may hold blanks, and a cancelled name or selection ends the
    // command without a message.
    if (host.GetProcessor().GetString(L"输入文件名: ", CHostInput::kLine, name) != RTNORM ||
        !CHostWblockCommand::AskObjects(host, ids))
        return;
    const std::wstring path = CHostOutputFile::Resolve(name, document->fileName());
    switch (FormatOf(path))
    {
    case kDrawing:
        if (ids.empty())
            editor.Printf(L"没有选择对象。\n");
        else
            CHostWblockCommand::WriteDrawing(host, *document->database(), ids, AcGePoint3d(), path);
        return;
    case kSolids: editor.Printf(L"没有选择三维实体，不输出“%s”。\n", path); return;
    case kPicture:
        if (ids.empty())
            editor.Printf(L"没有选择对象。\n");
        else
            WritePicture(host, *document, ids, path);
        return;
    case kAttributes: WriteAttributes(host, *document->database(), ids, path); return;
    case kUnknown: editor.Printf(L"无法识别“%s”的文件类型。\n", path); return;
    }
}
