/*
 * Exposes the host's open drawings as a collection that List reads live from the document manager
 * each time. Wrap keeps one CHostAutoDocument per drawing in m_documents, so repeated listings
 * return the same handles. Open and Add create drawings through the host; when they fail, the
 * reason is printed on the command line and the result is a null value. Sweep drops the wrappers
 * of drawings that have since closed.
 */
#include <cadhost/CHostAutoDocuments.h>

#include <acdb/AcDbDatabase.h>
#include <automation/CAutoMember.h>
#include <cadhost/CHostAutoDocument.h>
#include <cadhost/CHostBlankDrawing.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostDrawingFile.h>

#include <algorithm>

CHostAutoDocuments::CHostAutoDocuments(CHostContext& host, const CHostPlotCatalog& catalog)
    : CHostAutoCollection([this] { return List(); }), m_host(host), m_catalog(catalog)
{
    Method(CAutoMember::kOpen, [this](const Args& args, CAutoObjectTable& objects) {
        // The second argument is optional; if it is missing or null, the drawing opens for
        // writing.
        bool readOnly = args.size() > 1 && !args[1].IsNull() && args[1].AsBool();
        return Open(Arg(args, 0).AsText(), readOnly, objects);
    });
    Method(CAutoMember::kAdd, [this](const Args& args, CAutoObjectTable& objects) {
        // With no argument, or a null one, Add creates a blank drawing instead of reading a
        // template.
        return Add(args.empty() || args[0].IsNull() ? L"" : args[0].AsText(), objects);
    });
}

std::shared_ptr<CHostAutoDocument> CHostAutoDocuments::Wrap(AcApDocument* document)
{
    // Is also checks IsOpen, so a stale wrapper whose address was reused by a new drawing does not
    // match; a new wrapper is made, and the old one waits for Sweep.
    for (const auto& known : m_documents)
        if (known->Is(document))
            return known;
    m_documents.push_back(CHostAutoDocument::Create(m_host, document, m_catalog));
    return m_documents.back();
}

void CHostAutoDocuments::Sweep(CAutoObjectTable& objects)
{
    // Closed drawings are detached from the table before they are erased from the list.
    std::erase_if(m_documents, [&](const auto& document) {
        if (document->IsOpen())
            return false;
        document->Detach(objects);
        return true;
    });
}

std::vector<CHostAutoCollection::Entry> CHostAutoDocuments::List()
{
    std::vector<Entry> entries;
    const AcApDocManager& documents = m_host.GetDocuments();
    for (int i = 0; i < documents.documentCount(); ++i)
    {
        AcApDocument* document = documents.document(i);
        entries.emplace_back(document->docTitle(), Wrap(document));
    }
    return entries;
}

CAutoValue CHostAutoDocuments::Open(const std::wstring& path, bool readOnly, CAutoObjectTable& objects)
{
    std::wstring error;
    AcApDocument* document = CHostDrawingFile::Open(m_host, path, error, readOnly);
    if (!document)
        return NoDocument(path, error);
    return objects.Reference(Wrap(document));
}

CAutoValue CHostAutoDocuments::Add(const std::wstring& templatePath, CAutoObjectTable& objects)
{
    // The number is m_nNew + 1, and the counter goes up only after a database exists. The first
    // successful Add gives Drawing1.dxf, and a failed Add does not use up a number.
    std::wstring name = L"Drawing" + std::to_wstring(m_nNew + 1) + L".dxf";
    std::wstring error;
    std::shared_ptr<AcDbDatabase> database;
    if (templatePath.empty())
        database = CHostBlankDrawing::Create(name, error);
    else
    {
        database = std::make_shared<AcDbDatabase>();
        // The template path is made absolute before it is read.
        if (database->readDwgFile(CHostDrawingFile::Absolute(templatePath)) != Acad::eOk)
        {
            // The error text is taken from the database before the database is released.
            error = database->lastErrorText();
            database.reset();
        }
    }
    if (!database)
        return NoDocument(templatePath.empty() ? name : templatePath, error);
    ++m_nNew;
    // A new drawing has no file until it is saved under a name.
    AcApDocument* document = m_host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(name, database));
    return objects.Reference(Wrap(document));
}

CAutoValue CHostAutoDocuments::NoDocument(const std::wstring& path, const std::wstring& error)
{
    // The failure is shown to the user, and the caller gets a null value instead of an exception.
    m_host.GetEditor().Printf(L"无法打开图形“%s”：%s\n", path, error);
    return CAutoValue();
}
