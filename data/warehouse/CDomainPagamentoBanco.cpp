/*
 * Moves counter payments between memory and PAGAMENTO_BANCO: one object stands for one row, a
 * second one holds the list for a document. Loading turns rows into payments and adds them to the
 * list; saving an edit replaces all of the document's rows with that list, so the list must be
 * complete by then. The document key has to be set before either.
 */
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDatabase.h"
#include "warehouse/CPagamentoBancoSet.h"
#include "data/warehouse/DomainPayments.h"
#include "data/warehouse/DomainRows.h"

using domain_payments::kDecimaliBanco;

CDomainPagamentoBanco::CDomainPagamentoBanco(CDatabase* database) : CDomainClass(database) {}

CDomainPagamentoBanco::~CDomainPagamentoBanco() = default;

void CDomainPagamentoBanco::Set_VALORE(const Decimal& value) {
    m_VALORE = Rounded(value, kDecimaliBanco);
}

void CDomainPagamentoBanco::FromRecordSet(const CPagamentoBancoSet& rs) {
    m_ID_DOCUMENTO = rs.m_ID_DOCUMENTO;
    m_ID_TIPO_PAGAMENTO = rs.m_ID_TIPO_PAGAMENTO;
    m_VALORE = domain_payments::ReadAmount(rs.m_VALORE, kDecimaliBanco);
}

void CDomainPagamentoBanco::ToRecordSet(CPagamentoBancoSet& rs) const {
    rs.m_ID_DOCUMENTO = m_ID_DOCUMENTO;
    rs.m_ID_TIPO_PAGAMENTO = m_ID_TIPO_PAGAMENTO;
    rs.m_VALORE = m_VALORE.ToStoredString();
}

CDomainPagamentoBancoDocumento::CDomainPagamentoBancoDocumento(CDatabase* database) : CDomainClass(database) {}

CDomainPagamentoBancoDocumento::~CDomainPagamentoBancoDocumento() = default;

// Gives back the position of the new payment, 0 for the first. A second payment of the same type
// is not merged with the first.
int CDomainPagamentoBancoDocumento::Add(const CDomainPagamentoBanco& payment) {
    m_pagamenti.append(payment);
    return int(m_pagamenti.size()) - 1;
}

bool CDomainPagamentoBancoDocumento::DB_Load() {
    if (m_ID_DOCUMENTO < 1)
        return false;
    // Empty the list with RemoveAll before reloading, or the old payments stay in front of the new
    // ones.
    domain_rows::ReadRows<CPagamentoBancoSet>(GetDatabase(), QStringLiteral("ID_DOCUMENTO = ?"),
                                              {qlonglong(m_ID_DOCUMENTO)}, QStringLiteral("ID_TIPO_PAGAMENTO DESC"),
                                              false, [this](const CPagamentoBancoSet& rs) {
                                                  CDomainPagamentoBanco p(GetDatabase());
                                                  p.FromRecordSet(rs);
                                                  m_pagamenti.append(p);
                                              });
    // A document without payments loads successfully too: true only tells that the key was usable.
    return true;
}

bool CDomainPagamentoBancoDocumento::DB_Update(EDB_Operation operation) {
    if (m_ID_DOCUMENTO < 1 || !GetDatabase())
        return false;
    // The document's payments are rewritten all or none; the caller gets the error.
    return CAllOrNothingWrite::Run(GetDatabase(), [&] {
        // Rows are not compared one by one: an edit clears them here and inserts the list again
        // below.
        if (operation != DB_OP_ADDNEW)
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = ?"),
                                      {qlonglong(m_ID_DOCUMENTO)});
        if (operation != DB_OP_DELETE)
            domain_rows::InsertRows<CPagamentoBancoSet>(
                GetDatabase(), QStringLiteral("ID_DOCUMENTO"), m_pagamenti,
                [this](CPagamentoBancoSet& rs, const CDomainPagamentoBanco& p) {
                    p.ToRecordSet(rs);
                    // Must come after ToRecordSet, which has just copied the payment's own
                    // document key. A payment added with key -1 is thus still stored under this
                    // document.
                    rs.m_ID_DOCUMENTO = m_ID_DOCUMENTO;
                });
        return true;
    });
}
