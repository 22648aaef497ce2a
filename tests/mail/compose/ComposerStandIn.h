// A bare window named "frmEmail" holding a design view "webEditor", as the tools find the
// composer, with a document loaded in design mode and a helper to select part of it.
#pragma once
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ui/Forms.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

class ComposerStandIn : public Form
{
public:
    ComposerStandIn() : Form(QStringLiteral("frmEmail"))
    {
        webEditor = new HtmlDesignView(this);
        webEditor->setObjectName(QStringLiteral("webEditor"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(webEditor);
        resize(600, 400);
    }

    // Loads the body in design mode; false when it does not load.
    bool Edit(const QByteArray &body)
    {
        const QString path = m_dir.filePath(QStringLiteral("webPreview.html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(body + "\r\n");
        file.close();
        if (!webEditor->NavigateTo(path))
            return false;
        webEditor->SetDesignMode(true);
        return true;
    }

    // Selects the whole content of the first element matching the CSS selector.
    void Select(const QString &selector)
    {
        webEditor->RunScript(QStringLiteral("(function () { var e = document.querySelector('%1');"
                                            " var r = document.createRange(); r.selectNodeContents(e);"
                                            " var s = getSelection(); s.removeAllRanges(); s.addRange(r); })()")
                                 .arg(selector));
    }

    QString BodyHtml() { return webEditor->RunScript(QStringLiteral("document.body.innerHTML")).toString(); }

    HtmlDesignView *webEditor = nullptr;

private:
    QTemporaryDir m_dir;
};
