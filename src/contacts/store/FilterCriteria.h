// What the filter window holds when the user presses "Filtra": one field per criterion, in the
// window's own terms (box texts as typed, ticks, the item data of the chosen entries, the ids of
// the ticked list items in list order). ApplyFilter (ContactFilterBuilder.h) turns it into the
// stored criteria and the condition.
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <array>

struct FilterCriteria
{
    // cboContactSource / cboProfession: the shown text (empty = no criterion) and the chosen
    // entry's item data; chkContactSourceNot / chkProfessionNot.
    QString contactSourceText;
    qint64 contactSourceId = 0;
    bool contactSourceNot = false;
    QString professionText;
    qint64 professionId = 0;
    bool professionNot = false;

    // txtCodeFrom, txtCodeTo as typed (empty = no bound).
    QString codeFrom;
    QString codeTo;

    // The text boxes as typed (empty = no criterion) and their "NO" boxes.
    QString company;
    bool companyNot = false;
    QString lastName;
    bool lastNameNot = false;
    QString firstName;
    bool firstNameNot = false;
    QString zipCode;
    bool zipCodeNot = false;
    QString city;
    bool cityNot = false;
    QString province;   // codes separated by ","
    bool provinceNot = false;
    QString note;
    bool noteNot = false;

    bool email = false;              // chkEmail
    QString emailAddress;            // txtEmailAddress
    bool emailAnyPosition = false;   // chkEmailFilterPosition "in qualsiasi posizione"
    bool phone = false;              // chkPhone
    bool privacy = false;            // chkPrivacy
    bool customer = false;           // chkCustomer
    bool customerYes = true;         // optCustomerYes ("Si") selected, else optCustomerNo

    // chkDateFrom with dtpDateFrom and dtpTimeFrom; chkDateTo with dtpDateTo and dtpTimeTo.
    bool dateFrom = false;
    QDate dateFromDate;
    QTime dateFromTime;
    bool dateTo = false;
    QDate dateToDate;
    QTime dateToTime;

    // txtExtra1..5 and chkExtra1Not..5Not, index 0 for field 1.
    std::array<QString, 5> extra;
    std::array<bool, 5> extraNot{};

    // The ids of the ticked items of lvwProducts and of lvwTask, in list order; the selected
    // optTasks index (0 "Tutti", 1 done, 2 not done).
    QList<qint64> products;
    QList<qint64> tasks;
    int tasksDone = 0;

    // One sale row: chkSale(n), whether cboProductVersion(n) has a chosen entry, the chosen
    // product's and version's item data (version 0 = "Tutte"), chkSaleNot(n). For "Tutte" the
    // row needs every version of the product: versionsOfProduct is what GetVersionsIDbyProduct
    // answers for productId (" 4, 9", or empty when the product has no version).
    struct SaleRow
    {
        bool ticked = false;
        bool versionChosen = false;
        qint64 productId = 0;
        qint64 versionId = 0;
        bool saleNot = false;
        QString versionsOfProduct;
    };
    std::array<SaleRow, 5> sales;   // index 0 for row 1
};
