#include <cadhost/CHostDrawingFile.h>

#include <acdb/AcDbDatabase.h>
#include <base/CFilePath.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostFileLock.h>

#include <filesystem>

std::wstring CHostDrawingFile::Absolute(const std::wstring& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(CFilePath::Native(path), ec);
    return ec ? path : CFilePath::FromNative(full.lexically_normal().string());
}

AcApDocument* CHostDrawingFile::FindOpen(const AcApDocManager& documents, const std::wstring& path)
{
    for (int i = 0; i < documents.documentCount(); ++i)
        if (documents.document(i)->fileName() == path)
            return documents.document(i);
    return nullptr;
}

AcApDocument* CHostDrawingFile::Open(CHostContext& host, const std::wstring& path, std::wstring& error,
                                     bool readOnly)
{
    std::wstring full = Absolute(path);
    if (AcApDocument* open = FindOpen(host.GetDocuments(), full))
    {
        host.GetDocuments().setCurDocument(open);
        return open;
    }
    // Locked before it is read, so that no other process writes it between.
    CHostFileLock lock;
    if (!lock.Lock(full, error, readOnly))
        return nullptr;
    auto database = std::make_shared<AcDbDatabase>();
    if (database->readDwgFile(full) != Acad::eOk)
    {
        error = database->lastErrorText();
        return nullptr;
    }
    auto document = std::make_unique<AcApDocument>(full, std::move(database));
    document->SetReadOnly(lock.IsReadOnly());
    document->GetLock() = std::move(lock);
    return host.GetDocuments().AddDocument(std::move(document));
}

bool CHostDrawingFile::KeepBackup(const CHostSysVarTable& variables)
{
    CHostSysVarValue value;
    return !variables.Get(L"ISAVEBAK", value) || std::get<short>(value) != 0;
}

void CHostDrawingFile::ReportUnsaved(CHostEditor& editor, const AcApDocument& document)
{
    for (const std::wstring& line : document.database()->saveReport())
        editor.Printf(L"注意：%s\n", line);
}

bool CHostDrawingFile::Save(CHostContext& host, AcApDocument& document, const std::wstring& path,
                            std::wstring& error)
{
    AcDbDatabase* database = document.database();
    std::wstring target = path.empty() ? document.fileName() : Absolute(path);
    bool sameFile = target == document.fileName();
    if (!database)
    {
        error = L"图形没有可保存的内容";
        return false;
    }
    if (sameFile && document.isReadOnly())
    {
        error = L"图形以只读方式打开（文件不可写，或另一进程正在使用它），请用 SAVEAS 另存为其他文件";
        return false;
    }
    // Nothing to write: the file holds the drawing as it is (and its backup
    // what came before), as long as nobody took the file away.
    if (sameFile && !document.IsModified() && CFilePath::Exists(target))
        return true;
    // Another file must not be one that another process (or another
    // drawing of this host) has open; holding its lock keeps it so.
    CHostFileLock targetLock;
    std::wstring lockError;
    if (!sameFile && CFilePath::Exists(target) && (!targetLock.Lock(target, lockError) || targetLock.IsReadOnly()))
    {
        error = L"文件“" + target + L"”正被使用或不可写" + (lockError.empty() ? L"" : L"：" + lockError);
        return false;
    }
    document.WriteModelView();
    if (database->saveAs(target, KeepBackup(host.GetSysVars())) != Acad::eOk)
    {
        error = database->lastErrorText();
        return false;
    }
    ReportUnsaved(host.GetEditor(), document);
    // The safe write put a new file in place of the old one: the lock must
    // be taken on the new file.
    targetLock.Unlock();
    document.GetLock().Lock(target, lockError);
    document.SetReadOnly(document.GetLock().IsReadOnly());
    document.setFileName(target);
    document.SetModified(false);
    if (!sameFile && host.GetDocuments().curDocument() == &document)
        host.GetMainFrame().OnActiveDocument(&document);
    return true;
}
