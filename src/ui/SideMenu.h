#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace ui {

class SideMenuItem;

// Navigation strip of titled groups of link-like items, addressed from 1.
class SideMenu final : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* parent = nullptr);

    void setBackgroundGradient(const QColor& from, const QColor& to);
    void setMenuFont(const QFont& font);

    int addGroup(const QString& caption);              // returns the group's position
    int addItem(int group, const QString& caption);    // returns the item's position
    void setGroupHeaderBold(int group, bool bold);
    void setItemColor(int group, int item, const QColor& color);

    int groupCount() const { return m_groups.size(); }
    int itemCount(int group) const;
    QString groupCaption(int group) const;
    QString itemCaption(int group, int item) const;
    QString itemText(int group, int item) const; // as shown: "&&" shows as "&"
    bool itemEnabled(int group, int item) const;
    void setItemEnabled(int group, int item, bool enabled);
    bool groupHeaderBold(int group) const;

    // A user's click: an enabled item raises itemClicked; a header or a switched-off item nothing.
    void clickItem(int group, int item);
    void clickHeader(int group);

    SideMenuItem* itemWidget(int group, int item) const;

signals:
    void itemClicked(int group, int item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Group {
        QString caption;
        QWidget* header = nullptr;
        QList<SideMenuItem*> items;
        QWidget* box = nullptr;
        QVBoxLayout* boxLayout = nullptr;
    };
    QList<Group> m_groups;
    QVBoxLayout* m_layout = nullptr;
    QColor m_from{0x80, 0x80, 0x80};
    QColor m_to{0xC0, 0xC0, 0xC0};
    QFont m_font;
    bool validItem(int group, int item) const;
};

} // namespace ui
