// The one contact filter of the program and the editing flags that windows hand to the editors
// they open (gobjViewFilter). Nothing of it is kept between runs.
//
// Plain properties are public members with their starting values. Two are computed:
// SQLcontactString() (the select part of every contact query) and the last-modified bounds,
// which are text over a stored date-time.
//
// SQLcontactFilter is the condition of the current filter: its text begins with BaseCondition
// once the filter window or the toolbar's source choice has set it, and is empty before (all
// contacts). Its values are bound in order; never read its text without them. The contacts of
// the current filter are built by ContactQuery, not by joining texts here.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class cViewFilter
{
public:
    // Selects every contact; each criterion appends one clause to it, so a condition longer
    // than 39 characters holds at least one criterion.
    static const QString BaseCondition;   // " WHERE ( tab_contact.contactID <> 0 ) "

    cViewFilter();

    qint32 CodeFromFilter = 0;   // 0 = no bound
    qint32 CodeToFilter = 0;
    QString ProductsFilter;      // " 3, 7": the ids, each after ", ", less the first character
    QString TasksFilter;         // same form
    qint16 TasksDoneFilter = 0;  // 0 any link, 1 only links done, 2 only links not done
    QString SalesFilterVersion1, SalesFilterVersion2, SalesFilterVersion3, SalesFilterVersion4, SalesFilterVersion5;
    QString SalesFilterProduct1, SalesFilterProduct2, SalesFilterProduct3, SalesFilterProduct4, SalesFilterProduct5;
    bool SalesFilterProduct1Not = false, SalesFilterProduct2Not = false, SalesFilterProduct3Not = false,
         SalesFilterProduct4Not = false, SalesFilterProduct5Not = false;
    qint32 ProfessionFilter = -1;   // -1 = no criterion
    bool ProfessionFilterNot = false;
    qint32 ContactSourceFilter = 0; // 0 = no criterion
    bool ContactSourceFilterNot = false;
    bool EmailFilter = false;
    bool PhoneFilter = false;
    QString EmailAddressFilter;
    bool PrivacyFilter = false;

    // Assigning a text that reads as a date-time (the SQL form "2024-03-05 14:30:00" or the
    // user's regional form) stores it; any other text leaves the stored value unchanged.
    // Reading gives the stored value in the user's short date format and H:mm:ss.
    QString DtLastModifiedFrom() const;
    void SetDtLastModifiedFrom(const QString &text);
    QString DtLastModifiedTo() const;
    void SetDtLastModifiedTo(const QString &text);
    // The stored values themselves, for the date and time pickers.
    QDateTime DtLastModifiedFromValue() const { return m_dtLastModifiedFrom; }
    QDateTime DtLastModifiedToValue() const { return m_dtLastModifiedTo; }

    bool DtLastModifiedFromFilter = false;
    bool DtLastModifiedToFilter = false;
    qint16 CustomerFilter = -1;   // -1 no criterion, 1 customers only, 0 non-customers only
    QString ProvinceFilter;       // codes as typed, separated by ","
    bool ProvinceFilterNot = false;
    QString CityFilter;
    bool CityFilterNot = false;
    QString NoteFilter;
    bool NoteFilterNot = false;
    QString ZipCodeFilter;
    bool ZipCodeFilterNot = false;
    QString LastNameFilter;
    bool LastNameFilterNot = false;
    QString FirstNameFilter;
    bool FirstNameFilterNot = false;
    bool FilterOn = true;   // the contact list applies SQLcontactFilter
    QString CompanyFilter;
    bool CompanyFilterNot = false;
    QString Extra1Filter, Extra2Filter, Extra3Filter, Extra4Filter, Extra5Filter;
    bool Extra1FilterNot = false, Extra2FilterNot = false, Extra3FilterNot = false, Extra4FilterNot = false,
         Extra5FilterNot = false;

    // The select part of every contact query, without condition, order or row limit (the row
    // limit becomes LIMIT at the end of the statement, ContactQuery adds it). Read only.
    QString SQLcontactString() const;
    SqlCondition SQLcontactFilter;

    bool EditingMode = false;
    bool EditingModeEmail = false;
    bool EditingModeTask = false;
    qint32 EditingTaskID = 0;

    // The sale rows and the extra fields 1 to 5 by number, for code that walks them; a number
    // outside 1 to 5 throws QvError.
    QString &SalesFilterProduct(int row);
    QString &SalesFilterVersion(int row);
    bool &SalesFilterProductNot(int row);
    QString &ExtraFilter(int n);
    bool &ExtraFilterNot(int n);
    const QString &SalesFilterProduct(int row) const;
    const QString &SalesFilterVersion(int row) const;
    bool SalesFilterProductNot(int row) const;
    const QString &ExtraFilter(int n) const;
    bool ExtraFilterNot(int n) const;

private:
    QDateTime m_dtLastModifiedFrom;
    QDateTime m_dtLastModifiedTo;
};

// Created by the main window's load, released at exit.
extern cViewFilter *gobjViewFilter;
