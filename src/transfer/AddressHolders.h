// The contacts that hold one e-mail address, with their contact source, as the holder lists of
// the duplicate finder and the e-mail check show them. The address is compared as the archive
// compares addresses (without regard to the case of its letters); contacts whose source is
// missing are not among them.
#pragma once
#include <QList>
#include <QString>

namespace AddressHolders {

struct Holder {
    qint64 contactID = 0;
    QString lastName, firstName, company, email, contactSource;   // empty for Null
};

// Throws QvError.
QList<Holder> Read(const QString &address);

} // namespace AddressHolders
