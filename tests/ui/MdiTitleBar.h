#pragma once

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

// The middle of a button of an MDI window's title bar, in its own terms: the options its title
// bar paints with.
inline QPoint titleBarButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    const int border = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, sub) ? 0 : 4;
    opt.rect = QRect(border, border, sub->width() - 2 * border,
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sub).center();
}

inline QPoint titleBarCloseButton(QMdiSubWindow* sub) {
    return titleBarButton(sub, QStyle::SC_TitleBarCloseButton);
}
