#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <vector>

namespace ui {

// What a cell shows: its text without the U+FEFF marks it starts with, which show as nothing.
// Lists are sorted, searched and laid out in columns by it; the stored text keeps the marks.
QStringView shownText(QStringView text);

// Rows of a report list view. A row keeps its cell texts in one block, so a big list costs
// little more than its text; cell tags, colours and weights, and the item's tag, are rare
// and cost only where set. Columns hold the header text, alignment and tag.
class ListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    class RowSet;
    // The texts of one row's cells in one block: the cell count, each cell's end offset, then
    // the UTF-16 texts back to back. A cell past the last one reads empty. The block is the
    // row's own, or lies in a RowSet's arena (rows read in one go), which the model keeps for
    // as long as it holds rows made there; changing a cell gives the row its own block.
    class Texts {
    public:
        Texts() = default;
        Texts(const QStringView* texts, qsizetype count);
        Texts(const Texts& other);
        Texts& operator=(const Texts& other);
        Texts(Texts&& other) noexcept : m_d(other.m_d) { other.m_d = nullptr; }
        Texts& operator=(Texts&& other) noexcept;
        ~Texts();

        int size() const { return m_d ? int(m_d[0] & kCountMask) : 0; }
        QStringView at(int i) const;
        void set(int i, QStringView text); // grows the row to i + 1 cells

    private:
        friend class ListModel;
        friend class RowSet;
        static constexpr quint32 kInArena = 0x80000000u; // in the count word: not the row's own
        static constexpr quint32 kCountMask = ~kInArena;
        quint32* m_d = nullptr;
    };
    struct CellExtra {
        QString tag;
        QColor fore;
        bool bold = false;
    };
    struct Extras {
        QString tag; // the item's tag
        std::vector<CellExtra> cells;
    };
    struct Row {
        Texts texts;
        QIcon icon;
        std::unique_ptr<Extras> extras; // null until a tag, colour or weight is set
        bool checked = false;
    };
    struct Column {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        QString tag;
    };

    // Memory for texts. Big chunks are mapped on their own in huge pages where the system
    // gives them: a big load then takes far fewer page faults.
    class Chunk {
    public:
        explicit Chunk(size_t words);
        ~Chunk();
        Chunk(Chunk&& other) noexcept;
        Chunk& operator=(Chunk&& other) noexcept;
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;

        quint32* data() const { return m_data; }
        // Gives back what lies past the first `words` words, where it can.
        void trim(size_t words);

    private:
        quint32* m_data = nullptr;
        size_t m_bytes = 0;
        bool m_mapped = false;
    };

    // Rows read in one go: their texts laid back to back in a few large blocks (no allocation
    // per row), the rows themselves made once their number is known. Also what takeRows()
    // hands out and replaceRows() takes back.
    class RowSet {
    public:
        RowSet();
        ~RowSet();
        RowSet(RowSet&&) noexcept;
        RowSet& operator=(RowSet&&) noexcept;
        RowSet(const RowSet&) = delete;
        RowSet& operator=(const RowSet&) = delete;

        void append(const QStringView* texts, qsizetype count);
        qsizetype size() const { return qsizetype(m_rows.size()) + m_pending; }
        bool empty() const { return size() == 0; }

    private:
        friend class ListModel;
        void makeRows(); // the pending texts become rows, in order
        // The chunks go last: a row reads its block's count word when it goes.
        std::vector<Chunk> m_chunks;
        std::vector<size_t> m_chunkUsed; // words used in each chunk
        std::vector<Row> m_rows;
        size_t m_free = 0;         // words left in the last chunk
        qsizetype m_pending = 0;   // texts appended and not yet made rows,
        size_t m_pendingChunk = 0; // the first of them here
        size_t m_pendingWord = 0;
    };

    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QVector<Column>& columns() { return m_columns; }
    const QVector<Column>& columns() const { return m_columns; }
    std::vector<Row>& rows() { return m_rows; }
    const std::vector<Row>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // Cells by 0-based row and column; the text is valid until the row changes.
    QStringView text(int row, int column) const;
    void setText(int row, int column, QStringView text);
    const CellExtra* cellExtra(int row, int column) const;
    CellExtra& cellExtraFor(int row, int column); // created on first use
    QString rowTag(int row) const;
    void setRowTag(int row, const QString& tag);

    void setCheckable(bool on) { m_checkable = on; }
    void setStripes(const QColor& even, const QColor& odd);
    void clearStripes();

    // Bulk changes: callers bracket them and the views reset once.
    void beginBulk() { beginResetModel(); }
    void endBulk() { endResetModel(); }
    void appendRow(Row row, bool notify);
    // Replaces every row at once (one reset).
    void replaceRows(std::vector<Row> rows);
    void replaceRows(RowSet rows);
    // Hands every row out with the arena its texts lie in, leaving the model empty (one reset).
    // Rows must not be moved out through rows(): their texts may lie in the model's arena.
    RowSet takeRows();
    void removeRowAt(int row);
    void clearRows();
    void setColumns(QVector<Column> columns);
    void appendColumn(Column column);
    void cellChanged(int row, int column);
    void headerChanged();
    void reorder(const QVector<int>& order); // new position i holds old row order[i]

signals:
    void checkToggled(int row);

private:
    QVector<Column> m_columns;
    std::vector<Chunk> m_arena; // texts of the rows of the last RowSet
    std::vector<Row> m_rows;    // declared after the arena, so destroyed before it
    bool m_checkable = false;
    bool m_stripes = false;
    QColor m_even, m_odd;
};

} // namespace ui
