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

    // Puts the columns on the dialog (which owns them) and widens each header section to its
    // caption: Qt sizes them for English sample texts, which cuts "Dimensione".
    static void Install(QFileDialog &dialog);
};
