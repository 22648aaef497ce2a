// What the desktop lends the program: Qt's own texts in Italian and the icon theme of the
// command bar, also on a desktop that has neither set up; and what stands in for a picture a
// theme lacks.
#include "QvTest.h"
#include "platform/QtTranslations.h"
#include "platform/ui/IconTheme.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

class TestDesktopLook : public QObject
{
    Q_OBJECT

    QString m_theme;
    QString m_fallback;
    QStringList m_paths;

private Q_SLOTS:
    void init()
    {
        m_theme = QIcon::themeName();
        m_fallback = QIcon::fallbackThemeName();
        m_paths = QIcon::themeSearchPaths();
    }
    void cleanup()
    {
        QIcon::setThemeSearchPaths(m_paths);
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

    // A theme of its own that has one name whole and one only as "-symbolic" (as newer themes
    // ship many names): the theme's picture first, then its symbolic one, then the program's.
    void iconOfAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");   // the theme's name of the picture; "" for the program's own
        QTest::newRow("the theme's") << "pieno" << "pieno";
        QTest::newRow("only symbolic") << "solo" << "solo-symbolic";
        QTest::newRow("the program's") << "format-text-color" << "";
        QTest::newRow("shipped, but the theme has it") << "insert-table" << "insert-table";
    }
    void iconOfAName()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Prova/scalable")));
        QFile index(dir.filePath(QStringLiteral("Prova/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Prova\nDirectories=scalable\n\n"
                    "[scalable]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        index.close();
        QFile shipped(QStringLiteral(":/icons/insert-table.svg"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray picture = shipped.readAll();
        for (const char *file : {"pieno.svg", "solo-symbolic.svg", "insert-table.svg"}) {
            QFile svg(dir.filePath(QStringLiteral("Prova/scalable/") + QLatin1String(file)));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(picture);
        }
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("Prova"));
        QIcon::setFallbackThemeName(QStringLiteral("Prova"));

        const QIcon icon = IconTheme::Icon(name);
        QVERIFY(!icon.pixmap(16, 16).isNull());
        QCOMPARE(icon.name(), found);
        QVERIFY(IconTheme::Icon(QStringLiteral("nessuna-icona")).isNull());
    }

    // Every picture the program ships draws.
    void shippedPicturesDraw()
    {
        const QStringList pictures = QDir(QStringLiteral(":/icons")).entryList();
        QVERIFY(pictures.contains(QStringLiteral("format-text-color.svg")));
        for (const QString &picture : pictures)
            QVERIFY2(!QIcon(QStringLiteral(":/icons/") + picture).pixmap(16, 16).isNull(), qPrintable(picture));
    }
};

QV_TEST(TestDesktopLook)
#include "tst_DesktopLook.moc"
