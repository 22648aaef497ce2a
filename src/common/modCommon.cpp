#include "common/modCommon.h"

#include "common/DateText.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringList>

namespace {

bool IsAddressCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')
        || c == U'_' || c == U'.' || c == U'@' || c == U'-';
}

// The faults of an address, one message per fault in the order the rules are applied. The
// first five rules end the test; the sixth and seventh let it go on.
QStringList EmailFaults(const QString &address)
{
    if (address.size() <= 5)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere più di 5 caratteri. ")};
    const qsizetype lastAt = address.lastIndexOf(QLatin1Char('@'));
    if (lastAt < 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere il simbolo '@'. ")};
    const qsizetype lastDot = address.lastIndexOf(QLatin1Char('.'));
    if (lastDot < 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere almeno un punto '.' ")};
    if (address.size() - lastDot - 1 > 4)
        return {QStringLiteral("Email non corretta. Un indirizzo valido non può contenere più di quattro caratteri dopo l'ultimo punto ")};
    if (address.indexOf(QLatin1Char('_'), lastAt + 1) >= 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido non può contenere il carattere '_' dopo il carattere '@' ")};

    QStringList faults;
    if (address.count(QLatin1Char('@')) > 1)
        faults << QStringLiteral("Email non corretta. Un indirizzo valido deve contenere al più un simbolo '@' ");
    for (const char32_t c : address.toUcs4()) {
        if (!IsAddressCharacter(c))
            faults << QStringLiteral("Email non corretta a causa di caratteri non validi ");
    }
    return faults;
}

} // namespace

bool modCommon::HasSoundDevice()
{
    return Sound::HasOutputDevice();
}

void modCommon::PlayWaveFile(const QString &path)
{
    Sound::PlayWave(path);
}

bool modCommon::IsFormLoaded(const QString &name)
{
    return Forms::isLoaded(name);
}

int modCommon::SetTopMostWindow(QWidget *window, bool on)
{
    SetWindowTopMost(window, on);
    if (!on)
        return 0;
    return window && window->isWindow() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0;
}

bool modCommon::CheckEmailAddress(const QString &address)
{
    const QStringList faults = EmailFaults(address);
    for (const QString &fault : faults)
        MsgBox(fault, vbOKOnly | vbExclamation, QStringLiteral("Quorvanta"));
    return faults.isEmpty();
}

bool modCommon::TestEmailAddress(const QString &address)
{
    return EmailFaults(address).isEmpty();
}

bool modCommon::ShellExecuteFile(const QString &verb, const QVariant &file, const QVariant &parameters,
                                 const QVariant &directory, int showMode, const std::function<void()> &onFailure)
{
    Q_UNUSED(verb)
    Q_UNUSED(showMode)
    QString target = file.toString();
    const QString arguments = parameters.toString().trimmed();
    // A program file is never run: the document it was to open goes to the desktop instead.
    if (QFileInfo(target).suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0) {
        if (arguments.isEmpty()) {
            if (onFailure)
                onFailure();
            return false;
        }
        target = arguments;
    }
    return DesktopOpen(target, directory.toString(), onFailure);
}

void modCommon::EnterKeyToTab(int keyCode)
{
    if (keyCode != 13 && keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
        return;
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

QString modCommon::FormatSqlDate(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    return moment ? moment->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString modCommon::FormatSqlTime(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    return moment ? moment->time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString modCommon::FormatSqlDateTime(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
