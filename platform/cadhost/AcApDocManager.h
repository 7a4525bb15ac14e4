#pragma once
#include <cadhost/AcApDocument.h>

class CHostMainFrame;

#include <functional>
#include <memory>
#include <vector>

// The open drawings and the one that is current. Input sent to a document
// waits in its queue until the running command has ended.
class AcApDocManager
{
public:
    explicit AcApDocManager(CHostMainFrame& frame) : m_frame(frame) {}
    AcApDocManager(const AcApDocManager&) = delete;
    AcApDocManager& operator=(const AcApDocManager&) = delete;
    virtual ~AcApDocManager() = default;

    // The current host's, as plug-ins reach it; null without a host.
    static AcApDocManager* instance();

    AcApDocument* curDocument() const { return m_pCurrent; }
    AcApDocument* mdiActiveDocument() const { return m_pCurrent; }
    int documentCount() const { return static_cast<int>(m_documents.size()); }
    AcApDocument* document(int index) const;

    // Queues str as typed input for doc. activate makes doc current;
    // wrapUpInactiveDoc means nothing here (input of a document that is not
    // current runs when it becomes current); echoString shows the input on
    // the command line when it runs.
    bool sendStringToExecute(AcApDocument* doc, const wchar_t* str, bool activate = true,
                             bool wrapUpInactiveDoc = false, bool echoString = true);

    // Takes the document and makes it current.
    AcApDocument* AddDocument(std::unique_ptr<AcApDocument> document);
    bool setCurDocument(AcApDocument* document);
    // Closes the document; another one, if any, becomes current. Whoever
    // keeps something of an open drawing (the selection sets and entity
    // names handed to plug-ins) is told first, so that nothing of it stays.
    void CloseDocument(AcApDocument* document);
    void SetClosing(std::function<void(AcApDocument&)> closing) { m_closing = std::move(closing); }
    bool Contains(const AcApDocument* document) const;

private:
    void Activate(AcApDocument* document);

    CHostMainFrame& m_frame;
    std::vector<std::unique_ptr<AcApDocument>> m_documents;
    AcApDocument* m_pCurrent = nullptr;
    std::function<void(AcApDocument&)> m_closing;
};

#define acDocManager (AcApDocManager::instance())
