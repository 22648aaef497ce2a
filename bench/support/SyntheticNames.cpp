/*
 * These are fixed Italian-looking word lists from which ContactFactory builds names, companies,
 * streets and titles. Each list is a constexpr array with static storage, handed out as a span
 * that stays valid for the whole run. Order matters only for last and first names, which are drawn
 * by rank with weights 1/(rank + 10). So Rossi, at 1/11, comes ten times as often as the hundredth
 * surname, at 1/110. The other lists are drawn uniformly with Random::below, so repeating an entry
 * is the only way to give it a larger share. Changing any list, even its order, changes the
 * archive made from a given seed. Surnames of two words lose their blank in e-mail slugs, so "De
 * Luca" becomes "deluca".
 */
#include "SyntheticNames.h"

#include <array>

using namespace std::string_view_literals;

namespace SyntheticNames {

namespace {

// Common Italian surnames, roughly by frequency; a few with an apostrophe or an accent, which
// the e-mail builder and the case-blind searches must cope with.
constexpr std::array lastNames{
    "Rossi"sv, "Russo"sv, "Ferrari"sv, "Esposito"sv, "Bianchi"sv, "Romano"sv, "Colombo"sv, "Ricci"sv,
    "Marino"sv, "Greco"sv, "Bruno"sv, "Gallo"sv, "Conti"sv, "De Luca"sv, "Mancini"sv, "Costa"sv,
    "Giordano"sv, "Rizzo"sv, "Lombardi"sv, "Moretti"sv, "Barbieri"sv, "Fontana"sv, "Santoro"sv,
    "Mariani"sv, "Rinaldi"sv, "Caruso"sv, "Ferrara"sv, "Galli"sv, "Martini"sv, "Leone"sv, "Longo"sv,
    "Gentile"sv, "Martinelli"sv, "Vitale"sv, "Lombardo"sv, "Serra"sv, "Coppola"sv, "De Santis"sv,
    "D'Angelo"sv, "Marchetti"sv, "Parisi"sv, "Villa"sv, "Conte"sv, "Ferraro"sv, "Ferri"sv, "Fabbri"sv,
    "Bianco"sv, "Marini"sv, "Grasso"sv, "Valentini"sv, "Messina"sv, "Sala"sv, "De Angelis"sv,
    "Gatti"sv, "Pellegrini"sv, "Palumbo"sv, "Sanna"sv, "Farina"sv, "Rizzi"sv, "Monti"sv, "Cattaneo"sv,
    "Morelli"sv, "Amato"sv, "Silvestri"sv, "Mazza"sv, "Testa"sv, "Grassi"sv, "Pellegrino"sv,
    "Carbone"sv, "Giuliani"sv, "Benedetti"sv, "Barone"sv, "Rossetti"sv, "Caputo"sv, "Montanari"sv,
    "Guerra"sv, "Palmieri"sv, "Bernardi"sv, "Martino"sv, "Fiore"sv, "De Rosa"sv, "Ferretti"sv,
    "Bellini"sv, "Basile"sv, "Riva"sv, "Donati"sv, "Piras"sv, "Vitali"sv, "Battaglia"sv, "Sartori"sv,
    "Neri"sv, "Costantini"sv, "Milani"sv, "Pagano"sv, "Ruggiero"sv, "Sorrentino"sv, "D'Amico"sv,
    "Orlando"sv, "Negri"sv, "Mele"sv, "Castelli"sv, "Ferrero"sv, "Ruggeri"sv, "Bassi"sv, "Ferro"sv,
    "Cirillo"sv, "Fumagalli"sv, "Marras"sv, "Colonna"sv, "Longhi"sv, "Gargiulo"sv, "Cocco"sv,
    "Mazzola"sv, "Romeo"sv, "Sorrentini"sv, "Bonetti"sv, "Zanetti"sv, "Guidi"sv, "Cristiani"sv,
    "Cavallo"sv, "Tedesco"sv, "Melis"sv, "Grillo"sv, "Fadda"sv, "Giorgi"sv, "Rota"sv, "Carta"sv,
    "Poli"sv, "Bonomi"sv, "Marchi"sv, "Porcu"sv, "Pace"sv, "Olivieri"sv, "Cattani"sv, "Bertolini"sv,
    "Ferrante"sv, "Brambilla"sv, "Magnani"sv, "Pozzi"sv, "Bellucci"sv, "Santini"sv, "Bianchini"sv,
    "Valente"sv, "Cappelli"sv, "Morini"sv, "Pastore"sv, "Albanese"sv, "Rinaldo"sv, "Russi"sv,
    "Lorusso"sv, "Vaccaro"sv, "Montalto"sv, "Marra"sv, "Guerrini"sv, "Sardo"sv, "Di Stefano"sv,
    "Di Matteo"sv, "Di Marco"sv, "Di Giovanni"sv, "Lanza"sv, "Ferraris"sv, "Zanella"sv, "Pinna"sv,
    "Mura"sv, "Deiana"sv, "Loi"sv, "Sanfilippo"sv, "Catalano"sv, "Gallina"sv, "Bonanno"sv,
    "Mazzoni"sv, "Tosi"sv, "Rocca"sv, "Galli Rossi"sv, "Moro"sv, "Zanoni"sv, "Pavan"sv, "Zanin"sv,
    "Zanon"sv, "Bortolotti"sv, "Furlan"sv, "Toffolo"sv, "Bertoldi"sv, "Dal Bosco"sv, "Da Ros"sv,
    "Dell'Acqua"sv, "Dell'Orto"sv, "Dalla Valle"sv, "Della Rocca"sv, "Lo Russo"sv, "La Rosa"sv,
    "Li Causi"sv, "Lo Presti"sv, "Spinelli"sv, "Sartor"sv, "Pugliese"sv, "Calabrese"sv,
    "Napolitano"sv, "Siciliano"sv, "Veneziani"sv, "Milanesi"sv, "Genovese"sv, "Fiorentino"sv,
    "Romagnoli"sv, "Marchesi"sv, "Conti Bruno"sv, "Ricciardi"sv, "Raimondi"sv, "Gualtieri"sv,
    "Venturi"sv, "Ventura"sv, "Bonfanti"sv, "Bellotti"sv, "Belotti"sv, "Pasini"sv, "Pasquali"sv,
    "Cortese"sv, "Gentili"sv, "Fabbrini"sv, "Baldini"sv, "Baldi"sv, "Baldacci"sv, "Nardi"sv,
    "Nardini"sv, "Lazzari"sv, "Lazzarini"sv, "Zucchi"sv, "Zucca"sv, "Orsini"sv, "Orsi"sv,
    "Cecchini"sv, "Cecchi"sv, "Bartoli"sv, "Bartolini"sv, "Bertini"sv, "Berti"sv, "Innocenti"sv,
    "Pieri"sv, "Paoletti"sv, "Paoli"sv, "Parodi"sv, "Piana"sv, "Canepa"sv, "Repetto"sv, "Traverso"sv,
    "Cavalli"sv, "Cavalieri"sv, "Sacco"sv, "Sacchi"sv, "Salvi"sv, "Salvini"sv, "Serafini"sv,
    "Sergi"sv, "Sciortino"sv, "Scuderi"sv, "Palazzolo"sv, "Puglisi"sv, "Bonaccorso"sv, "Di Bella"sv,
    "Di Mauro"sv, "Messineo"sv, "Grimaldi"sv, "Iannone"sv, "Iacono"sv, "Esposti"sv, "Iovine"sv,
    "Capasso"sv, "Cuomo"sv, "Della Corte"sv, "De Simone"sv, "De Vita"sv, "De Falco"sv, "Di Lorenzo"sv,
    "Abate"sv, "Acampora"sv, "Agostini"sv, "Alberti"sv, "Alfieri"sv, "Amodio"sv, "Angelini"sv,
    "Antonelli"sv, "Aquino"sv, "Arena"sv, "Argento"sv, "Armani"sv, "Avallone"sv, "Bacci"sv,
    "Bagnoli"sv, "Balestra"sv, "Barbato"sv, "Barbero"sv, "Bellini Ferri"sv, "Benini"sv, "Bernabò"sv,
    "Cantù"sv, "Fabbro"sv, "Fava"sv, "Fedeli"sv, "Federici"sv, "Ferlito"sv, "Finocchiaro"sv,
    "Fiorini"sv, "Forte"sv, "Franchi"sv, "Franco"sv, "Fusco"sv, "Gagliardi"sv, "Galasso"sv,
    "Gatto"sv, "Ghirardi"sv, "Giannini"sv, "Giacomelli"sv, "Girardi"sv, "Grande"sv, "Guarino"sv,
    "Landi"sv, "Leonardi"sv, "Lupo"sv, "Maggi"sv, "Maggio"sv, "Mainardi"sv, "Manca"sv, "Manfredi"sv,
    "Marchese"sv, "Marcelli"sv, "Mariotti"sv, "Mattei"sv, "Mauri"sv, "Meloni"sv, "Merlo"sv,
    "Miceli"sv, "Minardi"sv, "Mollica"sv, "Monaco"sv, "Montagna"sv, "Musso"sv, "Nava"sv, "Nicoletti"sv,
    "Noto"sv, "Oliva"sv, "Palma"sv, "Pasquale"sv, "Perrone"sv, "Piccolo"sv, "Pirone"sv, "Porta"sv,
    "Preti"sv, "Quaranta"sv, "Ragusa"sv, "Rea"sv, "Riccio"sv, "Rosati"sv, "Rosso"sv, "Rossini"sv,
    "Rubino"sv, "Sabatini"sv, "Salerno"sv, "Sanna Piras"sv, "Santi"sv, "Scotti"sv, "Serafino"sv,
    "Sorrento"sv, "Spada"sv, "Stella"sv, "Tamburini"sv, "Terzi"sv, "Tortora"sv, "Tucci"sv, "Turco"sv,
    "Valenti"sv, "Vecchi"sv, "Verdi"sv, "Vescovi"sv, "Vianello"sv, "Villani"sv, "Visconti"sv,
    "Zamboni"sv, "Zanardi"sv, "Zappa"sv, "Zito"sv,
};

// Entries alternate male and female, so under the rank weighting each genre gets close to half the
// picks. Each male entry weighs a little more than the female entry after it (Giuseppe 1/11, Maria
// 1/12). The letter becomes the contact's genre and decides which titles it can get. Accented
// names such as Niccolò become "niccolo" in e-mail addresses, and names of two words lose the
// blank, so "Anna Maria" becomes "annamaria".
constexpr FirstName firstNames[]{
    {"Giuseppe"sv, 'M'}, {"Maria"sv, 'F'}, {"Giovanni"sv, 'M'}, {"Anna"sv, 'F'}, {"Antonio"sv, 'M'},
    {"Giuseppina"sv, 'F'}, {"Mario"sv, 'M'}, {"Rosa"sv, 'F'}, {"Luigi"sv, 'M'}, {"Angela"sv, 'F'},
    {"Francesco"sv, 'M'}, {"Giovanna"sv, 'F'}, {"Angelo"sv, 'M'}, {"Teresa"sv, 'F'}, {"Vincenzo"sv, 'M'},
    {"Lucia"sv, 'F'}, {"Pietro"sv, 'M'}, {"Carmela"sv, 'F'}, {"Salvatore"sv, 'M'}, {"Caterina"sv, 'F'},
    {"Carlo"sv, 'M'}, {"Francesca"sv, 'F'}, {"Franco"sv, 'M'}, {"Anna Maria"sv, 'F'}, {"Domenico"sv, 'M'},
    {"Antonietta"sv, 'F'}, {"Bruno"sv, 'M'}, {"Carla"sv, 'F'}, {"Paolo"sv, 'M'}, {"Elena"sv, 'F'},
    {"Michele"sv, 'M'}, {"Concetta"sv, 'F'}, {"Giorgio"sv, 'M'}, {"Rita"sv, 'F'}, {"Aldo"sv, 'M'},
    {"Margherita"sv, 'F'}, {"Sergio"sv, 'M'}, {"Franca"sv, 'F'}, {"Luciano"sv, 'M'}, {"Paola"sv, 'F'},
    {"Marco"sv, 'M'}, {"Laura"sv, 'F'}, {"Andrea"sv, 'M'}, {"Giulia"sv, 'F'}, {"Alessandro"sv, 'M'},
    {"Sofia"sv, 'F'}, {"Luca"sv, 'M'}, {"Chiara"sv, 'F'}, {"Matteo"sv, 'M'}, {"Sara"sv, 'F'},
    {"Lorenzo"sv, 'M'}, {"Martina"sv, 'F'}, {"Davide"sv, 'M'}, {"Alessia"sv, 'F'}, {"Simone"sv, 'M'},
    {"Valentina"sv, 'F'}, {"Federico"sv, 'M'}, {"Federica"sv, 'F'}, {"Riccardo"sv, 'M'}, {"Silvia"sv, 'F'},
    {"Stefano"sv, 'M'}, {"Elisa"sv, 'F'}, {"Roberto"sv, 'M'}, {"Barbara"sv, 'F'}, {"Massimo"sv, 'M'},
    {"Roberta"sv, 'F'}, {"Fabio"sv, 'M'}, {"Cristina"sv, 'F'}, {"Alberto"sv, 'M'}, {"Monica"sv, 'F'},
    {"Claudio"sv, 'M'}, {"Simona"sv, 'F'}, {"Enrico"sv, 'M'}, {"Daniela"sv, 'F'}, {"Daniele"sv, 'M'},
    {"Claudia"sv, 'F'}, {"Gabriele"sv, 'M'}, {"Alessandra"sv, 'F'}, {"Emanuele"sv, 'M'}, {"Manuela"sv, 'F'},
    {"Tommaso"sv, 'M'}, {"Patrizia"sv, 'F'}, {"Leonardo"sv, 'M'}, {"Stefania"sv, 'F'}, {"Niccolò"sv, 'M'},
    {"Serena"sv, 'F'}, {"Edoardo"sv, 'M'}, {"Ilaria"sv, 'F'}, {"Filippo"sv, 'M'}, {"Giorgia"sv, 'F'},
    {"Mattia"sv, 'M'}, {"Aurora"sv, 'F'}, {"Giacomo"sv, 'M'}, {"Alice"sv, 'F'}, {"Nicola"sv, 'M'},
    {"Beatrice"sv, 'F'}, {"Raffaele"sv, 'M'}, {"Emma"sv, 'F'}, {"Gianluca"sv, 'M'}, {"Ginevra"sv, 'F'},
    {"Maurizio"sv, 'M'}, {"Noemi"sv, 'F'}, {"Fabrizio"sv, 'M'}, {"Irene"sv, 'F'}, {"Emilio"sv, 'M'},
    {"Marta"sv, 'F'}, {"Alfredo"sv, 'M'}, {"Camilla"sv, 'F'}, {"Renato"sv, 'M'}, {"Veronica"sv, 'F'},
    {"Umberto"sv, 'M'}, {"Michela"sv, 'F'}, {"Cesare"sv, 'M'}, {"Raffaella"sv, 'F'}, {"Ettore"sv, 'M'},
    {"Lorenza"sv, 'F'}, {"Guido"sv, 'M'}, {"Gabriella"sv, 'F'}, {"Piero"sv, 'M'}, {"Luisa"sv, 'F'},
    {"Rocco"sv, 'M'}, {"Silvana"sv, 'F'}, {"Gennaro"sv, 'M'}, {"Ornella"sv, 'F'}, {"Ciro"sv, 'M'},
    {"Marisa"sv, 'F'}, {"Pasquale"sv, 'M'}, {"Emanuela"sv, 'F'}, {"Carmine"sv, 'M'}, {"Sabrina"sv, 'F'},
    {"Gaetano"sv, 'M'}, {"Loredana"sv, 'F'}, {"Giancarlo"sv, 'M'}, {"Nadia"sv, 'F'}, {"Gianni"sv, 'M'},
    {"Tiziana"sv, 'F'}, {"Walter"sv, 'M'}, {"Cinzia"sv, 'F'}, {"Diego"sv, 'M'}, {"Antonella"sv, 'F'},
    {"Ivan"sv, 'M'}, {"Mariangela"sv, 'F'}, {"Cristian"sv, 'M'}, {"Marina"sv, 'F'}, {"Samuele"sv, 'M'},
    {"Elisabetta"sv, 'F'}, {"Pierluigi"sv, 'M'}, {"Letizia"sv, 'F'}, {"Gian Marco"sv, 'M'},
    {"Rossella"sv, 'F'}, {"Mirko"sv, 'M'}, {"Arianna"sv, 'F'}, {"Ugo"sv, 'M'}, {"Debora"sv, 'F'},
    {"Vittorio"sv, 'M'}, {"Eleonora"sv, 'F'}, {"Ernesto"sv, 'M'}, {"Benedetta"sv, 'F'}, {"Dario"sv, 'M'},
    {"Caterina Rosa"sv, 'F'}, {"Ottavio"sv, 'M'}, {"Vittoria"sv, 'F'}, {"Igor"sv, 'M'}, {"Agnese"sv, 'F'},
    {"Jacopo"sv, 'M'}, {"Adele"sv, 'F'}, {"Nicolò"sv, 'M'}, {"Annalisa"sv, 'F'}, {"Elia"sv, 'M'},
    {"Asia"sv, 'F'}, {"Christian"sv, 'M'}, {"Greta"sv, 'F'}, {"Manuel"sv, 'M'}, {"Nicole"sv, 'F'},
    {"Kevin"sv, 'M'}, {"Viola"sv, 'F'}, {"Alessio"sv, 'M'}, {"Matilde"sv, 'F'}, {"Marcello"sv, 'M'},
    {"Carolina"sv, 'F'}, {"Ruggero"sv, 'M'}, {"Bianca"sv, 'F'}, {"Osvaldo"sv, 'M'}, {"Gemma"sv, 'F'},
    {"Teodoro"sv, 'M'}, {"Ludovica"sv, 'F'}, {"Valerio"sv, 'M'}, {"Rebecca"sv, 'F'}, {"Sandro"sv, 'M'},
    {"Miriam"sv, 'F'}, {"Graziano"sv, 'M'}, {"Ida"sv, 'F'}, {"Amedeo"sv, 'M'}, {"Iolanda"sv, 'F'},
    {"Arturo"sv, 'M'}, {"Lidia"sv, 'F'}, {"Nazzareno"sv, 'M'}, {"Assunta"sv, 'F'}, {"Natale"sv, 'M'},
    {"Immacolata"sv, 'F'}, {"Saverio"sv, 'M'}, {"Addolorata"sv, 'F'}, {"Fortunato"sv, 'M'},
    {"Filomena"sv, 'F'}, {"Oreste"sv, 'M'}, {"Mirella"sv, 'F'}, {"Attilio"sv, 'M'}, {"Wanda"sv, 'F'},
    {"Romeo"sv, 'M'}, {"Jessica"sv, 'F'}, {"Tiziano"sv, 'M'}, {"Erika"sv, 'F'}, {"Emiliano"sv, 'M'},
    {"Melissa"sv, 'F'}, {"Luigino"sv, 'M'}, {"Cecilia"sv, 'F'}, {"Giordano"sv, 'M'}, {"Ester"sv, 'F'},
    {"Livio"sv, 'M'}, {"Nora"sv, 'F'}, {"Raimondo"sv, 'M'}, {"Zaira"sv, 'F'}, {"Zeno"sv, 'M'},
    {"Delia"sv, 'F'},
};

// This is the first word of company names in the shapes "Kind Surname" and "Kind Word Form", for
// example "Farmacia Rossi" or "Officine del Sole S.r.l.". These are two of the six shapes
// makeNames chooses from, so about a third of company names start with one of these words. slug
// turns the second example into "officinedelsolesrl" for web and e-mail domains.
constexpr std::array companyKinds{
    "Studio"sv, "Officine"sv, "Farmacia"sv, "Ferramenta"sv, "Autofficina"sv, "Tipografia"sv,
    "Edilizia"sv, "Trasporti"sv, "Impianti"sv, "Forniture"sv, "Consulenze"sv, "Assicurazioni"sv,
    "Immobiliare"sv, "Agenzia"sv, "Laboratorio"sv, "Falegnameria"sv, "Idraulica"sv, "Elettronica"sv,
    "Informatica"sv, "Ristorante"sv, "Hotel"sv, "Panificio"sv, "Cantina"sv, "Caseificio"sv,
};

// These words are used only in the "Kind Word Form" shape, one company name in six. Entries of
// several words, such as "del Sole", keep their blanks in the company name but lose them in the
// slug.
constexpr std::array companyWords{
    "Adriatica"sv, "Tirrenica"sv, "Alpina"sv, "Padana"sv, "Lombarda"sv, "Veneta"sv, "Romana"sv,
    "Partenopea"sv, "Sicula"sv, "Sarda"sv, "Italiana"sv, "Moderna"sv, "Nuova"sv, "Centrale"sv,
    "del Sole"sv, "della Valle"sv, "del Porto"sv, "San Marco"sv, "San Giorgio"sv, "Aurora"sv,
    "Stella"sv, "Europa"sv, "Mediterranea"sv, "Tecno"sv, "Delta"sv, "Omega"sv, "Fenice"sv,
};

// S.r.l. is listed three times, so the uniform pick gives it 3 chances in 9, a third, and each
// other form one ninth. "& C." slugs to just "c", so "Rossi & C." gives the domain part "rossic".
constexpr std::array legalForms{
    "S.r.l."sv, "S.r.l."sv, "S.r.l."sv, "S.p.A."sv, "S.n.c."sv, "S.a.s."sv, "& C."sv, "S.r.l.s."sv,
    "soc. coop."sv,
};

// A street is picked uniformly; makePlace then adds a house number from 1 to 200 and sometimes
// "/A" to "/D". Apostrophes, as in "Via dell'Industria", stay in the written address.
constexpr std::array streets{
    "Via Roma"sv, "Via Garibaldi"sv, "Via Mazzini"sv, "Via Dante Alighieri"sv, "Via Cavour"sv,
    "Via Giuseppe Verdi"sv, "Via Guglielmo Marconi"sv, "Via Giacomo Matteotti"sv,
    "Corso Vittorio Emanuele II"sv, "Via XX Settembre"sv, "Piazza della Repubblica"sv,
    "Via Nazionale"sv, "Viale Europa"sv, "Via Kennedy"sv, "Via Gramsci"sv, "Via IV Novembre"sv,
    "Via XXV Aprile"sv, "Via Leonardo da Vinci"sv, "Via Fratelli Bandiera"sv, "Via San Francesco"sv,
    "Via della Stazione"sv, "Via del Lavoro"sv, "Via dell'Industria"sv, "Via Manzoni"sv,
    "Via Carducci"sv, "Via Pascoli"sv, "Viale dei Mille"sv, "Corso Italia"sv, "Piazza Duomo"sv,
    "Via Cesare Battisti"sv, "Via Aldo Moro"sv, "Via Don Minzoni"sv, "Via Piave"sv, "Via Trieste"sv,
    "Via Trento"sv, "Via Milano"sv, "Via Torino"sv, "Via Napoli"sv, "Via Firenze"sv, "Via Bologna"sv,
};

// The letter decides who can get a title: 'M' and 'F' entries go to that genre, '*' entries go to
// both, and 'C' goes only to companies without a person, which therefore always get Spett.le.
// Weights count only among the allowed entries. A man draws from 40+25+8+7+5+4+3+3 = 95, so Sig.
// comes 40 times in 95, about 42%. A woman draws from 105, so Sig.ra comes about 43% of the time.
// Contacts with a last name only draw as men.
constexpr Title titles[]{
    {"Sig."sv, 'M', 40},   {"Sig.ra"sv, 'F', 45}, {"Dott."sv, 'M', 25}, {"Dott.ssa"sv, 'F', 30},
    {"Ing."sv, '*', 8},    {"Avv."sv, '*', 7},    {"Arch."sv, '*', 5},  {"Geom."sv, '*', 4},
    {"Rag."sv, '*', 3},    {"Prof."sv, 'M', 3},   {"Prof.ssa"sv, 'F', 3}, {"Spett.le"sv, 'C', 1},
};

} // namespace

// Callers index these spans with a pick over their size(), so every list must stay non-empty.
std::span<const Title> Titles() { return titles; }
std::span<const std::string_view> LastNames() { return lastNames; }
std::span<const FirstName> FirstNames() { return firstNames; }
std::span<const std::string_view> CompanyKinds() { return companyKinds; }
std::span<const std::string_view> CompanyWords() { return companyWords; }
std::span<const std::string_view> LegalForms() { return legalForms; }
std::span<const std::string_view> Streets() { return streets; }

} // namespace SyntheticNames
