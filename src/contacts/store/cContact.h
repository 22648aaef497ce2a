// One contact: the columns of its tab_contact row and its product interests in
// tab_contactProducts. The contact card keeps one record for its window; the importers make one
// per imported contact.
//
//     cContact c;
//     c.LastName = QStringLiteral("Rossi");
//     c.Products = QStringLiteral("3,7");
//     if (c.Create(c)) ... c.ContactID holds the new id
//
// Create and Save join a transaction already open on the archive (so that a window's save spans
// the record and whatever it writes beside it) and otherwise run as one transaction each. Every
// operation reports its own failure ("Error in Create: ..." and so on) and then answers false.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

class cContact
{
public:
    // The date a fresh record holds in both dates: day zero of the program's date values.
    static QDateTime ZeroDateTime();

    QString Genre;                 // "M", "F" or empty
    QString Products;              // product ids joined by "," without blanks ("3,7")
    qint64 ContactID = 0;          // 0 until inserted
    QString Mobile;
    QString Mobile2;
    QString WebUrl;
    QString FiscalCode;
    qint64 ContactSourceID = 0;
    QString Title;
    QString LastName;
    QString FirstName;
    QString Company;
    QString Address;
    QString ZipCode;
    QString City;
    QString Province;              // upper case after a load
    QString Country;               // upper case after a load
    QString Email;
    QString Phone;
    QString Phone2;
    QString Fax;
    QString Note;
    bool Privacy = false;
    bool Customer = false;
    qint64 ProfessionID = 0;
    QDateTime DtLastModified = ZeroDateTime();
    QDateTime DtInsertDate = ZeroDateTime();
    QString Extra1;
    QString Extra2;
    QString Extra3;
    QString Extra4;
    QString Extra5;

    // Inserts the contact held by Contact with its product links; Contact.ContactID takes the new
    // id (0 when the insert failed).
    bool Create(cContact &Contact);
    // Fills this record from the contact with that id. True also when no row has the id: then
    // only ContactID changes. Meant for a fresh record: columns that are Null or empty leave
    // their property as it was.
    bool Load(const QVariant &ContactID);
    // Writes every column of Contact to its row, stamps lastModified and rewrites its product
    // links. False, with nothing changed, when the row is no longer in the archive.
    bool Save(const cContact &Contact);
    // Whether the archive already holds a contact with this e-mail (str1) or this last and first
    // name (str2, str3), as the duplicate-test setting gbytTestDoubles asks: 0 none, 2 e-mail,
    // 4 names, 6 either. The case of ASCII letters is ignored.
    bool FindDoubles(const QString &str1, const QString &str2 = QString(), const QString &str3 = QString());
};
