// The archive-import file after its root's start tag, cut into blocks that each stand on their
// own as a small document: the file's own prolog and root start tag, the block, and the root's
// end tag (the last block carries the file's own). A block ends where a line starts with a
// record's start tag, so several threads can parse the blocks at once.
//
// A cut is a guess: a record's start tag may stand inside a comment or a CDATA section. Such a
// block is not well-formed on its own, or holds more than records below its root, so whoever
// parses the blocks checks each one and reads the file on from there by itself when one fails.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>
#include <memory>

class ImportFileBlocks
{
public:
    enum class Cut { Block, End, Refused };

    // Blocks of the file xml reads, xml standing on the root's start tag; null when the file
    // cannot be cut safely: not a file, an encoding of more than one byte per character or one
    // unknown, a document type that may declare entities, or no element as the first record.
    static std::unique_ptr<ImportFileBlocks> Open(const QXmlStreamReader &xml, qsizetype blockSize);

    // The next block as a document of its own in document; End after the last block; Refused
    // when no record's start tag turns up within many times the block size, or the file cannot
    // be read on: the rest is then for a single reader.
    Cut next(QByteArray &document);

private:
    ImportFileBlocks(const QString &path, qsizetype blockSize);
    bool readHead(qint64 rootEnd, const QString &rootName);
    // Where the last line of m_body that starts with a record's start tag starts; 0 when none.
    qsizetype lastCut() const;

    QFile m_file;
    qsizetype m_blockSize;
    QByteArray m_head;       // prolog and the root's start tag
    QByteArray m_tail;       // the root's end tag
    QByteArray m_cutMark;    // a line end and the start of a record's start tag
    QByteArray m_body;       // read and not yet handed out
    bool m_atEnd = false;
};
