#pragma once
// A contact list as its window shows it, for the tests of what reads the list: the given columns
// loaded with every contact (or the newest `limit`), and a grid over them on which the columns
// "Cognome", "Codice", … are seen in that order with "Città" hidden.
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"

#include <QHeaderView>
#include <QTableView>

#include <optional>

inline QHeaderView *ShowContactList(std::optional<ContactListModel> &model, std::optional<QTableView> &grid,
                                    const QList<ContactListModel::Column> &columns, qint64 limit)
{
    model.emplace();
    model->SetColumns(columns);
    cViewFilter filter;
    model->Load(ContactQuery::ContactListRows(filter), limit);
    grid.emplace();
    grid->setModel(&*model);
    QHeaderView *header = grid->horizontalHeader();
    header->moveSection(2, 0);
    header->setSectionHidden(1, true);
    return header;
}
