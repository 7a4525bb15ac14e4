#include <cadhost/CHostContext.h>

namespace
{
// The one process-wide pointer: where the plug-in's entry points find the host.
CHostContext* g_pCurrent = nullptr;
}

CHostContext::CHostContext()
{
    g_pCurrent = this;
    m_documents.SetClosing([this](AcApDocument& document) { m_selector.Forget(document.database()); });
}

CHostContext::~CHostContext()
{
    CHostContext* current = g_pCurrent;
    g_pCurrent = this;
    m_modules.UnloadAll();
    g_pCurrent = current == this ? nullptr : current;
}

CHostContext* CHostContext::Current()
{
    return g_pCurrent;
}
