/*
 * Turns Qt socket error codes and certificate error codes into short Italian texts for the user.
 * SocketErrorText maps a single socket error. SslErrorsText runs each certificate error of a
 * handshake through SslErrorText and keeps one copy of each resulting text. Several codes share
 * one text in both mappings, so the dropping of repeats is done by text rather than by code.
 */
#include "mail/transport/SocketErrorText.h"

#include <QStringList>

// Each listed code returns a fixed text. Codes without a case, such as UnknownSocketError (-1),
// fall to the default, which keeps the numeric value: "errore di rete (codice -1)".
QString SocketErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("il server ha rifiutato la connessione");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("il server ha chiuso la connessione");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("server non trovato");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("il sistema non consente la connessione");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("risorse di sistema insufficienti per la connessione");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("il server non ha risposto in tempo");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("errore della rete");
    // Both codes mean the local address cannot be used, so the user gets one text for either.
    case QAbstractSocket::AddressInUseError:
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("indirizzo locale non disponibile");
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QStringLiteral("il proxy richiede l'autenticazione");
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QStringLiteral("il proxy ha rifiutato la connessione");
    case QAbstractSocket::ProxyConnectionClosedError:
        return QStringLiteral("il proxy ha chiuso la connessione");
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QStringLiteral("il proxy non ha risposto in tempo");
    case QAbstractSocket::ProxyNotFoundError:
        return QStringLiteral("proxy non trovato");
    case QAbstractSocket::ProxyProtocolError:
        return QStringLiteral("risposta del proxy non valida");
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("la negoziazione della connessione sicura non è riuscita");
    // Neither code describes something the user can act on, so both get the same internal-error
    // text.
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QStringLiteral("errore interno della connessione sicura");
    case QAbstractSocket::TemporaryError:
        return QStringLiteral("errore temporaneo della rete");
    default:
        return QStringLiteral("errore di rete (codice %1)").arg(int(error));
    }
}

namespace {

// Codes are grouped by what the user would read. For example, a missing issuer and a missing local
// issuer give the same text. Any code without a case falls to the default text. This shared
// wording is why SslErrorsText compares texts and not codes.
QString SslErrorText(QSslError::SslError error)
{
    switch (error) {
    case QSslError::SelfSignedCertificate:
        return QStringLiteral("il certificato del server è autofirmato e non è tra quelli ritenuti attendibili");
    case QSslError::SelfSignedCertificateInChain:
        return QStringLiteral("la catena del certificato del server contiene un certificato autofirmato non attendibile");
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
        return QStringLiteral("il certificato del server è emesso da un'autorità non riconosciuta");
    case QSslError::UnableToVerifyFirstCertificate:
        return QStringLiteral("il certificato del server non può essere verificato");
    case QSslError::UnableToDecryptCertificateSignature:
    case QSslError::UnableToDecodeIssuerPublicKey:
    case QSslError::CertificateSignatureFailed:
        return QStringLiteral("la firma del certificato del server non è valida");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("il certificato del server non è ancora valido");
    case QSslError::CertificateExpired:
        return QStringLiteral("il certificato del server è scaduto");
    case QSslError::InvalidNotBeforeField:
    case QSslError::InvalidNotAfterField:
        return QStringLiteral("le date di validità del certificato del server non sono leggibili");
    case QSslError::CertificateRevoked:
        return QStringLiteral("il certificato del server è stato revocato");
    case QSslError::CertificateBlacklisted:
        return QStringLiteral("il certificato del server è tra quelli bloccati");
    case QSslError::InvalidCaCertificate:
        return QStringLiteral("il certificato dell'autorità che ha emesso quello del server non è valido");
    case QSslError::PathLengthExceeded:
        return QStringLiteral("la catena del certificato del server è troppo lunga");
    case QSslError::InvalidPurpose:
        return QStringLiteral("il certificato del server non vale per questo uso");
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
        return QStringLiteral("il certificato del server non è attendibile");
    case QSslError::SubjectIssuerMismatch:
    case QSslError::AuthorityIssuerSerialNumberMismatch:
        return QStringLiteral("la catena del certificato del server non è coerente");
    case QSslError::NoPeerCertificate:
        return QStringLiteral("il server non ha presentato alcun certificato");
    case QSslError::HostNameMismatch:
        return QStringLiteral("il certificato non è intestato al server indicato");
    case QSslError::NoSslSupport:
        return QStringLiteral("le connessioni sicure non sono disponibili su questo sistema");
    // Every OCSP code and CertificateStatusUnknown leave the revocation state of the certificate
    // unknown, so all of them share one text.
    case QSslError::CertificateStatusUnknown:
    case QSslError::OcspNoResponseFound:
    case QSslError::OcspMalformedRequest:
    case QSslError::OcspMalformedResponse:
    case QSslError::OcspInternalError:
    case QSslError::OcspTryLater:
    case QSslError::OcspSigRequred:
    case QSslError::OcspUnauthorized:
    case QSslError::OcspResponseCannotBeTrusted:
    case QSslError::OcspResponseCertIdUnknown:
    case QSslError::OcspResponseExpired:
    case QSslError::OcspStatusUnknown:
        return QStringLiteral("non è stato possibile verificare se il certificato del server è stato revocato");
    default:
        return QStringLiteral("il certificato del server non è stato accettato");
    }
}

} // namespace

// An empty list gives an empty string.
QString SslErrorsText(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors) {
        const QString text = SslErrorText(error.error());
        // For example, UnableToGetIssuerCertificate followed by UnableToGetLocalIssuerCertificate
        // yields one entry, because both map to the same text. The first occurrence keeps its
        // place.
        if (!texts.contains(text))
            texts.append(text);
    }
    // A single text comes out without any separator.
    return texts.join(QStringLiteral("; "));
}
