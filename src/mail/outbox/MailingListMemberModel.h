// The mailing-list editor's members as its list shows them: the columns "Email", "Nome" and
// "Data inserimento", and behind each row its key ("12 ID", or "12 ItemID" for a row that the
// filter add put in, KeyRole), its tag (the contact id as text, TagRole) and the insertion moment
// (TagRole of the date column). A row is the member itself, not a list item: a hundred thousand
// members cost a fraction of the memory, and a bulk add inserts its rows in one step.
//
// Sorting follows the columns' sort tags (SortTagRole of the header): "DATE" orders the moments,
// any other tag the shown texts. Once sorted, the rows stay in that order as others are added.
#pragma once
#include "mail/outbox/MailingListStore.h"

#include <QAbstractTableModel>
#include <QList>
#include <deque>

class MailingListMemberModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum KeyWord { Id, ItemId };
    struct Row {
        MailingListStore::Member member;
        KeyWord keyWord = Id;
    };
    enum Column { EmailColumn, NameColumn, DateColumn, ColumnCount };

    explicit MailingListMemberModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // In blocks rather than one array: a list that grows by thousands of rows never copies the
    // rows it holds into a larger array.
    using Rows = std::deque<Row>;

    // The rows shown, in list order, then those a running add has staged but not yet shown.
    const Rows &rows() const { return m_rows; }
    const MailingListStore::Member &member(int row) const { return m_rows.at(size_t(row)).member; }

    // Puts the rows at the end, or in their places when the list is sorted, in one insertion.
    void append(Rows &&rows);
    // A bulk add builds its rows in place: staged rows wait after the shown ones, untouched by
    // sorts and removals, until show puts all of them into the list in one insertion.
    void stage(Row &&row) { m_rows.push_back(std::move(row)); }
    void showStaged();
    // Removes the shown rows at these positions; answers how many went.
    int removeRowsAt(QList<int> positions);
    // Removes every shown row.
    void clear();
    // The first row whose address equals the text, letter case aside; -1 when none.
    int findEmail(const QString &address) const;
    // Counts the times rows already in the list moved or went (sorts, removals): whoever keeps
    // row positions looks again when it changes.
    quint64 moves() const { return m_moves; }

private:
    QString text(const Row &row, int column) const;
    // Reorders the rows by the current sort, keeping selection and current row on their members.
    void applySort();

    Rows m_rows;
    quint64 m_moves = 0;
    // How many of the rows are shown; the rest are staged.
    size_t m_shown = 0;
    QString m_headers[ColumnCount];
    QString m_sortTags[ColumnCount];
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
