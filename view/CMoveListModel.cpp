/*
 * Keeps a flat list of rows in step with the game tree. Sync compares the revision, the result and
 * the number format with those of its last reading, rebuilds the rows when one differs and passes
 * them to TakeRows, which tells the views about the stretch between the unchanged ends. IndexNodes
 * then maps nodes to rows, and Sync looks up the move shown in that map, so the rows have to be
 * taken before the shown row is worked out.
 */
#include "view/CMoveListModel.h"

#include <algorithm>

namespace quendric {

CMoveListModel::CMoveListModel(GameTreePort& game, QObject* parent) : QAbstractListModel(parent), m_game(game) {}

int CMoveListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CMoveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const MoveListRow& row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole: return QString::fromLatin1(row.text.c_str());
    case Qt::ToolTipRole:
        return row.kind == MoveListRow::Kind::Comment ? QVariant(QString::fromLatin1(row.text.c_str())) : QVariant();
    case KindRole: return static_cast<int>(row.kind);
    case NodeRole: return row.node;
    case ShownRole: return m_shownNode >= 0 && RowOfNode(m_shownNode) == index.row();
    default: return {};
    }
}

void CMoveListModel::Sync() {
    const bool pgnMail = m_pgnMailFormat && m_pgnMailFormat();
    // The rows given anew: their views read them whole, the mark of the move shown included.
    std::pair<int, int> fresh{0, 0};
    std::string result = m_game.Result();
    if (!m_synced || m_revision != m_game.Revision() || pgnMail != m_pgnMail || result != m_result) {
        m_synced = true;
        m_revision = m_game.Revision();
        m_pgnMail = pgnMail;
        m_result = std::move(result);
        fresh = TakeRows(MoveListRows(m_game.Tree(), pgnMail, m_result));
    }
    // Rows in fresh have already been announced with all their roles, so a second signal for the
    // mark is spared them.
    const auto stale = [&fresh](int row) { return row >= 0 && (row < fresh.first || row >= fresh.second); };
    const int shown = m_game.ShownNode();
    const int newRow = RowOfNode(shown);
    // The row is compared as well as the node: a line inserted above the move shown leaves the
    // node alone but moves its row.
    if (shown == m_shownNode && newRow == m_shownRow) return;
    const int oldRow = m_shownRow;
    m_shownNode = shown;
    m_shownRow = newRow;
    // oldRow was counted before the rows were taken, and the list may have grown shorter since.
    if (stale(oldRow) && oldRow < rowCount()) RowChanged(oldRow);
    if (stale(newRow) && newRow != oldRow) RowChanged(newRow);
    emit shownMoved(ShownIndex());
}

std::pair<int, int> CMoveListModel::TakeRows(std::vector<MoveListRow> rows) {
    // Only the rows between the unchanged beginning and the unchanged end are told about.
    const std::size_t oldSize = m_rows.size();
    const std::size_t newSize = rows.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && m_rows[head] == rows[head]) ++head;
    std::size_t tail = 0;
    // Stopping at what head left over keeps a row from being counted at both ends. From A B to A B
    // B, head is 2 and tail stays 0, so one row is inserted at 2.
    while (tail < oldSize - head && tail < newSize - head && m_rows[oldSize - 1 - tail] == rows[newSize - 1 - tail])
        ++tail;
    const std::size_t oldMiddle = oldSize - head - tail;
    const std::size_t newMiddle = newSize - head - tail;
    // Rows that both middles have are overwritten in place and the difference is inserted or
    // removed: 2 old against 5 new gives 2 overwritten and 3 inserted.
    const std::size_t replaced = std::min(oldMiddle, newMiddle);
    for (std::size_t i = head; i < head + replaced; ++i) m_rows[i] = std::move(rows[i]);
    const int first = static_cast<int>(head);
    if (newMiddle > oldMiddle) {
        const int from = first + static_cast<int>(replaced);
        beginInsertRows(QModelIndex(), from, first + static_cast<int>(newMiddle) - 1);
        m_rows.insert(m_rows.begin() + from, std::make_move_iterator(rows.begin() + from),
                      std::make_move_iterator(rows.begin() + first + static_cast<int>(newMiddle)));
        // The map is rebuilt before endInsertRows, because views may ask for ShownRole as soon as
        // that call signals them.
        IndexNodes();
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        const int from = first + static_cast<int>(replaced);
        beginRemoveRows(QModelIndex(), from, first + static_cast<int>(oldMiddle) - 1);
        m_rows.erase(m_rows.begin() + from, m_rows.begin() + first + static_cast<int>(oldMiddle));
        IndexNodes();
        endRemoveRows();
    } else {
        IndexNodes();
    }
    if (replaced > 0) emit dataChanged(index(first), index(first + static_cast<int>(replaced) - 1));
    return {first, first + static_cast<int>(newMiddle)};
}

void CMoveListModel::IndexNodes() {
    // Nodes whose move is in no row keep -1. Comment spans are passed over, or a comment's row
    // could take the place of its move's.
    m_rowOfNode.assign(static_cast<std::size_t>(m_game.Tree().Size()), -1);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        for (const MoveListSpan& span : m_rows[r].spans)
            if (!span.comment && span.node >= 0 && static_cast<std::size_t>(span.node) < m_rowOfNode.size())
                m_rowOfNode[static_cast<std::size_t>(span.node)] = static_cast<int>(r);
}

int CMoveListModel::RowOfNode(int node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= m_rowOfNode.size()) return -1;
    return m_rowOfNode[static_cast<std::size_t>(node)];
}

QModelIndex CMoveListModel::ShownIndex() const {
    const int row = RowOfNode(m_shownNode);
    return row >= 0 ? index(row) : QModelIndex();
}

void CMoveListModel::RowChanged(int row) {
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {ShownRole});
}

}  // namespace quendric
