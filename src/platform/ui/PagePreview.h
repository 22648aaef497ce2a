// A print preview that paints only the page it shows. The document is given as a page count,
// the paper size and a function that paints page N (from 1) on a painter whose device is the
// whole sheet at the device's own resolution, as a printer in full-page mode is; so the same
// function prints and previews. Nothing is recorded ahead: a list of twenty thousand pages
// costs what one page costs.
//
//     preview->setDocument(count, QSizeF(210, 297), [&](QPainter &p, int page) { engine.PaintPage(p, page); });
//     preview->setCurrentPage(3);
#pragma once
#include <QImage>
#include <QSizeF>
#include <QWidget>
#include <functional>

class PagePreview : public QWidget
{
    Q_OBJECT

public:
    using PaintPage = std::function<void(QPainter &painter, int page)>;

    explicit PagePreview(QWidget *parent = nullptr);

    // Paper size in millimetres. The current page is kept, brought into 1 ... pageCount.
    void setDocument(int pageCount, const QSizeF &paperMm, PaintPage paintPage);
    int pageCount() const { return m_pageCount; }
    QSizeF paperSize() const { return m_paperMm; }

    // The page shown, from 1; 0 while the document has no page. A page outside 1 ... pageCount
    // is brought to the nearest end.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    // How many pages one step of the preview moves: one page is shown at a time.
    int pageStep() const { return 1; }

    // The sheet's place in the widget: scaled to fit, centred, with a grey border round it.
    QRect pageRect() const;
    // The shown page as painted at the widget's current size (empty without a page).
    QImage renderedPage();

Q_SIGNALS:
    // A different page is shown, or the document changed.
    void pageChanged(int currentPage);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage render(const QSize &pixels) const;

    int m_pageCount = 0;
    int m_currentPage = 0;
    QSizeF m_paperMm;
    PaintPage m_paintPage;
    QImage m_cache;   // the shown page as last painted; painted again when the page or its size changes
};
