// The mailbox window's tests: a main window on a fresh archive, the window opened from the side
// bar, rows put into the remote list through its row model (the session's wire is tested on
// its own).
#pragma once
#include "MainWindowFixture.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/frmPop3List.h"

#include <QTreeWidget>
#include <QtTest/QTest>
#include <memory>
#include <optional>

namespace Pop3WindowTest {

inline frmPop3List *Mailbox()
{
    return static_cast<frmPop3List *>(Forms::find(QStringLiteral("frmPop3List")));
}

inline QTreeWidget *Remote()
{
    return Mailbox()->RemoteList();
}

struct Header
{
    qint64 number;
    const char *id;
    const char *from;
    const char *to;
    const char *subject;
    const char *date;
    const char *contentType;
};

inline std::shared_ptr<CMessage> Message(const Header &h)
{
    auto m = std::make_shared<CMessage>();
    m->setMessageID(QString::fromUtf8(h.id));
    m->setFrom(QString::fromUtf8(h.from));
    m->setMessageTo(QString::fromUtf8(h.to));
    m->setSubject(QString::fromUtf8(h.subject));
    m->setSendDate(QString::fromUtf8(h.date));
    m->setContentType(QString::fromUtf8(h.contentType));
    return m;
}

inline QTreeWidgetItem *AddRow(const Header &h)
{
    return RemoteRows::AddHeaderRow(Remote(), h.number, *Message(h));
}

// Keeps a message as the session does after its download and marks its row.
inline void Download(QTreeWidgetItem *row, const std::shared_ptr<CMessage> &m)
{
    Mailbox()->m_colMessages.Add(m, RemoteRows::KeyForNumber(RemoteRows::Number(row)));
    RemoteRows::MarkDownloaded(row);
}

inline QStringList Column(int column)
{
    QStringList texts;
    for (int i = 0; i < Remote()->topLevelItemCount(); ++i)
        texts << Remote()->topLevelItem(i)->text(column);
    return texts;
}

inline void Select(const QList<int> &indexes)
{
    Remote()->clearSelection();
    for (int i : indexes)
        Remote()->topLevelItem(i)->setSelected(true);
    if (!indexes.isEmpty())
        Remote()->setCurrentItem(Remote()->topLevelItem(indexes.first()), 0, QItemSelectionModel::NoUpdate);
}

inline QList<int> Ticked()
{
    QList<int> ticked;
    for (int i = 0; i < Remote()->topLevelItemCount(); ++i) {
        if (Remote()->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << i;
    }
    return ticked;
}

} // namespace Pop3WindowTest
