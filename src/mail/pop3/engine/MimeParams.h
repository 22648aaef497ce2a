// A structured header value such as Content-Type or Content-Disposition: the leading value
// (media type, disposition) and its parameters, quoted or not, with RFC 2231 continuations,
// charsets and percent escapes, and RFC 2047 words inside quoted values (as mailers send names).
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class MimeParams
{
public:
    static MimeParams Parse(QByteArrayView value);

    // The leading value in lower case, blanks removed ("multipart/mixed", "attachment").
    QByteArray type() const { return m_type; }
    // A parameter's value as sent, unquoted (a boundary, a charset); empty when absent.
    QByteArray raw(QByteArrayView name) const;
    // A parameter's value as text: RFC 2231 form first, else the plain one with its encoded
    // words decoded; empty when absent.
    QString text(QByteArrayView name) const;

private:
    struct Param {
        QByteArray name;      // lower case, without the RFC 2231 marks
        int section = -1;     // -1: no section number
        bool extended = false;
        QByteArray value;
    };
    QByteArray m_type;
    QList<Param> m_params;
};
