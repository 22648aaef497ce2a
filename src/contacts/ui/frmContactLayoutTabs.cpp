// The contact card's tabs "Attività", "Altri campi", "Vendite" and "Storico e-mail"; the
// reminder tab "Promemoria" lives in frmContactReminderTab.cpp.
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactWidgets.h"

#include "contacts/store/cViewFilter.h"
#include "contacts/ui/PersonalFields.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace frmContactWidgets;

QWidget *frmContact::buildTasks()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The upper half lists the tasks linked to the contact. The lower half is the picker, whose
    // arrow-up button links a task.
    layout->addWidget(bandLabel(QStringLiteral("lblTask"), QStringLiteral(" Attività associate al contatto"), page));
    auto *linked = new QHBoxLayout;
    lvwTask = reportList(QStringLiteral("lvwTask"), page);
    // Several linked tasks can be selected at once.
    lvwTask->setSelectionMode(QAbstractItemView::ExtendedSelection);
    linked->addWidget(lvwTask, 1);
    cmdTaskOpen = pictureButton(QStringLiteral("cmdTaskOpen"), QStyle::SP_DialogOpenButton,
                                QStringLiteral("Apre attività associata al contatto"), page);
    cmdTaskDelete = pictureButton(QStringLiteral("cmdTaskDelete"), QStyle::SP_TrashIcon,
                                  QStringLiteral("Rimuovi associazione attività dal contatto"), page);
    linked->addLayout(buttonColumn({cmdTaskOpen, cmdTaskDelete}));
    layout->addLayout(linked, 1);
    // Word wrap lets the long explanation of the red rows fit the page width.
    auto *help = named(new QLabel(QStringLiteral("Se presenti le righe in rosso indicano che le corrispondenti attività, "
                                                 "relativamente al contatto selezionato, non sono state completate."),
                                  page),
                       QStringLiteral("lblTaskHelp"));
    help->setWordWrap(true);
    layout->addWidget(help);
    auto *picker = new QHBoxLayout;
    tvwTask = named(new QTreeWidget(page), QStringLiteral("tvwTask"));
    picker->addWidget(tvwTask, 1);
    lvwTask2 = reportList(QStringLiteral("lvwTask2"), page);
    picker->addWidget(lvwTask2, 1);
    cmdtaskAdd = pictureButton(QStringLiteral("cmdtaskAdd"), QStyle::SP_ArrowUp,
                               QStringLiteral("Associazione attività al contatto"), page);
    picker->addLayout(buttonColumn({cmdtaskAdd}));
    layout->addLayout(picker, 1);
    // The folder tree and its list are handed to TaskFolderTree in PlainList mode. The filter is
    // passed as a lambda that reads gobjViewFilter each time it is called, so a changed filter is
    // seen, and an empty filter is used while no filter object exists.
    m_taskTree = new TaskFolderTree(tvwTask, lvwTask2, TaskFolderTree::PlainList,
                                    [] { return gobjViewFilter ? gobjViewFilter->TasksFilter : QString(); });
    return page;
}

QWidget *frmContact::buildExtra()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        // For k = 0 this gives the caption "Campo 1", the label "lblExtra1" and the box
        // "txtExtra1". LoadExtraFieldLabels later replaces these captions with the archive's names
        // or greys out unused fields.
        lblExtra[k] = named(new QLabel(QStringLiteral("Campo %1").arg(k + 1), page), QStringLiteral("lblExtra%1").arg(k + 1));
        lblExtra[k]->setTextFormat(Qt::PlainText);   // the field names the archive stores
        txtExtra[k] = textBox(QStringLiteral("txtExtra%1").arg(k + 1), page);
        grid->addWidget(lblExtra[k], k, 0);
        grid->addWidget(txtExtra[k], k, 1);
    }
    // Only the box column stretches, so the captions keep their width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *frame = named(new QGroupBox(QStringLiteral("Campi specifici del contatto"), page), QStringLiteral("fraPersonalField"));
    auto *inner = new QVBoxLayout(frame);
    auto *headers = new QHBoxLayout;
    auto *nameHeader = named(new QLabel(QStringLiteral(" Nome"), frame), QStringLiteral("lblPersonalFieldName"));
    auto *valueHeader = named(new QLabel(QStringLiteral("Valore"), frame), QStringLiteral("lblPersonalFieldValue"));
    // Both column headings are made bold.
    for (QLabel *header : {nameHeader, valueHeader}) {
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
    }
    // The heading row is indented by a fixed 600 twips, and the name heading has a fixed width of
    // 1920 twips. The value heading takes the rest.
    headers->addSpacing(TwipsToPixels(600));
    nameHeader->setFixedWidth(TwipsToPixels(1920));
    headers->addWidget(nameHeader);
    headers->addWidget(valueHeader, 1);
    inner->addLayout(headers);
    m_personal = new PersonalFields(frame);
    inner->addWidget(m_personal);
    // The stretch below the personal fields keeps them at the top of the frame.
    inner->addStretch(1);
    layout->addWidget(frame, 1);
    return page;
}

QWidget *frmContact::buildSales()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    lvwSales = reportList(QStringLiteral("lvwSales"), page);
    // Several sales can be selected at once, for the delete button beside the list.
    lvwSales->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lvwSales, 1);
    cmdAddSale = pictureButton(QStringLiteral("cmdAddSale"), QStyle::SP_FileIcon,
                               QStringLiteral("Associazione vendita al contatto"), page);
    cmdModifySale = pictureButton(QStringLiteral("cmdModifySale"), QStyle::SP_FileDialogContentsView,
                                  QStringLiteral("Modifica proprietà vendita"), page);
    cmdDeleteSale = pictureButton(QStringLiteral("cmdDeleteSale"), QStyle::SP_TrashIcon,
                                  QStringLiteral("Elimina le vendite selezionate associate al contatto"), page);
    layout->addLayout(buttonColumn({cmdAddSale, cmdModifySale, cmdDeleteSale}));
    return page;
}

QWidget *frmContact::buildEmails()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(bandLabel(QStringLiteral("lblEmail"), QStringLiteral(" Storico e-mail inviate al contatto"), page));
    auto *row = new QHBoxLayout;
    // The list's columns and rows are filled by MakeLvwColumnsEmails and MakeLvwContentsEmails,
    // and its open button works on the current row.
    lvwEmail = reportList(QStringLiteral("lvwEmail"), page);
    row->addWidget(lvwEmail, 1);
    cmdOpenEmail = pictureButton(QStringLiteral("cmdOpenEmail"), QStyle::SP_DialogOpenButton,
                                 QStringLiteral("Apre email inviata al contatto"), page);
    row->addLayout(buttonColumn({cmdOpenEmail}));
    layout->addLayout(row, 1);
    return page;
}

