/*
 * Carries a document through its life: defaults for a new one, loading of header, links and lines,
 * the totals, and saving in one piece. Loading and writing the lines and deleting the document
 * fail here and are left to derived classes, whose steps run inside DB_Update. DB_Load takes a
 * snapshot of the stored totals and of the values they come from; while those values stay the
 * same, a recalculation gives the stored totals back. A save whose proposed number is taken moves
 * to another one and may start over, so key and lines are put back after a failed try.
 */
#include "data/warehouse/CDomainDocumento.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "core/CSedeCompletaSet.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "warehouse/CDocReferenziaDocsSet.h"
#include "warehouse/CDocumentiReferenziatiSet.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainIva.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/CalcoloIvaDocumento.h"
#include "warehouse/CProgressivoCausaleCompletoSet.h"
#include "warehouse/CTestataDocumentoSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

// The settings a new document starts from; the constructor asks for all of them in one call.
const QString CDomainDocumento::kChiaveDataInizioTrasporto =
    QStringLiteral("default/documento/datainiziotrasportoimpostata");
const QString CDomainDocumento::kChiaveCausaleTrasporto =
    QStringLiteral("default/documento/causaletrasporto");
const QString CDomainDocumento::kChiaveCuraTrasporto = QStringLiteral("default/documento/curatrasporto");
const QString CDomainDocumento::kChiavePorto = QStringLiteral("default/documento/porto");
const QString CDomainDocumento::kChiaveAspettoBeni = QStringLiteral("default/documento/aspettobeni");
const QString CDomainDocumento::kChiaveFormulaPagamento =
    QStringLiteral("default/documento/formulapagamento");
// Holds a VAT code, not a number: the constructor looks it up in the VAT table and gives it to all
// three kinds of expense.
const QString CDomainDocumento::kChiaveIvaSpese = QStringLiteral("default/magazzino/spese/iva");

namespace {

using domain_rows::FromStored;
using domain_rows::WriteText;

QString testo(const Decimal& value) {
    return value.ToStoredString();
}

// A key column: -1 when NULL.
template <class Set> long chiave(const Set& rs, const long& field) {
    // The column is recognised by the address of its field, so the argument has to be the member
    // of rs itself and not a copy of its value.
    return rs.IsFieldNull(&field) ? -1 : field;
}

// A key written, NULL below 1.
template <class Set> void scriviChiave(Set& rs, long& column, long value) {
    // A key of 0, which the constructor gives where a setting is missing, is written as NULL and
    // comes back from chiave as -1; both mean that nothing is chosen.
    column = value;
    if (value < 1)
        rs.SetFieldNull(&column);
}

// Used for a transport time that is NULL in the row. Month 0 and day 0 name no calendar date, so
// it cannot be taken for a real time.
TIMESTAMP_STRUCT zeroTimestamp() {
    return TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
}

// Lets a unique_ptr own a line collection, which is released through its Delete method and not
// with the delete operator.
struct DettaglioDeleter {
    void operator()(CDomainDettaglioDocumento* d) const {
        if (d)
            d->Delete();
    }
};

} // namespace

namespace {

// While a document's DB_Update runs: the VAT summary made before its transaction began (none:
// made in it); a save inside another's goes before it.
struct RiepilogoPronto {
    const CDomainDocumento* documento;
    // Points to a local variable of the running DB_Update, so it is good only until that call
    // returns.
    const CDomainListaIvaDocumento* riepilogo;
    // The entry of the save this one runs inside, on the same thread; it becomes the head again
    // when this one ends.
    const RiepilogoPronto* prima;
};
// Head of the chain of saves now running. It is kept per thread because the entries live on the
// stack of the saving thread.
thread_local const RiepilogoPronto* t_riepilogoPronto = nullptr;

} // namespace

// ---- construction ----------------------------------------------------------------------

CDomainDocumento::CDomainDocumento(CDatabase* database)
    : CDomainDocumentoBase(database), m_CAUSALE(database), m_LISTA_DOCUMENTI_ASSOCIATI(database) {
    const CLoggedUser& user = CLoggedUser::Current();
    m_ID_SOCIETA = user.GetIDSOCIETA();
    // Two offices of the user are involved: the invoicing one goes into the office field, while
    // the company office becomes the deposit.
    m_ID_SEDE_SOCIETA = user.GetIDSEDEFATTURAZIONE();
    m_ID_AGENTE_SEDE_SOCIETA = user.GetIDREFERENCE();
    m_ID_DEPOSITO = user.GetIDSEDESOCIETA();
    // A new document has no transport times: the start is set further down only when its setting
    // is not 0, and the end stays invalid.
    Invalid_TIMESTAMP_STRUCT(m_DATA_ORA_INIZIO_TRASPORTO);
    Invalid_TIMESTAMP_STRUCT(m_DATA_ORA_FINE_TRASPORTO);
    // One reading of the clock serves the document date, the movement date and the transport
    // start, so they cannot fall on two sides of midnight.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    Set_DATA_DOCUMENTO(now);
    Set_DATA_MOVIMENTO(now);

    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {kChiaveDataInizioTrasporto, kChiaveCausaleTrasporto, kChiaveCuraTrasporto, kChiavePorto,
                   kChiaveAspettoBeni, kChiaveFormulaPagamento, kChiaveIvaSpese, kPrecisionePrezzi});
    // Only a key absent from the settings takes the fallback; one that is present is converted
    // whatever its text.
    const auto intero = [&](const QString& key, long missing) -> long {
        const auto it = settings.find(key);
        return it == settings.end() ? missing : CConfigReader::ToInt(it.value());
    };
    if (intero(kChiaveDataInizioTrasporto, 0) != 0)
        Set_DATA_ORA_INIZIO_TRASPORTO(now);
    m_ID_CAUSALE_TRASPORTO = intero(kChiaveCausaleTrasporto, 0);
    m_ID_TRASPORTO = intero(kChiaveCuraTrasporto, 0);
    m_ID_PORTO = intero(kChiavePorto, 0);
    m_ID_ASPETTO_BENI = intero(kChiaveAspettoBeni, 0);
    m_ID_FORMULA_PAGAMENTO = intero(kChiaveFormulaPagamento, 0);
    m_nPrecisionePrezzi = intero(kPrecisionePrezzi, 0);
    if (database) {
        CDomainIva iva(database);
        // The code is used only when the VAT table has it, and the rate comes from there.
        // Otherwise the codes and rates of the three expenses keep their initial values.
        iva.Set_CODICE(settings.value(kChiaveIvaSpese));
        if (!iva.Get_CODICE().isEmpty() && iva.DB_Load()) {
            m_ID_IVA_SPESE_INCASSO = m_ID_IVA_SPESE_TRASPORTO = m_ID_IVA_SPESE_VARIE = iva.Get_CODICE();
            m_ALIQUOTA_IVA_SPESE_INCASSO = m_ALIQUOTA_IVA_SPESE_TRASPORTO = m_ALIQUOTA_IVA_SPESE_VARIE =
                iva.Get_ALIQUOTA();
        }
    }
}

// The copying of the fields is left to the assignment operator, so that the long list exists once.
CDomainDocumento::CDomainDocumento(const CDomainDocumento& other)
    : CDomainDocumentoBase(other), m_CAUSALE(other.m_CAUSALE),
      m_LISTA_DOCUMENTI_ASSOCIATI(other.GetDatabase()) {
    *this = other;
}

CDomainDocumento& CDomainDocumento::operator=(const CDomainDocumento& other) {
    if (this == &other)
        return *this;
    // The document keeps its own collection: the pointer is set aside during the copy and put
    // back, so that it never ends up at the lines of `other`, which both destructors would then
    // delete.
    CDomainDettaglioDocumento* own = m_DETTAGLIO;
    CDomainDocumentoBase::operator=(other);
    // A field added to the class needs a line in this list, or assignment and the copy
    // constructor, which relies on it, lose the value without any error.
    m_nPrecisionePrezzi = other.m_nPrecisionePrezzi;
    m_FORN_ID = other.m_FORN_ID;
    m_FORN_RAGIONE_SOCIALE = other.m_FORN_RAGIONE_SOCIALE;
    m_FORN_PARTITA_IVA = other.m_FORN_PARTITA_IVA;
    m_FORN_CODICE_FISCALE = other.m_FORN_CODICE_FISCALE;
    m_FORN_INDIRIZZO1 = other.m_FORN_INDIRIZZO1;
    m_FORN_INDIRIZZO2 = other.m_FORN_INDIRIZZO2;
    m_CLI_FAT_ID = other.m_CLI_FAT_ID;
    m_CLI_FAT_RAGIONE_SOCIALE = other.m_CLI_FAT_RAGIONE_SOCIALE;
    m_CLI_FAT_PARTITA_IVA = other.m_CLI_FAT_PARTITA_IVA;
    m_CLI_FAT_CODICE_FISCALE = other.m_CLI_FAT_CODICE_FISCALE;
    m_CLI_FAT_INDIRIZZO1 = other.m_CLI_FAT_INDIRIZZO1;
    m_CLI_FAT_INDIRIZZO2 = other.m_CLI_FAT_INDIRIZZO2;
    m_CLI_SPE_INDIRIZZO1 = other.m_CLI_SPE_INDIRIZZO1;
    m_CLI_SPE_INDIRIZZO2 = other.m_CLI_SPE_INDIRIZZO2;
    m_ID_SOCIETA = other.m_ID_SOCIETA;
    m_ID_SEDE_SOCIETA = other.m_ID_SEDE_SOCIETA;
    m_ID_AGENTE_SEDE_SOCIETA = other.m_ID_AGENTE_SEDE_SOCIETA;
    m_NOTA = other.m_NOTA;
    m_NOTA2 = other.m_NOTA2;
    m_ID_DEPOSITO = other.m_ID_DEPOSITO;
    m_SCONTO_EXTRA = other.m_SCONTO_EXTRA;
    m_DATA_ORA_INIZIO_TRASPORTO = other.m_DATA_ORA_INIZIO_TRASPORTO;
    m_DATA_ORA_FINE_TRASPORTO = other.m_DATA_ORA_FINE_TRASPORTO;
    m_ID_CAUSALE_TRASPORTO = other.m_ID_CAUSALE_TRASPORTO;
    m_ID_TRASPORTO = other.m_ID_TRASPORTO;
    m_ID_PORTO = other.m_ID_PORTO;
    m_ID_VETTORE = other.m_ID_VETTORE;
    m_ID_ASPETTO_BENI = other.m_ID_ASPETTO_BENI;
    m_NUMERO_COLLI = other.m_NUMERO_COLLI;
    m_PESO_KG = other.m_PESO_KG;
    m_TIPO_DOCUMENTO = other.m_TIPO_DOCUMENTO;
    m_IMBALLI = other.m_IMBALLI;
    m_ID_FORMULA_PAGAMENTO = other.m_ID_FORMULA_PAGAMENTO;
    m_ID_BANCA = other.m_ID_BANCA;
    m_ID_BANCA_AGENZIA = other.m_ID_BANCA_AGENZIA;
    m_CIN = other.m_CIN;
    m_CONTO_CORRENTE = other.m_CONTO_CORRENTE;
    m_IBAN = other.m_IBAN;
    m_ID_STATO_ORDINE = other.m_ID_STATO_ORDINE;
    m_INFO1 = other.m_INFO1;
    m_INFO2 = other.m_INFO2;
    m_INFO3 = other.m_INFO3;
    m_INFO4 = other.m_INFO4;
    m_INFO5 = other.m_INFO5;
    m_INFO6 = other.m_INFO6;
    m_POSTAZIONE = other.m_POSTAZIONE;
    m_TARGA_AUTOMEZZO = other.m_TARGA_AUTOMEZZO;
    m_F_MODIFICATO = other.m_F_MODIFICATO;
    m_ID_OPERATORE = other.m_ID_OPERATORE;
    m_ID_SEDE_AZIENDA_INTESTAZIONE = other.m_ID_SEDE_AZIENDA_INTESTAZIONE;
    m_ID_SEDE_AZIENDA_SPEDIZIONE = other.m_ID_SEDE_AZIENDA_SPEDIZIONE;
    m_F_RIVALUTAZIONE = other.m_F_RIVALUTAZIONE;
    m_COSTO_TRASPORTO_M3 = other.m_COSTO_TRASPORTO_M3;
    m_CAMBIO = other.m_CAMBIO;
    m_SPESE_INCASSO = other.m_SPESE_INCASSO;
    m_SPESE_TRASPORTO = other.m_SPESE_TRASPORTO;
    m_SPESE_VARIE = other.m_SPESE_VARIE;
    m_ID_IVA_SPESE_INCASSO = other.m_ID_IVA_SPESE_INCASSO;
    m_ID_IVA_SPESE_TRASPORTO = other.m_ID_IVA_SPESE_TRASPORTO;
    m_ID_IVA_SPESE_VARIE = other.m_ID_IVA_SPESE_VARIE;
    m_ALIQUOTA_IVA_SPESE_INCASSO = other.m_ALIQUOTA_IVA_SPESE_INCASSO;
    m_ALIQUOTA_IVA_SPESE_TRASPORTO = other.m_ALIQUOTA_IVA_SPESE_TRASPORTO;
    m_ALIQUOTA_IVA_SPESE_VARIE = other.m_ALIQUOTA_IVA_SPESE_VARIE;
    m_TOTALE_IMPORTO_ACQUISTO = other.m_TOTALE_IMPORTO_ACQUISTO;
    m_TOTALE_IMPONIBILE = other.m_TOTALE_IMPONIBILE;
    m_TOTALE_IMPORTO = other.m_TOTALE_IMPORTO;
    m_TOTALE_SCONTO_EXTRA = other.m_TOTALE_SCONTO_EXTRA;
    m_TOTALE_SCONTO = other.m_TOTALE_SCONTO;
    m_TOTALE_OMAGGIO = other.m_TOTALE_OMAGGIO;
    m_TOTALE_IMPORTO_NETTO = other.m_TOTALE_IMPORTO_NETTO;
    m_TOTALE_NETTO_DOCUMENTO = other.m_TOTALE_NETTO_DOCUMENTO;
    m_TOTALE_IVA = other.m_TOTALE_IVA;
    m_TOTALE = other.m_TOTALE;
    m_TOTALE_PROVVIGIONE = other.m_TOTALE_PROVVIGIONE;
    m_CAUSALE = other.m_CAUSALE;
    m_LISTA_DOCUMENTI_ASSOCIATI = other.m_LISTA_DOCUMENTI_ASSOCIATI;
    m_numeroProposto = other.m_numeroProposto;
    // The snapshot is shared with the other document, not copied. That works because its content
    // is not changed once FotografaImporti has filled it; each document only drops its own pointer
    // or takes a new snapshot.
    m_caricati = other.m_caricati;
    m_DETTAGLIO = own;
    // The lines are copied as clones: into the collection already here, which keeps its class, or
    // into a clone of the other's collection when there is none.
    Set_DETTAGLIO(other.m_DETTAGLIO);
    return *this;
}

CDomainDocumento::~CDomainDocumento() {
    if (m_DETTAGLIO)
        m_DETTAGLIO->Delete();
}

// ---- fields ----------------------------------------------------------------------------

void CDomainDocumento::Set_FORN_ID(long value) {
    m_FORN_ID = value;
    // Below 1 means no supplier, and the copied name, tax codes and address go with the key. With
    // a real key they are left as they are until Load_Fornitore reads those of the new supplier.
    if (value < 1) {
        m_FORN_RAGIONE_SOCIALE.clear();
        m_FORN_PARTITA_IVA.clear();
        m_FORN_CODICE_FISCALE.clear();
        m_FORN_INDIRIZZO1.clear();
        m_FORN_INDIRIZZO2.clear();
    }
}

void CDomainDocumento::Set_CLI_FAT_ID(long value) {
    m_CLI_FAT_ID = value;
    // The shipping address is cleared together with the customer. Code that sets both must
    // therefore set the shipping lines after this call, as FromRecordset does.
    if (value < 1) {
        m_CLI_FAT_RAGIONE_SOCIALE.clear();
        m_CLI_FAT_PARTITA_IVA.clear();
        m_CLI_FAT_CODICE_FISCALE.clear();
        m_CLI_FAT_INDIRIZZO1.clear();
        m_CLI_FAT_INDIRIZZO2.clear();
        m_CLI_SPE_INDIRIZZO1.clear();
        m_CLI_SPE_INDIRIZZO2.clear();
    }
}

void CDomainDocumento::Set_SCONTO_EXTRA(const QString& text) {
    m_SCONTO_EXTRA = FromStored(text);
}

bool CDomainDocumento::IsValid_DATA_ORA_INIZIO_TRASPORTO() const {
    // Date and time are checked apart and both must be valid; ToRecordset stores the value under
    // the same two conditions.
    return IsValid_TIMESTAMP_STRUCT_ONLY_DATE(m_DATA_ORA_INIZIO_TRASPORTO) &&
           IsValid_TIMESTAMP_STRUCT_ONLY_TIME(m_DATA_ORA_INIZIO_TRASPORTO);
}

void CDomainDocumento::Invalid_DATA_ORA_INIZIO_TRASPORTO() {
    Invalid_TIMESTAMP_STRUCT(m_DATA_ORA_INIZIO_TRASPORTO);
}

void CDomainDocumento::Set_DATA_ORA_INIZIO_TRASPORTO(const COleDateTime& value) {
    From_COleDateTime_To_TIMESTAMP_STRUCT(value, m_DATA_ORA_INIZIO_TRASPORTO);
}

void CDomainDocumento::Get_DATA_ORA_INIZIO_TRASPORTO(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA_ORA_INIZIO_TRASPORTO, value);
}

void CDomainDocumento::Set_DATA_ORA_FINE_TRASPORTO(const COleDateTime& value) {
    From_COleDateTime_To_TIMESTAMP_STRUCT(value, m_DATA_ORA_FINE_TRASPORTO);
}

void CDomainDocumento::Get_DATA_ORA_FINE_TRASPORTO(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA_ORA_FINE_TRASPORTO, value);
}

bool CDomainDocumento::SetCausale(long id) {
    m_CAUSALE.Set_ID(id);
    return m_CAUSALE.DB_Load();
}

void CDomainDocumento::Set_DETTAGLIO(const CDomainDettaglioDocumento* other) {
    // Handed its own collection, the document does nothing: emptying it below would destroy the
    // very lines that are to be copied.
    if (other == m_DETTAGLIO && other)
        return;
    if (m_DETTAGLIO) {
        // The collection is refilled, not replaced, so it keeps its class and pointers to it stay
        // good, while pointers to its old lines do not. A null argument only empties it. Merging
        // is off, so that equal lines stay apart as they were.
        m_DETTAGLIO->RemoveAll();
        if (other)
            m_DETTAGLIO->Add(other, false);
    } else if (other) {
        // The first collection a document gets takes the class of the one passed in.
        m_DETTAGLIO = other->Clone();
    }
}

int CDomainDocumento::Fwd_DETTAGLIO_Add(const CDomainVoceDocumento* line) {
    // Gives -1 when the document has no collection, the same answer as Add has for a null line.
    return m_DETTAGLIO ? m_DETTAGLIO->Add(line, false) : -1;
}

// ---- the header row --------------------------------------------------------------------

void CDomainDocumento::FromRecordset(const CTestataDocumentoSet& rs) {
    // The document's key is not taken from the row, because the caller selected the row by it.
    m_SERIE = rs.m_D_SERIE;
    m_NUMERO = rs.m_D_NUMERO;
    m_DATA_DOCUMENTO = rs.m_D_DATA_DOCUMENTO;
    m_DATA_MOVIMENTO = rs.m_D_DATA_MOVIMENTO;
    m_ANNO = rs.m_D_ANNO;
    m_NOTA = rs.m_D_NOTA;
    m_NOTA2 = rs.m_D_NOTA2;
    m_POSTAZIONE = rs.m_D_POSTAZIONE;
    m_TARGA_AUTOMEZZO = rs.m_TARGA_AUTOMEZZO;
    m_INFO1 = rs.m_D_INFO1;
    m_INFO2 = rs.m_D_INFO2;
    m_INFO3 = rs.m_D_INFO3;
    m_INFO4 = rs.m_D_INFO4;
    m_INFO5 = rs.m_D_INFO5;
    m_INFO6 = rs.m_D_INFO6;

    // Amounts and rates travel as text in the row; FromStored reads what testo writes in
    // ToRecordset.
    m_SCONTO_EXTRA = FromStored(rs.m_D_SCONTO_EXTRA);
    m_PESO_KG = FromStored(rs.m_D_PESO_KG);
    m_COSTO_TRASPORTO_M3 = FromStored(rs.m_D_COSTO_TRASPORTO_M3);
    m_CAMBIO = FromStored(rs.m_D_CAMBIO);
    m_SPESE_INCASSO = FromStored(rs.m_D_SPESE_INCASSO);
    m_SPESE_TRASPORTO = FromStored(rs.m_D_SPESE_TRASPORTO);
    m_SPESE_VARIE = FromStored(rs.m_D_SPESE_VARIE);
    m_ALIQUOTA_IVA_SPESE_INCASSO = FromStored(rs.m_D_ALIQUOTA_IVA_SPESE_INCASSO);
    m_ALIQUOTA_IVA_SPESE_TRASPORTO = FromStored(rs.m_D_ALIQUOTA_IVA_SPESE_TRASPORTO);
    m_ALIQUOTA_IVA_SPESE_VARIE = FromStored(rs.m_D_ALIQUOTA_IVA_SPESE_VARIE);
    m_ID_IVA_SPESE_INCASSO = rs.m_D_ID_IVA_SPESE_INCASSO;
    m_ID_IVA_SPESE_TRASPORTO = rs.m_D_ID_IVA_SPESE_TRASPORTO;
    m_ID_IVA_SPESE_VARIE = rs.m_D_ID_IVA_SPESE_VARIE;
    // The totals are taken as stored, not worked out again; DB_Load then keeps them in its
    // snapshot, so that an unchanged document goes on showing what was saved.
    m_TOTALE = FromStored(rs.m_TOTALE);
    m_TOTALE_IMPORTO = FromStored(rs.m_TOTALE_IMPORTO);
    m_TOTALE_IMPORTO_ACQUISTO = FromStored(rs.m_TOTALE_IMPORTO_ACQUISTO);
    m_TOTALE_IMPORTO_NETTO = FromStored(rs.m_TOTALE_IMPORTO_NETTO);
    m_TOTALE_NETTO_DOCUMENTO = FromStored(rs.m_TOTALE_NETTO_DOCUMENTO);
    m_TOTALE_IVA = FromStored(rs.m_TOTALE_IVA);
    m_TOTALE_OMAGGIO = FromStored(rs.m_TOTALE_OMAGGIO);
    m_TOTALE_SCONTO_EXTRA = FromStored(rs.m_TOTALE_SCONTO_EXTRA);
    m_TOTALE_SCONTO = FromStored(rs.m_TOTALE_SCONTO);
    m_TOTALE_PROVVIGIONE = FromStored(rs.m_TOTALE_PROVVIGIONE);
    m_TOTALE_IMPONIBILE = FromStored(rs.m_TOTALE_IMPONIBILE);

    m_NUMERO_COLLI = rs.IsFieldNull(&rs.m_D_NUMERO_COLLI) ? Decimal(0) : Decimal(rs.m_D_NUMERO_COLLI);
    m_ID_SOCIETA = chiave(rs, rs.m_S_ID);
    m_ID_SEDE_SOCIETA = chiave(rs, rs.m_SEDE_SOC_ID);
    m_ID_DEPOSITO = chiave(rs, rs.m_DEP_ID);
    m_ID_AGENTE_SEDE_SOCIETA = chiave(rs, rs.m_AG_ID);

    // Clears what an earlier load may have left before the customer of this row, if it has one, is
    // copied.
    Set_CLI_FAT_ID(-1);
    if (!rs.IsFieldNull(&rs.m_CLI_FAT_ID)) {
        m_CLI_FAT_ID = rs.m_CLI_FAT_ID;
        m_CLI_FAT_RAGIONE_SOCIALE = rs.m_CLI_FAT_RAGIONE_SOCIALE;
        m_CLI_FAT_PARTITA_IVA = rs.m_CLI_FAT_PARTITA_IVA;
        m_CLI_FAT_CODICE_FISCALE = rs.m_CLI_FAT_CODICE_FISCALE;
        m_CLI_FAT_INDIRIZZO1 = rs.m_CLI_FAT_INDIRIZZO1;
        m_CLI_FAT_INDIRIZZO2 = rs.m_CLI_FAT_INDIRIZZO2;
    }
    // Read outside the test for a customer, because ToRecordset stores the shipping address by a
    // flag of its own. It must follow Set_CLI_FAT_ID(-1), which clears these two fields.
    m_CLI_SPE_INDIRIZZO1 = rs.m_CLI_SPE_INDIRIZZO1;
    m_CLI_SPE_INDIRIZZO2 = rs.m_CLI_SPE_INDIRIZZO2;
    Set_FORN_ID(-1);
    if (!rs.IsFieldNull(&rs.m_FORN_ID)) {
        m_FORN_ID = rs.m_FORN_ID;
        m_FORN_RAGIONE_SOCIALE = rs.m_FORN_RAGIONE_SOCIALE;
        m_FORN_PARTITA_IVA = rs.m_FORN_PARTITA_IVA;
        m_FORN_CODICE_FISCALE = rs.m_FORN_CODICE_FISCALE;
        m_FORN_INDIRIZZO1 = rs.m_FORN_INDIRIZZO1;
        m_FORN_INDIRIZZO2 = rs.m_FORN_INDIRIZZO2;
    }

    // Depends on the causal, which has to be loaded before this method runs: under a causal
    // without order states the stored state is ignored and becomes -1.
    m_ID_STATO_ORDINE =
        m_CAUSALE.Get_F_STATO() != 0 && !rs.IsFieldNull(&rs.m_ID_STATO_ORDINE) ? rs.m_ID_STATO_ORDINE : -1;
    m_ID_TRASPORTO = chiave(rs, rs.m_D_ID_TRASPORTO);
    m_ID_PORTO = chiave(rs, rs.m_D_ID_PORTO);
    m_ID_ASPETTO_BENI = chiave(rs, rs.m_D_ID_ASPETTO_BENI);
    m_ID_VETTORE = chiave(rs, rs.m_D_ID_VETTORE);
    m_ID_CAUSALE_TRASPORTO = chiave(rs, rs.m_D_ID_CAUSALE_TRASPORTO);
    m_ID_FORMULA_PAGAMENTO = chiave(rs, rs.m_D_ID_FORMULA_PAGAMENTO);
    m_ID_OPERATORE = chiave(rs, rs.m_D_ID_OPERATORE);
    m_ID_SEDE_AZIENDA_INTESTAZIONE = chiave(rs, rs.m_D_ID_SEDE_AZIENDA_INTESTAZIONE);
    m_ID_SEDE_AZIENDA_SPEDIZIONE = chiave(rs, rs.m_D_ID_SEDE_AZIENDA_SPEDIZIONE);
    m_IMBALLI = rs.IsFieldNull(&rs.m_D_IMBALLI) ? 0 : rs.m_D_IMBALLI;
    m_DATA_ORA_INIZIO_TRASPORTO =
        rs.IsFieldNull(&rs.m_D_DATA_ORA_INIZIO_TRASPORTO) ? zeroTimestamp() : rs.m_D_DATA_ORA_INIZIO_TRASPORTO;
    m_DATA_ORA_FINE_TRASPORTO =
        rs.IsFieldNull(&rs.m_D_DATA_ORA_FINE_TRASPORTO) ? zeroTimestamp() : rs.m_D_DATA_ORA_FINE_TRASPORTO;

    // The bank counts only together with a branch, while the IBAN stands alone and is read in
    // either case; ToRecordset tells the two apart in the same way.
    m_ID_BANCA = -1;
    m_ID_BANCA_AGENZIA = -1;
    if (!rs.IsFieldNull(&rs.m_D_ID_BANCA_AGENZIA)) {
        m_ID_BANCA = chiave(rs, rs.m_D_ID_BANCA);
        m_ID_BANCA_AGENZIA = rs.m_D_ID_BANCA_AGENZIA;
        m_CIN = rs.m_D_CIN;
        m_CONTO_CORRENTE = rs.m_D_CONTO_CORRENTE;
    }
    m_IBAN = rs.m_D_IBAN;
    m_F_RIVALUTAZIONE = rs.m_D_F_RIVALUTAZIONE;
}

// Copies the document into its row, with the flags of the causal deciding which groups of fields
// are kept. A group the causal does not use is written as missing whatever the document holds in
// memory, and the document itself is not changed. The causal must therefore be loaded before a
// save.
void CDomainDocumento::ToRecordset(CDocumentoSet& rs) const {
    rs.m_DATA_MOVIMENTO = m_DATA_MOVIMENTO;
    rs.m_DATA_DOCUMENTO = m_DATA_DOCUMENTO;
    rs.m_ID_CAUSALE = m_CAUSALE.Get_ID();
    rs.m_ANNO = m_ANNO;
    // An empty series is stored as one blank; LeggiNumeroProgressivo and BloccaProgressivo look
    // for it in the same form.
    rs.m_SERIE = m_SERIE.isEmpty() ? QStringLiteral(" ") : m_SERIE;
    rs.m_NUMERO = m_NUMERO;
    rs.m_ID_SOCIETA = m_ID_SOCIETA;
    rs.m_ID_SEDE_SOCIETA = m_ID_SEDE_SOCIETA;
    rs.m_ID_DEPOSITO = m_ID_DEPOSITO;
    // Each save marks the row as modified, whatever m_F_MODIFICATO says in the document.
    rs.m_F_MODIFICATO = 1;
    scriviChiave(rs, rs.m_ID_AGENTE_SEDE_SOCIETA, m_ID_AGENTE_SEDE_SOCIETA);

    // Flag and key are both needed. Without either, key and texts are blanked together, so that
    // the row never carries a supplier's name without the supplier; the customer below follows the
    // same rule.
    const bool fornitore = m_CAUSALE.Get_F_FORNITORE() == 1 && m_FORN_ID > 0;
    scriviChiave(rs, rs.m_FORN_ID, fornitore ? m_FORN_ID : -1);
    WriteText(rs, rs.m_FORN_RAGIONE_SOCIALE, fornitore ? m_FORN_RAGIONE_SOCIALE : QString());
    WriteText(rs, rs.m_FORN_PARTITA_IVA, fornitore ? m_FORN_PARTITA_IVA : QString());
    WriteText(rs, rs.m_FORN_CODICE_FISCALE, fornitore ? m_FORN_CODICE_FISCALE : QString());
    WriteText(rs, rs.m_FORN_INDIRIZZO1, fornitore ? m_FORN_INDIRIZZO1 : QString());
    WriteText(rs, rs.m_FORN_INDIRIZZO2, fornitore ? m_FORN_INDIRIZZO2 : QString());
    const bool cliente = m_CAUSALE.Get_F_CLIENTE() == 1 && m_CLI_FAT_ID > 0;
    scriviChiave(rs, rs.m_CLI_FAT_ID, cliente ? m_CLI_FAT_ID : -1);
    WriteText(rs, rs.m_CLI_FAT_RAGIONE_SOCIALE, cliente ? m_CLI_FAT_RAGIONE_SOCIALE : QString());
    WriteText(rs, rs.m_CLI_FAT_PARTITA_IVA, cliente ? m_CLI_FAT_PARTITA_IVA : QString());
    WriteText(rs, rs.m_CLI_FAT_CODICE_FISCALE, cliente ? m_CLI_FAT_CODICE_FISCALE : QString());
    WriteText(rs, rs.m_CLI_FAT_INDIRIZZO1, cliente ? m_CLI_FAT_INDIRIZZO1 : QString());
    WriteText(rs, rs.m_CLI_FAT_INDIRIZZO2, cliente ? m_CLI_FAT_INDIRIZZO2 : QString());
    // The shipping address asks only for its own flag, not for an invoiced customer.
    const bool spedizione = m_CAUSALE.Get_F_CLIENTE_SPEDIZIONE() == 1;
    WriteText(rs, rs.m_CLI_SPE_INDIRIZZO1, spedizione ? m_CLI_SPE_INDIRIZZO1 : QString());
    WriteText(rs, rs.m_CLI_SPE_INDIRIZZO2, spedizione ? m_CLI_SPE_INDIRIZZO2 : QString());

    scriviChiave(rs, rs.m_ID_STATO_ORDINE, m_CAUSALE.Get_F_STATO() != 0 ? m_ID_STATO_ORDINE : -1);

    // There are two levels here: the payment formula and the IBAN need only the causal's payment
    // flag, while the branch, m_CIN and the current account need a branch key as well.
    const bool pagamento = m_CAUSALE.Get_F_PAGAMENTO() == 1;
    const bool agenzia = pagamento && m_ID_BANCA_AGENZIA > 0;
    scriviChiave(rs, rs.m_ID_FORMULA_PAGAMENTO, pagamento ? m_ID_FORMULA_PAGAMENTO : -1);
    scriviChiave(rs, rs.m_ID_BANCA_AGENZIA, agenzia ? m_ID_BANCA_AGENZIA : -1);
    WriteText(rs, rs.m_CIN, agenzia ? m_CIN : QString());
    WriteText(rs, rs.m_CONTO_CORRENTE, agenzia ? m_CONTO_CORRENTE : QString());
    WriteText(rs, rs.m_IBAN, pagamento ? m_IBAN : QString());

    const bool trasporto = m_CAUSALE.Get_F_INFO_TRASPORTO() == 1;
    scriviChiave(rs, rs.m_ID_CAUSALE_TRASPORTO, trasporto ? m_ID_CAUSALE_TRASPORTO : -1);
    scriviChiave(rs, rs.m_ID_VETTORE, trasporto ? m_ID_VETTORE : -1);
    scriviChiave(rs, rs.m_ID_PORTO, trasporto ? m_ID_PORTO : -1);
    scriviChiave(rs, rs.m_ID_TRASPORTO, trasporto ? m_ID_TRASPORTO : -1);
    scriviChiave(rs, rs.m_ID_ASPETTO_BENI, trasporto ? m_ID_ASPETTO_BENI : -1);
    // The start and the end of the transport alike: stored when date and time are valid.
    const auto data = [&](TIMESTAMP_STRUCT& column, const TIMESTAMP_STRUCT& value) {
        column = value;
        if (!trasporto || !IsValid_TIMESTAMP_STRUCT_ONLY_DATE(value) ||
            !IsValid_TIMESTAMP_STRUCT_ONLY_TIME(value))
            rs.SetFieldNull(&column);
    };
    data(rs.m_DATA_ORA_INIZIO_TRASPORTO, m_DATA_ORA_INIZIO_TRASPORTO);
    data(rs.m_DATA_ORA_FINE_TRASPORTO, m_DATA_ORA_FINE_TRASPORTO);
    // A negative number of packages counts as 0. Under a causal without transport data the column
    // becomes NULL, which FromRecordset reads back as 0.
    rs.m_IMBALLI = m_IMBALLI > 0 ? m_IMBALLI : 0;
    if (!trasporto)
        rs.SetFieldNull(&rs.m_IMBALLI);

    // The parcels are held as a Decimal, since they can come from a sum of quantities, but the
    // column takes a whole number.
    rs.m_NUMERO_COLLI = long(m_NUMERO_COLLI);
    rs.m_PESO_KG = testo(m_PESO_KG);
    rs.m_SCONTO_EXTRA = testo(m_SCONTO_EXTRA);
    WriteText(rs, rs.m_NOTA, m_NOTA);
    WriteText(rs, rs.m_NOTA2, m_NOTA2);
    WriteText(rs, rs.m_POSTAZIONE, m_POSTAZIONE);
    WriteText(rs, rs.m_TARGA_AUTOMEZZO, m_TARGA_AUTOMEZZO);
    WriteText(rs, rs.m_INFO1, m_INFO1);
    WriteText(rs, rs.m_INFO2, m_INFO2);
    WriteText(rs, rs.m_INFO3, m_INFO3);
    WriteText(rs, rs.m_INFO4, m_INFO4);
    WriteText(rs, rs.m_INFO5, m_INFO5);
    WriteText(rs, rs.m_INFO6, m_INFO6);
    rs.m_COSTO_TRASPORTO_M3 = testo(m_COSTO_TRASPORTO_M3);
    rs.m_CAMBIO = testo(m_CAMBIO);
    rs.m_F_RIVALUTAZIONE = m_F_RIVALUTAZIONE;
    rs.m_SPESE_TRASPORTO = testo(m_SPESE_TRASPORTO);
    rs.m_SPESE_INCASSO = testo(m_SPESE_INCASSO);
    rs.m_SPESE_VARIE = testo(m_SPESE_VARIE);
    WriteText(rs, rs.m_ID_IVA_SPESE_INCASSO, m_ID_IVA_SPESE_INCASSO);
    WriteText(rs, rs.m_ID_IVA_SPESE_TRASPORTO, m_ID_IVA_SPESE_TRASPORTO);
    WriteText(rs, rs.m_ID_IVA_SPESE_VARIE, m_ID_IVA_SPESE_VARIE);
    rs.m_ALIQUOTA_IVA_SPESE_INCASSO = testo(m_ALIQUOTA_IVA_SPESE_INCASSO);
    rs.m_ALIQUOTA_IVA_SPESE_TRASPORTO = testo(m_ALIQUOTA_IVA_SPESE_TRASPORTO);
    rs.m_ALIQUOTA_IVA_SPESE_VARIE = testo(m_ALIQUOTA_IVA_SPESE_VARIE);
    scriviChiave(rs, rs.m_ID_OPERATORE, m_ID_OPERATORE);
    scriviChiave(rs, rs.m_ID_SEDE_AZIENDA_INTESTAZIONE, m_ID_SEDE_AZIENDA_INTESTAZIONE);
    scriviChiave(rs, rs.m_ID_SEDE_AZIENDA_SPEDIZIONE, m_ID_SEDE_AZIENDA_SPEDIZIONE);

    // The totals are written as they stand. Whoever changes lines, discount or expenses has to
    // recalculate them before saving, because nothing is worked out here.
    rs.m_TOTALE_IMPORTO_ACQUISTO = testo(m_TOTALE_IMPORTO_ACQUISTO);
    rs.m_TOTALE_IMPONIBILE = testo(m_TOTALE_IMPONIBILE);
    rs.m_TOTALE_IMPORTO = testo(m_TOTALE_IMPORTO);
    rs.m_TOTALE_SCONTO_EXTRA = testo(m_TOTALE_SCONTO_EXTRA);
    rs.m_TOTALE_SCONTO = testo(m_TOTALE_SCONTO);
    rs.m_TOTALE_OMAGGIO = testo(m_TOTALE_OMAGGIO);
    rs.m_TOTALE_IMPORTO_NETTO = testo(m_TOTALE_IMPORTO_NETTO);
    rs.m_TOTALE_NETTO_DOCUMENTO = testo(m_TOTALE_NETTO_DOCUMENTO);
    rs.m_TOTALE_IVA = testo(m_TOTALE_IVA);
    rs.m_TOTALE = testo(m_TOTALE);
    rs.m_TOTALE_PROVVIGIONE = testo(m_TOTALE_PROVVIGIONE);
}

// ---- loading ---------------------------------------------------------------------------

bool CDomainDocumento::DB_Load() {
    // The old snapshot goes first, so that a load that stops halfway leaves none behind to hand
    // old totals to the document.
    m_caricati.reset();
    // The header comes first because it also loads the causal; the first step that fails stops the
    // rest.
    if (!(Load_DOCUMENTO() && Load_DOCUMENTI_ASSOCIATI() && Load_DETTAGLIO()))
        return false;
    // Taken only when the lines are in, since the snapshot pairs the stored totals with clones of
    // the lines they belong to.
    FotografaImporti();
    return true;
}

bool CDomainDocumento::Load_DOCUMENTO() {
    return domain_rows::Shown([this] {
        CTestataDocumentoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("D_ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool found = !rs.IsEOF();
        if (found) {
            // The causal is loaded before the fields, because FromRecordset asks it whether the
            // document has an order state.
            SetCausale(rs.IsFieldNull(&rs.m_C_ID) ? -1 : rs.m_C_ID);
            FromRecordset(rs);
        }
        rs.Close();
        return found;
    });
}

bool CDomainDocumento::Load_DOCUMENTI_ASSOCIATI() {
    domain_rows::Shown([this] {
        domain_rows::ReadRows<CDocumentiReferenziatiSet>(GetDatabase(), QStringLiteral("ID_DOCUMENTO = ?"),
                                                         {qlonglong(m_ID)}, {}, false,
                                                         [this](const CDocumentiReferenziatiSet& rs) {
                                                             CDomainDocumentoAssociato record(GetDatabase());
                                                             record.FromRecordset(rs);
                                                             m_LISTA_DOCUMENTI_ASSOCIATI.Add(record);
                                                         });
        return true;
    });
    // The links do not make a load fail: whatever the read gave, the answer is true.
    return true;
}

bool CDomainDocumento::Load_DETTAGLIO() {
    // The base class has no lines of its own to read, so DB_Load succeeds only in a class that
    // overrides this step.
    return false;
}

bool CDomainDocumento::DB_DeleteDocumento() {
    // Fails until a derived class supplies the deletion; Update_DOCUMENTO calls it for
    // DB_OP_DELETE.
    return false;
}

long CDomainDocumento::LeggiNumeroProgressivo() {
    // Stays 0 when the causal has no numbering for this company, series and year. Reading the
    // number reserves nothing: another save can take it before this one is stored.
    long numero = 0;
    domain_rows::ReadRows<CProgressivoCausaleCompletoSet>(
        GetDatabase(),
        QStringLiteral("(ID_CAUSALE = ?) AND (ID_SOCIETA = ?) AND (SERIE_PROG = ?) AND (ANNO_PROG = ?)"),
        {qlonglong(m_CAUSALE.Get_ID()), qlonglong(m_ID_SOCIETA),
         m_SERIE.isEmpty() ? QStringLiteral(" ") : m_SERIE, qlonglong(m_ANNO)},
        {}, true, [&](const CProgressivoCausaleCompletoSet& rs) { numero = rs.m_NUMERO_PROG; });
    return numero;
}

// Has to run inside a transaction, since the lock lasts until that transaction ends. The join sits
// in a subquery because Firebird accepts WITH LOCK only on a plain select from one table. The
// subquery picks a single row, the one with the lowest ID when several fit. The series is compared
// trimmed and in upper case, so a blank one also matches NULL. When no row fits, nothing is
// locked.
void CDomainDocumento::BloccaProgressivo() {
    // The progressive the numbering trigger advances for this document, locked as its row is read.
    CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral(
            "SELECT P.ID FROM PROGRESSIVO P WHERE P.ID_SOCIETA = ? AND P.ANNO = ? AND P.ID = "
            "(SELECT FIRST 1 Q.ID FROM PROGRESSIVO_CAUSALE PC JOIN PROGRESSIVO Q ON Q.ID = PC.ID_PROGRESSIVO "
            "AND Q.ID_SOCIETA = PC.ID_SOCIETA AND Q.ANNO = PC.ANNO_PROGRESSIVO WHERE PC.ID_CAUSALE = ? "
            "AND PC.ID_SOCIETA = ? AND PC.ANNO_PROGRESSIVO = ? "
            "AND UPPER(TRIM(COALESCE(Q.SERIE, ''))) = UPPER(TRIM(CAST(? AS VARCHAR(255)))) ORDER BY Q.ID) "
            "WITH LOCK"),
        {qlonglong(m_ID_SOCIETA), qlonglong(m_ANNO), qlonglong(m_CAUSALE.Get_ID()), qlonglong(m_ID_SOCIETA),
         qlonglong(m_ANNO), m_SERIE.isEmpty() ? QStringLiteral(" ") : m_SERIE});
}

long CDomainDocumento::GeneraNumeroDocumento() {
    long numero = 0;
    domain_rows::Shown([&] {
        numero = LeggiNumeroProgressivo();
        return true;
    });
    // Remembered so that DB_Update can tell a proposed number from another one: only a document
    // still carrying this value may be given a different number when it is taken. m_NUMERO itself
    // is left to the caller.
    m_numeroProposto = numero;
    return numero;
}

void CDomainDocumento::Load_Cliente() {
    Load_Azienda(m_CLI_FAT_ID, false);
}

void CDomainDocumento::Load_Fornitore() {
    Load_Azienda(m_FORN_ID, true);
}

// Copies the name, tax codes and address of the company with that key into the supplier's or the
// customer's fields. Everything is read into local variables first and assigned at the end, so a
// key that is not found leaves the fields as they were.
void CDomainDocumento::Load_Azienda(long id, bool fornitore) {
    domain_rows::Shown([&] {
        QString ragioneSociale, partitaIva, codiceFiscale;
        if (!domain_rows::ReadRows<CAziendaSet>(GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(id)}, {},
                                                true, [&](const CAziendaSet& rs) {
                                                    ragioneSociale = rs.m_RAGIONESOCIALE;
                                                    partitaIva = rs.m_PARTITAIVA;
                                                    codiceFiscale = rs.m_CODICEFISCALE;
                                                }))
            return false;
        // A company without an office is no failure: its two address lines are then simply empty.
        // The rows are sorted with the primary office first, so that one is preferred without
        // being required.
        QString via, localita;
        domain_rows::ReadRows<CSedeCompletaSet>(
            GetDatabase(), QStringLiteral("IDAZIENDA = ?"), {qlonglong(id)},
            QStringLiteral("F_PRIMARIA DESC"), true, [&](const CSedeCompletaSet& rs) {
                via = rs.m_VIA;
                localita =
                    QStringLiteral("%1 %2 %3").arg(rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA);
            });
        if (fornitore) {
            m_FORN_RAGIONE_SOCIALE = ragioneSociale;
            m_FORN_PARTITA_IVA = partitaIva;
            m_FORN_CODICE_FISCALE = codiceFiscale;
            m_FORN_INDIRIZZO1 = via;
            m_FORN_INDIRIZZO2 = localita;
        } else {
            m_CLI_FAT_RAGIONE_SOCIALE = ragioneSociale;
            m_CLI_FAT_PARTITA_IVA = partitaIva;
            m_CLI_FAT_CODICE_FISCALE = codiceFiscale;
            m_CLI_FAT_INDIRIZZO1 = via;
            m_CLI_FAT_INDIRIZZO2 = localita;
        }
        return true;
    });
}

// ---- links -----------------------------------------------------------------------------

int CDomainDocumento::AssociaDocumento(const CDomainDocumento& altro, bool, bool, bool) {
    // Only the link is recorded, and the three flags are ignored here; AssociaImportando is the
    // variant that acts on them.
    return m_LISTA_DOCUMENTI_ASSOCIATI.Add(altro.Get_ID());
}

int CDomainDocumento::AssociaDocumento(const CDomainDocumentoAssociato& documento, bool, bool, bool) {
    return m_LISTA_DOCUMENTI_ASSOCIATI.Add(documento);
}

int CDomainDocumento::AssociaDocumento(long idDocumento, bool, bool, bool) {
    return m_LISTA_DOCUMENTI_ASSOCIATI.Add(idDocumento);
}

int CDomainDocumento::AssociaImportando(const CDomainDocumento& altro, bool importa, bool unisci,
                                        bool riferimento) {
    // The other document is at hand, so its lines and causal are taken as they are in memory,
    // saved or not. The two overloads below pass null for both, which makes AssociaConDettaglio go
    // by the key.
    return AssociaConDettaglio(m_LISTA_DOCUMENTI_ASSOCIATI.Add(altro.Get_ID()), altro.Get_DETTAGLIO(),
                               &altro.Get_CAUSALE(), altro.Get_ID(), importa, unisci, riferimento);
}

int CDomainDocumento::AssociaImportando(const CDomainDocumentoAssociato& documento, bool importa, bool unisci,
                                        bool riferimento) {
    return AssociaConDettaglio(m_LISTA_DOCUMENTI_ASSOCIATI.Add(documento), nullptr, nullptr,
                               documento.Get_ID(), importa, unisci, riferimento);
}

int CDomainDocumento::AssociaImportando(long idDocumento, bool importa, bool unisci, bool riferimento) {
    return AssociaConDettaglio(m_LISTA_DOCUMENTI_ASSOCIATI.Add(idDocumento), nullptr, nullptr, idDocumento,
                               importa, unisci, riferimento);
}

bool CDomainDocumento::EliminaConProcedura(const QString& procedura) {
    return domain_rows::Shown([&] {
        // The name of a procedure cannot be bound as a parameter, so it goes into the text while
        // the key is bound. The procedure must take exactly one argument, the document's key.
        GetDatabase()->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE %1(?)").arg(procedura),
                                  {qlonglong(m_ID)});
        return true;
    });
}

int CDomainDocumento::AssociaConDettaglio(int index, const CDomainDettaglioDocumento* altroDettaglio,
                                          const CDomainCausaleMagazzino* altraCausale, long idAltro,
                                          bool importa, bool unisci, bool riferimento) {
    // A negative index means that the link was not added; then no reference line and no lines are
    // brought in either, and the caller gets the same index.
    if (index < 0)
        return index;
    // The reference to the document first, then its lines in their order.
    if (riferimento && m_DETTAGLIO)
        m_DETTAGLIO->AggiungiRiferimentoDocumento(m_LISTA_DOCUMENTI_ASSOCIATI.GetAt(index));
    if (importa && m_DETTAGLIO) {
        // The lines taken from a stored document name it: they move nothing it already moved
        // when it is of another causal, and merge only with lines of the same kind of origin.
        struct Origine {
            // A guard: its destructor sets the origin back to -1 however the block is left, by an
            // exception too. Without it later imports into this collection would be marked with
            // the wrong document.
            CDomainDettaglioDocumento* righe;
            ~Origine() { righe->SetDocumentoOrigine(-1); }
        } origine{m_DETTAGLIO};
        m_DETTAGLIO->SetDocumentoOrigine(idAltro);
        // With the causal given, the lines handed in are imported; without it the collection reads
        // the document by its key.
        if (altraCausale)
            m_DETTAGLIO->AggiungiDettaglio(*altraCausale, altroDettaglio, unisci);
        else
            m_DETTAGLIO->AggiungiDettaglio(idAltro, unisci);
    }
    return index;
}

int CDomainDocumento::DisassociaDocumento(long idDocumento) {
    // Takes away the link only; the lines and the reference line brought in from that document
    // stay.
    return m_LISTA_DOCUMENTI_ASSOCIATI.Remove(idDocumento);
}

// ---- totals and texts ------------------------------------------------------------------

Decimal CDomainDocumento::Get_IVA_SPESE_TRASPORTO() const {
    // The rate is a percentage: an expense of 12.50 at 22 gives 12.50 * 22 / 100 = 2.75. This is
    // the VAT of the expense alone. The document's total works the VAT on lines and expenses of a
    // rate together, so it can differ by a cent from a sum of such parts.
    return Rounded(m_SPESE_TRASPORTO * m_ALIQUOTA_IVA_SPESE_TRASPORTO / Decimal(100), m_nPrecisionePrezzi);
}

Decimal CDomainDocumento::Get_IVA_SPESE_INCASSO() const {
    return Rounded(m_SPESE_INCASSO * m_ALIQUOTA_IVA_SPESE_INCASSO / Decimal(100), m_nPrecisionePrezzi);
}

Decimal CDomainDocumento::Get_IVA_SPESE_VARIE() const {
    return Rounded(m_SPESE_VARIE * m_ALIQUOTA_IVA_SPESE_VARIE / Decimal(100), m_nPrecisionePrezzi);
}

// ---- the amounts a stored document was loaded with ------------------------------------

struct CDomainDocumento::ImportiCaricati {
    // The snapshot has two halves: the values the totals are worked from (key, lines, extra
    // discount, expenses) and, last, the totals stored for them. ImportiInvariati compares the
    // first half with the document and, when it fits, hands out the second.
    long id = -1;
    std::unique_ptr<CDomainDettaglioDocumento, DettaglioDeleter> righe;
    Decimal scontoExtra;
    // In the three arrays index 0 is TRASPORTO, 1 INCASSO and 2 VARIE; FotografaImporti and
    // ImportiInvariati both have to keep to this order.
    Decimal spese[3];
    Decimal aliquoteSpese[3];
    QString codiciSpese[3];
    Decimal importoAcquisto, importo, sconto, omaggio, importoNetto, nettoDocumento, scontoExtraTotale,
        imponibile, iva, totale, provvigione;
};

namespace {

// Whether two lines give the same amounts: every value their amounts are worked from.
bool stessiImporti(const CDomainVoceDocumento* a, const CDomainVoceDocumento* b) {
    // Two empty positions count as equal, an empty one and a line do not.
    if (!a || !b)
        return a == b;
    // Description, article and quantity to fulfil are not compared, so correcting a description
    // keeps the stored totals. A new field that enters a line's amounts has to be added here, or
    // changing it would leave the old totals in place.
    return a->Get_TIPO() == b->Get_TIPO() && a->Get_ID_IVA() == b->Get_ID_IVA() &&
           a->Get_ALIQUOTA_IVA() == b->Get_ALIQUOTA_IVA() && a->Get_SCONTA_IVA() == b->Get_SCONTA_IVA() &&
           a->Get_MOLTIPLICATORE_QTA() == b->Get_MOLTIPLICATORE_QTA() && a->Get_QUANTITA() == b->Get_QUANTITA() &&
           a->Get_QUANTITA_OMAGGIO() == b->Get_QUANTITA_OMAGGIO() &&
           a->Get_QUANTITA_OMAGGIO_PAGATA() == b->Get_QUANTITA_OMAGGIO_PAGATA() &&
           a->Get_COEFFICIENTE_UM() == b->Get_COEFFICIENTE_UM() && a->Get_PREZZO_PZ() == b->Get_PREZZO_PZ() &&
           a->Get_PREZZO_PZ_IVATO() == b->Get_PREZZO_PZ_IVATO() && a->Get_SCONTO1() == b->Get_SCONTO1() &&
           a->Get_SCONTO2() == b->Get_SCONTO2() && a->Get_SCONTO3() == b->Get_SCONTO3() &&
           a->Get_SCONTO4() == b->Get_SCONTO4() && a->Get_SCONTO_EXTRA() == b->Get_SCONTO_EXTRA() &&
           a->Get_PREZZO_ACQUISTO() == b->Get_PREZZO_ACQUISTO() && a->Get_PROVVIGIONE() == b->Get_PROVVIGIONE();
}

} // namespace

void CDomainDocumento::FotografaImporti() {
    // A new object each time, because copies of this document may still hold the previous one.
    auto c = std::make_shared<ImportiCaricati>();
    c->id = m_ID;
    // The lines are cloned: the document's own are edited in place, and a snapshot pointing at
    // them would never see a difference.
    if (m_DETTAGLIO)
        c->righe.reset(m_DETTAGLIO->Clone());
    c->scontoExtra = m_SCONTO_EXTRA;
    c->spese[0] = m_SPESE_TRASPORTO;
    c->spese[1] = m_SPESE_INCASSO;
    c->spese[2] = m_SPESE_VARIE;
    c->aliquoteSpese[0] = m_ALIQUOTA_IVA_SPESE_TRASPORTO;
    c->aliquoteSpese[1] = m_ALIQUOTA_IVA_SPESE_INCASSO;
    c->aliquoteSpese[2] = m_ALIQUOTA_IVA_SPESE_VARIE;
    c->codiciSpese[0] = m_ID_IVA_SPESE_TRASPORTO;
    c->codiciSpese[1] = m_ID_IVA_SPESE_INCASSO;
    c->codiciSpese[2] = m_ID_IVA_SPESE_VARIE;
    c->importoAcquisto = m_TOTALE_IMPORTO_ACQUISTO;
    c->importo = m_TOTALE_IMPORTO;
    c->sconto = m_TOTALE_SCONTO;
    c->omaggio = m_TOTALE_OMAGGIO;
    c->importoNetto = m_TOTALE_IMPORTO_NETTO;
    c->nettoDocumento = m_TOTALE_NETTO_DOCUMENTO;
    c->scontoExtraTotale = m_TOTALE_SCONTO_EXTRA;
    c->imponibile = m_TOTALE_IMPONIBILE;
    c->iva = m_TOTALE_IVA;
    c->totale = m_TOTALE;
    c->provvigione = m_TOTALE_PROVVIGIONE;
    m_caricati = std::move(c);
}

// Gives the snapshot while everything the totals depend on is as it was when loaded, else null.
// The recalculations use it so that a document nobody changed keeps its stored amounts even where
// working them out again would round otherwise.
const CDomainDocumento::ImportiCaricati* CDomainDocumento::ImportiInvariati() const {
    const ImportiCaricati* c = m_caricati.get();
    // Comparing the key drops the snapshot when the object has been given another document's key,
    // and a key below 1 means that no row is stored.
    if (!c || c->id != m_ID || m_ID < 1 || c->scontoExtra != m_SCONTO_EXTRA || c->spese[0] != m_SPESE_TRASPORTO ||
        c->spese[1] != m_SPESE_INCASSO || c->spese[2] != m_SPESE_VARIE ||
        c->aliquoteSpese[0] != m_ALIQUOTA_IVA_SPESE_TRASPORTO || c->aliquoteSpese[1] != m_ALIQUOTA_IVA_SPESE_INCASSO ||
        c->aliquoteSpese[2] != m_ALIQUOTA_IVA_SPESE_VARIE || c->codiciSpese[0] != m_ID_IVA_SPESE_TRASPORTO ||
        c->codiciSpese[1] != m_ID_IVA_SPESE_INCASSO || c->codiciSpese[2] != m_ID_IVA_SPESE_VARIE)
        return nullptr;
    // The lines are compared position by position, so exchanging two lines with different amounts
    // counts as a change although the sums may be the same. No collection counts as no lines.
    const int n = m_DETTAGLIO ? m_DETTAGLIO->GetSize() : 0;
    if (n != (c->righe ? c->righe->GetSize() : 0))
        return nullptr;
    for (int i = 0; i < n; ++i)
        if (!stessiImporti(m_DETTAGLIO->GetAt(i), c->righe->GetAt(i)))
            return nullptr;
    return c;
}

CalcoloIvaDocumento CDomainDocumento::CalcoloIva() const {
    // Prices and totals have precisions of their own. The totals' one belongs to the collection;
    // without a collection the price precision serves for both.
    CalcoloIvaDocumento calcolo(m_nPrecisionePrezzi,
                                m_DETTAGLIO ? m_DETTAGLIO->GetPrecisioneTotali() : m_nPrecisionePrezzi);
    if (m_DETTAGLIO)
        m_DETTAGLIO->AggiungiCalcoloIva(calcolo, m_SCONTO_EXTRA, false);
    // The expenses join the lines in one calculation because the rounding depends on it. At 22,
    // lines of 10.02 and an expense of 10.02 taken apart give 2.20 + 2.20 = 4.40, but together
    // 20.04 gives 4.41.
    AggiungiSpese(calcolo);
    return calcolo;
}

void CDomainDocumento::AggiungiSpese(CalcoloIvaDocumento& calcolo) const {
    const auto spesa = [&](const Decimal& importo, const QString& codice, const Decimal& aliquota) {
        // An expense of 0 is left out, whatever code and rate it carries.
        if (!importo.IsZero())
            calcolo.AddImponibile(codice, aliquota, importo);
    };
    spesa(m_SPESE_TRASPORTO, m_ID_IVA_SPESE_TRASPORTO, m_ALIQUOTA_IVA_SPESE_TRASPORTO);
    spesa(m_SPESE_INCASSO, m_ID_IVA_SPESE_INCASSO, m_ALIQUOTA_IVA_SPESE_INCASSO);
    spesa(m_SPESE_VARIE, m_ID_IVA_SPESE_VARIE, m_ALIQUOTA_IVA_SPESE_VARIE);
}

// The pattern of the single recalculations: the value is worked from the document as it is now and
// then replaced by the stored one when nothing has changed since loading.
void CDomainDocumento::Ricalcola_TOTALE_IMPORTO_ACQUISTO() {
    m_TOTALE_IMPORTO_ACQUISTO = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_IMPORTO_ACQUISTO(false) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_IMPORTO_ACQUISTO = c->importoAcquisto;
}

void CDomainDocumento::Ricalcola_TOTALE_IMPORTO() {
    m_TOTALE_IMPORTO = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_IMPORTO(false) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_IMPORTO = c->importo;
}

void CDomainDocumento::Ricalcola_TOTALE_SCONTO() {
    m_TOTALE_SCONTO = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_SCONTO(m_SCONTO_EXTRA, false) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_SCONTO = c->sconto;
}

void CDomainDocumento::Ricalcola_TOTALE_OMAGGIO() {
    m_TOTALE_OMAGGIO = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_OMAGGIO(false) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_OMAGGIO = c->omaggio;
}

void CDomainDocumento::Ricalcola_TOTALE_IMPORTO_NETTO() {
    m_TOTALE_IMPORTO_NETTO =
        m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_IMPORTO_NETTO(m_SCONTO_EXTRA, false) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_IMPORTO_NETTO = c->importoNetto;
}

void CDomainDocumento::Ricalcola_TOTALE_NETTO_DOCUMENTO() {
    const Decimal righe =
        m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_IMPORTO_NETTO(m_SCONTO_EXTRA, false) : Decimal(0);
    // The expenses are added in full and before VAT; the extra discount touches only the lines.
    m_TOTALE_NETTO_DOCUMENTO = righe + m_SPESE_TRASPORTO + m_SPESE_INCASSO + m_SPESE_VARIE;
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_NETTO_DOCUMENTO = c->nettoDocumento;
}

void CDomainDocumento::Ricalcola_TOTALE_SCONTO_EXTRA() {
    // What the extra discount takes off the lines, as the document prints it: their net amount
    // before it less their net amount after it, each rounded to the totals' precision.
    m_TOTALE_SCONTO_EXTRA = Decimal(0);
    // Without an extra discount the two net amounts are the same, so the total stays 0 and neither
    // needs working out.
    if (m_DETTAGLIO && !m_SCONTO_EXTRA.IsZero()) {
        const int pt = m_DETTAGLIO->GetPrecisioneTotali();
        m_TOTALE_SCONTO_EXTRA = Rounded(m_DETTAGLIO->Get_TOTALE_IMPORTO_NETTO(Decimal(0), false), pt) -
                                Rounded(m_DETTAGLIO->Get_TOTALE_IMPORTO_NETTO(m_SCONTO_EXTRA, false), pt);
    }
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_SCONTO_EXTRA = c->scontoExtraTotale;
}

void CDomainDocumento::Ricalcola_TOTALE_IMPONIBILE() {
    Decimal totale = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_IMPONIBILE(m_SCONTO_EXTRA) : Decimal(0);
    // An expense is taxable only at a rate above 0. With transport 10 at 22 and collection 5 at 0,
    // only the 10 is added here, though both are part of the document's net.
    if (m_ALIQUOTA_IVA_SPESE_TRASPORTO > Decimal(0))
        totale += m_SPESE_TRASPORTO;
    if (m_ALIQUOTA_IVA_SPESE_INCASSO > Decimal(0))
        totale += m_SPESE_INCASSO;
    if (m_ALIQUOTA_IVA_SPESE_VARIE > Decimal(0))
        totale += m_SPESE_VARIE;
    m_TOTALE_IMPONIBILE = totale;
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_IMPONIBILE = c->imponibile;
}

void CDomainDocumento::Ricalcola_TOTALE_IVA() {
    // Each rate's VAT worked once on the rate's taxable amount, the expenses' included.
    const Decimal iva = CalcoloIva().GetTotali().iva;
    // Without a collection there is no totals' precision to round to, so the figure stays as the
    // calculation gives it.
    m_TOTALE_IVA = m_DETTAGLIO ? Rounded(iva, m_DETTAGLIO->GetPrecisioneTotali()) : iva;
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_IVA = c->iva;
}

void CDomainDocumento::Ricalcola_TOTALE() {
    // Adds two totals as they stand, so Ricalcola_TOTALE_NETTO_DOCUMENTO and Ricalcola_TOTALE_IVA
    // have to run before it.
    m_TOTALE = m_TOTALE_NETTO_DOCUMENTO + m_TOTALE_IVA;
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE = c->totale;
}

void CDomainDocumento::Ricalcola_TOTALE_PROVVIGIONE() {
    m_TOTALE_PROVVIGIONE = m_DETTAGLIO ? m_DETTAGLIO->Get_TOTALE_PROVVIGIONE(m_SCONTO_EXTRA) : Decimal(0);
    if (const ImportiCaricati* c = ImportiInvariati())
        m_TOTALE_PROVVIGIONE = c->provvigione;
}

void CDomainDocumento::Ricalcola_TOTALI() {
    // Without a collection only the expenses count, and the single steps are run in turn.
    if (!m_DETTAGLIO) {
        Ricalcola_TOTALE_IMPORTO_ACQUISTO();
        Ricalcola_TOTALE_NETTO_DOCUMENTO();
        Ricalcola_TOTALE_IMPORTO();
        Ricalcola_TOTALE_SCONTO();
        Ricalcola_TOTALE_OMAGGIO();
        Ricalcola_TOTALE_IMPORTO_NETTO();
        Ricalcola_TOTALE_SCONTO_EXTRA();
        Ricalcola_TOTALE_IMPONIBILE();
        Ricalcola_TOTALE_IVA();
        Ricalcola_TOTALE();
        Ricalcola_TOTALE_PROVVIGIONE();
        return;
    }
    // What the eleven steps give, the lines worked by VAT rate once (once more without the
    // extra discount when there is one).
    const int pt = m_DETTAGLIO->GetPrecisioneTotali();
    m_TOTALE_IMPORTO_ACQUISTO = m_DETTAGLIO->Get_TOTALE_IMPORTO_ACQUISTO(false);
    m_TOTALE_OMAGGIO = m_DETTAGLIO->Get_TOTALE_OMAGGIO(false);
    m_TOTALE_PROVVIGIONE = m_DETTAGLIO->Get_TOTALE_PROVVIGIONE(m_SCONTO_EXTRA);
    CalcoloIvaDocumento calcolo(m_nPrecisionePrezzi, pt);
    m_DETTAGLIO->AggiungiCalcoloIva(calcolo, m_SCONTO_EXTRA, false);
    // Read before AggiungiSpese adds to the same calculation further down: these are the amounts
    // of the lines alone. With the expenses already in, the net and taxable amounts would count
    // them twice, as they are added by hand below.
    const CalcoloIvaDocumento::Importi righe = calcolo.GetTotali();
    const Decimal netto = Rounded(righe.netto, pt);
    m_TOTALE_IMPORTO = Rounded(righe.importo, pt);
    m_TOTALE_IMPORTO_NETTO = netto;
    m_TOTALE_NETTO_DOCUMENTO = netto + m_SPESE_TRASPORTO + m_SPESE_INCASSO + m_SPESE_VARIE;
    // The discount is what separates gross from net once the gifts are taken out: 100.00 gross,
    // 85.00 net and 5.00 of gifts leave 10.00.
    m_TOTALE_SCONTO = Rounded(m_TOTALE_IMPORTO - netto - m_TOTALE_OMAGGIO, pt);
    Decimal nettoSenzaExtra = netto;
    if (!m_SCONTO_EXTRA.IsZero()) {
        // A second calculation is needed because the first was fed with lines already reduced by
        // the extra discount.
        CalcoloIvaDocumento senzaExtra(m_nPrecisionePrezzi, pt);
        m_DETTAGLIO->AggiungiCalcoloIva(senzaExtra, Decimal(0), false);
        nettoSenzaExtra = Rounded(senzaExtra.GetTotali().netto, pt);
    }
    // What the extra discount takes off, as printed: the lines' net before it less after it.
    m_TOTALE_SCONTO_EXTRA = nettoSenzaExtra - netto;
    // The same rule as in Ricalcola_TOTALE_IMPONIBILE. The totals are worked both here and in the
    // single steps, so a change to one place has to be made in the other.
    Decimal imponibile = Rounded(righe.imponibile, pt);
    if (m_ALIQUOTA_IVA_SPESE_TRASPORTO > Decimal(0))
        imponibile += m_SPESE_TRASPORTO;
    if (m_ALIQUOTA_IVA_SPESE_INCASSO > Decimal(0))
        imponibile += m_SPESE_INCASSO;
    if (m_ALIQUOTA_IVA_SPESE_VARIE > Decimal(0))
        imponibile += m_SPESE_VARIE;
    m_TOTALE_IMPONIBILE = imponibile;
    // From here on the calculation holds lines and expenses together, and only its VAT is still
    // read.
    AggiungiSpese(calcolo);
    m_TOTALE_IVA = Rounded(calcolo.GetTotali().iva, pt);
    m_TOTALE = m_TOTALE_NETTO_DOCUMENTO + m_TOTALE_IVA;
    // One comparison decides for all eleven totals, so they are either all stored or all newly
    // worked and keep fitting each other.
    if (const ImportiCaricati* c = ImportiInvariati()) {
        m_TOTALE_IMPORTO_ACQUISTO = c->importoAcquisto;
        m_TOTALE_IMPORTO = c->importo;
        m_TOTALE_SCONTO = c->sconto;
        m_TOTALE_OMAGGIO = c->omaggio;
        m_TOTALE_IMPORTO_NETTO = c->importoNetto;
        m_TOTALE_NETTO_DOCUMENTO = c->nettoDocumento;
        m_TOTALE_SCONTO_EXTRA = c->scontoExtraTotale;
        m_TOTALE_IMPONIBILE = c->imponibile;
        m_TOTALE_IVA = c->iva;
        m_TOTALE = c->totale;
        m_TOTALE_PROVVIGIONE = c->provvigione;
    }
}

QString CDomainDocumento::GetDescrizione() const {
    QString data;
    Get_DATA_DOCUMENTO(data);
    return m_CAUSALE.Get_TIPO_DOCUMENTO() + QStringLiteral(" n. ") + Get_SERIE_E_NUMERO() +
           QStringLiteral(" del ") + data;
}

// ---- saving ----------------------------------------------------------------------------

bool CDomainDocumento::StepFallito(const QString& text) {
    // Always gives false, so that a failing step can tell the user and stop the save in a single
    // return statement.
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return false;
}

// Refuses a save that brings in an article deleted from the archive. Codes the stored document
// already holds pass unasked, so that an old document can still be edited after one of its
// articles was deleted; only codes new to it are looked up. Lines that are not of type "A", or
// have no article, are not checked.
bool CDomainDocumento::ControllaArticoli(EDB_Operation operation) {
    if (operation == DB_OP_DELETE || !m_DETTAGLIO)
        return true;
    // The codes of the article lines, in line order, with the first line's description.
    QStringList codici;
    // Serves also as the set of codes already met, so each code is asked for once however many
    // lines carry it.
    QHash<QString, QString> descrizioni;
    for (int i = 0; i < m_DETTAGLIO->GetSize(); ++i) {
        const CDomainVoceDocumento* voce = m_DETTAGLIO->GetAt(i);
        if (!voce || voce->Get_TIPO() != QLatin1String("A") || voce->Get_ID_ARTICOLO().isEmpty() ||
            descrizioni.contains(voce->Get_ID_ARTICOLO()))
            continue;
        codici << voce->Get_ID_ARTICOLO();
        descrizioni.insert(voce->Get_ID_ARTICOLO(), voce->Get_DESCRIZIONE());
    }
    if (codici.isEmpty())
        return true;
    QSet<QString> noti;
    // Failed queries throw from here; DB_Update catches the error, tells it and undoes the save.
    QSqlQuery q(GetDatabase()->Connection());
    q.setForwardOnly(true);
    // A document being added has no stored lines, so all its codes count as new.
    if (operation == DB_OP_EDIT && m_ID > 0) {
        if (!q.prepare(QStringLiteral("SELECT DISTINCT ID_ARTICOLO FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?")))
            throw CDatabase::MakeException(q.lastError());
        q.addBindValue(qlonglong(m_ID));
        if (!q.exec())
            throw CDatabase::MakeException(q.lastError());
        while (q.next())
            noti.insert(q.value(0).toString());
        q.finish();
    }
    // A deleted article's code is listed until an article takes it again. The codes are asked
    // a batch at a time, the last batch filled up with its last code (one text for every batch).
    QStringList nuovi;
    for (const QString& codice : std::as_const(codici))
        if (!noti.contains(codice))
            nuovi << codice;
    if (nuovi.isEmpty())
        return true;
    constexpr int kPerBatch = 25;
    // With 30 new codes a batch holds 25: the second round binds the codes at 25 to 29 and repeats
    // the last one in the 20 places left. With 3 codes the batch holds 3 and one round is enough.
    const int perBatch = std::min<int>(kPerBatch, nuovi.size());
    if (!q.prepare(QStringLiteral("SELECT ID FROM ARTICOLO_ELIMINATO WHERE ID IN (%1)")
                       .arg(QStringList(perBatch, QStringLiteral("?")).join(QStringLiteral(", ")))))
        throw CDatabase::MakeException(q.lastError());
    // (the engine compares texts without their trailing blanks)
    const auto chiave = [](QString codice) {
        // Applied to the codes read back as well as to those of the lines, so that "AB" in a line
        // also finds "AB " in the table, as the engine does.
        while (codice.endsWith(QLatin1Char(' ')))
            codice.chop(1);
        return codice;
    };
    QSet<QString> eliminati;
    for (qsizetype first = 0; first < nuovi.size(); first += perBatch) {
        for (int i = 0; i < perBatch; ++i)
            q.bindValue(i, nuovi.at(std::min<qsizetype>(first + i, nuovi.size() - 1)));
        if (!q.exec())
            throw CDatabase::MakeException(q.lastError());
        while (q.next())
            eliminati.insert(chiave(q.value(0).toString()));
        q.finish();
    }
    // The first deleted one in line order is told.
    for (const QString& codice : std::as_const(nuovi)) {
        if (eliminati.contains(chiave(codice))) {
            const QString descrizione = descrizioni.value(codice).trimmed();
            return StepFallito(
                QStringLiteral("ATTENZIONE!\n\nIl documento non è stato salvato: l'articolo %1 non esiste più "
                               "in anagrafica (è stato eliminato).\n\nTogliere la riga dal documento e "
                               "salvarlo di nuovo.")
                    .arg(descrizione.isEmpty() ? QStringLiteral("\"%1\"").arg(codice)
                                               : QStringLiteral("\"%1\" (%2)").arg(codice, descrizione)));
        }
    }
    return true;
}

bool CDomainDocumento::RunSteps(EDB_Operation operation) {
    if (!ControllaArticoli(operation))
        return false;
    // A step that gives false stops the chain, and DB_Update undoes what went before. An edit
    // already has its key and writes the lines ahead of the header.
    if (operation == DB_OP_EDIT)
        return Update_DETTAGLIO(operation) && Update_DOCUMENTO(operation) &&
               Update_DOCUMENTI_ASSOCIATI(operation) && Update_IVA_DOCUMENTO(operation);
    // When adding, the header has to come first, because that step gives the document the key that
    // the links and VAT rows are written with.
    return Update_DOCUMENTO(operation) && Update_DOCUMENTI_ASSOCIATI(operation) &&
           Update_IVA_DOCUMENTO(operation) && Update_DETTAGLIO(operation);
}

bool CDomainDocumento::ConsolidaGiacenze(CDatabase* db) {
    // Refuses when a transaction is open, because the commit below would also commit what someone
    // else had begun.
    if (!db || !db->IsOpen() || db->IsInTransaction())
        return false;
    try {
        db->BeginTrans();
        db->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE CONSOLIDA_GIACENZE"));
        db->CommitTrans();
        return true;
    } catch (const CDBException&) {
        // The transaction is tested because BeginTrans itself may be what failed. An error of the
        // rollback is dropped, since the answer is false already.
        if (db->IsInTransaction()) {
            try {
                db->Rollback();
            } catch (const CDBException&) {
            }
        }
    }
    return false;
}

// Saves the document in one piece: either all the steps are stored, or their writes are undone and
// the object gets its key, number and lines back. It runs in a transaction of its own or, when the
// caller has one open, behind a savepoint, so that a failure undoes only this document's writes.
// Only in its own transaction can it start over. Errors of the steps are shown to the user, and
// the result says whether the save went through.
bool CDomainDocumento::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (!db)
        return false;
    // A new document made from a stored one takes no stored amounts: its totals are worked from
    // its lines.
    if (operation == DB_OP_ADDNEW && ImportiInvariati()) {
        // Dropped before the recalculation, which would otherwise give the stored totals straight
        // back.
        m_caricati.reset();
        Ricalcola_TOTALI();
    }
    // What a failed save gives back: the key, the number and the lines (with their keys) as
    // they were.
    const long idPrima = m_ID;
    const long numeroPrima = m_NUMERO;
    // A full clone is kept, because the saving steps may write keys into the lines. For a deletion
    // it stays null and ripristina leaves the lines alone.
    std::unique_ptr<CDomainDettaglioDocumento, DettaglioDeleter> righePrima(
        operation != DB_OP_DELETE && m_DETTAGLIO ? m_DETTAGLIO->Clone() : nullptr);
    // Decides the course of the save: begin and commit or a savepoint, a VAT summary made ahead or
    // in the save, and whether a failed try may be repeated.
    const bool propria = !db->IsInTransaction();
    // The VAT summary of a save in a transaction of its own is made before it begins: the rates
    // and precisions it reads are kept reads, which prepare and write nothing (the save writes
    // no VAT code). After an error here it is made again in the save, which tells it.
    std::optional<CDomainListaIvaDocumento> riepilogo;
    if (propria && operation != DB_OP_DELETE) {
        try {
            riepilogo.emplace(RiepilogoIva());
        } catch (const CDBException&) {
            riepilogo.reset();
        }
    }
    // From here on riepilogo must stay as it is: this entry points into it, and
    // Update_IVA_DOCUMENTO finds it through the thread's chain.
    const RiepilogoPronto pronto{this, riepilogo ? &*riepilogo : nullptr, t_riepilogoPronto};
    t_riepilogoPronto = &pronto;
    // Takes the entry out of the chain on every way out, exceptions included, since it lives in
    // this call and must not be reached afterwards.
    const auto dimentica = qScopeGuard([&pronto] { t_riepilogoPronto = pronto.prima; });
    m_numeroRifiutato = false;
    // Another number is looked for only when a new document still carries the proposed one. A
    // different number is refused when taken, and with m_rifiutoAlChiamante set the refusal is
    // left to the caller.
    m_salvaNumeroProposto =
        !m_rifiutoAlChiamante && operation == DB_OP_ADDNEW && m_NUMERO > 0 && m_NUMERO == m_numeroProposto;

    // One complete try, from the start of the transaction or savepoint to its end. It gives true
    // only when the closing step has succeeded too.
    const auto tentativo = [&]() -> bool {
        int savepoint = 0;
        try {
            if (propria)
                db->BeginTrans();
            else
                savepoint = db->BeginUndoableWrite();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
        bool ok = false;
        // Errors are caught here because one that got past would skip the commit or rollback below
        // and leave the transaction or savepoint open.
        try {
            ok = RunSteps(operation);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        } catch (const std::exception& e) {
            StepFallito(QStringLiteral("ATTENZIONE!\n\nIl documento non è stato salvato: %1")
                            .arg(QString::fromUtf8(e.what())));
        }
        try {
            if (propria) {
                if (ok)
                    db->CommitTrans();
                else
                    db->Rollback();
            } else {
                // With ok false the writes since the savepoint are undone; the outer transaction
                // stays open for whoever began it.
                db->EndUndoableWrite(savepoint, ok);
            }
        } catch (const CDBException& e) {
            // A failed commit is news to the user. A failed rollback follows a failure already
            // dealt with, so it is not shown.
            if (ok)
                AfxMessageBox(e);
            ok = false;
            // A commit that fails can leave its transaction open; it is ended here, or the next
            // save would find itself inside it.
            if (propria && db->IsInTransaction()) {
                try {
                    db->Rollback();
                } catch (const CDBException&) {
                }
            }
        }
        return ok;
    };
    // Puts the key and the lines back as they were before the save. The number goes back only at
    // the final failure: between two tries the higher one reached is kept, so that the next try
    // does not go through the taken numbers again.
    const auto ripristina = [&](bool numero) {
        m_ID = idPrima;
        if (numero)
            m_NUMERO = numeroPrima;
        if (righePrima) {
            if (m_DETTAGLIO)
                m_DETTAGLIO->Delete();
            // Cloned once more, because a later try may fail too and need righePrima again. The
            // document ends up with a new collection, so pointers to the old one or to its lines
            // are no longer valid after a failed save.
            m_DETTAGLIO = righePrima->Clone();
        }
    };

    // A proposed number whose header met another workstation's numbering in a transaction of
    // the document's own is saved again in a new transaction, which sees that numbering; the
    // number it had reached is kept. The last try shows what it meets.
    constexpr int kTentativi = 100;
    bool ok = false;
    for (int prova = 1;; ++prova) {
        // Tries 1 to 99 may be repeated, the 100th may not: with the flag off, a conflict is shown
        // as an error instead of being noted for another round.
        m_salvaRipetibile = propria && m_salvaNumeroProposto && prova < kTentativi;
        m_salvaConflitto = false;
        ok = tentativo();
        // Only a conflict noted by AggiungiTestataNumeroProposto leads to another round; any other
        // failure ends the loop at once.
        if (ok || !m_salvaConflitto)
            break;
        ripristina(false);
    }
    m_salvaNumeroProposto = m_salvaRipetibile = m_salvaConflitto = false;
    if (!ok) {
        ripristina(true);
        return false;
    }
    // Amounts saved as worked from the lines are worked from them from now on.
    if (!ImportiInvariati())
        m_caricati.reset();
    // Told only when the save has gone through, because until then the number could still change.
    if (m_NUMERO != numeroPrima)
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl numero %1 era già stato dato a un altro documento.\n\n"
                           "Al documento è stato dato il numero %2.")
                .arg(Trasforma_SERIE_E_NUMERO(m_SERIE, numeroPrima),
                     Trasforma_SERIE_E_NUMERO(m_SERIE, m_NUMERO)),
            MB_ICONEXCLAMATION);
    return true;
}

namespace {

// Another transaction changed a row this one writes after this one began ("update conflicts
// with concurrent update"): a snapshot transaction can never write that row.
bool conflittoConcorrente(const CDBException& e) {
    const QLatin1String testo("update conflicts with concurrent update");
    // One of the signs is enough: the return code, or the engine's text in either of the two
    // message fields, in upper or lower case.
    return e.m_nRetCode == -913 || e.m_strError.contains(testo, Qt::CaseInsensitive) ||
           e.m_strEngineError.contains(testo, Qt::CaseInsensitive);
}

// How many numbers a save tries past a proposed one taken before it gives up.
constexpr int kNumeriDaProvare = 1000;

} // namespace

// Writes or deletes the header row. A number already taken has three outcomes: a proposed one is
// replaced by a later one, a refusal the caller asked for is noted in m_numeroRifiutato without a
// message, and in other cases the error is shown and the save fails.
bool CDomainDocumento::Update_DOCUMENTO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return DB_DeleteDocumento();
    if (operation == DB_OP_ADDNEW && m_salvaNumeroProposto)
        return AggiungiTestataNumeroProposto();
    try {
        return Update_DOCUMENTO_Riga(operation);
    } catch (const CDBException& e) {
        if (m_rifiutoAlChiamante && e.m_kind == CDBException::Kind::DocumentNumberTaken) {
            m_numeroRifiutato = true;
            return false;
        }
        AfxMessageBox(e);
        return false;
    }
}

bool CDomainDocumento::Update_DOCUMENTO_Riga(EDB_Operation operation) {
    {
        CDocumentoSet rs(GetDatabase());
        // A new key is made before the set is opened, because the filter is built on it; for an
        // added document the filter finds no row and AddNew makes one.
        if (operation == DB_OP_ADDNEW)
            m_ID = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_DOCUMENTO"));
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        if (operation == DB_OP_ADDNEW) {
            rs.AddNew();
            rs.m_ID = m_ID;
        } else {
            // An edit needs its row still in place; when it has gone the save stops and does not
            // add the document again.
            if (rs.IsEOF()) {
                rs.Close();
                return StepFallito(QStringLiteral("ATTENZIONE!\n\nIl documento non è stato salvato: è stato "
                                                  "eliminato da un altro utente."));
            }
            rs.Edit();
        }
        ToRecordset(rs);
        rs.Update();
        rs.Close();
        return true;
    }
}

// Each number is tried behind a savepoint: the numbering trigger refuses one that another
// document holds (committed, or saved by a transaction still open, which the unique index
// waits for); then the next number is the higher of the one after it and the progressive's.
// A save that can start again locks the progressive first, so that saves meeting on one
// numbering take turns: one that finds it locked waits for the other's commit, after which its
// transaction cannot write the progressive, and starts again at once, ahead of the other's next
// save. Without the lock it met the other halfway, behind an uncommitted number, and could
// give way on every try while the other saved without a pause.
bool CDomainDocumento::AggiungiTestataNumeroProposto() {
    CDatabase* db = GetDatabase();
    try {
        // Only a save that can start over takes the lock: if it had to wait, its try ends in a
        // conflict, which the last try, or one inside the caller's transaction, could not answer
        // with a new transaction.
        if (m_salvaRipetibile)
            BloccaProgressivo();
        // One key serves for all the numbers tried in this call; only the number changes between
        // the passes.
        m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_DOCUMENTO"));
        for (int prova = 1;; ++prova) {
            // With a savepoint for each number, a refusal undoes that insert alone and the
            // transaction goes on.
            const int savepoint = db->BeginUndoableWrite();
            try {
                CDocumentoSet rs(db);
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.setFilterParams({qlonglong(m_ID)});
                rs.Open();
                rs.AddNew();
                rs.m_ID = m_ID;
                ToRecordset(rs);
                rs.Update();
                rs.Close();
            } catch (const CDBException& e) {
                db->EndUndoableWrite(savepoint, false);
                // Only a taken number leads to the next one. Any other error, and the thousandth
                // refusal, goes to the outer handler.
                if (e.m_kind != CDBException::Kind::DocumentNumberTaken || prova >= kNumeriDaProvare)
                    throw;
                // With 41 refused and the progressive at 45 the next try is 45; with the
                // progressive at 40 it is 42. The number rises at each pass, so none is tried
                // twice.
                m_NUMERO = std::max(m_NUMERO + 1, LeggiNumeroProgressivo());
                continue;
            }
            db->EndUndoableWrite(savepoint, true);
            return true;
        }
    } catch (const CDBException& e) {
        // Noted without a message, because DB_Update answers it with a new transaction. Trying
        // again inside this one would be useless, as its view of the data stays the same.
        if (m_salvaRipetibile && conflittoConcorrente(e)) {
            m_salvaConflitto = true;
            return false;
        }
        AfxMessageBox(e);
        return false;
    }
}

bool CDomainDocumento::Update_DOCUMENTI_ASSOCIATI(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true;
    return domain_rows::Shown([&] {
        // An edit replaces the links as a whole: the stored ones are deleted and the list is
        // written again, so links taken off need no record of their own.
        if (operation == DB_OP_EDIT)
            GetDatabase()->ExecuteSQL(
                QStringLiteral("DELETE FROM DOC_REFERENZIA_DOCS WHERE ID_DOCUMENTO = ?"), {qlonglong(m_ID)});
        const int n = m_LISTA_DOCUMENTI_ASSOCIATI.GetSize();
        // Tested after the deletion, so that a document whose last link was taken off loses its
        // stored rows too.
        if (n == 0)
            return true;
        CDocReferenziaDocsSet rs(GetDatabase());
        // A filter that fits no stored document: the set is opened to add rows, not to read any.
        rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = -1");
        rs.Open();
        for (int i = 0; i < n; ++i) {
            rs.AddNew();
            rs.m_ID_DOCUMENTO = m_ID;
            rs.m_ID_DOCUMENTO_REF = m_LISTA_DOCUMENTI_ASSOCIATI[i].Get_ID();
            rs.Update();
        }
        rs.Close();
        return true;
    });
}

CDomainListaIvaDocumento CDomainDocumento::RiepilogoIva() const {
    // Worked from the lines, the extra discount and the expenses as they are now. It carries no
    // document key yet, so it can be made before a new document has one.
    CDomainListaIvaDocumento riepilogo =
        m_DETTAGLIO ? m_DETTAGLIO->GetIvaDocumento(m_SCONTO_EXTRA) : CDomainListaIvaDocumento(GetDatabase());
    riepilogo.SetDatabase(GetDatabase());
    // An expense is taxable at its rate with the lines: the rate's VAT is worked on both.
    const auto spesa = [&](const Decimal& importo, const QString& codice, const Decimal& aliquota) {
        // The summary is kept by VAT code, so an expense without a code has no place in it.
        if (importo > Decimal(0) && !codice.isEmpty())
            riepilogo.AddImponibile(codice, aliquota, importo);
    };
    spesa(m_SPESE_TRASPORTO, m_ID_IVA_SPESE_TRASPORTO, m_ALIQUOTA_IVA_SPESE_TRASPORTO);
    spesa(m_SPESE_INCASSO, m_ID_IVA_SPESE_INCASSO, m_ALIQUOTA_IVA_SPESE_INCASSO);
    spesa(m_SPESE_VARIE, m_ID_IVA_SPESE_VARIE, m_ALIQUOTA_IVA_SPESE_VARIE);
    return riepilogo;
}

bool CDomainDocumento::Update_IVA_DOCUMENTO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true;
    // A stored document whose amounts come from what they came from keeps its VAT rows.
    if (operation == DB_OP_EDIT && ImportiInvariati())
        return true;
    // The chain is searched for this very document, since a save running inside another puts its
    // own entry in front. With no summary ready, it is made here, inside the transaction, and an
    // error then makes the save fail.
    const CDomainListaIvaDocumento* pronto = nullptr;
    for (const RiepilogoPronto* p = t_riepilogoPronto; p && !pronto; p = p->prima)
        if (p->documento == this)
            pronto = p->riepilogo;
    // A copy is used, so the key set next does not reach the prepared summary, which a further try
    // uses again with a new key.
    CDomainListaIvaDocumento riepilogo = pronto ? *pronto : RiepilogoIva();
    riepilogo.Set_ID_DOCUMENTO(m_ID);
    return operation == DB_OP_ADDNEW ? riepilogo.DB_AddNew() : riepilogo.DB_Edit();
}

bool CDomainDocumento::Update_DETTAGLIO(EDB_Operation) {
    // Fails here, so a save goes through only in a class that writes its own lines.
    return false;
}

void CDomainDocumento::PreparaRiga(int) {}

CDomainVoceDocumento* CDomainDocumento::RigaDaScrivere(int index) {
    // Needs a line collection: unlike the totals, it does not test for a missing one.
    return m_DETTAGLIO->RefAt(index);
}

// Reserves `count` consecutive keys in one call and gives the first. GEN_ID moves the generator on
// and returns its new value: from 100 a count of 5 gives 105, and the result 105 - 5 + 1 = 101
// starts the keys 101 to 105. Generators stand outside transactions, so the keys of a save that is
// undone are not handed out again.
long CDomainDocumento::NuoveChiaviRighe(int count) {
    // A count below 1 must not reach GEN_ID: a negative step would move the generator back over
    // keys already given out.
    if (count < 1)
        return 0;
    QSqlQuery q(GetDatabase()->Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT GEN_ID(GEN_VOCI_DOCUMENTO_ID, %1) FROM RDB$DATABASE").arg(count)) ||
        !q.next())
        throw CDatabase::MakeException(q.lastError());
    const long last = long(q.value(0).toLongLong());
    q.finish();
    return last - count + 1;
}
