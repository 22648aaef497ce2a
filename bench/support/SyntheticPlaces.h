// Places of the synthetic contacts: for each Italian province code a rough population, the
// telephone area code and some towns with their postal codes, so that city, zip code, province
// and phone of one contact agree with one another.
#pragma once
#include <span>
#include <string_view>

namespace SyntheticPlaces {

struct Province
{
    std::string_view code;     // as in tab_ITProvince.Sigla
    std::string_view areaCode; // telephone prefix, "02" for Milano
    int population;            // thousands, rounded: weights the pick of a province
};

struct Town
{
    std::string_view province;
    std::string_view city;
    int zip;       // first postal code of the town
    int zipCount;  // consecutive codes the town has (big cities have one per district)
    int weight;    // share among the towns of its province
};

struct ForeignTown
{
    std::string_view country; // tab_country.sigla
    std::string_view city;
    std::string_view zip;
    std::string_view dialCode; // "+41"
};

std::span<const Province> Provinces();
std::span<const Town> Towns();
std::span<const ForeignTown> ForeignTowns();

} // namespace SyntheticPlaces
