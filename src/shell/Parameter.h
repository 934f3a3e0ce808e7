/*
 * Declares a form that exposes public pointers, each null by default, to three frame panels, two
 * further panels, a label, eight line edits and a button with its click handler. The private
 * helpers frame and box build one captioned panel at a given geometry and one labelled line edit
 * at a given top offset and width in twips.
 */
#pragma once

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ThemedPanel;
}

// The alert-details dialog: the alert catalogue fills its read-only boxes.
class Parameter final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Parameter)
public:
    Parameter();
    ~Parameter() override;

    ui::ThemedPanel* xpPanel1 = nullptr;
    QLabel* Label6 = nullptr;
    ui::ThemedPanel* xpFrame1 = nullptr;
    ui::ThemedPanel* xpFrame2 = nullptr;
    ui::ThemedPanel* xpFrame3 = nullptr;
    QLineEdit* Text5 = nullptr;  // send to
    QLineEdit* Text8 = nullptr;  // subject
    QLineEdit* Text6 = nullptr;  // from
    QLineEdit* Text7 = nullptr;  // to
    QLineEdit* Text12 = nullptr; // months
    QLineEdit* Text19 = nullptr; // days
    QLineEdit* Text16 = nullptr; // hours
    QLineEdit* Text17 = nullptr; // minutes
    ui::ThemedPanel* xpPanel2 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();

private:
    ui::ThemedPanel* frame(const QString& name, const QString& caption, const QRect& geometry);
    QLineEdit* box(ui::ThemedPanel* frame, const QString& name, const QString& label, int top,
                   int widthTwips);
};
