#pragma once

#include "shell/Artwork.h"
#include "ui/Form.h"

#include <QList>
#include <QMap>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class LinkLabel;
class StatusBar;
class ThemedPanel;
} // namespace ui

// One link of a chooser page.
struct ChooserLink {
    int index;       // the link's index: it, not the position, selects the action
    QString caption; // as stored: "&&" shows as "&"
    QString above;   // small caption above the link; may be empty
    QString section; // the section the link sits in, or the caption of its own frame
    int column;      // 0 left, 1 right
    int row;         // from 1, top down
    QString target;  // window opened, by name; empty opens nothing
    bool closes;     // the chooser closes itself after the link
};

// What differs between the choosers besides their links.
struct ChooserDesign {
    QString caption;     // window caption
    QString title;       // title in the header panel
    QString line;        // line under the header; may be empty
    QString closeButton; // name of the Close button
    Artwork::Picture picture;
    bool framedLinks = false;     // every link in a frame of its own, captioned with its section
    bool sectionPictures = false; // a picture in each frame
    bool styledAtLoad = false;    // header and bottom panels get the common look at load
    int statusPanels = 0;         // an empty status bar of that many panels; 0 for none
    int widthPixels = 600;
    int heightPixels = 440;
    QList<ChooserLink> links;
    // Each link's tooltip is this followed by its caption.
    QString tooltipPrefix = QStringLiteral("Manage ");
    // A line of description under a framed link, by the link's index.
    QMap<int, QString> descriptions;
};

// A page of hyperlink-style labels, each opening one window. Hovering underlines the link under
// the pointer only; a clicked link turns red and stays so while the chooser is open.
class LinkChooser : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkChooser)
public:
    explicit LinkChooser(ChooserDesign design);
    ~LinkChooser() override;

    const ChooserDesign& design() const { return m_design; }
    ui::LinkLabel* link(int index) const { return m_links.value(index); }
    QList<int> linkIndexes() const { return m_links.keys(); }
    QPushButton* closeButton() const { return m_close; }

    ui::ThemedPanel* xpPanelH = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    // The handlers, as the page's controls run them.
    void LabelLink_MouseMove(int index);
    void LabelLink_MouseUp(int index);
    void LabelLink_Click(int index);
    void Form_MouseMove();
    void Close_Click();

protected:
    void load() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A chooser that hands values to the window it opens does so here, after the click has
    // coloured the link; true when it took care of the link (opening and closing).
    virtual bool openLink(int index) {
        Q_UNUSED(index);
        return false;
    }

private:
    void buildHeader(QLayout* outer);
    QWidget* buildBody();
    QWidget* linkCell(const ChooserLink& def, QWidget* parent);
    void evenFrames(QWidget* body);
    void underlineOnly(int index);

    ChooserDesign m_design;
    QMap<int, ui::LinkLabel*> m_links;
    QPushButton* m_close = nullptr;
};
