/*
 * Creates a new SQLite archive filled with synthetic data for benchmarks. CreateArchive runs
 * schema.sql and lookup.sql from the data folder, then fill adds the lookup names, the contacts
 * with their product interests, a set of tasks linked to contacts, and product versions with
 * sales, all in one transaction whose file is deleted on failure. Every random choice comes from
 * one Random, seeded once and passed through the steps in a fixed order. The ContactFactory turns
 * those draws into contact fields, using the archive's own province and country tables.
 */
#include "ContactGenerator.h"

#include "Random.h"
#include "SqliteFile.h"
#include "SyntheticContact.h"
#include "SyntheticNames.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace ContactGenerator {

namespace {

// In order of how many contacts they bring.
constexpr std::array sources{"Sito web"sv, "Fiera"sv, "Passaparola"sv, "Telefonata"sv, "Newsletter"sv,
                             "Agente"sv, "Pubblicità"sv, "Importazione"sv};
constexpr std::array professions{
    "Impiegato"sv, "Libero professionista"sv, "Imprenditore"sv, "Commerciante"sv, "Commercialista"sv,
    "Avvocato"sv, "Ingegnere"sv, "Architetto"sv, "Geometra"sv, "Consulente"sv, "Dirigente"sv,
    "Artigiano"sv, "Agente di commercio"sv, "Medico"sv, "Farmacista"sv, "Insegnante"sv, "Informatico"sv,
    "Ristoratore"sv, "Albergatore"sv, "Notaio"sv};
// The ids of these rows come back in this order, and the weighted product picks return indexes
// into that list.
constexpr std::array products{
    "Gestionale Base"sv, "Gestionale Pro"sv, "Contabilità"sv, "Magazzino"sv, "Fatturazione elettronica"sv,
    "Paghe e stipendi"sv, "CRM"sv, "E-commerce"sv, "Sito vetrina"sv, "Backup remoto"sv, "Assistenza annuale"sv,
    "Corso di formazione"sv, "Antivirus"sv, "Centralino VoIP"sv, "Posta certificata"sv};
// There are twenty names, so insertTasks makes twenty tasks, one per name.
constexpr std::array tasks{
    "Campagna di primavera"sv, "Richiamare per offerta"sv, "Inviare listino"sv, "Fiera di Milano"sv,
    "Rinnovo contratti di assistenza"sv, "Presentazione nuova versione"sv, "Sollecito pagamenti"sv,
    "Invito al seminario"sv, "Aggiornamento anagrafiche"sv, "Sondaggio soddisfazione"sv, "Visita in sede"sv,
    "Demo del gestionale"sv, "Preventivi da chiudere"sv, "Auguri di Natale"sv, "Offerta di fine anno"sv,
    "Clienti da riattivare"sv, "Verifica privacy"sv, "Corso di formazione di marzo"sv,
    "Migrazione al cloud"sv, "Promozione estiva"sv};

// Contacts arrive over five years, on working hours.
constexpr std::chrono::sys_days periodStart{std::chrono::year{2020} / 1 / 1};
// The end is exclusive: insertion days are drawn below the day count, and edits stop one second
// before it.
constexpr std::chrono::sys_days periodEnd{std::chrono::year{2025} / 1 / 1};

// 'YYYY-MM-DD HH:MM:SS', zero-padded, the archive's form of a date.
std::string isoDateTime(std::int64_t secondsSinceEpoch)
{
    const std::chrono::sys_seconds time{std::chrono::seconds{secondsSinceEpoch}};
    // floor, not a cast, so a time before the epoch still falls in the day that contains it and
    // keeps a non-negative time of day.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    // The form takes 19 characters plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

std::int64_t secondsOf(std::chrono::sys_days day)
{
    // The count of seconds at midnight UTC of that day.
    return std::chrono::sys_seconds(day).time_since_epoch().count();
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened throws here; the content is read whole in binary, so the
    // SQL reaches exec unchanged.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Inserts each name with one prepared statement whose ?1 takes the name, and returns the new row
// ids in the order of names, so ids[i] belongs to names[i]; callers index these ids by the
// positions WeightedPick returns.
std::vector<std::int64_t> insertNames(SqliteFile &db, std::string_view sql, std::span<const std::string_view> names)
{
    SqliteStatement insert(db, sql);
    std::vector<std::int64_t> ids;
    for (std::string_view name : names) {
        insert.bind(1, name);
        insert.step();
        ids.push_back(db.lastInsertId());
    }
    return ids;
}

// The insertion dates of all contacts in increasing order, so that a later contact never looks
// older than an earlier one.
std::vector<std::int64_t> insertionTimes(Random &random, std::int64_t contacts)
{
    // A time is midnight of the period's first day, plus a drawn day times 86400 s, plus a time of
    // day between 8×3600 and 19×3600 s; for example, day 10 at 9 h gives start + 864000 + 32400.
    const auto days = std::uint32_t((periodEnd - periodStart).count());
    std::vector<std::int64_t> times(static_cast<std::size_t>(contacts));
    for (auto &time : times)
        time = secondsOf(periodStart) + std::int64_t(random.below(days)) * 86400 + random.between(8 * 3600, 19 * 3600);
    // Sorting after drawing makes the times increase, so each contact inserted later gets a dateIn
    // no earlier than the one before.
    std::sort(times.begin(), times.end());
    return times;
}

// Binds 30 parameters per insertion time: ?1 and ?2 take the source and profession ids from the
// factory, ?3 to ?18 the sixteen text fields in the column list's order, then empty strings for
// the fiscal code and the five extras, privacy and customer as integers, dateIn, and lastModified
// or NULL.
void insertContacts(SqliteFile &db, Random &random, std::int64_t contacts, ContactFactory &factory,
                    const std::vector<std::int64_t> &productIds)
{
    SqliteStatement insert(db, "INSERT INTO tab_contact (contactSourceID, professionID, title, firstName, lastName,"
                               " company, address, zipCode, city, province, country, phone, phone2, fax, mobile,"
                               " mobile2, email, webUrl, fiscalCode, note, genre, extra1, extra2, extra3, extra4,"
                               " extra5, privacy, customer, dateIn, lastModified)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,"
                               " ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30)");
    SqliteStatement interest(db, "INSERT INTO tab_contactProducts (contactID, productID) VALUES (?1, ?2)");
    const WeightedPick productPick = WeightedPick::zipf(productIds.size());
    // end is the period's last second, the latest lastModified a contact can get.
    const std::int64_t end = secondsOf(periodEnd) - 1;
    // One SyntheticContact is reused; factory.make fills it again for each row.
    SyntheticContact c;
    for (const std::int64_t inserted : insertionTimes(random, contacts)) {
        factory.make(c);
        insert.bind(1, c.sourceId);
        insert.bind(2, c.professionId);
        int column = 3;
        for (const std::string *text : {&c.title, &c.firstName, &c.lastName, &c.company, &c.address, &c.zipCode,
                                        &c.city, &c.province, &c.country, &c.phone, &c.phone2, &c.fax, &c.mobile,
                                        &c.mobile2, &c.email, &c.webUrl})
            insert.bind(column++, *text);
        insert.bind(19, ""sv); // fiscalCode
        insert.bind(20, c.note);
        insert.bind(21, c.genre);
        for (int extra = 22; extra <= 26; ++extra)
            insert.bind(extra, ""sv);
        insert.bind(27, std::int64_t(c.privacy));
        insert.bind(28, std::int64_t(c.customer));
        const std::string dateIn = isoDateTime(inserted);
        insert.bind(29, dateIn);
        // Most contacts were edited since, mostly soon after they came in; the rest never were.
        std::string modified;
        if (random.chance(0.7)) {
            const double u = random.unit();
            // Cubing u pulls the edit toward the insertion: u = 0.5 gives an eighth of the time
            // left to end, and u = 0.9 about 73 %.
            modified = isoDateTime(inserted + std::int64_t(double(end - inserted) * u * u * u));
            insert.bind(30, modified);
        } else {
            insert.bindNull(30);
        }
        insert.step();

        // About 30 % of the contacts get interests: one product in 60 % of those cases, two in 30
        // % (0.4 × 0.75), and three in 10 %.
        if (random.chance(0.3)) {
            // Read right after the contact's step and before any interest insert, so it is the
            // contact's id.
            const std::int64_t contactId = db.lastInsertId();
            // The set drops repeated picks, so the loop keeps drawing until count distinct
            // products are chosen; with fifteen products, three distinct ones always exist.
            std::set<std::size_t> chosen;
            for (int count = random.chance(0.6) ? 1 : random.chance(0.75) ? 2 : 3; int(chosen.size()) < count;)
                chosen.insert(productPick(random));
            for (std::size_t product : chosen) {
                interest.bind(1, contactId);
                interest.bind(2, productIds[product]);
                interest.step();
            }
        }
    }
}

// A few tasks of the last year, each linked to some contacts.
void insertTasks(SqliteFile &db, Random &random, std::int64_t contacts)
{
    // Makes one task per name, planned at 09:00 within the first 300 days of the period's last
    // year and due 7 to 60 days later; the status code decides which actual dates are set and what
    // percent is complete.
    SqliteStatement insert(db, "INSERT INTO tab_task (name, startDate, endDate, estimatedStartDate, estimatedEndDate,"
                               " status, priority, percentComplete, alarmOn, alarmDate, description,"
                               " descriptionPlainText, taskFolderID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0, NULL,"
                               " '', '', 0)");
    std::vector<std::int64_t> taskIds;
    // The last year is taken as the 365 days before the period's end.
    const std::int64_t yearStart = secondsOf(periodEnd) - 365 * 86400;
    for (std::string_view name : tasks) {
        const std::int64_t start = yearStart + std::int64_t(random.below(300)) * 86400 + 9 * 3600;
        const std::string planned = isoDateTime(start);
        const std::string due = isoDateTime(start + std::int64_t(random.between(7, 60)) * 86400);
        const int status = random.between(1, 5); // the codes of tab_taskStatus
        insert.bind(1, name);
        // Status 1 has no actual start and 0 %, status 3 has an actual end and 100 %, and every
        // other status has an actual start and 10 to 90 % in steps of ten.
        status == 1 ? insert.bindNull(2) : insert.bind(2, planned);
        status == 3 ? insert.bind(3, due) : insert.bindNull(3);
        insert.bind(4, planned);
        insert.bind(5, due);
        insert.bind(6, std::int64_t(status));
        insert.bind(7, std::int64_t(random.between(1, 3)));
        insert.bind(8, std::int64_t(status == 1 ? 0 : status == 3 ? 100 : random.between(1, 9) * 10));
        insert.step();
        taskIds.push_back(db.lastInsertId());
    }
    // Without contacts no links are made, and the link statement is never prepared.
    if (contacts == 0)
        return;
    SqliteStatement link(db, "INSERT INTO tab_contactTask (contactID, TaskID, description, done)"
                             " VALUES (?1, ?2, '', ?3)");
    const WeightedPick taskPick = WeightedPick::zipf(taskIds.size());
    std::set<std::pair<std::int64_t, std::int64_t>> linked;
    // One link per 200 contacts, at least 20, and never more than the number of contacts:
    // 1,000,000 gives 5000, 1000 gives 20, and 10 gives 10.
    const std::int64_t links = std::min<std::int64_t>(contacts, std::max<std::int64_t>(20, contacts / 200));
    while (std::int64_t(linked.size()) < links) {
        // Scales a 31-bit draw onto 1..contacts: with 1000 contacts, a draw of 2^30 gives 1 + 500
        // = 501, and the largest draw, 2^31 − 1, gives 1 + 999 = 1000.
        const std::int64_t contactId = 1 + std::int64_t((std::uint64_t(random.below(1u << 31)) * std::uint64_t(contacts)) >> 31);
        const std::int64_t taskId = taskIds[taskPick(random)];
        // A pair already linked is not inserted a second time; the loop draws again until links
        // distinct pairs exist.
        if (!linked.insert({contactId, taskId}).second)
            continue;
        link.bind(1, contactId);
        link.bind(2, taskId);
        link.bind(3, std::int64_t(random.chance(0.4)));
        link.step();
    }
}

// Provinces are ordered by Sigla so the factory sees them in a fixed order; an empty table means
// lookup.sql was not fully loaded, and it stops the build.
std::vector<ContactFactory::ProvinceRow> archiveProvinces(SqliteFile &db)
{
    std::vector<ContactFactory::ProvinceRow> rows;
    SqliteStatement select(db, "SELECT Sigla, provincia FROM tab_ITProvince ORDER BY Sigla");
    while (select.step())
        rows.push_back({select.columnText(0), select.columnText(1)});
    if (rows.empty())
        throw std::runtime_error("tab_ITProvince has no rows: lookup.sql is incomplete");
    return rows;
}

// Only countries that have a code are read, in code order; an empty list does not stop the build.
std::vector<std::string> archiveCountries(SqliteFile &db)
{
    std::vector<std::string> codes;
    SqliteStatement select(db, "SELECT sigla FROM tab_country WHERE sigla IS NOT NULL ORDER BY sigla");
    while (select.step())
        codes.push_back(select.columnText(0));
    return codes;
}

// Sales arrive over ten years, one sale per contact up to 100,000, spread over the products'
// versions (the popular products sell most), the five sale types and six resellers.
constexpr std::chrono::sys_days salesStart{std::chrono::year{2017} / 1 / 1};
constexpr std::chrono::sys_days salesEnd{std::chrono::year{2027} / 1 / 1};
constexpr std::int64_t maxSales = 100000;
constexpr std::array sellers{"Alfa Informatica"sv, "beta Sistemi"sv, "Computer Shop"sv, "Delta Software"sv,
                             "Elle Consulting"sv, "zeta Rivendita"sv};

// Gives each product 2 to 4 versions numbered 1, 2, … with a drawn minor number, released 3×365
// days apart from the start of the sales period; then adds the six sellers and min(contacts,
// maxSales) sales.
void insertSales(SqliteFile &db, Random &random, std::int64_t contacts, const std::vector<std::int64_t> &productIds)
{
    SqliteStatement version(db, "INSERT INTO tab_productVersion (productID, majorNumber, minorNumber, versionDate, "
                                "details, versionCostUSD) VALUES (?1, ?2, ?3, ?4, '', ?5)");
    std::vector<std::vector<std::int64_t>> versionsOf(productIds.size());
    for (std::size_t p = 0; p < productIds.size(); ++p) {
        const int count = random.between(2, 4);
        for (int v = 0; v < count; ++v) {
            const std::string major = std::to_string(v + 1);
            const std::string minor = std::to_string(random.between(0, 9));
            const std::string released = isoDateTime(secondsOf(salesStart) + std::int64_t(v) * 3 * 365 * 86400);
            version.bind(1, productIds[p]);
            version.bind(2, major);
            version.bind(3, minor);
            version.bind(4, released);
            version.bind(5, std::int64_t(random.between(50, 2000)) * 10000);
            version.step();
            versionsOf[p].push_back(db.lastInsertId());
        }
    }
    const auto sellerIds = insertNames(db, "INSERT INTO tab_Seller (company) VALUES (?1)", sellers);
    // For example, 1,000,000 contacts give 100,000 sales and 500 give 500; with none, the versions
    // and sellers are still made, but no sales.
    const std::int64_t sales = std::min(contacts, maxSales);
    if (sales == 0)
        return;
    const WeightedPick productPick = WeightedPick::zipf(productIds.size());
    SqliteStatement sale(db, "INSERT INTO tab_sale (productVersionID, contactID, sellerID, saleTypeID, saleDate, price, "
                             "description) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    const std::int64_t from = secondsOf(salesStart);
    const std::int64_t span = secondsOf(salesEnd) - from;
    for (std::int64_t i = 0; i < sales; ++i) {
        // First a product index from the weighted pick, then one of that product's versions drawn
        // with below.
        const auto &versions = versionsOf[productPick(random)];
        sale.bind(1, versions[random.below(std::uint32_t(versions.size()))]);
        // Contact ids are drawn in 1..contacts independently for each sale, so a contact may get
        // several sales or none.
        sale.bind(2, std::int64_t(1 + random.below(std::uint32_t(contacts))));
        const bool throughSeller = random.chance(0.3);
        // A sellerID of 0 marks a direct sale; 30 % of sales go through one of the six sellers.
        sale.bind(3, throughSeller ? sellerIds[random.below(std::uint32_t(sellerIds.size()))] : 0);
        sale.bind(4, std::int64_t(random.between(1, 5)));
        // The sale date is spread over the whole sales span by unit().
        const std::string when = isoDateTime(from + std::int64_t(random.unit() * double(span)));
        sale.bind(5, when);
        // A sale in twenty has no price; the others run from 10,00 to 5000,00 in cents.
        if (random.chance(0.05))
            sale.bindNull(6);
        else
            sale.bind(6, std::int64_t(random.between(1000, 500000)) * 100);
        // Every tenth sale (i = 0, 10, 20, …) gets the description "Prima licenza"; the rest get
        // an empty one.
        sale.bind(7, std::string_view(i % 10 == 0 ? "Prima licenza" : ""));
        sale.step();
    }
}

// The CREATE INDEX statements of the tables the fill writes, as the schema gave them, after
// dropping those indexes.
std::vector<std::string> dropFilledIndexes(SqliteFile &db)
{
    std::vector<std::string> creates, names;
    // sql IS NOT NULL leaves out the indexes SQLite makes itself for UNIQUE and PRIMARY KEY
    // constraints, which cannot be dropped; ORDER BY rowid returns the others in the order the
    // schema created them.
    SqliteStatement select(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                               " AND tbl_name IN ('tab_contact', 'tab_contactProducts', 'tab_contactTask', 'tab_sale')"
                               " ORDER BY rowid");
    while (select.step()) {
        names.push_back(select.columnText(0));
        creates.push_back(select.columnText(1));
    }
    // The names are all collected first and dropped only after the SELECT has finished, so the
    // schema is not changed while it is still being read.
    for (const std::string &name : names)
        db.exec("DROP INDEX \"" + name + "\"");
    return creates;
}

// The order of steps is required: the indexes go first so every insert skips them; lookup names
// come before the factory, which takes their ids; contacts come before tasks and sales, which draw
// contact ids from 1 to contacts; and the indexes are rebuilt last, over the full tables.
void fill(SqliteFile &db, std::int64_t contacts, std::uint32_t seed)
{
    // Building an index once over sorted rows is far cheaper than keeping ten indexes up to date
    // row by row (a million contacts: about 11 s against 23 s with a 256 MB page cache, 56 s
    // with the default one), and gives the same indexes.
    const std::vector<std::string> indexes = dropFilledIndexes(db);
    Random random(seed);
    const auto sourceIds = insertNames(db, "INSERT INTO tab_contactSource (name, description) VALUES (?1, '')", sources);
    const auto professionIds = insertNames(db, "INSERT INTO tab_profession (description) VALUES (?1)", professions);
    std::vector<std::string_view> titles;
    for (const auto &title : SyntheticNames::Titles())
        titles.push_back(title.title);
    // The title ids are not kept, since the factory is not given them.
    insertNames(db, "INSERT INTO tab_contactTitle (title) VALUES (?1)", titles);
    const auto productIds = insertNames(db, "INSERT INTO tab_product (name, description) VALUES (?1, '')", products);

    // The factory reads provinces and countries from the tables that lookup.sql has just filled.
    ContactFactory factory(random, archiveProvinces(db), archiveCountries(db), sourceIds, professionIds);
    insertContacts(db, random, contacts, factory, productIds);
    insertTasks(db, random, contacts);
    insertSales(db, random, contacts, productIds);
    for (const std::string &create : indexes)
        db.exec(create);
}

} // namespace

// Returns $QV_SOURCE_DIR/data when that variable is set and non-empty; otherwise it returns the
// data folder of the source tree named in the first CMakeCache.txt found walking up from the
// running program's folder.
std::filesystem::path SourceDataDir()
{
    if (const char *set = std::getenv("QV_SOURCE_DIR"); set && *set)
        return std::filesystem::path(set) / "data";
    // The build folder above the program holds CMakeCache.txt, which names the source folder.
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        std::ifstream cache(dir / "CMakeCache.txt");
        // A folder without CMakeCache.txt opens no stream, so this loop reads no line there.
        for (std::string line; std::getline(cache, line);) {
            if (line.starts_with(key))
                return std::filesystem::path(line.substr(key.size())) / "data";
        }
        // The parent of the root is the root itself, so without this stop the walk would never
        // end.
        if (dir == dir.root_path())
            break;
    }
    throw std::runtime_error("no build folder (CMakeCache.txt) above the program: set QV_SOURCE_DIR");
}

void CreateArchive(const std::filesystem::path &path, std::int64_t contacts, std::uint32_t seed,
                   const std::filesystem::path &dataDir)
{
    // The contact count and the path are checked before anything is read or created.
    if (contacts < 0)
        throw std::runtime_error("the number of contacts cannot be negative");
    std::error_code error;
    // symlink_status makes a link, even a dangling one, count as existing, so nothing is ever
    // written through it.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        throw std::runtime_error(path.string() + " already exists");
    // Both SQL files are read before the archive file is created, so a missing one leaves nothing
    // behind.
    const std::string schema = readFile(dataDir / "schema.sql");
    const std::string lookup = readFile(dataDir / "lookup.sql");
    try {
        SqliteFile db(path, true);
        // Nothing to protect while the file is being made: a failure deletes it.
        db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        // All the SQL runs in one transaction, committed once after fill.
        db.exec("BEGIN");
        db.exec(schema);
        db.exec(lookup);
        fill(db, contacts, seed);
        db.exec("COMMIT");
        // Once the data is committed, the connection goes back to a rollback journal with full
        // syncing.
        db.exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    } catch (...) {
        // remove takes an error code so that a failed delete cannot replace the first exception,
        // which is then rethrown.
        std::filesystem::remove(path, error);
        throw;
    }
}

} // namespace ContactGenerator
