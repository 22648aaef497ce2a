// "Campi extra": the names of the contacts' five extra fields and the number of personal-field
// rows of the contact card, both kept in the archive's options. The names are stored as
// "n1|n2|n3|n4|n5|"; the count is stored as typed, while the card always gets at least ten rows.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class frmOptionsExtraField : public Form
{
    Q_OBJECT

public:
    frmOptionsExtraField();

    // The stored names option; empty when missing, Null or unreadable.
    QString ReadFields1();
    // Stores names and the count box's number and sets the running count. Always 0.
    int Update(const QString &names);

    // The rows the card uses for a stored or typed count.
    static qint32 RowsForCount(qint64 count);

protected:
    void Form_Load() override;

private:
    void cmkOk_Click();

    QLineEdit *txtExtra[5] = {};
    QLineEdit *txtMaxPersonalFields = nullptr;
    QPushButton *cmkOk = nullptr;
    QPushButton *cmdClose = nullptr;
};
