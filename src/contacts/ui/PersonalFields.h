// The grid of a contact's personal fields: free name/value pairs kept in
// tab_contactPersonalField, shown as numbered rows in a panel that a scroll bar moves.
//
// The grid is built with the configured number of rows and grows when a contact holds more, so
// no stored pair is ever lost on a save. Every named row is stored, in grid order; a row whose
// name is blank is left out.
#pragma once
#include <QList>
#include <QWidget>

class ArchiveConnection;
class QLineEdit;
class QScrollBar;

class PersonalFields : public QWidget
{
    Q_OBJECT

public:
    // Empty rows are built up to this many, whatever the setting says; stored rows beyond it
    // get rows of their own.
    static constexpr int kMaxEmptyRows = 1000;

    explicit PersonalFields(QWidget *parent = nullptr);

    // Builds the grid with the setting's number of rows (at least one, at most kMaxEmptyRows).
    void InitPersonalFields(qint32 maxPersonalFields);
    int rowCount() const { return int(m_names.size()); }
    QLineEdit *nameBox(int row) const { return m_names.at(row); }
    QLineEdit *valueBox(int row) const { return m_values.at(row); }
    QScrollBar *scrollBar() const { return m_scroll; }

    // Empties the name and value of every row.
    void Clear();
    // Shows the contact's stored pairs in the order written, growing the grid when needed.
    // Throws QvError when the archive fails.
    void Load(qint64 contactId);
    // Replaces the contact's stored pairs by the grid's named rows. Throws QvError; the caller's
    // transaction keeps the old pairs then.
    void Save(const ArchiveConnection &cn, qint64 contactId) const;

private:
    void AddRow();
    void SizeScrollBar();
    void Scroll(int value);

    QWidget *m_back = nullptr;    // picPersonalFieldBack: clips the rows
    QWidget *m_panel = nullptr;   // picPersonalField: carries the rows and scrolls
    QScrollBar *m_scroll = nullptr;
    int m_panelHeight = 2415;     // in twips, as the design sizes it
    QList<QLineEdit *> m_counters;
    QList<QLineEdit *> m_names;
    QList<QLineEdit *> m_values;
};
