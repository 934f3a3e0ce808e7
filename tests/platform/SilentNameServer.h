#pragma once

#include "NetnsLab.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A name server that takes every query on 127.0.0.1:53 of this process's namespace and answers
// none until the test lets it go (release()); it notes the address each reverse query asks for.
// Once released it answers every query, those it held included, with "server failure", which
// the machine's resolver reports as it reports its own time limit running out: a temporary
// failure. Run inside a namespace whose resolv.conf names it (useSilentNameServer), every lookup
// of the machine's resolver waits until the test has seen what it needs while the lookup waits.
class SilentNameServer {
public:
    SilentNameServer() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(53);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
        m_thread = std::thread([this] { serve(); });
    }
    ~SilentNameServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    bool listening() const { return m_thread.joinable(); }
    int queries() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_queries;
    }
    QHash<QString, int> asked() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_asked;
    }
    // From now on every query is answered, those held so far first.
    void release() { m_released = true; }
    bool released() const { return m_released; }
    // Runs on the server's thread when the first query comes.
    std::function<void()> onFirstQuery;

private:
    struct Query {
        QByteArray bytes;
        sockaddr_in from;
    };

    void serve() {
        std::vector<Query> held;
        while (!m_stop) {
            if (m_released) {
                for (const Query& q : held)
                    answerServerFailure(q);
                held.clear();
            }
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            unsigned char query[512];
            Query q{{}, {}};
            socklen_t fromLength = sizeof q.from;
            const ssize_t n = ::recvfrom(m_fd, query, sizeof query, 0,
                                         reinterpret_cast<sockaddr*>(&q.from), &fromLength);
            if (n <= 12) continue;
            q.bytes = QByteArray(reinterpret_cast<const char*>(query), n);
            // The question's labels, "4.3.2.1.in-addr.arpa" read back as "1.2.3.4".
            QStringList labels;
            for (ssize_t i = 12; i < n && query[i] != 0 && i + query[i] < n; i += query[i] + 1)
                labels.prepend(
                    QString::fromLatin1(reinterpret_cast<char*>(query + i + 1), query[i]));
            const QString address = labels.mid(2).join(QLatin1Char('.'));
            bool first = false;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                first = m_queries++ == 0;
                ++m_asked[address];
            }
            if (first && onFirstQuery) onFirstQuery();
            if (m_released)
                answerServerFailure(q);
            else
                held.push_back(q);
        }
    }

    // The query sent back as a response with code 2, "server failure".
    void answerServerFailure(const Query& q) {
        QByteArray response = q.bytes;
        response[2] = char(response[2] | 0x80); // a response; opcode and recursion wish kept
        response[3] = char(0x82);               // recursion available, server failure
        ::sendto(m_fd, response.constData(), size_t(response.size()), 0,
                 reinterpret_cast<const sockaddr*>(&q.from), sizeof q.from);
    }

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    mutable std::mutex m_mutex;
    int m_queries = 0;
    QHash<QString, int> m_asked;
    std::thread m_thread;
};

// Lays the lab's client namespace out so that its resolver asks 127.0.0.1 alone, once, and
// waits as long as it may (30 s): a lookup ends when the server is released, not on a clock,
// unless the test never gets to release it. Where that cannot be done, the lab's problem says so.
inline void useSilentNameServer(NetnsLab& lab) {
    if (!lab.problem().isEmpty()) return;
    if (!lab.writeEtcFile(lab.client(), "hosts", "127.0.0.1 localhost\n") ||
        !lab.writeEtcFile(lab.client(), "resolv.conf",
                          "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n") ||
        !lab.writeEtcFile(lab.client(), "nsswitch.conf", "hosts: files dns\n"))
        lab.setProblem(QStringLiteral("the namespace's /etc/netns files cannot be written"));
}
