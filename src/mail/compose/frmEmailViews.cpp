// The composer's body views: plain text, and HTML in a design view and a source view that hand
// the document to each other through "webPreview.html".
#include "mail/compose/frmEmail.h"

#include "platform/CommonDialog.h"
#include "platform/ErrorReport.h"
#include "platform/FileReplace.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

void frmEmail::SetUpSourceView()
{
}

void frmEmail::FinishSourceView()
{
}

void frmEmail::FitSourceEditor()
{
}

QWidget *frmEmail::DesignWidget() const
{
    return nullptr;
}

void frmEmail::SetScintillaText(const QString &text)
{
    m_sourceText = text;
    IsModified = true;
}

QString frmEmail::GetScintillaText()
{
    return m_sourceText;
}

void frmEmail::NavigateDesign(const QString &html)
{
    PersistHTML(html, QStringLiteral("webPreview.html"));
    m_designText = html;
    m_designEdited = false;
}

QString frmEmail::DesignHtml()
{
    return m_designText;
}

void frmEmail::LoadHtmlBody(const QString &html)
{
    SetScintillaText(html);
    NavigateDesign(html);
}

QString frmEmail::BodyForSend()
{
    if (!IsHtml())
        return txtBody->toPlainText();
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
    if (!html) {
        if (!m_designText.isEmpty() || DesignWidget())
            txtBody->setPlainText(m_designText);
        return;
    }
    m_lastTab = 0;
    TabStrip1_Click();
}

void frmEmail::TabStrip1_Click()
{
    Guarded(QStringLiteral("Tabstrip1_Click"), [this] {
        const int selected = TabStrip1->currentIndex() + 1;
        if (selected == m_lastTab)
            return;
        const bool design = selected == 1;
        for (QPushButton *button : {cmdHTMLpreview, cmdHTMLedit, cmdEmailEditor})
            button->setVisible(design);
        picContainer[1]->setVisible(design);
        picContainer[2]->setVisible(!design);
        if (design)
            NavigateDesign(GetScintillaText());
        else
            SetScintillaText(DesignHtml());
        m_lastTab = selected;
    });
}

void frmEmail::PersistHTML(const QString &text, const QString &fileName)
{
    Guarded(QStringLiteral("PersistHTML"), [&] {
        QFile file(ProgramFile(fileName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw QvError(file.errorString());
        const QByteArray bytes = text.toUtf8() + QByteArrayLiteral("\r\n");
        if (file.write(bytes) != bytes.size())
            throw QvError(file.errorString());
    });
}

void frmEmail::cmdHTMLedit_Click()
{
    cmdHTMLpreview->setEnabled(true);
    cmdHTMLedit->setEnabled(false);
    cmdEmailEditor->setEnabled(true);
}

void frmEmail::cmdHTMLpreview_Click()
{
    cmdHTMLpreview->setEnabled(false);
    cmdHTMLedit->setEnabled(true);
    cmdEmailEditor->setEnabled(false);
}

void frmEmail::cmdEmailEditor_Click()
{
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
        txtBody->setPlainText(text);
        SetScintillaText(text);
        NavigateDesign(text);
    });
}
