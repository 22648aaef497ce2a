// The records of the archive-import file read in threads of their own while the caller stores
// the ones read before: the parser's time then overlaps the inserts. The file is cut into blocks
// parsed side by side (ImportFileBlocks), and handed over block by block in the file's order; a
// file that cannot be cut, or a block that does not stand on its own, is read on by a single
// reader through xml, which then also holds the error of a damaged file. Few blocks wait at any
// time, so memory stays flat however long the file.
//
//     ImportRecordReader reader(xml);        // xml stands on the root's start tag
//     ImportRecordReader::Batch batch;
//     while (reader.next(batch))
//         for (const ImportRecord &r : batch.records())  ... store r ...
//     if (!reader.wellFormed()) ... xml.errorString() ...
//
// xml is the threads' from the constructor until next() answers false, stop() returns or the
// reader is destroyed; each of them ends the threads.
#pragma once
#include "transfer/ImportRecordParser.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

class ImportFileBlocks;

class ImportRecordReader
{
public:
    // Records handed over at once; the buffers of a batch given back are used again.
    class Batch
    {
    public:
        std::span<const ImportRecord> records() const { return {m_records.data(), m_size}; }

    private:
        friend class ImportRecordReader;
        std::vector<ImportRecord> m_records;
        size_t m_size = 0;
    };

    // blockSize: the bytes of the file each parsing thread takes at a time.
    explicit ImportRecordReader(QXmlStreamReader &xml, qsizetype blockSize = 256 * 1024);
    ImportRecordReader(const ImportRecordReader &) = delete;
    ImportRecordReader &operator=(const ImportRecordReader &) = delete;
    ~ImportRecordReader();

    // The next records in batch, whose old ones are given back; waits for them. False once the
    // records are over, the file read to its end and the threads ended.
    bool next(Batch &batch);
    // Ends the reading where it is and waits for the threads.
    void stop();
    // After next() answered false: whether the file was well-formed to its end. Throws what
    // failed in a thread.
    bool wellFormed();

    // Reads what is left of the file; false when it turns out not well-formed.
    static bool ReadToEnd(QXmlStreamReader &xml) { return ImportRecordParser::ReadToEnd(xml); }

private:
    void parseBlocks();
    bool parseBlock(QByteArray &document, Batch &batch, ImportRecordParser &parser) const;
    bool nextBlock(std::unique_lock<std::mutex> &lock, Batch &batch);
    void readOn(qint64 skip);
    bool push(Batch &&batch);
    Batch takeFree();   // with m_mutex held
    void fail();

    QXmlStreamReader &m_xml;
    const bool m_namespaces;
    std::unique_ptr<ImportFileBlocks> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The blocks: parsed ones waiting by their number, an empty one for a block that did not
    // stand on its own; the next to cut, the next to hand over, and how many the file gave.
    std::map<size_t, std::optional<Batch>> m_parsed;
    size_t m_nextCut = 0;
    size_t m_nextOut = 0;
    std::optional<size_t> m_blockCount;
    qint64 m_handedOut = 0;
    // The single reader's batches.
    bool m_single = false;
    std::deque<Batch> m_full;
    std::vector<Batch> m_free;
    bool m_stop = false;
    bool m_done = false;
    bool m_wellFormed = false;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_threads;
};
