/*
 * Holds a report list's rows for Qt views, with each row's cell texts packed into one block of
 * 32-bit words: a count word, one end offset per cell, then the UTF-16 characters. A block is
 * either allocated on the heap for one row or carved from a Chunk when a RowSet appends rows in
 * bulk, and the high bit of the count word tells which, so a row frees only a block of its own.
 * RowSet::append lays the blocks back to back and makeRows turns them into rows. replaceRows then
 * hands the rows and chunks to the model together, which keeps the chunks as its arena until the
 * rows are replaced, cleared or taken back. Rows must always be destroyed before the chunks they
 * lie in, because a row reads its count word as it goes.
 */
#include "ui/ListModel.h"

#include <QFont>
#include <QVarLengthArray>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace ui {

namespace {

// Block layout: [count][end of cell 0] ... [end of cell count-1][UTF-16 texts].
quint32* allocateBlock(int count, qsizetype chars) {
    // Example: 3 cells holding 5 characters in all take 4 words plus 10 bytes, 26 bytes. Only the
    // count word is set here, with the arena bit clear, so the block is the row's own; fillBlock
    // writes the rest.
    const size_t bytes = sizeof(quint32) * (size_t(count) + 1) + sizeof(char16_t) * size_t(chars);
    auto* d = static_cast<quint32*>(std::malloc(bytes));
    if (!d) throw std::bad_alloc();
    d[0] = quint32(count);
    return d;
}

constexpr quint32 kCountMask = 0x7fffffffu;

// The last cell's end is the total character count, so count 3 with ends 2, 2, 5 gives 16 + 10 =
// 26 bytes, the exact size a copy needs.
size_t blockBytes(const quint32* d) {
    const quint32 count = d[0] & kCountMask;
    const quint32 chars = count ? d[count] : 0;
    return sizeof(quint32) * (size_t(count) + 1) + sizeof(char16_t) * chars;
}

// Words a block takes in an arena: the count, the ends, the texts rounded up to a word.
size_t blockWords(const quint32* d) {
    // For the same block this is 1 + 3 + (5 + 1) / 2 = 7 words, so the next block in a chunk
    // starts 7 words on and stays word-aligned.
    const quint32 count = d[0] & kCountMask;
    const size_t chars = count ? d[count] : 0;
    return 1 + size_t(count) + (chars + 1) / 2;
}

char16_t* charsOf(quint32* d) {
    return reinterpret_cast<char16_t*>(d + 1 + (d[0] & kCountMask));
}

// Lays the cells out as a block at d (count word, ends, texts).
void fillBlock(quint32* d, const QStringView* texts, qsizetype count) {
    // The ends are cumulative: cells "ab", "" and "cde" get ends 2, 2 and 5. An empty cell copies
    // nothing, so a null view's data pointer never reaches memcpy.
    char16_t* out = charsOf(d);
    quint32 end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype n = texts[i].size();
        if (n) std::memcpy(out + end, texts[i].utf16(), sizeof(char16_t) * size_t(n));
        end += quint32(n);
        d[1 + i] = end;
    }
}

// Chunk sizes are counted in 32-bit words: 16Ki words are 64 KiB and 8Mi words are 32 MiB.
// kHugePage is counted in bytes, 2 MiB.
constexpr size_t kFirstChunkWords = size_t(16) << 10; // 64 KiB, doubled up to
constexpr size_t kMaxChunkWords = size_t(8) << 20;    // 32 MiB
constexpr size_t kHugePage = size_t(2) << 20;

} // namespace

QStringView shownText(QStringView text) {
    // Only leading marks are skipped: two U+FEFF marks followed by "ab" show as "ab", and a text
    // made of marks alone shows as empty.
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar(0xFEFF))
        ++marks;
    return text.mid(marks);
}

ListModel::Texts::Texts(const QStringView* texts, qsizetype count) {
    // With no cells the row keeps no block and reads as zero cells.
    if (count <= 0) return;
    qsizetype total = 0;
    for (qsizetype i = 0; i < count; ++i)
        total += texts[i].size();
    m_d = allocateBlock(int(count), total);
    fillBlock(m_d, texts, count);
}

ListModel::Texts::Texts(const Texts& other) {
    if (!other.m_d) return;
    const size_t bytes = blockBytes(other.m_d);
    m_d = static_cast<quint32*>(std::malloc(bytes));
    if (!m_d) throw std::bad_alloc();
    std::memcpy(m_d, other.m_d, bytes);
    // A copy of an arena block lives on the heap, so clearing the flag lets its destructor free
    // it.
    m_d[0] &= kCountMask; // the copy is its own
}

ListModel::Texts& ListModel::Texts::operator=(const Texts& other) {
    if (this != &other) {
        // The copy is made first and then swapped in: the copy's destructor frees the old block,
        // and a failed allocation leaves this row as it was.
        Texts copy(other);
        std::swap(m_d, copy.m_d);
    }
    return *this;
}

ListModel::Texts& ListModel::Texts::operator=(Texts&& other) noexcept {
    // Swapping hands the old block to other, whose destructor frees it if it is its own.
    std::swap(m_d, other.m_d);
    return *this;
}

ListModel::Texts::~Texts() {
    // Arena blocks belong to their chunk and are released with it.
    if (m_d && !(m_d[0] & kInArena)) std::free(m_d);
}

QStringView ListModel::Texts::at(int i) const {
    // Negative cells, cells past the end and the cells of an empty row all read as an empty view.
    if (!m_d || i < 0 || quint32(i) >= (m_d[0] & kCountMask)) return {};
    // Cell i starts where cell i-1 ends, and that end sits at m_d[i]. With ends 2, 2, 5, cell 2
    // spans characters 2 to 5, which is "cde".
    const quint32 begin = i == 0 ? 0 : m_d[i];
    return QStringView(charsOf(m_d) + begin, qsizetype(m_d[1 + i] - begin));
}

void ListModel::Texts::set(int i, QStringView text) {
    if (i < 0) return;
    const int count = size();
    // Setting cell 5 of a 3-cell row gives 6 cells; the new cells in between are empty.
    const int next = std::max(count, i + 1);
    QVarLengthArray<QStringView, 16> cells(next);
    for (int c = 0; c < next; ++c)
        cells[c] = c == i ? text : at(c);
    Texts replaced(cells.constData(), next); // built before the old block goes
    // replaced now holds the old block: its destructor frees it if it was the row's own and leaves
    // an arena block in its chunk.
    std::swap(m_d, replaced.m_d);
}

ListModel::Chunk::Chunk(size_t words) : m_bytes(words * sizeof(quint32)) {
    if (m_bytes >= kHugePage) {
        // Whole huge pages on a huge-page boundary: map one page more and cut to the boundary.
        m_bytes = (m_bytes + kHugePage - 1) / kHugePage * kHugePage;
        const size_t mapped = m_bytes + kHugePage;
        void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            auto* base = static_cast<char*>(p);
            const auto at = reinterpret_cast<uintptr_t>(base);
            // Example: 2,400,000 bytes round up to 4 MiB and 6 MiB are mapped. aligned is the
            // first 2 MiB boundary at or past base, and the unused head and tail around it are
            // unmapped.
            char* aligned = base + ((kHugePage - at % kHugePage) % kHugePage);
            if (aligned > base) munmap(base, size_t(aligned - base));
            const size_t tail = size_t(base + mapped - (aligned + m_bytes));
            if (tail) munmap(aligned + m_bytes, tail);
            // This is only a hint; without huge pages the mapping still works in normal pages.
            madvise(aligned, m_bytes, MADV_HUGEPAGE);
            m_data = reinterpret_cast<quint32*>(aligned);
            m_mapped = true;
            return;
        }
    }
    // Small chunks, and large ones whose mmap failed, come from the heap; a large one keeps its
    // rounded-up size.
    m_data = static_cast<quint32*>(std::malloc(m_bytes));
    if (!m_data) throw std::bad_alloc();
}

ListModel::Chunk::~Chunk() {
    if (m_mapped)
        munmap(m_data, m_bytes);
    else
        std::free(m_data);
}

// The moved-from chunk is left null and unmapped, so its destructor releases nothing.
ListModel::Chunk::Chunk(Chunk&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)),
      m_mapped(std::exchange(other.m_mapped, false)) {}

ListModel::Chunk& ListModel::Chunk::operator=(Chunk&& other) noexcept {
    // Swapping lets other's destructor release this chunk's old memory.
    std::swap(m_data, other.m_data);
    std::swap(m_bytes, other.m_bytes);
    std::swap(m_mapped, other.m_mapped);
    return *this;
}

void ListModel::Chunk::trim(size_t words) {
    // Heap chunks are kept whole.
    if (!m_mapped) return;
    // Whole huge pages are kept, and at least one. For example, 100,000 words are 400,000 bytes,
    // which keeps 2 MiB, so a 4 MiB chunk gives back its upper 2 MiB.
    const size_t keep =
        std::max(kHugePage, (words * sizeof(quint32) + kHugePage - 1) / kHugePage * kHugePage);
    if (keep >= m_bytes) return;
    munmap(reinterpret_cast<char*>(m_data) + keep, m_bytes - keep);
    m_bytes = keep;
}

ListModel::RowSet::RowSet() = default;
ListModel::RowSet::~RowSet() = default;
ListModel::RowSet::RowSet(RowSet&& other) noexcept {
    *this = std::move(other);
}
ListModel::RowSet& ListModel::RowSet::operator=(RowSet&& other) noexcept {
    if (this == &other) return *this;
    m_rows = std::move(other.m_rows); // the old rows go before the chunks they lie in
    m_chunks = std::move(other.m_chunks);
    m_chunkUsed = std::move(other.m_chunkUsed);
    m_free = std::exchange(other.m_free, 0);
    m_pending = std::exchange(other.m_pending, 0);
    m_pendingChunk = std::exchange(other.m_pendingChunk, 0);
    m_pendingWord = std::exchange(other.m_pendingWord, 0);
    return *this;
}

void ListModel::RowSet::append(const QStringView* texts, qsizetype count) {
    // A negative count appends a row with no cells.
    count = std::max<qsizetype>(count, 0);
    size_t chars = 0;
    for (qsizetype i = 0; i < count; ++i)
        chars += size_t(texts[i].size());
    // This is the block's size in words, the same value blockWords reads back later.
    const size_t words = 1 + size_t(count) + (chars + 1) / 2;
    if (words > m_free) {
        // last is the current chunk's size, used plus free. Each new chunk doubles it within 64
        // KiB and 32 MiB, so a 64 KiB chunk is followed by a 128 KiB one, and a row bigger than
        // that gets a chunk of its own size. The old chunk's free tail stays unused.
        const size_t last = m_chunks.empty() ? 0 : m_chunkUsed.back() + m_free;
        const size_t grown = std::clamp(2 * last, kFirstChunkWords, kMaxChunkWords);
        const size_t size = std::max(words, grown);
        m_chunks.emplace_back(size);
        m_chunkUsed.push_back(0);
        m_free = size;
    }
    // The first pending block's place is remembered so that makeRows starts there.
    if (m_pending == 0) {
        m_pendingChunk = m_chunks.size() - 1;
        m_pendingWord = m_chunkUsed.back();
    }
    quint32* d = m_chunks.back().data() + m_chunkUsed.back();
    // The arena bit keeps a row's Texts from freeing this block.
    d[0] = quint32(count) | Texts::kInArena;
    fillBlock(d, texts, count);
    m_chunkUsed.back() += words;
    m_free -= words;
    ++m_pending;
}

void ListModel::RowSet::makeRows() {
    if (m_pending == 0) return;
    // Only the last chunk can still have an unused end.
    m_chunks.back().trim(m_chunkUsed.back()); // no more texts come: its unused end goes
    m_rows.reserve(m_rows.size() + size_t(m_pending));
    size_t word = m_pendingWord;
    // Blocks are walked by their own sizes, across chunks from the remembered place, until every
    // pending text has a row; each later chunk is read from its start.
    for (size_t chunk = m_pendingChunk; chunk < m_chunks.size() && m_pending > 0;
         ++chunk, word = 0) {
        quint32* base = m_chunks[chunk].data();
        while (word < m_chunkUsed[chunk] && m_pending > 0) {
            Row row;
            // The row points into the chunk and owns nothing.
            row.texts.m_d = base + word;
            word += blockWords(base + word);
            m_rows.push_back(std::move(row));
            --m_pending;
        }
    }
}

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

ListModel::~ListModel() = default;

int ListModel::rowCount(const QModelIndex& parent) const {
    // This is a flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : count();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QStringView ListModel::text(int row, int column) const {
    return row >= 0 && row < count() ? m_rows[size_t(row)].texts.at(column) : QStringView();
}

void ListModel::setText(int row, int column, QStringView text) {
    // Writing a cell moves the row into a block of its own; negative or out-of-range rows are
    // ignored.
    if (row >= 0 && row < count() && column >= 0) m_rows[size_t(row)].texts.set(column, text);
}

const ListModel::CellExtra* ListModel::cellExtra(int row, int column) const {
    if (row < 0 || row >= count() || column < 0) return nullptr;
    // A cell that has no extras reads as null, not as a set of defaults.
    const Extras* extras = m_rows[size_t(row)].extras.get();
    return extras && size_t(column) < extras->cells.size() ? &extras->cells[size_t(column)]
                                                           : nullptr;
}

// There is no range check, so row must exist; the row's cell list grows to reach column.
ListModel::CellExtra& ListModel::cellExtraFor(int row, int column) {
    auto& extras = m_rows[size_t(row)].extras;
    if (!extras) extras = std::make_unique<Extras>();
    if (extras->cells.size() <= size_t(column)) extras->cells.resize(size_t(column) + 1);
    return extras->cells[size_t(column)];
}

QString ListModel::rowTag(int row) const {
    if (row < 0 || row >= count()) return {};
    const Extras* extras = m_rows[size_t(row)].extras.get();
    return extras ? extras->tag : QString();
}

void ListModel::setRowTag(int row, const QString& tag) {
    if (row < 0 || row >= count()) return;
    auto& extras = m_rows[size_t(row)].extras;
    if (!extras) {
        // A null tag on a row without extras allocates nothing.
        if (tag.isNull()) return;
        extras = std::make_unique<Extras>();
    }
    extras->tag = tag;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& row = m_rows[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The display text is the stored text, marks included, copied into a QString.
        return row.texts.at(c).toString();
    case Qt::ForegroundRole:
        if (const CellExtra* e = cellExtra(index.row(), c); e && e->fore.isValid()) return e->fore;
        return {};
    case Qt::FontRole:
        if (const CellExtra* e = cellExtra(index.row(), c); e && e->bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        // Stripes follow row parity: row 0, and every second row after it, takes the even colour.
        if (m_stripes) return (index.row() % 2 == 0) ? m_even : m_odd;
        return {};
    case Qt::TextAlignmentRole:
        if (c < m_columns.size()) return int(m_columns[c].alignment | Qt::AlignVCenter);
        return {};
    case Qt::CheckStateRole:
        // Only column 0 carries the check box, and only when the model is checkable.
        if (m_checkable && c == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c == 0 && !row.icon.isNull()) return row.icon;
        return {};
    default:
        return {};
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only check toggles on column 0 of a checkable model are accepted; the views repaint the cell
    // and the owner is told which row changed.
    if (role == Qt::CheckStateRole && m_checkable && index.column() == 0 && index.row() < count()) {
        m_rows[size_t(index.row())].checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit checkToggled(index.row());
        return true;
    }
    return false;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= m_columns.size()) return {};
    if (role == Qt::DisplayRole) return m_columns[section].text;
    if (role == Qt::TextAlignmentRole) return int(m_columns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ListModel::setStripes(const QColor& even, const QColor& odd) {
    m_stripes = true;
    m_even = even;
    m_odd = odd;
    // Every cell is refreshed for its background; an empty model has nothing to refresh.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(count() - 1, int(m_columns.size()) - 1),
                         {Qt::BackgroundRole});
}

void ListModel::clearStripes() {
    m_stripes = false;
}

void ListModel::appendRow(Row row, bool notify) {
    // Without notify, the caller brackets the appends with beginBulk and endBulk.
    if (notify) beginInsertRows({}, count(), count());
    m_rows.push_back(std::move(row));
    if (notify) endInsertRows();
}

void ListModel::replaceRows(std::vector<Row> rows) {
    beginResetModel();
    // A list read in one go holds no growth reserve for long.
    if (rows.capacity() > rows.size() + rows.size() / 8) rows.shrink_to_fit();
    m_rows = std::move(rows);
    // The old rows are already gone, so the arena can go; the rows given here must own their
    // blocks.
    m_arena.clear();
    endResetModel();
}

void ListModel::replaceRows(RowSet rows) {
    // Pending texts become rows first, so every appended text arrives as a row.
    rows.makeRows();
    beginResetModel();
    m_rows = std::move(rows.m_rows); // the old rows go before the arena they may lie in
    m_arena = std::move(rows.m_chunks);
    endResetModel();
}

ListModel::RowSet ListModel::takeRows() {
    RowSet out;
    beginResetModel();
    out.m_rows = std::move(m_rows);
    out.m_chunks = std::move(m_arena);
    // The moved-from members are cleared so that the model is left empty.
    m_rows.clear();
    m_arena.clear();
    endResetModel();
    // Texts appended later go to chunks of their own: these are full of made rows.
    out.m_chunkUsed.assign(out.m_chunks.size(), 0);
    return out;
}

void ListModel::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    // Later rows shift up one place. The erased row frees its block only if it owns it; an arena
    // block stays until the arena goes.
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListModel::clearRows() {
    beginResetModel();
    std::vector<Row>().swap(m_rows); // gives the memory back, not only the rows
    // The arena is cleared after the rows, because the rows read their count words as they are
    // destroyed.
    m_arena.clear();
    endResetModel();
}

void ListModel::setColumns(QVector<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ListModel::appendColumn(Column column) {
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.append(std::move(column));
    endInsertColumns();
}

void ListModel::cellChanged(int row, int column) {
    // All roles of that one cell are refreshed.
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void ListModel::headerChanged() {
    // An empty header has no range to report.
    if (!m_columns.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void ListModel::reorder(const QVector<int>& order) {
    // order must name every row exactly once.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newPos(order.size());
    // newPos inverts order. With order 2, 0, 1, old row 2 moves to 0, old 0 to 1 and old 1 to 2,
    // so a persistent index on old row 0 moves to row 1.
    for (int i = 0; i < order.size(); ++i)
        newPos[order[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newPos[i.row()], i.column()));
    changePersistentIndexList(before, after);
    std::vector<Row> next;
    next.reserve(m_rows.size());
    for (int old : order)
        next.push_back(std::move(m_rows[size_t(old)]));
    m_rows = std::move(next);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace ui
