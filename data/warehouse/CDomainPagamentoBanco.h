#pragma once
// Counter payments: how much of a sales document was paid with one payment type
// (CDomainPagamentoBanco), and all of a document's payments, loaded and rewritten as a block
// (CDomainPagamentoBancoDocumento). Amounts always to 2 decimals. Database errors reach the
// caller, who owns the transaction.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QVector>

class CPagamentoBancoSet;

class CDomainPagamentoBanco : public CDomainClass {
public:
    explicit CDomainPagamentoBanco(CDatabase* database = nullptr);
    CDomainPagamentoBanco(const CDomainPagamentoBanco& other) = default;
    CDomainPagamentoBanco& operator=(const CDomainPagamentoBanco& other) = default;
    ~CDomainPagamentoBanco() override;

    CORVA_DOMAIN_VALUE(long, ID_DOCUMENTO)
    CORVA_DOMAIN_VALUE(long, ID_TIPO_PAGAMENTO)
    const Decimal& Get_VALORE() const { return m_VALORE; }
    // Rounded half away from zero to 2 decimals.
    void Set_VALORE(const Decimal& value);

    void FromRecordSet(const CPagamentoBancoSet& rs);
    void ToRecordSet(CPagamentoBancoSet& rs) const;

private:
    long m_ID_DOCUMENTO = -1;
    long m_ID_TIPO_PAGAMENTO = -1;
    Decimal m_VALORE = Decimal(0);
};

class CDomainPagamentoBancoDocumento : public CDomainClass {
public:
    explicit CDomainPagamentoBancoDocumento(CDatabase* database = nullptr);
    ~CDomainPagamentoBancoDocumento() override;

    CORVA_DOMAIN_VALUE(long, ID_DOCUMENTO)
    const QVector<CDomainPagamentoBanco>& GetPagamenti() const { return m_pagamenti; }
    int Add(const CDomainPagamentoBanco& payment);
    void RemoveAll() { m_pagamenti.clear(); }

    // Appends the document's payments, highest payment-type key first; false (nothing read)
    // when the document key is below 1.
    bool DB_Load() override;

protected:
    // 1 inserts, 2 deletes the document's rows and inserts, 3 deletes; false (nothing
    // touched) when the document key is below 1.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID_DOCUMENTO = -1;
    QVector<CDomainPagamentoBanco> m_pagamenti;
};
