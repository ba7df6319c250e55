/*
 * Gives a ticket's documents their header, their link and their line in the list. For a new one
 * Prepara comes first, the caller then has it saved, and Collega needs the resulting ID; Apri
 * instead starts from a document already stored. The functions keep no state between calls:
 * everything passes through the arguments and the database.
 */
#include "restaurant/tickets/OrdiniComanda.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDorvoListCtrl.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/Decimal.h"
#include "dblib/RecordsetKey.h"
#include "restaurant/CComandaOrdineCompletoSet.h"
#include "restaurant/CComandaSet.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/restaurant/CDomainComanda.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"

namespace OrdiniComanda {

// Starts from the user's company and premises and replaces each one separately when the ticket has
// a key above 0. A ticket with company 5 and no premises gives company 5 with the user's premises;
// a ticket that is not found leaves both of the user's values.
void Prepara(CDatabase* database, CDomainDocumento& documento, long idComanda, long causale) {
    const CLoggedUser& utente = CLoggedUser::Current();
    long societa = utente.GetIDSOCIETA();
    long locale = utente.GetIDSEDESOCIETA();
    CComandaSet comanda(database);
    comanda.m_strFilter = QStringLiteral("ID = ?");
    comanda.setFilterParams({qlonglong(idComanda)});
    comanda.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!comanda.IsEOF()) {
        if (ReadKey(comanda, comanda.m_ID_SOCIETA) > 0)
            societa = ReadKey(comanda, comanda.m_ID_SOCIETA);
        if (ReadKey(comanda, comanda.m_ID_LOCALE) > 0)
            locale = ReadKey(comanda, comanda.m_ID_LOCALE);
    }
    comanda.Close();
    documento.SetCausale(causale);
    documento.Set_ID_SOCIETA(societa);
    documento.Set_ID_SEDE_SOCIETA(locale);
    documento.Set_ID_AGENTE_SEDE_SOCIETA(utente.GetIDREFERENCE());
}

bool Collega(CDatabase* database, long idComanda, long idDocumento, long statoTavoli) {
    try {
        CAllOrNothingWrite::Run(database, [&] {
            // RDB$DATABASE is Firebird's one-row system table, so the SELECT yields one row or,
            // when the pair is already linked, none. Linking twice is therefore harmless. The pair
            // is passed twice, for the values and for the test.
            database->ExecuteSQL(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) SELECT ?, ? FROM "
                                                "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM COMANDA_ORDINE WHERE "
                                                "ID_COMANDA = ? AND ID_ORDINE = ?)"),
                                 {qlonglong(idComanda), qlonglong(idDocumento), qlonglong(idComanda),
                                  qlonglong(idDocumento)});
            // Runs in the same transaction as the link, so a failure here also undoes the link.
            // With 0 or -1 the tables keep their state.
            if (statoTavoli > 0)
                database->ExecuteSQL(QStringLiteral("{call P_COMANDA_MODIFICA_STATO_TAVOLI( ?, ? )}"),
                                     {qlonglong(idComanda), qlonglong(statoTavoli)});
            return true;
        });
        return true;
    } catch (const CDBException& e) {
        // The document was saved before this transaction began, so the rollback does not remove it
        // and it needs a deletion of its own.
        QString esito = QStringLiteral("\n\nIl documento salvato è stato eliminato.");
        try {
            database->ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO( ? )}"), {qlonglong(idDocumento)});
        } catch (const CDBException& eliminazione) {
            // If the deletion fails too, the message says that the document is still there and
            // why; the answer is false in both cases.
            esito = QStringLiteral("\n\nIl documento salvato non è stato eliminato: ") + eliminazione.m_strError;
        }
        AfxMessageBox(e.m_strError + esito, MB_ICONEXCLAMATION);
        return false;
    }
}

bool Apri(QWidget* owner, CDatabase* database, long idDocumento, int operazione) {
    // Rejects the -1 that the order processes start with before touching the database.
    if (idDocumento < 1)
        return false;
    CDomainDocumentoMagazzino documento(database);
    documento.Set_ID(idDocumento);
    if (!documento.DB_Load())
        return false;
    CDlgDocumentoComanda dialogo(owner, database, documento);
    dialogo.SetIdModulo(kModuloRistorazione);
    dialogo.SetOperation(EDorvoWindowOperation(operazione));
    return dialogo.DoModal() == IDOK;
}

void ScriviRigaOrdine(CDorvoListCtrl& lista, int row, CComandaOrdineCompletoSet& rs, bool inserisci, int precisione) {
    enum { eColNumero = 0, eColData = 1, eColTotale = 2, eColCameriere = 3 };
    const QString numero = CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_ORDINE_SERIE, rs.m_ORDINE_NUMERO);
    // The index returned by InsertItem replaces the requested one, so the remaining columns go to
    // the row really created.
    if (inserisci)
        row = lista.InsertItem(row, numero);
    else
        lista.SetItemText(row, eColNumero, numero);
    lista.SetItemData(row, eColNumero, DWORD(rs.m_ORDINE_ID));
    QString data;
    CDomainClass::From_COleDateTime_To_StringDateTime(rs.m_ORDINE_DATA_INSERIMENTO, data);
    lista.SetItemText(row, eColData, data);
    // A null valuation counts as 1. A total of 12.50 with valuation -1 shows as -12.50, with null
    // as 12.50.
    const long valutazione = rs.IsFieldNull(&rs.m_F_VALUTAZIONE) ? 1 : rs.m_F_VALUTAZIONE;
    lista.SetItemText(row, eColTotale,
                      RoundHalfAway(Decimal(rs.m_TOTALE, LOCALE_INVARIANT) * Decimal(valutazione), precisione)
                          .ToString2(LOCALE_INVARIANT, false));
    // Trimming drops the space left over when either name is empty.
    lista.SetItemText(row, eColCameriere, (rs.m_CAMERIERE_COGNOME + QLatin1Char(' ') + rs.m_CAMERIERE_NOME).trimmed());
    lista.SetItemData(row, eColCameriere, DWORD(ReadKey(rs, rs.m_CAMERIERE_ID)));
}

// Returns false before touching the list when the order is not found; database errors go to the
// caller.
bool ScriviRigaOrdine(CDatabase* database, CDorvoListCtrl& lista, int row, long idDocumento, bool inserisci,
                      int precisione) {
    CComandaOrdineCompletoSet rs(database);
    rs.m_strFilter = QStringLiteral("ORDINE_ID = ?");
    rs.setFilterParams({qlonglong(idDocumento)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (rs.IsEOF())
        return false;
    ScriviRigaOrdine(lista, row, rs, inserisci, precisione);
    return true;
}

} // namespace OrdiniComanda
