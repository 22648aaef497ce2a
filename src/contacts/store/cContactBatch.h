// cContact::Create for many contacts at once: the same columns and values and the same product
// links, one prepared statement for every row, inside the caller's transaction. A row that fails
// shows the same "Error in Create: " box and answers false; what was written before the failure
// stays in the transaction (a contact whose product links failed keeps its row).
//
//     ArchiveTransaction tx(cn);
//     cContactBatch batch(cn);
//     cContactBatch::Row row;  row.text[cContactBatch::LastName] = utf8;  row.Products = ids;
//     batch.Create(row);
//     tx.commit();
#pragma once
#include "platform/ArchiveStatement.h"

#include <QByteArrayView>
#include <QDateTime>
#include <array>
#include <optional>
#include <span>

class cContactBatch
{
public:
    // The text columns, in the order of the statement.
    enum TextColumn {
        Title, FirstName, LastName, Company, Address, ZipCode, City, Province, Country, Phone, Phone2, Fax,
        Mobile, Mobile2, Email, WebUrl, FiscalCode, Note, Genre, Extra1, Extra2, Extra3, Extra4, Extra5,
        TextColumnCount
    };
    // The column of a tab_contact text column name ("lastName"), -1 for any other name.
    static int TextColumnOf(QStringView name);

    struct Row {
        std::array<QByteArrayView, TextColumnCount> text{};   // UTF-8, empty when not set
        qint64 ContactSourceID = 0;
        qint64 ProfessionID = 0;
        bool Privacy = false;
        bool Customer = false;
        std::span<const qint64> Products;   // one tab_contactProducts row per id, in this order
    };

    // Throws QvError when the statement cannot be prepared.
    explicit cContactBatch(const ArchiveConnection &cn);

    bool Create(const Row &row);
    qint64 LastContactID() const { return m_statement.lastInsertId(); }

private:
    ArchiveConnection m_cn;
    ArchiveStatement m_statement;
    std::optional<ArchiveStatement> m_link;   // prepared with the first product link
    qint64 m_second = -1;   // the insertion time, formatted once per second
    QByteArray m_now;
};
