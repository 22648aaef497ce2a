#include "TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

bool TestCertificate::make(QString *error)
{
    // The folder and its PEM files are removed when make returns; only the loaded certificate and
    // key remain.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"),
                   certPath});
    // Fails on a timeout after 60 s, a crash or a non-zero exit.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl failed: ") + openssl.errorString() + u' '
            + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    QFile certFile(certPath), keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("openssl wrote no certificate");
        return false;
    }
    certificate = QSslCertificate(&certFile, QSsl::Pem);
    key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
    // A file that opens but does not parse as PEM gives a null object.
    if (certificate.isNull() || key.isNull()) {
        *error = QStringLiteral("the certificate or key made by openssl does not load");
        return false;
    }
    return true;
}

TrustedCertificate::TrustedCertificate(const QSslCertificate &certificate)
    : m_saved(QSslConfiguration::defaultConfiguration())
{
    // A copy of the saved configuration with the extra CA, so the destructor can put the original
    // back unchanged.
    QSslConfiguration trusting = m_saved;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedCertificate::~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(m_saved); }
