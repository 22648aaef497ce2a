// Makes the values of one synthetic contact: a person, a person with a company or a company
// alone, with a town, zip code, province and phone prefix that belong together, and an e-mail
// address built from the names (some empty, some repeated, about 1% malformed).
#pragma once
#include "Random.h"

#include <cstdint>
#include <string>
#include <vector>

struct SyntheticContact
{
    std::int64_t sourceId = 0;
    std::int64_t professionId = 0; // 0: none
    std::string title, firstName, lastName, company, address, zipCode, city, province, country;
    std::string phone, phone2, fax, mobile, mobile2, email, webUrl, note, genre;
    bool privacy = false;
    bool customer = false;
};

class ContactFactory
{
public:
    struct ProvinceRow
    {
        std::string code; // tab_ITProvince.Sigla
        std::string name; // tab_ITProvince.provincia
    };

    // `provinces` and `countries` are the archive's own rows, so that every code written exists.
    ContactFactory(Random &random, const std::vector<ProvinceRow> &provinces,
                   const std::vector<std::string> &countries, std::vector<std::int64_t> sourceIds,
                   std::vector<std::int64_t> professionIds);

    void make(SyntheticContact &contact);

private:
    struct Place
    {
        std::string province, city, areaCode;
        int zip, zipCount; // zip < 0: the town's code is unknown
    };
    struct ForeignPlace
    {
        std::string country, city, zip, dialCode;
    };

    void makeNames(SyntheticContact &contact);
    void makePlace(SyntheticContact &contact, std::string &areaCode);
    void makePhones(SyntheticContact &contact, const std::string &areaCode);
    void makeEmail(SyntheticContact &contact);
    std::string personalAddress(const SyntheticContact &contact);
    std::string malformed(std::string address);
    std::string digits(int count);

    Random &m_random;
    std::vector<Place> m_places;
    WeightedPick m_placePick;
    std::vector<ForeignPlace> m_foreign;
    std::vector<std::int64_t> m_sourceIds, m_professionIds;
    WeightedPick m_sourcePick, m_professionPick, m_lastNamePick, m_firstNamePick;
    std::vector<std::string> m_recentEmails; // drawn from for the deliberate duplicates
};
