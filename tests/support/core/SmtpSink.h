// Debian's aiosmtpd as a test peer: smtp_sink.py in a process of its own on a free port of
// 127.0.0.1, saving each message it accepts into a temporary folder (msgN.eml, msgN.json).
#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmtpSink
{
public:
    // `options`: smtp_sink.py's own (--login USER PASSWORD, --tls CERT KEY, --refuse ADDRESS).
    explicit SmtpSink(const QStringList &options = {});
    ~SmtpSink();

    // An empty text when /usr/bin/python3 with the aiosmtpd module is there, else why not.
    static QString Missing();

    QString path(int n, const char *extension) const;
    QJsonObject message(int n) const;
    // The messages saved so far (their .json written).
    int count() const;

    QTemporaryDir folder;
    QProcess process;
    quint16 port = 0;
    bool ready = false;
};
