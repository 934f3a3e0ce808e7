/*
 * Keeps a hash from each key to its tree item beside the widget's own items, and every lookup goes
 * through that hash, so addNode, removeNode and clearNodes must keep it in step with the tree.
 * Each item also stores its key under a user role, so clicks and parent or child queries can
 * report keys.
 */
#include "ui/TreeView.h"

#include "platform/files/PlatformError.h"

#include <QHeaderView>

namespace ui {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Clicks made with the pointer report the key stored on the item.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item) emit nodeClick(item->data(0, KeyRole).toString());
    });
}

QTreeWidgetItem* TreeView::node(const QString& key) const {
    return m_nodes.value(key, nullptr);
}

void TreeView::addNode(const QString& parentKey, const QString& key, const QString& text) {
    // Checked before anything is created, so a duplicate key leaves the tree unchanged.
    if (m_nodes.contains(key))
        throw PlatformError(KeyNotUnique, QStringLiteral("Key is not unique in collection"));
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = node(parentKey);
        if (!parent) throw PlatformError(ElementNotFound, QStringLiteral("Element not found"));
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(key, item);
}

// Drops the keys of the item and of all its descendants from the hash before deletion; without
// this the hash would keep pointers to deleted items.
void TreeView::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(item->data(0, KeyRole).toString());
}

void TreeView::removeNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item) throw PlatformError(ElementNotFound, QStringLiteral("Element not found"));
    forget(item);
    delete item; // takes its children with it
}

// The hash is emptied because clear() deletes every item it points to.
void TreeView::clearNodes() {
    m_nodes.clear();
    clear();
}

// Read queries answer an empty string, zero or false for an unknown key rather than throwing.
QString TreeView::nodeText(const QString& key) const {
    const QTreeWidgetItem* item = node(key);
    return item ? item->text(0) : QString();
}

QString TreeView::parentKey(const QString& key) const {
    const QTreeWidgetItem* item = node(key);
    // A root item has no parent, so its parent key is empty.
    return item && item->parent() ? item->parent()->data(0, KeyRole).toString() : QString();
}

int TreeView::childCount(const QString& key) const {
    const QTreeWidgetItem* item = node(key);
    return item ? item->childCount() : 0;
}

QStringList TreeView::childKeys(const QString& key) const {
    QStringList keys;
    if (const QTreeWidgetItem* item = node(key)) {
        for (int i = 0; i < item->childCount(); ++i)
            keys << item->child(i)->data(0, KeyRole).toString();
    }
    return keys;
}

QStringList TreeView::rootKeys() const {
    QStringList keys;
    for (int i = 0; i < topLevelItemCount(); ++i)
        keys << topLevelItem(i)->data(0, KeyRole).toString();
    return keys;
}

bool TreeView::isNodeExpanded(const QString& key) const {
    const QTreeWidgetItem* item = node(key);
    return item && item->isExpanded();
}

void TreeView::setNodeExpanded(const QString& key, bool expanded) {
    if (QTreeWidgetItem* item = node(key)) item->setExpanded(expanded);
}

bool TreeView::isNodeSelected(const QString& key) const {
    const QTreeWidgetItem* item = node(key);
    return item && item->isSelected();
}

// An unknown key does nothing here, unlike removeNode, which throws.
void TreeView::clickNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item) return;
    setCurrentItem(item);
    emit nodeClick(key);
}

} // namespace ui
