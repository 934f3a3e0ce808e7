/*
 * Fills a window's domain and server combo boxes from the network server browse each time one of
 * them gets the focus. Domains are listed with SV_TYPE_DOMAIN_ENUM and no domain; servers are
 * listed with SV_TYPE_ALL inside the domain typed in the domain box. A failed browse goes either
 * to the configured status panel or to the configured message boxes. The boxes and the status
 * panels are held in QPointer, so once one is destroyed the handlers that use it do nothing.
 */
#include "consoles/DomainServerBoxes.h"

#include "consoles/StatusPanels.h"
#include "platform/netbrowse/NetServerEnum.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"

#include <QStringList>

namespace consoles {

namespace {
// Clears the list (also after a failed browse) and adds the names in the order returned.
bool refill(ui::ComboBox* box, const QString& domain, qint32 type) {
    QStringList names;
    const auto count = NetServerEnum::EnumNetServers(domain, names, type);
    // The typed text is saved before clearItems and put back afterwards, so a rebuild never loses
    // what the user entered.
    const QString typed = box->text();
    box->clearItems();
    // This tests whether the browse succeeded, not the number found. A browse that finds nothing
    // still succeeds, leaving an empty list.
    if (count) {
        for (const QString& n : names)
            box->addItemText(n);
    }
    box->setText(typed);
    return count.has_value();
}
} // namespace

DomainServerBoxes::DomainServerBoxes(ui::ComboBox* domain, ui::ComboBox* server,
                                     StatusPanels* status, Texts texts, QObject* parent)
    : QObject(parent), m_domain(domain), m_server(server), m_status(status),
      m_texts(std::move(texts)) {
    if (m_domain)
        connect(m_domain, &ui::ComboBox::gotFocus, this, &DomainServerBoxes::FillDomainCombo);
    if (m_server)
        connect(m_server, &ui::ComboBox::gotFocus, this, &DomainServerBoxes::FillServerCombo);
}

void DomainServerBoxes::FillDomainCombo() {
    if (!m_domain) return;
    if (!refill(m_domain, QString(), NetServerEnum::SV_TYPE_DOMAIN_ENUM))
        reportFailure(m_texts.domainBoxes, m_texts.domainUnreachable);
}

void DomainServerBoxes::FillServerCombo() {
    if (!m_server) return;
    // Without a domain box the servers are browsed with an empty domain.
    const QString domain = m_domain ? m_domain->text() : QString();
    if (!refill(m_server, domain, NetServerEnum::SV_TYPE_ALL))
        reportFailure(m_texts.serverBoxes, m_texts.serverUnreachable);
}

void DomainServerBoxes::reportFailure(const QList<Texts::Box>& boxes, const QString& panelText) {
    // With no boxes configured, the failure text goes to the configured panel, 4 by default.
    if (boxes.isEmpty()) {
        if (m_status) m_status->show(m_texts.panel, panelText);
        return;
    }
    // A message box pumps events: the window may be gone when it returns.
    QPointer<DomainServerBoxes> self(this);
    // Iterates over a copy because the configured lists belong to this object, which may be
    // destroyed while a box is open.
    const QList<Texts::Box> shown = boxes;
    for (const Texts::Box& box : shown) {
        ui::msgBox(box.prompt, box.style);
        if (!self) return;
    }
}

} // namespace consoles
