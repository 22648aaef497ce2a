/*
 * A fixed-size search dialog: Cerca rejects empty input, then scans the top-level rows of the
 * mailbox form's remote list. Each row whose sender, recipient or subject column contains the text
 * is ticked in the number column. No row is ever unticked here. A message box reports how many
 * rows matched.
 */
#include "mail/pop3/frmPop3Advanced.h"

#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmPop3Advanced::frmPop3Advanced() : Form(QStringLiteral("frmPop3Advanced"))
{
    setWindowTitle(QStringLiteral("Selezione avanzata"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The design size is given in twips and divided down to pixels.
    setFixedSize(6690 / kTwipsPerPixel, 2025 / kTwipsPerPixel);

    auto *frame = new QGroupBox(QStringLiteral("Filtro selezione"), this);
    auto *label = new QLabel(QStringLiteral("Testo da ricercare:"), frame);
    txtFilter = new QLineEdit(frame);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    auto *note = new QLabel(QStringLiteral("Il testo viene cercato nei campi \"Da\", \"A\" e \"Oggetto\": "
                                           "gli elementi che lo contengono vengono spuntati."),
                            frame);
    note->setWordWrap(true);
    auto *frameLayout = new QVBoxLayout(frame);
    auto *line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(txtFilter, 1);
    frameLayout->addLayout(line);
    frameLayout->addWidget(note);

    cmdOK = new QPushButton(QStringLiteral("Cerca"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    setCancelButton(cmdClose);
    DialogPlacement::CentreOnMainWindow(this);
}

void frmPop3Advanced::cmdOK_Click()
{
    // Only input made entirely of spaces is rejected; the search itself uses the untrimmed text,
    // so leading or trailing spaces must match too.
    if (txtFilter->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Inserire il testo da ricercare."), vbExclamation);
        return;
    }
    CheckSelected();
}

void frmPop3Advanced::CheckSelected()
{
    Guarded(QStringLiteral("CheckSelected"), [this] {
        QTreeWidget *list = Forms::get<frmPop3List>()->RemoteList();
        const QString text = txtFilter->text();
        const int n = list->topLevelItemCount();
        int found = 0;
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            // A case-sensitive substring test; for example "Rossi" does not match a sender written
            // "rossi".
            if (row->text(RemoteRows::ColFrom).contains(text, Qt::CaseSensitive)
                || row->text(RemoteRows::ColTo).contains(text, Qt::CaseSensitive)
                || row->text(RemoteRows::ColSubject).contains(text, Qt::CaseSensitive)) {
                // A row that was already ticked is counted again in found, so the count is of
                // matches, not of newly ticked rows.
                row->setCheckState(RemoteRows::ColNumber, Qt::Checked);
                ++found;
            }
        }
        // Repaints the list so the new tick states show at once.
        list->viewport()->update();
        MsgBox(QStringLiteral("Individuati ") + QString::number(found) + QStringLiteral(" elementi."), vbInformation);
    });
}
