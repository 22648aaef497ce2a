// The lookup lists of the sale windows (products, sale types, resellers): each entry shows its
// row's text and keeps the row's id, in the order both the sale card and the sales window use.
#pragma once

class QComboBox;
class QString;

namespace SaleLookups {

// Adds the rows after the entries the list already holds and leaves nothing selected; an error
// is reported under the procedure's name.
void AddProducts(QComboBox *combo, const QString &procedure);
void AddSaleTypes(QComboBox *combo, const QString &procedure);
void AddSellers(QComboBox *combo, const QString &procedure);

} // namespace SaleLookups
