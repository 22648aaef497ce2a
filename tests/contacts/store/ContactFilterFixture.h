// A small archive of chosen contacts for the filter's tests: names with apostrophes, accents and
// the characters that fold into ASCII, cities and provinces in every letter case, NULLs and
// empty texts, products, tasks and sales. Contact 11 names a source that does not exist, so no
// selection ever shows it.
#pragma once
#include "ProgramDirFixture.h"
#include "contacts/store/FilterCriteria.h"
#include "platform/ArchiveQuery.h"

#include <QList>
#include <QVariant>
#include <algorithm>

using IdList = QList<qint64>;

namespace ContactFilterFixture {

// Every contact that a selection can show.
inline const IdList All{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

inline void Fill()
{
    ArchiveConnection cn;
    const auto exec = [&](const char *sql, const QVariantList &values = {}) {
        ArchiveExec(cn, QString::fromUtf8(sql), values);
    };
    exec("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera'), (2, 'Web'), (3, 'Telefono')");
    exec("INSERT INTO tab_profession (professionID, description) VALUES (1, 'Avvocato'), (2, 'Medico')");
    exec("INSERT INTO tab_product (productID, name) VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'Gamma')");
    exec("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber, versionDate) "
         "VALUES (1, 1, '1', '0', '2020-01-01 00:00:00'), (2, 1, '2', '0', '2022-01-01 00:00:00'), "
         "(3, 2, '1', '0', '2021-01-01 00:00:00')");
    exec("INSERT INTO tab_task (taskID, name) VALUES (1, 'Richiamare'), (2, 'Offerta')");

    const QVariant null;
    const QString kelvin = QString(QChar(0x212A)), longS = QString(QChar(0x017F));
    // id, source, profession, lastName, firstName, company, zipCode, city, province, email, phone,
    // mobile, privacy, customer, lastModified, note, extra1, extra2
    const QList<QVariantList> contacts{
        {1, 1, 1, "Rossi", "Mario", "Rossi & Figli", "20100", "Milano", "MI", "mario@rossi.it", "02 123", null, 1, 1,
         "2024-03-05 10:00:00", "cliente storico, paga a 30gg", "VIP", null},
        {2, 2, 2, "D'Angelo", "Anna", "L'Officina", "10100", "Torino", "TO", "anna@officina.it", "", "333 1", 0, 0,
         "2024-03-05 09:59:59", "chiamare l'ufficio", null, "sconto 10%"},
        {3, 1, 0, "Èrcoli", "Luca", null, "00100", "roma", "rm", null, null, null, 0, 0, null, null, null, null},
        {4, 3, 0, "ercolani", "Sara", "Ercolani srl", "00199", "ROMA", "RM", "", "", "", 0, 1, "", "nota", null, null},
        {5, 2, 0, "Bianchi", "Giulia", "Bianchi SpA", "20121", "Milano", "mi", "giulia.bianchi@example.com", "", "", 1, 1,
         "2024-06-30 23:59:59", "Cliente VIP", null, null},
        {6, 3, 1, "bianco", "Paolo", "Bianco e Rossi", "80100", "Napoli", "NA", "paolo@bianco.it", null, "347", 0, 0,
         "2023-12-31 12:00:00", null, null, null},
        {7, 1, 2, "Verdi", "Giuseppe", "Verdi_Musica", "43100", "Parma", "PR", "info@verdi-musica.it", "0521", null, 1, 0,
         "2024-01-15 08:00:00", "100% affidabile", null, null},
        {8, 2, 0, "Neri", "Carla", "Studio [Neri", "50100", "Firenze", "FI", "carla@neri.it", null, null, 0, 0, null,
         "vedi [nota", null, null},
        {9, 3, 0, QString(kelvin + "och"), QString(longS + "ilvia"), null, null, "Bolzano", "BZ", null, null, null, 0, 0, null, null, null, null},
        {10, 1, 0, "Koch", "Stefan", "Koch GmbH", "39100", "bolzano", "bz", "stefan@koch.de", null, null, 0, 0, null, null,
         null, null},
        {11, 99, 0, "Orfano", "Senza", "Orfano srl", "20100", "Milano", "MI", "orfano@x.it", "1", "1", 1, 1,
         "2024-03-05 10:00:00", "cliente VIP", "VIP", "sconto"},
        {12, 2, 1, "Zeta", "Zoe", null, null, null, null, null, null, null, 0, 0, "2025-01-01 00:00:00", null, null, null},
    };
    for (const QVariantList &c : contacts) {
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, professionID, lastName, firstName, "
                                   "company, zipCode, city, province, email, phone, mobile, privacy, customer, lastModified, "
                                   "note, extra1, extra2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    c);
    }
    exec("INSERT INTO tab_contactProducts (contactID, productID) VALUES (5, 1), (5, 2), (6, 2), (1, 3), (11, 1)");
    exec("INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (5, 1, 1), (6, 1, 0), (6, 2, 1), (7, 2, 0)");
    // A sale left without its contact must not change what "NO" selects.
    exec("INSERT INTO tab_sale (contactID, productVersionID) VALUES (6, 1), (7, 2), (12, 3), (1, 1), (NULL, 1)");
}

// The contact ids a statement selects, in the order it gives them.
inline IdList Ids(const QString &sql, const QVariantList &values)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    IdList ids;
    while (q.next())
        ids << q.value(QStringLiteral("contactID")).toLongLong();
    return ids;
}

// A ticked sale row of the filter: the product, its version, "not", the versions text.
inline FilterCriteria::SaleRow Sale(qint64 productId, qint64 versionId, bool saleNot = false, const char *versions = "")
{
    FilterCriteria::SaleRow row;
    row.ticked = true;
    row.versionChosen = true;
    row.productId = productId;
    row.versionId = versionId;
    row.saleNot = saleNot;
    row.versionsOfProduct = QString::fromLatin1(versions);
    return row;
}

inline IdList Sorted(IdList ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// All but these.
inline IdList AllBut(const IdList &excluded)
{
    IdList ids;
    for (const qint64 id : All) {
        if (!excluded.contains(id))
            ids << id;
    }
    return ids;
}

} // namespace ContactFilterFixture
