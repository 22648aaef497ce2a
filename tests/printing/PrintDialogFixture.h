// The print dialog's tests: a main window on an archive of 130 contacts ("Cognome001" ...,
// newest first in the list) with the shipped columns, and the dialog opened by the main
// window's command and worked while it is modal.
#pragma once
#include "../contacts/ui/ContactListFixture.h"
#include "printing/frmContactPrint.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <optional>

namespace PrintDialogTest {

inline void FillContacts(int count = 130)
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    MainWindowFixture::exec(QStringLiteral(
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, city) "
                                "SELECT i, 1, printf('Cognome%03d', i), 'Nome', 'Milano' FROM n"),
                            {count});
}

template <class W>
W *Control(QWidget *form, const QString &name)
{
    W *widget = form->findChild<W *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

inline QRadioButton *Option(QWidget *form, int index)
{
    return Control<QRadioButton>(form, QStringLiteral("Option1(%1)").arg(index));
}
inline QLineEdit *PageBox(QWidget *form, int index)
{
    return Control<QLineEdit>(form, QStringLiteral("Text1(%1)").arg(index));
}
inline QCheckBox *Check(QWidget *form, int index)
{
    return Control<QCheckBox>(form, QStringLiteral("Check1(%1)").arg(index));
}
// A click on an option's caption, as a user aims.
inline void Choose(QWidget *form, int index)
{
    QRadioButton *option = Option(form, index);
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
}

inline void Click(QWidget *form, const char *button)
{
    Control<QPushButton>(form, QString::fromLatin1(button))->click();
}

// Opens the dialog through the main window's command and runs `work` on it once its modal
// loop runs; `work` leaves it closed or open. Answers whether the dialog is still open
// afterwards (then it is unloaded here, so the command returns).
inline bool WhileOpen(MainWindowFixture &fx, const std::function<void(frmContactPrint *)> &work,
                      const char *band = "mnuContact")
{
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        QPointer<frmContactPrint> form = static_cast<frmContactPrint *>(Forms::find(QStringLiteral("frmContactPrint")));
        if (!form || !form->isShownModal()) {
            qWarning("the print dialog is not open modally");
            return;
        }
        work(form);
        if (form && !form->isUnloading() && Forms::isLoaded(QStringLiteral("frmContactPrint"))) {
            stillOpen = true;
            form->Unload();
        }
    });
    fx.click(band, "miContactPrint");
    return stillOpen;
}

} // namespace PrintDialogTest
