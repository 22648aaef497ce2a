/*
 * A floating tools window for the composer's HTML design view, with four tabs built in the
 * constructor. Every command looks up the "webEditor" view of the open "frmEmail" form again
 * through DesignView, so no pointer to the editor is kept and each command does nothing when the
 * composer is closed. A command reaches the view in one of two ways: as a named editing command
 * through RunCommand and ExecCommand, or as an HTML fragment through Paste. Buttons are wired by
 * object name in ConnectCommands. Form_Load fills the font combos and selects the editor's current
 * font and size in them.
 */
#include "mail/compose/frmEmailEditorTools.h"

#include "common/ui/modCommonWindows.h"
#include "mail/compose/FontFamilyNames.h"
#include "mail/compose/frmEmailEditorTable.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintToFile.h"
#include "shell/DialogPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One toolbar entry: the key the code dispatches on, the tip the user sees, and a theme icon name.
// The icon is null for the two combo slots.
struct ToolbarButton {
    const char *key;
    const char *tip;
    const char *icon;
};

// Left to right; "Font" and "FontSize" are the places of the two combo boxes.
constexpr ToolbarButton kToolbar[] = {
    {"Font", "Tipo carattere", nullptr},
    {"FontSize", "Dimensioni carattere", nullptr},
    {"Color", "Colore carattere", "format-text-color"},
    {"Cut", "Taglia", "edit-cut"},
    {"Copy", "Copia", "edit-copy"},
    {"Paste", "Incolla", "edit-paste"},
    {"Bold", "Grassetto", "format-text-bold"},
    {"Italic", "Corsivo", "format-text-italic"},
    {"Underline", "Sottolineato", "format-text-underline"},
    {"Align Left", "Allinea a sinistra", "format-justify-left"},
    {"Center", "Centra", "format-justify-center"},
    {"Align Right", "Allinea a destra", "format-justify-right"},
    {"Numbers", "Elenco numerato", "view-list-ordered"},
    {"Bullets", "Elenco puntato", "view-list-bullet"},
    {"Outdent", "Riduci rientro", "format-indent-less"},
    {"Indent", "Aumenta rientro", "format-indent-more"},
};

// The toolbar's pictures, from the icon theme.
QIcon imlToolbarIcons(const char *name)
{
    // A null name, as the combo slots have, gives an empty icon.
    return name ? IconTheme::Icon(name) : QIcon();
}

// The editing command of each toolbar key that runs one.
QString ToolbarCommand(const QString &key)
{
    // Most keys map to a command of the same name; the alignment and list keys map to other names,
    // for example "Align Left" to "JustifyLeft". Keys not listed, such as "Color", give an empty
    // string.
    static const QHash<QString, QString> commands = {
        {QStringLiteral("Cut"), QStringLiteral("Cut")},
        {QStringLiteral("Copy"), QStringLiteral("Copy")},
        {QStringLiteral("Paste"), QStringLiteral("Paste")},
        {QStringLiteral("Bold"), QStringLiteral("Bold")},
        {QStringLiteral("Italic"), QStringLiteral("Italic")},
        {QStringLiteral("Underline"), QStringLiteral("Underline")},
        {QStringLiteral("Align Left"), QStringLiteral("JustifyLeft")},
        {QStringLiteral("Center"), QStringLiteral("JustifyCenter")},
        {QStringLiteral("Align Right"), QStringLiteral("JustifyRight")},
        {QStringLiteral("Numbers"), QStringLiteral("InsertOrderedList")},
        {QStringLiteral("Bullets"), QStringLiteral("InsertUnorderedList")},
        {QStringLiteral("Outdent"), QStringLiteral("Outdent")},
        {QStringLiteral("Indent"), QStringLiteral("Indent")},
    };
    return commands.value(key);
}

// The browser answers a font name as the style gives it, quoted when it holds a blank.
QString Unquoted(QString name)
{
    name = name.trimmed();
    // Only one matching pair of outer quotes is removed: "\"Times New Roman\"" becomes Times New
    // Roman. A single character, or quotes that differ, are left as they are.
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front())
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

frmEmailEditorTools::frmEmailEditorTools()
    : Form(QStringLiteral("frmEmailEditorTools"))
{
    setWindowTitle(QStringLiteral("Email - Strumenti"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    // ConnectCommands finds buttons with findChild by name, so every page must be built before it
    // runs.
    BuildPrincipale();
    BuildComuni();
    BuildCaratteri();
    BuildCampiDinamici();
    ConnectCommands();
    // The fixed-size constraint sizes the window to its layout and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *frmEmailEditorTools::AddButton(QWidget *page, const QString &name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, page);
    button->setObjectName(name);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);   // the caret and selection stay in the document
    return button;
}

void frmEmailEditorTools::BuildPrincipale()
{
    auto *page = new QWidget(SSTab1);
    auto *row = new QHBoxLayout;
    // The file and undo buttons show only an icon; the tip carries their meaning.
    auto *saveAs = AddButton(page, QStringLiteral("cmdSaveAs"), QString(), QStringLiteral("Salva con nome"));
    saveAs->setIcon(IconTheme::Icon("document-save-as"));
    auto *print = AddButton(page, QStringLiteral("cmdPrint"), QString(), QStringLiteral("Stampa"));
    print->setIcon(IconTheme::Icon("document-print"));
    auto *label = new QLabel(QStringLiteral("I comandi di modifica si applicano al testo correntemente selezionato"), page);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *undo = AddButton(page, QStringLiteral("cmdUndo"), QString(), QStringLiteral("Annulla comando"));
    undo->setIcon(IconTheme::Icon("edit-undo"));
    auto *redo = AddButton(page, QStringLiteral("cmdRedo"), QString(), QStringLiteral("Ripristina comando"));
    redo->setIcon(IconTheme::Icon("edit-redo"));
    row->addWidget(saveAs);
    row->addWidget(print);
    row->addWidget(label, 1);
    row->addWidget(undo);
    row->addWidget(redo);

    tbToolBar = new QToolBar(page);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    cmbFontName = new QComboBox(page);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontName->setFocusPolicy(Qt::NoFocus);
    cmbFontName->setMinimumContentsLength(16);
    cmbFontSize = new QComboBox(page);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setFocusPolicy(Qt::NoFocus);
    // The combos go into the toolbar as widgets. Every other key becomes an action whose triggered
    // signal carries that key.
    for (const ToolbarButton &button : kToolbar) {
        const QString key = QString::fromLatin1(button.key);
        QAction *action = nullptr;
        if (key == QLatin1String("Font")) {
            action = tbToolBar->addWidget(cmbFontName);
        } else if (key == QLatin1String("FontSize")) {
            action = tbToolBar->addWidget(cmbFontSize);
        } else {
            // The key names the button to the code; the user reads the tip, also in the bar's
            // overflow menu.
            action = tbToolBar->addAction(imlToolbarIcons(button.icon), QString::fromUtf8(button.tip));
            // The key is captured by value, so each action dispatches its own key.
            connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        }
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tip));
        // The combos get the tip themselves as well as through their action.
        if (key == QLatin1String("Font"))
            cmbFontName->setToolTip(QString::fromUtf8(button.tip));
        else if (key == QLatin1String("FontSize"))
            cmbFontSize->setToolTip(QString::fromUtf8(button.tip));
    }

    auto *column = new QVBoxLayout(page);
    column->addLayout(row);
    column->addWidget(tbToolBar);
    SSTab1->addTab(page, QStringLiteral("Principale"));
}

void frmEmailEditorTools::BuildComuni()
{
    auto *page = new QWidget(SSTab1);
    auto *row = new QHBoxLayout(page);
    const struct { const char *name; const char *tip; const char *icon; } buttons[] = {
        {"cmdTable", "Inserisci tabella", "insert-table"},
        {"cmdImage", "Inserisci immagine", "insert-image"},
        {"cmdLink", "Inserisci collegamento ipertestuale", "insert-link"},
        {"cmdHR", "Inserisci linea orizzontale", "insert-horizontal-rule"},
    };
    for (const auto &b : buttons) {
        auto *button = AddButton(page, QString::fromLatin1(b.name), QString(), QString::fromLatin1(b.tip));
        button->setIcon(IconTheme::Icon(b.icon));
        row->addWidget(button);
    }
    // cmdFrame stays hidden but still exists, so ConnectCommands can find and wire it.
    auto *frame = AddButton(page, QStringLiteral("cmdFrame"), QStringLiteral("Frame"), QString());
    frame->setVisible(false);
    row->addWidget(frame);
    row->addStretch();
    SSTab1->addTab(page, QStringLiteral("Comuni"));
}

void frmEmailEditorTools::BuildCaratteri()
{
    auto *page = new QWidget(SSTab1);
    auto *row = new QHBoxLayout(page);
    // The captions are symbols for the eye; the HTML each one inserts is set in ConnectCommands.
    row->addWidget(AddButton(page, QStringLiteral("cmdBR"), QStringLiteral("\u21B5"), QStringLiteral("Inserisci interruzione di riga")));
    row->addWidget(AddButton(page, QStringLiteral("cmdCopyright"), QStringLiteral("\u00A9"), QStringLiteral("Inserisci Copyright")));
    row->addWidget(AddButton(page, QStringLiteral("cmdRegMark"), QStringLiteral("\u00AE"), QStringLiteral("Inserisci marchio depositato")));
    row->addWidget(AddButton(page, QStringLiteral("cmdTM"), QStringLiteral("\u2122"), QStringLiteral("Inserisci marchio commerciale")));
    row->addWidget(AddButton(page, QStringLiteral("cmdEuro"), QStringLiteral("\u20AC"), QString()));
    row->addStretch();
    SSTab1->addTab(page, QStringLiteral("Caratteri"));
}

void frmEmailEditorTools::BuildCampiDinamici()
{
    auto *page = new QWidget(SSTab1);
    auto *grid = new QGridLayout(page);
    grid->addWidget(AddButton(page, QStringLiteral("cmdInsertEmail"), QStringLiteral("Email"), QString()), 0, 0);
    grid->addWidget(AddButton(page, QStringLiteral("cmdInsertFirstName"), QStringLiteral("Nome"), QString()), 0, 1);
    grid->addWidget(AddButton(page, QStringLiteral("cmdInsertLastName"), QStringLiteral("Cognome"), QString()), 0, 2);
    grid->addWidget(AddButton(page, QStringLiteral("cmdInsertTitle"), QStringLiteral("Titolo"), QString()), 1, 0);
    grid->addWidget(AddButton(page, QStringLiteral("cmdInsertCompany"), QStringLiteral("Ragione Sociale"), QString()), 1, 1);
    auto *warning = new QLabel(
        QStringLiteral("ATTENZIONE: i campi in oggetto  NON saranno utilizzati nel caso di invio tramite CCn (Copia Carbone Nascosta)  "),
        page);
    warning->setWordWrap(true);
    grid->addWidget(warning, 0, 3, 2, 1);
    grid->setColumnStretch(3, 1);
    SSTab1->addTab(page, QStringLiteral("Campi dinamici"));
}

void frmEmailEditorTools::ConnectCommands()
{
    // Each handler runs inside Guarded under the name "<button>_Click", for example
    // "cmdTable_Click", so an error is reported against that button.
    const auto onClick = [this](const char *name, std::function<void()> work) {
        auto *button = findChild<QPushButton *>(QString::fromLatin1(name));
        const QString handler = QString::fromLatin1(name) + QStringLiteral("_Click");
        connect(button, &QPushButton::clicked, this, [handler, work] { Guarded(handler, work); });
    };
    onClick("cmdSaveAs", [this] { cmdSaveAs_Click(); });
    onClick("cmdPrint", [this] { cmdPrint_Click(); });
    onClick("cmdUndo", [this] { RunCommand(QStringLiteral("Undo")); });
    onClick("cmdRedo", [this] { RunCommand(QStringLiteral("Redo")); });
    onClick("cmdTable", [this] { cmdTable_Click(); });
    onClick("cmdImage", [this] { cmdImage_Click(); });
    onClick("cmdLink", [this] { cmdLink_Click(); });
    onClick("cmdHR", [this] { RunCommand(QStringLiteral("InsertHorizontalRule")); });
    onClick("cmdFrame", [this] { RunCommand(QStringLiteral("InsertIFrame")); });
    onClick("cmdBR", [this] { Paste(QStringLiteral("<BR>")); });
    onClick("cmdCopyright", [this] { Paste(QStringLiteral("&copy;")); });
    onClick("cmdRegMark", [this] { Paste(QStringLiteral("&reg;")); });
    onClick("cmdTM", [this] { Paste(QStringLiteral("&#153;")); });
    onClick("cmdEuro", [this] { Paste(QStringLiteral("&euro;")); });
    // The field buttons paste their placeholder, such as %EMAIL%, as literal text.
    onClick("cmdInsertEmail", [this] { Paste(QStringLiteral("%EMAIL%")); });
    onClick("cmdInsertFirstName", [this] { Paste(QStringLiteral("%NOME%")); });
    onClick("cmdInsertLastName", [this] { Paste(QStringLiteral("%COGNOME%")); });
    onClick("cmdInsertCompany", [this] { Paste(QStringLiteral("%RAGIONESOCIALE%")); });
    onClick("cmdInsertTitle", [this] { Paste(QStringLiteral("%TITOLO%")); });
    // activated is emitted only for a choice made by the user, not for setCurrentIndex. This is
    // why Form_Load calls the two handlers itself.
    connect(cmbFontName, &QComboBox::activated, this, [this] { cmbFontName_Click(); });
    connect(cmbFontSize, &QComboBox::activated, this, [this] { cmbFontSize_Click(); });
}

HtmlDesignView *frmEmailEditorTools::DesignView()
{
    // The composer and its view are looked up on every call. The result is null when the composer
    // is closed or has no child named webEditor.
    Form *composer = Forms::find(QStringLiteral("frmEmail"));
    if (!composer)
        return nullptr;
    return composer->findChild<HtmlDesignView *>(QStringLiteral("webEditor"));
}

QString frmEmailEditorTools::strColors(long rgb)
{
    // The rgb value keeps red in its low byte. Each byte becomes two upper-case hex digits in red,
    // green, blue order: 0x0080FF gives "#FF8000".
    const auto hex = [](long value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("#") + hex(rgb) + hex(rgb >> 8) + hex(rgb >> 16);
}

// The window is resized to its contents and centred only when there is an owner; otherwise it is
// just shown.
void frmEmailEditorTools::ShowOwned(QWidget *owner)
{
    if (owner)
        adjustSize();
    Show();
    // Centred on the owner, but whole on its screen: the owner may be smaller than the tools or
    // lie at an edge. Placed once shown: placed before, it came up with its inside where its
    // frame belonged, a border off the screen's edge.
    if (owner)
        DialogPlacement::CentreOn(this, owner);
}

void frmEmailEditorTools::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        modCommon::SetTopMostWindow(this, true);
        SSTab1->setCurrentIndex(0);
        cmbFontName->clear();
        cmbFontName->addItems(FontFamilyNames::Installed());
        // Index -1 leaves the combo blank until the editor's font is found in the list.
        cmbFontName->setCurrentIndex(-1);
        cmbFontSize->clear();
        // The sizes are the entries " 1" to " 7", each with a leading blank; the readers trim it
        // off.
        for (int size = 1; size <= 7; ++size)
            cmbFontSize->addItem(QStringLiteral(" ") + QString::number(size));
        cmbFontSize->setCurrentIndex(-1);

        HtmlDesignView *editor = DesignView();
        if (!editor)
            return;
        // Choosing the entries from here runs their handlers, as a choice of the user does.
        const QString fontName = Unquoted(editor->QueryCommandValue(QStringLiteral("FontName")));
        // The editor's font name must match an installed name exactly, case included. With no
        // match the combo stays blank and no command is sent.
        const int nameIndex = cmbFontName->findText(fontName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (nameIndex >= 0) {
            cmbFontName->setCurrentIndex(nameIndex);
            cmbFontName_Click();
        }
        bool ok = false;
        // The size answer is parsed as a number and compared with each entry: "3" selects " 3". An
        // answer that is not a number leaves the combo blank.
        const double fontSize = editor->QueryCommandValue(QStringLiteral("FontSize")).trimmed().toDouble(&ok);
        if (ok) {
            for (int i = 0; i < cmbFontSize->count(); ++i) {
                if (cmbFontSize->itemText(i).trimmed().toDouble() == fontSize) {
                    cmbFontSize->setCurrentIndex(i);
                    cmbFontSize_Click();
                    break;
                }
            }
        }
    });
}

void frmEmailEditorTools::keyPressEvent(QKeyEvent *event)
{
    // Escape with no modifier closes the window; every other key goes to Form.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}

void frmEmailEditorTools::RunCommand(const QString &command, const QString &value)
{
    // A command the browser refuses does nothing.
    if (HtmlDesignView *editor = DesignView())
        editor->ExecCommand(command, value);
}

void frmEmailEditorTools::Paste(const QString &html)
{
    if (HtmlDesignView *editor = DesignView())
        editor->PasteHtml(html);
}

void frmEmailEditorTools::tbToolBar_ButtonClick(const QString &key)
{
    // The toolbar ignores every error of its commands.
    try {
        // Colour is not an editing-command key: it opens the colour dialog first.
        if (key == QLatin1String("Color")) {
            Color_Click();
            return;
        }
        const QString command = ToolbarCommand(key);
        // A key with no command, as the combo slots have, does nothing.
        if (!command.isEmpty())
            RunCommand(command);
    } catch (...) {
    }
}

void frmEmailEditorTools::Color_Click()
{
    // Cancelling leaves the selection's colour alone: applying the dialog's black would wipe it.
    const std::optional<QColor> dlgCommonDialog = CommonDialog::ShowColor(QString(), QColor(0, 0, 0), this);
    if (!dlgCommonDialog)
        return;
    // The colour is packed with red in the low byte, the order strColors expects: (255, 128, 0)
    // becomes 0x0080FF and then "#FF8000".
    const long rgb = dlgCommonDialog->red() | (dlgCommonDialog->green() << 8) | (dlgCommonDialog->blue() << 16);
    RunCommand(QStringLiteral("ForeColor"), strColors(rgb));
}

void frmEmailEditorTools::cmbFontName_Click()
{
    // Index -1 means nothing is chosen, so no FontName command is sent.
    if (cmbFontName->currentIndex() >= 0)
        RunCommand(QStringLiteral("FontName"), cmbFontName->currentText());
}

void frmEmailEditorTools::cmbFontSize_Click()
{
    // The leading blank of the entry is trimmed, so " 3" is sent as "3".
    if (cmbFontSize->currentIndex() >= 0)
        RunCommand(QStringLiteral("FontSize"), cmbFontSize->currentText().trimmed());
}

void frmEmailEditorTools::cmdSaveAs_Click()
{
    HtmlDesignView *editor = DesignView();
    if (!editor)
        return;
    // The filter pairs a description with its patterns, separated by "|".
    const std::optional<QString> path =
        CommonDialog::ShowSave(QStringLiteral("Salva con nome"),
                               QStringLiteral("Pagine HTML (*.htm;*.html) |*.htm;*.html|Tutti i file (*.*) |*.*"), QString(),
                               QString(), this);
    if (!path)
        return;
    // The whole page as the editor gives it is written as UTF-8.
    WriteWholeFile(*path, editor->OuterHtml().toUtf8());
}

void frmEmailEditorTools::cmdPrint_Click()
{
    HtmlDesignView *editor = DesignView();
    if (!editor)
        return;
    QPrinter printer;
    if (!CommonDialog::ShowPrinter(printer, QStringLiteral("Stampa"), this))
        return;
    PrintToFile::Run(printer, [&] { return editor->PrintDocument(&printer); });
}

void frmEmailEditorTools::cmdLink_Click()
{
    HtmlDesignView *editor = DesignView();
    if (!editor)
        return;
    const QString address = InputBox(QStringLiteral("Indirizzo del collegamento:"),
                                      QStringLiteral("Collegamento ipertestuale"), QStringLiteral("http://"), this);
    if (address.trimmed().isEmpty())
        return;
    editor->ExecCommand(QStringLiteral("CreateLink"), address.trimmed());
}

void frmEmailEditorTools::cmdImage_Click()
{
    HtmlDesignView *editor = DesignView();
    if (!editor)
        return;
    const std::optional<QString> path = CommonDialog::ShowOpen(
        QStringLiteral("Inserisci immagine"),
        QStringLiteral("Immagini (*.gif;*.jpg;*.jpeg;*.png;*.bmp) |*.gif;*.jpg;*.jpeg;*.png;*.bmp|Tutti i file (*.*) |*.*"),
        QString(), QString(), this);
    if (!path)
        return;
    editor->ExecCommand(QStringLiteral("InsertImage"), QUrl::fromLocalFile(*path).toString());
}

void frmEmailEditorTools::cmdTable_Click()
{
    // Forms::get returns the table form, which is sized to its contents and centred with no owner
    // before it is shown modally.
    frmEmailEditorTable *table = Forms::get<frmEmailEditorTable>();
    table->adjustSize();
    DialogPlacement::CentreOn(table, nullptr);
    table->ShowModal();
}
