// A record of the archive-import file, as its elements set it: every node below the root is one
// record, whatever its name, and a field is an element of a record with one of the known names.
#pragma once
#include "contacts/store/cContactBatch.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <array>
#include <exception>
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

class ImportRecordParser
{
public:
    // Whether the token xml stands on, directly below the root or a record, is a node of the
    // document: the line ends between elements are none.
    static bool IsNode(const QXmlStreamReader &xml);
    // Reads what is left of the file; false when it turns out not well-formed.
    static bool ReadToEnd(QXmlStreamReader &xml);

    // The record xml stands on into record, whose buffers keep their room; the reader stops on
    // its end. False when the file turns out not well-formed.
    bool read(QXmlStreamReader &xml, ImportRecord &record);

private:
    bool readElementUtf8(QXmlStreamReader &xml, QByteArray &out);

    QStringEncoder m_utf8{QStringEncoder::Utf8};
    QByteArray m_other;   // the text of an element that is no text column
    size_t m_lastField = 0;
};
