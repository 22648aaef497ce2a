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
#include <vector>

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

    const std::vector<Row> &rows() const { return m_rows; }
    const MailingListStore::Member &member(int row) const { return m_rows.at(size_t(row)).member; }

    // Puts the rows at the end, or in their places when the list is sorted, in one insertion.
    void append(std::vector<Row> &&rows);
    // Removes the rows at these positions; answers how many went.
    int removeRowsAt(QList<int> positions);
    void clear();
    // The first row whose address equals the text, letter case aside; -1 when none.
    int findEmail(const QString &address) const;

private:
    QString text(const Row &row, int column) const;
    // Reorders the rows by the current sort, keeping selection and current row on their members.
    void applySort();

    std::vector<Row> m_rows;
    QString m_headers[ColumnCount];
    QString m_sortTags[ColumnCount];
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
