/*
 * Turns a numeric style into a message or input box. MsgBox splits the style into buttons, icon
 * and default button, finds the owner window and whether it stays on top, and records all of it in
 * a MsgBoxCall. A test hook answers that call when one is set; otherwise a modal QMessageBox is
 * shown, and its buttons map back to numeric answers. InputBox takes the same path with an
 * InputBoxCall and a QInputDialog.
 */
#include "platform/ui/MsgBox.h"

#include "platform/BoxSink.h"
#include "platform/ui/BoxOwner.h"
#include "platform/ui/TextFit.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace {
// Empty until a test sets them, and while they are empty real windows open.
std::function<int(const MsgBoxCall &)> g_msgHook;
std::function<QString(const InputBoxCall &)> g_inputHook;

const QString kProgramName = QStringLiteral("Quorvanta");

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Qt sizes a box for its text and leaves its title only the room of a bare title bar: a short
// text under a long title cut the title. The window manager's bar also holds the icon and three
// buttons, so the box is made as wide as its title needs (up to half the screen).
void KeepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    int width = CaptionWidth(&box);
    // Example: a title needing 900 pixels on a screen 1280 wide gets a 640-pixel spacer. Placed in
    // a new last row spanning every column, the spacer's width becomes the grid's minimum width.
    if (const QScreen *screen = box.screen())
        width = qMin(width, screen->availableGeometry().width() / 2);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Italian captions, as the rest of the program speaks.
QString captionOf(int result)
{
    switch (result) {
    case vbCancel: return QStringLiteral("Annulla");
    case vbAbort: return QStringLiteral("Interrompi");
    case vbRetry: return QStringLiteral("Riprova");
    case vbIgnore: return QStringLiteral("Ignora");
    case vbYes: return QStringLiteral("Sì");
    case vbNo: return QStringLiteral("No");
    default: return QStringLiteral("OK");
    }
}
} // namespace

void SetMsgBoxHook(std::function<int(const MsgBoxCall &)> hook) { g_msgHook = std::move(hook); }
void SetInputBoxHook(std::function<QString(const InputBoxCall &)> hook) { g_inputHook = std::move(hook); }

QString MsgBoxDisplayText(const QString &text)
{
    QString shown = text;
    // CR LF is replaced first, because replacing lone CRs first would turn each CR LF into two
    // line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void InstallMsgBoxSink()
{
    // No owner is passed, so MsgBox chooses where the box stands.
    SetBoxSink([](const QString &text, int style, const QString &title) { return MsgBox(text, style, title); });
}

int MsgBox(const QString &prompt, int style, const QString &title, QWidget *owner)
{
    MsgBoxCall call;
    call.text = prompt;
    call.title = title.isEmpty() ? kProgramName : title;
    call.buttons = style & 7;
    call.icon = style & 0x70;
    const QList<int> buttons = MsgBoxButtons(call.buttons);
    // Bits 8 and 9 pick a default from 1 to 4, bounded by the button count: with two buttons, a
    // pick of 3 or 4 gives 2.
    call.defaultButton = qBound(1, ((style >> 8) & 3) + 1, int(buttons.size()));
    call.parent = BoxOwner(owner);
    call.stayOnTop = BoxStaysOnTop(call.parent);
    // The hook answers before any window is built, with the parent and stay-on-top already settled
    // as a real box would use them.
    if (g_msgHook)
        return g_msgHook(call);

    QMessageBox box(iconOf(call.icon), call.title, MsgBoxDisplayText(prompt), QMessageBox::NoButton, call.parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, call.stayOnTop);
    // A prompt that looks like markup is shown exactly as written.
    box.setTextFormat(Qt::PlainText);
    QHash<QAbstractButton *, int> answers;
    for (int result : buttons) {
        QPushButton *button = box.addButton(standardButton(result));
        button->setText(captionOf(result));
        answers.insert(button, result);
        if (result == buttons.at(call.defaultButton - 1))
            box.setDefaultButton(button);
    }
    KeepTitleWhole(box);
    box.exec();
    // When clickedButton is not one of the buttons added here, the answer falls back to
    // MsgBoxEscapeResult(style).
    return answers.value(box.clickedButton(), MsgBoxEscapeResult(style));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, QWidget *owner)
{
    InputBoxCall call;
    call.prompt = prompt;
    call.title = title.isEmpty() ? kProgramName : title;
    call.defaultText = defaultText;
    call.parent = BoxOwner(owner);
    call.stayOnTop = BoxStaysOnTop(call.parent);
    if (g_inputHook)
        return g_inputHook(call);
    QInputDialog dialog(call.parent);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, call.stayOnTop);
    dialog.setWindowTitle(call.title);
    dialog.setLabelText(MsgBoxDisplayText(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    // Cancelling or closing the dialog answers a null string.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}
