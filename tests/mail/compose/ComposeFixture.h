// The composer's tests: a main window on a fresh archive with two outbox folders, and the
// composer opened as its openers open it.
#pragma once
#include "MainWindowFixture.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/frmEmail.h"
#include "mail/compose/ComposerOpener.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "settings/modQuorvantaSettings.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <QVariantMap>
#include <optional>

namespace ComposeTest {

// Builds a new fixture, then adds two folders with IDs 1 and 2 and parent 0, and sets the sender
// name and address globals. OpenNew's default folder 1 is one of these.
inline void Start(std::optional<MainWindowFixture> &fx)
{
    fx.emplace();
    MainWindowFixture::exec(QStringLiteral(
        "INSERT INTO tab_emailFolder (eMailFolderID, parentID, name, description) VALUES (1, 0, 'Clienti', ''), "
        "(2, 0, 'Fornitori', '')"));
    gstrSenderName = QStringLiteral("Ufficio Vendite");
    gstrSenderAddress = QStringLiteral("vendite@quorvanta.invalid");
}

inline void Finish(std::optional<MainWindowFixture> &fx)
{
    // Unexpected boxes and dialogs are collected before reset destroys the fixture. The check
    // comes last, so teardown runs even when it fails.
    const QStringList unexpected = fx->boxes.unexpected() + fx->dialogs.unexpected();
    fx.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
}

inline frmEmail *Composer()
{
    // qobject_cast yields null when the form found by that name is not a frmEmail.
    return qobject_cast<frmEmail *>(Forms::find(QStringLiteral("frmEmail")));
}

inline frmEmail *OpenNew(qint64 folderId = 1)
{
    // The opener shows the composer and the helper then looks it up by name, so it returns null
    // when no composer window is found.
    ComposerOpener::OpenNew(folderId);
    return Composer();
}

inline frmEmail *OpenExisting(qint64 emailId)
{
    ComposerOpener::OpenStored(0, emailId);
    return Composer();
}

inline void Click(frmEmail *composer, const char *band, const char *tool)
{
    // Looks up the tool by band and tool name and triggers it as a click would.
    composer->ABEmail()->tool(QString::fromUtf8(band), QString::fromUtf8(tool))->trigger();
}

inline bool ToolEnabled(frmEmail *composer, const char *band, const char *tool)
{
    return composer->ABEmail()->tool(QString::fromUtf8(band), QString::fromUtf8(tool))->isEnabled();
}

inline QString StatusCaption(frmEmail *composer, const char *tool)
{
    return composer->ABEmail()->tool(QStringLiteral("sbStatusBar"), QString::fromUtf8(tool))->caption();
}

// The stored row, column by column.
inline QVariantMap Row(qint64 emailId)
{
    // One map entry per column of the row, keyed by column name; an unknown ID gives an empty map.
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT * FROM tab_email WHERE emailID = ?"), {emailId});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord rec = q.query().record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
    }
    return row;
}

inline void InsertMessage(qint64 id, const QString &subject, const QString &body, bool html, const QString &attach = {})
{
    // Every message goes to folder 1 with a fixed sender and creation time, and html is stored as
    // 1 or 0.
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, senderName, "
                                           "senderEmail, attach, creationDate) VALUES (?, 1, ?, ?, ?, 'Mario', "
                                           "'mario@acme.invalid', ?, '2026-03-05 10:00:00')"),
                            {id, subject, body, html ? 1 : 0, attach});
}

} // namespace ComposeTest
