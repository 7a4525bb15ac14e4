#pragma once
#include <acdb/AcDbObjectId.h>
#include <cadhost/CHostAutoObject.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AcApDocument;
class AcDbDatabase;
class CHostAutoCollection;
class CHostAutoPlot;
class CHostContext;
class CHostPlotCatalog;

// An open drawing as automation sees it. It follows the host's document, not
// a copy: once the drawing is closed (by Close, or by a command) every call is
// a bad-handle error, even when a later drawing takes the document's place in
// memory. The objects it hands out (layouts, page setups, the plot service)
// leave the handle table with it.
class CHostAutoDocument : public CHostAutoObject, public std::enable_shared_from_this<CHostAutoDocument>
{
public:
    // Use Create: the objects it hands out need to know it through a weak pointer.
    CHostAutoDocument(CHostContext& host, AcApDocument* document, const CHostPlotCatalog& catalog);
    static std::shared_ptr<CHostAutoDocument> Create(CHostContext& host, AcApDocument* document,
                                                     const CHostPlotCatalog& catalog);

    // The document of an object handed out; throws kBadHandle once it is closed.
    static void Require(const std::weak_ptr<CHostAutoDocument>& document);

    bool IsOpen() const;
    bool Is(const AcApDocument* document) const { return m_pDocument == document && IsOpen(); }
    // Throws kBadHandle when the drawing is closed.
    AcApDocument& GetDocument() const;
    // Takes this object and all it handed out off the table.
    void Detach(CAutoObjectTable& objects);

protected:
    void CheckAlive() const override;

private:
    using Entry = std::pair<std::wstring, std::shared_ptr<CAutoObject>>;

    void AddMembers();
    void AddObjectMembers();
    // What the command line showed while the text ran, as much of it as
    // the command-line log keeps.
    std::wstring SendCommand(const std::wstring& text);
    // A variable as this drawing has it, read or set with the drawing current.
    CAutoValue GetVariable(const std::wstring& name);
    void SetVariable(const std::wstring& name, const CAutoValue& value);
    void InDocument(const std::function<void()>& work);
    void Save(const std::wstring& path);
    void Close(const Args& args, CAutoObjectTable& objects);
    CAutoValue GetActiveLayout(CAutoObjectTable& objects);
    void SetActiveLayout(const std::shared_ptr<CAutoObject>& layout);
    AcDbDatabase& GetDatabase() const;
    // One object per layout or page setup, so asking twice gives one handle.
    std::shared_ptr<CAutoObject> Item(AcDbObjectId id, bool layout);
    std::vector<Entry> ListLayouts();
    std::vector<Entry> ListPlotConfigurations();
    // A collection that lists through member while this document is open.
    std::shared_ptr<CHostAutoCollection> Collection(std::vector<Entry> (CHostAutoDocument::*member)());

    CHostContext& m_host;
    AcApDocument* m_pDocument;
    std::weak_ptr<AcDbDatabase> m_database;
    const CHostPlotCatalog& m_catalog;
    std::shared_ptr<CHostAutoCollection> m_layouts;
    std::shared_ptr<CHostAutoCollection> m_setups;
    std::shared_ptr<CHostAutoPlot> m_plot;
    std::map<AcDbObjectId, std::shared_ptr<CAutoObject>> m_items;
};
