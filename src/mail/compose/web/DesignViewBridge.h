// What our script in the design view reports back: the user changed the document.
#pragma once
#include <QObject>

class DesignViewBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void edited() { Q_EMIT documentEdited(); }

Q_SIGNALS:
    void documentEdited();
};
