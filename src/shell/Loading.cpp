/*
 * Builds the splash: a themed panel holding a logo and title beside a line of wait text, then a
 * computer picture beside three lines of machine details. The constructor only lays the widgets
 * out; load() fills every label, reading the computer name and folder paths from autres_fcts. The
 * caller shows the splash with showCentered() and then paintNow(), which paints it before the
 * caller works on without returning to the event loop.
 */
#include "shell/Loading.h"

#include "shell/Artwork.h"
#include "platform/localhost/autres_fcts.h"
#include "ui/EventTurn.h"
#include "ui/ThemedPanel.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
QLabel* label(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

Loading::Loading() {
    setWindowTitle(QStringLiteral(" Loading Vastelin..."));
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but none of its buttons;
    // the splash also stays above other windows.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    xpPanel1 = new ui::ThemedPanel(this);
    xpPanel1->setObjectName(QStringLiteral("xpPanel1"));
    xpPanel1->setLook(0xE0E0E0, 0xFFFFFF, 0xC0C0C0); // back colour, then the gradient's
    outer->addWidget(xpPanel1);

    auto* grid = new QGridLayout(xpPanel1);
    grid->setContentsMargins(18, 16, 18, 14);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);

    Image1 = label(QStringLiteral("Image1"), xpPanel1);
    Image1->setPixmap(Artwork::draw(Artwork::Picture::Logo, 64));
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);

    Label5 = label(QStringLiteral("Label5"), xpPanel1);
    QFont big = Label5->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Label5->setFont(big);
    Label5->setStyleSheet(QStringLiteral("color: #1f3a68;"));
    grid->addWidget(Label5, 0, 1);

    Label8 = label(QStringLiteral("Label8"), xpPanel1);
    Label8->setStyleSheet(QStringLiteral("color: #505050;"));
    grid->addWidget(Label8, 1, 1, Qt::AlignTop);

    Image2 = label(QStringLiteral("Image2"), xpPanel1);
    Image2->setPixmap(Artwork::draw(Artwork::Picture::Computer, 32));
    grid->addWidget(Image2, 2, 0, 3, 1, Qt::AlignCenter);
    Label1 = label(QStringLiteral("Label1"), xpPanel1);
    Label2 = label(QStringLiteral("Label2"), xpPanel1);
    Label3 = label(QStringLiteral("Label3"), xpPanel1);
    grid->addWidget(Label1, 2, 1);
    grid->addWidget(Label2, 3, 1);
    grid->addWidget(Label3, 4, 1);
    grid->setRowMinimumHeight(1, 28);
    grid->setColumnStretch(1, 1);

    resize(440, 200);
}

Loading::~Loading() = default;

void Loading::load() {
    Label1->setText(QStringLiteral("Computer name: ") + autres_fcts::GetComputerNameText());
    Label2->setText(QStringLiteral("System folder: ") + autres_fcts::GetSystemFolder());
    Label3->setText(QStringLiteral("Windows folder: ") + autres_fcts::GetWindowsFolder());
    Label5->setText(QStringLiteral("Vastelin 1.2.2"));
    Label8->setText(QStringLiteral("Wait while loading..."));
}

void Loading::showCentered() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void Loading::paintNow() {
    // A display server maps a new window in its own time; wait a little for it (never long:
    // the timer wakes the wait, the clock ends it), then paint and flush.
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(20);
    // The 20 ms timer keeps WaitForMoreEvents from sleeping past the 500 ms limit, and user input
    // is held back so nothing is clicked mid-start-up. The loop also ends at once when the window
    // has no native handle.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        ui::EventTurn::turn(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    // repaint() paints synchronously; the last turn hands the result to the display.
    repaint();
    ui::EventTurn::turn(QEventLoop::ExcludeUserInputEvents);
}
