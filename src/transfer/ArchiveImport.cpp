#include "transfer/ArchiveImport.h"

#include "common/DateText.h"
#include "common/NumberText.h"
#include "contacts/store/cContact.h"
#include "platform/AppExit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/OtherArchive.h"
#include "platform/ProgramDir.h"
#include "platform/UiHelpers.h"
#include "transfer/ImportXml.h"
#include "transfer/ProgressPump.h"

#include <QFile>
#include <QProgressBar>
#include <QSaveFile>
#include <QSqlQuery>
#include <exception>

using ImportXml::AppendElement;

namespace {

// Contacts whose source has a row; a profession without a row (0 is "none") keeps the contact.
const char kContactFrom[] =
    " FROM tab_contactSource INNER JOIN tab_contact"
    " ON tab_contactSource.contactSourceID = tab_contact.contactSourceID"
    " LEFT JOIN tab_profession ON tab_contact.professionID = tab_profession.professionID";

// Elements 3 to 15 of a record, in the file's order.
const char *const kTextElements[] = {"lastName", "firstName", "company", "address", "zipCode",
                                     "city",     "province",  "country", "phone",   "fax",
                                     "mobile",   "email",     "note"};

void Report(const char *procedure)
{
    ReportError(QLatin1String(procedure), CurrentErrorDescription(std::current_exception()));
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
    for (; links.has && links.contactID == contactID; links.advance()) {
        const QString productName = QString::fromUtf8(links.statement.textUtf8(1));
        const auto match = m_productIds.constFind(productName.toUpper());
        if (match != m_productIds.constEnd()) {
            result += "<product>" + match->toLatin1() + "</product>\r\n";
            continue;
        }
        const QString trimmed = productName.trimmed();
        if (trimmed.isEmpty() || m_missing.contains(trimmed))
            continue;
        m_missing.insert(trimmed);
        astrMissingProducts << trimmed;
    }
    return result;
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
    blnStop = false;
    lngContactCount = 0;
    m_missing.clear();
    for (qsizetype i = 1; i < astrMissingProducts.size(); ++i)
        m_missing.insert(astrMissingProducts.at(i));
    try {
        LoadWorkingProfessions();
        strXML = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                 "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaImport.xsl\"?><contacts>\r\n";
        {
            OtherArchive other(strImportConnectionString);
            QSqlQuery count = other.query(QStringLiteral("SELECT COUNT(*)") + QLatin1String(kContactFrom));
            const int total = count.next() ? count.value(0).toInt() : 0;
            count.finish();
            StartProgress(ProgressBarStep3, total);
            strXML.reserve(strXML.size() + qsizetype(total) * 640);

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
            for (const char *tag : kTextElements)
                columns << QStringLiteral("tab_contact.") + QLatin1String(tag);
            columns << QStringLiteral("tab_contact.privacy") << QStringLiteral("tab_contact.customer")
                    << QStringLiteral("tab_contact.lastModified");
            ArchiveStatement q(other.db(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                               + QLatin1String(kContactFrom) + QStringLiteral(" ORDER BY tab_contact.contactID"));
            const int firstText = 3;
            const int privacy = firstText + int(std::size(kTextElements));
            // A text column as the element's value: numbers as the driver writes them.
            const auto appendColumn = [&](QLatin1String tag, int column) {
                if (q.isText(column))
                    AppendElement(strXML, tag, q.textUtf8(column));
                else
                    AppendElement(strXML, tag, q.value(column).toString());
            };
            ProgressPump pump;
            while (q.next()) {
                ++lngContactCount;
                strXML += "<contact>\r\n";
                // A source without a name gives an empty element rather than stopping the reading.
                appendColumn(QLatin1String("contactSource"), 1);
                // The working archive's profession of the same description: ids differ between archives.
                const qint64 professionID =
                    q.isNull(2) ? 0 : m_professionIds.value(q.value(2).toString().toUpper(), 0);
                AppendElement(strXML, QLatin1String("profession"), QByteArrayView(QByteArray::number(professionID)));
                for (int i = 0; i < int(std::size(kTextElements)); ++i)
                    appendColumn(QLatin1String(kTextElements[i]), firstText + i);
                AppendElement(strXML, QLatin1String("privacy"), QByteArrayView(IsYes(q.value(privacy)) ? "1" : "0"));
                AppendElement(strXML, QLatin1String("customer"), QByteArrayView(IsYes(q.value(privacy + 1)) ? "1" : "0"));
                strXML += GetContactProductsXML(links, q.value(0).toLongLong());
                AppendElement(strXML, QLatin1String("lastModified"), DateText::GeneralFromStored(q.value(privacy + 2)));
                strXML += "</contact>\r\n";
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
        SetProgress(ProgressBarStep3, lngContactCount);
        strXML += "</contacts>";
        if (lngContactCount > 0)
            blnFileWritten = PersistXML(strXML);
        return lngContactCount;
    } catch (...) {
        wait.release();
        lngContactCount = 0;
        Report("XMLExport");
        return 0;
    }
}

bool ArchiveImport::PersistXML(const QByteArray &text)
{
    // Written aside and put in place at once, so a failed write leaves the earlier file whole.
    QSaveFile file(ImportFilePath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.write("\r\n", 2) == 2
        && file.commit())
        return true;
    const QString why = file.errorString();
    file.cancelWriting();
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
