// The archive-import wizard shown as a user opens it, with its pages reached through its buttons.
#pragma once
#include "ArchiveImportFixture.h"
#include "CommonDialogScript.h"
#include "DesktopRecorder.h"
#include "platform/ui/Forms.h"
#include "transfer/frmImport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace ArchiveImportTest {

// Fixture plus scripted file dialogs, a desktop recorder and the frmImport form, already shown
// when the constructor returns.
struct Wizard : Fixture
{
    CommonDialogScript dialogs;
    DesktopRecorder desktop;
    // A QPointer reads null once the form is deleted, so nothing is left pointing at a destroyed
    // form after unloadAll.
    QPointer<frmImport> w;

    Wizard()
    {
        w = Forms::get<frmImport>();
        w->Show();
    }
    ~Wizard()
    {
        // The forms are unloaded first, then pending deferred deletions are delivered, so the next
        // test's fixture starts without the old form.
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T *child(const char *name) const
    {
        // A control missing by name aborts the whole run through qFatal instead of failing a
        // single test.
        T *found = w->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QString text(const char *name) const { return child<QPlainTextEdit>(name)->toPlainText(); }
    void next() { button("cmdNext")->click(); }
    void back() { button("cmdBack")->click(); }
    // Pages 1 and 2 with a new source of that name and the other archive chosen with "Sfoglia...".
    void toPage3(const QString &newSource, const QString &path)
    {
        // The first next() leaves page 1; on page 2 the new-source option is clicked and named
        // before moving on.
        next();
        child<QRadioButton>("optContactSource1")->click();
        child<QLineEdit>("txtContactSource")->setText(newSource);
        next();
        // The path is scripted before the click, because the browse button opens the dialog that
        // the script answers.
        dialogs.answerPath(path);
        button("cmdStep2Browse")->click();
        next();
    }
    void fillOther()
    {
        // One source and two contacts under it, enough for a reading of the other archive to find
        // something.
        ExecOn(other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"),
                       QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName, email) VALUES "
                                      "(1, 'Rossi', 'r@x.it'), (1, 'Bianchi', 'b@x.it')")});
    }
};

} // namespace ArchiveImportTest
