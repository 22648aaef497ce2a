#include "transfer/ArchiveImport.h"

#include "common/DateText.h"
#include "common/NumberText.h"
#include "contacts/store/cContact.h"
#include "platform/AppExit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/OtherArchive.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "transfer/ArchiveImportWriter.h"
#include "transfer/ProgressPump.h"

#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlQuery>
#include <exception>

namespace {

// Contacts whose source has a row; a profession without a row (0 is "none") keeps the contact.
const char kContactFrom[] =
    " FROM tab_contactSource INNER JOIN tab_contact"
    " ON tab_contactSource.contactSourceID = tab_contact.contactSourceID"
    " LEFT JOIN tab_profession ON tab_contact.professionID = tab_profession.professionID";

// The bytes gathered before they are handed to the file.
constexpr qsizetype kWriteBytes = 1024 * 1024;

// Elements 3 to 15 of a record, in the file's order.
constexpr QLatin1String kTextElements[] = {
    QLatin1String("lastName"), QLatin1String("firstName"), QLatin1String("company"), QLatin1String("address"),
    QLatin1String("zipCode"),  QLatin1String("city"),      QLatin1String("province"), QLatin1String("country"),
    QLatin1String("phone"),    QLatin1String("fax"),       QLatin1String("mobile"),   QLatin1String("email"),
    QLatin1String("note")};

void Report(const char *procedure)
{
    ReportError(QLatin1String(procedure), CurrentErrorDescription(std::current_exception()));
}

// The contact as the user knows it: last and first name, or else the company, without the
// characters the file cannot hold. The columns follow kTextElements from firstText on.
QString ContactName(const ArchiveStatement &q, int firstText)
{
    QString name = QString(q.value(firstText).toString() + QLatin1Char(' ') + q.value(firstText + 1).toString()).trimmed();
    if (name.isEmpty())
        name = q.value(firstText + 2).toString().trimmed();
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF; });
    return name;
}

bool IsYes(const QVariant &value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

} // namespace

void ArchiveImport::StartProgress(const QPointer<QProgressBar> &bar, int max)
{
    if (!bar)
        return;
    bar->setRange(0, std::max(max, 0));
    bar->setValue(0);
}

void ArchiveImport::SetProgress(const QPointer<QProgressBar> &bar, int value)
{
    if (bar)
        bar->setValue(value);
}

QString ArchiveImport::ImportFilePath()
{
    return ProgramFile(QStringLiteral("quorvantaImport.XML"));
}

bool ArchiveImport::GetProductList()
{
    astrProductList.clear();
    m_productIds.clear();
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral(" SELECT  * FROM tab_product "));
        while (q.next()) {
            const QString name = q.value(QStringLiteral("name")).toString();
            const QString id = QString::number(q.value(QStringLiteral("productID")).toLongLong());
            astrProductList << name + QLatin1Char('|') + id;
            // The first product of a name is the one the name matches.
            const QString key = name.toUpper();
            if (!m_productIds.contains(key))
                m_productIds.insert(key, id);
        }
        return true;
    } catch (...) {
        Report("GetProductList");
        return false;
    }
}

void ArchiveImport::LoadWorkingProfessions()
{
    m_professionIds.clear();
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT professionID, description FROM tab_profession ORDER BY professionID DESC"));
    // Read backwards so the lowest id of a description is the one kept.
    while (q.next())
        m_professionIds.insert(q.value(1).toString().toUpper(), q.value(0).toLongLong());
}

QByteArray ArchiveImport::GetContactProductsXML(ProductLinks &links, qint64 contactID)
{
    // Both readings go in contact order: links of contacts that are not read are passed over.
    while (links.has && links.contactID < contactID)
        links.advance();
    QByteArray result;
    for (; links.has && links.contactID == contactID; links.advance())
        result += ProductLine(links.statement.textUtf8(1));
    return result;
}

const QByteArray &ArchiveImport::ProductLine(QByteArrayView utf8Name)
{
    // A few names stand for many thousand links: each is looked up once.
    const auto known = m_productLines.constFind(QByteArray::fromRawData(utf8Name.data(), utf8Name.size()));
    if (known != m_productLines.constEnd())
        return *known;
    const QString productName = QString::fromUtf8(utf8Name);
    QByteArray line;
    const auto match = m_productIds.constFind(productName.toUpper());
    if (match != m_productIds.constEnd()) {
        line = "<product>" + match->toLatin1() + "</product>\r\n";
    } else {
        const QString trimmed = productName.trimmed();
        if (!trimmed.isEmpty() && !m_missing.contains(trimmed)) {
            m_missing.insert(trimmed);
            astrMissingProducts << trimmed;
        }
    }
    return *m_productLines.insert(QByteArray(utf8Name.data(), utf8Name.size()), line);
}

qint64 ArchiveImport::WorkingProfessionID(const ArchiveStatement &q, int column)
{
    if (q.isNull(column))
        return 0;
    if (!q.isText(column))
        return m_professionIds.value(q.value(column).toString().toUpper(), 0);
    const QByteArrayView utf8 = q.textUtf8(column);
    const auto known = m_professionByName.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (known != m_professionByName.constEnd())
        return *known;
    const qint64 id = m_professionIds.value(QString::fromUtf8(utf8).toUpper(), 0);
    m_professionByName.insert(QByteArray(utf8.data(), utf8.size()), id);
    return id;
}

void ArchiveImport::AppendModified(ArchiveImportWriter &out, const ArchiveStatement &q, int column)
{
    static const QLatin1String tag("lastModified");
    // The stored form "YYYY-MM-DD HH:MM:SS" with a valid day and time: the day's text is made
    // once per day, the time is written as it is stored. Anything else takes the general way.
    const QByteArrayView text = q.isText(column) ? q.textUtf8(column) : QByteArrayView();
    const auto number = [&text](int at, int digits) {
        int value = 0;
        for (int i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':'
        && number(0, 4) >= 0 && QDate(number(0, 4), number(5, 2), number(8, 2)).isValid()
        && QTime(number(11, 2), number(14, 2), number(17, 2)).isValid()) {
        const int day = number(0, 4) * 10000 + number(5, 2) * 100 + number(8, 2);
        auto known = m_modifiedDays.constFind(day);
        if (known == m_modifiedDays.constEnd()) {
            const QString midnight = DateText::GeneralFromStored(
                QString(QString::fromLatin1(text.first(10)) + QStringLiteral(" 00:00:00")));
            // The day's text and its blank; empty when the general way writes midnight otherwise.
            known = m_modifiedDays.insert(day, midnight.endsWith(QLatin1String(" 00:00:00")) ? midnight.chopped(8).toUtf8()
                                                                                               : QByteArray());
        }
        if (!known->isEmpty()) {
            m_modifiedText.truncate(0);
            m_modifiedText += *known;
            m_modifiedText += text.sliced(11);
            out.element(tag, QByteArrayView(m_modifiedText));
            return;
        }
    }
    out.element(tag, DateText::GeneralFromStored(q.value(column)));
}

void ArchiveImport::ProductLinks::advance()
{
    has = statement.next();
    if (has)
        contactID = statement.value(0).toLongLong();
}

qint32 ArchiveImport::XMLExport()
{
    WaitCursor wait;
    blnFileWritten = false;
    strFileError.clear();
    blnStop = false;
    lngContactCount = 0;
    droppedCharacters.clear();
    m_missing.clear();
    m_productLines.clear();
    m_professionByName.clear();
    m_modifiedDays.clear();
    for (qsizetype i = 1; i < astrMissingProducts.size(); ++i)
        m_missing.insert(astrMissingProducts.at(i));
    // Whatever way the reading ends, a file not put in place goes.
    const auto discard = qScopeGuard([this] { DiscardXML(); });
    DiscardXML();
    m_fileFailed = false;
    m_fileError.clear();
    try {
        LoadWorkingProfessions();
        strXML.clear();
        strXML.reserve(kWriteBytes + kWriteBytes / 4);
        ArchiveImportWriter out(strXML);
        out.raw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaImport.xsl\"?><contacts>\r\n");
        {
            OtherArchive other(strImportConnectionString);
            // The same contacts as the reading below counts, through the index on the source
            // when the archive has it: the profession's join neither adds nor drops a row.
            QSqlQuery count = other.query(QStringLiteral(
                "SELECT COUNT(*) FROM tab_contact WHERE contactSourceID IN (SELECT contactSourceID FROM tab_contactSource)"));
            const int total = count.next() ? count.value(0).toInt() : 0;
            count.finish();
            StartProgress(ProgressBarStep3, total);

            // Every interest row at once, in the order of the contacts below; the rows of one
            // contact in the order they were stored.
            ProductLinks links{ArchiveStatement(
                other.db(),
                QStringLiteral("SELECT tab_contactProducts.contactID, tab_product.name AS productName"
                               " FROM tab_contactProducts INNER JOIN tab_product ON tab_contactProducts.productID = tab_product.productID"
                               " ORDER BY tab_contactProducts.contactID, tab_contactProducts.rowid"))};
            links.advance();
            QStringList columns{QStringLiteral("tab_contact.contactID"), QStringLiteral("tab_contactSource.name AS contactSource"),
                                QStringLiteral("tab_profession.description AS profession")};
            for (const QLatin1String tag : kTextElements)
                columns << QStringLiteral("tab_contact.") + tag;
            columns << QStringLiteral("tab_contact.privacy") << QStringLiteral("tab_contact.customer")
                    << QStringLiteral("tab_contact.lastModified");
            ArchiveStatement q(other.db(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                               + QLatin1String(kContactFrom) + QStringLiteral(" ORDER BY tab_contact.contactID"));
            const int firstText = 3;
            const int privacy = firstText + int(std::size(kTextElements));
            // A text column as the element's value: numbers as the driver writes them.
            const auto appendColumn = [&](QLatin1String tag, int column) {
                if (q.isText(column))
                    out.element(tag, q.textUtf8(column));
                else
                    out.element(tag, q.value(column).toString());
            };
            ProgressPump pump;
            while (q.next()) {
                ++lngContactCount;
                out.raw("<contact>\r\n");
                // A source without a name gives an empty element rather than stopping the reading.
                appendColumn(QLatin1String("contactSource"), 1);
                // The working archive's profession of the same description: ids differ between archives.
                out.element(QLatin1String("profession"), WorkingProfessionID(q, 2));
                for (int i = 0; i < int(std::size(kTextElements)); ++i) {
                    appendColumn(kTextElements[i], firstText + i);
                    if (out.dropped().isEmpty() && !out.notUtf8())
                        continue;
                    // Only the fields the warning names need the contact's name.
                    const qint64 id = q.value(0).toLongLong();
                    const QString name = droppedCharacters.namesMore() ? ContactName(q, firstText) : QString();
                    droppedCharacters.add(id, name, kTextElements[i], out.dropped());
                    if (out.notUtf8())
                        droppedCharacters.addNotUtf8(id, name, kTextElements[i]);
                }
                out.element(QLatin1String("privacy"), QByteArrayView(IsYes(q.value(privacy)) ? "1" : "0"));
                out.element(QLatin1String("customer"), QByteArrayView(IsYes(q.value(privacy + 1)) ? "1" : "0"));
                out.raw(GetContactProductsXML(links, q.value(0).toLongLong()));
                AppendModified(out, q, privacy + 2);
                out.raw("</contact>\r\n");
                // The file is written as the reading goes, through a buffer that stays small.
                if (out.size() >= kWriteBytes) {
                    out.finish();
                    WriteXML();
                    out.clear();
                }
                // The count of the bar and the window's events at a pace that leaves the time to
                // the reading.
                if (pump.due(lngContactCount, total)) {
                    SetProgress(ProgressBarStep3, lngContactCount);
                    pump.run(lngContactCount);
                }
                if (blnStop || IsApplicationEnding()) {
                    // The wizard went: nothing of this reading is written.
                    lngContactCount = 0;
                    return 0;
                }
            }
        }
        out.raw("</contacts>");
        out.finish();
        SetProgress(ProgressBarStep3, lngContactCount);
        if (lngContactCount > 0)
            blnFileWritten = PersistXML(strXML);
        return lngContactCount;
    } catch (...) {
        wait.release();
        lngContactCount = 0;
        DiscardXML();
        Report("XMLExport");
        return 0;
    }
}

void ArchiveImport::WriteXML()
{
    if (!m_fileFailed && !strXML.isEmpty()) {
        // Written aside and put in place at once, so a failed write leaves the earlier file whole;
        // a write that fails says why when the file is put in place.
        try {
            if (!m_file)
                m_file = std::make_unique<FileWrite>(ImportFilePath());
            m_file->write(strXML);
        } catch (const QvError &e) {
            m_fileFailed = true;
            m_fileError = e.description();
            DiscardXML();
        }
    }
    strXML.truncate(0);
}

void ArchiveImport::DiscardXML()
{
    m_file.reset();
}

bool ArchiveImport::PersistXML(const QByteArray &text)
{
    if (&text != &strXML)
        strXML = text;
    strXML += "\r\n";
    WriteXML();
    QString why = m_fileError;
    if (!m_fileFailed && m_file) {
        try {
            m_file->commit();
            m_file.reset();
            return true;
        } catch (const QvError &e) {
            why = e.description();
        }
    }
    DiscardXML();
    m_fileFailed = false;
    m_fileError.clear();
    strFileError = why;
    ReportError(QStringLiteral("PersistXML"), why);
    return false;
}

qint64 ArchiveImport::AddContactSource(const QString &name)
{
    try {
        ArchiveConnection cn;
        return ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES (?, ?)"),
                             {name, QString(QStringLiteral("Importazione del ") + DateText::General(QDateTime::currentDateTime()))});
    } catch (...) {
        Report("AddContactSource");
        return 0;
    }
}
