#pragma once
// What the forms and lists of the payment and bank tables share: the check that a record
// another table still refers to is not deleted, and the busy cursor of a load.
#include "dblib/CProcedureId.h"
#include <QString>
#include <span>

class CDatabase;
class QWidget;

namespace CommercialUi {

// A table that refers to the record: its condition (one "?" for the record's id) and what a
// row of it is called, one and many ("documento", "documenti").
struct Use {
    const char* table;
    const char* condition;
    const char* one;
    const char* many;
};

// The uses found, as "2 anagrafiche, 1 documento"; empty when none. Database errors pass.
QString DescribeUses(CDatabase* database, std::span<const Use> uses, long id);

// True (after a warning naming the uses) when the record is still used and must stay; a
// database error is shown and refuses too.
bool RefuseDeleteWhenUsed(QWidget* owner, CDatabase* database, const QString& subject, std::span<const Use> uses,
                          long id);

// Opens the set for a write: insert, on a new row whose key the procedure gives (kept in `id`
// and in the row); else on the row of `id`, ready to edit. False when that row no longer
// exists (nothing is open for a write then). Database errors pass.
template <class TSet> bool ApriRigaDaScrivere(TSet& rs, bool insert, const QString& procedure, long& id) {
    if (insert) {
        CProcedureId key(rs.m_pDatabase);
        key.Open(procedure);
        id = key.m_ID;
        key.Close();
        rs.m_strFilter = QStringLiteral("1 = 0");
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        return true;
    }
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open();
    if (rs.IsEOF())
        return false;
    rs.Edit();
    return true;
}

// The decimals of totals ("precisione/totali"), 0 to 6; 2 (cents) when the key is missing or
// cannot be read, so that an amount is never cut to whole euros for want of a setting.
int PrecisioneTotali(CDatabase* database);

// The busy cursor for the life of the object.
class CBusyCursor {
public:
    CBusyCursor();
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

// The tables that refer to each kind of record.
extern const std::span<const Use> kUsiFormulaPagamento;
extern const std::span<const Use> kUsiTipoPagamento;
extern const std::span<const Use> kUsiBanca;
extern const std::span<const Use> kUsiBancaAgenzia;
extern const std::span<const Use> kUsiConto;

} // namespace CommercialUi
