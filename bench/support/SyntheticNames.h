// Name lists of the synthetic contacts, each in order of frequency (most common first), so
// that a Zipf-like pick over the rank makes Rossi, Russo and Ferrari repeat as in a real archive.
#pragma once
#include <span>
#include <string_view>

namespace SyntheticNames {

struct FirstName
{
    std::string_view name;
    char genre; // 'M' or 'F'
};

std::span<const std::string_view> LastNames();
std::span<const FirstName> FirstNames();

// Words a company name is made of ("Officine", "Rossi", "S.r.l.", ...).
std::span<const std::string_view> CompanyKinds();
std::span<const std::string_view> CompanyWords();
std::span<const std::string_view> LegalForms();

std::span<const std::string_view> Streets();

struct Title
{
    std::string_view title;
    char genre; // 'M', 'F', '*' for both, 'C' for a company
    int weight;
};
std::span<const Title> Titles();

} // namespace SyntheticNames
