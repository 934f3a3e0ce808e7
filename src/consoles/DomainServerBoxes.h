#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {
class ComboBox;
}

namespace consoles {

class StatusPanels;

// The domain and server boxes of a window: each rebuilds its list from the server browse when
// it gets the focus (FillDomainCombo, FillServerCombo) and reports a failed browse in a status
// panel with the window's own text. The typed text is kept across the rebuild.
class DomainServerBoxes final : public QObject {
    Q_OBJECT
public:
    struct Texts {
        QString domainUnreachable = QStringLiteral("Domain unreachable!");
        QString serverUnreachable = QStringLiteral("Domain unreachable! ");
        int panel = 4;
        // Windows that report a failed browse in message boxes instead: each box's prompt and
        // style (buttons + icon), shown in order. Empty: the panel text above.
        struct Box {
            QString prompt;
            int style = 0;
        };
        QList<Box> domainBoxes;
        QList<Box> serverBoxes;
    };

    DomainServerBoxes(ui::ComboBox* domain, ui::ComboBox* server, StatusPanels* status, Texts texts,
                      QObject* parent = nullptr);

    void FillDomainCombo();
    void FillServerCombo();

private:
    void reportFailure(const QList<Texts::Box>& boxes, const QString& panelText);

    QPointer<ui::ComboBox> m_domain;
    QPointer<ui::ComboBox> m_server;
    QPointer<StatusPanels> m_status;
    Texts m_texts;
};

} // namespace consoles
