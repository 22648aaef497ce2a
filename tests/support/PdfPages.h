// A PDF file as the poppler tools read it: page count, paper size and orientation (pdfinfo),
// each word with its box in millimetres (pdftotext -bbox), and a page's pixels (pdftoppm).
#pragma once
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class PdfPages
{
public:
    struct Word {
        int page = 0;        // from 1
        QString text;
        QRectF box;          // millimetres from the page's top-left corner
    };

    // Reads the file at once; isValid() is false when a tool failed (the reason in error()).
    explicit PdfPages(const QString &path);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int pageCount() const { return int(m_sizes.size()); }
    // Page size in millimetres (from 1).
    QSizeF pageSize(int page) const { return m_sizes.at(page - 1); }
    const QList<Word> &words() const { return m_words; }
    // The words of one page, in reading order.
    QList<Word> words(int page) const;
    QStringList texts(int page) const;
    // The first word with this text on a page; an empty box when none.
    Word find(int page, const QString &text) const;

    // Page `page` rendered at `dpi`, in greyscale.
    QImage render(int page, int dpi = 72) const;

private:
    QString m_path;
    QString m_error;
    QList<QSizeF> m_sizes;
    QList<Word> m_words;
};
