/*
 * ContactFactory turns one shared Random stream into contact values, one make() call per contact.
 * The constructor precomputes the weighted picks: places from the archive's provinces spread over
 * the SyntheticPlaces towns, foreign towns limited to the archive's countries, and rank picks for
 * sources, professions and names. make() clears the contact, then fills names, place, phones and
 * e-mail in that order. The order matters because phones need the area code the place chose, and
 * the e-mail needs the names and company. All draws come from the one Random in a fixed order, so
 * adding, removing or moving a draw changes every later contact for a given seed.
 */
#include "SyntheticContact.h"

#include "SyntheticNames.h"
#include "SyntheticPlaces.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

using namespace std::string_view_literals;

namespace {

constexpr std::array domains{"example.com"sv, "example.it"sv, "example.org"sv, "example.net"sv};
constexpr std::array domainWeights{35.0, 40.0, 15.0, 10.0};
// A prefix is picked uniformly and followed by seven more digits.
constexpr std::array mobilePrefixes{"320"sv, "328"sv, "329"sv, "330"sv, "333"sv, "334"sv, "335"sv, "338"sv,
                                    "339"sv, "340"sv, "345"sv, "347"sv, "348"sv, "349"sv, "350"sv, "351"sv,
                                    "366"sv, "370"sv, "380"sv, "388"sv, "389"sv, "391"sv, "392"sv, "393"sv};
// A note is added to about 8% of contacts, picked uniformly.
constexpr std::array notes{
    "Richiamare dopo le 15"sv, "Interessato alla versione completa"sv,
    "Preferisce essere contattato via e-mail"sv, "Cliente storico"sv, "Non chiamare il lunedì"sv,
    "Ha chiesto un preventivo"sv, "Conosciuto in fiera"sv, "Referente amministrativo"sv,
};

// Lower-case ASCII letters and digits of a name, accents dropped: "D'Angelo" -> "dangelo",
// "Niccolò" -> "niccolo".
std::string slug(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                out += char(c);
            else if (c >= 'A' && c <= 'Z')
                out += char(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < utf8.size()) {
            const int low = static_cast<unsigned char>(utf8[++i]) & 0x1F; // same for both cases
            // After a 0xC3 lead byte, the low five bits fall in the same range for the upper- and
            // lower-case letter. For example, ò is C3 B2, and B2 & 0x1F = 0x12 gives 'o'. Values
            // outside these ranges, such as ç or ñ, add nothing. Other multibyte characters are
            // dropped as well, since none of their bytes is 0xC3 or ASCII.
            if (low <= 0x05)
                out += 'a';
            else if (low >= 0x08 && low <= 0x0B)
                out += 'e';
            else if (low >= 0x0C && low <= 0x0F)
                out += 'i';
            else if (low >= 0x12 && low <= 0x16)
                out += 'o';
            else if (low >= 0x19 && low <= 0x1C)
                out += 'u';
        }
    }
    return out;
}

// Each call builds a fresh WeightedPick, giving weight zero to titles of another genre. 'C'
// matches only company titles, while 'M' and 'F' also take the '*' ones.
std::string titleFor(Random &random, char genre)
{
    const auto titles = SyntheticNames::Titles();
    std::vector<double> weights;
    for (const auto &title : titles)
        weights.push_back(title.genre == genre || (title.genre == '*' && genre != 'C') ? title.weight : 0.0);
    return std::string(titles[WeightedPick(weights)(random)].title);
}

} // namespace

// Sources use shift 0.5 for a strong head: the first weighs 1/1.5 ≈ 0.67 against 0.4 for the
// second, and the eighth, if there is one, weighs about 0.12. Professions and names use the
// default shift of 10.
ContactFactory::ContactFactory(Random &random, const std::vector<ProvinceRow> &provinces,
                               const std::vector<std::string> &countries, std::vector<std::int64_t> sourceIds,
                               std::vector<std::int64_t> professionIds)
    : m_random(random), m_sourceIds(std::move(sourceIds)), m_professionIds(std::move(professionIds)),
      m_sourcePick(WeightedPick::zipf(m_sourceIds.size(), 0.5)),
      m_professionPick(WeightedPick::zipf(m_professionIds.size())),
      m_lastNamePick(WeightedPick::zipf(SyntheticNames::LastNames().size())),
      m_firstNamePick(WeightedPick::zipf(SyntheticNames::FirstNames().size()))
{
    // These weights run parallel to m_places. A province's population is split among its towns by
    // each town's share of their total weight. A province SyntheticPlaces does not know gets
    // population 150 and no area code. For example, a population of 1000 with towns weighing 3 and
    // 1 gives 750 and 250.
    std::vector<double> weights;
    for (const ProvinceRow &row : provinces) {
        double population = 150;
        std::string areaCode;
        for (const auto &known : SyntheticPlaces::Provinces())
            if (known.code == row.code) {
                population = known.population;
                areaCode = known.areaCode;
            }
        double townWeights = 0;
        for (const auto &town : SyntheticPlaces::Towns())
            if (town.province == row.code)
                townWeights += town.weight;
        // The zip of -1 tells makePlace to write no zip code for this place.
        if (townWeights == 0) { // a province this list does not know: its own name as the town
            m_places.push_back({row.code, row.name, areaCode, -1, 0});
            weights.push_back(population);
        }
        for (const auto &town : SyntheticPlaces::Towns())
            if (town.province == row.code) {
                m_places.push_back({row.code, std::string(town.city), areaCode, town.zip, town.zipCount});
                weights.push_back(population * town.weight / townWeights);
            }
    }
    m_placePick = WeightedPick(weights);
    // Only towns whose country is among the archive's rows are kept, so every written country code
    // exists. If none are kept, makePlace falls back to Italian places.
    for (const auto &town : SyntheticPlaces::ForeignTowns())
        if (std::find(countries.begin(), countries.end(), town.country) != countries.end())
            m_foreign.push_back({std::string(town.country), std::string(town.city), std::string(town.zip),
                                 std::string(town.dialCode)});
}

// The contact is reset first because the caller may reuse one object. Without the reset, fields
// from an earlier contact would carry over.
void ContactFactory::make(SyntheticContact &contact)
{
    contact = SyntheticContact();
    contact.sourceId = m_sourceIds[m_sourcePick(m_random)];
    // About 30% of contacts get 0, which means no profession.
    contact.professionId = m_random.chance(0.7) ? m_professionIds[m_professionPick(m_random)] : 0;
    makeNames(contact);
    std::string areaCode;
    makePlace(contact, areaCode);
    makePhones(contact, areaCode);
    makeEmail(contact);
    contact.privacy = m_random.chance(0.75);
    contact.customer = m_random.chance(0.18);
    if (m_random.chance(0.08))
        contact.note = notes[m_random.below(notes.size())];
}

void ContactFactory::makeNames(SyntheticContact &contact)
{
    const auto lastNames = SyntheticNames::LastNames();
    // One draw decides the kind of contact: below 0.08 it is a company alone, and from 0.10 it has
    // a first name as well as a last name. Persons then also get a company 45% of the time.
    const double kind = m_random.unit();
    const bool companyOnly = kind < 0.08;
    if (!companyOnly) {
        contact.lastName = lastNames[m_lastNamePick(m_random)];
        if (kind >= 0.10) { // 2% carry a last name only
            const auto &first = SyntheticNames::FirstNames()[m_firstNamePick(m_random)];
            contact.firstName = first.name;
            contact.genre = std::string(1, first.genre);
        }
        // Half the persons get a title that matches their genre; those without a first name are
        // treated as 'M'.
        if (m_random.chance(0.5))
            contact.title = titleFor(m_random, contact.genre.empty() ? 'M' : contact.genre[0]);
    }
    if (!companyOnly && !m_random.chance(0.45))
        return;
    const auto kinds = SyntheticNames::CompanyKinds();
    const auto words = SyntheticNames::CompanyWords();
    const auto forms = SyntheticNames::LegalForms();
    // The chance draw is made only when a last name exists. Company-only contacts therefore skip
    // that draw and always take a fresh surname.
    const std::string surname = !contact.lastName.empty() && m_random.chance(0.3)
                                    ? contact.lastName
                                    : std::string(lastNames[m_lastNamePick(m_random)]);
    const auto form = forms[m_random.below(forms.size())];
    // Cases 0 and 1 share one shape, so surname plus legal form makes up a third of company names.
    switch (m_random.below(6)) {
    case 0:
    case 1: contact.company = surname + " " + std::string(form); break;
    case 2: contact.company = std::string(kinds[m_random.below(kinds.size())]) + " " + surname; break;
    case 3:
        contact.company = std::string(kinds[m_random.below(kinds.size())]) + " "
                          + std::string(words[m_random.below(words.size())]) + " " + std::string(form);
        break;
    case 4:
        contact.company = surname + " & " + std::string(lastNames[m_lastNamePick(m_random)]) + " " + std::string(form);
        break;
    default: contact.company = "Fratelli " + surname; break;
    }
    if (companyOnly && m_random.chance(0.3))
        contact.title = titleFor(m_random, 'C');
    if (m_random.chance(0.3))
        contact.webUrl = (m_random.chance(0.3) ? "http://www." : "www.") + slug(contact.company) + ".example.it";
}

void ContactFactory::makePlace(SyntheticContact &contact, std::string &areaCode)
{
    // Below 0.04 nothing is set and the area code stays empty. From 0.04 to 0.07 the contact gets
    // a foreign town, when any is known. The rest are Italian, and those drawn under 0.09 get no
    // country.
    const double where = m_random.unit();
    if (where < 0.04) // e-mail and phone only
        return;
    const auto streets = SyntheticNames::Streets();
    // The house number runs from 1 to 200, and 5% of addresses add "/A" to "/D".
    contact.address = std::string(streets[m_random.below(streets.size())]) + " " + std::to_string(m_random.between(1, 200));
    if (m_random.chance(0.05))
        contact.address += "/" + std::string(1, char('A' + m_random.below(4)));
    if (where < 0.07 && !m_foreign.empty()) {
        const ForeignPlace &place = m_foreign[m_random.below(m_foreign.size())];
        contact.country = place.country;
        contact.city = place.city;
        contact.zipCode = place.zip;
        // The trailing blank separates the code from the number when makePhones puts the code
        // directly in front of the digits, as it does for a code that starts with "+".
        areaCode = place.dialCode + " ";
        return;
    }
    const Place &place = m_places[m_placePick(m_random)];
    contact.city = place.city;
    contact.province = place.province;
    if (m_random.chance(0.01)) // typed by hand in lower case; the archive compares without case
        for (char &c : contact.province)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    if (place.zip >= 0) {
        char zip[8];
        // The zip is the town's first code plus a draw below zipCount, zero-padded to five digits.
        // For example, a base of 100 with zipCount 3 gives "00100", "00101" or "00102".
        std::snprintf(zip, sizeof zip, "%05d", place.zip + int(m_random.below(std::uint32_t(place.zipCount))));
        contact.zipCode = zip;
    }
    contact.country = where < 0.09 ? "" : "I"; // older records carry no country
    areaCode = place.areaCode;
}

std::string ContactFactory::digits(int count)
{
    std::string out(std::size_t(count), '0');
    // This needs count ≥ 1; callers here pass 2 to 9.
    out[0] = char('1' + m_random.below(9)); // numbers do not start with 0 after the prefix
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = char('0' + m_random.below(10));
    return out;
}

void ContactFactory::makePhones(SyntheticContact &contact, const std::string &areaCode)
{
    // People write numbers in many ways; the list and the dialer must take all of them.
    auto landline = [&] {
        // With no area code the number is nine plain digits; a code starting with "+" is followed
        // by eight digits.
        if (areaCode.empty() || areaCode[0] == '+')
            return areaCode + digits(areaCode.empty() ? 9 : 8);
        // Italian numbers keep about ten digits including the code: "02" gets 8 more digits and
        // "0471" gets 6, and the number part is never shorter than 6.
        const std::string number = digits(std::max(6, 10 - int(areaCode.size())));
        // The spelling is split as 50% with a blank, 20% with a slash, 15% with a dash, 10%
        // international with +39 and 5% run together.
        const double style = m_random.unit();
        if (style < 0.5)
            return areaCode + " " + number;
        if (style < 0.7)
            return areaCode + "/" + number;
        if (style < 0.85)
            return areaCode + "-" + number;
        if (style < 0.95)
            return "+39 " + areaCode + " " + number;
        return areaCode + number;
    };
    // Mobile numbers are written 70% as "prefix digits", 20% run together and 10% with +39 in
    // front.
    auto mobile = [&] {
        const std::string prefix(mobilePrefixes[m_random.below(mobilePrefixes.size())]);
        const double style = m_random.unit();
        if (style < 0.7)
            return prefix + " " + digits(7);
        if (style < 0.9)
            return prefix + digits(7);
        return "+39 " + prefix + " " + digits(7);
    };
    // Each number is drawn independently, so a contact can have none, one or several.
    if (m_random.chance(0.65))
        contact.phone = landline();
    if (m_random.chance(0.03))
        contact.phone2 = landline();
    if (m_random.chance(0.15))
        contact.fax = landline();
    if (m_random.chance(0.55))
        contact.mobile = mobile();
    if (m_random.chance(0.02))
        contact.mobile2 = mobile();
}

std::string ContactFactory::personalAddress(const SyntheticContact &contact)
{
    const std::string last = slug(contact.lastName);
    const std::string first = slug(contact.firstName);
    std::string local;
    // Without a first name, the local part is the last name plus two digits, so "D'Angelo" can
    // give "dangelo47". With a first name, cases 0 and 1 share first.last, so that shape gets 2
    // picks in 7.
    if (first.empty())
        local = last + digits(2);
    else
        switch (m_random.below(7)) {
        case 0:
        case 1: local = first + "." + last; break;
        case 2: local = first.substr(0, 1) + "." + last; break;
        case 3: local = first + last; break;
        case 4: local = last + "." + first; break;
        case 5: local = first + "_" + last; break;
        default: local = last + first.substr(0, 1); break;
        }
    // Common names are taken: many people add a number.
    if (!first.empty() && m_random.chance(0.5))
        local += digits(2);
    // The pick is static, so it is built once. It keeps no state of its own and draws only from
    // m_random, so the sequence for a seed is unchanged.
    static const WeightedPick domainPick(domainWeights);
    std::string domain(domains[domainPick(m_random)]);
    if (!contact.company.empty() && m_random.chance(0.3))
        domain = slug(contact.company) + "." + domain;
    return local + "@" + domain;
}

std::string ContactFactory::malformed(std::string address)
{
    const std::size_t at = address.find('@');
    switch (m_random.below(8)) {
    case 0: address[at] = '.'; break;                  // no @
    case 1: address.insert(at, "@"); break;            // two @
    case 2: address.insert(at, " "); break;            // a blank
    case 3: address.resize(address.rfind('.')); break; // no top-level domain
    case 4: address.resize(at + 1); break;             // no domain
    case 5: address.erase(0, at); break;               // no local part
    case 6: address += "."; break;                     // trailing dot
    default: address.replace(address.rfind('.'), 1, ","); break;
    }
    return address;
}

void ContactFactory::makeEmail(SyntheticContact &contact)
{
    const bool person = !contact.lastName.empty();
    // Persons get an address 80% of the time, and companies alone 85%.
    if (!m_random.chance(person ? 0.8 : 0.85))
        return;
    // 2% of contacts copy an earlier address. Of those copies, 30% turn it all upper case, and 30%
    // of the rest (about 21% overall) upper-case only the first letter.
    if (!m_recentEmails.empty() && m_random.chance(0.02)) {
        // The same address on two contacts, sometimes typed in other letter cases.
        contact.email = m_recentEmails[m_random.below(std::uint32_t(m_recentEmails.size()))];
        if (m_random.chance(0.3))
            for (char &c : contact.email)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        else if (m_random.chance(0.3))
            contact.email[0] = char(std::toupper(static_cast<unsigned char>(contact.email[0])));
        return;
    }
    if (person) {
        contact.email = personalAddress(contact);
    } else {
        static constexpr std::array offices{"info"sv, "amministrazione"sv, "ufficio"sv, "commerciale"sv};
        static const WeightedPick domainPick(domainWeights);
        contact.email = std::string(offices[m_random.below(offices.size())]) + "@" + slug(contact.company) + "."
                        + std::string(domains[domainPick(m_random)]);
    }
    // The pool holds up to 10,000 addresses; once it is full, each new address overwrites a random
    // slot, so duplicates can still come from far back. It stores addresses before any
    // malformation, so copied duplicates are always well formed.
    if (m_recentEmails.size() < 10000)
        m_recentEmails.push_back(contact.email);
    else
        m_recentEmails[m_random.below(10000)] = contact.email;
    // About 1% of new addresses are malformed. Duplicates take the early return above and never
    // reach this point.
    if (m_random.chance(0.01))
        contact.email = malformed(contact.email);
}
