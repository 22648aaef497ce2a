/*
 * Builds the about dialog's widgets and fixed-size layout in the constructor, but fills in the
 * version, build and credit texts only in Form_Load. Those values are therefore read from
 * ProgramVersion each time the form loads. The artwork sits on the left, and the title, texts and
 * OK button are stacked on the right. OK is both the default and the cancel button, so Enter, Esc
 * and a click all run the same Unload. On show, the dialog is centred on and tied to the main
 * window before the base show handling runs.
 */
#include "app/frmAbout.h"

#include "app/Artwork.h"
#include "shell/DialogPlacement.h"
#include "platform/ProgramVersion.h"
#include "common/ui/modCommonWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each label is a child of the given parent and carries an object name, so code that looks widgets
// up by name can find it.
QLabel *label(const QString &name, QWidget *parent, Qt::Alignment alignment)
{
    auto *lbl = new QLabel(parent);
    lbl->setObjectName(name);
    lbl->setAlignment(alignment);
    return lbl;
}
} // namespace

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"))
{
    setWindowTitle(QStringLiteral("Informazioni su Quorvanta"));
    // Fixed dialog border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_picIcon = label(QStringLiteral("picIcon"), this, Qt::AlignCenter);
    const QPixmap logo = Artwork::Logo(180);
    m_picIcon->setPixmap(logo);
    // When no artwork is found the pixmap is null and the picture keeps a 180×120 space instead of
    // shrinking to nothing; otherwise it takes exactly the logo's size.
    m_picIcon->setFixedSize(logo.isNull() ? QSize(180, 120) : logo.size());

    m_lblTitle = label(QStringLiteral("lblTitle"), this, Qt::AlignCenter);
    m_lblTitle->setText(QStringLiteral("Quorvanta"));
    QFont titleFont = m_lblTitle->font();
    // The title scales the inherited point size by 1.8, so a 9 pt default becomes 16.2 pt bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);

    m_lblVersion = label(QStringLiteral("lblVersion"), this, Qt::AlignCenter);
    m_lblScintilla = label(QStringLiteral("lblScintilla"), this, Qt::AlignLeft | Qt::AlignTop);
    m_lblScintilla->setWordWrap(true);
    m_lblProductBuild = label(QStringLiteral("lblProductBuild"), this, Qt::AlignCenter);
    QPalette build = m_lblProductBuild->palette();
    build.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_lblProductBuild->setPalette(build);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // One button serves as both default and cancel, so Enter and Esc both end up in Form::Unload
    // through the clicked connection.
    setDefaultButton(m_cmdOK);
    setCancelButton(m_cmdOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &Form::Unload);

    auto *right = new QVBoxLayout;
    right->addWidget(m_lblTitle);
    right->addWidget(m_lblVersion);
    right->addSpacing(8);
    right->addWidget(m_lblScintilla, 1);
    right->addWidget(m_lblProductBuild);
    right->addSpacing(8);
    right->addWidget(m_cmdOK, 0, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_picIcon, 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addLayout(right, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The word-wrapped credit needs a minimum width; without it, the fixed-size layout could size
    // the right column by the label's narrow wrapped hint.
    m_lblScintilla->setMinimumWidth(260);
}

QString frmAbout::ScintillaNotice()
{
    return QStringLiteral("Scintilla: Copyright 1998-2003 Neil Hodgson <neilh@scintilla.org>");
}

void frmAbout::Form_Load()
{
    // The window is made topmost first, then each text is filled from the current program version
    // and build.
    modCommon::SetTopMostWindow(this, true);
    m_lblVersion->setText(QStringLiteral("Versione ") + ProgramVersion::Version());
    m_lblProductBuild->setText(QStringLiteral("Build: ") + ProgramVersion::Build());
    m_lblScintilla->setText(QStringLiteral("The HTML code editor window is in part based on Scintilla ")
                            + QLatin1Char('\n') + ScintillaNotice() + QLatin1Char('\n'));
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Placement runs before the base show handling, so the dialog appears already centred over the
    // main window.
    DialogPlacement::CentreOnMainWindow(this);
    DialogPlacement::TieToMainWindow(this);
    Form::showEvent(event);
}
