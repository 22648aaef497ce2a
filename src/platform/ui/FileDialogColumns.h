// The detail columns of the program's file dialogs in Italian whatever the system's locale: Qt's
// file model writes sizes and dates in the system's locale and names every folder "Folder",
// which no catalogue translates. Sizes and dates follow the program's locale (QLocale()).
#pragma once
#include <QIdentityProxyModel>

class QFileDialog;

class FileDialogColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Puts the columns on the dialog (which owns them). Size, type and date are as wide as their
    // captions and the entries in sight need (Qt sizes them for English sample texts, which cut
    // "Dimensione", the dates and the type names); the name takes the rest, and the dialog grows,
    // up to its screen, where the rest would hold less than a name of some thirty characters.
    static void Install(QFileDialog &dialog);
};
