/*
 * Implements the -WBLOCK command. Register binds it to the command stack. Wblock reads the file
 * name, the block answer, the base point and the selection. WriteDrawing copies the chosen
 * entities into a new database and writes it. Before the bytes go to CHostOutputFile, WriteDrawing
 * drops viewports, FitContents sets the new drawing's extents and view from its model space, and
 * RebaseReferences rewrites external reference paths for the new file's folder. Those last two
 * steps return nothing, and an object they cannot open is skipped rather than failing the write.
 */
#include <cadhost/CHostWblockCommand.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbXrefGraph.h>
#include <base/CFilePath.h>
#include <cadhost/CHostActiveView.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostOutputFile.h>
#include <cadhost/CHostZoomCommand.h>
#include <cadhost/resbuf.h>
#include <base/CStrUtil.h>

void CHostWblockCommand::Register(CHostContext& host)
{
    // The lambda captures host by reference, so the context must outlive the registered command.
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"-WBLOCK", L"-WBLOCK", 0, [&host] { Wblock(host); });
}

std::wstring CHostWblockCommand::DrawingFileName(const std::wstring& answer)
{
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(answer));
    // The extension is compared in upper case, so "a.Dwg" is kept as it is, while "a" becomes
    // "a.dxf" and "a.txt" becomes "a.txt.dxf".
    return extension == L".DXF" || extension == L".DWG" ? answer : answer + L".dxf";
}

bool CHostWblockCommand::AskObjects(CHostContext& host, std::vector<AcDbObjectId>& ids)
{
    CHostSelector& selector = host.GetSelector();
    long long set = 0;
    const int result = selector.SelectByQuestion(L"选择对象: ", {}, set);
    // Only cancel aborts the command. Any other result that is not normal returns true with ids
    // untouched, which Wblock then reports as no selection.
    if (result == RTCAN)
        return false;
    if (result == RTNORM)
    {
        // The ids are copied out before Free, so they do not depend on the set afterwards.
        ids = *selector.Find(set);
        selector.Free(set);
    }
    return true;
}

void CHostWblockCommand::Wblock(CHostContext& host)
{
    CHostEditor& editor = host.GetEditor();
    CHostCommandProcessor& input = host.GetProcessor();
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document || !document->database())
    {
        editor.Printf(L"没有打开的图形。\n");
        return;
    }
    std::wstring name;
    std::wstring block;
    AcGePoint3d base;
    std::vector<AcDbObjectId> ids;
    if (input.GetString(L"输入文件名: ", CHostInput::kLine, name) != RTNORM ||
        input.GetString(L"输入现有块名或 [= (块=输出文件)/* (整个图形)] <定义新图形>: ", CHostInput::kLine, block) !=
            RTNORM)
        return;
    // A block name is refused, but only after the answers that would follow
    // a new drawing's are read, so that none of them runs as a command.
    if (input.GetPoint(L"指定插入基点: ", base) != RTNORM || !AskObjects(host, ids))
        return;
    // The checks run in order: a block name first, then a missing file name, then an empty
    // selection. Only when all three pass is the path resolved against the source drawing's file
    // name.
    if (!block.empty())
        editor.Printf(L"只能把选择的对象写成新图形。\n");
    else if (name.empty())
        editor.Printf(L"没有输入文件名。\n");
    else if (ids.empty())
        editor.Printf(L"没有选择对象。\n");
    else
        WriteDrawing(host, *document->database(), ids,
                     base, CHostOutputFile::Resolve(DrawingFileName(name), document->fileName()));
}

std::vector<AcDbObjectId> CHostWblockCommand::WithoutViewports(const std::vector<AcDbObjectId>& ids)
{
    std::vector<AcDbObjectId> kept;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        // Entities that cannot be opened are dropped along with viewports, so only opened entities
        // that are not viewports reach wblock.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (entity->dxfName() != "VIEWPORT")
            kept.push_back(id);
        entity->close();
    }
    return kept;
}

bool CHostWblockCommand::WriteDrawing(CHostContext& host, AcDbDatabase& source, const std::vector<AcDbObjectId>& ids,
                                      const AcGePoint3d& base, const std::wstring& path)
{
    // A refused output path stops the command before any copy is made.
    if (CHostOutputFile::Refused(host.GetEditor(), path))
        return false;
    std::unique_ptr<AcDbDatabase> output;
    // On failure, the status number and the source's last error text are printed and nothing is
    // written.
    if (Acad::ErrorStatus es = source.wblock(output, WithoutViewports(ids), base); es != Acad::eOk)
    {
        host.GetEditor().Printf(L"无法写块（错误 %d）：%s\n", static_cast<int>(es), source.lastErrorText());
        return false;
    }
    // The extents, the view and the reference paths are all set on the new database before toBytes
    // serialises it.
    FitContents(*output);
    RebaseReferences(source, *output, path);
    return CHostOutputFile::Write(host.GetEditor(), path, output->toBytes());
}

void CHostWblockCommand::FitContents(AcDbDatabase& output)
{
    AcDbBlockTableRecord* model = nullptr;
    AcDbExtents extents;
    if (acdbOpenObject(model, output.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return;
    const Acad::ErrorStatus es = model->getGeomExtents(extents);
    model->close();
    // An empty model space or a failed measurement leaves the new drawing's extents and view as
    // wblock produced them.
    if (es != Acad::eOk || extents.isEmpty())
        return;
    output.setExtmin(extents.minPoint());
    output.setExtmax(extents.maxPoint());
    AcGePoint3d center;
    double height = 0.0;
    CHostZoomCommand::WindowView(extents.minPoint(), extents.maxPoint(), center, height);
    // The height is zero only when all geometry sits on one point, and then no view is written.
    if (height > 0.0)
        CHostActiveView::Write(output, center, height);
}

// The copy names a reference's drawing by its full path; one the source
// named relative to its own folder is named relative to the new one.
void CHostWblockCommand::RebaseReferences(const AcDbDatabase& source, AcDbDatabase& output, const std::wstring& path)
{
    AcDbSymbolTable* table = nullptr;
    if (output.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator();
    // The table is closed right after the iterator is made, and the loop opens each record by its
    // id.
    table->close();
    for (; it && !it->done(); it->step())
    {
        AcDbBlockTableRecord* copy = nullptr;
        if (acdbOpenObject(copy, it->objectId(), AcDb::kForWrite) != Acad::eOk)
            continue;
        AcDbBlockTableRecord* original = nullptr;
        // The copy's name finds the matching record in the source, whose path is the one rebased.
        // A record that is not an external reference, or a name missing from the source, leaves
        // the copy unchanged.
        const AcDbObjectId originalId = source.getRecordId(AcDb::kBlockTable, copy->getName());
        if (copy->isFromExternalReference() && acdbOpenObject(original, originalId, AcDb::kForRead) == Acad::eOk)
        {
            // The path is taken from the source's record, and the folders are those of the source
            // file and the output path.
            copy->setPathName(AcDbXrefGraph::Rebase(original->pathName(), CFilePath::GetFolder(source.filename()),
                                                    CFilePath::GetFolder(path)));
            original->close();
        }
        copy->close();
    }
}
