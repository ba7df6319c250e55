/*
 * Turns a warehouse document into a double-entry registration, following the answer the user gives
 * in the question dialog. Run asks first, then Costruisci assembles the registration from the
 * chart of accounts, the partner's accounts and the rows configured for the causal. That same
 * object is then either stored by SalvaAutomatica or handed to the registration form for
 * completion. The document is reached through m_pDocumento, which Run checks for null before the
 * other methods use it.
 */
#include "accounting/registrations/CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino.h"

#include "data/accounting/CDomainArticoloPartitaDoppia.h"
#include "data/accounting/ContAmounts.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "accounting/registrations/CDlgRegistrazioneDocumentoContabilita.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"

namespace genera_registrazione {

// A ledger account as read from a query. The id starts at -1, and Esiste treats zero and negative
// ids alike as no account.
struct Conto {
    long id = -1;
    QString codice;
    QString denominazione;
    bool Esiste() const { return id > 0; }
};

// The document total an amount kind of a causal row takes: 1 net, 2 VAT, 3 total, else 0.
Decimal ImportoDelTipo(const CDomainDocumento& documento, long tipo) {
    switch (tipo) {
    case 1:
        return documento.Get_TOTALE_NETTO_DOCUMENTO();
    case 2:
        return documento.Get_TOTALE_IVA();
    case 3:
        return documento.Get_TOTALE();
    default:
        // A null kind arrives here as -1, so its row is kept with zero on both sides.
        return Decimal(0);
    }
}

// The values are matched to the question marks by position, so their order must follow the SQL
// text. They are set before Open because the query runs there. The recordset is forward only: rows
// can be read once, in order.
CODBCRecordset& Apri(CODBCRecordset& rs, const char* sql, const QVariantList& params) {
    rs.setFilterParams(params);
    rs.Open(sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    return rs;
}

// Reads three adjacent columns, id, code and name, starting at colonna: 3 means columns 3, 4 and
// 5. A null id, as a LEFT JOIN without a match gives, yields an account for which Esiste is false.
Conto ContoDa(CODBCRecordset& rs, int colonna) {
    Conto conto;
    if (rs.Field(colonna).IsNull())
        return conto;
    conto.id = rs.GetLong(colonna);
    conto.codice = rs.GetString(colonna + 1);
    conto.denominazione = rs.GetString(colonna + 2);
    return conto;
}

} // namespace genera_registrazione

using namespace genera_registrazione;

CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino::
    CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino(QWidget* owner, CDatabase* database)
    : CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino(owner, database) {}

CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino::
    ~CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino() = default;

// Returns false only when the chart is missing. Rows without an account do not stop it: they stay
// in the registration, where the form can show them and SalvaAutomatica refuses them.
bool CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino::Costruisci(
    CDomainArticoloPartitaDoppia& registrazione) {
    const CDomainDocumento& documento = *m_pDocumento;
    const CDomainCausaleMagazzino& causale = documento.Get_CAUSALE();
    const bool cliente = causale.Get_F_CLIENTE() == 1;
    const bool fornitore = causale.Get_F_FORNITORE() == 1;
    CDatabase* database = GetDatabase();

    // The chart of the document's company and year (the lowest key when there are two).
    long piano = -1;
    {
        CODBCRecordset rs(database);
        Apri(rs, "SELECT FIRST 1 ID FROM PIANO_DEI_CONTI WHERE ANNO = ? AND ID_SOCIETA = ? ORDER BY ID",
             {qlonglong(documento.Get_ANNO()), qlonglong(documento.Get_ID_SOCIETA())});
        if (!rs.IsEOF())
            piano = rs.GetLong(0);
    }
    if (piano <= 0) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!!\n\nNon è stato trovato il piano dei conti per l'anno corrente.\n"
                           "Impossibile completare la registrazione.\n"),
            MB_ICONERROR);
        return false;
    }

    // The partner's own accounts in that chart.
    Conto contoCliente;
    Conto contoFornitore;
    // The customer wins when both flags are set. With neither flag the id is -1 and the lookup is
    // skipped, leaving both partner accounts absent.
    const long soggetto = cliente ? documento.Get_CLI_FAT_ID() : fornitore ? documento.Get_FORN_ID() : -1;
    if (soggetto > 0) {
        CODBCRecordset rs(database);
        Apri(rs,
             "SELECT FIRST 1 ID_CONTO_CLIENTE, CODICE_CONTO_CLIENTE, DENOMINAZIONE_CONTO_CLIENTE, "
             "ID_CONTO_FORNITORE, "
             "CODICE_CONTO_FORNITORE, DENOMINAZIONE_CONTO_FORNITORE FROM AZIENDA_CONTO_PIANO_CONTI WHERE "
             "ID_AZIENDA = ? "
             "AND PIANO_DEI_CONTI_ID = ?",
             {qlonglong(soggetto), qlonglong(piano)});
        if (!rs.IsEOF()) {
            contoCliente = ContoDa(rs, 0);
            contoFornitore = ContoDa(rs, 3);
        }
    }

    // The causal's rows in the chart, in the order they were configured.
    CDomainDettaglioArticoloPartitaDoppia righe(database);
    {
        CODBCRecordset rs(database);
        Apri(rs,
             "SELECT X.ID_CONTO_MAGAZZINO, X.F_DARE_AVERE, X.ID_CONTO_IMPORTO_DOCUMENTO, M.ID, M.CODICE, "
             "M.DENOMINAZIONE FROM CONTO_CAUSALE_MAGAZZINO X "
             "LEFT JOIN CONTO_MAGAZZINO_MASTRO W ON W.ID_CONTO_MAGAZZINO = X.ID_CONTO_MAGAZZINO "
             "AND W.ID_PIANO_DEI_CONTI = X.ID_PIANO_DEI_CONTI "
             "LEFT JOIN CONTO_DI_MASTRO M ON M.ID = W.ID_CONTO_DI_MASTRO "
             "WHERE X.ID_CAUSALE = ? AND X.ID_PIANO_DEI_CONTI = ? ORDER BY X.ID",
             {qlonglong(causale.Get_ID()), qlonglong(piano)});
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString lato = rs.GetString(1).trimmed();
            // The side is compared after trimming, so padding around the letter does no harm. A
            // row with any other side is dropped, and if all are dropped the detail stays empty.
            if (lato != QLatin1String("D") && lato != QLatin1String("A"))
                continue;
            const long contoMagazzino = rs.Field(0).IsNull() ? -1 : rs.GetLong(0);
            const long tipo = rs.Field(2).IsNull() ? -1 : rs.GetLong(2);
            Conto conto = ContoDa(rs, 3);
            // Rows on warehouse accounts 3 and 4 take the partner's own account in place of the
            // ledger account mapped in the chart. When the partner has none, the mapped account
            // remains, which may itself be absent.
            if (contoMagazzino == 3 || contoMagazzino == 4) {
                if (cliente && contoCliente.Esiste())
                    conto = contoCliente;
                else if (fornitore && contoFornitore.Esiste())
                    conto = contoFornitore;
            }
            CDomainArticoloPartitaDoppiaMastro riga(database);
            riga.Set_CONTO_DI_MASTRO_ID(conto.id);
            riga.Set_CONTO_DI_MASTRO_CODICE(conto.codice);
            riga.Set_CONTO_DI_MASTRO_DENOMINAZIONE(conto.denominazione);
            const Decimal importo = ImportoDelTipo(documento, tipo);
            const Decimal zero(0);
            // The amount goes on one side and an explicit zero on the other. For a document of 100
            // net, 22 VAT and 122 total, a D row of kind 3 debits 122, while A rows of kinds 1 and
            // 2 credit 100 and 22, so the lines balance.
            riga.Set_IMPORTO_DARE(lato == QLatin1String("D") ? importo : zero);
            riga.Set_IMPORTO_AVERE(lato == QLatin1String("A") ? importo : zero);
            righe.Add(&riga);
        }
    }

    registrazione.Set_SOCIETA_ID(documento.Get_ID_SOCIETA());
    COleDateTime data;
    documento.Get_DATA_DOCUMENTO(data);
    registrazione.Set_DATA(data);
    registrazione.Set_ID_PIANO_DEI_CONTI(piano);
    registrazione.Set_DOCUMENTO_ID(documento.Get_ID());
    registrazione.Set_DOCUMENTO_TIPO(causale.Get_TIPO_DOCUMENTO());
    registrazione.Set_DOCUMENTO_SERIE(documento.Get_SERIE());
    registrazione.Set_DOCUMENTO_NUMERO(documento.Get_NUMERO());
    registrazione.Set_DOCUMENTO_DATA(data);
    // Company and year must both be set before the number is taken, because numbering runs per
    // company and year. The year is the one the chart was looked up with.
    registrazione.Set_ANNO(documento.Get_ANNO());
    registrazione.ImpostaNumeroRegistrazione(); // provisional: the save takes it again
    {
        CODBCRecordset rs(database);
        Apri(rs,
             "SELECT ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA WHERE ID_CAUSALE = ? AND "
             "ID_PIANO_DEI_CONTI = ?",
             {qlonglong(causale.Get_ID()), qlonglong(piano)});
        // The accounting causal is optional: with no configured row, or a null one, the field is
        // left untouched and the build goes on.
        if (!rs.IsEOF() && !rs.Field(0).IsNull())
            registrazione.Set_CAUSALE_CONTABILITA_ID(rs.GetLong(0));
    }
    QString descrizione =
        causale.Get_TIPO_DOCUMENTO() + QStringLiteral(" n. ") + documento.Get_SERIE_E_NUMERO();
    // A customer document ends with " a " and the customer's name, a supplier document with " da "
    // and the supplier's name; otherwise the text stops at the number.
    if (cliente)
        descrizione += QStringLiteral(" a ") + documento.Get_CLI_FAT_RAGIONE_SOCIALE();
    else if (fornitore)
        descrizione += QStringLiteral(" da ") + documento.Get_FORN_RAGIONE_SOCIALE();
    registrazione.Set_DESCRIZIONE(descrizione);
    registrazione.SetDettaglio(righe);
    return true;
}

bool CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino::SalvaAutomatica(
    CDomainArticoloPartitaDoppia& registrazione) {
    // What the configuration could not complete is left to the user; a causal that gives no
    // account in the chart (none of its rows, or a row whose warehouse account has no ledger
    // account) is named.
    const CDomainDettaglioArticoloPartitaDoppia& righe = registrazione.GetDettaglio();
    // An empty detail has to be caught here, since the loop below would find nothing wrong in it.
    bool senzaConti = righe.GetSize() == 0;
    for (int i = 0; i < righe.GetSize(); ++i)
        if (righe.GetAt(i).Get_CONTO_DI_MASTRO_ID() <= 0)
            senzaConti = true;
    if (senzaConti) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!!\n\nLa causale di magazzino \"%1\" non ha i conti di mastro da "
                           "registrare nel piano dei conti dell'anno %2.\n"
                           "Impossibile completare la registrazione in automatico.\n")
                .arg(m_pDocumento->Get_CAUSALE().Get_DESCRIZIONE().trimmed())
                .arg(m_pDocumento->Get_ANNO()),
            MB_ICONEXCLAMATION);
        return false;
    }
    // The automatic path asks for no confirmation of an imbalance: with 122 in debit and 100 in
    // credit it simply stops. This check and the one above come before the transaction opens, so
    // their early returns have nothing to roll back.
    if (!registrazione.IsBalanced())
        return false;
    BeginControlledTrans();
    bool salvata = false;
    try {
        // The number is taken again next to the insert, because another user may have used the
        // provisional one since Costruisci ran.
        salvata = CAllOrNothingWrite::Run(GetDatabase(), [&registrazione] {
            registrazione.ImpostaNumeroRegistrazione();
            return registrazione.DB_AddNew();
        });
    } catch (...) {
        // The transaction is closed before the exception travels on, so Run reports a database
        // error with nothing left pending.
        RollbackControlledTrans();
        throw;
    }
    if (!salvata) {
        RollbackControlledTrans();
        return false;
    }
    CommitControlledTrans();
    return true;
}

// True means the request was dealt with, including when the user declines to register. False
// covers a missing document, a failed build or save, and a form closed without OK.
bool CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino::Run() {
    if (!m_pDocumento)
        return false;
    int scelta = IDCANCEL;
    {
        // The inner block destroys the question dialog before the registration form can open; only
        // the answer outlives it.
        CDlgRegistrazioneDocumentoContabilita domanda(GetWnd(), GetDatabase(), m_pDocumento);
        scelta = domanda.DoModal();
    }
    if (scelta != IDOK && scelta != CDlgRegistrazioneDocumentoContabilita::IDC_REGISTRA_MANUALMENTE)
        return true;
    try {
        CDomainArticoloPartitaDoppia registrazione(GetDatabase(), m_pDocumento->Get_ID_SOCIETA());
        if (!Costruisci(registrazione))
            return false;
        if (scelta == IDOK)
            return SalvaAutomatica(registrazione);
        // By hand: the form stores it in its own transaction, or in the caller's.
        CDlgArticoloPartitaDoppia form(GetWnd(), GetDatabase());
        // Operation, registration and transaction role must all be set before DoModal, which runs
        // the form to its end. The form gets the same transaction controller setting as this
        // process, so it knows whether the transaction is its own to manage.
        form.SetOperation(eOperationInsert);
        form.SetArticoloPartitaDoppia(registrazione);
        form.SetMostraVoci(true);
        form.SetTransController(IsTransController());
        return form.DoModal() == IDOK;
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
}
