// "Contatti - Anteprima di stampa": the contact list as it will print, page by page, with the
// page setup applied every time the window becomes active. Opened modeless from the main window
// or modal from the print dialog's "Anteprima"; always maximised.
#pragma once
#include "platform/ui/Form.h"

#include <memory>
#include <optional>

class ContactListPrintDocument;
class PagePreview;
class SpreadPrintEngine;
class QToolBar;

class frmContactPrintPreview : public Form
{
    Q_OBJECT

public:
    frmContactPrintPreview();
    ~frmContactPrintPreview() override;

    // Caption "Pagina <current> di <count>".
    void UpdatePageCount();
    // The page shown, from 1: the print run's "Pagina corrente".
    int CurrentPage() const;
    PagePreview *Preview() const { return fpSpreadPreview1; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Form_Activate();
    void Form_Resize();
    void tbPreview_ButtonClick(const QString &key);
    // Hands the page setup globals to the contact list's printing and shows its pages.
    void ApplyPageSetup();

    QToolBar *tbPreview = nullptr;
    PagePreview *fpSpreadPreview1 = nullptr;
    // The list and its pages as last applied; the engine reads the document's rows.
    std::unique_ptr<ContactListPrintDocument> m_document;
    std::unique_ptr<SpreadPrintEngine> m_engine;
};
