// The properties of clsSendMail: each setter's check, the list splitting and cleaning, the
// attachment scan and the per-user persistent settings.
#include "mail/transport/clsSendMail.h"
#include "mail/transport/clsSendMailTexts.h"

#include "mail/transport/EmailAddressCheck.h"
#include "mail/transport/SmtpMessageText.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Each error text is handed alike to AddError and RemoveError, so a setter that later succeeds can
// clear exactly the entry it added before.
const QString kRecipientError = QStringLiteral("Indirizzo email destinatario mancante o non valido");
const QString kCcError = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString &kBccError = clsSendMailTexts::BccError;
const QString &kSenderError = clsSendMailTexts::SenderError;
const QString kAttachmentError = QStringLiteral("Il file indicato come allegato non esiste");
const QString &kHostError = clsSendMailTexts::HostError;
const QString kPortError = QStringLiteral("Porta remota non valida");

// Blanks only, as the values are typed; other white space is the list cleaning's business.
QString TrimBlanks(const QString &text)
{
    // Only spaces are trimmed: "  a b\t " becomes "a b\t", because the end loop stops at the tab.
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

// Stored as "-1" or "0"; ReadPersistentSettings parses these as integers, so "-1" reads back as
// true through its nonzero test.
QString BoolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Characters that would end or break an SMTP command line around an envelope address.
bool HoldsCommandBreak(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'<' || c == u'>')
            return true;
    return false;
}

// Each call opens a fresh settings object under fixed organization and application names, already
// inside the "Settings" group; it is released when the caller's pointer goes out of scope.
std::unique_ptr<QSettings> Store()
{
    auto settings = std::make_unique<QSettings>(QStringLiteral("QuorvantaMail"), QStringLiteral("QuorvantaMail"));
    settings->beginGroup(QStringLiteral("Settings"));
    return settings;
}
} // namespace

// Empty text gives an empty list rather than one empty item, and no delimiter gives the whole text
// as one item; empty parts are kept, so "a;;b" with ";" yields three items, the middle one empty.
QStringList clsSendMail::SplitList(const QString &text) const
{
    if (text.isEmpty())
        return {};
    if (m_delimiter.isEmpty())
        return {text};
    return text.split(m_delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

namespace {
// Removes CRLF pairs and tabs but not a lone CR or LF; the item count is kept, so display names
// stay aligned by index with their addresses.
QStringList Cleaned(const QStringList &items)
{
    QStringList cleaned;
    cleaned.reserve(items.size());
    for (const QString &item : items)
        cleaned.append(TrimBlanks(item).remove(QStringLiteral("\r\n")).remove(u'\t'));
    return cleaned;
}
} // namespace

// The raw value is checked rather than the cleaned list, so a line break that Cleaned would strip
// still marks the field as invalid.
void clsSendMail::CheckAddresses(const QString &raw, const QString &errorText)
{
    RemoveError(errorText);
    // An address that could end the MAIL FROM or RCPT TO line is refused whatever the level.
    if (HoldsCommandBreak(raw)) {
        AddError(errorText);
        return;
    }
    // Format checking happens only at validation level 1; every other level accepts any address
    // free of command-breaking characters.
    if (m_addressValidation != 1)
        return;
    for (const QString &piece : SplitList(raw))
        if (!IsValidEmailAddress(piece)) {
            AddError(errorText);
            return;
        }
}

void clsSendMail::WriteSetting(const QString &key, const QString &value)
{
    // When persistence is off, the setters change only the in-memory value.
    if (!m_persistent)
        return;
    Store()->setValue(key, value);   // a store that cannot be written is ignored
}

// Nothing is loaded unless the stored PersistentSettings parses as a nonzero integer. Numbers are
// taken as stored, without the setters' range checks.
void clsSendMail::ReadPersistentSettings()
{
    auto store = Store();
    const auto text = [&](const char *key, const QString &fallback) {
        const QVariant value = store->value(QLatin1String(key));
        return value.isValid() ? value.toString() : fallback;
    };
    // An absent key or unparsable text gives the fallback: "abc" falls back, while " 30 " becomes
    // 30 after trimming.
    const auto number = [&](const char *key, int fallback) {
        bool ok = false;
        const int value = text(key, QString()).trimmed().toInt(&ok);
        return ok ? value : fallback;
    };
    if (number("PersistentSettings", 0) == 0)
        return;
    m_persistent = true;
    // A stored sender gets only the command-break check, not the format check that setFrom
    // applies.
    m_from = TrimBlanks(text("From", QString()));
    if (HoldsCommandBreak(m_from))
        AddError(kSenderError);
    m_fromDisplayName = TrimBlanks(text("FromDisplayName", QString()));
    m_smtpHost = text("RemoteHost", QString());
    m_smtpPort = number("RemotePort", 25);
    m_hostValidation = number("SMTPHostValidation", 3);
    m_addressValidation = number("EmailValidation", 1);
    m_connectTimeout = number("ConnectTimeout", 10);
    m_messageTimeout = number("MessageTimeout", 60);
    m_connectRetry = number("ConnectRetry", 5);
    m_encodeType = number("EncodeType", 0);
    m_username = text("Username", QString());
    const QString useAuth = text("UseAuthentication", QString()).trimmed();
    bool ok = false;
    const int useAuthNumber = useAuth.toInt(&ok);
    // Accepts an integer (nonzero is true, so BoolText's "-1" counts) or the word "true" in any
    // case; any other text is false.
    m_useAuth = ok ? useAuthNumber != 0 : useAuth.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void clsSendMail::setAsHTML(bool value) { m_asHtml = value; }

QString clsSendMail::Attachment() const { return m_attachPaths.join(m_delimiter); }

void clsSendMail::setAttachment(const QString &value)
{
    // Clearing the error first lets a corrected list drop an earlier attachment error.
    m_attachPaths = SplitList(value);
    m_attachBytes = 0;
    m_attachNameChars = 0;
    RemoveError(kAttachmentError);
    // Names and embedded flags are sized like the paths so that send can look each one up by the
    // same index.
    m_attachNames = QStringList(m_attachPaths.size(), QString());
    m_embedded = QVector<bool>(m_attachPaths.size(), false);
    for (qsizetype i = 0; i < m_attachPaths.size(); ++i) {
        const QFileInfo file(m_attachPaths.at(i));
        // The scan stops at the first empty or missing path, so the byte and name totals cover
        // only the files before it, while m_attachPaths still holds the whole list.
        if (m_attachPaths.at(i).isEmpty() || !file.isFile()) {
            AddError(kAttachmentError);
            return;
        }
        m_attachNames[i] = AttachmentFileName(m_attachPaths.at(i));
        // These totals feed EstimateMessageSize, which the progress percentage rests on.
        m_attachBytes += file.size();
        m_attachNameChars += m_attachNames.at(i).size();
    }
}

QString clsSendMail::BccRecipient() const { return m_bcc.join(m_delimiter); }

void clsSendMail::setBccRecipient(const QString &value)
{
    // The cleaned list is what gets sent, but the raw value is what gets checked.
    m_bcc = Cleaned(SplitList(value));
    CheckAddresses(value, kBccError);
}

QString clsSendMail::CcDisplayName() const { return m_ccNames.join(m_delimiter); }

void clsSendMail::setCcDisplayName(const QString &value) { m_ccNames = Cleaned(SplitList(value)); }

QString clsSendMail::CcRecipient() const { return m_cc.join(m_delimiter); }

void clsSendMail::setCcRecipient(const QString &value)
{
    m_cc = Cleaned(SplitList(value));
    CheckAddresses(value, kCcError);
}

void clsSendMail::setConnectRetry(int value)
{
    // Values outside 1..20 leave the current retry count unchanged.
    if (value >= 1 && value <= 20)
        m_connectRetry = value;
    WriteSetting(QStringLiteral("ConnectRetry"), QString::number(value));
}

void clsSendMail::setConnectTimeout(int value)
{
    if (value >= 1 && value <= 120)
        m_connectTimeout = value;
    WriteSetting(QStringLiteral("ConnectTimeout"), QString::number(value));
}

void clsSendMail::setContentBase(const QString &value)
{
    if (value.isEmpty()) {
        m_contentBase = value;
        return;
    }
    QString base = value;
    base.replace(u'\\', u'/');
    if (!base.contains(QStringLiteral("http://"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("http://"));
    if (!base.endsWith(u'/'))
        base.append(u'/');
    m_contentBase = base;
}

// Only the first character counts. An empty delimiter makes SplitList return each value as a
// single item.
void clsSendMail::setDelimiter(const QString &value) { m_delimiter = value.left(1); }

void clsSendMail::setEmailAddressValidation(int value)
{
    m_addressValidation = value;
    WriteSetting(QStringLiteral("EmailValidation"), QString::number(value));
}

void clsSendMail::setEncodeType(int value)
{
    m_encodeType = value;
    WriteSetting(QStringLiteral("EncodeType"), QString::number(value));
}

void clsSendMail::setFrom(const QString &value)
{
    m_from = TrimBlanks(value);
    CheckAddresses(value, kSenderError);
    WriteSetting(QStringLiteral("From"), value);
}

void clsSendMail::setFromDisplayName(const QString &value)
{
    m_fromDisplayName = TrimBlanks(value);
    WriteSetting(QStringLiteral("FromDisplayName"), value);
}

void clsSendMail::setMessage(const QString &value)
{
    m_message = NormalizeBody(value);
    // The eight-bit flag is derived from the normalized text, not from the value as passed.
    m_eightBit = IsEightBit(m_message);
}

void clsSendMail::setMessageTimeout(int value)
{
    // A negative timeout is stored as its magnitude: -30 becomes 30.
    m_messageTimeout = value < 0 ? -value : value;
    WriteSetting(QStringLiteral("MessageTimeout"), QString::number(value));
}

void clsSendMail::setPassword(const QString &value) { m_password = value; }

void clsSendMail::setPersistentSettings(bool value)
{
    // The flag is set before WriteSetting is called, since WriteSetting returns early while
    // persistence is off; only switching it on is written.
    m_persistent = value;
    if (value)
        WriteSetting(QStringLiteral("PersistentSettings"), BoolText(true));
}

void clsSendMail::setPriority(int value)
{
    m_priority = value;
    // Any value other than 1, 3 or 5 updates m_priority but keeps the previous priority word.
    if (value == 1)
        m_priorityWord = QStringLiteral("High");
    else if (value == 3)
        m_priorityWord = QStringLiteral("Normal");
    else if (value == 5)
        m_priorityWord = QStringLiteral("Low");
}

void clsSendMail::setReceipt(bool value) { m_receipt = value; }

QString clsSendMail::Recipient() const { return m_to.join(m_delimiter); }

void clsSendMail::setRecipient(const QString &value)
{
    m_to = Cleaned(SplitList(value));
    CheckAddresses(value, kRecipientError);
}

QString clsSendMail::RecipientDisplayName() const { return m_toNames.join(m_delimiter); }

void clsSendMail::setRecipientDisplayName(const QString &value) { m_toNames = Cleaned(SplitList(value)); }

void clsSendMail::setReplyToAddress(const QString &value) { m_replyTo = TrimBlanks(value); }

void clsSendMail::setSMTPHost(const QString &value)
{
    QString host = value;
    bool accepted = true;
    if (!value.isEmpty()) {
        // Level 1 checks the domain syntax, 2 pings the host and 3 resolves it; any other level
        // accepts without checking, and an empty host is always accepted.
        switch (m_hostValidation) {
        case 1:
            accepted = IsValidDomain(value);
            break;
        case 2:
            // host goes by reference to Ping and GetIPAddress, and it is host, not value, that
            // gets stored and written.
            accepted = Ping(host);
            break;
        case 3:
            accepted = !GetIPAddress(host).isEmpty();
            break;
        default:
            break;
        }
    }
    // On rejection the previous host stays in place and only the error is added.
    if (!accepted) {
        AddError(kHostError);
        return;
    }
    WriteSetting(QStringLiteral("RemoteHost"), host);
    RemoveError(kHostError);
    m_smtpHost = host;
}

void clsSendMail::setSMTPHostValidation(int value)
{
    m_hostValidation = value;
    // Re-running the check applies the new level to the current host; a host that fails it stays
    // set, but the host error is added.
    if (!m_smtpHost.isEmpty())
        setSMTPHost(m_smtpHost);
    WriteSetting(QStringLiteral("SMTPHostValidation"), QString::number(value));
}

void clsSendMail::setSMTPPort(int value)
{
    // A port outside 1..65535 keeps the previous port and is not persisted.
    if (value < 1 || value > 65535) {
        AddError(kPortError);
        return;
    }
    m_smtpPort = value;
    RemoveError(kPortError);
    WriteSetting(QStringLiteral("RemotePort"), QString::number(value));
}

void clsSendMail::setSubject(const QString &value) { m_subject = value; }

void clsSendMail::setUseAuthentication(bool value)
{
    m_useAuth = value;
    WriteSetting(QStringLiteral("UseAuthentication"), BoolText(value));
}

void clsSendMail::setUsername(const QString &value)
{
    m_username = value;
    WriteSetting(QStringLiteral("Username"), value);
}
