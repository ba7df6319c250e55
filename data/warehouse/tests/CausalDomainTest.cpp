// The warehouse causal: what its predicates answer for its flags, its start values, and the
// two ways it is read (its own row, or the causal columns of a document row).
#include "WarehouseFixture.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "warehouse/CDocumentoCausaleSet.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace warehouse_test;

namespace {

using Causale = CDomainCausaleMagazzino;
using Predicate = bool (Causale::*)() const;

// The order of this table matters: trueOf() and emptyWith() both walk it, and QStringList equality
// depends on order. A list written out by hand, such as kEmpty, must follow the same order. A
// predicate added here is checked in each case of the truth table at once, so cases where it
// answers true need it in their expected list.
const std::vector<std::pair<const char*, Predicate>> kPredicates = {
    {"IsOrdine", &Causale::IsOrdine},
    {"IsOrdineFornitore", &Causale::IsOrdineFornitore},
    {"IsOrdineCliente", &Causale::IsOrdineCliente},
    {"IsCarico", &Causale::IsCarico},
    {"IsScarico", &Causale::IsScarico},
    {"IsCaricoValore", &Causale::IsCaricoValore},
    {"IsCaricoQuantita", &Causale::IsCaricoQuantita},
    {"IsScaricoQuantita", &Causale::IsScaricoQuantita},
    {"IsScaricoValore", &Causale::IsScaricoValore},
    {"IsReso", &Causale::IsReso},
    {"IsMovimentoQuantita", &Causale::IsMovimentoQuantita},
    {"WantFornitore", &Causale::WantFornitore},
    {"WantFornitoreObbligatorio", &Causale::WantFornitoreObbligatorio},
    {"WantCliente", &Causale::WantCliente},
    {"WantClienteObbligatorio", &Causale::WantClienteObbligatorio},
    {"WantListinoVendita", &Causale::WantListinoVendita},
    {"WantListinoAcquisto", &Causale::WantListinoAcquisto},
    {"WantSpedizione", &Causale::WantSpedizione},
    {"WantSpedizioneObbligatoria", &Causale::WantSpedizioneObbligatoria},
    {"WantScadenzario", &Causale::WantScadenzario},
    {"WantScadenzarioAttivo", &Causale::WantScadenzarioAttivo},
    {"WantScadenzarioPassivo", &Causale::WantScadenzarioPassivo},
    {"WantScadenzarioSoggettoCliente", &Causale::WantScadenzarioSoggettoCliente},
    {"WantScadenzarioSoggettoFornitore", &Causale::WantScadenzarioSoggettoFornitore},
    {"WantInfoTrasporto", &Causale::WantInfoTrasporto},
    {"WantPagamento", &Causale::WantPagamento},
    {"WantStatoDocumento", &Causale::WantStatoDocumento},
    {"WantStatoDocumentoObbligatorio", &Causale::WantStatoDocumentoObbligatorio},
    {"Get_FNuovo", &Causale::Get_FNuovo},
    {"Get_FModifica", &Causale::Get_FModifica},
    {"Get_FVisualizza", &Causale::Get_FVisualizza},
    {"Get_FElimina", &Causale::Get_FElimina},
};

// The predicates a causal answers true, in table order.
QStringList trueOf(const Causale& c) {
    QStringList out;
    for (const auto& [name, predicate] : kPredicates)
        if ((c.*predicate)())
            out << name;
    return out;
}

// A causal with no flag set counts as an unload because it is not a load, takes the sales list
// because F_LISTINO starts at 1, and has the four permissions because they start at 1.
const QStringList kEmpty = {"IsScarico", "WantListinoVendita", "Get_FNuovo", "Get_FModifica", "Get_FVisualizza",
                            "Get_FElimina"};

// The empty causal's answers with some taken out and some added.
QStringList emptyWith(QStringList add, const QStringList& remove = {}) {
    // The result is built by walking the table, so the order of names in add does not matter. For
    // example, adding IsCarico and IsReso and removing IsScarico gives IsCarico, IsReso,
    // WantListinoVendita and the four permissions, in that order.
    QStringList out;
    for (const auto& [name, predicate] : kPredicates) {
        // add wins over remove when a name is in both. A name that is not in the table has no
        // effect, so a misspelt one shows up just as a mismatch in the case that uses it.
        const bool on = (kEmpty.contains(name) && !remove.contains(name)) || add.contains(name);
        if (on)
            out << name;
    }
    return out;
}

TEST(CausalPredicates, TruthTable) {
    struct Case {
        const char* what;
        std::function<void(Causale&)> set;
        QStringList expected;
    };
    const QStringList load = {"IsCarico"};
    // Goes in as the remove list where a case turns the causal into a load: IsScarico is true for
    // the empty causal and must then go false.
    const QStringList notUnload = {"IsScarico"};
    // The sign of a flag decides as much as its presence. A quantity return of -1 makes the causal
    // a load, while 1 leaves it an unload; both are returns. An order to a supplier is a load, a
    // customer order is not. Opening inventory loads value and quantity, yet is not a quantity
    // movement.
    const std::vector<Case> cases = {
        {"empty", [](Causale&) {}, kEmpty},
        {"return in quantity -1", [](Causale& c) { c.Set_F_RESO_QUANTITA(-1); },
         emptyWith({"IsCarico", "IsReso"}, notUnload)},
        {"return in quantity 1", [](Causale& c) { c.Set_F_RESO_QUANTITA(1); }, emptyWith({"IsReso"})},
        {"return in value -1", [](Causale& c) { c.Set_F_RESO_VALORE(-1); },
         emptyWith({"IsCarico", "IsReso"}, notUnload)},
        {"order to a supplier", [](Causale& c) { c.Set_F_ORDINE_AL_FORNITORE(1); },
         emptyWith({"IsOrdine", "IsOrdineFornitore", "IsCarico"}, notUnload)},
        {"customer order", [](Causale& c) { c.Set_F_ORDINE_DA_CLIENTE(1); }, emptyWith({"IsOrdine", "IsOrdineCliente"})},
        {"value load", [](Causale& c) { c.Set_F_VALORE(1); }, emptyWith({"IsCarico", "IsCaricoValore"}, notUnload)},
        {"quantity load", [](Causale& c) { c.Set_F_QUANTITA(1); },
         emptyWith({"IsCarico", "IsCaricoQuantita", "IsMovimentoQuantita"}, notUnload)},
        {"opening inventory", [](Causale& c) { c.Set_F_INVENTARIO_INIZIALE(1); },
         emptyWith({"IsCarico", "IsCaricoValore", "IsCaricoQuantita"}, notUnload)},
        {"unload", [](Causale& c) { c.Set_F_VALORE(-1), c.Set_F_QUANTITA(-1); },
         emptyWith({"IsScaricoQuantita", "IsScaricoValore", "IsMovimentoQuantita"})},
        {"purchase list", [](Causale& c) { c.Set_F_LISTINO(-1); },
         emptyWith({"WantListinoAcquisto"}, {"WantListinoVendita"})},
        {"mandatory parties", [](Causale& c) {
             // Each mandatory flag is set together with the flag it strengthens, and both
             // predicates of the pair answer true. The next case sets mandatory flags without
             // their partners.
             c.Set_F_FORNITORE(1), c.Set_F_FORNITORE_OBBLIGATORIO(1), c.Set_F_CLIENTE(1);
             c.Set_F_CLIENTE_OBBLIGATORIO(1), c.Set_F_CLIENTE_SPEDIZIONE(1), c.Set_F_CLI_SPEDIZIONE_OBBLIGATORIO(1);
         },
         emptyWith({"WantFornitore", "WantFornitoreObbligatorio", "WantCliente", "WantClienteObbligatorio",
                    "WantSpedizione", "WantSpedizioneObbligatoria"})},
        {"mandatory flags alone", [](Causale& c) {
             // A mandatory flag means nothing until its base flag is set, so the answers stay
             // those of the empty causal.
             c.Set_F_FORNITORE_OBBLIGATORIO(1), c.Set_F_CLIENTE_OBBLIGATORIO(1);
             c.Set_F_CLI_SPEDIZIONE_OBBLIGATORIO(1), c.Set_F_STATO_OBBLIGATORIO(1);
         },
         kEmpty},
        {"receivable schedule of a customer", [](Causale& c) {
             // F_SCAD_ATTIVO picks receivable (1) or payable (-1), and F_SCAD_SOGGETTO picks
             // customer (1) or supplier (-1). Both count just while F_SCADENZARIO is 1, as the
             // case "payable without schedule" shows.
             c.Set_F_SCADENZARIO(1), c.Set_F_SCAD_ATTIVO(1), c.Set_F_SCAD_SOGGETTO(1);
         },
         emptyWith({"WantScadenzario", "WantScadenzarioAttivo", "WantScadenzarioSoggettoCliente"})},
        {"payable schedule of a supplier", [](Causale& c) {
             c.Set_F_SCADENZARIO(1), c.Set_F_SCAD_ATTIVO(-1), c.Set_F_SCAD_SOGGETTO(-1);
         },
         emptyWith({"WantScadenzario", "WantScadenzarioPassivo", "WantScadenzarioSoggettoFornitore"})},
        {"payable without schedule", [](Causale& c) { c.Set_F_SCAD_ATTIVO(-1), c.Set_F_SCAD_SOGGETTO(-1); }, kEmpty},
        {"transport, payment, status", [](Causale& c) {
             c.Set_F_INFO_TRASPORTO(1), c.Set_F_PAGAMENTO(1), c.Set_F_STATO(1), c.Set_F_STATO_OBBLIGATORIO(1);
         },
         emptyWith({"WantInfoTrasporto", "WantPagamento", "WantStatoDocumento", "WantStatoDocumentoObbligatorio"})},
        {"no permissions", [](Causale& c) { c.Set_F_NUOVO(0), c.Set_F_MODIFICA(0), c.Set_F_VISUALIZZA(0), c.Set_F_ELIMINA(0); },
         {"IsScarico", "WantListinoVendita"}},
        {"every flag 2", [](Causale& c) {
             // The value 2 is neither 1 nor -1, so this tells a comparison with an exact value
             // from a mere test for non-zero. Even WantListinoVendita goes false, since F_LISTINO
             // is no longer 1. The return flags are left out because IsReso does accept 2, which
             // the next case covers. The setters must share one signature, or the list has no
             // common type to loop over.
             for (auto set : {&Causale::Set_F_VALORE, &Causale::Set_F_QUANTITA, &Causale::Set_F_FORNITORE,
                              &Causale::Set_F_CLIENTE, &Causale::Set_F_CLIENTE_SPEDIZIONE,
                              &Causale::Set_F_INVENTARIO_INIZIALE, &Causale::Set_F_INFO_TRASPORTO,
                              &Causale::Set_F_PAGAMENTO, &Causale::Set_F_ORDINE_DA_CLIENTE,
                              &Causale::Set_F_ORDINE_AL_FORNITORE, &Causale::Set_F_SCADENZARIO,
                              &Causale::Set_F_SCAD_ATTIVO, &Causale::Set_F_SCAD_SOGGETTO, &Causale::Set_F_LISTINO,
                              &Causale::Set_F_STATO, &Causale::Set_F_FORNITORE_OBBLIGATORIO,
                              &Causale::Set_F_CLIENTE_OBBLIGATORIO, &Causale::Set_F_CLI_SPEDIZIONE_OBBLIGATORIO,
                              &Causale::Set_F_STATO_OBBLIGATORIO})
                 (c.*set)(2);
         },
         {"IsScarico", "Get_FNuovo", "Get_FModifica", "Get_FVisualizza", "Get_FElimina"}},
        {"returns of 2", [](Causale& c) { c.Set_F_RESO_QUANTITA(2), c.Set_F_RESO_VALORE(2); }, emptyWith({"IsReso"})},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps flags of one case out of the next. Setters and
        // predicates work on the fields alone, so no database is needed.
        Causale causale(nullptr);
        c.set(causale);
        EXPECT_EQ(trueOf(causale), c.expected) << c.what;
        // Load and unload are exact opposites in each case, also for orders and for causals that
        // move nothing. Code that asks IsScarico() therefore gets true for a causal without flags.
        EXPECT_NE(causale.IsCarico(), causale.IsScarico()) << c.what;
    }
}

TEST(CausalPredicates, StartValues) {
    const Causale c(nullptr);
    EXPECT_EQ(c.Get_ID(), -1);
    EXPECT_FALSE(c.IsValid());
    EXPECT_TRUE(c.Get_DESCRIZIONE().isEmpty() && c.Get_TIPO_DOCUMENTO().isEmpty() && c.Get_F_REPORT().isEmpty());
    // -1 stands for no link, and the IsValid_ predicates below answer false for it.
    EXPECT_EQ(c.Get_ID_CAUSALE_VUOTO(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_DISTINTA(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_DISTINTA_AUTO(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_MOV_DISTRIBUTORE(), -1);
    EXPECT_FALSE(c.IsValid_ID_CAUSALE_VUOTO() || c.IsValid_ID_CAUSALE_DISTINTA() ||
                 c.IsValid_ID_CAUSALE_DISTINTA_AUTO());
    // These two start at 1, not 0; the start value of F_LISTINO is why an empty causal wants the
    // sales list.
    EXPECT_EQ(c.Get_F_VALUTAZIONE(), 1);
    EXPECT_EQ(c.Get_F_LISTINO(), 1);
    // Four permissions at 1 each add up to 4: a new causal allows everything until it is told
    // otherwise.
    EXPECT_EQ(c.Get_F_NUOVO() + c.Get_F_MODIFICA() + c.Get_F_VISUALIZZA() + c.Get_F_ELIMINA(), 4);
}

// Reads one causal in two ways, by DB_Load() on its own row and by FromRecordset() on a document
// row, and compares the objects through fields(). A test that calls fromDocument() has to call
// fullCausal() first, because that saves the document whose id m_document keeps.
class CausalLoad : public TableFixture {
protected:
    // A causal whose every column differs from a new object's.
    void fullCausal(long id) {
        // The linked rows go in before the causal that refers to them. Their ids 90, 91 and 92
        // differ, so two link columns read the wrong way round would show in fields().
        sql("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (90, 'Vuoti')");
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (91, 'Distinta', 'DIST')");
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (92, 'Distinta auto', 'DISTA')");
        db().ExecuteSQL(
            "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VALORE, F_QUANTITA, F_FORNITORE, F_CLIENTE, "
            "F_CLIENTE_SPEDIZIONE, F_AGENTE, F_ESIST_ATTUALE, F_INVENTARIO_INIZIALE, F_INVESTIMENTO, F_RICAVO, "
            "F_RESO_QUANTITA, F_RESO_VALORE, F_REPORT, F_INFO_TRASPORTO, F_PAGAMENTO, F_ORDINE_DA_CLIENTE, "
            "F_ORDINE_AL_FORNITORE, F_SISTEMA, F_SCADENZARIO, F_SCAD_ATTIVO, F_SCAD_SOGGETTO, F_VENDITA_BANCO, "
            "F_ELIMINA, F_MODIFICA, F_NUOVO, F_VISUALIZZA, NOTE_REPORT, F_CLIENTE_OBBLIGATORIO, "
            "F_FORNITORE_OBBLIGATORIO, F_VALUTAZIONE, F_LISTINO, F_ULTIMO_PREZZO, F_MODIFICA_LISTINO, "
            "F_MOVIMENTA_CARBURANTE, F_DESCRIZIONE_RIDOTTA, F_TIPO_STAMPA_BANCO, F_STATO, F_STATO_OBBLIGATORIO, "
            "F_CLI_SPEDIZIONE_OBBLIGATORIO, F_MOVIMENTA_CONTABILITA, F_ABILITA_SPESE, ID_CAUSALE_VUOTO, "
            "ID_CAUSALE_DISTINTA, ID_CAUSALE_DISTINTA_AUTO) VALUES (?, 'Fattura differita', 'FATTURA DIFF.', -1, "
            "-1, 1, 1, 1, 1, 1, 0, 1, 1, 1, -1, 'fattura.xml', 1, 1, 1, 0, 1, 1, -1, -1, 1, 1, 1, 1, 1, 'nota', 1, "
            "1, -1, -1, 1, 1, 0, 1, 2, 1, 1, 1, 1, 1, 90, 91, 92)",
            {qlonglong(id)});
        // The causal must exist by now, since the document is saved with it. The document gives
        // DOCUMENTO_CAUSALE a row to show.
        const Doc d = Numbered(id, 7);
        m_document = SaveDocument(db(), d);
    }
    // The causal of the document as DOCUMENTO_CAUSALE gives it, on the given object.
    void fromDocument(Causale& c) {
        CDocumentoCausaleSet rs(&db());
        // The filter and its parameter are set before Open(), which runs the query with them.
        rs.m_strFilter = "D_ID = ?";
        rs.setFilterParams({qlonglong(m_document)});
        rs.Open();
        // A failed ASSERT leaves just this helper, not the test that called it; the test goes on
        // with an object that was not filled.
        ASSERT_FALSE(rs.IsEOF());
        // Fields that FromRecordset() does not set keep what the caller put there, which is why
        // the object comes from outside.
        c.FromRecordset(rs);
    }
    // Every field, one line, for comparing two objects.
    static QString fields(const Causale& c) {
        // The expected string in the first test depends on this order: id, three texts, then the
        // numbers. A getter put in the middle shifts what follows it.
        QStringList v{QString::number(c.Get_ID()), c.Get_DESCRIZIONE(), c.Get_TIPO_DOCUMENTO(), c.Get_F_REPORT()};
        for (long f : {c.Get_F_VALORE(), c.Get_F_QUANTITA(), c.Get_F_FORNITORE(), c.Get_F_CLIENTE(),
                       c.Get_F_CLIENTE_SPEDIZIONE(), c.Get_F_AGENTE(), c.Get_F_ESIST_ATTUALE(),
                       c.Get_F_INVENTARIO_INIZIALE(), c.Get_F_INVESTIMENTO(), c.Get_F_RICAVO(),
                       c.Get_F_RESO_QUANTITA(), c.Get_F_RESO_VALORE(), c.Get_F_INFO_TRASPORTO(), c.Get_F_PAGAMENTO(),
                       c.Get_F_ORDINE_DA_CLIENTE(), c.Get_F_ORDINE_AL_FORNITORE(), c.Get_F_SISTEMA(),
                       c.Get_F_SCADENZARIO(), c.Get_F_SCAD_ATTIVO(), c.Get_F_SCAD_SOGGETTO(), c.Get_F_VENDITA_BANCO(),
                       c.Get_ID_CAUSALE_VUOTO(), c.Get_ID_CAUSALE_DISTINTA(), c.Get_ID_CAUSALE_DISTINTA_AUTO(),
                       c.Get_F_CLIENTE_OBBLIGATORIO(), c.Get_F_FORNITORE_OBBLIGATORIO(), c.Get_F_VALUTAZIONE(),
                       c.Get_F_LISTINO(), c.Get_F_ULTIMO_PREZZO(), c.Get_F_MODIFICA_LISTINO(),
                       c.Get_ID_CAUSALE_MOV_DISTRIBUTORE(), c.Get_F_MOVIMENTA_CARBURANTE(),
                       c.Get_F_DESCRIZIONE_RIDOTTA(), c.Get_F_TIPO_STAMPA_BANCO(), c.Get_F_STATO(),
                       c.Get_F_STATO_OBBLIGATORIO(), c.Get_F_CLI_SPEDIZIONE_OBBLIGATORIO(),
                       c.Get_F_MOVIMENTA_CONTABILITA(), c.Get_F_ABILITA_SPESE(), c.Get_F_NUOVO(), c.Get_F_MODIFICA(),
                       c.Get_F_VISUALIZZA(), c.Get_F_ELIMINA()})
            v << QString::number(f);
        return v.join('|');
    }

    // Stays 0 until fullCausal() has saved a document.
    long m_document = 0;
};

TEST_F(CausalLoad, OwnRowAndDocumentRowGiveTheSameCausal) {
    fullCausal(120);
    Causale loaded(&db());
    loaded.Set_ID(120);
    ASSERT_TRUE(loaded.DB_Load());
    // Near the end, "-1|0" is the fuel causal, which the insert leaves out, followed by the fuel
    // flag. Both equal the start values, so the comparison with the document row below cannot tell
    // whether that row supplies them; the next test can.
    EXPECT_EQ(fields(loaded), "120|Fattura differita|FATTURA DIFF.|fattura.xml|-1|-1|1|1|1|1|1|0|1|1|1|-1|1|1|1|0|1|"
                              "1|-1|-1|1|90|91|92|1|1|-1|-1|1|1|-1|0|1|2|1|1|1|1|1|1|1|1|1");
    EXPECT_TRUE(loaded.WantScadenzarioPassivo());
    EXPECT_TRUE(loaded.WantStatoDocumentoObbligatorio());
    EXPECT_TRUE(loaded.IsValid_ID_CAUSALE_VUOTO() && loaded.IsValid_ID_CAUSALE_DISTINTA_AUTO());

    // A second, fresh object, so that nothing loaded from the causal's own row can carry over into
    // the comparison.
    Causale fromView(&db());
    fromDocument(fromView);
    EXPECT_EQ(fields(fromView), fields(loaded));
    EXPECT_EQ(trueOf(fromView), trueOf(loaded));
}

TEST_F(CausalLoad, DocumentRowKeepsTheFuelCausalPermissionsAndFuelFlag) {
    fullCausal(120);
    sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE) VALUES (55, 'Rifornimento')");
    // Each stored value is the opposite of, or different from, what the object gets below: 55
    // against 77, 1 against 0, 0 against 1. Whichever side wins is therefore visible.
    sql("UPDATE CAUSALE SET ID_CAUSALE_MOV_DISTRIBUTORE = 55, F_MOVIMENTA_CARBURANTE = 1, F_NUOVO = 0 WHERE ID = 120");
    Causale c(&db());
    c.Set_ID_CAUSALE_MOV_DISTRIBUTORE(77);
    c.Set_F_MOVIMENTA_CARBURANTE(0);
    c.Set_F_NUOVO(1);
    fromDocument(c);
    EXPECT_EQ(c.Get_ID(), 120);
    // These three keep the caller's values because the document row does not overwrite them. The
    // id before and the link after them do come from the row, which proves that the object was
    // filled. Whoever needs the real permissions or fuel settings has to load the causal's own
    // row.
    EXPECT_EQ(c.Get_ID_CAUSALE_MOV_DISTRIBUTORE(), 77);
    EXPECT_EQ(c.Get_F_MOVIMENTA_CARBURANTE(), 0);
    EXPECT_EQ(c.Get_F_NUOVO(), 1);
    EXPECT_EQ(c.Get_ID_CAUSALE_DISTINTA(), 91);
}

TEST_F(CausalLoad, NullLinksReadMinusOne) {
    Causal(db(), 130);
    sql("UPDATE CAUSALE SET ID_CAUSALE_MOV_DISTRIBUTORE = NULL WHERE ID = 130");
    Causale c(&db());
    // Set to 5 first, so that the -1 expected below must come from reading the null and cannot be
    // a left-over start value.
    c.Set_ID_CAUSALE_MOV_DISTRIBUTORE(5);
    c.Set_ID(130);
    ASSERT_TRUE(c.DB_Load());
    EXPECT_EQ(c.Get_DESCRIZIONE(), "Causale 130");
    EXPECT_EQ(c.Get_ID_CAUSALE_VUOTO(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_DISTINTA(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_DISTINTA_AUTO(), -1);
    EXPECT_EQ(c.Get_ID_CAUSALE_MOV_DISTRIBUTORE(), -1);
}

TEST_F(CausalLoad, MissingRowLeavesTheObject) {
    CMessageBoxResponder responder;
    Causale c(&db());
    c.Set_ID(999);
    // Values that differ from the start values show that a failed load neither overwrites nor
    // resets the object.
    c.Set_DESCRIZIONE("prima");
    c.Set_F_VALORE(1);
    EXPECT_FALSE(c.DB_Load());
    EXPECT_EQ(c.Get_ID(), 999);
    EXPECT_EQ(c.Get_DESCRIZIONE(), "prima");
    EXPECT_EQ(c.Get_F_VALORE(), 1);
    // A missing row is reported by the return value alone; a database error, in the next test,
    // also brings up a message.
    EXPECT_EQ(responder.Count(), 0);
}

TEST_F(CausalLoad, DatabaseErrorIsShownAndFalse) {
    CMessageBoxResponder responder;
    Causal(db(), 130);
    Causale c(&db());
    c.Set_ID(130);
    // Closed after the row is written and the id is set, so the load fails for want of a
    // connection and not for want of a row.
    db().Close();
    EXPECT_FALSE(c.DB_Load());
    EXPECT_EQ(responder.Count(), 1);
    // The description of the existing row did not reach the object.
    EXPECT_EQ(c.Get_DESCRIZIONE(), "");
}

} // namespace
