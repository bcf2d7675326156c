#pragma once

// The game's moves as a Qt list model, one row a line of the move list (see MoveListRow): the
// board's extended view and the Moves panel show the same model. It reads the game again when
// the tree's revision changes, and tells its views only about the rows that changed, so a move
// added to a long game touches one row.

#include "games/MoveListRows.h"
#include "view/GameTreePort.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quendric {

class CMoveListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // int: MoveListRow::Kind
        NodeRole,                     // int: the row's first move, or the move a comment is about
        ShownRole,                    // bool: the row holds the move shown
    };

    explicit CMoveListModel(GameTreePort& game, QObject* parent = nullptr);

    // Whether the move numbers go without a space after them (the PGN mail format).
    void SetNumberSpacing(std::function<bool()> pgnMailFormat) { m_pgnMailFormat = std::move(pgnMailFormat); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follows the game: the rows when the tree changed, the mark when the move shown changed.
    void Sync();
    const MoveListRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    int ShownNode() const { return m_shownNode; }
    // The row that holds node's move, or -1.
    int RowOfNode(int node) const;
    QModelIndex ShownIndex() const;
    // Goes to node in the game.
    bool ShowNode(int node) { return m_game.ShowNode(node); }
    GameTreePort& Game() { return m_game; }

signals:
    // The move shown is on another row now (an invalid index when none shows it).
    void shownMoved(const QModelIndex& index);

private:
    // The rows from first to before second are the ones given anew.
    std::pair<int, int> TakeRows(std::vector<MoveListRow> rows);
    void IndexNodes();
    void RowChanged(int row);

    GameTreePort& m_game;
    std::function<bool()> m_pgnMailFormat;
    std::vector<MoveListRow> m_rows;
    std::vector<int> m_rowOfNode;
    std::uint64_t m_revision = 0;
    bool m_synced = false;
    bool m_pgnMail = false;
    std::string m_result;
    int m_shownNode = -1;
    int m_shownRow = -1;
};

}  // namespace quendric
