// "Registrazione attività ultimo invio mail": the send log of the last bulk send, read from the
// program's directory when the window loads. The log goes into the box a slice at a time
// between window events, so a large log shows at once and the window stays usable as it fills.
#pragma once
#include "mail/compose/SendLogReader.h"
#include "platform/ui/Form.h"

#include <memory>

class QPlainTextEdit;
class QTimer;

class frmLog : public Form
{
    Q_OBJECT

public:
    frmLog();
    ~frmLog() override;

    // Shows the viewer modeless; an open viewer is brought forward without reading the file again.
    static frmLog *Open();

    void ShowLog();
    // True while the rest of the log is still going into the box.
    bool isFilling() const;

Q_SIGNALS:
    void filled();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillSlice();

    QPlainTextEdit *rtfLog = nullptr;
    QTimer *m_filler = nullptr;
    std::unique_ptr<SendLogReader> m_reader;
};
