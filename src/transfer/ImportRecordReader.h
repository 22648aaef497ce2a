// The records of the archive-import file read in a thread of their own while the caller stores
// the ones read before: the parser's time then overlaps the inserts. Records come in batches
// through a short queue, so memory stays flat however far the reading runs ahead.
//
//     ImportRecordReader reader(xml);        // xml stands on the root's start tag
//     ImportRecordReader::Batch batch;
//     while (reader.next(batch))
//         for (const ImportRecord &r : batch.records())  ... store r ...
//     if (!reader.wellFormed()) ... xml.errorString() ...
//
// xml is the thread's from the constructor until next() answers false, stop() returns or the
// reader is destroyed; each of them ends the thread.
#pragma once
#include "contacts/store/cContactBatch.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// One node below the root: what its elements set.
struct ImportRecord {
    std::array<QByteArray, cContactBatch::TextColumnCount> texts;   // UTF-8, empty when not set
    std::vector<qint64> products;
    qint64 profession = 0;
    std::exception_ptr error;   // a profession that is no number: the import stops on it
    bool source = false;
    bool privacy = false;
    bool customer = false;
};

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

    explicit ImportRecordReader(QXmlStreamReader &xml);
    ImportRecordReader(const ImportRecordReader &) = delete;
    ImportRecordReader &operator=(const ImportRecordReader &) = delete;
    ~ImportRecordReader();

    // The next records in batch, whose old ones are given back; waits for them. False once the
    // records are over, the file read to its end and the thread ended.
    bool next(Batch &batch);
    // Ends the reading where it is and waits for the thread.
    void stop();
    // After next() answered false: whether the file was well-formed to its end. Throws what
    // failed in the thread.
    bool wellFormed();

    // Reads what is left of the file; false when it turns out not well-formed.
    static bool ReadToEnd(QXmlStreamReader &xml);

private:
    void run();
    bool push(Batch &&batch);
    Batch takeFree();

    QXmlStreamReader &m_xml;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_full;
    std::vector<Batch> m_free;
    bool m_stop = false;
    bool m_done = false;
    bool m_wellFormed = false;
    std::exception_ptr m_failure;
    std::thread m_thread;   // last: starts once the members above exist
};
