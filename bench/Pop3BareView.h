// The remote list as the POP3 session fills it, without a window: the rows counted, the end of
// the listing (the sizes set after LIST) and the last message downloaded kept; every question is
// answered Yes. The POP3 benchmarks run the session alone through it.
#pragma once
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "platform/MsgBoxStyle.h"

#include <memory>

class Pop3BareView : public Pop3SessionView
{
public:
    qint64 rows = 0;
    bool listed = false;
    std::shared_ptr<CMessage> downloaded;
    void ClearRows() override { rows = 0; }
    void AddHeaderRow(qint64, const CMessage &) override { ++rows; }
    qint64 RowCount() const override { return rows; }
    QList<qint64> SelectedRows() const override { return {1}; }
    QList<qint64> CheckedRows() const override { return {}; }
    bool HasRow(qint64 number) const override { return number >= 1 && number <= rows; }
    void SetRowSize(qint64, const QString &) override {}
    bool IsRowDownloaded(qint64) const override { return false; }
    void MarkRowDownloaded(qint64, std::shared_ptr<CMessage> message) override { downloaded = std::move(message); }
    void RemoveRow(qint64) override {}
    void RedrawRows() override {}
    qint64 ComputeRemoteMessageSize() override { return 0; }
    void ClearMessages() override { downloaded.reset(); }
    void SetStatus(const QString &) override {}
    void SetMessageCount(const QString &) override {}
    void SetMessageSize(const QString &) override { listed = true; }
    void AppendTerminal(const QString &) override {}
    void ClearTerminal() override {}
    void ScrollTerminal() override {}
    void SetListHourglass(bool) override {}
    void SetScreenPointerNormal() override {}
    void ShowProgress(qint64) override {}
    void SetProgress(qint64) override {}
    void HideProgress() override {}
    void SetConnectEnabled(bool) override {}
    void SetDisconnectEnabled(bool) override {}
    int Box(const QString &, int, const QString &) override { return vbYes; }
};
