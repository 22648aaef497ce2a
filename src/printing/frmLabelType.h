// "Tipo Etichetta": the modal dialog in which the user creates a label-sheet type or modifies
// one. Its mode and the type come from gobjLabel, set by the label-sheet window before it shows
// the dialog; OK stores the type and has that window reload its list of types through its
// invokable LoadListLabelType(), so the dialog needs nothing else of that window.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmLabelType : public Form
{
    Q_OBJECT

public:
    frmLabelType();

    // True when the boxes may be stored; they are then in gobjLabel. Otherwise its box has
    // been shown and the dialog stays as it is.
    bool Validate();

protected:
    void Form_Load() override;

private:
    void LoadLabelFields();
    void cmdOK_Click();
    // The reading of a rows or columns box, refused with `message` unless it rounds to 1 or more.
    bool CountBox(QLineEdit *box, const QString &message, qint32 &target);

    QLineEdit *txtCode = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtRows = nullptr;
    QLineEdit *txtCols = nullptr;
    QLineEdit *txtCellWidth = nullptr;
    QLineEdit *txtCellHeight = nullptr;
    QLineEdit *txtCellMargin = nullptr;
    QLineEdit *txtMargSx = nullptr;
    QLineEdit *txtMargDx = nullptr;
    QLineEdit *txtMargTop = nullptr;
    QLineEdit *txtMargBottom = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
