// "Email - Strumenti": the editing tools of the composer's design view, in four tabs. Every tool
// works on the document of the design view "webEditor" of the loaded composer "frmEmail",
// found by name, so the tools need nothing of the composer's class.
#pragma once
#include "platform/ui/Form.h"

class HtmlDesignView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;

class frmEmailEditorTools : public Form
{
    Q_OBJECT

public:
    frmEmailEditorTools();

    // The composer's design view; null when no composer is loaded.
    static HtmlDesignView *DesignView();
    // "#RRGGBB" of a colour value with red in the lowest byte, then green, then blue.
    static QString strColors(long rgb);

    // Shows the window over its owner, centred on it.
    void ShowOwned(QWidget *owner);

    QTabWidget *SSTab1 = nullptr;
    QToolBar *tbToolBar = nullptr;
    QComboBox *cmbFontName = nullptr;
    QComboBox *cmbFontSize = nullptr;

    // The toolbar's buttons by key ("Bold", "Align Left", ...).
    void tbToolBar_ButtonClick(const QString &key);

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *AddButton(QWidget *page, const QString &name, const QString &caption, const QString &tip);
    void BuildPrincipale();
    void BuildComuni();
    void BuildCaratteri();
    void BuildCampiDinamici();
    void ConnectCommands();

    void RunCommand(const QString &command, const QString &value = QString());
    void Paste(const QString &html);
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmdSaveAs_Click();
    void cmdPrint_Click();
    void cmdLink_Click();
    void cmdImage_Click();
    void cmdTable_Click();
    void Color_Click();
};
