#pragma once
#include <cadhost/CHostAutoCollection.h>

#include <memory>
#include <string>
#include <vector>

class AcApDocument;
class CHostAutoDocument;
class CHostContext;
class CHostPlotCatalog;

// The host's open drawings: Count and Item (by position, or by file name
// without case) over the documents the host has open, Open and Add. A
// drawing that cannot be opened is no document, with the reason on the
// command line: that is an answer, not an error of the call.
class CHostAutoDocuments : public CHostAutoCollection
{
public:
    CHostAutoDocuments(CHostContext& host, const CHostPlotCatalog& catalog);

    // The one object that stands for document.
    std::shared_ptr<CHostAutoDocument> Wrap(AcApDocument* document);
    // Takes the objects of drawings closed since off the table.
    void Sweep(CAutoObjectTable& objects);

private:
    std::vector<Entry> List();
    CAutoValue Open(const std::wstring& path, bool readOnly, CAutoObjectTable& objects);
    CAutoValue Add(const std::wstring& templatePath, CAutoObjectTable& objects);
    CAutoValue NoDocument(const std::wstring& path, const std::wstring& error);

    CHostContext& m_host;
    const CHostPlotCatalog& m_catalog;
    std::vector<std::shared_ptr<CHostAutoDocument>> m_documents;
    int m_nNew = 0;   // new drawings made, for their names
};
