/*
 * Qt Test suite for the main window's command bar: its band layout, the pictures on its buttons,
 * command dispatch, section switching, view toggles, error reporting and the load sequence. Each
 * test slot gets a fresh MainWindowFixture through init and cleanup. The fixture is held in an
 * optional, so a test can rebuild it with other settings or another theme. Expected bands are
 * written as text in kBands. Describe renders each live tool into the same grammar, so a whole
 * band is compared as one string. Small probe forms stand in for section windows, to count loads
 * or to throw during load.
 */
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/Archive.h"
#include "platform/QvError.h"
#include "platform/ui/Form.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ProgressBar.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <optional>

namespace {

// The bar as the user sees it. Tools: "-" separator, name=caption, then {hint}, [kind] for
// tools that are not buttons, >band for a menu title or sub-menu, * for a checked tool.
struct BandRow {
    // Band name as the bar reports it; bandLayout also uses it as the data tag that looks the band
    // up.
    const char *name;
    BandKind kind;
    const char *caption;
    // Tool descriptions joined with "; ". Captions are compared exactly, so the trailing space in
    // "Importa contatti da file... " belongs to that caption.
    const char *tools;
};

// The row order must match bandNames() exactly, because bandsInOrder compares the two lists in
// sequence.
const BandRow kBands[] = {
    {"barOutlook", BandKind::SideBar, "Strumenti",
     "miListaContatti=Contatti; miAttivita=Attività; miMailingList=Mailing List; miPostaElettronica=E-mail in uscita; "
     "Vendite=Vendite; Lettere=Lettere; Etichette=Etichette; miNote=Note"},
    {"sbStatusBar", BandKind::StatusBar, "Status Bar", "status=Pronto[label]; sbProgress=Progress[host]"},
    {"Menu Bar", BandKind::MenuBar, "Menu Bar",
     "mnuFile=&File>mnuFile; mnuContact=&Contatti>mnuContact; mnuTools=&Strumenti>mnuTools; mnuView=Visualizza>mnuView; "
     "mnuHelp=Aiuto>mnuHelp"},
    {"mnuFile", BandKind::DropDown, "&File",
     "miFileOpen=Apri Archivio...; -; miFileSaveAs=Salva Archivio con nome...; miFileCompactDB=Compatta Archivio...; -; "
     "miFileExit=Esci"},
    {"mnuContact", BandKind::DropDown, "&Contatti",
     "miContactNew=Nuovo...; -; miContactAlarmList=Promemoria contatti; miContactCheckEmail=Test email...; "
     "miContactDoublesFinder=Individua duplicati email...; miContactDoublesFinderStop=Interrompi ricerca duplicati; -; "
     "miContactImport2=Importa contatti da file... ; miContactImport=Importa contatti da archivio Quorvanta...; "
     "miContactExport=Esporta contatti...; -; miContactPrint=Stampa...; -; "
     "miContactColumnsSelect=Seleziona campi...; miContactRefresh=Aggiorna; -; miContactFilterSet=Definisci Filtro..."},
    {"mnuTools", BandKind::DropDown, "&Strumenti",
     "miListaContatti=Contatti; Vendite=Vendite; miMailingList=Mailing List; miPostaElettronica=Posta in uscita; "
     "miPOP3=Posta in ingresso; miAttivita=Attività; Lettere=Lettere; Etichette=Etichette; miNote=Note; -; "
     "miOptions=Opzioni..."},
    {"mnuView", BandKind::DropDown, "&Visualizza",
     "miViewTools=Strumenti*; miViewToolbar=Toolbar*; miViewStatusBar=Barra di stato*"},
    {"mnuHelp", BandKind::DropDown, "Aiuto",
     "miHelpVersions=Versioni e assistenza{Visualizza cronologia versioni}; miHelpManual=Manuale utente; "
     "miHelpWebSupport=Supporto Web; -; miHelpAbout=Informazioni su Quorvanta"},
    {"barStandard", BandKind::ToolBar, "barStandard",
     "miContactNew=Nuovo{Nuovo contatto}; "
     "miContactEmailHistory=Cronologia{Visualizza elenco dettagliato email inviate al contatto selezionato}; "
     "miContactAlarmList=Promemoria{Visualizza contatti con promemoria}; miContactPrint=Stampa{Stampa contatti}; "
     "miContactFilterSet=Definisci Filtro; -; miContactCboFilter=Filtro rapido:[combo]; -; miOptions=Opzioni{Opzioni}"},
    {"barSendMail", BandKind::ToolBar, "Posta elettronica",
     "miSendMailFolderNew=Nuova cartella; miSendMailNew=Nuovo messaggio; -; miOptions=Opzioni"},
    {"barMailingList", BandKind::ToolBar, "MailingList",
     "miMailingListNew=Nuova Mailing List{Crea nuova Mailing List}; miMailingListDelete=Elimina{Elimina Mailing List}; -; "
     "miContactFilterSet=Definisci Filtro{Definisci filtro}; -; miOptions=Opzioni{Opzioni}"},
    {"barPop3", BandKind::ToolBar, "Posta in ingresso",
     "miPop3CboAccount=Account:[combo]; miPop3TxtServer=Server:[text]; miPop3TxtLogin=Login:[text]; "
     "miPop3LblPassword=Password:[label]; miPop3TxtPassword=Password:[host]; miPop3Connect=Connetti{Connetti}; "
     "miPop3Disconnect=Disconnetti{Disconnetti}; "
     "miPop3Abort=Chiudi connessione senza salvare{Chiudi connessione senza salvare}; -; miOptions=Opzioni{Opzioni}"},
    {"barTask", BandKind::ToolBar, "Attività",
     "miTaskNew=Nuova attività; miTaskDelete=Elimina; miTaskExportXML=Esporta; miTaskPrint=Stampa"},
    {"barNote", BandKind::ToolBar, "barNote",
     "miNoteNew=Nuova nota{Nuova nota}; miNoteDelete=Elimina nota{Elimina nota}; -; "
     "miNoteColorYellow=Giallo{Imposta colore nota}; miNoteColorRed=Rosso{Imposta colore nota}; "
     "miNoteColorGreen=Verde{Imposta colore nota}; miNoteColorBlue=Blu{Imposta colore nota}; "
     "miNoteColorWhite=Bianco{Imposta colore nota}"},
    {"barSale", BandKind::ToolBar, "Vendite",
     "miSaleNew=Nuova vendita{Nuova vendita}; miSaleDelete=Elimina vendita{Elimina vendita}; -; miOptions=Opzioni{Opzioni}"},
    {"mnuContactList", BandKind::PopUp, "",
     "miContactNew=Nuovo...; miContactModify=Modifica contatto; miContactDelete=Elimina contatto; -; "
     "miContactRefresh=Aggiorna; -; miContactAlarmList=Promemoria contatti; miContactCheckEmail=Test email...; "
     "miContactDoublesFinder=Individua duplicati email...; -; miContactEmailHistory=Cronologia; -; "
     "miContactPrintPreview=Anteprima di stampa; miContactPrint=Stampa...; "
     "miContactImport2=Importa contatti da file... ; miContactExport=Esporta contatti...; -; "
     "miContactFilterSet=Definisci Filtro...; -; miContactSendMail=Invia eMail...{Invia Email}"},
    {"mnuContactColumns", BandKind::PopUp, "",
     "miContactColumnsOrderAsc=Ordinamento crescente; miContactColumnsOrderDesc=Ordinamento decrescente; -; "
     "miContactColumnsSelect=Selezione campi..."},
    {"mnuSendMailFolder", BandKind::PopUp, "",
     "miSendMailFolderNew=Nuova cartella; miSendMailFolderOpen=Modifica cartella; miSendMailFolderDelete=Elimina cartella; "
     "-; miSendMailNew=Nuovo messaggio"},
    {"mnuSendMail", BandKind::PopUp, "",
     "miSendMailNew=Nuovo messaggio; miSendMailOpen=Apri messaggio; miSendMailDelete=Elimina messaggio"},
    {"mnuMailingList", BandKind::PopUp, "",
     "miMailingListNew=Nuova Mailing List; miMailingListModify=Apri; miMailingListDelete=Elimina"},
    {"mnuMailingListMemberHistory", BandKind::PopUp, "",
     "miMailingListMemberHistoryProperty=Proprietà; miMailingListMemberHistoryDelete=Elimina"},
    {"mnuTaskFolder", BandKind::PopUp, "",
     "miTaskFolderNew=Nuova categoria; miTaskFolderOpen=Proprietà; miTaskFolderDelete=Elimina categoria; -; "
     "miTaskNew=Nuova attività"},
    {"mnuTask", BandKind::PopUp, "",
     "miTaskNew=Nuova attività; miTaskModify=Apri; miTaskDelete=Elimina; -; miTaskExportXML=Esporta...; "
     "miTaskPrint=Stampa..."},
    {"mnuNote", BandKind::PopUp, "",
     "miNoteNew=Nuova nota; miNoteModify=Apri; miNoteDelete=Elimina nota; -; mnuNoteColor=Colore>mnuNoteColor"},
    {"mnuNoteColor", BandKind::PopUp, "",
     "miNoteColorYellow=Giallo; miNoteColorRed=Rosso; miNoteColorGreen=Verde; miNoteColorBlue=Blu; miNoteColorWhite=Bianco"},
    {"mnuContactDoubles", BandKind::PopUp, "",
     "miContactDoublesProperty=Proprietà{Visualiiza contatto selezionato}; miContactDoublesDelete=Elimina{Elimina}"},
    {"mnuPop3RemoteList", BandKind::PopUp, "",
     "miPop3RemoteEmailDetail=Anteprima; miPop3RemoteDownloadSelected=Scarica messaggi selezionati; -; "
     "miPop3RemoteCheckSelected=Spunta selezionati; miPop3RemoteDeCheckSelected=Togli spunta a selezionati; -; "
     "miPop3RemoteDeleteChecked=Elimina messaggi spuntati; miPop3RemoteDeleteSelected=Elimina messaggi selezionati; "
     "miPop3RemoteNewContactFromSender=Nuovo contatto da mittente...{Crea un nuovo contatto dal mittente dell'email}; -; "
     "miPop3RemoteFilter=Filtro elementi"},
    {"mnuPop3LocalFolder", BandKind::PopUp, "",
     "miPop3LocalFolderNew=Nuova cartella; miPop3LocalFolderOpen=Modifica cartella; "
     "miPop3LocalFolderDelete=Elimina cartella"},
    {"mnuPop3LocalEmail", BandKind::PopUp, "",
     "miPop3LocalEmailOpen=Apri email; -; miPop3LocalEmailPaste=Incolla email{Incolla}; miPop3LocalEmailDelete=Elimina"},
    {"mnuSales", BandKind::PopUp, "", "miSaleNew=Nuova vendita; miSaleModify=Modifica vendita; miSaleDelete=Elimina vendita"},
};

// Builds one tool token in the kBands grammar, in the fixed order name=caption, {hint}, [kind],
// >band, then *. For example, the checked toolbar entry under mnuView gives
// "miViewToolbar=Toolbar*", and the colour entry in mnuNote gives
// "mnuNoteColor=Colore>mnuNoteColor".
QString Describe(const CommandBar *bar, const CommandBarTool *tool)
{
    // Separators collapse to "-", so their names and captions are never compared.
    if (tool->kind() == ToolKind::Separator)
        return QStringLiteral("-");
    QString text = tool->name() + QLatin1Char('=') + tool->caption();
    if (!tool->hint().isEmpty())
        text += QLatin1Char('{') + tool->hint() + QLatin1Char('}');
    // Plain buttons fall to the default case and add no tag, which is why most table entries carry
    // none.
    switch (tool->kind()) {
    case ToolKind::Combo: text += QStringLiteral("[combo]"); break;
    case ToolKind::TextBox: text += QStringLiteral("[text]"); break;
    case ToolKind::Label: text += QStringLiteral("[label]"); break;
    case ToolKind::ControlHost: text += QStringLiteral("[host]"); break;
    default: break;
    }
    // The target band is read from the bar's tool definition rather than from the tool itself, so
    // the check also covers the definition table.
    if (tool->opensBand())
        text += QLatin1Char('>') + bar->toolDefinition(tool->name()).opens;
    if (tool->isChecked())
        text += QLatin1Char('*');
    return text;
}

// Counts ProbeSales loads across a test. It is global because Forms::get builds the form, not the
// test; sectionAlreadyOpenComesForward resets it before use.
int g_loads = 0;

// A section view standing in for the sales window of a later subsystem.
class ProbeSales : public Form
{
    Q_OBJECT
public:
    // Registers under "frmSaleS", the form name the sales section looks for. Being an MDI child
    // makes it appear as a sub-window of the main area.
    ProbeSales() : Form(QStringLiteral("frmSaleS")) {}
    bool isMdiChild() const override { return true; }

protected:
    // Counting here shows whether opening the section loaded the existing form again.
    void Form_Load() override { ++g_loads; }
};

// A second MDI child with no load hook, made active first so that the sales switch has to change
// the active sub-window.
class ProbeTasks : public Form
{
    Q_OBJECT
public:
    ProbeTasks() : Form(QStringLiteral("frmTaskList")) {}
    bool isMdiChild() const override { return true; }
};

// Shares the "frmSaleS" name but throws from Form_Load, so a section switch fails partway through.
class FailingSection : public Form
{
    Q_OBJECT
public:
    FailingSection() : Form(QStringLiteral("frmSaleS")) {}
    bool isMdiChild() const override { return true; }

protected:
    void Form_Load() override { throw QvError(QStringLiteral("caricamento fallito")); }
};

} // namespace

// The fixture is emplaced per test, so bar state, open forms and queued dialog answers do not
// carry from one slot to the next.
class TestMainCommandBar : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;


private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // On a desktop without an icon theme (as offscreen), as the program starts.
    void everyBarButtonHasAPicture()
    {
        // The fixture is torn down and rebuilt after the fallback theme is chosen. Pictures are
        // resolved while the bar is built, so a theme set afterwards would not be tested.
        m_fx.reset();
        IconTheme::UseFallbackTheme();
        m_fx.emplace();
        QStringList missing;
        for (const QString &name : m_fx->bar()->bandNames()) {
            const CommandBarBand *band = m_fx->bar()->band(name);
            // Only side-bar and tool-bar buttons are checked here; menus are checked by the two
            // spot checks below.
            if (band->kind() != BandKind::SideBar && band->kind() != BandKind::ToolBar)
                continue;
            for (const CommandBarTool *tool : band->tools()) {
                // Rendering a 16x16 pixmap catches icons that exist but draw nothing, which a
                // plain isNull on the icon would miss.
                if (tool->kind() == ToolKind::Button && tool->action()->icon().pixmap(16, 16).isNull())
                    missing << name + QLatin1Char('/') + tool->name();
            }
        }
        // Collecting every gap before comparing makes one failure list all the missing pictures at
        // once.
        QCOMPARE(missing, QStringList());
        // The same command in a menu shows the same picture.
        QVERIFY(!m_fx->tool("mnuFile", "miFileOpen")->action()->icon().isNull());
        QVERIFY(!m_fx->tool("mnuTools", "miListaContatti")->action()->icon().isNull());
    }

    void bandsInOrder()
    {
        QStringList expected;
        for (const BandRow &row : kBands)
            expected << QString::fromUtf8(row.name);
        QCOMPARE(m_fx->bar()->bandNames(), expected);
    }

    // The data tag is the band name, and kind is carried as an int and compared as an int.
    void bandLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tools");
        for (const BandRow &row : kBands)
            QTest::newRow(row.name) << int(row.kind) << QString::fromUtf8(row.caption) << QString::fromUtf8(row.tools);
    }
    void bandLayout()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, tools);
        const CommandBarBand *band = m_fx->bar()->band(QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(int(band->kind()), kind);
        QCOMPARE(band->caption(), caption);
        QStringList shown;
        for (const CommandBarTool *tool : band->tools())
            shown << Describe(m_fx->bar(), tool);
        // Joining with "; " reproduces the table format exactly, so an extra, missing or reordered
        // tool shows up as a single string difference.
        QCOMPARE(shown.join(QStringLiteral("; ")), tools);
    }

    void sideBarPage()
    {
        // Only checks that the side bar's widget holds a child widget named "Quorvanta".
        QWidget *page = m_fx->bar()->band(QStringLiteral("barOutlook"))->widget()->findChild<QWidget *>(QStringLiteral("Quorvanta"));
        QVERIFY(page);
    }

    // These tools exist only in the bar's collection. Each must have a definition with the given
    // caption and no placement in any band.
    void collectionTools()
    {
        const QList<QPair<QString, QString>> expected = {
            {"miContactList", "Elenco"},
            {"miContactFilterOn", "Applica Filtro"}, {"miContactFilterOff", "Annulla Filtro"},
            {"miSendMailViewLog", "Visualizza registrazione ultimo invio"}, {"miPop3RemoteEmailCopy", "Copia email"},
            {"miPop3RemoteEmailCut", "Taglia email"}};
        for (const auto &[name, caption] : expected) {
            QVERIFY2(m_fx->bar()->hasToolDefinition(name), qPrintable(name));
            QCOMPARE(m_fx->bar()->toolDefinition(name).caption, caption);
            QVERIFY(m_fx->bar()->placements(name).isEmpty());
        }
    }

    // Every tool that is a command reaches a known name, and every known name is a tool.
    void everyCommandIsDispatched()
    {
        // The command list must hold no duplicates: its set size must equal its list size.
        const QStringList commands = frmMain::BarCommandNames();
        QCOMPARE(QSet<QString>(commands.cbegin(), commands.cend()).size(), commands.size());
        QSet<QString> tools;
        for (const QString &bandName : m_fx->bar()->bandNames()) {
            for (const CommandBarTool *tool : m_fx->bar()->band(bandName)->tools()) {
                // Skips everything that cannot run a command. miViewToolbar is skipped because it
                // is absent from the command names; namesWithoutCommandDoNothing shows that
                // clicking it does nothing.
                if (tool->kind() != ToolKind::Button || tool->opensBand() || tool->name() == QLatin1String("miViewToolbar"))
                    continue;
                tools.insert(tool->name());
                QVERIFY2(commands.contains(tool->name()), qPrintable(tool->objectName()));
            }
        }
        // Collection-only definitions count as tools, so commands reachable only from the
        // collection pass the reverse check below.
        for (const CommandBarToolDef &def : MainCommandBarLayout::Collection())
            tools.insert(def.name);
        for (const QString &name : commands)
            QVERIFY2(tools.contains(name), qPrintable(name));
    }

    // Start state before MDIForm_Load: the window is maximised, only barStandard is visible among
    // section bars, the status reads "Pronto", both timers are at 5000 ms and the progress bar is
    // hidden.
    void startState()
    {
        frmMain *main = m_fx->main.get();
        QCOMPARE(main->windowTitle(), QStringLiteral("Quorvanta Tool"));
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barStandard")});
        QVERIFY(m_fx->bar()->band(QStringLiteral("barOutlook"))->isVisible());
        QVERIFY(m_fx->bar()->band(QStringLiteral("sbStatusBar"))->isVisible());
        QCOMPARE(m_fx->statusText(), QStringLiteral("Pronto"));
        QCOMPARE(main->TimerTask()->interval(), 5000);
        QCOMPARE(main->TimerContactAlarm()->interval(), 5000);
        QVERIFY(!main->ProgressMain()->isVisible());
    }

    // Each section tool is tried from both the side bar and the Tools menu. That gives 9 rows
    // times 2 bands minus the one side-bar POP3 case, so 17 rows. Lettere and Etichette keep
    // barStandard.
    void sectionSwitch_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("toolBar");
        const QList<QStringList> rows = {
            {"miListaContatti", "barStandard"}, {"miPostaElettronica", "barSendMail"}, {"miMailingList", "barMailingList"},
            {"miPOP3", "barPop3"}, {"miAttivita", "barTask"}, {"miNote", "barNote"}, {"Vendite", "barSale"},
            {"Lettere", "barStandard"}, {"Etichette", "barStandard"}};
        for (const QStringList &row : rows) {
            for (const char *band : {"barOutlook", "mnuTools"}) {
                // The band name is a const char *, so it is compared through QByteArray to test
                // content rather than pointers.
                if (row[0] == QLatin1String("miPOP3") && band == QByteArray("barOutlook"))
                    continue;   // the mailbox has no side-bar button
                QTest::addRow("%s %s", band, qPrintable(row[0])) << band << row[0] << row[1];
            }
        }
    }
    void sectionSwitch()
    {
        QFETCH(QString, band);
        QFETCH(QString, tool);
        QFETCH(QString, toolBar);
        // Start from another section, so that every switch has something to hide.
        m_fx->click("mnuTools", toolBar == QLatin1String("barPop3") ? "miNote" : "miPOP3");
        QVERIFY(!m_fx->visibleSectionBars().contains(toolBar));
        m_fx->bar()->tool(band, tool)->trigger();
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{toolBar});
        // A switch must re-enable drawing and remove any wait cursor it set, whatever section was
        // chosen.
        QVERIFY(m_fx->main->updatesEnabled());
        QVERIFY(!QApplication::overrideCursor());
        m_fx->verifyNoUnexpected();
    }

    void sectionAlreadyOpenComesForward()
    {
        // The main window is shown so that MDI activation takes effect and activeSubWindow can be
        // compared.
        m_fx->main->show();
        g_loads = 0;
        ProbeSales *sales = Forms::get<ProbeSales>();
        ProbeTasks *tasks = Forms::get<ProbeTasks>();
        tasks->Show();
        QCOMPARE(m_fx->main->mdiArea()->activeSubWindow(), tasks->mdiSubWindow());
        m_fx->click("barOutlook", "Vendite");
        // One load in total across get and the click, and still only two forms, means the side-bar
        // click brought the existing sales form forward rather than building a new one.
        QCOMPARE(g_loads, 1);
        QCOMPARE(Forms::list().size(), 2);
        QCOMPARE(m_fx->main->mdiArea()->activeSubWindow(), sales->mdiSubWindow());
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barSale")});
    }

    // What the failed command did stays done; drawing and pointer come back.
    void failingSectionLeavesDrawingAndPointer()
    {
        // SwitchSection takes the tool bar to show, the form name and a factory. Here the
        // factory's form throws on load, and the QvError must reach the caller.
        QVERIFY_THROWS_EXCEPTION(QvError, m_fx->main->SwitchSection(QStringLiteral("barSale"), QStringLiteral("frmSaleS"),
                                                                    [] { return Forms::get<FailingSection>(); }));
        // The bar switch already made stays in place, yet drawing and the pointer are restored and
        // the failed form is not left loaded.
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barSale")});
        QVERIFY(m_fx->main->updatesEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmSaleS")));
    }

    void failingCommandShowsItsError()
    {
        // With the archive closed, Save As fails. The override cursor is set first, as a window's
        // own code might leave it, and the file path and OK answers are queued before the click.
        Archive::Close();
        QApplication::setOverrideCursor(Qt::WaitCursor);   // left by a window's own code
        m_fx->dialogs.answerPath(m_fx->dir.file(QStringLiteral("copia.QV")));
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileSaveAs");
        // Errors from a bar command are shown with the "Error in BarToolClick: " prefix and the
        // critical icon. The cursor is cleared and no copy file is written.
        QCOMPARE(m_fx->boxes.texts(),
                 QStringList{QStringLiteral("Error in BarToolClick: Nessun archivio aperto: usare il comando 'Apri archivio' "
                                            "del menu 'File'.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbCritical));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!QFileInfo::exists(m_fx->dir.file(QStringLiteral("copia.QV"))));
    }

    // The tool is triggered twice: the first trigger unchecks it and hides its band, the second
    // checks it and shows the band again. Section bars are not affected.
    void viewTogglesTwice_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("band");
        QTest::newRow("Strumenti") << "miViewTools" << "barOutlook";
        QTest::newRow("Barra di stato") << "miViewStatusBar" << "sbStatusBar";
    }
    void viewTogglesTwice()
    {
        QFETCH(QString, tool);
        QFETCH(QString, band);
        CommandBarTool *menuTool = m_fx->bar()->tool(QStringLiteral("mnuView"), tool);
        CommandBarBand *shown = m_fx->bar()->band(band);
        menuTool->trigger();
        QVERIFY(!menuTool->isChecked());
        QVERIFY(!shown->isVisible());
        menuTool->trigger();
        QVERIFY(menuTool->isChecked());
        QVERIFY(shown->isVisible());
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barStandard")});
    }

    // The names cover a separator, menu titles, a sub-menu, miViewToolbar, case variants, a
    // trailing space, the empty string and an unknown name. Together they show that dispatch
    // matches names exactly and is case-sensitive.
    void namesWithoutCommandDoNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"miSeparator", "mnuFile", "mnuNoteColor", "miViewToolbar", "MIFILEOPEN", "mifileopen",
                                 "miFileOpen ", "", "nessuno"})
            QTest::newRow(*name ? name : "(empty)") << QString::fromUtf8(name);
    }
    void namesWithoutCommandDoNothing()
    {
        QFETCH(QString, name);
        m_fx->main->BarToolClick(name);
        // Triggering the sub-menu tool and miViewToolbar from the bar must also do nothing.
        // miViewToolbar stays checked afterwards and barStandard stays the only visible section
        // bar.
        m_fx->bar()->tool(QStringLiteral("mnuNote"), QStringLiteral("mnuNoteColor"))->trigger();
        m_fx->bar()->tool(QStringLiteral("mnuView"), QStringLiteral("miViewToolbar"))->trigger();
        QVERIFY(m_fx->boxes.boxes().isEmpty());
        QVERIFY(m_fx->dialogs.requests().isEmpty());
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barStandard")});
        QVERIFY(m_fx->bar()->band(QStringLiteral("barOutlook"))->isVisible());
        QVERIFY(m_fx->tool("mnuView", "miViewToolbar")->isChecked());
        QVERIFY(m_fx->main->isEnabled());
    }

    void loadWithoutArchive()
    {
        // The fixture is rebuilt with false, after which no archive is open. gblnXPLook is set
        // before MDIForm_Load so that the load passes it to the bar.
        m_fx.reset();
        m_fx.emplace(false);
        gblnXPLook = true;
        m_fx->dialogs.answerCancel();
        m_fx->main->MDIForm_Load();
        // Load asks exactly once for an archive with an Open dialog. The canned Cancel leaves the
        // archive closed and the connection string empty.
        QCOMPARE(m_fx->dialogs.requests().size(), 1);
        const CommonDialogRequest &open = m_fx->dialogs.requests().constFirst();
        QCOMPARE(open.kind, CommonDialogKind::Open);
        QCOMPARE(open.title, QStringLiteral("Apri Archivio di Quorvanta..."));
        QCOMPARE(open.filter, QStringLiteral("Archivio di Quorvanta (*.QV) |*.QV"));
        QCOMPARE(open.fileName, QString());
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta"));
        QVERIFY(m_fx->bar()->xpLook());
        QVERIFY(m_fx->main->TimerTask()->isActive());
        // Load restarts TimerTask with its interval changed from the 5000 ms start value to 65535.
        // TimerContactAlarm keeps 5000.
        QCOMPARE(m_fx->main->TimerTask()->interval(), 65535);
        QVERIFY(m_fx->main->TimerContactAlarm()->isActive());
        QCOMPARE(m_fx->main->TimerContactAlarm()->interval(), 5000);
        QVERIFY(!Archive::IsOpen());
        QVERIFY(gstrConnectionString.isEmpty());
        // Neither reminder check reaches for the missing archive.
        m_fx->main->TimerTask_Timer();
        m_fx->main->TimerContactAlarm_Timer();
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void loadWithArchiveAsksNothing()
    {
        // With the default fixture an archive is open, so load asks nothing. It opens
        // frmContactList, whose count gives the status "Contatti: 0", and xpLook stays off.
        m_fx->main->MDIForm_Load();
        QVERIFY(m_fx->dialogs.requests().isEmpty());
        QVERIFY(m_fx->boxes.boxes().isEmpty());
        // The contact list, opened by the load, counts its contacts.
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactList")));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 0"));
        QVERIFY(!m_fx->bar()->xpLook());
    }

    void emailHistoryWithoutSelection()
    {
        // With no contact selected, email history shows a single OK-only exclamation box titled
        // "Quorvanta" instead of acting.
        m_fx->boxes.answer(vbOK);
        m_fx->click("barStandard", "miContactEmailHistory");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nessun elemento selezionato.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QCOMPARE(m_fx->boxes.boxes().constFirst().buttons, int(vbOKOnly));
        QCOMPARE(m_fx->boxes.boxes().constFirst().title, QStringLiteral("Quorvanta"));
    }

    void passwordToolEvent()
    {
        // A tool event on the server text box leaves its text empty, while one on the password
        // host sets that tool's text to a single "*".
        m_fx->main->ActiveBar21_ToolEvent(QStringLiteral("miPop3TxtServer"));
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtServer")->text(), QString());
        m_fx->main->ActiveBar21_ToolEvent(QStringLiteral("miPop3TxtPassword"));
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtPassword")->text(), QStringLiteral("*"));
    }
};

QV_TEST(TestMainCommandBar)
#include "tst_MainCommandBar.moc"
