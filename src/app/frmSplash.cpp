/*
 * Builds a frameless splash window sized to the artwork, with the image filling the window and a
 * loading notice and a version label placed over it. The constructor lays everything out,
 * Form_Load puts in the version text, and showEvent centres the window without a main window to
 * centre on.
 */
#include "app/frmSplash.h"

#include "app/Artwork.h"
#include "platform/ProgramVersion.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>

namespace {
// Starts from the application font, so both labels keep its family and change only the point size.
QFont fontOfSize(qreal points)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    return font;
}
} // namespace

frmSplash::frmSplash()
    : Form(QStringLiteral("frmSplash"))
{
    // No border, caption or control box, and no task-bar entry.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setCursor(Qt::WaitCursor);
    setFixedSize(Artwork::SplashSize());

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgSplash"));
    // The image label covers the whole fixed-size window, and the artwork is drawn for that same
    // size.
    m_image->setGeometry(rect());
    m_image->setPixmap(Artwork::Splash(size()));

    m_lblLoading = new QLabel(QStringLiteral("Caricamento in corso..."), this);
    m_lblLoading->setObjectName(QStringLiteral("lblLoading"));
    m_lblLoading->setAlignment(Qt::AlignCenter);
    m_lblLoading->setFont(fontOfSize(9.75));
    m_lblLoading->setAutoFillBackground(true);
    QPalette loading = m_lblLoading->palette();
    loading.setColor(QPalette::Window, QColor(0xc0, 0x1c, 0x1c));
    loading.setColor(QPalette::WindowText, Qt::white);
    m_lblLoading->setPalette(loading);
    m_lblLoading->setGeometry(TwipsRect(2160, 360, 3495, 330));

    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setAlignment(Qt::AlignCenter);
    m_lblVersion->setFont(fontOfSize(8.25));
    // The version label draws no background, so the artwork shows around the text; the loading
    // notice fills its own background instead.
    m_lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    QPalette version = m_lblVersion->palette();
    version.setColor(QPalette::WindowText, QColor(0x1f, 0x3a, 0x68));
    m_lblVersion->setPalette(version);
    m_lblVersion->setGeometry(TwipsRect(5280, 3030, 2100, 300));
}

void frmSplash::Form_Load()
{
    m_lblVersion->setText(ProgramVersion::Version());
}

void frmSplash::showEvent(QShowEvent *event)
{
    // No window is passed to centre on: Main shows the splash before it creates the main window.
    DialogPlacement::CentreOn(this, nullptr);
    Form::showEvent(event);
}
