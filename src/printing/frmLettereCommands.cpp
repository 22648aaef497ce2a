// "Genera", the help box and the letters' tool bar (preview, print, save).
#include "printing/frmLettere.h"

#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintToFile.h"
#include "platform/ui/ProgramPrinter.h"
#include "platform/ui/UiHelpers.h"
#include "printing/LetterMerge.h"
#include "printing/LetterOutput.h"
#include "printing/MergeFieldIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A layout that lays nothing out. Qt lays out every paragraph a change touches, and a cursor
// moved in it, whole and at once, which on a field of megabytes takes minutes.
class NoLayout : public QAbstractTextDocumentLayout
{
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// While the letters are built both editors show an empty page and their documents have no
// layout, so that no change is laid out as it comes; each editor lays its document out anew at
// the end, also after an error. The letters are built afresh: they keep no undo history.
class DetachedDocument
{
public:
    DetachedDocument(QTextEdit *editor, QTextDocument *document, bool keepUndo)
        : m_editor(editor), m_document(document), m_idle(new QTextDocument(editor)), m_keepUndo(keepUndo),
          m_caret(editor->textCursor().position())
    {
        if (!m_keepUndo)
            m_document->setUndoRedoEnabled(false);
        m_editor->setDocument(m_idle);
        m_document->setDocumentLayout(new NoLayout(m_document));
    }
    ~DetachedDocument()
    {
        // The editor makes the document a layout of its own when it takes it.
        m_document->setDocumentLayout(nullptr);
        m_editor->setDocument(m_document);
        QTextCursor caret(m_document);
        caret.setPosition(std::min(m_caret, m_document->characterCount() - 1));
        m_editor->setTextCursor(caret);
        if (!m_keepUndo)
            m_document->setUndoRedoEnabled(true);
        delete m_idle;
    }
    DetachedDocument(const DetachedDocument &) = delete;
    DetachedDocument &operator=(const DetachedDocument &) = delete;

private:
    QTextEdit *m_editor;
    QTextDocument *m_document;
    QTextDocument *m_idle;
    bool m_keepUndo;
    int m_caret;
};

} // namespace

void frmLettere::cmdMerge_Click()
{
    Guarded(QStringLiteral("cmdMerge_Click"), [this] {
        SqlCondition query;
        if (optSelection[1]->isChecked()) {
            const QList<qint64> ids = Forms::get<frmContactList>()->SelectedContactIDs();
            if (ids.isEmpty()) {
                MsgBox(QStringLiteral("Nessun contatto selezionato!"), vbExclamation, QString(), this);
                return;
            }
            query = ContactQuery::Selected(*gobjViewFilter, ids);
        } else if (optSelection[2]->isChecked()) {
            query = ContactQuery::CurrentFilter(*gobjViewFilter);
        } else {
            query = ContactQuery::All(*gobjViewFilter);
        }

        WaitCursor wait;
        ArchiveConnection cn;
        ArchiveQuery rows(cn, query.text, query.values);
        {
            const DetachedDocument letters(TerBottom, m_letters, false);
            const DetachedDocument fields(TerTop, m_template, true);
            // The fields are filled whole; a value of megabytes (an imported address) is then
            // shown in pieces in both editors, also after an error, before they lay it out.
            JoinLongParagraphs(m_template);
            const auto pieces = qScopeGuard([this] {
                BreakLongParagraphs(m_letters);
                BreakLongParagraphs(m_template);
            });
            LetterMerge merge(*m_fields, *m_letters);
            merge.Start();
            while (rows.next())
                merge.Add(rows.query().record());
        }
        wait.release();
        MsgBox(QStringLiteral("Generazione lettere completata!"), vbInformation, QString(), this);
    });
}

void frmLettere::cmdHelp_Click()
{
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(QStringLiteral("1 - Scrivere la propria lettera nella sezione superiore.") + crlf
               + QStringLiteral("2 - Utilizzare i bottoni 'Titolo', 'Nome', 'Cognome', … per inserire i corrispondenti campi nella lettera.")
               + crlf
               + QStringLiteral("3 - Indicare se le lettere dovranno essere generate per gli utenti selezionati, per gli utenti presenti nel filtro o per tutti gli utenti presenti in archivio.")
               + crlf + QStringLiteral("4 - Fare clic sul tasto 'Genera'") + crlf + crlf
               + QStringLiteral("Verrà creata una lettera per ogni singolo utente selezionato.") + crlf,
           vbInformation, QString(), this);
}

void frmLettere::Toolbar2_ButtonClick(const QString &key)
{
    Guarded(QStringLiteral("Toolbar2_ButtonClick"), [this, key] {
        if (key == QLatin1String("PrintPreview")) {
            // The preview keeps its own copy: editing the letters meanwhile changes nothing there.
            std::shared_ptr<QTextDocument> letters(JoinedCopy(m_letters));
            PrintPreview::Show(QStringLiteral("Anteprima di stampa"),
                               [letters](QPrinter *printer) { LetterOutput::Paint(*letters, printer); }, this);
        } else if (key == QLatin1String("Print")) {
            printLetters();
        } else if (key == QLatin1String("SaveAs")) {
            saveLetters();
        }
    });
}

void frmLettere::printLetters()
{
    QPrinter &printer = ProgramPrinter::Get();
    if (!CommonDialog::ShowPrinter(printer, QStringLiteral("Stampa"), this))
        return;
    WaitCursor wait;
    PrintToFile::Run(printer, [&] {
        LetterOutput::Paint(*m_letters, &printer);
        return true;
    });
}

void frmLettere::saveLetters()
{
    const std::optional<QString> chosen = CommonDialog::ShowSave(
        QStringLiteral("Salva con nome"), QStringLiteral("Documento di testo (*.odt) |*.odt"), QString(), QString(), this);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".odt");
    if (QFileInfo::exists(path)
        && MsgBox(QStringLiteral("Il file ") + QFileInfo(path).fileName() + QStringLiteral(" esiste già. Sostituirlo?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, QString(), this)
               != vbYes)
        return;
    WaitCursor wait;
    LetterOutput::SaveOdt(*m_letters, path);
}
