#pragma once

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

// The middle of an MDI window's title-bar close button, in its own terms: the options its
// title bar paints with.
inline QPoint titleBarCloseButton(QMdiSubWindow* sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    const int border = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, sub) ? 0 : 4;
    opt.rect = QRect(border, border, sub->width() - 2 * border,
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    return sub->style()
        ->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub)
        .center();
}
