/*
 * Sends a page's lines either to a file, through a text writer kept in a private Impl, or to an
 * in-memory list. open and openInMemory both close whatever was open before. close records the
 * writer's error text when writing failed.
 */
#include "lists/HtmlRowFile.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"

namespace lists {

struct HtmlRowFile::Impl {
    files::TextWriter writer;
};

HtmlRowFile::HtmlRowFile() = default;

HtmlRowFile::~HtmlRowFile() { close(); }

bool HtmlRowFile::open(const QString& path) {
    close();
    // The writer is built in a local Impl and kept only once it opens, so a failed open leaves the
    // object closed rather than half open.
    auto impl = std::make_unique<Impl>();
    if (!impl->writer.open(path, files::WriteMode::Replace)) {
        m_error = impl->writer.errorString();
        return false;
    }
    m_impl = std::move(impl);
    return true;
}

void HtmlRowFile::openInMemory() {
    close();
    m_memory.clear();
    m_inMemory = true;
}

bool HtmlRowFile::isOpen() const { return m_impl != nullptr || m_inMemory; }

void HtmlRowFile::writeLine(const QString& line) {
    if (m_inMemory) {
        m_memory.append(line);
        return;
    }
    if (!m_impl) throw files::runtimeError(files::kBadFileNameOrNumber);
    m_impl->writer.writeLine(line);
}

bool HtmlRowFile::close() {
    if (m_inMemory) {
        m_inMemory = false;
        return true;
    }
    if (!m_impl)
        return false;
    const bool ok = m_impl->writer.close();
    if (!ok) m_error = m_impl->writer.errorString();
    m_impl.reset();
    return ok;
}

} // namespace lists
