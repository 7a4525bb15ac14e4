// The installer's download: 64 MiB over loopback HTTPS from a local server
// with a CA made here, through CInternetHelper::Download with its progress
// dialog on a display, against libcurl alone writing the same bytes to a file
// in the same run. The goal: the helper at 0.8 times libcurl's rate or more,
// which holds only while the bar is repainted by time, not per piece.
#include <shell/CInternetHelper.h>

#include <base/CCodePage.h>

#include <curl/curl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// 64 MiB, the size of the server's body (64 copies of one random MiB). main turns it into MiB for
// the rates, and Helper passes it in KiB, 65536.
const long long kBytes = 64LL << 20;
// Each path is timed this many times and only its fastest run is kept, so one stalled run does not
// decide the ratio.
const int kRuns = 3;

// The server answers every GET with the same body in 1 MiB writes under a Content-Length. Port 0
// lets the system pick a free port, which is written to port.tmp and renamed to port, so main
// never reads a half-written number.
const char kServer[] = R"(
import http.server, os, ssl, sys
root = sys.argv[1]
body = os.urandom(1 << 20) * 64
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        view = memoryview(body)
        for start in range(0, len(body), 1 << 20):
            self.wfile.write(view[start:start + (1 << 20)])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(root + "/ca.pem", root + "/key.pem")
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(root + "/port.tmp", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(root + "/port.tmp", root + "/port")
server.serve_forever()
)";

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The libcurl write callback returns the bytes written; a count short of size times count makes
// libcurl stop the transfer with an error.
size_t WriteFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// libcurl alone with the helper's options, into a file.
double CurlAlone(const std::string& url, const std::string& ca, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    // The clock covers only the transfer and the closing of the file, as the helper's time covers
    // writing its own file.
    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(curl);
    std::fclose(file);
    const double seconds = Seconds(start);
    curl_easy_cleanup(curl);
    std::filesystem::remove(path);
    // A negative time marks a failed run; main stops timing at the first one.
    return code == CURLE_OK ? seconds : -1;
}

double Helper(wxWindow* owner, const std::string& url, const std::string& path)
{
    CInternetHelper helper(owner);
    const auto start = std::chrono::steady_clock::now();
    const BOOL done = helper.Download(CCodePage::Wide(url), CCodePage::Wide(path), FALSE, kBytes / 1024);
    const double seconds = Seconds(start);
    std::filesystem::remove(path);
    if (!done)
        std::fprintf(stderr, "download failed: %s\n", CCodePage::Utf8(helper.GetError()).c_str());
    return done ? seconds : -1;
}
}

int main(int argc, char** argv)
{
    // mkdtemp replaces the X's in place with a unique name and creates the folder, so from here on
    // root names it.
    char folder[] = "/tmp/bench-update-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    const std::string root = folder;
    // Makes a self-signed key and certificate for 127.0.0.1. The server presents it, both clients
    // take it as their CA, and the IP subject alternative name lets the check pass on a URL with a
    // literal address.
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                             "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " + root
                             + "/key.pem -out " + root + "/ca.pem 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        return 1;
    std::ofstream(root + "/server.py") << kServer;
    const std::string script = root + "/server.py";
    char* serverArgs[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(root.c_str()), nullptr};
    pid_t server = 0;
    // The server is spawned rather than run through system, so its process id is known and it can
    // be killed at the end.
    if (posix_spawn(&server, serverArgs[0], nullptr, nullptr, serverArgs, environ) != 0)
        return 1;
    // Waits at most 400 times 25 ms, 10 seconds, for the server to write its port; without the
    // file the port stays empty and the first run fails.
    for (int i = 0; i < 400 && !std::filesystem::exists(root + "/port"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string port;
    std::ifstream(root + "/port") >> port;
    const std::string url = "https://127.0.0.1:" + port + "/SoftInfo/QUT/Setup.exe";
    ::setenv("RUNVALE_UPDATE_CAINFO", (root + "/ca.pem").c_str(), 1);
    ::setenv("RUNVALE_TMPDIR", (root + "/tmp").c_str(), 1);

    // The app instance is set before wxInitializer starts wx; the shown frame is the owner handed
    // to the helper.
    wxApp::SetInstance(new wxApp);
    wxInitializer initializer(argc, argv);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("主窗口"));
    frame->Show();

    double curlBest = 1e9, helperBest = 1e9;
    for (int run = 0; run < kRuns; ++run)
    {
        // The two downloads alternate within each run, so both meet similar load on the machine.
        const double alone = CurlAlone(url, root + "/ca.pem", root + "/alone.bin");
        const double helper = Helper(frame, url, root + "/Setup.exe");
        if (alone < 0 || helper < 0)
            break;
        curlBest = std::min(curlBest, alone);
        helperBest = std::min(helperBest, helper);
    }
    // The server is killed and reaped before its folder, with the certificate and the script, is
    // removed.
    frame->Destroy();
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    std::filesystem::remove_all(root);
    const double mib = kBytes / double(1 << 20);
    std::printf("libcurl alone:          %7.1f MiB/s\n", mib / curlBest);
    std::printf("CInternetHelper:        %7.1f MiB/s\n", mib / helperBest);
    // The best times give the ratio of rates: libcurl at 0.50 s and the helper at 0.60 s give
    // 0.83, which is met. The exit status is 2 when the goal is missed and 1 when setup fails.
    const double ratio = curlBest / helperBest;
    std::printf("ratio %.2f (goal >= 0.80): %s\n", ratio, ratio >= 0.8 ? "met" : "MISSED");
    return ratio >= 0.8 ? 0 : 2;
}
