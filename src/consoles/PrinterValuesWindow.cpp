/*
 * A read-only two-column list of name and value pairs with a Close button. open puts it into the
 * main window's MDI area as a cascaded subwindow when there is one, and otherwise shows it as a
 * top-level window parented to the owner. Delete-on-close sits on the widget when it stands alone
 * and moves to the subwindow in the area, so exactly one object is deleted when it closes.
 */
#include "consoles/PrinterValuesWindow.h"

#include "ui/Forms.h"
#include "ui/Twips.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace consoles {

PrinterValuesWindow::PrinterValuesWindow(const QString& title,
                                         const QList<std::pair<QString, QString>>& values,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PrinterValuesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(ui::twipsToPixels(6000), ui::twipsToPixels(5200));

    m_values = new QTreeWidget(this);
    m_values->setObjectName(QStringLiteral("lstValues"));
    m_values->setColumnCount(2);
    m_values->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    m_values->setRootIsDecorated(false);
    m_values->setSelectionMode(QAbstractItemView::SingleSelection);
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows keep the given order, and duplicate names each get a row.
    for (const auto& [name, value] : values) {
        auto* item = new QTreeWidgetItem({name, value});
        item->setToolTip(1, value); // long lists of ports and drivers are cut in the cell
        m_values->addTopLevelItem(item);
    }
    m_values->resizeColumnToContents(0);
    m_values->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CmdClose"));
    // In an MDI area the enclosing subwindow closes, otherwise the widget itself; delete-on-close
    // then removes whichever closed.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_values);
    layout->addWidget(buttons);
}

// Exact, case-sensitive match on the first column; the first matching row wins.
QString PrinterValuesWindow::valueOf(const QString& name) const {
    for (int i = 0; i < m_values->topLevelItemCount(); ++i) {
        if (m_values->topLevelItem(i)->text(0) == name)
            return m_values->topLevelItem(i)->text(1);
    }
    return {};
}

int PrinterValuesWindow::rowCount() const { return m_values->topLevelItemCount(); }

PrinterValuesWindow* PrinterValuesWindow::open(const QString& title,
                                               const QList<std::pair<QString, QString>>& values,
                                               QWidget* owner) {
    if (QMdiArea* area = ui::Forms::mdiArea()) {
        auto* window = new PrinterValuesWindow(title, values);
        window->setAttribute(Qt::WA_DeleteOnClose, false); // the frame owns and deletes it
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(ui::twipsToPixels(6900), ui::twipsToPixels(5400));
        // Cascade the pages over the console that opened them.
        int open = 0;
        for (QMdiSubWindow* s : area->subWindowList())
            open += qobject_cast<PrinterValuesWindow*>(s->widget()) ? 1 : 0;
        QPoint at(40, 40);
        if (auto* ownerSub = qobject_cast<QMdiSubWindow*>(owner ? owner->parentWidget() : nullptr))
            at = ownerSub->pos() + QPoint(80, 80);
        // Example: with three pages open the new one lands at the anchor plus (48, 48). The anchor
        // is the owner's subwindow position plus (80, 80), or (40, 40) when the owner is not in a
        // subwindow.
        sub->move(at + QPoint(24, 24) * (open - 1));
        sub->show();
        area->setActiveSubWindow(sub);
        return window;
    }
    auto* window = new PrinterValuesWindow(title, values, owner);
    // Qt::Window makes it a separate top-level window while the owner stays its parent.
    window->setWindowFlag(Qt::Window);
    window->show();
    return window;
}

} // namespace consoles
