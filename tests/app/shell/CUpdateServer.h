#pragma once
#include <string>
#include <sys/types.h>

// The update server of the update check's tests: the files of
// <root>/files served over HTTPS on 127.0.0.1 with a certificate of a CA
// made for the tests (<root>/ca.pem; <root>/other.pem is another CA's).
// A file <name>.status beside one makes that name answer with its status
// (a Location of /Real.txt), <name>.stall sends the headers, then nothing;
// <name>.trickle sends a byte every 0.2 s of a body of 1000; <name>.huge
// gives a length of 1 GiB and a byte, sends ten and ends. Every request
// path is logged.
class CUpdateServer
{
public:
    CUpdateServer() = default;
    CUpdateServer(const CUpdateServer&) = delete;
    CUpdateServer& operator=(const CUpdateServer&) = delete;
    virtual ~CUpdateServer() { Stop(); }

    // Makes the certificates and starts the server; false when it did not start.
    bool Start();
    void Stop();
    // RUNVALE_UPDATE_URL and RUNVALE_UPDATE_CAINFO set to this server and its CA.
    void Aim() const;
    // No file served and no request logged.
    void Clear() const;

    void Serve(const std::string& name, const std::string& bytes) const;
    // Version.txt whose newest section gives sum and len for the installer.
    void ServeVersion(const std::string& sum, const std::string& len = "0") const;
    std::string Requests() const;
    static std::string Sha256(const std::string& path);

    const std::string& GetRoot() const { return m_strRoot; }
    const std::string& GetPort() const { return m_strPort; }

private:
    std::string m_strRoot;
    std::string m_strPort;
    pid_t m_pid = 0;
};
