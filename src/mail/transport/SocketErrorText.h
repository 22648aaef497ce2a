// Why a connection failed, in the program's own Italian: Qt words socket and certificate
// errors in English, and those words must not reach the user.
#pragma once
#include <QAbstractSocket>
#include <QList>
#include <QSslError>
#include <QString>

QString SocketErrorText(QAbstractSocket::SocketError error);
// The errors of one handshake, each said once, joined with "; " in the order they came.
QString SslErrorsText(const QList<QSslError> &errors);
