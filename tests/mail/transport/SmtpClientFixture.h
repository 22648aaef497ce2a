// What the client tests share: the per-user settings store kept in a temporary folder, and a
// client set to the shortest waits that records its Status texts and SendFailed explanations.
#pragma once
#include "mail/transport/clsSendMail.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The settings store of the whole test process lives in a folder of its own.
class TestSettingsStore
{
public:
    TestSettingsStore()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    // The store of clsSendMail, group "Settings".
    static std::unique_ptr<QSettings> open()
    {
        auto settings = std::make_unique<QSettings>(QStringLiteral("QuorvantaMail"), QStringLiteral("QuorvantaMail"));
        settings->beginGroup(QStringLiteral("Settings"));
        return settings;
    }
    static void clear()
    {
        QSettings(QStringLiteral("QuorvantaMail"), QStringLiteral("QuorvantaMail")).clear();
    }

private:
    QTemporaryDir m_dir;
};

struct RecordingClient
{
    // Declared before the client, which still reports while it is released.
    QStringList statuses;
    QStringList failures;
    int successes = 0;
    clsSendMail mail;

    explicit RecordingClient(quint16 port = 25)
    {
        QObject::connect(&mail, &clsSendMail::Status, [this](const QString &text) { statuses << text; });
        QObject::connect(&mail, &clsSendMail::SendFailed, [this](const QString &text) { failures << text; });
        QObject::connect(&mail, &clsSendMail::SendSuccesful, [this] { ++successes; });
        mail.setConnectRetry(1);
        mail.setConnectTimeout(1);
        mail.setMessageTimeout(1);
        mail.setSMTPPort(port);
        mail.setSMTPHost(QStringLiteral("127.0.0.1"));
        mail.setFrom(QStringLiteral("sender@example.com"));
    }
};
