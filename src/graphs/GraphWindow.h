#pragma once

#include "graphs/GraphDatabase.h"
#include "graphs/GraphParams.h"
#include "graphs/GraphWindowConfig.h"
#include "ui/Form.h"

#include <QString>

#include <exception>

class QLabel;
class QLineEdit;
class QPushButton;

namespace reporting {
struct ImporterKind;
}

namespace ui {
class ComboBox;
class RunPump;
class PictureBox;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace graphs {

// A graph window: imports one agent log file into its own database, lists the objects (and
// servers) found there and draws the chosen one's values or states over the day, with counts,
// failed points and availability beside the graph; prints and captures the graph. The four
// windows are rows of GraphWindowConfig.
class GraphWindow : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphWindow)
public:
    explicit GraphWindow(GraphWindowConfig config);
    ~GraphWindow() override;

    const GraphWindowConfig& config() const { return m_config; }

    // Controls, named as the windows name them (objectName holds the name).
    ui::PictureBox* graphe = nullptr;
    ui::ComboBox* objectList = nullptr; // List_Process, List_Perfmon, List_Port, List_Printer
    ui::ComboBox* Combo_Server = nullptr;
    ui::ComboBox* List_Type = nullptr;
    QPushButton* SelectFile1 = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdSaveBmp = nullptr;
    QPushButton* closeButton = nullptr; // com_quit or CmdOK
    QLineEdit* Text1 = nullptr;
    ui::StatusBar* BarStatus = nullptr;
    QLabel* countLabels[2] = {nullptr, nullptr};
    QLabel* outageLabel = nullptr; // Label1 of the process window
    ui::ThemedPanel* topPanel = nullptr;
    ui::ThemedPanel* xpPanelBottom = nullptr;

    // The line being imported; the loaders read it here.
    QString Ligne;

    // Public members of the windows.
    void listeServer(int& ok);
    // The general error box: the number, then the number's text (the failure's own where the
    // table of numbers has none) after the window's last line.
    void errgene(qint64 number, const QString& description = {});
    // Opens the window's database; false when the user gave up (the window then closes).
    bool ouvrirbase();
    void Combo_Server_Click();

    QString graphLogName() const { return m_graphLogName; }
    qint64 graphRowCount() const { return m_rowCount; }

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    // The window's listeProcess, listeperfmon, listePort or listePrinter.
    void fillObjectList(int& ok);

private:
    void buildControls();
    void placeBottom();
    void LayoutGraphWindow();
    void fillList(ui::ComboBox* box, const QString& column, bool enabledWhileEmpty,
                  bool selectFirst, int& ok);
    // DrawLogGraph; quiet: a resize's draw, which reports no failure. True when it completed.
    bool DrawLogGraph(bool quiet);
    void fillParams(qint64 points);
    void redraw();
    void ShowControlCount();
    void ShowAvailability();
    void ShowOutage();
    void ShowStatus(int panel, const QString& text);
    void SelectFile1_Click();
    // Stopped: a close asked during the reading stopped it (nothing is stored). Loaded: the
    // rows were stored and both lists refilled.
    enum class ImportEnd { Loaded, Failed, Stopped };
    ImportEnd ImportGraphLog(const QString& path, ui::RunPump& pump);
    // A picked file that the import did not store: the loader's box for a damaged database or
    // a refused value, else the file named as not stored with the reason.
    void notStored(const QString& path, const std::exception& failure);
    void EmptyGraphTableOnClose();
    void CmdPrint_Click();
    void cmdSaveBmp_Click();
    void close_Click();
    void hourglass(bool on);

    GraphWindowConfig m_config;
    const reporting::ImporterKind* m_kind = nullptr;
    GraphDatabase m_db;
    GraphParams m_params;
    QString m_graphLogName;
    qint64 m_rowCount = 0;
    qint64 m_failedPoints = 0;
    bool m_hourglass = false;
    bool m_loading = false;
    bool m_importing = false; // reading a log, with the event loop turning
    bool m_refillFailed = false; // a list or a draw since the last import failed
};

} // namespace graphs
