// The recordset classes of payments, promotions, points of sale, stock, fashion and
// containers, with the default SQL, the number and types of their columns (T text, L long,
// I int, S timestamp, O date-time, M time) and the connect text each class is defined with:
// each opens on a new database with those columns; a set over a table writes, reads back,
// updates, nulls and deletes one row through its members.
#include "WarehouseFixture.h"
#include "platform/CDBException.h"
#include "platform/CDBVariant.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include "warehouse/CArticoloContieneVuotiSet.h"
#include "warehouse/CArticoloContieneVuotoComplSet.h"
#include "warehouse/CArticoloDeposEsistCompModaSet.h"
#include "warehouse/CArticoloDepositoEsistCompSet.h"
#include "warehouse/CArticoloDepositoEsistenzaSet.h"
#include "warehouse/CArticoloEsistenzaSet.h"
#include "warehouse/CArticoloModaCompletoSet.h"
#include "warehouse/CArticoloModaEsistenzaSet.h"
#include "warehouse/CArticoloModaLineaSet.h"
#include "warehouse/CArticoloModaListSet.h"
#include "warehouse/CArticoloModaSet.h"
#include "warehouse/CArticoloPromozioneListSet.h"
#include "warehouse/CArticoloPromozioneSet.h"
#include "warehouse/CAziendaAgenteSet.h"
#include "warehouse/CBuonoEmessoSet.h"
#include "warehouse/CCapoCompletoSet.h"
#include "warehouse/CCapoSet.h"
#include "warehouse/CCartaCreditoSet.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "warehouse/CCategoriaScontoSet.h"
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/CColoreSet.h"
#include "warehouse/CCtrlMovimentoArticoloSocietaSet.h"
#include "warehouse/CDisponibilitaArticoloSet.h"
#include "warehouse/CDocVuotoReferenziaDocsSet.h"
#include "warehouse/CDocumentiVuotiReferenziatiSet.h"
#include "warehouse/CDocumentoVuotoCausaleSet.h"
#include "warehouse/CDocumentoVuotoSet.h"
#include "warehouse/CEFFETTO_CONTABILITA.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/CEffettoScadenzaCompletoSet.h"
#include "warehouse/CEffettoScadenzaSet.h"
#include "warehouse/CEffettoSet.h"
#include "warehouse/CEmissioneBuonoCategoriaSet.h"
#include "warehouse/CEmissioneBuonoCausaleSet.h"
#include "warehouse/CEmissioneBuonoCompletaSet.h"
#include "warehouse/CEmissioneBuonoFamigliaSet.h"
#include "warehouse/CEmissioneBuonoGruppoSet.h"
#include "warehouse/CEmissioneBuonoSet.h"
#include "warehouse/CEtichettaLottoSet.h"
#include "warehouse/CEtichettaSet.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "warehouse/CLineaCompletaSet.h"
#include "warehouse/CLineaSet.h"
#include "warehouse/CListaDocumentoVuotoSet.h"
#include "warehouse/CListaVuotiDocumentiAssociatiSet.h"
#include "warehouse/CLottoCompletoSet.h"
#include "warehouse/CLottoSet.h"
#include "warehouse/CMaxNumeroDocumentoVuotoSet.h"
#include "warehouse/CMovimentoArticoloDepositoSet.h"
#include "warehouse/CMovimentoArticoloSocietaSet.h"
#include "warehouse/CPagamentoBancoCompletoSet.h"
#include "warehouse/CPagamentoBancoSet.h"
#include "warehouse/CPiePaginaPagamentoDocumentoSet.h"
#include "warehouse/CPostazioneCompletaSet.h"
#include "warehouse/CPostazioneSet.h"
#include "warehouse/CPrelievoBancoMonetaSet.h"
#include "warehouse/CPrelievoBancoSet.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/CPromozioneSet.h"
#include "warehouse/CRicercaDocumentoVuotiSet.h"
#include "warehouse/CRicercaPromozioneSet.h"
#include "warehouse/CScadenzaCompletaSet.h"
#include "warehouse/CScadenzaSet.h"
#include "warehouse/CScadenzarioCompletoScadenzeSet.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include "warehouse/CScadenzarioDocumentoCompletoSet.h"
#include "warehouse/CScadenzarioDocumentoSet.h"
#include "warehouse/CScadenzarioSet.h"
#include "warehouse/CScalaTaglieSet.h"
#include "warehouse/CSoggettoCategoriaScontoCompSet.h"
#include "warehouse/CSoggettoCategoriaScontoSet.h"
#include "warehouse/CStagioneSet.h"
#include "warehouse/CStampanteFiscaleSet.h"
#include "warehouse/CStoriaArticoloModaSet.h"
#include "warehouse/CStoriaLottoSet.h"
#include "warehouse/CTagliaCompletaSet.h"
#include "warehouse/CTagliaSet.h"
#include "warehouse/CTessutoSet.h"
#include "warehouse/CTestataDocumentoVuotoSet.h"
#include "warehouse/CTipoPagamentoSet.h"
#include "warehouse/CTouchConfigurazioneSet.h"
#include "warehouse/CTouchPulsanteCompletoSet.h"
#include "warehouse/CTouchPulsanteSet.h"
#include "warehouse/CTouchSezioneSet.h"
#include "warehouse/CVENDITA_MISURATORE_COMPLETA.h"
#include "warehouse/CVENDITA_REPARTO_MISURATORE.h"
#include "warehouse/CVENDITA_REPARTO_MISURATORE_COMP.h"
#include "warehouse/CVenditaMisuratoreSet.h"
#include "warehouse/CVoceFormulaPagamentoCompletaSet.h"
#include "warehouse/CVoceFormulaPagamentoSet.h"
#include "warehouse/CVoceGiornaleCassaCompletaSet.h"
#include "warehouse/CVoceGiornaleCassaSet.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "warehouse/CVociDocumentoModaOperSet.h"
#include "warehouse/CVociDocumentoVuotoCompleteSet.h"
#include "warehouse/CVociDocumentoVuotoSet.h"
#include "warehouse/CVuotoSet.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Checks a table of recordset classes against the database they describe, then a few behaviours
// that the table cannot express. Each case joins a class's expected name, source, column count and
// column types with its connect text, and carries a factory that builds the recordset on a given
// database. The parameterised test runs once per case, and the last test goes through the same
// table again to read the views among them over badly formed amounts. The tests in between look at
// inheritance, at the SQL text after opening and at a computed stock value. Each test builds its
// own database, so rows written by one do not reach another.
struct SalesCase {
    // Built by Case<T>, which ties the expectations to the class T. The loops and tests use its
    // cls for messages and test names and its make to create a fresh recordset, held through a
    // CRecordset pointer.
    RecordsetCase set;
    // Compared character by character with GetDefaultConnect(). The classes differ here in small
    // ways, such as "DSN=" against "DSN;", so copying the value from a neighbouring case can make
    // a new entry fail.
    const char* connect;
};

// Lets gtest print a case by its class name when a check fails. It has to stay in the namespace of
// SalesCase, because gtest finds it by argument-dependent lookup; without it the failure would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SalesCase& c) {
    return os << c.set.cls;
}

// Within a case the number is the count of columns and the letters give their types in order, so
// both change together: in "LLT" for PAGAMENTO_BANCO the count is 3 and the third column is text.
// Where a type string is split over two literals, as for the 78 columns of ARTICOLO_MODA_COMPLETO,
// the compiler joins them into one. An entry added here is picked up by the parameterised test
// and, if its source is a view, by the last test too.
const SalesCase kSalesCases[] = {
    // Payments, schedules, payments made and received, counter payments, cash journal, till withdrawals.
    {Case<CTipoPagamentoSet>("CTipoPagamentoSet", "[TIPO_PAGAMENTO]", 7, "LTTLLLT"), "ODBC;DSN="},
    {Case<CFormulaPagamentoSet>("CFormulaPagamentoSet", "[FORMULA_PAGAMENTO]", 7, "LTTLTLT"), "ODBC;DSN="},
    {Case<CVoceFormulaPagamentoSet>("CVoceFormulaPagamentoSet", "[VOCE_FORMULA_PAGAMENTO]", 6, "LLTLLL"),
     "ODBC;DSN="},
    {Case<CVoceFormulaPagamentoCompletaSet>("CVoceFormulaPagamentoCompletaSet",
                                            "[VOCE_FORMULA_PAGAMENTO_COMPLETA]", 8, "LLTLTLLT"),
     "DSN="},
    {Case<CCartaCreditoSet>("CCartaCreditoSet", "[CARTA_CREDITO]", 2, "LT"), "DSN="},
    {Case<CScadenzarioSet>("CScadenzarioSet", "[SCADENZARIO]", 13, "LTSLTTLLLTLLL"), "ODBC;DSN="},
    {Case<CScadenzarioCompletoSet>("CScadenzarioCompletoSet", "[SCADENZARIO_COMPLETO]", 23,
                                   "LTSLLTTTTTLLTTLLTLTLTTL"),
     "ODBC;DSN="},
    {Case<CScadenzarioCompletoScadenzeSet>("CScadenzarioCompletoScadenzeSet",
                                           "[SCADENZARIO_COMPLETO_SCADENZE]", 26,
                                           "LTSLLTTTTLTLLTLSSSLTTTTTLL"),
     "ODBC;DSN="},
    {Case<CScadenzaSet>("CScadenzaSet", "[SCADENZA]", 10, "LLSSSLTTLL"), "ODBC;DSN="},
    {Case<CScadenzaCompletaSet>("CScadenzaCompletaSet", "[SCADENZA_COMPLETA]", 25,
                                "LSSSLTTTLLLTSLTTTTLLLTLLL"),
     "ODBC;DSN="},
    {Case<CScadenzarioDocumentoSet>("CScadenzarioDocumentoSet", "[SCADENZARIO_DOCUMENTO]", 3, "LLL"),
     "ODBC;DSN="},
    {Case<CScadenzarioDocumentoCompletoSet>("CScadenzarioDocumentoCompletoSet",
                                            "[SCADENZARIO_DOCUMENTO_COMPLETO]", 16, "LLLSSLLTLTSTLTTL"),
     "ODBC;DSN="},
    {Case<CEffettoSet>("CEffettoSet", "[EFFETTO]", 12, "LTSSLLLLTLLL"), "ODBC;DSN="},
    {Case<CEffettoCompletoSet>("CEffettoCompletoSet", "[EFFETTO_COMPLETO]", 18, "LTOOLTLTLTTLLLTTLL"),
     "DSN="},
    {Case<CEffettoScadenzaSet>("CEffettoScadenzaSet", "[EFFETTO_SCADENZA]", 2, "LL"), "ODBC;DSN="},
    {Case<CEffettoScadenzaCompletoSet>("CEffettoScadenzaCompletoSet", "[EFFETTO_SCADENZA_COMPLETO]", 14,
                                       "LTSSLLSSSTLTLL"),
     "ODBC;DSN="},
    {Case<CEFFETTO_CONTABILITA>("CEFFETTO_CONTABILITA", "[EFFETTO_CONTABILITA]", 4, "LLLL"), "DSN="},
    {Case<CPagamentoBancoSet>("CPagamentoBancoSet", "[PAGAMENTO_BANCO]", 3, "LLT"), "DSN="},
    {Case<CPagamentoBancoCompletoSet>("CPagamentoBancoCompletoSet", "[PAGAMENTO_BANCO_COMPLETO]", 7,
                                      "LLTTTLL"),
     "DSN;"},
    {Case<CPiePaginaPagamentoDocumentoSet>("CPiePaginaPagamentoDocumentoSet", "[PAGAMENTO_DOCUMENTO]", 18,
                                           "LTLSSTILLTSSLTTTLT"),
     "ODBC;DSN="},
    {Case<CVoceGiornaleCassaSet>("CVoceGiornaleCassaSet", "[VOCE_GIORNALE_CASSA]", 17, "LSTTLLLLLLTTTTTLL"),
     "ODBC;DSN="},
    {Case<CVoceGiornaleCassaCompletaSet>("CVoceGiornaleCassaCompletaSet", "[VOCE_GIORNALE_CASSA_COMPLETA]",
                                         31, "LOTTLTTTTTLLTLTTLTLTTLTLTLTTTTT"),
     "DSN="},
    {Case<CPrelievoBancoSet>("CPrelievoBancoSet", "[PRELIEVO_BANCO]", 6, "LOTLTL"), "DSN="},
    {Case<CPrelievoBancoMonetaSet>("CPrelievoBancoMonetaSet", "[PRELIEVO_BANCO_MONETA]", 3, "LLL"), "DSN="},
    // Promotions, voucher rules and vouchers, discount sets by category and partner.
    {Case<CPromozioneSet>("CPromozioneSet", "[PROMOZIONE]", 17, "LLSSTTLTTTTTTLTLL"), "ODBC;DSN="},
    {Case<CPromozioneCompletaSet>("CPromozioneCompletaSet", "[PROMOZIONE_COMPLETA]", 19,
                                  "LLOOTTLTTTTTTLTTTLL"),
     "ODBC;DSN="},
    {Case<CArticoloPromozioneSet>("CArticoloPromozioneSet", "[ARTICOLO_PROMOZIONE]", 2, "TL"), "DSN="},
    {Case<CArticoloPromozioneListSet>("CArticoloPromozioneListSet", "[ARTICOLO_PROMOZIONE_LIST]", 17,
                                      "LLOOLTTTTTTTLTTTL"),
     "DSN="},
    {Case<CRicercaPromozioneSet>("CRicercaPromozioneSet", "[RICERCA_PROMOZIONE]", 5, "LSSLT"), "DSN="},
    {Case<CEmissioneBuonoSet>("CEmissioneBuonoSet", "[EMISSIONE_BUONO]", 14, "LOOTTTTTLLTTLL"), "DSN;"},
    {Case<CEmissioneBuonoCompletaSet>("CEmissioneBuonoCompletaSet", "[EMISSIONE_BUONO_COMPLETA]", 16,
                                      "LOOTTTTTLLTTLLTT"),
     "DSN;"},
    {Case<CEmissioneBuonoCausaleSet>("CEmissioneBuonoCausaleSet", "[EMISSIONE_BUONO_CAUSALE]", 2, "LL"),
     "DSN;"},
    {Case<CEmissioneBuonoCategoriaSet>("CEmissioneBuonoCategoriaSet", "[EMISSIONE_BUONO_CATEGORIA]", 2, "LT"),
     "DSN="},
    {Case<CEmissioneBuonoFamigliaSet>("CEmissioneBuonoFamigliaSet", "[EMISSIONE_BUONO_FAMIGLIA]", 2, "LT"),
     "DSN="},
    {Case<CEmissioneBuonoGruppoSet>("CEmissioneBuonoGruppoSet", "[EMISSIONE_BUONO_GRUPPO]", 2, "LT"), "DSN="},
    {Case<CBuonoEmessoSet>("CBuonoEmessoSet", "[BUONO_EMESSO]", 7, "LOLLTTL"), "DSN="},
    {Case<CCategoriaScontoSet>("CCategoriaScontoSet", "[CATEGORIA_SCONTO]", 3, "TTL"), "DSN="},
    {Case<CCategoriaScontoCompletoSet>("CCategoriaScontoCompletoSet", "[CATEGORIA_SCONTO_COMPLETO]", 10,
                                       "TTTTTTTTTL"),
     "DSN="},
    {Case<CSoggettoCategoriaScontoSet>("CSoggettoCategoriaScontoSet", "[SOGGETTO_CATEGORIA_SCONTO]", 3,
                                       "LTT"),
     "DSN="},
    {Case<CSoggettoCategoriaScontoCompSet>("CSoggettoCategoriaScontoCompSet",
                                           "[SOGGETTO_CATEGORIA_SCONTO_COMP]", 9, "LTTTTTTTT"),
     "DSN="},
    // Workstations, fiscal printers, touch layouts, fiscal read-back, label queues, partners with agent.
    {Case<CPostazioneSet>("CPostazioneSet", "[POSTAZIONE]", 9, "TTTLTTTTT"), "ODBC;DSN="},
    {Case<CPostazioneCompletaSet>("CPostazioneCompletaSet", "[POSTAZIONE_COMPLETA]", 10, "TTTTLTTTTT"),
     "ODBC;DSN="},
    {Case<CStampanteFiscaleSet>("CStampanteFiscaleSet", "[STAMPANTE_FISCALE]", 3, "TTL"), "ODBC;DSN="},
    {Case<CTouchConfigurazioneSet>("CTouchConfigurazioneSet", "[TOUCH_CONFIGURAZIONE]", 22,
                                   "LTLLTLLLLLLLLLLTLLLLLL"),
     "DSN="},
    {Case<CTouchSezioneSet>("CTouchSezioneSet", "[TOUCH_SEZIONE]", 6, "LTLLLL"), "DSN="},
    {Case<CTouchPulsanteSet>("CTouchPulsanteSet", "[TOUCH_PULSANTE]", 7, "LLLLTTL"), "DSN="},
    {Case<CTouchPulsanteCompletoSet>("CTouchPulsanteCompletoSet", "[TOUCH_PULSANTE_COMPLETO]", 12,
                                     "LTLLLTTTLTLT"),
     "DSN="},
    {Case<CVenditaMisuratoreSet>("CVenditaMisuratoreSet", "[VENDITA_MISURATORE]", 3, "TTT"), "DSN="},
    {Case<CVENDITA_MISURATORE_COMPLETA>("CVENDITA_MISURATORE_COMPLETA", "[VENDITA_MISURATORE_COMPLETA]", 14,
                                        "TTTTTTTTTTTTTT"),
     "DSN="},
    {Case<CVENDITA_REPARTO_MISURATORE>("CVENDITA_REPARTO_MISURATORE", "[VENDITA_REPARTO_MISURATORE]", 3,
                                       "TTT"),
     "DSN="},
    {Case<CVENDITA_REPARTO_MISURATORE_COMP>("CVENDITA_REPARTO_MISURATORE_COMP",
                                            "[VENDITA_REPARTO_MISURATORE_COMP]", 4, "TTTT"),
     "DSN="},
    {Case<CEtichettaSet>("CEtichettaSet", "[ETICHETTA]", 15, "LTTTTLTTTTTTTTT"), "ODBC;DSN="},
    {Case<CEtichettaLottoSet>("CEtichettaLottoSet", "[ETICHETTA_LOTTO]", 12, "LTTLLLTTTTTT"), "DSN="},
    {Case<CAziendaAgenteSet>("CAziendaAgenteSet", "[AZIENDA_AGENTE]", 27, "LTTLTTTTMTTTTTTLLLLLTTLLLTL"),
     "ODBC;DSN="},
    // Stock, counters and lots.
    {Case<CArticoloEsistenzaSet>("CArticoloEsistenzaSet", "[ARTICOLO_ESISTENZA]", 12, "LTTTTTTSTTTT"),
     "ODBC;DSN="},
    {Case<CArticoloDepositoEsistenzaSet>("CArticoloDepositoEsistenzaSet", "[ARTICOLO_DEPOSITO_ESISTENZA]", 13,
                                         "LTTTSTTTLLTTT"),
     "ODBC;DSN="},
    {Case<CArticoloDepositoEsistCompSet>("CArticoloDepositoEsistCompSet", "[ARTICOLO_DEPOSITO_ESIST_COMP]",
                                         17, "LLLTTTTTTTTTSTTTT"),
     "ODBC;DSN="},
    {Case<CDisponibilitaArticoloSet>("CDisponibilitaArticoloSet", "[DISPONIBILITA_ARTICOLO]", 4, "TTTS"),
     "ODBC;DSN="},
    {Case<CMovimentoArticoloDepositoSet>("CMovimentoArticoloDepositoSet", "[MOVIMENTO_ARTICOLO_DEPOSITO]", 12,
                                         "TLLTTTTLTTTS"),
     "ODBC;DSN="},
    {Case<CMovimentoArticoloSocietaSet>("CMovimentoArticoloSocietaSet", "[MOVIMENTO_ARTICOLO_SOCIETA]", 11,
                                        "TLTTTLTTTTS"),
     "ODBC;DSN="},
    {Case<CCtrlMovimentoArticoloSocietaSet>("CCtrlMovimentoArticoloSocietaSet",
                                            "[CTRL_MOVIMENTO_ARTICOLO_SOCIETA]", 11, "LLTTTTTTTTS"),
     "ODBC;DSN="},
    {Case<CLottoSet>("CLottoSet", "[LOTTO]", 10, "LLOOTTTLTL"), "DSN="},
    {Case<CLottoCompletoSet>("CLottoCompletoSet", "[LOTTO_COMPLETO]", 10, "LLOOTTTTLT"), "DSN="},
    {Case<CStoriaLottoSet>("CStoriaLottoSet", "[STORIA_LOTTO]", 46,
                           "LSSLLTLTLTLLLTLTTLLLLLLLLLLLLLLTTTTTTTLTTTTTLL"),
     "DSN="},
    // Fashion.
    {Case<CArticoloModaSet>("CArticoloModaSet", "[ARTICOLO_MODA]", 5, "TTTTT"), "ODBC;DSN="},
    {Case<CArticoloModaCompletoSet>(
         "CArticoloModaCompletoSet", "[ARTICOLO_MODA_COMPLETO]", 78,
         "TTTTTTTTTTTTTTTTTTTTTLTTTTTLTTLTLTTTLLLLLTTTTTTTTTTTTTTTTTTLTTTTTTTTTTTTTTTT"
         "TT"),
     "DSN="},
    {Case<CArticoloModaListSet>("CArticoloModaListSet", "[ARTICOLO_MODA_LIST]", 18, "TTTTTTLTTTTTTLTTTT"),
     "DSN="},
    {Case<CArticoloModaLineaSet>("CArticoloModaLineaSet", "[ARTICOLO_MODA_LINEA]", 6, "TTTTTT"), "ODBC;DSN="},
    {Case<CCapoSet>("CCapoSet", "[CAPO]", 6, "TTTTTL"), "ODBC;DSN="},
    {Case<CCapoCompletoSet>("CCapoCompletoSet", "[CAPO_COMPLETO]", 30, "TTTTTTTTTTTTTTTTTLTTTTTTLTTTTT"),
     "ODBC;DSN="},
    {Case<CScalaTaglieSet>("CScalaTaglieSet", "[SCALA_TAGLIA]", 2, "TT"), "ODBC;DSN="},
    {Case<CTagliaSet>("CTagliaSet", "[TAGLIA]", 3, "TTL"), "ODBC;DSN="},
    {Case<CTagliaCompletaSet>("CTagliaCompletaSet", "[TAGLIA_COMPLETA]", 3, "TTT"), "ODBC;DSN="},
    {Case<CColoreSet>("CColoreSet", "[COLORE]", 2, "TT"), "ODBC;DSN="},
    {Case<CStagioneSet>("CStagioneSet", "[STAGIONE]", 2, "TT"), "ODBC;DSN="},
    {Case<CTessutoSet>("CTessutoSet", "[TESSUTO]", 2, "TT"), "ODBC;DSN="},
    {Case<CLineaSet>("CLineaSet", "[LINEA]", 4, "TTTL"), "ODBC;DSN="},
    {Case<CLineaCompletaSet>("CLineaCompletaSet", "[LINEA_COMPLETA]", 5, "TTTLT"), "ODBC;DSN="},
    {Case<CArticoloModaEsistenzaSet>("CArticoloModaEsistenzaSet", "[ARTICOLO_MODA_ESISTENZA]", 15,
                                     "LLTTTTTTTTTTTTS"),
     "ODBC;DSN="},
    {Case<CArticoloDeposEsistCompModaSet>("CArticoloDeposEsistCompModaSet",
                                          "[ARTICOLO_DEPOS_ESIST_COMP_MODA]", 20, "LLLTTTTTTTTTTTTSTTTT"),
     "ODBC;DSN="},
    {Case<CStoriaArticoloModaSet>("CStoriaArticoloModaSet", "[STORIA_ARTICOLO_MODA]", 50,
                                  "LSSLLTLTLTLLLTLTTLLLLLLLLLLLLLLLLLTTTTTTTTTTLTTTTT"),
     "ODBC;DSN="},
    {Case<CVociDocumentoModaLoadSet>("CVociDocumentoModaLoadSet", "[VOCI_DOCUMENTO_MODA_LOAD]", 49,
                                     "LTTTLTTTTTLTTTTTTTTTTTTTTTTTTTTLTTLTTTTTTLTTLLLLT"),
     "ODBC;DSN="},
    {Case<CVociDocumentoModaOperSet>("CVociDocumentoModaOperSet", "[VOCI_DOCUMENTO_MODA_OPER]", 67,
                                     "LTTTLTTTTTLTTTTTTTTTTTTTTTTTTTTLSSLLLLLLLLLLLLLLLLTTLTTTTTTLTTLLLLT"),
     "ODBC;DSN="},
    // Returnable containers.
    {Case<CVuotoSet>("CVuotoSet", "[VUOTO]", 6, "TTTTTT"), "ODBC;DSN="},
    {Case<CCausaleVuotoSet>("CCausaleVuotoSet", "[CAUSALE_VUOTO]", 11, "LTLLLLLLLLT"), "ODBC;DSN="},
    {Case<CArticoloContieneVuotiSet>("CArticoloContieneVuotiSet", "[ARTICOLO_CONTIENE_VUOTO]", 3, "TTT"),
     "ODBC;DSN="},
    {Case<CArticoloContieneVuotoComplSet>("CArticoloContieneVuotoComplSet", "[ARTICOLO_CONTIENE_VUOTO_COMPL]",
                                          8, "TTTTTTIT"),
     "ODBC;DSN="},
    {Case<CDocumentoVuotoSet>("CDocumentoVuotoSet", "[DOCUMENTO_VUOTO]", 12, "LSLLLLLLLTLL"), "ODBC;DSN="},
    {Case<CVociDocumentoVuotoSet>("CVociDocumentoVuotoSet", "[VOCI_DOCUMENTO_VUOTO]", 5, "LTLTL"),
     "ODBC;DSN="},
    {Case<CDocVuotoReferenziaDocsSet>("CDocVuotoReferenziaDocsSet", "[DOC_VUOTO_REFERENZIA_DOCS]", 2, "LL"),
     "ODBC;DSN="},
    {Case<CMaxNumeroDocumentoVuotoSet>("CMaxNumeroDocumentoVuotoSet", "[MAX_NUMERO_DOCUMENTO_VUOTO]", 3,
                                       "LLL"),
     "ODBC;DSN="},
    {Case<CTestataDocumentoVuotoSet>("CTestataDocumentoVuotoSet", "[TESTATA_DOCUMENTO_VUOTO]", 38,
                                     "LTLLLLLLLLTLLSTTLTTTLTTTTTLTTTTTLTTLTT"),
     "ODBC;DSN="},
    {Case<CDocumentoVuotoCausaleSet>("CDocumentoVuotoCausaleSet", "[DOCUMENTO_VUOTO_CAUSALE]", 16,
                                     "LTLLLLLLLLTLLSTT"),
     "ODBC;DSN="},
    {Case<CVociDocumentoVuotoCompleteSet>("CVociDocumentoVuotoCompleteSet", "[VOCI_DOCUMENTO_VUOTO_COMPLETE]",
                                          13, "TTTTTTLLTLTTT"),
     "ODBC;DSN="},
    {Case<CDocumentiVuotiReferenziatiSet>("CDocumentiVuotiReferenziatiSet", "[DOCUMENTI_VUOTI_REFERENZIATI]",
                                          9, "LLLTSSLTT"),
     "ODBC;DSN="},
    {Case<CRicercaDocumentoVuotiSet>("CRicercaDocumentoVuotiSet", "[RICERCA_DOCUMENTO_VUOTI]", 16,
                                     "LSLLLTLTTLTLTLTT"),
     "ODBC;DSN="},
    {Case<CListaDocumentoVuotoSet>("CListaDocumentoVuotoSet", "[LISTA_DOCUMENTO_VUOTO]", 11, "LSLTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CListaVuotiDocumentiAssociatiSet>("CListaVuotiDocumentiAssociatiSet",
                                            "[LISTA_VUOTI_DOCUMENTI_ASSOCIATI]", 4, "LLTS"),
     "ODBC;DSN="},
};

// Needs no set-up of its own: the database is a local of the test body, so it is created and
// destroyed once per case.
class SalesRecordsets : public ::testing::TestWithParam<SalesCase> {};

// The checks on columns and on the written row are left to CheckRecordset. What follows covers two
// properties that are read from the object itself and need no open set.
TEST_P(SalesRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    CTestDatabase test;
    CheckRecordset(test.db(), GetParam().set);
    // A second object, made after the check and left unopened, so the connect text and the default
    // type are those its constructor and overrides give, not something left behind by opening or
    // writing.
    const std::unique_ptr<CRecordset> rs = GetParam().set.make(&test.db());
    EXPECT_EQ(rs->GetDefaultConnect(), QString::fromLatin1(GetParam().connect));
    // The enumerator is cast because the member is unsigned; comparing the two directly would mix
    // signed and unsigned values.
    EXPECT_EQ(rs->m_nDefaultType, static_cast<UINT>(CRecordset::snapshot));
}

INSTANTIATE_TEST_SUITE_P(All, SalesRecordsets, ::testing::ValuesIn(kSalesCases),
                         [](const ::testing::TestParamInfo<SalesCase>& info) {
                             // The class name becomes the last part of the test name, so one class
                             // can be run alone with a gtest filter. gtest accepts letters, digits
                             // and underscores here and wants distinct names, which means a class
                             // can appear once in the table.
                             return std::string(info.param.set.cls);
                         });

// The fashion article sets extend the article sets: a kind test for the base succeeds, the
// base's columns come first (field 72, respectively 15, is the season) and the members the
// base starts with keep their start values.
TEST(FashionArticleSets, ExtendTheirBaseSets) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // M1 has a row in ARTICOLO_MODA and N1 has none. The article and the season go in before the
    // fashion row that names them both. N1 is there to show that a plain article stays out of the
    // fashion sets.
    warehouse_test::Execute(db, {"INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('M1', 'Giacca')",
                                 "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE24', 'Primavera-estate')",
                                 "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE) VALUES ('M1', 'PE24')",
                                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('N1', 'Non moda')"});
    // Holds two unrelated set classes behind the same base pointer, next to the class each must
    // descend from and the position of the season column. The position is a short because the
    // field functions of CRecordset take their index in that type.
    struct Derived {
        std::unique_ptr<CRecordset> set;
        const CRuntimeClass* base;
        short seasonField;
    };
    // The elements are built in place, since a unique_ptr cannot be copied; for the same reason
    // the loop below takes them by reference.
    Derived sets[] = {
        {std::make_unique<CArticoloModaCompletoSet>(&db), RUNTIME_CLASS(CArticoloCompletoSet), 72},
        {std::make_unique<CArticoloModaListSet>(&db), RUNTIME_CLASS(CArticoloListSet), 15}};
    for (Derived& d : sets) {
        // The kind test follows the runtime class chain, so it succeeds for the base as well as
        // for the class itself. It fails if the derived class names another base in its runtime
        // class declaration, even when the C++ inheritance is right.
        EXPECT_TRUE(d.set->IsKindOf(d.base));
        EXPECT_EQ(d.set->GetDefaultConnect(), QStringLiteral("DSN="));
        d.set->Open();
        // Stops the whole test when no row came back, because the field reads below need a current
        // row. In that case the second set is not tried either.
        ASSERT_FALSE(d.set->IsEOF()) << "the fashion article";
        CODBCFieldInfo info;
        // Looks the column up by position in the opened set. If a column is added to the base set,
        // the season moves and the position given above has to move with it.
        d.set->GetODBCFieldInfo(d.seasonField, info);
        EXPECT_EQ(info.m_strName, QStringLiteral("ID_STAGIONE"));
        // The cast selects the overload that takes a position. A plain 0 could also convert to a
        // null pointer and so compete with the overload that takes a name.
        d.set->GetODBCFieldInfo(short(0), info);
        EXPECT_EQ(info.m_strName, QStringLiteral("ID"));
        // Declared inside the loop so that the second set starts with an empty variant and cannot
        // pass on the text read from the first.
        CDBVariant v;
        d.set->GetFieldValue(d.seasonField, v);
        // Checked with ASSERT because the string pointer read on the next line is meaningful just
        // for this type. With a NULL column the variant would hold another type, and following the
        // pointer would be undefined.
        ASSERT_EQ(v.m_dwType, static_cast<unsigned>(DBVT_STRING));
        EXPECT_EQ(*v.m_pstring, QStringLiteral("PE24"));
        // M1 was the first row, so a second one could only be N1. An outer join in the view, where
        // an inner one is expected, would show up here.
        d.set->MoveNext();
        EXPECT_TRUE(d.set->IsEOF()) << "only articles with a fashion row";
    }
    CArticoloModaCompletoSet full(&db);
    // The set is not opened: the count comes from the constructor chain, where the derived class
    // adds its fields to those of its base. The season at 72 is followed by five more columns, 73
    // to 77, which makes 78.
    EXPECT_EQ(full.m_nFields, 78);
    CArticoloModaListSet list(&db);
    // The same sum for the shorter list: the season at 15 and two columns after it, 16 and 17,
    // make 18. Both totals agree with the counts in the case table.
    EXPECT_EQ(list.m_nFields, 18);
}

// Three columns are exchanged under bare names: the statement names them as they stand and
// every bracketed column in quotes.
TEST(BareColumnNames, GoIntoTheStatementUnquoted) {
    CTestDatabase test;
    CScadenzarioSet schedules(&test.db());
    // The set has to be open before GetSQL() is asked, since the checks are on the statement that
    // opening builds from the field exchange.
    schedules.Open();
    // Including the comma and the FROM in the searched text checks two things at once: the name
    // has no quotes, and it is the last column of the list. Adding a column after it would break
    // this check.
    EXPECT_TRUE(schedules.GetSQL().contains(QStringLiteral(", NUMERO_SCADENZE FROM")))
        << schedules.GetSQL().toStdString();
    // The counterpart for an ordinary column: the brackets of the exchange name have become double
    // quotes in the statement.
    EXPECT_TRUE(schedules.GetSQL().contains(QStringLiteral("\"ID_COLLABORATORE\"")));
    CScadenzaCompletaSet dueDates(&test.db());
    dueDates.Open();
    const QString sql = dueDates.GetSQL();
    // A bare name directly followed by a quoted one shows that the choice is made column by column
    // and not for the statement as a whole.
    EXPECT_TRUE(sql.contains(QStringLiteral(", SCA_NUMERO, \"SCAD_ID\""))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(", SCAD_NUMERO_SCADENZE FROM"))) << sql.toStdString();
    // Finding the bare form above would not rule out a quoted one elsewhere in the statement, so
    // its absence is checked separately.
    EXPECT_FALSE(sql.contains(QStringLiteral("\"SCA_NUMERO\"")));
}

// The stock of an article binds its year as text: it reads as the year's digits, and the
// callers' numeric filter finds it.
TEST(Stock, TheYearOfTheArticleStockReadsAsDigits) {
    CTestDatabase test;
    CDatabase& db = test.db();
    const long company = warehouse_test::Company(db);
    db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('A1')");
    // The amounts are texts, and the unloaded quantity is an empty one, which has to count as zero
    // in the sum. The company is bound as qlonglong because QVariant has no constructor for a
    // plain long and the conversion would be ambiguous.
    db.ExecuteSQL(
        "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ANNO, ID_ARTICOLO, ID_SOCIETA, ESISTENZA_INIZIALE, "
        "CARICATO, SCARICATO) VALUES (2024, 'A1', ?, '5', '12.5', '')",
        {qlonglong(company)});
    CArticoloEsistenzaSet rs(&db);
    // The year is compared as a number without quotes, although the member bound to that column is
    // a text. The test covers this mix, so the literal should not be put in quotes.
    rs.m_strFilter =
        QStringLiteral("(ID_ARTICOLO = 'A1') AND (ID_SOCIETA = %1) AND (ANNO = %2)").arg(company).arg(2024);
    rs.Open();
    // Guards the two member checks below, which mean nothing without a current row.
    ASSERT_FALSE(rs.IsEOF());
    // The exact text matters: a year read through a decimal conversion could come back with a
    // fraction or a separator, and would then differ from "2024".
    EXPECT_EQ(rs.m_ANNO, QStringLiteral("2024"));
    // The result is a text with six decimals, so 5 + 12.5 - 0 must read as 17.500000. A comparison
    // with "17.5" would fail although the number is the same.
    EXPECT_EQ(rs.m_ESISTENZA, QStringLiteral("17.500000")) << "opening 5 + loaded 12.5 - unloaded (empty)";
}

// Amounts and codes are texts any program may have written: every view of this file reads
// rows whose amounts are not numbers, too long for a number, or empty.
TEST(SalesViews, ReadRowsWhoseAmountsAreNotNumbers) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // Has to come before the inserts: with the checks on, the database would refuse texts such as
    // 'n/d' and the test would end before it reached a view.
    warehouse_test::NumberTextChecks(db, false); // texts stored before the database checked them
    const long company = warehouse_test::Company(db);
    const long site = warehouse_test::Site(db);
    // The order matters, company first and site second, because the values are bound to the
    // question marks by position in two of the statements below.
    const QVariantList cs = {qlonglong(company), qlonglong(site)};
    // The rows refer to each other so that joined views have something to return: due dates 1 and
    // 2 belong to schedule 1, effect 1 is tied to due date 1, and container V appears both under
    // article A and in document 1. The texts fail in different ways: a decimal comma, words, an
    // empty text, twenty digits, an exponent. The price 99999999999999 beside the quantity
    // 2147483647 would give a product near 2.1 x 10^23, too large for a 64-bit integer.
    warehouse_test::Execute(
        db,
        {
            "INSERT INTO ARTICOLO (ID) VALUES ('A')",
            "INSERT INTO SCADENZARIO (ID, IMPORTO_IMPONIBILE, IMPORTO_IVA) VALUES (1, '12,50', "
            "'99999999999999999999')",
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO, F_EVASA) VALUES (1, 1, 'n/d', 0)",
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO, F_EVASA) VALUES (2, 1, '', 1)",
            "INSERT INTO EFFETTO (ID, IMPORTO) VALUES (1, 'molto')",
            "INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (1, 1)",
            "INSERT INTO VUOTO (ID, ALIQUOTA_IVA, PREZZO_ACQ_PZ_EURO) VALUES ('V', 'ventidue', 'x')",
            "INSERT INTO VUOTO (ID, ALIQUOTA_IVA) VALUES ('W', '99999')",
            "INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('A', 'V', 'due')",
            "INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO) VALUES (1, 1, 2024)",
            "INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('V', "
            "1, "
            "'99999999999999', 2147483647)",
            "INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('W', "
            "1, "
            "'1,5', NULL)",
            "INSERT INTO LOTTO (ANNO, NUMERO, QUANTITA_CARICATA, QUANTITA_SCARICATA) VALUES (2024, 1, "
            "'dieci', "
            "NULL)",
            "INSERT INTO DOCUMENTO (ID, ANNO, SCONTO_EXTRA) VALUES (1, 2024, '1e9')",
        });
    // A loaded quantity of zero stands beside a loaded value that is not a number, so a view that
    // divided one by the other would meet both a failed conversion and a zero divisor.
    db.ExecuteSQL(
        "INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ANNO, ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, CARICATO, "
        "CARICATO_VAL, CMP) VALUES (2024, 'A', ?, ?, '0', 'x', '-')",
        cs);
    // Each text has fourteen digits, but unloading a negative amount adds it: 99999999999999 +
    // 99999999999999 = 199999999999998, which has fifteen. A numeric type just wide enough for the
    // inputs would overflow on the difference.
    db.ExecuteSQL(
        "INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ANNO, ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, "
        "ID_COLORE, ID_SOCIETA, ID_DEPOSITO, CARICATO, SCARICATO) VALUES (2024, 'A', 'S', 'M', 'R', ?, "
        "?, '99999999999999', '-99999999999999')",
        cs);
    // Uses the year of the database's own clock instead of 2024, so the row belongs to the current
    // year whenever the test runs and a view limited to that year would still meet it.
    db.ExecuteSQL(
        "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ANNO, ID_ARTICOLO, ID_SOCIETA, ESISTENZA_INIZIALE) "
        "VALUES (EXTRACT(YEAR FROM CURRENT_DATE), 'A', ?, 'tanti')",
        {qlonglong(company)});
    // Reuses the case table, so a view listed there is read here without further work. One
    // database serves the whole loop, because the sets are opened and read without writing.
    for (const SalesCase& c : kSalesCases) {
        const std::unique_ptr<CRecordset> rs = c.set.make(&db);
        // The default SQL is the source name in brackets, such as [SCADENZA_COMPLETA]; without
        // them it is the name the catalogue lookup expects. Plain tables are skipped, since they
        // hand back the stored text and the point here is what views make of it.
        if (!db.Relation(rs->GetDefaultSQL().remove('[').remove(']')).isView)
            continue;
        // Walks to the end of the set, because a conversion error may come up only when a later
        // row is fetched. No filter is set, so the whole view is read. The first view that throws
        // ends the test, and the class name in the message tells which one it was. A view without
        // rows passes after the open alone, so a new view may need a row of its own above.
        ASSERT_NO_THROW({
            rs->Open();
            while (!rs->IsEOF())
                rs->MoveNext();
        }) << c.set.cls;
    }
}

} // namespace
