// What the desktop lends the program: Qt's own texts in Italian and the icon theme of the
// command bar, also on a desktop that has neither set up.
#include "QvTest.h"
#include "platform/QtTranslations.h"
#include "platform/ui/IconTheme.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <memory>

class TestDesktopLook : public QObject
{
    Q_OBJECT

    QString m_theme;
    QString m_fallback;

private Q_SLOTS:
    void init()
    {
        m_theme = QIcon::themeName();
        m_fallback = QIcon::fallbackThemeName();
    }
    void cleanup()
    {
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallback);
    }

    void qtDialogsSpeakItalian()
    {
        std::unique_ptr<QTranslator> translator(QtTranslations::InstallItalian());
        QVERIFY2(translator, "Qt's Italian catalogue (qt6-translations-l10n) is not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel
                                 | QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Apri"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Chiudi"));

        // The program's own file dialog (Qt's, where the desktop offers none).
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), QStringLiteral("Cerca in:"));

        // Taken off again, Qt speaks its own language: the Italian came from the catalogue.
        translator.reset();
        QDialogButtonBox plain(QDialogButtonBox::Cancel);
        QCOMPARE(plain.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }

    // The desktop's theme is kept when it has one; the bare base theme, or none, gives way to
    // the packaged one. Either way a command icon is found.
    void iconThemeChoice_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("used");
        QTest::newRow("none") << "" << IconTheme::FallbackTheme;
        QTest::newRow("hicolor only") << "hicolor" << IconTheme::FallbackTheme;
        QTest::newRow("a theme not installed") << "NessunTema" << "NessunTema";
        QTest::newRow("the packaged one") << IconTheme::FallbackTheme << IconTheme::FallbackTheme;
    }
    void iconThemeChoice()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, used);
        QIcon::setThemeName(desktop);
        IconTheme::UseFallbackTheme();
        QCOMPARE(QIcon::themeName(), used);
        QCOMPARE(QIcon::fallbackThemeName(), QString::fromLatin1(IconTheme::FallbackTheme));
        for (const char *name : {"document-open", "contact-new", "x-office-address-book", "mail-send"})
            QVERIFY2(!QIcon::fromTheme(QString::fromLatin1(name)).pixmap(22, 22).isNull(), name);
    }
};

QV_TEST(TestDesktopLook)
#include "tst_DesktopLook.moc"
