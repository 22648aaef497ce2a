// "Lettere": the form-letters section view. The upper editor holds the letter template with its
// merge fields (inserted by the field buttons), the lower one the letters that "Genera" makes
// from it, one per contact of the chosen scope; the lower tool bar previews, prints and saves
// them. Nothing is stored: template and letters live while the window is loaded.
#pragma once
#include "platform/ui/Form.h"

class MergeFieldIndex;
class QAbstractButton;
class QFrame;
class QLabel;
class QRadioButton;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QWidget;

class frmLettere : public Form
{
    Q_OBJECT

public:
    frmLettere();

    bool isMdiChild() const override { return true; }

    QTextEdit *TemplateEditor() const { return TerTop; }
    QTextEdit *LettersEditor() const { return TerBottom; }
    MergeFieldIndex &TemplateFields() const { return *m_fields; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTemplatePane();
    void buildLettersPane();
    void Form_Resize();
    void hSplitter_MouseDown();
    void hSplitter_MouseMove(int y);
    void hSplitter_MouseUp();
    void Toolbar1_ButtonClick(const QString &key);
    void cmdMerge_Click();
    void Toolbar2_ButtonClick(const QString &key);
    void cmdHelp_Click();
    // Keeps text typed next to a field out of it: typed text is plain text, never merged.
    void KeepTypingOutOfFields();
    void printLetters();
    void saveLetters();

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QWidget *picTop = nullptr;
    QFrame *hSplitter = nullptr;
    QWidget *picBottom = nullptr;
    QRadioButton *optSelection[4] = {};   // 1 "Selezionati", 2 "Dal filtro", 3 "Tutti"
    QAbstractButton *cmdMerge = nullptr;
    QAbstractButton *cmdHelp = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QTextEdit *TerTop = nullptr;
    QTextEdit *TerBottom = nullptr;
    QTextDocument *m_template = nullptr;
    QTextDocument *m_letters = nullptr;
    MergeFieldIndex *m_fields = nullptr;
    bool m_dragging = false;
};
