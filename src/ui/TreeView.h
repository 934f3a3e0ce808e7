#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace ui {

// Tree view with VB semantics: every node has a key unique in the whole tree, nodes are found
// and removed by key, a parent is expanded by key, and a click on a node reports its key.
// Adding a key that is already there raises error 35602 and adds nothing; a parent or node
// key that is not there raises 35601.
class TreeView final : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr qint64 KeyNotUnique = 35602;
    static constexpr qint64 ElementNotFound = 35601;

    explicit TreeView(QWidget* parent = nullptr);

    // A root node (empty parent key) or a child added last under the parent. Throws
    // PlatformError.
    void addNode(const QString& parentKey, const QString& key, const QString& text);
    // Removes the node and everything under it. Throws PlatformError for an unknown key.
    void removeNode(const QString& key);
    void clearNodes();

    bool contains(const QString& key) const { return m_nodes.contains(key); }
    int nodeCount() const { return int(m_nodes.size()); }
    QString nodeText(const QString& key) const;
    QString parentKey(const QString& key) const; // empty for a root node
    int childCount(const QString& key) const;
    QStringList childKeys(const QString& key) const; // in order
    QStringList rootKeys() const;

    bool isNodeExpanded(const QString& key) const;
    void setNodeExpanded(const QString& key, bool expanded);
    bool isNodeSelected(const QString& key) const;

    // A click on the node as a person makes it: selects it and raises nodeClick.
    void clickNode(const QString& key);

signals:
    void nodeClick(const QString& key);

private:
    QTreeWidgetItem* node(const QString& key) const;
    void forget(QTreeWidgetItem* item);

    QHash<QString, QTreeWidgetItem*> m_nodes;
};

} // namespace ui
