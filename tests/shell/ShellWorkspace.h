#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

// The one-computer network the workspace tests open their windows over.
inline const QByteArray kShellNetwork = R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [{"name": "SRV01", "domain": "LAB", "address": "127.0.10.1", "answers": true,
                 "currentLogon": true, "wmi": {"root\\cimv2": {}}}]
})";

// Windows closed by the test are deleted now, as the event loop would.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
