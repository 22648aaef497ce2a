#include "transfer/ImportFileBlocks.h"

#include <QStringView>
#include <algorithm>

namespace {

// A block that finds no cut within this many block sizes is not cut: a file written without
// line ends is read by a single reader rather than held whole in memory.
constexpr qsizetype kMostBlocksWithoutCut = 16;
// Enough of the file to find the first record's name in, whatever the block size.
constexpr qsizetype kLeastFirstRead = 4096;

// Encodings in which every character below 128 is that byte and no byte of another character
// is: a line end followed by '<' is then always one.
bool CutsSafely(QStringView encoding)
{
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0
        || encoding.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0
        || encoding.compare(u"US-ASCII", Qt::CaseInsensitive) == 0;
}

bool EndsName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

ImportFileBlocks::ImportFileBlocks(const QString &path, qsizetype blockSize)
    : m_file(path), m_blockSize(std::max<qsizetype>(blockSize, 1))
{
}

std::unique_ptr<ImportFileBlocks> ImportFileBlocks::Open(const QXmlStreamReader &xml, qsizetype blockSize)
{
    const auto *file = qobject_cast<const QFile *>(xml.device());
    if (!file || xml.tokenType() != QXmlStreamReader::StartElement)
        return nullptr;
    std::unique_ptr<ImportFileBlocks> blocks(new ImportFileBlocks(file->fileName(), blockSize));
    if (!blocks->m_file.open(QIODevice::ReadOnly) || !blocks->readHead(xml.characterOffset(), xml.qualifiedName().toString()))
        return nullptr;
    return blocks;
}

bool ImportFileBlocks::readHead(qint64 rootEnd, const QString &rootName)
{
    // The reader counts characters: they are bytes while the head is plain ASCII.
    m_head = m_file.read(rootEnd);
    if (m_head.size() != rootEnd || !m_head.endsWith('>')
        || !std::all_of(m_head.begin(), m_head.end(), [](char c) { return c != 0 && uchar(c) < 0x80; })
        || m_head.contains("<!DOCTYPE"))
        return false;
    m_tail = "</" + rootName.toUtf8() + '>';
    QXmlStreamReader prolog(m_head + m_tail);
    if (prolog.readNext() != QXmlStreamReader::StartDocument || !CutsSafely(prolog.documentEncoding()))
        return false;
    while (!prolog.atEnd())
        prolog.readNext();
    if (prolog.hasError())
        return false;
    // The first record's name marks the cuts; a file whose first node is no element is not cut.
    m_body = m_file.read(std::max<qsizetype>(m_blockSize, kLeastFirstRead));
    m_atEnd = m_file.atEnd();
    const qsizetype open = m_body.indexOf('<');
    if (open < 0 || !QByteArrayView(m_body).first(open).trimmed().isEmpty())
        return false;
    qsizetype end = open + 1;
    while (end < m_body.size() && !EndsName(m_body.at(end)))
        ++end;
    const QByteArray name = m_body.mid(open + 1, end - open - 1);
    if (name.isEmpty() || end == m_body.size() || name.front() == '!' || name.front() == '?' || name.front() == '/')
        return false;
    m_cutMark = "\n<" + name;
    return true;
}

qsizetype ImportFileBlocks::lastCut() const
{
    for (qsizetype at = m_body.lastIndexOf(m_cutMark); at >= 0; at = m_body.lastIndexOf(m_cutMark, at - 1)) {
        const qsizetype after = at + m_cutMark.size();
        if (after < m_body.size() && EndsName(m_body.at(after)))
            return at + 1;
        if (at == 0)
            break;
    }
    return 0;
}

ImportFileBlocks::Cut ImportFileBlocks::next(QByteArray &document)
{
    if (m_body.isEmpty() && m_atEnd)
        return Cut::End;
    qsizetype cut = 0;
    while (!m_atEnd) {
        if (m_body.size() >= m_blockSize && (cut = lastCut()) > 0)
            break;
        if (m_body.size() > m_blockSize * kMostBlocksWithoutCut)
            return Cut::Refused;
        const QByteArray more = m_file.read(m_blockSize);
        if (more.isEmpty())
            return Cut::Refused;
        m_body += more;
        m_atEnd = m_file.atEnd();
    }
    document.resize(0);
    document += m_head;
    if (m_atEnd && cut == 0) {
        // The last block ends with the file.
        document += m_body;
        m_body.clear();
        return Cut::Block;
    }
    document += QByteArrayView(m_body).first(cut);
    document += m_tail;
    m_body.remove(0, cut);
    return Cut::Block;
}
