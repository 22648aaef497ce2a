// The HTML face of the outbox's preview. A stored message body is untrusted: the view runs no
// script and fetches nothing beyond local files, so merely looking at a message never reaches a
// remote server (no tracking image, no script, no link followed).
//
// The browser engine stays inside this widget: its header pulls in nothing of it.
#pragma once
#include <QWidget>

class MessagePreview : public QWidget
{
    Q_OBJECT

public:
    explicit MessagePreview(QWidget *parent = nullptr);
    ~MessagePreview() override;

    // Shows a local HTML file.
    void ShowFile(const QString &path);
    // The shown page's title, as its document has it now.
    QString PageTitle() const;

Q_SIGNALS:
    void loadFinished(bool ok);

private:
    class Private;
    Private *d;
};
