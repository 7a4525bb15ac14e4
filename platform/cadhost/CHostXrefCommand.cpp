/*
 * Implements the -XREF command. Xref asks for an option, matches its letter or its word without
 * case, and hands the current database to one of four handlers. Each handler first resolves the
 * reference through AskReference, which looks the answer up by exact block name and accepts only a
 * block loaded from an external reference. The handler then calls the library routine and prints
 * the outcome through Report. Reload also scans the lines that the reload added to the database's
 * reference report, to tell a reference cycle apart from a drawing that was not found.
 */
#include <cadhost/CHostXrefCommand.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbXrefGraph.h>
#include <cadhost/CHostContext.h>
#include <cadhost/resbuf.h>
#include <base/CStrUtil.h>

namespace
{
// Gives an empty name when the block cannot be opened, so the messages still print.
std::wstring NameOf(AcDbObjectId id)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk)
        return L"";
    std::wstring name = block->getName();
    block->close();
    return name;
}
}

void CHostXrefCommand::Register(CHostContext& host)
{
    // The flags are 0, so unlike ZOOM this command is not registered as transparent.
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"-XREF", L"-XREF", 0, [&host] { Xref(host); });
}

void CHostXrefCommand::Xref(CHostContext& host)
{
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document || !document->database())
    {
        host.GetEditor().Printf(L"没有打开的图形。\n");
        return;
    }
    AcDbDatabase& db = *document->database();
    // Each option matches its one-letter keyword or its full word; for example, "d" or "detach"
    // both run Detach.
    const struct
    {
        const wchar_t* keyword;
        const wchar_t* word;
        void (*run)(CHostContext&, AcDbDatabase&);
    } options[] = {
        {L"B", L"BIND", &Bind}, {L"D", L"DETACH", &Detach}, {L"P", L"PATH", &Path}, {L"R", L"RELOAD", &Reload}};
    // An unknown answer prints a message and asks again. An empty answer or an input result that
    // is not normal leaves the command. A match returns once its handler has run.
    for (;;)
    {
        std::wstring answer;
        if (host.GetProcessor().GetString(L"输入选项 [绑定(B)/拆离(D)/路径(P)/重载(R)]: ", CHostInput::kWord,
                                          answer) != RTNORM || answer.empty())
            return;
        for (const auto& option : options)
            if (CStrUtil::EqualNoCase(answer, option.keyword) || CStrUtil::EqualNoCase(answer, option.word))
                return option.run(host, db);
        host.GetEditor().Printf(L"无效的选项关键字。\n");
    }
}

bool CHostXrefCommand::AskReference(CHostContext& host, AcDbDatabase& db, const wchar_t* prompt, AcDbObjectId& id)
{
    std::wstring name;
    if (host.GetProcessor().GetString(prompt, CHostInput::kWord, name) != RTNORM || name.empty())
        return false;
    // Looked up, not iterated: no table stays open while the reference changes.
    id = db.getRecordId(AcDb::kBlockTable, name);
    AcDbBlockTableRecord* block = nullptr;
    // The open is attempted only for a non-null id, and a block that is not from an external
    // reference is refused the same way as a missing one.
    bool xref = !id.isNull() && acdbOpenObject(block, id, AcDb::kForRead) == Acad::eOk &&
                block->isFromExternalReference();
    if (block)
        block->close();
    if (!xref)
        host.GetEditor().Printf(L"未找到外部参照“%s”。\n", name);
    return xref;
}

void CHostXrefCommand::Report(CHostContext& host, const wchar_t* what, const std::wstring& name, int es,
                              const AcDbDatabase& db)
{
    // es is an int, so both ErrorStatus values and the routines' int results can be passed in; on
    // failure, the status number and the database's last error text are printed.
    if (es == Acad::eOk)
        host.GetEditor().Printf(L"已%s外部参照“%s”。\n", what, name);
    else
        host.GetEditor().Printf(L"无法%s外部参照“%s”，图形没有改变（错误 %d）：%s\n", what, name, es,
                                db.lastErrorText());
}

void CHostXrefCommand::Bind(CHostContext& host, AcDbDatabase& db)
{
    AcDbObjectId id;
    if (!AskReference(host, db, L"输入要绑定的外部参照名: ", id))
        return;
    CHostSysVarValue bindType;
    // BINDTYPE is read at bind time; if it is missing or not 1, insertBind is false.
    bool insertBind = host.GetSysVars().Get(L"BINDTYPE", bindType) && std::get<short>(bindType) == 1;
    // The name is read before the call, which may change or remove the record.
    std::wstring name = NameOf(id);
    Report(host, L"绑定", name, acdbBindXrefs(&db, {id}, insertBind), db);
}

void CHostXrefCommand::Detach(CHostContext& host, AcDbDatabase& db)
{
    AcDbObjectId id;
    if (!AskReference(host, db, L"输入要拆离的外部参照名: ", id))
        return;
    std::wstring name = NameOf(id);
    Report(host, L"拆离", name, acdbDetachXref(&db, id), db);
}

void CHostXrefCommand::Path(CHostContext& host, AcDbDatabase& db)
{
    AcDbObjectId id;
    std::wstring path;
    if (!AskReference(host, db, L"编辑路径的外部参照名: ", id) ||
        host.GetProcessor().GetString(L"输入新路径: ", CHostInput::kLine, path) != RTNORM)
        return;
    std::wstring name = NameOf(id);
    // A path containing a line break is refused like an empty one; both refusals happen before the
    // record is opened for write.
    if (path.empty() || path.find_first_of(L"\r\n") != std::wstring::npos)
    {
        host.GetEditor().Printf(L"没有输入新路径，外部参照“%s”没有改变。\n", name);
        return;
    }
    AcDbBlockTableRecord* block = nullptr;
    int es = acdbOpenObject(block, id, AcDb::kForWrite);
    if (es == Acad::eOk)
    {
        es = block->setPathName(path);
        block->close();
    }
    // The reload runs only when setting the path succeeded, and Report shows the status of
    // whichever step failed.
    if (es == Acad::eOk)
        es = acdbReloadXrefs(&db, {id});
    Report(host, L"修改路径", name, es, db);
}

void CHostXrefCommand::Reload(CHostContext& host, AcDbDatabase& db)
{
    AcDbObjectId id;
    if (!AskReference(host, db, L"输入要重载的外部参照名: ", id))
        return;
    std::wstring name = NameOf(id);
    // The report's size is taken before the reload, so that only lines this reload added are
    // scanned afterwards.
    const size_t reported = db.xrefReport().size();
    int es = acdbReloadXrefs(&db, {id});
    Report(host, L"重载", name, es, db);
    if (es != Acad::eOk)
        return;
    // A drawing that comes back to itself, directly or through others, is
    // loaded up to the reference that closes the ring, which stays empty.
    bool cycle = false;
    const std::wstring marker = L"reference cycle ";
    // Every new line containing the marker is printed, with the text after the marker; for a line
    // "x: reference cycle A>B>A", the message shows "A>B>A".
    for (size_t i = reported; i < db.xrefReport().size(); ++i)
        if (size_t at = db.xrefReport()[i].find(marker); at != std::wstring::npos)
        {
            host.GetEditor().Printf(L"外部参照“%s”循环引用，闭合循环的参照没有加载：%s\n", name,
                                    db.xrefReport()[i].substr(at + marker.size()));
            cycle = true;
        }
    // When no cycle was reported, a status other than resolved after a successful reload means the
    // drawing was not found or could not be read.
    if (!cycle && db.xrefStatus(id) != AcDb::kXrfResolved)
        host.GetEditor().Printf(L"外部参照“%s”的图形没有找到或无法读取。\n", name);
}
