#pragma once
// A till withdrawal: money taken out of the till (when, how much, by whom, at which
// workstation, for which company) with the pieces counted per denomination. The amount is
// kept to 2 decimals and is whatever the caller set. Database errors reach the caller, who
// owns the transaction.
#include "data/core/CDomainArrayPezzoMoneta.h"
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CPrelievoBancoSet;

class CDomainPrelievoBanco : public CDomainClass {
public:
    explicit CDomainPrelievoBanco(CDatabase* database = nullptr);
    CDomainPrelievoBanco(const CDomainPrelievoBanco& other) = default;
    CDomainPrelievoBanco& operator=(const CDomainPrelievoBanco& other) = default;
    ~CDomainPrelievoBanco() override;

    CORVA_DOMAIN_VALUE_RW(long, ID)
    CORVA_DOMAIN_REF_RW(COleDateTime, DATA)
    CORVA_DOMAIN_REF_GET(Decimal, VALORE)
    // Rounded half away from zero to 2 decimals.
    void Set_VALORE(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(long, ID_SOCIETA)
    CORVA_DOMAIN_REF_RW(QString, ID_POSTAZIONE)
    CORVA_DOMAIN_VALUE_RW(long, ID_COLLABORATORE)
    const CDomainArrayPezzoMoneta& GetArrayPezzoMoneta() const { return m_pezzi; }
    void SetArrayPezzoMoneta(const CDomainArrayPezzoMoneta& pieces) { m_pezzi.Copy(pieces); }

    void FromRecordSet(const CPrelievoBancoSet& rs);
    void ToRecordSet(CPrelievoBancoSet& rs) const;

    // The withdrawal by ID and its pieces (appended; a piece's face value stays 0); false when
    // the row is missing.
    bool DB_Load() override;
    // 1 add (key from GET_ID_PRELIEVO_BANCO), 2 edit, 3 delete; the pieces are rewritten
    // with the withdrawal (deleted before it).
    bool DB_Update(EDB_Operation operation) override;

private:
    // The writes of one operation, inside the all-or-nothing write.
    bool Store(EDB_Operation operation);

    long m_ID = -1;
    COleDateTime m_DATA;
    Decimal m_VALORE = Decimal(0);
    long m_ID_SOCIETA = -1;
    QString m_ID_POSTAZIONE;
    long m_ID_COLLABORATORE = -1;
    CDomainArrayPezzoMoneta m_pezzi;
};
