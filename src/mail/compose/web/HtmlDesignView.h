// The composer's design view: one HTML document shown and, in design mode, edited in place.
//
// A message body is untrusted: the document's own scripts never run and nothing but local files
// and data: addresses is ever fetched, while editing or previewing. Editing goes through the
// browser's editing commands, run by our own scripts in a world of their own, which the page
// cannot see.
//
// The browser engine stays inside this widget: its header pulls in nothing of it.
#pragma once
#include <QString>
#include <QVariant>
#include <QWidget>

class QPrinter;
class QWebEngineLoadingInfo;

class HtmlDesignView : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlDesignView(QWidget *parent = nullptr);
    ~HtmlDesignView() override;

    // Starts loading a local file; false when it cannot be read. The window is not held up while
    // the engine lays the document out (long, for megabytes of text): whatever needs the document
    // waits for it, and a load that does not end within a minute leaves no document. A document
    // still on its way is dropped for this one.
    // The exchange file holds the HTML text followed by one CR LF (and may start with a UTF-8
    // byte-order mark); neither belongs to the text. Written in UTF-8, it should start with the
    // mark: the engine then reads it as UTF-8 even where the message declares another charset.
    bool NavigateTo(const QString &filePath);
    // True from the navigation on, while the document is on its way too.
    bool HasDocument() const;
    // Shows an empty page and holds no document until the next navigation.
    void Clear();
    // The outer HTML of the root element: the exact text that was loaded while the document has
    // not been edited (the engine would rewrite it), the document as it stands after an edit,
    // with what stood before its root element and its CR LF line ends kept (DesignDocumentText).
    // Throws QvError when the engine does not answer in time, or the view goes meanwhile.
    QString OuterHtml();
    QString InnerText();
    // Design mode makes the whole document editable; off, it is a preview again.
    void SetDesignMode(bool on);
    bool DesignMode() const;
    // Writes the current document back to the file it came from, without asking; false when
    // there is no document. Throws QvError when the file cannot be written (it is then kept).
    bool SaveDocument();

    // Runs an editing command on the current selection; false when the browser refuses it.
    // "SaveAs", "Print", "CreateLink" and "InsertImage" ask the user first, as their dialogs did.
    bool ExecCommand(const QString &command, const QString &value = QString());
    QString QueryCommandValue(const QString &command);
    // Replaces the selection (at a caret: inserts there) with this HTML.
    bool PasteHtml(const QString &html);
    // Runs one of our scripts in our own world and waits for its result.
    QVariant RunScript(const QString &js);

    // Prints the document as it is shown; false when printing failed.
    bool PrintDocument(QPrinter *printer);

    // The file shown last; empty before the first navigation.
    QString FilePath() const;

Q_SIGNALS:
    // The user changed the document in design mode, or an editing command did.
    void Edited();
    // A load has ended, with a document or without one.
    void LoadEnded();

private:
    void LoadingChanged(const QWebEngineLoadingInfo &info);
    void FinishLoad(bool ok);
    // False when the view went while it waited.
    bool WaitForLoad();
    QVariant RunScriptNow(const QString &js);

    class Private;
    Private *d;
};
