// The sale record (tab_sale): one contact bought one version of a product on a date, under a
// sale type, possibly through a reseller (0: none), at a price. The only writer of new and
// changed sale rows. One instance, gobjSale, carries the editing mode and key from an opener
// (sales window, contact card) to a sale card:
//
//     gobjSale->EditingMode = true; gobjSale->EditingID = id;   // the opener
//     if (gobjSale->Load()) ... gobjSale->ProductID() ...       // the card while it loads
//     ... all seven stored members set ..., gobjSale->Update()  // the card's OK
//
// Each operation reports its own failure in the program's error box ("Error in Save: " ...).
// Save, Update and Delete answer 0 when they worked and -1 when they failed, so a card can stay
// open with what the user typed.
#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

class cSale
{
public:
    bool EditingMode = false;     // true: a card edits EditingID; false: it makes a new sale
    qint64 EditingID = 0;         // the row Load reads and Update writes; Save writes the new key

    // The product of ProductVersionID, filled only by Load; never written to the archive.
    qint64 ProductID() const { return m_productID; }

    qint64 SaleTypeID = 0;
    qint64 ProductVersionID = 0;
    qint64 ContactID = 0;
    qint64 SellerID = 0;
    QString Description;
    // Invalid (a new record, or a Null to write), the empty text (Load of a row without a date),
    // a QDateTime, or a date text (ISO, or "2004-3-7 9:5:0" as the cards write it).
    QVariant SaleDate;
    qint64 Price = 0;             // ten-thousandths (sales/Money.h)

    // Reads the row EditingID; true also when there is none (then nothing changes).
    bool Load();
    // Inserts a row with the seven stored members; EditingID takes its key.
    qint32 Save();
    // Rewrites the row EditingID with the seven stored members.
    qint32 Update();
    // Deletes the sales of an id list ("3, 7"); an empty list fails with "Error in delete: ".
    qint32 Delete(const QString &strKeys);

private:
    qint64 GetProductID(qint64 productVersionID);
    // The value to bind for SaleDate: NULL, or the ISO text; throws when the text is no date.
    QVariant SaleDateValue() const;

    qint64 m_productID = 0;
};

// The one sale record, created by the main window's load and released at exit.
extern cSale *gobjSale;
