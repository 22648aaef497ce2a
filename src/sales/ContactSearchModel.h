// The result list of the sale card's contact search: the contacts whose first name, last name
// and company contain the typed texts, read a page at a time as the list is scrolled, so that
// an empty search on a very large archive shows its first rows at once.
//
// The texts are bound and matched by the archive's pattern function: "%" and "_" stay
// wildcards, an apostrophe is plain text, letters match without regard to case or accents'
// capitals. Rows come in the order of their ids, the archive's own order.
#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

class ContactSearchModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageRows = 200;

    explicit ContactSearchModel(QObject *parent = nullptr);

    // Starts a new search and reads its first page; an empty text adds no condition. Throws
    // QvError; the list is then empty.
    void Search(const QString &firstName, const QString &lastName, const QString &company);
    void Clear();

    // The buyer's description as the list shows it: last name, first name and company, each
    // followed by one blank.
    static QString Details(const QVariant &lastName, const QVariant &firstName, const QVariant &company);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // A later page could not be read while the list was scrolled.
    void fetchFailed(const QString &description) const;

private:
    // The names as read; the description is made when the list shows the row.
    struct Row
    {
        qint64 id;
        QVariant lastName, firstName, company;
    };
    QList<Row> readPage(qint64 after) const;

    QString m_where;
    QVariantList m_values;
    QList<Row> m_rows;
    bool m_atEnd = true;
};
