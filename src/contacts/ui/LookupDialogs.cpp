/*
 * Makes the lookup windows' named picture buttons and shows their deletion question and failure
 * box through MsgBox, each owned by the window given.
 */
#include "contacts/ui/LookupDialogs.h"

#include "platform/ui/MsgBox.h"

#include <QPushButton>

QPushButton *LookupDialogs::PictureButton(const QString &name, const QString &caption, QWidget *parent,
                                          QStyle::StandardPixmap icon)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // SP_CustomBase means "no icon". Any other value reads the parent's style, so an icon needs a
    // non-null parent.
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

bool LookupDialogs::AskDelete(const QString &name, QWidget *owner)
{
    return MsgBox(QStringLiteral("Vuoi cancellare dal sistema  '") + name + QStringLiteral("' ? "),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "), owner)
           == vbYes;
}

void LookupDialogs::CannotDelete(QWidget *owner)
{
    MsgBox(QStringLiteral("Impossibile cancellare l'elemento "), vbOKOnly, QString(), owner);
}
