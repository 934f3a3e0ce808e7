#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace graphs {

// What sets the four graph windows apart. Everything else they do alike (GraphWindow).
struct GraphWindowConfig {
    QString caption;          // window caption
    QString loader;           // the importer kind of the window's log: "ProcessGraphA"
    QString objectList;       // name of the object list: "List_Process"
    QString noneItem;         // the list's only item when the table is empty
    bool serverList = true;   // a Combo_Server of column 4 (servers or socket hosts)
    QString seriesName;       // the one series' name
    QString titlePrefix;      // the graph title before the server; empty: the object is the title
    QString filePattern;      // "*Process.log"
    int defaultKind = 4;      // List_Type index selected at load
    bool fitsPicture = false; // the picture follows the window's size, and a resize redraws

    // The states of column 6: words drawn as missing, two counted words (100 and 0).
    QStringList missingWords;
    QString countWords[2];
    enum class Counts { None, Labels, Panels };
    Counts counts = Counts::None;
    QString countLabels[2]; // labels holding the counts ("LabRunning", "LabStopped")
    bool drawEmptiesCountLabels = false;
    QString countPanelTexts[2];       // "Running: ", "Stopped: " in panels 4 and 5
    bool lastValueAndAverage = false; // panels 4 and 5 of the performance-counter window
    bool outage = false;              // Label1 "Outage : n %"
    // GraphParams fields set otherwise than the process window sets them.
    QList<QPair<int, QString>> params;

    // Texts.
    QString drawError;            // box of a failed draw; empty: the general error box
    bool quietResizeDraw = false; // a draw started by a resize reports nothing
    QString openTitle;            // title of the database boxes
    QString errgeneTail;          // last line of the general error box
    QString controlsText;         // panel 1
    bool controlsEmptiesFirst = true;
    QString availabilityText; // panel 3
    int panels = 3;           // panels emptied on close and given " No entry !"
    QList<int> figurePanels;  // panels emptied by a failed draw
    QString importFailure;    // box of a failed import
    int loadedIcon = 0;       // icon of the "loaded..." box
    QString closeFailure;     // box of a failed emptying on close
    QString printCaption;     // between the date and the log name in the printed title
    QString printedText;      // box after printing
    QString text1Initial;     // Text1 before the first pick
    QString closeButton;      // "com_quit" or "CmdOK"

    // Fixed captions, each in one of the places the windows share.
    enum class Place { Title, Object, Server, Kind, LogFile, Count1, Count2, Note };
    struct Caption {
        QString name;
        QString text;
        Place place;
    };
    QList<Caption> captions;
    QString topPanel;     // "xpPanel1"
    QString frameCaption; // xpFrame1's caption; empty: no frame
    QString imageName;    // the picture in the top panel
};

} // namespace graphs
