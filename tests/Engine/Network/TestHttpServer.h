/*
 * Forks a Python child and talks to it over two pipes: the child prints its port on stdout, and
 * its stdin stays open for as long as it should run. The constructor blocks until the port
 * arrives, so the URL helpers work as soon as it returns. A port of 0 means that startup failed,
 * which callers can check first.
 */
#pragma once
// Starts tests/fixtures/Network/http_test_server.py on 127.0.0.1 for the life of the object.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

class TestHttpServer {
public:
    // With a certificate and key file the server speaks HTTPS.
    explicit TestHttpServer(const std::string& cert = "", const std::string& key = "") {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            // If the child kept this write end, its own stdin would never reach end of file.
            close(toChild[1]);
            close(fromChild[0]);
            std::string script = std::string(QUILL_TEST_FIXTURES) + "/Network/http_test_server.py";
            if (cert.empty()) {
                execl("/usr/bin/python3", "python3", script.c_str(), static_cast<char*>(nullptr));
            } else {
                execl("/usr/bin/python3", "python3", script.c_str(), cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
            }
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // copied from the test process.
            _exit(127);
        }
        close(toChild[0]);
        // With this copy closed, a child that dies early gives end of file, and the read below
        // can't block forever.
        close(fromChild[1]);
        m_stdin = toChild[1];
        FILE* out = fdopen(fromChild[0], "r");
        if (out && std::fscanf(out, "%d", &m_port) != 1) m_port = 0;
        if (out) std::fclose(out);
    }
    ~TestHttpServer() {
        if (m_stdin >= 0) close(m_stdin);  // the server exits when its stdin closes
        // The guard matters because kill with pid -1 would signal every process the user may
        // signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string httpsUrl(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

// A loopback port with nothing listening (bound, then closed).
int UnusedLoopbackPort();
