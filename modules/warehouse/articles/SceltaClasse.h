#pragma once
// The choice of a classification code (department, category, family, group, VAT) from the
// table's own list, shared by the article lists' "..." and bulk-assignment buttons.
#include <QString>

class CDatabase;
class QWidget;

namespace scelta_classe {

// In the order of the article lists' classification rows.
enum EClasse { eReparto, eCategoria, eFamiglia, eGruppo, eIva };

// Opens the list of `classe` for a choice: true with the chosen code in `codice` and, when
// asked for (not for the VAT), its description in `descrizione`. The families can be limited
// to `categoria`, the groups to `famiglia` (null: not limited).
bool Scegli(QWidget* parent, CDatabase* database, EClasse classe, QString& codice, QString* descrizione = nullptr,
            const QString* categoria = nullptr, const QString* famiglia = nullptr);

} // namespace scelta_classe
