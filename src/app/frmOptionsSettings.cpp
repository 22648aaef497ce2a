// The options window's settings: what it shows at load and what OK stores.
#include "app/frmOptions.h"

#include "app/OptionsValues.h"
#include "app/SmtpPassword.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

// Always opens on the first tab and fills every control from the globals read at start-up and from
// the settings file, so changes left unsaved from a previous opening are dropped.
void frmOptions::Form_Load()
{
    m_tab->setCurrentIndex(0);
    (gblnXPLook ? m_optStileXP : m_optStileNormale)->setChecked(true);
    m_chkContactAutoRefresh->setChecked(gblnContactAutoRefresh);
    bool email = false;
    bool name = false;
    // Splits the single stored gbytTestDoubles value into the two check box states; cmdOK_Click
    // passes the two states back through OptionsValues.
    OptionsStore::TestDoublesBoxes(gbytTestDoubles, email, name);
    m_chkTestDoublesEmail->setChecked(email);
    m_chkTestDoublesName->setChecked(name);
    GetIniInfo();
    LoadEmailAccountList();
    m_txtPop3AttachDir->setText(gstrPop3AttachDir);
    m_txtComModemPort->setText(gstrComModemPort);
    m_txtComModemPrefix->setText(gstrComModemPrefix);
    // The fallback note shows only when SmtpPassword reports the fallback storage.
    m_lblPasswordFallback->setVisible(SmtpPassword::InFallback());
}

// Reads the SMTP server and user from the "preferences" section and the default archive path from
// "setup". On an exception it reports the error and returns false, and boxes filled before the
// failure keep their text.
bool frmOptions::GetIniInfo()
{
    try {
        const QString preferences = QStringLiteral("preferences");
        m_txtSMTP->setText(IniFile::Read(gstrIniFile, preferences, QStringLiteral("SMTP")));
        m_txtSMTPuser->setText(IniFile::Read(gstrIniFile, preferences, QStringLiteral("smtpUser")));
        // The password lives in the desktop's secret store; start-up read it from there.
        m_txtSMTPpwd->setText(gstrSmtpPassword);
        m_txtDefaultDb->setText(IniFile::Read(gstrIniFile, QStringLiteral("setup"), QStringLiteral("dbfullpath")));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("GetIniInfo"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

// Reads every control into one OptionsValues, checks the lengths, and then saves. The window
// unloads only when the save succeeds.
void frmOptions::cmdOK_Click()
{
    OptionsValues v;
    v.xpLook = m_optStileXP->isChecked();
    v.contactAutoRefresh = m_chkContactAutoRefresh->isChecked();
    v.testDoublesEmail = m_chkTestDoublesEmail->isChecked();
    v.testDoublesName = m_chkTestDoublesName->isChecked();
    v.smtp = m_txtSMTP->text();
    v.smtpUser = m_txtSMTPuser->text();
    v.smtpPassword = m_txtSMTPpwd->text();
    v.defaultDb = m_txtDefaultDb->text();
    v.comModemPort = m_txtComModemPort->text();
    v.comModemPrefix = m_txtComModemPrefix->text();
    v.pop3AttachDir = m_txtPop3AttachDir->text();

    // The settings file gives back at most 128 characters of a value: a longer one would come
    // back cut at the next start, so nothing is stored until it is shortened.
    if (const std::optional<OptionsStore::TooLong> tooLong = OptionsStore::FindTooLong(v)) {
        MsgBox(OptionsStore::TooLongMessage(*tooLong), vbExclamation);
        // tooLong->control is an object name. If no line edit has that name, only the message is
        // shown.
        if (auto *box = findChild<QLineEdit *>(tooLong->control)) {
            // Each of these line edits was created with its tab page as parent, so parentWidget()
            // is the page whose index is selected before the box gets focus.
            m_tab->setCurrentWidget(m_tab->widget(m_tab->indexOf(box->parentWidget())));
            box->setFocus();
            box->selectAll();
        }
        return;
    }
    try {
        OptionsStore::Save(v);
    } catch (...) {
        // The window stays open; keys written before the failure stay written.
        ReportError(QStringLiteral("cmdOK"), CurrentErrorDescription(std::current_exception()));
        return;
    }
    Unload();
}

void frmOptions::cmdSelect_Click()
{
    const std::optional<QString> chosen =
        CommonDialog::ShowOpen(QStringLiteral("Seleziona il nuovo Archivio predefinito"),
                               QStringLiteral("Archivio di Quorvanta (*.QV) |*.QV"), QString(), QString(), this);
    // Cancelling or choosing nothing leaves the box as it was. A chosen file is only shown in the
    // box until OK stores it.
    if (chosen && !chosen->isEmpty())
        m_txtDefaultDb->setText(*chosen);
}

void frmOptions::cmdSelectDir_Click()
{
    const std::optional<QString> folder =
        CommonDialog::ShowFolder(QStringLiteral("Seleziona") + QLatin1Char('\n') + QStringLiteral("La cartella"),
                                 m_txtPop3AttachDir->text(), this);
    if (folder && !folder->isEmpty())
        m_txtPop3AttachDir->setText(*folder);
}
