/*
 * Runs an automation server on its own thread and drives it through real clients and through raw
 * socket peers that send hand-built frames. The fixture scripts a fake application whose methods
 * echo values, hand out child-object handles, fail in several ways, enter a command that keeps
 * polling, and block without polling. The test thread and the server's handlers coordinate through
 * m_bEntered, m_bRelease, m_mutex and m_released. Release must run before the server is torn down
 * so that no handler is still waiting. The raw peers check the protocol's limits on size, nesting,
 * buffered bytes and client count.
 */
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoFrame.h>
#include <automation/CAutoMessageFilter.h>
#include <automation/CAutoObjectTable.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoSocket.h>
#include "CCallCode.h"
#include "CFakeObject.h"
#include <base/CFilePath.h>
#include "CServerThread.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// Waits, bounded, for a flag another thread sets.
bool WaitFor(const std::atomic<bool>& flag)
{
    // Two hundred naps of 10 ms bound the wait to about two seconds. Returning the flag's final
    // value makes a timeout read as false.
    for (int i = 0; i < 200 && !flag; ++i)
        std::this_thread::sleep_for(10ms);
    return flag;
}

// A filter that answers from a script and counts what it was asked.
class CScriptedFilter : public CAutoMessageFilter
{
public:
    // m_nRejections is incremented before m_answer sees it, so the script receives the 1-based
    // number of this rejection.
    explicit CScriptedFilter(std::function<Answer(int rejection)> answer) : m_answer(std::move(answer)) {}
    Answer OnCallRejected(int) override { return m_answer(++m_nRejections); }
    void OnMessagePending(int) override { ++m_nPending; }

    // The counters are public so tests can assert how often the client consulted the filter.
    int m_nRejections = 0;
    int m_nPending = 0;

private:
    std::function<Answer(int)> m_answer;
};

// An application with what the framework needs to show: results of every
// type, child objects, failures, a command that keeps the server inside it
// while it polls, and a call that blocks without polling.
class CAutoServerTest : public testing::Test
{
protected:
    CAutoServerTest() : m_app(std::make_shared<CFakeObject>()), m_child(std::make_shared<CFakeObject>())
    {
        m_child->On("Name", [](auto&, auto&) { return CAutoValue(L"Layout1"); });
        // Each handler gets the call's arguments and the server's object table. Object results go
        // out as handles made by Reference.
        m_app->On("Echo", [](auto& args, auto&) { return CFakeObject::Arg(args, 0); })
            .On("Child", [this](auto&, CAutoObjectTable& objects) { return objects.Reference(m_child); })
            .On("NoChild", [](auto&, CAutoObjectTable& objects) { return objects.Reference(nullptr); })
            .On("NameOf",
                [](auto& args, CAutoObjectTable& objects) {
                    // Resolve turns a handle argument back into an object. The error table expects
                    // a plain integer here to give kBadArguments and an unknown handle to give
                    // kBadHandle.
                    auto object = objects.Resolve(CFakeObject::Arg(args, 0));
                    return object->Invoke("Name", {}, objects);
                })
            .On("Drop",
                [this](auto&, CAutoObjectTable& objects) {
                    // Removing the child from the table makes its handle stop resolving, which the
                    // handle test checks through kBadHandle.
                    objects.Remove(m_child.get());
                    return CAutoValue();
                })
            .On("Throw", [](auto&, auto&) -> CAutoValue { throw std::runtime_error("disk full"); })
            .On("Fail", [](auto&, auto&) -> CAutoValue {
                // Unlike Throw's std::runtime_error, this exception carries its own code and
                // message, and the error table expects both back unchanged.
                throw CAutoException(CAutoException::kFailed, L"命令失败");
            })
            .On("Command", [this](auto&, auto&) { return RunCommand(); })
            .On("Block", [this](auto&, auto&) { return Block(); });
        // The server starts only after every handler is registered, so no call can reach a
        // half-scripted application.
        m_server = std::make_unique<CServerThread>(m_app);
    }
    ~CAutoServerTest() override
    {
        // Release comes before the server is reset, so a handler stuck in Block or RunCommand
        // returns at once instead of running to its two-second bound.
        Release();
        m_server.reset();
    }

    // Inside a command the host keeps polling until the command ends.
    CAutoValue RunCommand()
    {
        // This runs on the server thread as a call handler. SetInCommand(true) makes the server
        // answer other clients busy while Poll keeps serving them.
        CAutoServer& server = m_server->GetServer();
        server.SetInCommand(true);
        // m_bEntered is set only after the server is marked in a command, so a test that sees it
        // is sure to get busy answers.
        m_bEntered = true;
        // The loop allows 200 polls of 10 ms, about two seconds, unless Release ends it first.
        for (int i = 0; i < 200 && !m_bRelease; ++i)
            server.Poll(10);
        server.SetInCommand(false);
        return CAutoValue(true);
    }

    CAutoValue Block()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // This waits up to two seconds without polling, so the server serves nothing meanwhile.
        // The predicate reads m_bRelease under m_mutex, so a notify from Release cannot be missed.
        m_released.wait_for(lock, 2s, [this] { return m_bRelease.load(); });
        return CAutoValue(L"late");
    }

    void Release()
    {
        // Setting the flag under the same mutex that Block waits on closes the gap between Block's
        // predicate check and its wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRelease = true;
        m_released.notify_all();
    }

    // Client A runs the command on its own thread; the test is client B.
    std::thread StartCommand(std::shared_ptr<CAutoClient> a, std::atomic<bool>& done)
    {
        // done is captured by reference, so the caller must join the thread before done goes away.
        // The 4000 ms timeout outlasts the command's two-second polling bound.
        std::thread t([a, &done] {
            a->Invoke(a->GetApplicationHandle(), "Command", {}, 4000);
            done = true;
        });
        // StartCommand returns only once the command handler has started, so any call made after
        // it meets a server inside a command.
        EXPECT_TRUE(WaitFor(m_bEntered));
        return t;
    }

    CAutoValue Call(CAutoClient& client, const char* method, std::vector<CAutoValue> args = {})
    {
        // The call uses whatever timeout the client holds, including one set through Connect's
        // argument.
        return client.Invoke(client.GetApplicationHandle(), method, args, client.GetCallTimeout());
    }

    std::shared_ptr<CFakeObject> m_app;
    std::shared_ptr<CFakeObject> m_child;
    std::unique_ptr<CServerThread> m_server;
    std::atomic<bool> m_bEntered{false};
    std::atomic<bool> m_bRelease{false};
    std::mutex m_mutex;
    std::condition_variable m_released;
};

// Sends raw bytes to the server and reads what it answers.
class CRawPeer
{
public:
    explicit CRawPeer(const std::wstring& path)
    {
        std::wstring error;
        EXPECT_TRUE(CAutoSocket::Connect(path, 2000, m_socket, error)) << CFilePath::Native(error);
        // The server greets each connection, so that greeting is consumed here and later Read
        // calls return the replies to sent messages.
        Read();   // the greeting
    }
    void Send(const std::string& bytes) { EXPECT_EQ(m_socket.Send(bytes, 2000), CAutoSocket::kOk); }
    // The next reply, or nothing when the server hung up.
    std::optional<CAutoReply> Read()
    {
        std::string message;
        for (int i = 0; i < 200; ++i)
        {
            // A whole message may already sit in the frame from an earlier receive, so the frame
            // is checked before the socket is read again.
            if (m_frame.Next(message) == CAutoFrame::kMessage)
                return CAutoReply::Decode(message);
            std::string bytes;
            // 200 receives of 10 ms bound the wait to about two seconds. kClosed becomes nullopt,
            // which tests use to see that the server dropped the connection.
            if (m_socket.Receive(bytes, 10) == CAutoSocket::kClosed)
                return std::nullopt;
            m_frame.Append(bytes.data(), bytes.size());
        }
        ADD_FAILURE() << "no reply";
        return std::nullopt;
    }

private:
    CAutoSocket m_socket;
    CAutoFrame m_frame;
};
}

TEST_F(CAutoServerTest, ConnectionStartsWithTheApplicationAndCallsAnswerInOrder)
{
    auto client = m_server->Connect();
    EXPECT_EQ(client->GetApplicationHandle(), m_server->GetServer().GetApplicationHandle());
    // The server thread lives in the test's own process, so the reported pid is this process's
    // pid.
    EXPECT_EQ(client->GetServerPid(), ::getpid());
    // Twenty calls in a row, each answered with its own argument, show that replies come back
    // matched to their requests in order.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Call(*client, "Echo", {CAutoValue(i)}).AsInt(), i);
    std::vector<std::wstring> names{L"A4", L"无"};
    // An array of ASCII and Chinese text makes the round trip unchanged, and so does the null
    // value below.
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(names)}).AsTextArray(), names);
    EXPECT_TRUE(Call(*client, "Echo", {CAutoValue()}).IsNull());
}

TEST_F(CAutoServerTest, ObjectsKeepTheirHandleAndTravelAsArguments)
{
    auto client = m_server->Connect();
    // Child always references the same m_child, so the table must give the same handle each time,
    // distinct from the application's.
    std::int64_t child = Call(*client, "Child").AsHandle();
    EXPECT_NE(child, client->GetApplicationHandle());
    EXPECT_EQ(Call(*client, "Child").AsHandle(), child);
    EXPECT_EQ(client->Invoke(child, "Name", {}, 2000).AsText(), L"Layout1");
    // A handle sent as an argument is resolved by NameOf back into the child object.
    EXPECT_EQ(Call(*client, "NameOf", {CAutoValue::FromHandle(child)}).AsText(), L"Layout1");
    // Referencing a null object yields a null value rather than a handle.
    EXPECT_TRUE(Call(*client, "NoChild").IsNull());

    // A second client sees the same objects under the same handles.
    auto other = m_server->Connect();
    // Handles belong to the server's table and not to one connection, so a second client gets the
    // same number.
    EXPECT_EQ(Call(*other, "Child").AsHandle(), child);

    Call(*client, "Drop");
    // After Drop, the handle a client still holds no longer resolves.
    EXPECT_EQ(CCallCode::Of([&] { client->Invoke(child, "Name", {}, 2000); }), CAutoException::kBadHandle);
}

TEST_F(CAutoServerTest, BrokenCallsComeBackAsErrorsAndTheConnectionLives)
{
    auto client = m_server->Connect();
    struct Case
    {
        std::int64_t object;
        const char* method;
        std::vector<CAutoValue> args;
        int code;
        std::wstring says;      // what the caller shows a person, in Chinese
        std::wstring foreign;   // the English words of a foreign exception
    };
    const std::int64_t app = client->GetApplicationHandle();
    // Each row is one call, with its expected code and its exact message. Only the Throw row keeps
    // the English text of a foreign exception, so EnglishWords must find none in the other rows.
    const Case cases[] = {
        {999, "Echo", {CAutoValue(1)}, CAutoException::kBadHandle, L"句柄为999的对象不存在", L""},
        {app, "Nope", {}, CAutoException::kUnknownMethod, L"对象没有成员“Nope”", L""},
        {app, "Echo", {}, CAutoException::kBadArguments, L"缺少第1个参数", L""},
        {app, "NameOf", {CAutoValue(5)}, CAutoException::kBadArguments, L"参数应为对象，而不是整数", L""},
        {app, "NameOf", {CAutoValue::FromHandle(777)}, CAutoException::kBadHandle, L"句柄为777的对象不存在", L""},
        {app, "Throw", {}, CAutoException::kFailed, L"调用在AutoCAD平台中失败：disk full", L"disk full"},
        {app, "Fail", {}, CAutoException::kFailed, L"命令失败", L""},
        // A file name whose bytes are no UTF-8 keeps them escaped.
        {app, "Echo", {CAutoValue(CFilePath::FromNative("a\xFF.dwg"))}, CAutoException::kProtocol,
         L"无法发送文本：其中有不能用UTF-8编码的字符", L""},
    };
    for (const auto& c : cases)
    {
        auto call = [&] { client->Invoke(c.object, c.method, c.args, 2000); };
        EXPECT_EQ(CCallCode::Of(call), c.code) << c.method;
        const std::wstring reason = CCallCode::Reason(call);
        EXPECT_EQ(reason, c.says) << c.method;
        EXPECT_EQ(CTestEnv::EnglishWords(reason), c.foreign) << c.method;
    }
    // After every failing case, the same connection still answers normally.
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(1)}).AsInt(), 1);
}

TEST_F(CAutoServerTest, InsideACommandOtherClientsAreBusyWithoutAFilter)
{
    auto a = m_server->Connect();
    auto b = m_server->Connect(4000);
    std::atomic<bool> done{false};
    std::thread command = StartCommand(a, done);
    // With no message filter, a call rejected during the command surfaces as kBusy.
    EXPECT_EQ(CCallCode::Of([&] { Call(*b, "Echo", {CAutoValue(1)}); }), CAutoException::kBusy);
    EXPECT_EQ(CCallCode::Reason([&] { Call(*b, "Echo", {CAutoValue(1)}); }), L"AutoCAD平台正在执行命令");
    // A client that connects during the command is greeted and also busy.
    auto late = m_server->Connect();
    EXPECT_EQ(CCallCode::Of([&] { Call(*late, "Echo", {CAutoValue(1)}); }), CAutoException::kBusy);
    // The command is still polling here, so client A's call has not returned.
    EXPECT_FALSE(done);
    // Release ends RunCommand's loop. The command then returns true and its thread sets done
    // before join returns.
    Release();
    command.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(Call(*b, "Echo", {CAutoValue(2)}).AsInt(), 2);
}

TEST_F(CAutoServerTest, TheMessageFilterDecidesToRetryWaitOrCancel)
{
    auto a = m_server->Connect();
    auto b = m_server->Connect(4000);
    // A short retry delay keeps the rejection loop fast.
    b->SetRetryDelay(20);
    std::atomic<bool> done{false};
    std::thread command = StartCommand(a, done);

    // Answering kCancel to the first rejection ends the call with kCancelled after exactly one
    // rejection.
    CScriptedFilter cancelling([](int) { return CAutoMessageFilter::kCancel; });
    b->SetMessageFilter(&cancelling);
    EXPECT_EQ(CCallCode::Of([&] { Call(*b, "Echo", {CAutoValue(1)}); }), CAutoException::kCancelled);
    EXPECT_EQ(cancelling.m_nRejections, 1);

    // Retry, then wait; the command ends on the third rejection and the call
    // goes through on the next attempt.
    CScriptedFilter patient([this](int rejection) {
        if (rejection == 3)
            Release();
        // Trace: rejection 1 is odd and gives retry, 2 gives wait, and 3 releases the command and
        // gives retry. A later attempt succeeds once the polling loop sees m_bRelease.
        return rejection % 2 ? CAutoMessageFilter::kRetry : CAutoMessageFilter::kWait;
    });
    b->SetMessageFilter(&patient);
    EXPECT_EQ(Call(*b, "Echo", {CAutoValue(5)}).AsInt(), 5);
    // The count is a lower bound because the command may take more than one poll to leave after
    // the release.
    EXPECT_GE(patient.m_nRejections, 3);
    // Waiting is expected to deliver pending-message callbacks to the filter.
    EXPECT_GT(patient.m_nPending, 0);
    command.join();
}

TEST_F(CAutoServerTest, TheHostSaysWhenItIsInsideACommand)
{
    auto client = m_server->Connect();
    // Run executes on the server thread, so the host can mark itself as in a command with no
    // command handler running.
    m_server->Run([](CAutoServer& server) { server.SetInCommand(true); });
    EXPECT_EQ(CCallCode::Of([&] { Call(*client, "Echo", {CAutoValue(1)}); }), CAutoException::kBusy);
    m_server->Run([](CAutoServer& server) { server.SetInCommand(false); });
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(1)}).AsInt(), 1);
}

TEST_F(CAutoServerTest, AReentrantCallFromTheFilterIsRefused)
{
    auto a = m_server->Connect();
    auto b = m_server->Connect();
    std::atomic<bool> done{false};
    std::thread command = StartCommand(a, done);
    int nested = 0;
    // This filter makes a second call from inside its own rejection callback and records that
    // call's code, then cancels the outer call.
    struct CNestingFilter : CAutoMessageFilter
    {
        CAutoClient* client;
        int* code;
        Answer OnCallRejected(int) override
        {
            *code = CCallCode::Of([&] { client->Invoke(client->GetApplicationHandle(), "Echo", {CAutoValue(1)}, 100); });
            return kCancel;
        }
        void OnMessagePending(int) override {}
    } filter;
    filter.client = b.get();
    filter.code = &nested;
    b->SetMessageFilter(&filter);
    EXPECT_EQ(CCallCode::Of([&] { Call(*b, "Echo", {CAutoValue(1)}); }), CAutoException::kCancelled);
    // The nested call is refused with kReentrant, while the outer call ends as cancelled.
    EXPECT_EQ(nested, CAutoException::kReentrant);
    Release();
    command.join();
}

TEST_F(CAutoServerTest, AnUnansweredCallTimesOutAndItsLateReplyIsSkipped)
{
    // The 200 ms client timeout is far shorter than Block's two-second wait.
    auto client = m_server->Connect(200);
    EXPECT_EQ(CCallCode::Of([&] { Call(*client, "Block"); }), CAutoException::kTimeout);
    // Release lets Block return "late". That stale reply must be skipped, so the next call's
    // answer is "next".
    Release();
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(L"next")}).AsText(), L"next");
}

TEST_F(CAutoServerTest, AClosedServerIsAnErrorAtOnceAndForAfter)
{
    auto client = m_server->Connect(2000);
    // Close runs on the server thread while the client is still connected.
    m_server->Run([](CAutoServer& server) { server.Close(); });
    // The first call after the close fails as disconnected, the client then reports itself
    // unconnected, and later calls fail the same way.
    EXPECT_EQ(CCallCode::Of([&] { Call(*client, "Echo", {CAutoValue(1)}); }), CAutoException::kDisconnected);
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(CCallCode::Of([&] { Call(*client, "Echo", {CAutoValue(1)}); }), CAutoException::kDisconnected);
    std::wstring error;
    // Nothing answers at the old path any more. The error must hold the Chinese "no answer" phrase
    // and no English words.
    EXPECT_EQ(CAutoClient::Connect(m_server->GetSocketPath(), 500, error), nullptr);
    EXPECT_NE(error.find(L"没有应答："), std::wstring::npos) << CFilePath::Native(error);
    EXPECT_EQ(CTestEnv::EnglishWords(error), L"") << CFilePath::Native(error);
}

// What keeps a server from listening or a client from connecting ends in
// the program's start message: it is said in Chinese, with the path named.
TEST_F(CAutoServerTest, ASocketThatCannotBeUsedSaysWhyInChinese)
{
    const std::string folder = CTestEnv::NewFolder("sockets");
    const std::wstring file = CFilePath::FromNative(folder + "/file");
    CTestEnv::WriteFile(CFilePath::Native(file), "x");
    const std::wstring missing = CFilePath::FromNative(folder + "/missing.sock");
    // A 200-character name is longer than a Unix socket address can hold, so both listening and
    // connecting must reject it.
    const std::wstring tooLong = CFilePath::FromNative(folder + "/" + std::string(200, 'x') + ".sock");
    const struct
    {
        const char* what;
        bool listen;
        std::wstring path;
        std::wstring says;
    } cases[] = {
        {"no server", false, missing, L"没有应答："},
        {"no socket", false, file, L"没有应答："},
        {"too long", false, tooLong, L"为空或过长"},
        {"taken by a file", true, file, L"已经存在，而且不是套接字"},
        {"too long to listen", true, tooLong, L"为空或过长"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::wstring error;
        CAutoSocket socket;
        // Each case either listens or connects and must fail. The error must name the path inside
        // Chinese quotes and contain the expected phrase.
        EXPECT_FALSE(c.listen ? CAutoSocket::Listen(c.path, socket, error)
                              : CAutoSocket::Connect(c.path, 500, socket, error));
        EXPECT_NE(error.find(L"“" + c.path + L"”"), std::wstring::npos) << CFilePath::Native(error);
        EXPECT_NE(error.find(c.says), std::wstring::npos) << CFilePath::Native(error);
        EXPECT_EQ(CTestEnv::EnglishWords(error), L"") << CFilePath::Native(error);
    }
}

TEST_F(CAutoServerTest, MalformedMessagesAreAnsweredAndOversizeOnesEndTheConnection)
{
    // A raw peer bypasses the client's encoding, so malformed frames reach the server.
    CRawPeer peer(m_server->GetSocketPath());
    peer.Send(CAutoFrame::Encode("{not json"));
    auto reply = peer.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_nCode, CAutoException::kProtocol);
    // An unparsable message has no id to echo, so the reply carries kNoId.
    EXPECT_EQ(reply->m_nId, CAutoReply::kNoId);

    // Here args is an object instead of an array. The reply still carries the request's id 9.
    peer.Send(CAutoFrame::Encode(R"({"id":9,"object":1,"method":"Echo","args":{}})"));
    reply = peer.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_nId, 9);
    EXPECT_EQ(reply->m_nCode, CAutoException::kProtocol);

    std::uint32_t size = CAutoFrame::kMaxMessage + 1;
    // Only a four-byte length header is sent, low byte first, announcing one byte past the limit.
    // The server must refuse at the header, name the size, and then hang up.
    peer.Send(std::string{char(size & 0xFF), char((size >> 8) & 0xFF), char((size >> 16) & 0xFF), char(size >> 24)});
    reply = peer.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_nCode, CAutoException::kProtocol);
    EXPECT_NE(reply->m_strMessage.find(std::to_wstring(size)), std::wstring::npos);
    EXPECT_FALSE(peer.Read());

    // Others are served as before.
    auto client = m_server->Connect();
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(3)}).AsInt(), 3);
}

// Unfinished messages count at the length they announce: clients each
// starting the largest message pass the bound on what all may hold, and the
// last is refused and dropped; a small call of another still passes.
TEST_F(CAutoServerTest, UnfinishedMessagesBeyondTheBoundInAllAreRefused)
{
    const std::uint32_t size = CAutoFrame::kMaxMessage;
    const std::string header{char(size & 0xFF), char((size >> 8) & 0xFF), char((size >> 16) & 0xFF), char(size >> 24)};
    std::vector<std::unique_ptr<CRawPeer>> peers;
    // Each unfinished message counts as its four header bytes plus its announced size. within is
    // how many fit into kMaxBuffered, and the loop starts one more. For example, a bound of ten
    // such messages gives within = 10 and eleven peers.
    const size_t within = CAutoServer::kMaxBuffered / (4 + size);
    for (size_t k = 0; k <= within; ++k)
    {
        peers.push_back(std::make_unique<CRawPeer>(m_server->GetSocketPath()));
        // One body byte after the header keeps each message unfinished.
        peers.back()->Send(header + "{");
    }
    // Only the last peer, the one that passed the bound, is expected to get a reply and then be
    // dropped.
    auto reply = peers.back()->Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_nCode, CAutoException::kProtocol);
    EXPECT_NE(reply->m_strMessage.find(std::to_wstring(CAutoServer::kMaxBuffered)), std::wstring::npos);
    EXPECT_FALSE(peers.back()->Read());
    auto client = m_server->Connect();
    // A normal small call from a new client still passes after the refusal.
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(3)}).AsInt(), 3);
}

// One client more than the bound is told so at its greeting; once one
// leaves, a new one is served.
TEST_F(CAutoServerTest, ClientsBeyondTheBoundAreRefusedAtTheGreeting)
{
    std::vector<std::shared_ptr<CAutoClient>> clients;
    for (size_t k = 0; k < CAutoServer::kMaxClients; ++k)
        clients.push_back(m_server->Connect());
    std::wstring error;
    // With kMaxClients connected, one more is refused at its greeting with a message naming the
    // bound.
    EXPECT_EQ(CAutoClient::Connect(m_server->GetSocketPath(), 2000, error), nullptr);
    EXPECT_NE(error.find(L"最多同时服务" + std::to_wstring(CAutoServer::kMaxClients) + L"个客户程序"), std::wstring::npos)
        << CFilePath::Native(error);
    // Dropping a client closes its connection, but the server may notice late, so the retries
    // allow about a second.
    clients.pop_back();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (auto client = CAutoClient::Connect(m_server->GetSocketPath(), 2000, error))
        {
            EXPECT_EQ(Call(*client, "Echo", {CAutoValue(4)}).AsInt(), 4);
            return;
        }
        usleep(10000);
    }
    ADD_FAILURE() << "no client served after one left: " << CFilePath::Native(error);
}

TEST_F(CAutoServerTest, DeeplyNestedMessagesAreRefusedUnparsedAndTheConnectionLives)
{
    // This builds depth levels of brackets. Object levels are written as {"a": so that every level
    // stays valid JSON.
    auto nested = [](int depth, char open, char close) {
        std::string prefix;
        for (int i = 0; i < depth; ++i)
            prefix += open == '{' ? std::string("{\"a\":") : std::string(1, open);
        return prefix + "1" + std::string(static_cast<size_t>(depth), close);
    };
    struct Case
    {
        int depth;   // inside the request's object and its arguments
        char open;
        char close;
        bool refused;
    };
    // The request object and its args array add two levels. So kMaxNesting - 2 reaches exactly the
    // limit and is served, while kMaxNesting - 1 goes past it.
    const Case cases[] = {
        {CAutoFrame::kMaxNesting - 2, '[', ']', false},
        {CAutoFrame::kMaxNesting - 1, '[', ']', true},
        {100000, '[', ']', true},
        {100000, '{', '}', true},
        // Brackets inside a text are no nesting.
        {0, '"', '"', false},
    };
    CRawPeer peer(m_server->GetSocketPath());
    for (const Case& c : cases)
    {
        // The quote case sends one text of 100000 '[' characters, which must not count as nesting.
        std::string args = c.open == '"' ? "[\"" + std::string(100000, '[') + "\"]" : "[" + nested(c.depth, c.open, c.close) + "]";
        peer.Send(CAutoFrame::Encode(R"({"id":5,"object":1,"method":"Echo","args":)" + args + "}"));
        auto reply = peer.Read();
        ASSERT_TRUE(reply);
        // Only an error with the nesting message counts as refused, so other failures do not match
        // the expectation.
        bool refused = reply->m_bError && reply->m_strMessage.find(L"嵌套层数超过上限") != std::wstring::npos;
        EXPECT_EQ(refused, c.refused) << c.depth << c.open;
        if (refused)
        {
            EXPECT_EQ(reply->m_nCode, CAutoException::kProtocol);
        }
    }
    // After deep refusals, the same peer's connection still serves a normal call.
    peer.Send(CAutoFrame::Encode(R"({"id":6,"object":1,"method":"Echo","args":[7]})"));
    auto reply = peer.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_nId, 6);
    EXPECT_FALSE(reply->m_bError);
}

TEST_F(CAutoServerTest, ACallTooLargeToSendFailsWithoutBreakingTheConnection)
{
    auto client = m_server->Connect();
    // kMaxMessage / 3 + 1 characters at three UTF-8 bytes each exceed kMaxMessage bytes, so the
    // client must refuse to send the call.
    std::wstring huge(CAutoFrame::kMaxMessage / 3 + 1, L'图');   // three bytes each in UTF-8
    EXPECT_EQ(CCallCode::Of([&] { Call(*client, "Echo", {CAutoValue(huge)}); }), CAutoException::kProtocol);
    // The failed send leaves the connection usable for the next call.
    EXPECT_EQ(Call(*client, "Echo", {CAutoValue(4)}).AsInt(), 4);
}

TEST_F(CAutoServerTest, TheSocketIsPrivate)
{
    struct stat st;
    ASSERT_EQ(::stat(CFilePath::Native(m_server->GetSocketPath()).c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // Only the owner may read and write the socket.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CAutoServerTest, APeerOfAnotherUserIsRefused)
{
    // Switching to another user id needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // A socket another user can reach; the check must refuse that user anyway.
    std::string folder = CTestEnv::NewFolder("open");
    ::chmod(CTestEnv::Dir().c_str(), 0711);
    ::chmod(folder.c_str(), 0777);
    std::wstring path = CFilePath::FromNative(folder + "/open.sock");
    m_server->Run([&](CAutoServer& server) {
        std::wstring error;
        EXPECT_TRUE(server.Listen(path, error)) << CFilePath::Native(error);
    });
    ::chmod(CFilePath::Native(path).c_str(), 0666);

    // The child process drops to another user id and connects with raw socket calls, so no client
    // library is involved.
    pid_t child = ::fork();
    if (child == 0)
    {
        // Exit codes 2, 3 and 4 tell setup failures apart from a server that did not hang up. Only
        // 0 means it hung up without a greeting.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string native = CFilePath::Native(path);
        native.copy(address.sun_path, native.size());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(3);
        // A two-second receive timeout makes a server that neither greets nor closes end in recv
        // failing, which gives exit code 4.
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        char byte;
        ::_exit(::recv(fd, &byte, 1, 0) == 0 ? 0 : 4);   // 0: hung up without a greeting
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(CTestEnv::Dir().c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
