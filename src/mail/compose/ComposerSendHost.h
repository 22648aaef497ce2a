// The composer as its send command sees it: fields, options and variables of frmEmail, its
// send tool, and the one progress window.
#pragma once
#include "mail/compose/SendHost.h"

#include <functional>

class frmEmail;

class ComposerSendHost : public SendHost
{
public:
    // afterRun: the outbox refresh, done by the composer.
    ComposerSendHost(frmEmail &composer, std::function<void()> afterRun)
        : m_composer(composer), m_afterRun(std::move(afterRun)) {}

    QString FromAddress() const override;
    QString FromName() const override;
    QString ToText() const override;
    QString Subject() const override;
    bool IsHtml() const override;
    QString Body() override;
    QStringList Attachments() const override;
    bool Authenticate() const override;
    bool Receipt() const override;
    int PauseSeconds() const override;
    bool QuickSend() const override;
    QString BccName() const override;
    QString BccEmail() const override;
    qint64 EmailID() const override;
    QString LogFile() const override;
    bool AbortedByUser() const override;
    void SetAbortedByUser(bool on) override;
    void SetSendInProgress(bool on) override;
    void SetSendResult(bool ok) override;
    QStringList &Recipients() override;
    QStringList &Sent() override;
    void SetSendEnabled(bool on) override;
    void OpenProgress() override;
    SendProgressView *Progress() override;
    void AfterRun() override;
    void EnableWindows() override;

private:
    frmEmail &m_composer;
    std::function<void()> m_afterRun;
};
