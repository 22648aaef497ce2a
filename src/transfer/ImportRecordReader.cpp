#include "transfer/ImportRecordReader.h"

#include "transfer/ImportFileBlocks.h"

#include <QBuffer>
#include <QThread>
#include <algorithm>

namespace {

// Records the single reader hands over at once, and batches that may wait in its queue: enough
// for it to run ahead of the inserts, little enough to keep memory flat.
constexpr size_t kBatchSize = 256;
constexpr size_t kQueued = 4;

// Parsing threads: the main thread keeps a processor for the inserts.
size_t Parsers()
{
    return size_t(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

} // namespace

ImportRecordReader::ImportRecordReader(QXmlStreamReader &xml, qsizetype blockSize)
    : m_xml(xml), m_namespaces(xml.namespaceProcessing()), m_blocks(ImportFileBlocks::Open(xml, blockSize))
{
    try {
        if (!m_blocks) {
            m_single = true;
            m_threads.emplace_back(&ImportRecordReader::readOn, this, 0);
            return;
        }
        for (size_t i = Parsers(); i > 0; --i)
            m_threads.emplace_back(&ImportRecordReader::parseBlocks, this);
    } catch (...) {
        // Threads the system refused: those started end before the failure goes on.
        stop();
        throw;
    }
}

ImportRecordReader::~ImportRecordReader()
{
    stop();
}

void ImportRecordReader::fail()
{
    {
        std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_done = true;
        if (!m_blockCount)
            m_blockCount = m_nextCut;
    }
    m_changed.notify_all();
}

// One parsing thread: it cuts the next block while holding the lock, so blocks come in the
// file's order, and parses it without.
void ImportRecordReader::parseBlocks()
{
    try {
        ImportRecordParser parser;
        QByteArray document;
        const size_t ahead = 2 * Parsers();
        for (;;) {
            size_t index = 0;
            Batch batch;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || m_blockCount || m_nextCut < m_nextOut + ahead; });
                if (m_stop || m_blockCount)
                    return;
                index = m_nextCut++;
                const ImportFileBlocks::Cut cut = m_blocks->next(document);
                if (cut != ImportFileBlocks::Cut::Block) {
                    m_blockCount = cut == ImportFileBlocks::Cut::End ? index : index + 1;
                    if (cut == ImportFileBlocks::Cut::Refused)
                        m_parsed.emplace(index, std::nullopt);
                    lock.unlock();
                    m_changed.notify_all();
                    return;
                }
                batch = takeFree();
            }
            const bool standsAlone = parseBlock(document, batch, parser);
            {
                std::lock_guard lock(m_mutex);
                if (standsAlone) {
                    m_parsed.emplace(index, std::move(batch));
                } else {
                    m_parsed.emplace(index, std::nullopt);
                    m_free.push_back(std::move(batch));
                }
            }
            m_changed.notify_all();
        }
    } catch (...) {
        fail();
    }
}

// The records of a block into batch; false when the block holds more than records below its
// root, or is not well-formed on its own.
bool ImportRecordReader::parseBlock(QByteArray &document, Batch &batch, ImportRecordParser &parser) const
{
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&buffer);
    xml.setNamespaceProcessing(m_namespaces);
    batch.m_size = 0;
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (!ImportRecordParser::IsNode(xml))
            continue;
        // Other nodes below the root are left to the single reader, which counts them as it does.
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            return false;
        if (batch.m_size == batch.m_records.size())
            batch.m_records.emplace_back();
        if (!parser.read(xml, batch.m_records[batch.m_size++]))
            return false;
    }
    return !xml.hasError() && ImportRecordParser::ReadToEnd(xml);
}

// The single reader, from the file's first record after the skip ones on.
void ImportRecordReader::readOn(qint64 skip)
{
    try {
        ImportRecordParser parser;
        Batch batch;
        {
            std::lock_guard lock(m_mutex);
            batch = takeFree();
        }
        // The records handed over already, all of them elements, are passed over.
        bool rootOpen = true;
        for (qint64 passed = 0; passed < skip && !m_xml.hasError();) {
            if (m_xml.readNext() == QXmlStreamReader::EndElement) {
                rootOpen = false;
                break;
            }
            if (!ImportRecordParser::IsNode(m_xml))
                continue;
            if (m_xml.tokenType() == QXmlStreamReader::StartElement)
                m_xml.skipCurrentElement();
            ++passed;
        }
        // Every node below the root is one record, whatever its name.
        while (rootOpen && m_xml.readNext() != QXmlStreamReader::EndElement && !m_xml.hasError()) {
            if (!ImportRecordParser::IsNode(m_xml))
                continue;
            if (batch.m_size == batch.m_records.size())
                batch.m_records.emplace_back();
            if (!parser.read(m_xml, batch.m_records[batch.m_size]))
                break;
            if (++batch.m_size == kBatchSize) {
                if (!push(std::move(batch)))
                    return;
                std::lock_guard lock(m_mutex);
                batch = takeFree();
            }
        }
        const bool wellFormed = !m_xml.hasError() && ReadToEnd(m_xml);
        if (batch.m_size > 0 && !push(std::move(batch)))
            return;
        std::lock_guard lock(m_mutex);
        m_wellFormed = wellFormed;
        m_done = true;
    } catch (...) {
        fail();
        return;
    }
    m_changed.notify_all();
}

bool ImportRecordReader::push(Batch &&batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stop || m_full.size() < kQueued; });
    if (m_stop)
        return false;
    m_full.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

ImportRecordReader::Batch ImportRecordReader::takeFree()
{
    if (m_free.empty())
        return Batch();
    Batch batch = std::move(m_free.back());
    m_free.pop_back();
    batch.m_size = 0;
    return batch;
}

// The next parsed block in batch. False when there is none: the blocks are over, a thread
// failed, or the block does not stand on its own and the single reader now goes on from it.
bool ImportRecordReader::nextBlock(std::unique_lock<std::mutex> &lock, Batch &batch)
{
    m_changed.wait(lock, [this] {
        return m_failure || m_parsed.count(m_nextOut) || (m_blockCount && m_nextOut >= *m_blockCount);
    });
    const auto parsed = m_parsed.find(m_nextOut);
    if (!m_failure && parsed != m_parsed.end() && parsed->second) {
        batch = std::move(*parsed->second);
        m_parsed.erase(parsed);
        ++m_nextOut;
        m_handedOut += qint64(batch.m_size);
        lock.unlock();
        m_changed.notify_all();
        return true;
    }
    const bool allRead = !m_failure && parsed == m_parsed.end();
    lock.unlock();
    stop();
    lock.lock();
    m_parsed.clear();
    if (allRead) {
        m_wellFormed = true;
        m_done = true;
    } else if (!m_failure) {
        m_stop = false;
        m_single = true;
        m_threads.emplace_back(&ImportRecordReader::readOn, this, m_handedOut);
    }
    return false;
}

bool ImportRecordReader::next(Batch &batch)
{
    {
        std::unique_lock lock(m_mutex);
        if (!batch.m_records.empty()) {
            batch.m_size = 0;
            m_free.push_back(std::move(batch));
        }
        batch = Batch();
        if (!m_single && nextBlock(lock, batch))
            return true;
        m_changed.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (!m_full.empty()) {
            batch = std::move(m_full.front());
            m_full.pop_front();
            lock.unlock();
            m_changed.notify_all();
            return true;
        }
    }
    stop();
    return false;
}

void ImportRecordReader::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread &thread : m_threads)
        if (thread.joinable())
            thread.join();
    m_threads.clear();
}

bool ImportRecordReader::wellFormed()
{
    stop();
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_wellFormed;
}
