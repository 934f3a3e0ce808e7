/*
 * Builds the socket alert-mode chooser from a fixed page design and sends each chosen link to a
 * socket alert editor. pageDesign describes four links and their descriptions, each keyed by an
 * index. The constructor creates three hidden text boxes, Text1 to Text3, that carry values into
 * the chooser. openLink reads the boxes at the moment a link is opened and maps the link's index
 * to one editor type, handing the three texts over to it.
 */
#include "shell/SelectSocketsAlerts.h"

#include "alerts/AlertEditors.h"
#include "alerts/HandOver.h"
#include "ui/TextLimits.h"

#include <QLineEdit>
#include <QPointer>

namespace {
ChooserDesign pageDesign() {
    ChooserDesign d;
    d.caption = QString();
    d.title = QStringLiteral("Mode alarm for socket");
    d.line = QStringLiteral("Select alarm mode");
    d.closeButton = QStringLiteral("Close");
    d.picture = Artwork::Picture::Alert;
    d.framedLinks = true;
    d.sectionPictures = true;
    d.statusPanels = 1;
    d.widthPixels = 620;
    d.heightPixels = 360;
    d.tooltipPrefix = QStringLiteral("Choose alarm mode ");
    // The links hand their values over themselves (openLink): no target by name.
    d.links = {
        {0, QStringLiteral("Create smtp alert for socket control"), {}, {}, 0, 1, {}, false},
        {2, QStringLiteral("Create script alert for socket control"), {}, {}, 1, 1, {}, false},
        {1, QStringLiteral("Create log alert for socket control"), {}, {}, 0, 2, {}, false},
        {3, QStringLiteral("Create netsend alert for socket control"), {}, {}, 1, 2, {}, false},
    };
    // Descriptions pair with links by that first number, not by list position: the script entry is
    // second in both lists but carries 2, the same index openLink switches on to open the script
    // editor.
    d.descriptions = {{0, QStringLiteral("Send alarm by mail")},
                      {2, QStringLiteral("Run a script when necessary")},
                      {1, QStringLiteral("Only log alarm but do nothing")},
                      {3, QStringLiteral("Send a message on a computer")}};
    return d;
}
} // namespace

SelectSocketsAlerts::SelectSocketsAlerts() : LinkChooser(pageDesign()) {
    // Beside the main window, not one of its children.
    setOwnWindow(true);
    // Created here, before any link can be opened, so openLink always finds three boxes to read;
    // they stay hidden and only carry values.
    for (QLineEdit** box : {&Text1, &Text2, &Text3}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));
    ui::liftTextLimits(this);
}

SelectSocketsAlerts::~SelectSocketsAlerts() = default;

bool SelectSocketsAlerts::openLink(int index) {
    // Read at the click, not at construction, so whatever was written into the boxes after the
    // chooser was built is what the editor receives, in the order Text1, Text2, Text3.
    const QStringList values{Text1->text(), Text2->text(), Text3->text()};
    switch (index) {
    case 0:
        alerts::handOver<alerts::CreateSocketSMTPAlert>(values, this);
        return true;
    case 1:
        alerts::handOver<alerts::CreateSocketLogAlert>(values, this);
        return true;
    case 2:
        alerts::handOver<alerts::CreateSocketSCRIPTAlert>(values, this);
        return true;
    case 3:
        alerts::handOver<alerts::CreateSocketNETSENDAlert>(values, this);
        return true;
    default:
        // Any other index opens nothing and reports false to the caller.
        return false;
    }
}
