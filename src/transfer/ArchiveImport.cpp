#include "transfer/ArchiveImport.h"

#include "common/DateText.h"
#include "common/NumberText.h"
#include "contacts/store/cContact.h"
#include "platform/AppExit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/OtherArchive.h"
#include "platform/ProgramDir.h"
#include "platform/UiHelpers.h"
#include "transfer/ImportXml.h"

#include <QDomDocument>
#include <QFile>
#include <QProgressBar>
#include <QSaveFile>
#include <QSqlQuery>
#include <cmath>
#include <exception>

using ImportXml::XmlElement;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

void SetProgress(const QPointer<QProgressBar> &bar, int value)
{
    if (bar)
        bar->setValue(value);
}

void StartProgress(const QPointer<QProgressBar> &bar, int max)
{
    if (!bar)
        return;
    bar->setRange(0, std::max(max, 0));
    bar->setValue(0);
}

bool IsYes(const QVariant &value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

// A profession's text as a whole number, as the conversion of the other fields' texts would
// refuse a text that is no number.
qint64 ToLong(const QString &text)
{
    const std::optional<double> number = NumberText::Parse(text);
    if (!number)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    const double rounded = std::nearbyint(*number);   // halves to even
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw QvError(QStringLiteral("Overflow"), 6);
    return qint64(rounded);
}

// The 1-based line of the file, without its line end, for the parse-error box.
QString SourceLine(const QByteArray &bytes, int line)
{
    if (line < 1)
        return QString();
    const QList<QByteArray> lines = bytes.split('\n');
    if (line > lines.size())
        return QString();
    QByteArray text = lines.at(line - 1);
    if (text.endsWith('\r'))
        text.chop(1);
    return QString::fromLatin1(text);
}

} // namespace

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

QString ArchiveImport::GetContactProductsXML(QSqlQuery &productQuery, qint64 contactID)
{
    OtherArchive::exec(productQuery, {contactID});
    QString result;
    while (productQuery.next()) {
        const QString productName = productQuery.value(1).toString();
        const auto match = m_productIds.constFind(productName.toUpper());
        if (match != m_productIds.constEnd()) {
            result += QLatin1String("<product>") + *match + QLatin1String("</product>") + kCrLf;
            continue;
        }
        const QString trimmed = productName.trimmed();
        if (trimmed.isEmpty() || m_missing.contains(trimmed))
            continue;
        m_missing.insert(trimmed);
        astrMissingProducts << trimmed;
    }
    productQuery.finish();
    return result;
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
        strXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaImport.xsl\"?><contacts>\r\n");
        {
            OtherArchive other(strImportConnectionString);
            QSqlQuery count = other.query(QStringLiteral("SELECT COUNT(*)") + QLatin1String(kContactFrom));
            const int total = count.next() ? count.value(0).toInt() : 0;
            count.finish();
            StartProgress(ProgressBarStep3, total);
            strXML.reserve(strXML.size() + qsizetype(total) * 600);

            QSqlQuery products = other.prepare(
                QStringLiteral(" SELECT  tab_product.productID,  tab_product.name as productName "
                               " FROM tab_contactProducts INNER JOIN tab_product ON tab_contactProducts.productID = tab_product.productID "
                               " WHERE contactID = ?"));
            QStringList columns{QStringLiteral("tab_contact.contactID"), QStringLiteral("tab_contactSource.name AS contactSource"),
                                QStringLiteral("tab_profession.description AS profession")};
            for (const char *tag : kTextElements)
                columns << QStringLiteral("tab_contact.") + QLatin1String(tag);
            columns << QStringLiteral("tab_contact.privacy") << QStringLiteral("tab_contact.customer")
                    << QStringLiteral("tab_contact.lastModified");
            QSqlQuery q = other.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QLatin1String(kContactFrom));
            const int firstText = 3;
            const int privacy = firstText + int(std::size(kTextElements));
            while (q.next()) {
                ++lngContactCount;
                strXML += QLatin1String("<contact>") + kCrLf;
                // A source without a name gives an empty element rather than stopping the reading.
                strXML += XmlElement(QStringLiteral("contactSource"), q.value(1).toString());
                // The working archive's profession of the same description: ids differ between archives.
                const QVariant profession = q.value(2);
                const qint64 professionID =
                    profession.isNull() ? 0 : m_professionIds.value(profession.toString().toUpper(), 0);
                strXML += XmlElement(QStringLiteral("profession"), QString::number(professionID));
                for (int i = 0; i < int(std::size(kTextElements)); ++i) {
                    const QVariant value = q.value(firstText + i);
                    const QString tag = QLatin1String(kTextElements[i]);
                    strXML += (value.isNull() || value.toString().isEmpty()) ? XmlElement(tag) : XmlElement(tag, value);
                }
                strXML += XmlElement(QStringLiteral("privacy"), IsYes(q.value(privacy)) ? QStringLiteral("1") : QStringLiteral("0"));
                strXML += XmlElement(QStringLiteral("customer"), IsYes(q.value(privacy + 1)) ? QStringLiteral("1") : QStringLiteral("0"));
                strXML += GetContactProductsXML(products, q.value(0).toLongLong());
                const QVariant modified = q.value(privacy + 2);
                strXML += modified.isNull() ? XmlElement(QStringLiteral("lastModified"))
                                            : XmlElement(QStringLiteral("lastModified"), DateText::GeneralFromStored(modified));
                strXML += QLatin1String("</contact>") + kCrLf;
                SetProgress(ProgressBarStep3, lngContactCount);
                DoEvents();
                if (blnStop || IsApplicationEnding()) {
                    // The wizard went: nothing of this reading is written.
                    lngContactCount = 0;
                    return 0;
                }
            }
        }
        strXML += QLatin1String("</contacts>");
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

bool ArchiveImport::PersistXML(const QString &text)
{
    // Written aside and put in place at once, so a failed write leaves the earlier file whole.
    QSaveFile file(ImportFilePath());
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = ImportXml::ToFileBytes(text + kCrLf);
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    const QString why = file.errorString();
    file.cancelWriting();
    ReportError(QStringLiteral("PersistXML"), why);
    return false;
}

bool ArchiveImport::LoadImportFile(QDomDocument &doc)
{
    QFile file(ImportFilePath());
    QString reason;
    int line = 0;
    int column = 0;
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        bytes = file.readAll();
        if (doc.setContent(bytes, &reason, &line, &column))
            return true;
    }
    MsgBox(reason + kCrLf + QString::number(line) + kCrLf + SourceLine(bytes, line), vbOKOnly);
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

bool ArchiveImport::ParseAndCreate(const QDomElement &root, ArchiveTransaction *tx)
{
    WaitCursor wait;
    StartProgress(ProgressBarStep4, lngContactCount);
    try {
        // Siblings, not a node list: a list's at() walks from its start every time.
        int position = 0;
        for (QDomNode record = root.firstChild(); !record.isNull(); record = record.nextSibling()) {
            cContact contact;
            SetProgress(ProgressBarStep4, ++position);
            for (QDomNode field = record.firstChild(); !field.isNull(); field = field.nextSibling()) {
                const QString name = field.nodeName();
                const QString text = field.toElement().text();
                if (name == QLatin1String("contactSource"))
                    contact.ContactSourceID = lngImportContactSourceID;
                else if (name == QLatin1String("profession"))
                    contact.ProfessionID = ToLong(text);
                else if (name == QLatin1String("firstName"))
                    contact.FirstName = text;
                else if (name == QLatin1String("lastName"))
                    contact.LastName = text;
                else if (name == QLatin1String("company"))
                    contact.Company = text;
                else if (name == QLatin1String("address"))
                    contact.Address = text;
                else if (name == QLatin1String("zipCode"))
                    contact.ZipCode = text;
                else if (name == QLatin1String("city"))
                    contact.City = text;
                else if (name == QLatin1String("province"))
                    contact.Province = text;
                else if (name == QLatin1String("country"))
                    contact.Country = text;
                else if (name == QLatin1String("phone"))
                    contact.Phone = text;
                else if (name == QLatin1String("fax"))
                    contact.Fax = text;
                else if (name == QLatin1String("mobile"))
                    contact.Mobile = text;
                else if (name == QLatin1String("email"))
                    contact.Email = text;
                else if (name == QLatin1String("note"))
                    contact.Note = text;
                else if (name == QLatin1String("privacy"))
                    contact.Privacy = text == QLatin1String("1");
                else if (name == QLatin1String("customer"))
                    contact.Customer = text == QLatin1String("1");
                else if (name == QLatin1String("product")) {
                    // Only whole numbers become product links; the file may come from anywhere.
                    bool ok = false;
                    const qint64 id = text.toLongLong(&ok);
                    if (ok)
                        contact.Products += QLatin1Char(',') + QString::number(id);
                }
            }
            if (!contact.Products.isEmpty())
                contact.Products.remove(0, 1);
            contact.Create(contact);
        }
        if (tx)
            tx->commit();
        wait.release();
        MsgBox(QStringLiteral("Importazione terminata!"), vbOKOnly);
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        QString description = CurrentErrorDescription(error);
        // The contacts created before the error stay.
        if (tx) {
            try {
                tx->commit();
            } catch (...) {
                description = CurrentErrorDescription(std::current_exception());
            }
        }
        wait.release();
        ReportError(QStringLiteral("ParseAndCreate"), description);
        return false;
    }
}
