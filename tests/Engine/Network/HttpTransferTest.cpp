/*
 * Runs single blocking transfers through PerformHttpTransfer and compares the completed flag,
 * status, headers, body and error text of the result. A local server chooses its behaviour by
 * path, while refused connections use a port on which nothing listens. The helper that finds such
 * a port is defined here and shared with the client tests.
 */
#include "Engine/Network/HttpTransfer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "Support/TempDir.h"
#include "TestHttpServer.h"

int UnusedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port, and getsockname below reads back which one it
    // chose. Without a listen call, a connection to it is refused.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is stored in network byte order. On a little-endian machine 8080 (0x1F90) would
    // otherwise read as 0x901F, or 36895.
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

namespace {

std::string Text(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

TEST(HttpTransfer, StatusesBodiesAndFailures) {
    TestHttpServer server;
    ASSERT_GT(server.port(), 0);
    // Here completed means that the exchange ran to its end, not that the status was 200, so 404
    // and 500 count as completed. The endless redirect fails but keeps the 302 it last received,
    // unlike a transfer without any reply, which reports -1.
    struct Case {
        const char* path;
        bool completed;
        long status;
        const char* body;
    } cases[] = {
        {"/ok", true, 200, "hello"},
        {"/missing", true, 404, "not here"},
        {"/fail", true, 500, "broken"},
        {"/redirect", true, 200, "hello"},  // redirects are followed
        {"/loop", false, 302, ""},          // but not forever
    };
    for (const auto& c : cases) {
        engine::HttpTransferRequest req;
        req.url = server.url(c.path);
        req.timeoutSeconds = 5;
        auto r = engine::PerformHttpTransfer(req);
        EXPECT_EQ(r.completed, c.completed) << c.path << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        // After a failed transfer the body is not compared, so the empty text in the /loop row is
        // not an expectation.
        if (c.completed) {
            EXPECT_EQ(Text(r.body), c.body) << c.path;
        }
    }
}

TEST(HttpTransfer, MethodsHeadersAndBodies) {
    TestHttpServer server;
    struct Case {
        engine::HttpTransferRequest::Method method;
        const char* body;
        const char* expected;
    } cases[] = {
        {engine::HttpTransferRequest::Get, "", "GET|x|"},
        {engine::HttpTransferRequest::Post, "a=1&b=2", "POST|x|a=1&b=2"},
        {engine::HttpTransferRequest::Put, "{\"k\":2}", "PUT|x|{\"k\":2}"},
        {engine::HttpTransferRequest::Delete, "", "DELETE|x|"},
    };
    for (const auto& c : cases) {
        engine::HttpTransferRequest req;
        req.method = c.method;
        req.url = server.url("/echo");
        // /echo answers with method, X-Test value and body joined by bars, so one string shows
        // that all three arrived.
        req.headers = {"X-Test: x"};
        req.body = c.body;
        auto r = engine::PerformHttpTransfer(req);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(Text(r.body), c.expected);
    }
    // Headers come back with the body.
    engine::HttpTransferRequest req;
    req.url = server.url("/ok");
    auto r = engine::PerformHttpTransfer(req);
    EXPECT_NE(Text(r.headers).find("X-Reply: yes"), std::string::npos);
}

TEST(HttpTransfer, RefusedSilentAndAbortedTransfersReportNoStatus) {
    engine::HttpTransferRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/ok";
    auto r = engine::PerformHttpTransfer(refused);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.status, -1);
    EXPECT_FALSE(r.error.empty());

    TestHttpServer server;
    engine::HttpTransferRequest silent;
    silent.url = server.url("/hang");
    silent.timeoutSeconds = 1;
    auto start = std::chrono::steady_clock::now();
    r = engine::PerformHttpTransfer(silent);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.status, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

    // An abort flag set from another thread ends a transfer that would otherwise wait.
    std::atomic<bool> abort{false};
    // With a 30-second limit, ending within three seconds can only be the work of the abort flag,
    // which is set after about 200 ms.
    silent.timeoutSeconds = 30;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        abort = true;
    });
    start = std::chrono::steady_clock::now();
    r = engine::PerformHttpTransfer(silent, &abort);
    // Joined before the checks, because the thread refers to the local flag, and destroying a
    // thread that is still joinable ends the program.
    stopper.join();
    EXPECT_FALSE(r.completed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpTransfer, UntrustedCertificatesAreRefused) {
    testsupport::TempDir dir;
    std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    // The certificate is self-signed, so no known authority vouches for it. The -nodes option
    // leaves the key unencrypted, so the server can load it without a passphrase.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                          "' -out '" + cert + "' >/dev/null 2>&1";
    // A machine without a working openssl tool skips the test instead of failing it.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    TestHttpServer server(cert, key);
    ASSERT_GT(server.port(), 0);
    engine::HttpTransferRequest req;
    req.url = server.httpsUrl("/ok");
    req.timeoutSeconds = 5;
    auto r = engine::PerformHttpTransfer(req);
    EXPECT_FALSE(r.completed) << "a self-signed peer must not be trusted";
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(r.body.empty());
    // A refused connection or a time-out would also give -1, so the error text has to show that
    // the certificate was the reason.
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST(HttpTransfer, OnlyWebProtocols) {
    engine::HttpTransferRequest req;
    // A local file needs no server, so the empty body shows that its content was not read through
    // the transfer call.
    req.url = "file:///etc/hostname";
    auto r = engine::PerformHttpTransfer(req);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.body.empty());
}
