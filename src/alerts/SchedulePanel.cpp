/*
 * Builds the schedule part of an alert editor. Month, day, hour and minute check boxes sit in
 * captioned frames, a column of every-boxes stands outside them, and four summary labels hold the
 * schedule strings. A click rebuilds its group's string by joining the tokens of the ticked boxes
 * in table order. The getters return the label texts, so the labels are the only stored result.
 * Ticking every month or every day unticks and hides the single boxes; any ticked hour or minute
 * interval hides the other seven interval boxes.
 */
#include "alerts/SchedulePanel.h"

#include "alerts/EditorFrame.h"
#include "ui/ThemedPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace alerts {

namespace {

// Plain-text format keeps a token string from ever being read as rich text.
QLabel* summaryLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Boxes fill the grid row by row; with four columns, index 4 lands in row 1, column 0.
void placeRow(QGridLayout* grid, const QList<QCheckBox*>& boxes, int columns) {
    for (int i = 0; i < boxes.size(); ++i)
        grid->addWidget(boxes[i], i / columns, i % columns);
}

} // namespace

QCheckBox* SchedulePanel::makeBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    // A hidden box keeps its place, so the frames do not jump while boxes come and go.
    QSizePolicy keep = box->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    box->setSizePolicy(keep);
    return box;
}

SchedulePanel::SchedulePanel(QWidget* window) : QObject(window) {
    monthFrame =
        captionedFrame(window, QStringLiteral("xpFrame7"), QStringLiteral("Scheduled Month"));
    dayFrame = captionedFrame(window, QStringLiteral("xpFrame3"), QStringLiteral("Scheduled Days"));
    hourFrame =
        captionedFrame(window, QStringLiteral("xpFrame4"), QStringLiteral("Scheduled Hours"));
    minuteFrame =
        captionedFrame(window, QStringLiteral("xpFrame5"), QStringLiteral("Scheduled Minutes"));
    scheduleFrame = captionedFrame(window, QStringLiteral("xpFrame8"), QStringLiteral("Schedule"));
    everyColumn = new QWidget(window);
    everyColumn->setObjectName(QStringLiteral("EveryColumn"));

    CheckJanv = makeBox(monthFrame, "CheckJanv", "January");
    CheckFevrier = makeBox(monthFrame, "CheckFevrier", "Febuary");
    CheckMars = makeBox(monthFrame, "CheckMars", "March");
    CheckAvril = makeBox(monthFrame, "CheckAvril", "April");
    CheckMai = makeBox(monthFrame, "CheckMai", "May");
    CheckJuin = makeBox(monthFrame, "CheckJuin", "June");
    CheckJuillet = makeBox(monthFrame, "CheckJuillet", "July");
    CheckAout = makeBox(monthFrame, "CheckAout", "August");
    CheckSeptembre = makeBox(monthFrame, "CheckSeptembre", "September");
    CheckOctobre = makeBox(monthFrame, "CheckOctobre", "October");
    CheckNovembre = makeBox(monthFrame, "CheckNovembre", "November");
    CheckDecembre = makeBox(monthFrame, "CheckDecembre", "December");
    CheckLundi = makeBox(dayFrame, "CheckLundi", "Monday");
    CheckMardi = makeBox(dayFrame, "CheckMardi", "Tuesday");
    CheckMercredi = makeBox(dayFrame, "CheckMercredi", "Wenesday");
    CheckJeudi = makeBox(dayFrame, "CheckJeudi", "Thrusday");
    CheckVendredi = makeBox(dayFrame, "CheckVendredi", "Friday");
    CheckSamedi = makeBox(dayFrame, "CheckSamedi", "Saturday");
    CheckDimanche = makeBox(dayFrame, "CheckDimanche", "Sunday");
    Checkt12H = makeBox(hourFrame, "Checkt12H", "12 hours");
    Checkt6H = makeBox(hourFrame, "Checkt6H", "6 hours");
    Checkt3H = makeBox(hourFrame, "Checkt3H", "3 hours");
    Checkt30I = makeBox(minuteFrame, "Checkt30I", "30 min.");
    Checkt15I = makeBox(minuteFrame, "Checkt15I", "15 min.");
    Checkt5I = makeBox(minuteFrame, "Checkt5I", "5 min.");
    // The "every" boxes stand outside the group frames: they stay when their group hides.
    CheckTousMois = makeBox(everyColumn, "CheckTousMois", "Every month");
    CheckTousJours = makeBox(everyColumn, "CheckTousJours", "Every day");
    CheckTousHeure = makeBox(everyColumn, "CheckTousHeure", "Every hour");
    ChecktousMinutes = makeBox(everyColumn, "ChecktousMinutes", "Every minute");

    // Tokens are the agent's stored format: byte for byte, case and misspellings included.
    m_months = {
        {CheckJanv, "January,"},    {CheckFevrier, "febuary,"},   {CheckMars, "March,"},
        {CheckAvril, "April,"},     {CheckMai, "May,"},           {CheckJuin, "june,"},
        {CheckJuillet, "july,"},    {CheckAout, "August,"},       {CheckSeptembre, "September,"},
        {CheckOctobre, "October,"}, {CheckNovembre, "November,"}, {CheckDecembre, "December,"},
        {CheckTousMois, "all"}};
    m_days = {{CheckLundi, "Monday,"},    {CheckMardi, "Tuesday,"},   {CheckMercredi, "Wednesday,"},
              {CheckJeudi, "Thursday,"},  {CheckVendredi, "friday,"}, {CheckSamedi, "Saturday,"},
              {CheckDimanche, "Sunday,"}, {CheckTousJours, "all"}};
    m_hours = {{Checkt12H, "0,12"},
               {Checkt6H, "0,6,12,18,"},
               {Checkt3H, "0,3,6,9,12,15,18,21,"},
               {CheckTousHeure, "all"}};
    m_minutes = {{Checkt30I, "30,0,"},
                 {Checkt15I, "15,30,45,0,"},
                 {Checkt5I, "5,10,15,20,25,30,35,40,45,50,55,0,"},
                 {ChecktousMinutes, "all"}};

    // Months fill three rows of four, days two rows with three boxes in the second, and hours and
    // minutes one row of three each.
    auto* months = new QGridLayout(monthFrame);
    placeRow(months,
             {CheckJanv, CheckFevrier, CheckMars, CheckAvril, CheckMai, CheckJuin, CheckJuillet,
              CheckAout, CheckSeptembre, CheckOctobre, CheckNovembre, CheckDecembre},
             4);
    auto* days = new QGridLayout(dayFrame);
    placeRow(days,
             {CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi,
              CheckDimanche},
             4);
    auto* hours = new QGridLayout(hourFrame);
    placeRow(hours, {Checkt12H, Checkt6H, Checkt3H}, 3);
    auto* minutes = new QGridLayout(minuteFrame);
    placeRow(minutes, {Checkt30I, Checkt15I, Checkt5I}, 3);
    auto* every = new QVBoxLayout(everyColumn);
    every->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {CheckTousMois, CheckTousJours, CheckTousHeure, ChecktousMinutes})
        every->addWidget(box);

    LabelMonth = summaryLabel(scheduleFrame, "LabelMonth", QStringLiteral("Month(s):"));
    LabelDay = summaryLabel(scheduleFrame, "LabelDay", QStringLiteral("Day(s):"));
    LabelHour = summaryLabel(scheduleFrame, "LabelHour", QStringLiteral("Hour(s):"));
    LabelMinute = summaryLabel(scheduleFrame, "LabelMinute", QStringLiteral("Minute(s):"));
    LblSelectionMois = summaryLabel(scheduleFrame, "LblSelectionMois", QString());
    LblSelectionJours = summaryLabel(scheduleFrame, "LblSelectionJours", QString());
    LblSelectionHeures = summaryLabel(scheduleFrame, "LblSelectionHeures", QString());
    LblSelectionMinutes = summaryLabel(scheduleFrame, "LblSelectionMinutes", QString());
    auto* summary = new QGridLayout(scheduleFrame);
    // Column 1 takes the spare width, so the selection strings get the room and the captions stay
    // narrow.
    summary->setColumnStretch(1, 1);
    const QList<std::pair<QLabel*, QLabel*>> lines = {{LabelMonth, LblSelectionMois},
                                                      {LabelDay, LblSelectionJours},
                                                      {LabelHour, LblSelectionHeures},
                                                      {LabelMinute, LblSelectionMinutes}};
    for (int i = 0; i < lines.size(); ++i) {
        summary->addWidget(lines[i].first, i, 0);
        summary->addWidget(lines[i].second, i, 1);
    }

    // Single months and days only rebuild their string. The every-boxes get their own handlers,
    // which also hide or show the singles.
    for (int i = 0; i < 12; ++i)
        connect(m_months[i].box, &QCheckBox::clicked, this, &SchedulePanel::monthClicked);
    for (int i = 0; i < 7; ++i)
        connect(m_days[i].box, &QCheckBox::clicked, this, &SchedulePanel::dayClicked);
    connect(CheckTousMois, &QCheckBox::clicked, this, &SchedulePanel::everyMonthClicked);
    connect(CheckTousJours, &QCheckBox::clicked, this, &SchedulePanel::everyDayClicked);
    // All eight interval boxes share one handler that is told which box was clicked, since any of
    // them toggles the visibility of the seven others.
    for (const QList<Box>* group : {&m_hours, &m_minutes}) {
        for (const Box& b : *group) {
            QCheckBox* box = b.box;
            connect(box, &QCheckBox::clicked, this, [this, box] { intervalClicked(box); });
        }
    }
}

// A group's value is whatever its last Build call wrote, or an empty label.
QString SchedulePanel::month() const {
    return LblSelectionMois->text();
}
QString SchedulePanel::day() const {
    return LblSelectionJours->text();
}
QString SchedulePanel::hour() const {
    return LblSelectionHeures->text();
}
QString SchedulePanel::minute() const {
    return LblSelectionMinutes->text();
}

QString SchedulePanel::build(const QList<Box>& boxes) {
    // Box order, never click order; a hidden box counts by its tick.
    QString out;
    // With March and June ticked, the month string is "March,june,". With only the every-month box
    // ticked, it is "all".
    for (const Box& b : boxes) {
        if (b.box->isChecked()) out += QLatin1String(b.token);
    }
    return out;
}

void SchedulePanel::BuildMonthSelection() {
    LblSelectionMois->setText(build(m_months));
}
void SchedulePanel::BuildDaySelection() {
    LblSelectionJours->setText(build(m_days));
}
void SchedulePanel::BuildHourSelection() {
    LblSelectionHeures->setText(build(m_hours));
}
void SchedulePanel::BuildMinuteSelection() {
    LblSelectionMinutes->setText(build(m_minutes));
}

void SchedulePanel::applyDefaults() {
    CheckTousMois->setChecked(true);
    CheckTousJours->setChecked(true);
    Checkt5I->setChecked(true);
    // Unlike everyMonthClicked, this only hides the single boxes; it does not untick them.
    for (int i = 0; i < 12; ++i)
        m_months[i].box->hide();
    BuildMonthSelection();
    for (int i = 0; i < 7; ++i)
        m_days[i].box->hide();
    BuildDaySelection();
    if (CheckTousHeure->isChecked()) intervalVisibility(CheckTousHeure);
    BuildHourSelection();
    // With 5 min. ticked, the minute string becomes "5,10,15,20,25,30,35,40,45,50,55,0," and the
    // other interval boxes are hidden.
    intervalVisibility(Checkt5I);
    BuildMinuteSelection();
}

void SchedulePanel::monthClicked() {
    BuildMonthSelection();
}

void SchedulePanel::dayClicked() {
    BuildDaySelection();
}

void SchedulePanel::everyMonthClicked() {
    // Ticking every month unticks and hides the singles, leaving "all". Unticking it shows them
    // again with whatever ticks they hold, and the string is rebuilt from those ticks.
    LblSelectionMois->clear();
    const bool every = CheckTousMois->isChecked();
    for (int i = 0; i < 12; ++i) {
        QCheckBox* box = m_months[i].box;
        if (every) box->setChecked(false);
        box->setHidden(every);
    }
    BuildMonthSelection();
}

void SchedulePanel::everyDayClicked() {
    LblSelectionJours->clear();
    // Same rule for the seven days; ticking every day alone yields "all".
    const bool every = CheckTousJours->isChecked();
    for (int i = 0; i < 7; ++i) {
        QCheckBox* box = m_days[i].box;
        if (every) box->setChecked(false);
        box->setHidden(every);
    }
    BuildDaySelection();
}

void SchedulePanel::intervalVisibility(QCheckBox* clicked) {
    // One of eight by visibility alone: a box can only be ticked while it is shown.
    const bool ticked = clicked->isChecked();
    // Unticking shows all eight boxes again, so any interval can then be chosen.
    for (const QList<Box>* group : {&m_hours, &m_minutes}) {
        for (const Box& b : *group) {
            if (b.box != clicked) b.box->setHidden(ticked);
        }
    }
}

void SchedulePanel::intervalClicked(QCheckBox* clicked) {
    intervalVisibility(clicked);
    // Only every minute rebuilds both strings. A single minute interval rebuilds the minute
    // string, and any hour box, every hour included, the hour string; for example, 3 hours gives
    // "0,3,6,9,12,15,18,21,".
    if (clicked == ChecktousMinutes) {
        BuildHourSelection();
        BuildMinuteSelection();
    } else if (clicked == Checkt30I || clicked == Checkt15I || clicked == Checkt5I) {
        BuildMinuteSelection();
    } else {
        BuildHourSelection();
    }
}

} // namespace alerts
