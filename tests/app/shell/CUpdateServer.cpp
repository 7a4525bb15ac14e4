/*
 * Runs a throwaway HTTPS server for the update tests. Start makes two self-signed certificates
 * under a new root, writes the embedded Python server there, spawns it and waits for the port it
 * publishes. Aim points the program's update variables at it, Serve and ServeVersion put files
 * under files/ for it to answer, Requests reads its log of request paths, and Clear empties both
 * between cases. Stop kills and reaps the process, and the destructor calls Stop.
 */
#include "CUpdateServer.h"

#include "CTestEnv.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// Passed to posix_spawn so the server inherits the test's environment.
extern char** environ;

namespace
{
namespace fs = std::filesystem;

// The script logs each path before answering and picks its reply from the marker files beside the
// path's base name. Port 0 lets the system choose a port, which is written to port.tmp and then
// renamed to port, so Start never reads a half-written number.
const char kServer[] = R"(
import http.server, os, ssl, sys, time
root, cert, key = sys.argv[1:4]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        with open(os.path.join(root, "requests"), "a") as log:
            log.write(self.path + "\n")
        name = os.path.join(root, "files", os.path.basename(self.path))
        if os.path.exists(name + ".status"):
            status = int(open(name + ".status").read())
            self.send_response(status)
            self.send_header("Location", "/Real.txt")
            self.send_header("Content-Length", "5")
            self.end_headers()
            self.wfile.write(b"moved")
        elif os.path.exists(name + ".stall"):
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.flush()
            time.sleep(60)
        elif os.path.exists(name + ".trickle"):
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"#")
                    self.wfile.flush()
                    time.sleep(0.2)
            except OSError:
                pass
        elif os.path.exists(name + ".huge"):
            self.send_response(200)
            self.send_header("Content-Length", str((1 << 30) + 1))
            self.end_headers()
            self.wfile.write(b"#" * 10)
        elif os.path.exists(name):
            body = open(name, "rb").read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        else:
            self.send_error(404)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(root, "port.tmp"), "w") as out:
    out.write(str(server.server_address[1]))
os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
server.serve_forever()
)";
}

bool CUpdateServer::Start()
{
    m_strRoot = CTestEnv::NewFolder("https");
    fs::create_directories(m_strRoot + "/files");
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                             "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 ";
    CTestEnv::CommandOutput(make + "-keyout " + m_strRoot + "/key.pem -out " + m_strRoot + "/ca.pem 2>&1");
    // A second, unused CA, for cases where a client that trusts only other.pem must refuse the
    // server.
    CTestEnv::CommandOutput(make + "-keyout " + m_strRoot + "/other.key -out " + m_strRoot + "/other.pem 2>&1");
    CTestEnv::WriteFile(m_strRoot + "/server.py", kServer);
    const std::string script = m_strRoot + "/server.py", cert = m_strRoot + "/ca.pem", key = m_strRoot + "/key.pem";
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(m_strRoot.c_str()), const_cast<char*>(cert.c_str()),
                    const_cast<char*>(key.c_str()), nullptr};
    // A non-zero result means no process started; a server that starts but then fails shows only
    // as a missing port file.
    if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    // Polled, not waited for: a loaded machine starts Python slowly.
    for (int i = 0; i < 1200 && !fs::exists(m_strRoot + "/port"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The polling waits at most 1200 × 25 ms = 30 s, and Start reports success only when the port
    // it reads is non-empty.
    m_strPort = CTestEnv::ReadFile(m_strRoot + "/port");
    return !m_strPort.empty();
}

void CUpdateServer::Stop()
{
    // A pid of 0 means the server never started or was already stopped, so a Stop after Stop, or
    // from the destructor, does nothing.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // Cleared only after waitpid has reaped the child, so a later Stop cannot signal a pid the
    // system has given to another process.
    m_pid = 0;
}

// Uses m_strPort, so it needs a successful Start first; the final 1 given to setenv replaces any
// earlier value.
void CUpdateServer::Aim() const
{
    ::setenv("RUNVALE_UPDATE_URL", ("https://127.0.0.1:" + m_strPort + "/").c_str(), 1);
    ::setenv("RUNVALE_UPDATE_CAINFO", (m_strRoot + "/ca.pem").c_str(), 1);
}

void CUpdateServer::Clear() const
{
    // This removes the marker files too, so a name served with .status or .stall in one case
    // answers plainly in the next.
    for (const auto& entry : fs::directory_iterator(m_strRoot + "/files"))
        fs::remove(entry.path());
    fs::remove(m_strRoot + "/requests");
}

void CUpdateServer::Serve(const std::string& name, const std::string& bytes) const
{
    CTestEnv::WriteFile(m_strRoot + "/files/" + name, bytes);
}

void CUpdateServer::ServeVersion(const std::string& sum, const std::string& len) const
{
    // Writes two sections, [2.22] and the newer [2.22.1]; only the newer one carries len and a
    // Sha256 line, and that line is left out when sum is empty.
    Serve("Version.txt", "VER1.0\n[2.22]\nLen:1\nNot:\nCan:\n###\n[2.22.1]\nLen:" + len + "\nNot:\nCan:\n"
                             + (sum.empty() ? "" : "Sha256:" + sum + "\n") + "fix\n###\n");
}

std::string CUpdateServer::Requests() const
{
    return CTestEnv::ReadFile(m_strRoot + "/requests");
}

std::string CUpdateServer::Sha256(const std::string& path)
{
    // With -r the digest comes first on the line, and SHA-256 as hex is 64 characters, so the
    // first 64 are the sum.
    const std::string out = CTestEnv::CommandOutput("openssl dgst -sha256 -r '" + path + "'");
    return out.substr(0, 64);
}
