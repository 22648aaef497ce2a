// The tab "Altri campi": the labels of the five extra fields, named once for the whole archive.
#include "contacts/ui/frmContact.h"

#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaArchive.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

namespace {

// A field not in use: grey caption beside a disabled box in the button-face colour.
void Unused(QLabel *label, QLineEdit *box, int number)
{
    label->setText(QStringLiteral("Campo %1").arg(number));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(grey);
    box->setEnabled(false);
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    box->setPalette(face);
}

} // namespace

void frmContact::LoadExtraFieldLabels()
{
    try {
        const QString names = modQuorvanta::ReadExtraFields();
        if (names.isEmpty()) {
            for (int k = 0; k < 5; ++k)
                Unused(lblExtra[k], txtExtra[k], k + 1);
            return;
        }
        const QStringList pieces = names.split(QLatin1Char('|'));
        if (pieces.size() != 6) {
            for (int k = 0; k < 5; ++k)
                lblExtra[k]->setText(QStringLiteral("Campo %1").arg(k + 1));
            return;
        }
        for (int k = 0; k < 5; ++k) {
            if (pieces[k].isEmpty())
                Unused(lblExtra[k], txtExtra[k], k + 1);
            else
                lblExtra[k]->setText(pieces[k]);
        }
    } catch (...) {
        MsgBox(QStringLiteral("Error in LoadExtraFieldLabels: ") + CurrentErrorDescription(std::current_exception()));
    }
}
