/*
 * Opens the main console at 1200×820 and saves images of it under /tmp, then of each named window
 * in turn, then of the splash, and last of the console again once the splash is unloaded. Chooser
 * windows are caught with one link hovered and another turned red, and the "Parameter" window with
 * every edit box filled with its own object name.
 */
#include "shell/MDIConsole.h"
#include "shell/Loading.h"
#include "ui/Forms.h"
#include "ui/LinkLabel.h"
#include "shell/LinkChooser.h"
#include "support/TestProgramFolder.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
class Grab : public QObject { Q_OBJECT
private slots:
  void grab() {
    TestProgramFolder f;
    auto* m = ui::Forms::open<MDIConsole>();
    m->resize(1200, 820);
    QCoreApplication::processEvents();
    m->grab().save("/tmp/g_main.png");
    const char* names[] = {"AdvancedInventories","Console","AlertManager","Parameter","HelpWMI01","aboute"};
    for (const char* n : names) {
      ui::Form* w = ui::Forms::openByName(n);
      QCoreApplication::processEvents();
      // A chooser is shown with link 1 hovered and link 2 in the red a clicked link takes, so both
      // looks appear in one image.
      if (auto* c = qobject_cast<LinkChooser*>(w)) { c->LabelLink_MouseMove(c->linkIndexes().value(1)); c->link(c->linkIndexes().value(2))->setTextColor(Qt::red); }
      if (QString(n)=="Parameter") { for (auto* e: w->findChildren<QLineEdit*>()) e->setText(e->objectName()+" value"); }
      // The form's parent widget is grabbed rather than the form itself, so whatever holds the
      // form is in the image too.
      w->parentWidget()->grab().save(QString("/tmp/g_%1.png").arg(n));
    }
    auto* s = ui::Forms::get<Loading>(); s->show(); QCoreApplication::processEvents(); s->grab().save("/tmp/g_Loading.png");
    ui::Forms::unload(s);
    QCoreApplication::processEvents();
    m->grab().save("/tmp/g_main2.png");
  }
};
QTEST_MAIN(Grab)
#include "tmp_grab.moc"
