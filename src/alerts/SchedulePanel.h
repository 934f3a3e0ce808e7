#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QWidget;

namespace ui {
class ThemedPanel;
}

namespace alerts {

// The schedule panel every alert editor carries: 29 boxes in four groups and four summary
// lines whose captions are the schedule strings the rule stores (Month, Day, Hour, Minute).
// Its widgets belong to the window; the window places the frames.
class SchedulePanel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SchedulePanel)
public:
    explicit SchedulePanel(QWidget* window);

    // Frames: "Scheduled Month", "Scheduled Days", "Scheduled Hours", "Scheduled Minutes",
    // "Schedule"; and the column of the four "every" boxes beside the last.
    ui::ThemedPanel* monthFrame = nullptr;
    ui::ThemedPanel* dayFrame = nullptr;
    ui::ThemedPanel* hourFrame = nullptr;
    ui::ThemedPanel* minuteFrame = nullptr;
    ui::ThemedPanel* scheduleFrame = nullptr;
    QWidget* everyColumn = nullptr;

    QCheckBox* CheckJanv = nullptr;
    QCheckBox* CheckFevrier = nullptr;
    QCheckBox* CheckMars = nullptr;
    QCheckBox* CheckAvril = nullptr;
    QCheckBox* CheckMai = nullptr;
    QCheckBox* CheckJuin = nullptr;
    QCheckBox* CheckJuillet = nullptr;
    QCheckBox* CheckAout = nullptr;
    QCheckBox* CheckSeptembre = nullptr;
    QCheckBox* CheckOctobre = nullptr;
    QCheckBox* CheckNovembre = nullptr;
    QCheckBox* CheckDecembre = nullptr;
    QCheckBox* CheckTousMois = nullptr;
    QCheckBox* CheckLundi = nullptr;
    QCheckBox* CheckMardi = nullptr;
    QCheckBox* CheckMercredi = nullptr;
    QCheckBox* CheckJeudi = nullptr;
    QCheckBox* CheckVendredi = nullptr;
    QCheckBox* CheckSamedi = nullptr;
    QCheckBox* CheckDimanche = nullptr;
    QCheckBox* CheckTousJours = nullptr;
    QCheckBox* Checkt12H = nullptr;
    QCheckBox* Checkt6H = nullptr;
    QCheckBox* Checkt3H = nullptr;
    QCheckBox* CheckTousHeure = nullptr;
    QCheckBox* Checkt30I = nullptr;
    QCheckBox* Checkt15I = nullptr;
    QCheckBox* Checkt5I = nullptr;
    QCheckBox* ChecktousMinutes = nullptr;

    QLabel* LabelMonth = nullptr;
    QLabel* LabelDay = nullptr;
    QLabel* LabelHour = nullptr;
    QLabel* LabelMinute = nullptr;
    QLabel* LblSelectionMois = nullptr;
    QLabel* LblSelectionJours = nullptr;
    QLabel* LblSelectionHeures = nullptr;
    QLabel* LblSelectionMinutes = nullptr;

    // The schedule strings, as the summary lines read now.
    QString month() const;
    QString day() const;
    QString hour() const;
    QString minute() const;

    // The load defaults: every month, every day, every 5 minutes. Ticks set here run no
    // click handler.
    void applyDefaults();

    void BuildMonthSelection();
    void BuildDaySelection();
    void BuildHourSelection();
    void BuildMinuteSelection();

private:
    struct Box {
        QCheckBox* box;
        const char* token;
    };
    QCheckBox* makeBox(QWidget* parent, const char* name, const char* caption);
    static QString build(const QList<Box>& boxes);
    void monthClicked();
    void dayClicked();
    void everyMonthClicked();
    void everyDayClicked();
    void intervalVisibility(QCheckBox* clicked);
    void intervalClicked(QCheckBox* clicked);

    QList<Box> m_months;  // the twelve, then "Every month"
    QList<Box> m_days;    // the seven, then "Every day"
    QList<Box> m_hours;   // "12 hours", "6 hours", "3 hours", "Every hour"
    QList<Box> m_minutes; // "30 min.", "15 min.", "5 min.", "Every minute"
};

} // namespace alerts
