// The address and domain checks of the SMTP client. The domain check is deliberately loose: it
// searches the last label anywhere in the top-level-domain text, so pieces of a listed name pass.
#include "mail/transport/EmailAddressCheck.h"

#include <QStringList>
#include <climits>

namespace {

// Parts of the dotted form: decimal digits only, no sign, no blanks.
bool DecimalPart(const QString &part, uint &value)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    value = part.toUInt(&ok);
    if (!ok)
        value = UINT_MAX; // too many digits: larger than any limit below
    return true;
}

} // namespace

const QString &TopLevelDomainText()
{
    // One line, so it reads exactly as the list it was copied from.
    static const QString text = QStringLiteral(
        "AERO ARPA ASIA BIZ CAT COM COOP EDU GOV INFO INT JOBS MIL MOBI MUSEUM NAME NET ORG PRO TEL TRAVEL  AC  AD  AE  AF  AG  AI  AL  AM  AN  AO  AQ  AR  AS  AT  AU  AW  AX  AZ  BA  BB  BD  BE  BF  BG  BH  BI  BJ  BL  BM  BN  BO  BR  BS  BT  BV  BW  BY  BZ  CA  CC  CD  CF  CG  CH  CI  CK  CL  CM  CN  CO  CO  CR  CU  CV  CX  CY  CZ  DE  DJ  DK  DM  DO  DZ  EC  EE  EG  EH  ER  ES  ET  EU  FI  FJ  FK  FM  FO  FR  GA  GB  GD  GE  GF  GG  GH  GI  GL  GM  GN  GP  GQ  GR  GS  GT  GU  GW  GY  HK  HM  HN  HR  HT  HU  ID  IE  IL  IM  INT IN  IO  IQ  IR  IS  IT  JE  JM  JO  JP  KE  KG  KH  KI  KM  KN  KP  KR  KW  KY  KZ  LA  LB  LC  LI  LK  LR  LS  LT  LU  LV  LY  MA  MC  MD  ME  MF  MG  MH  MK  ML  MM  MN  MO  MP  MQ  MR  MS  MT  MU  MV  MW  MX  MY  MZ  NA  NC  NE  NF  NG  NI  NL  NO  NP  NR  NU  NZ  OM  PA  PE  PF  PG  PH  PK  PL  PM  PN  PR  PS  PT  PW  PY  QA  RE  RO  RS  RU  RW  SA  SB  SC  SD  SE  SG  SH  SI  SJ  SK  SL  SM  SN  SO  SR  ST  SU  SV  SY  SZ  TC  TD  TF  TG  TH  TJ  TK  TL  TM  TN  TO  TP  TR  TT  TV  TW  TZ  UA  UG  UK  UM  US  UY  UZ  VA  VC  VE  VG  VI  VN  VU  WF  WS  YE  YT  YU  ZA  ZM  ZW ");
    return text;
}

bool IsIPAddress(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        uint value = 0;
        if (!DecimalPart(parts.at(i), value) || value > (i == 0 ? 239u : 255u))
            return false;
    }
    return true;
}

bool IsValidDomain(const QString &domain)
{
    const QString name = domain.trimmed().toUpper();
    if (IsIPAddress(name))
        return true;
    const QStringList labels = name.split(u'.');
    if (labels.size() < 2)
        return false;
    // An empty last label is found too (a name ending with "."): kept, callers rely on it.
    return TopLevelDomainText().contains(labels.last(), Qt::CaseInsensitive);
}

bool IsValidEmailAddress(const QString &AddressString)
{
    const QStringList parts = AddressString.split(u'@');
    if (parts.size() != 2)
        return false;
    return IsValidDomain(parts.at(1));
}
