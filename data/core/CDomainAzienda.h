#pragma once
// A business partner (customer, supplier or both) as documents and payments use it: its
// master data with the names of its references, its bank coordinates and its sales terms
// (discount set, price list, agent, commissions). Read-only here: the partner dialogs write
// AZIENDA and AZIENDA_SCONTO through their sets.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CAziendaCompletaSet;
class CAziendaScontoCompletoSet;

class CDomainAzienda : public CDomainClass {
public:
    explicit CDomainAzienda(CDatabase* database = nullptr);
    CDomainAzienda(const CDomainAzienda& other) = default;
    CDomainAzienda& operator=(const CDomainAzienda& other) = default;
    ~CDomainAzienda() override;

    // Loads the partner whose ID is set: its master data, then its sales terms (the start
    // values when it has none). False for an ID of 0 or less and for a missing partner,
    // which leave the object as it was. Database errors pass to the caller.
    bool DB_Load() override;

    void FromRecordset(CAziendaCompletaSet& rs);
    void FromRecordset(CAziendaScontoCompletoSet& rs);

    // The partner's main site: the lowest-ID site marked F_PRIMARIA, else its lowest-ID
    // site; -1 when it has none.
    long GetSedePredefinitaId();

    bool IsValid() const { return m_ID > 0; }
    bool IsCliente() const { return m_ID > 0 && (m_F_TIPO_RAPPORTO == 1 || m_F_TIPO_RAPPORTO == 3); }
    bool IsFornitore() const { return m_ID > 0 && (m_F_TIPO_RAPPORTO == 2 || m_F_TIPO_RAPPORTO == 3); }

    long& Ref_ID() { return m_ID; }
    QString& Ref_RAGIONESOCIALE() { return m_RAGIONESOCIALE; }

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_REF(QString, RAGIONESOCIALE)
    CORVA_DOMAIN_REF(QString, ATTIVITASPECIFICA)
    CORVA_DOMAIN_REF(QString, PARTITAIVA)
    CORVA_DOMAIN_REF(QString, CODICEFISCALE)
    CORVA_DOMAIN_REF(COleDateTime, DATAINSERIMENTO)
    CORVA_DOMAIN_REF(QString, INFO1)
    CORVA_DOMAIN_REF(QString, INFO2)
    CORVA_DOMAIN_REF(QString, INFO3)
    CORVA_DOMAIN_REF(QString, INFO4)
    CORVA_DOMAIN_REF(QString, INFO5)
    CORVA_DOMAIN_REF(QString, INFO6)
    CORVA_DOMAIN_VALUE(long, INFOSINO1)
    CORVA_DOMAIN_VALUE(long, INFOSINO2)
    CORVA_DOMAIN_VALUE(long, INFOSINO3)
    CORVA_DOMAIN_VALUE(long, INFOSINO4)
    CORVA_DOMAIN_VALUE(long, INFOSINO5)
    CORVA_DOMAIN_REF(QString, NOTE)
    CORVA_DOMAIN_REF(QString, INIZIALE)
    CORVA_DOMAIN_REF(QString, F_TIPO)
    CORVA_DOMAIN_VALUE(long, F_TIPO_RAPPORTO)
    CORVA_DOMAIN_VALUE(long, F_CONTROLLA_PARTITA_IVA)
    CORVA_DOMAIN_VALUE(long, F_CONTROLLA_CODICE_FISCALE)
    CORVA_DOMAIN_VALUE(long, SETTORE_ID)
    CORVA_DOMAIN_REF(QString, SETTORE_NOME)
    CORVA_DOMAIN_VALUE(long, SOTTOSETTORE_ID)
    CORVA_DOMAIN_REF(QString, SOTTOSETTORE_NOME)
    CORVA_DOMAIN_VALUE(long, FORMA_GIURIDICA_ID)
    CORVA_DOMAIN_REF(QString, FORMA_GIURIDICA_NOME)
    CORVA_DOMAIN_VALUE(long, FORMULA_PAGAMENTO_ID)
    CORVA_DOMAIN_REF(QString, FORMULA_PAGAMENTO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, BANCA_ID)
    CORVA_DOMAIN_VALUE(long, BANCA_AGENZIA_ID)
    CORVA_DOMAIN_REF(QString, BANCA_DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, BANCA_ABI)
    CORVA_DOMAIN_REF(QString, BANCA_CAB)
    CORVA_DOMAIN_REF(QString, BANCA_AGENZIA_DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, BANCA_CONTO_CORRENTE)
    CORVA_DOMAIN_REF(QString, BANCA_CIN)
    CORVA_DOMAIN_REF(QString, BANCA_DESCRIZIONE_COMPLETA)
    CORVA_DOMAIN_REF(QString, BANCA_IBAN)
    CORVA_DOMAIN_VALUE(long, AGENTE_ID)
    CORVA_DOMAIN_REF(QString, AGENTE_COGNOME)
    CORVA_DOMAIN_REF(QString, AGENTE_NOME)
    CORVA_DOMAIN_REF(QString, SCONTO_ID)
    CORVA_DOMAIN_REF(QString, SCONTO_DESCRIZIONE)
    CORVA_DOMAIN_REF(Decimal, SCONTO_SCONTO_1)
    CORVA_DOMAIN_REF(Decimal, SCONTO_SCONTO_2)
    CORVA_DOMAIN_REF(Decimal, SCONTO_SCONTO_3)
    CORVA_DOMAIN_REF(Decimal, SCONTO_SCONTO_4)
    CORVA_DOMAIN_REF(Decimal, SCONTO_PROVVIGIONE)
    CORVA_DOMAIN_REF(Decimal, AZ_PROVVIGIONE)
    CORVA_DOMAIN_REF(QString, LISTINO_ID)
    CORVA_DOMAIN_REF(QString, LISTINO_DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, CODEST)

private:
    // The sales terms back to their start values (no agent, discount set or price list).
    void ResetCondizioni();

    long m_ID = -1;
    QString m_RAGIONESOCIALE;
    QString m_ATTIVITASPECIFICA;
    QString m_PARTITAIVA;
    QString m_CODICEFISCALE;
    COleDateTime m_DATAINSERIMENTO;
    QString m_INFO1;
    QString m_INFO2;
    QString m_INFO3;
    QString m_INFO4;
    QString m_INFO5;
    QString m_INFO6;
    long m_INFOSINO1 = 0;
    long m_INFOSINO2 = 0;
    long m_INFOSINO3 = 0;
    long m_INFOSINO4 = 0;
    long m_INFOSINO5 = 0;
    QString m_NOTE;
    QString m_INIZIALE;
    QString m_F_TIPO;
    long m_F_TIPO_RAPPORTO = 0;
    long m_F_CONTROLLA_PARTITA_IVA = 1;
    long m_F_CONTROLLA_CODICE_FISCALE = 1;
    long m_SETTORE_ID = -1;
    QString m_SETTORE_NOME;
    long m_SOTTOSETTORE_ID = -1;
    QString m_SOTTOSETTORE_NOME;
    long m_FORMA_GIURIDICA_ID = -1;
    QString m_FORMA_GIURIDICA_NOME;
    long m_FORMULA_PAGAMENTO_ID = -1;
    QString m_FORMULA_PAGAMENTO_DESCRIZIONE;
    long m_BANCA_ID = -1;
    long m_BANCA_AGENZIA_ID = -1;
    QString m_BANCA_DESCRIZIONE;
    QString m_BANCA_ABI;
    QString m_BANCA_CAB;
    QString m_BANCA_AGENZIA_DESCRIZIONE;
    QString m_BANCA_CONTO_CORRENTE;
    QString m_BANCA_CIN;
    QString m_BANCA_DESCRIZIONE_COMPLETA;
    QString m_BANCA_IBAN;
    long m_AGENTE_ID = -1;
    QString m_AGENTE_COGNOME;
    QString m_AGENTE_NOME;
    QString m_SCONTO_ID;
    QString m_SCONTO_DESCRIZIONE;
    Decimal m_SCONTO_SCONTO_1 = Decimal(0);
    Decimal m_SCONTO_SCONTO_2 = Decimal(0);
    Decimal m_SCONTO_SCONTO_3 = Decimal(0);
    Decimal m_SCONTO_SCONTO_4 = Decimal(0);
    Decimal m_SCONTO_PROVVIGIONE = Decimal(0);
    Decimal m_AZ_PROVVIGIONE = Decimal(0);
    QString m_LISTINO_ID;
    QString m_LISTINO_DESCRIZIONE;
    QString m_CODEST;
};
