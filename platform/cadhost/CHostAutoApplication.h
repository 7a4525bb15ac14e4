#pragma once
#include <cadhost/CHostAutoObject.h>

#include <memory>
#include <string>

class CHostApp;
class CHostAutoDocuments;
class CHostContext;

// The host's application object, the one a connection starts with: the
// release it stands for, its window's caption, its drawings, plug-ins loaded
// and unloaded, Quit. For tests and batches it also reads the command-line
// log and gives the scripted responder its answers, so that nothing the host
// asks ever waits for a person who is not there.
class CHostAutoApplication : public CHostAutoObject, public std::enable_shared_from_this<CHostAutoApplication>
{
public:
    explicit CHostAutoApplication(CHostApp& app);

    // Takes the objects of drawings closed since off the table.
    void Sweep(CAutoObjectTable& objects);

private:
    void AddHostMembers();
    void AddTestMembers();
    void LoadArx(const std::wstring& path);
    void UnloadArx(const std::wstring& path);
    // What a failed step printed, as the call's error.
    [[noreturn]] void Fail(const std::wstring& act, const std::wstring& path, std::size_t logFrom);

    CHostApp& m_app;
    CHostContext& m_host;
    std::shared_ptr<CHostAutoDocuments> m_documents;
    bool m_bVisible = false;
};
