// A self-signed certificate for 127.0.0.1 made at test time by openssl, and a guard that makes
// the program trust it (in this process only) while it lives.
#pragma once
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

class TestCertificate
{
public:
    // Runs openssl into a temporary folder; answers false with the reason in `error`.
    bool make(QString *error);
    QSslCertificate certificate;
    QSslKey key;
};

class TrustedCertificate
{
public:
    explicit TrustedCertificate(const QSslCertificate &certificate);
    ~TrustedCertificate();
    TrustedCertificate(const TrustedCertificate &) = delete;
    TrustedCertificate &operator=(const TrustedCertificate &) = delete;

private:
    QSslConfiguration m_saved;
};
