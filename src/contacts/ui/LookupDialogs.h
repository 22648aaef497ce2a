// Small pieces the lookup-list windows and cards share: their picture buttons and the deletion
// question and failure box.
#pragma once
#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

namespace LookupDialogs {

// A button named for the tests and the command bar, with a standard icon unless SP_CustomBase.
QPushButton *PictureButton(const QString &name, const QString &caption, QWidget *parent,
                           QStyle::StandardPixmap icon = QStyle::SP_CustomBase);

// "Vuoi cancellare dal sistema  'name' ? ", Yes and No, No the default: true on Yes.
bool AskDelete(const QString &name, QWidget *owner);
// "Impossibile cancellare l'elemento ", after the deletion's own error box.
void CannotDelete(QWidget *owner);

} // namespace LookupDialogs
