#include "platform/SqlPattern.h"

#include "platform/ArchiveReason.h"
#include "platform/QvError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// One step of a compiled pattern. Code points are case-folded.
struct Token
{
    enum Kind { Literal, AnyOne, AnyRun, Set };
    explicit Token(Kind k, char32_t c = 0) : kind(k), cp(c) {}

    Kind kind;
    char32_t cp;                                    // Literal
    std::vector<std::pair<char32_t, char32_t>> set; // Set: inclusive ranges
};

using Tokens = std::vector<Token>;

char32_t Fold(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toCaseFolded(cp);
}

// The only characters beyond ASCII that fold to an ASCII character (KELVIN SIGN, LATIN SMALL
// LETTER LONG S), with what they fold to; a test checks the list against every code point.
constexpr std::pair<char32_t, char32_t> kFoldsToAscii[] = {{0x212A, 'k'}, {0x017F, 's'}};

Tokens Compile(const std::u32string &pattern)
{
    Tokens tokens;
    const size_t n = pattern.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = pattern[i];
        if (c == U'%') {
            if (tokens.empty() || tokens.back().kind != Token::AnyRun)
                tokens.emplace_back(Token::AnyRun);
            continue;
        }
        if (c == U'_') {
            tokens.emplace_back(Token::AnyOne);
            continue;
        }
        const size_t close = c == U'[' ? pattern.find(U']', i + 1) : std::u32string::npos;
        if (close == std::u32string::npos) {
            tokens.emplace_back(Token::Literal, Fold(c));
            continue;
        }
        // "[]" stands for no character at all: it matches nothing and consumes nothing.
        if (close > i + 1) {
            Token set(Token::Set);
            for (size_t k = i + 1; k < close; ++k) {
                char32_t from = Fold(pattern[k]);
                char32_t to = from;
                if (k + 2 < close && pattern[k + 1] == U'-') {
                    to = Fold(pattern[k + 2]);
                    k += 2;
                }
                set.set.emplace_back(from, to);   // a reversed range holds nothing
            }
            tokens.push_back(std::move(set));
        }
        i = close;
    }
    return tokens;
}

bool TokenMatches(const Token &token, char32_t folded)
{
    switch (token.kind) {
    case Token::Literal: return token.cp == folded;
    case Token::AnyOne: return true;
    case Token::Set:
        for (const auto &[from, to] : token.set) {
            if (folded >= from && folded <= to)
                return true;
        }
        return false;
    case Token::AnyRun: break;
    }
    return false;
}

// Every token but AnyRun takes exactly one character, so the last "%" is the only point to go
// back to.
bool MatchFolded(const Tokens &tokens, const std::u32string &text)
{
    size_t p = 0, t = 0;
    size_t starP = SIZE_MAX, starT = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::AnyRun) {
            starP = ++p;
            starT = t;
        } else if (p < tokens.size() && TokenMatches(tokens[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

std::u32string FoldedCodePoints(QStringView text)
{
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (const char32_t cp : text.toUcs4())
        out.push_back(Fold(cp));
    return out;
}

// Decodes UTF-8 as SQLite hands it over and folds it; a broken sequence counts as U+FFFD.
void FoldUtf8(const unsigned char *s, int bytes, std::u32string &out)
{
    out.clear();
    for (int i = 0; i < bytes;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(Fold(b));
            ++i;
            continue;
        }
        const int extra = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        char32_t cp = extra > 0 ? char32_t(b & (0x3F >> extra)) : 0;
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= bytes || (s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out.push_back(ok ? Fold(cp) : char32_t(0xFFFD));
        i += ok ? extra + 1 : 1;
    }
}

void SqlLike(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is a bound value that stays the same for every row: compile it once.
    auto *tokens = static_cast<Tokens *>(sqlite3_get_auxdata(context, 0));
    if (!tokens) {
        const auto *p = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
        const QString pattern = QString::fromUtf16(p, sqlite3_value_bytes16(argv[0]) / 2);
        std::u32string raw;
        for (const char32_t cp : pattern.toUcs4())
            raw.push_back(cp);
        tokens = new Tokens(Compile(raw));
        sqlite3_set_auxdata(context, 0, tokens, [](void *data) { delete static_cast<Tokens *>(data); });
        tokens = static_cast<Tokens *>(sqlite3_get_auxdata(context, 0));
        if (!tokens) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    thread_local std::u32string text;
    const unsigned char *utf8 = sqlite3_value_text(argv[1]);
    FoldUtf8(utf8, sqlite3_value_bytes(argv[1]), text);
    sqlite3_result_int(context, MatchFolded(*tokens, text) ? 1 : 0);
}

QString FromCodePoint(char32_t cp) { return QString::fromUcs4(&cp, 1); }

} // namespace

bool SqlPattern::Match(QStringView pattern, QStringView text)
{
    std::u32string raw;
    for (const char32_t cp : pattern.toUcs4())
        raw.push_back(cp);
    return MatchFolded(Compile(raw), FoldedCodePoints(text));
}

void SqlPattern::Register(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw QvError(QStringLiteral("La connessione all'archivio non è SQLite."));
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    const int rc = sqlite3_create_function_v2(raw, FunctionName, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              SqlLike, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw QvError(ArchiveReason(rc), rc);
}

// The texts the pattern matches begin, character by character, with the pattern's literal
// prefix in some letter case. NOCASE folds only ASCII letters, so the prefix is taken while it
// is ASCII, and a set that follows it bounds the next character. A literal that a character
// beyond ASCII also folds to ("s", "k") may stand for that character in the text; such a
// character sorts after every ASCII one, so the range's end moves up to take it in (the pattern
// function drops the extra rows, mostly straight from the index). At the very start that would
// take in most of the column, so there the other spelling gets a small range of its own.
QList<SqlPattern::Range> SqlPattern::PrefixRanges(QStringView pattern)
{
    std::u32string raw;
    for (const char32_t cp : pattern.toUcs4())
        raw.push_back(cp);
    const Tokens tokens = Compile(raw);

    QList<Range> ranges;
    QString prefix;
    QString end;   // set by the first other spelling after the start
    auto otherSpellings = [&](const auto &matches) {
        for (const auto &[other, folded] : kFoldsToAscii) {
            if (!matches(folded))
                continue;
            if (prefix.isEmpty())
                ranges.append({FromCodePoint(other), FromCodePoint(other + 1)});
            else if (end.isNull())
                end = prefix + FromCodePoint(other + 1);
        }
    };
    for (const Token &token : tokens) {
        if (token.kind == Token::Literal && token.cp > 0 && token.cp < 0x80) {
            otherSpellings([&](char32_t folded) { return folded == token.cp; });
            prefix += QChar(char16_t(token.cp));
            continue;
        }
        if (token.kind == Token::Set) {
            char32_t low = 0x7F, high = 0;
            bool ascii = true;
            for (const auto &[from, to] : token.set) {
                if (from > to)
                    continue;
                ascii = ascii && from > 0 && to < 0x80;
                low = std::min(low, from);
                high = std::max(high, to);
            }
            if (ascii && low <= high) {
                otherSpellings([&](char32_t folded) { return TokenMatches(token, folded); });
                ranges.append({prefix + QChar(char16_t(low)), end.isNull() ? prefix + QChar(char16_t(high + 1)) : end});
                return ranges;
            }
        }
        break;
    }
    if (prefix.isEmpty())
        return {};
    if (end.isNull()) {
        end = prefix;
        end.back() = QChar(end.back().unicode() + 1);
    }
    ranges.append({prefix, end});
    return ranges;
}

QString SqlPattern::Condition(const QString &column, const QString &pattern, QVariantList &values)
{
    const QList<Range> ranges = PrefixRanges(pattern);
    QStringList parts;
    for (const Range &range : ranges) {
        parts << column + QStringLiteral(" >= ? COLLATE NOCASE AND ") + column + QStringLiteral(" < ? COLLATE NOCASE");
        values << range.from << range.to;
    }
    QString sql;
    if (parts.size() == 1)
        sql = parts.front() + QStringLiteral(" AND ");
    else if (parts.size() > 1)
        sql = QStringLiteral("((") + parts.join(QStringLiteral(") OR (")) + QStringLiteral(")) AND ");
    values << pattern;
    return sql + QLatin1String(FunctionName) + QStringLiteral("(?, ") + column + QLatin1Char(')');
}
