// The composer's body views: plain text, and HTML in a design view and a source view that hand
// the document to each other through "webPreview.html".
#include "mail/compose/frmEmail.h"

#include "mail/compose/frmEmailEditorTools.h"
#include "mail/compose/modScintilla.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace {
const QString kExchangeFile = QStringLiteral("webPreview.html");
}

void frmEmail::CreateDesignView()
{
    webEditor = new HtmlDesignView(picContainer[1]);
    webEditor->setObjectName(QStringLiteral("webEditor"));
    connect(webEditor, &HtmlDesignView::Edited, this, [this] {
        m_designEdited = true;
        IsModified = true;
    });
}

void frmEmail::SetUpSourceView()
{
    modScintilla::gobjScintilla = std::make_unique<cScintilla>();
    connect(modScintilla::gobjScintilla.get(), &cScintilla::Modified, this, [this] {
        if (!m_settingViews)
            IsModified = true;
    });
    if (!modScintilla::CreateEditorWindow(rtfHTMLSource)) {
        MsgBox(QStringLiteral("Errore nella creazione dell'editor HTML sorgente"), vbOKOnly, QString(), this);
    } else if (!modScintilla::SubclassWindow(rtfHTMLSource)) {
        MsgBox(QStringLiteral("Errore nel subclassing!"), vbCritical, QString(), this);
    }
    modScintilla::gobjScintilla->Init();
}

void frmEmail::FinishSourceView()
{
    if (modScintilla::gobjScintilla && HasSourceEditor())
        modScintilla::gobjScintilla->SetLexer();
}

bool frmEmail::HasSourceEditor() const
{
    return modScintilla::glngScintillaHwnd && modScintilla::glngScintillaHwnd->parentWidget() == rtfHTMLSource;
}

void frmEmail::FitSourceEditor()
{
    if (HasSourceEditor())
        modScintilla::glngScintillaHwnd->setGeometry(0, 0, qMax(1, rtfHTMLSource->width() - 5),
                                                    qMax(1, rtfHTMLSource->height() - 5));
}

QWidget *frmEmail::DesignWidget() const
{
    return webEditor;
}

void frmEmail::SetScintillaText(const QString &text)
{
    // The source view holds this very text, unchanged since it was set: setting it again would
    // only lose the place in it, and on a message of megabytes hold the window up for seconds.
    if (SourceUnchanged() && text == m_sourceText)
        return;
    // Without an editor the text stays here, so an HTML body is never lost with the editor.
    m_sourceText = text;
    const QScopedValueRollback settingViews(m_settingViews, true);
    if (HasSourceEditor()) {
        modScintilla::SetText(text);
        modScintilla::Send(QsciScintillaBase::SCI_SETSAVEPOINT);
        m_sourceEditor = modScintilla::glngScintillaHwnd;
    }
}

bool frmEmail::SourceUnchanged() const
{
    return HasSourceEditor() && m_sourceEditor == modScintilla::glngScintillaHwnd
        && !modScintilla::Send(QsciScintillaBase::SCI_GETMODIFY);
}

QString frmEmail::GetScintillaText()
{
    // Unchanged since it was set, the source view holds the text it was given: reading megabytes
    // back out of it takes seconds.
    if (SourceUnchanged())
        return m_sourceText;
    QString text;
    Guarded(QStringLiteral("GetScintillaText"), [&] { text = HasSourceEditor() ? modScintilla::GetText() : m_sourceText; });
    return text;
}

void frmEmail::NavigateDesign(const QString &html)
{
    // The view shows this very document, unedited: loading it again would only lose the place in
    // it, and on a message of megabytes cost a wait of seconds.
    const bool shown = webEditor->HasDocument() && !m_designEdited && html == m_designText;
    m_designText = html;
    m_designEdited = false;
    if (shown) {
        // The exchange file holds it already. Only a change of mode is sent: the engine answers
        // a script only once it has laid the document out, which for megabytes takes long.
        const bool editing = !cmdHTMLedit->isEnabled();
        if (webEditor->DesignMode() != editing)
            webEditor->SetDesignMode(editing);
        return;
    }
    // The file that could not be written still holds another document: showing it would let
    // that one be edited and saved as this message.
    if (!PersistHTML(html, kExchangeFile)) {
        webEditor->Clear();
        return;
    }
    webEditor->NavigateTo(ProgramFile(kExchangeFile));
    // A new document starts as a preview; keep editing on while "Modifica" says it is.
    if (!cmdHTMLedit->isEnabled())
        webEditor->SetDesignMode(true);
}

QString frmEmail::DesignHtml()
{
    // An unedited document is stored as it was given, byte for byte: the engine would rewrite it.
    if (!m_designEdited || !webEditor->HasDocument())
        return m_designText;
    return webEditor->OuterHtml();
}

void frmEmail::LoadHtmlBody(const QString &html)
{
    SetScintillaText(html);
    NavigateDesign(html);
}

QString frmEmail::BodyForSend()
{
    if (!IsHtml())
        return LongPlainText(txtBody);
    // What was typed in "Sorgente" goes into the document first, or it would be lost.
    if (m_lastTab == 2)
        NavigateDesign(GetScintillaText());
    return DesignHtml();
}

void frmEmail::optEmailType_Click(int index)
{
    const bool html = index == 1;
    for (QPushButton *button : {cmdHTMLpreview, cmdHTMLedit, cmdEmailEditor})
        button->setVisible(html);
    picContainer[0]->setVisible(!html);
    picContainer[1]->setVisible(html);
    picContainer[2]->setVisible(html);
    // Choosing the other kind of body changes the message; the load's own choice does not.
    if (!m_loading)
        IsModified = true;
    if (!html) {
        // A design view without a word in it has nothing to give: the plain text stays.
        const QString text = webEditor->HasDocument() ? webEditor->InnerText() : QString();
        if (!text.trimmed().isEmpty()) {
            const QScopedValueRollback settingViews(m_settingViews, true);
            SetLongPlainText(txtBody, text);
        }
        return;
    }
    m_lastTab = 0;
    TabStrip1_Click();
}

void frmEmail::ShowBodyTab(bool design)
{
    for (QPushButton *button : {cmdHTMLpreview, cmdHTMLedit, cmdEmailEditor})
        button->setVisible(design);
    picContainer[1]->setVisible(design);
    picContainer[2]->setVisible(!design);
}

void frmEmail::TabStrip1_Click()
{
    const bool done = Guarded(QStringLiteral("Tabstrip1_Click"), [this] {
        const int selected = TabStrip1->currentIndex() + 1;
        if (selected == m_lastTab)
            return;
        const bool design = selected == 1;
        ShowBodyTab(design);
        if (design) {
            NavigateDesign(GetScintillaText());
            m_lastTab = selected;
            return;
        }
        SetScintillaText(DesignHtml());
        m_lastTab = selected;
        // The source view holds the text already: a write back that fails loses nothing, and its
        // box says so.
        if (m_designEdited)
            webEditor->SaveDocument();
    });
    // The view that could not take the document over is not shown: the user stays on the one
    // that holds it, or what is typed next would never reach the message.
    if (!done && m_lastTab > 0 && TabStrip1->currentIndex() + 1 != m_lastTab) {
        const QSignalBlocker quiet(TabStrip1);
        TabStrip1->setCurrentIndex(m_lastTab - 1);
        ShowBodyTab(m_lastTab == 1);
    }
}

bool frmEmail::PersistHTML(const QString &text, const QString &fileName)
{
    return Guarded(QStringLiteral("PersistHTML"), [&] {
        // UTF-8 with a byte-order mark: the mark makes the engine read the file as UTF-8 whatever
        // charset the message declares, so no accented letter is garbled and then stored so.
        WriteWholeFile(ProgramFile(fileName), "\xEF\xBB\xBF" + text.toUtf8() + "\r\n");
    });
}

void frmEmail::cmdHTMLedit_Click()
{
    webEditor->SetDesignMode(true);
    cmdHTMLpreview->setEnabled(true);
    cmdHTMLedit->setEnabled(false);
    cmdEmailEditor->setEnabled(true);
}

void frmEmail::cmdHTMLpreview_Click()
{
    webEditor->SetDesignMode(false);
    cmdHTMLpreview->setEnabled(false);
    cmdHTMLedit->setEnabled(true);
    cmdEmailEditor->setEnabled(false);
}

void frmEmail::cmdEmailEditor_Click()
{
    WaitCursor wait;
    Forms::get<frmEmailEditorTools>()->ShowOwned(this);
}

void frmEmail::FileImportMessage()
{
    Guarded(QStringLiteral("FileImportMessage"), [this] {
        const std::optional<QString> path = CommonDialog::ShowOpen(QStringLiteral("Importa testo messaggio..."),
                                                                   QStringLiteral("Tutti i file (*.*) |*.*"), QString(),
                                                                   QString(), this);
        if (!path || path->isEmpty())
            return;
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            throw QvError(file.errorString());
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        SetLongPlainText(txtBody, text);
        SetScintillaText(text);
        NavigateDesign(text);
        IsModified = true;
    });
}
