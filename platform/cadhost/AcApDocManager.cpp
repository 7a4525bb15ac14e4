/*
 * Owns the open documents in the order they were added and tracks the current one. Every change of
 * the current document goes through Activate, which also tells the main frame, passing null when
 * no document is left.
 */
#include <cadhost/AcApDocManager.h>

#include <cadhost/CHostContext.h>
#include <cadhost/CHostMainFrame.h>

#include <algorithm>

AcApDocManager* AcApDocManager::instance()
{
    return CHostContext::CurrentPart(&CHostContext::GetDocuments);
}

AcApDocument* AcApDocManager::document(int index) const
{
    if (index < 0 || index >= documentCount())
        return nullptr;
    return m_documents[static_cast<size_t>(index)].get();
}

bool AcApDocManager::Contains(const AcApDocument* document) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [&](const auto& d) { return d.get() == document; });
}

// The unnamed fourth argument is ignored. Input is only queued, not run here, and a document this
// manager does not own is refused.
bool AcApDocManager::sendStringToExecute(AcApDocument* doc, const wchar_t* str, bool activate,
                                         bool, bool echoString)
{
    if (!str || !Contains(doc))
        return false;
    doc->QueueInput(str, echoString);
    if (activate)
        Activate(doc);
    return true;
}

AcApDocument* AcApDocManager::AddDocument(std::unique_ptr<AcApDocument> document)
{
    // The raw pointer is taken before the move, which leaves document empty.
    AcApDocument* added = document.get();
    m_documents.push_back(std::move(document));
    Activate(added);
    return added;
}

bool AcApDocManager::setCurDocument(AcApDocument* document)
{
    if (!Contains(document))
        return false;
    Activate(document);
    return true;
}

void AcApDocManager::CloseDocument(AcApDocument* document)
{
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [&](const auto& d) { return d.get() == document; });
    if (it == m_documents.end())
        return;
    // The callback runs while the document is still alive, since erase destroys it. Closing the
    // current document makes the last one in the list current.
    if (m_closing)
        m_closing(*document);
    m_documents.erase(it);
    if (m_pCurrent == document)
        Activate(m_documents.empty() ? nullptr : m_documents.back().get());
}

void AcApDocManager::Activate(AcApDocument* document)
{
    m_pCurrent = document;
    m_frame.OnActiveDocument(document);
}
