/*
 * Loads a business partner in two steps: the master data by its key, then the commercial terms
 * (agent, discounts, commissions, price list) from a second recordset by the partner's key. Each
 * recordset has its own overload that copies the fields into the members and turns null keys into
 * -1. The key must be set before loading. A missing partner makes the load fail, while missing
 * terms only leave them at their reset values. The default site is looked up separately, on
 * request.
 */
#include "data/core/CDomainAzienda.h"
#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "core/CSedeSet.h"
#include "platform/LocaleService.h"

// A new partner starts with the current time as its insertion date; loading replaces it with the
// stored one.
CDomainAzienda::CDomainAzienda(CDatabase* database)
    : CDomainClass(database), m_DATAINSERIMENTO(COleDateTime::GetCurrentTime()) {}

CDomainAzienda::~CDomainAzienda() = default;

void CDomainAzienda::ResetCondizioni() {
    m_AGENTE_ID = -1;
    m_AGENTE_COGNOME.clear();
    m_AGENTE_NOME.clear();
    m_SCONTO_ID.clear();
    m_SCONTO_DESCRIZIONE.clear();
    m_SCONTO_SCONTO_1 = m_SCONTO_SCONTO_2 = m_SCONTO_SCONTO_3 = m_SCONTO_SCONTO_4 = Decimal(0);
    m_SCONTO_PROVVIGIONE = Decimal(0);
    m_AZ_PROVVIGIONE = Decimal(0);
    m_LISTINO_ID.clear();
    m_LISTINO_DESCRIZIONE.clear();
}

// Returns false for a key below 1 without querying, and also when no row matches; in both cases
// the members keep what they held before.
bool CDomainAzienda::DB_Load() {
    if (m_ID <= 0)
        return false;
    const long id = m_ID;
    {
        // The inner block ends this recordset's life before the one for the terms is opened.
        CAziendaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open();
        if (rs.IsEOF())
            return false;
        FromRecordset(rs);
    }
    // The terms of a partner loaded before must not pass to this one.
    ResetCondizioni();
    // A partner without a row here still loads: it keeps agent -1, empty texts and zero
    // percentages from the reset.
    CAziendaScontoCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_AZIENDA = %1").arg(id);
    rs.Open();
    if (!rs.IsEOF())
        FromRecordset(rs);
    return true;
}

void CDomainAzienda::FromRecordset(CAziendaCompletaSet& rs) {
    m_ID = rs.m_ID;
    m_RAGIONESOCIALE = rs.m_RAGIONESOCIALE;
    m_ATTIVITASPECIFICA = rs.m_ATTIVITASPECIFICA;
    m_PARTITAIVA = rs.m_PARTITAIVA;
    m_CODICEFISCALE = rs.m_CODICEFISCALE;
    m_DATAINSERIMENTO = rs.m_DATAINSERIMENTO;
    m_INFO1 = rs.m_INFO1;
    m_INFO2 = rs.m_INFO2;
    m_INFO3 = rs.m_INFO3;
    m_INFO4 = rs.m_INFO4;
    m_INFO5 = rs.m_INFO5;
    m_INFO6 = rs.m_INFO6;
    // The null test identifies a field by the address of the recordset's member, so the flag is
    // taken by reference; a copy would have another address. A null flag becomes 0.
    auto flag = [&rs](long& member) { return rs.IsFieldNull(&member) ? 0L : member; };
    m_INFOSINO1 = flag(rs.m_INFOSINO1);
    m_INFOSINO2 = flag(rs.m_INFOSINO2);
    m_INFOSINO3 = flag(rs.m_INFOSINO3);
    m_INFOSINO4 = flag(rs.m_INFOSINO4);
    m_INFOSINO5 = flag(rs.m_INFOSINO5);
    m_NOTE = rs.m_NOTE;
    m_INIZIALE = rs.m_INIZIALE;
    m_F_TIPO = rs.m_F_TIPO;
    m_F_TIPO_RAPPORTO = rs.m_F_TIPO_RAPPORTO;
    m_F_CONTROLLA_PARTITA_IVA = rs.m_F_CONTROLLA_PARTITA_IVA;
    m_F_CONTROLLA_CODICE_FISCALE = rs.m_F_CONTROLLA_CODICE_FISCALE;

    // A reference is there when its key is; its name goes with it.
    auto reference = [&rs](long& key, const QString& name, long& id, QString& text) {
        // Cleared first, so that a reference held from an earlier load does not survive when the
        // new row has none.
        id = -1;
        text.clear();
        if (!rs.IsFieldNull(&key)) {
            id = key;
            text = name;
        }
    };
    reference(rs.m_SETTORE_ID, rs.m_SETTORE_NOME, m_SETTORE_ID, m_SETTORE_NOME);
    reference(rs.m_SOTTOSETTORE_ID, rs.m_SOTTOSETTORE_NOME, m_SOTTOSETTORE_ID, m_SOTTOSETTORE_NOME);
    reference(rs.m_FORMA_GIURIDICA_ID, rs.m_FORMA_GIURIDICA_NOME, m_FORMA_GIURIDICA_ID, m_FORMA_GIURIDICA_NOME);
    reference(rs.m_FORMULA_PAGAMENTO_ID, rs.m_FORMULA_PAGAMENTO_DESCRIZIONE, m_FORMULA_PAGAMENTO_ID,
              m_FORMULA_PAGAMENTO_DESCRIZIONE);

    // Without a bank branch the partner carries no bank coordinates at all.
    m_BANCA_ID = m_BANCA_AGENZIA_ID = -1;
    for (QString* text : {&m_BANCA_DESCRIZIONE, &m_BANCA_ABI, &m_BANCA_CAB, &m_BANCA_AGENZIA_DESCRIZIONE,
                          &m_BANCA_CONTO_CORRENTE, &m_BANCA_CIN, &m_BANCA_DESCRIZIONE_COMPLETA, &m_BANCA_IBAN})
        text->clear();
    // The branch key alone decides: a row with a bank but no branch leaves even the bank's key at
    // -1 and the account texts empty.
    if (!rs.IsFieldNull(&rs.m_BANCA_AGENZIA_ID)) {
        m_BANCA_ID = rs.m_BANCA_ID;
        m_BANCA_AGENZIA_ID = rs.m_BANCA_AGENZIA_ID;
        m_BANCA_DESCRIZIONE = rs.m_BANCA_DESCRIZIONE;
        m_BANCA_AGENZIA_DESCRIZIONE = rs.m_BANCA_AGENZIA_DESCRIZIONE;
        m_BANCA_ABI = rs.m_BANCA_ABI;
        m_BANCA_CAB = rs.m_BANCA_CAB;
        m_BANCA_CONTO_CORRENTE = rs.m_BANCA_CONTO_CORRENTE;
        m_BANCA_CIN = rs.m_BANCA_CIN;
        m_BANCA_DESCRIZIONE_COMPLETA = rs.m_BANCA_DESCRIZIONE_COMPLETA;
        m_BANCA_IBAN = rs.m_BANCA_IBAN;
    }
    m_CODEST = rs.m_CODEST;
}

void CDomainAzienda::FromRecordset(CAziendaScontoCompletoSet& rs) {
    m_AGENTE_ID = rs.IsFieldNull(&rs.m_ID_AGENTE) ? -1 : rs.m_ID_AGENTE;
    m_AGENTE_COGNOME = rs.m_AGENTE_COGNOME;
    m_AGENTE_NOME = rs.m_AGENTE_NOME;
    m_SCONTO_ID = rs.m_ID_SCONTO;
    m_SCONTO_DESCRIZIONE = rs.m_DESCRIZIONE_SCONTO;
    // The recordset holds these numbers as text with a decimal point, so they are parsed with the
    // invariant locale: "12.5" must read as 12.5 whatever the user's regional settings.
    m_SCONTO_SCONTO_1 = Decimal(rs.m_SCONTO_1, LOCALE_INVARIANT);
    m_SCONTO_SCONTO_2 = Decimal(rs.m_SCONTO_2, LOCALE_INVARIANT);
    m_SCONTO_SCONTO_3 = Decimal(rs.m_SCONTO_3, LOCALE_INVARIANT);
    m_SCONTO_SCONTO_4 = Decimal(rs.m_SCONTO_4, LOCALE_INVARIANT);
    m_SCONTO_PROVVIGIONE = Decimal(rs.m_PROVVIGIONE, LOCALE_INVARIANT);
    m_AZ_PROVVIGIONE = Decimal(rs.m_AZ_PROVVIGIONE, LOCALE_INVARIANT);
    m_LISTINO_ID = rs.m_ID_LISTINO;
    m_LISTINO_DESCRIZIONE = rs.m_DESCRIZIONE_LISTINO;
}

// Takes the first site in the sort order: marked ones first, then the lowest ID. With sites 4 (no
// mark), 7 and 9 (both marked 1) it returns 7; if none were marked it would return 4. A partner
// without sites gives -1.
long CDomainAzienda::GetSedePredefinitaId() {
    CSedeSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("IDAZIENDA = %1").arg(m_ID);
    // A site without the mark counts as not the main one, wherever NULL would sort.
    rs.m_strSort = QStringLiteral("COALESCE(F_PRIMARIA, 0) DESC,ID");
    rs.Open();
    return rs.IsEOF() ? -1 : rs.m_ID;
}
