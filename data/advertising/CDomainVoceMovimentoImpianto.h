#pragma once
// A line of a site movement (a row of VOCE_MOVIMENTO_IMPIANTO, read from
// VOCE_MOVIMENTO_IMPIANTO_COMP): a quantity of an advertising medium, with the quantities to
// fulfil and fulfilled, a price, a period (DATA_DAL, DATA_AL) or a fortnight
// (DATA_QUATTORDICINA, its first day), two notes. A null date is a date not given. The line
// is loaded and stored by its list (CDomainDettaglioMovimentoImpianto).
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CVoceMovimentoImpiantoCompSet;
class CVoceMovimentoImpiantoSet;

class CDomainVoceMovimentoImpianto : public CDomainClass {
public:
    explicit CDomainVoceMovimentoImpianto(CDatabase* database = nullptr);
    CDomainVoceMovimentoImpianto(const CDomainVoceMovimentoImpianto& other) = default;
    CDomainVoceMovimentoImpianto& operator=(const CDomainVoceMovimentoImpianto& other) = default;
    ~CDomainVoceMovimentoImpianto() override;

    void FromRecordset(CVoceMovimentoImpiantoCompSet& rs);
    void ToRecordset(CVoceMovimentoImpiantoSet& rs) const;

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_VALUE(long, QUANTITA)
    CORVA_DOMAIN_VALUE(long, QUANTITA_DA_EVADERE)
    CORVA_DOMAIN_VALUE(long, QUANTITA_EVASA)
    CORVA_DOMAIN_REF(Decimal, PREZZO)
    CORVA_DOMAIN_REF(COleDateTime, DATA_DAL)
    CORVA_DOMAIN_REF(COleDateTime, DATA_AL)
    CORVA_DOMAIN_REF(COleDateTime, DATA_QUATTORDICINA)
    CORVA_DOMAIN_REF(QString, NOTE1)
    CORVA_DOMAIN_REF(QString, NOTE2)
    CORVA_DOMAIN_VALUE(long, ID_MOVIMENTO_IMPIANTO)
    CORVA_DOMAIN_VALUE(long, MEZZO_PUBBLICITARIO_ID)
    CORVA_DOMAIN_REF(QString, MEZZO_PUBBLICITARIO_DESCRIZONE)
    CORVA_DOMAIN_VALUE(long, MEZZO_PUBBLICITARIO_F_QUATTORDICINA)

    // A date in the user's locale, the time of day ignored; an empty text makes it null, a
    // text that is no date leaves it invalid.
    void Set_DATA_DAL(const QString& data);
    void Set_DATA_AL(const QString& data);
    void Set_DATA_QUATTORDICINA(const QString& data);

    // Moves one position of the stored line (the row of ID) in one statement on the line's
    // connection: verso +1 fulfils one (QUANTITA_DA_EVADERE -1, QUANTITA_EVASA +1), -1 takes
    // one back. Neither quantity goes below 0: false, and nothing written, when the line has
    // none to move or no such row exists. The object's two quantities follow the row. Database
    // errors throw CDBException.
    bool MuoviQuantitaEvasa(int verso);

private:
    long m_ID = -1;
    long m_QUANTITA = 0;
    long m_QUANTITA_DA_EVADERE = 0;
    long m_QUANTITA_EVASA = 0;
    Decimal m_PREZZO = Decimal(0);
    COleDateTime m_DATA_DAL;
    COleDateTime m_DATA_AL;
    COleDateTime m_DATA_QUATTORDICINA;
    QString m_NOTE1;
    QString m_NOTE2;
    long m_ID_MOVIMENTO_IMPIANTO = -1;
    long m_MEZZO_PUBBLICITARIO_ID = -1;
    QString m_MEZZO_PUBBLICITARIO_DESCRIZONE;
    long m_MEZZO_PUBBLICITARIO_F_QUATTORDICINA = 0;
};
