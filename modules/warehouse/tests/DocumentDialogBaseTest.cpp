// The document dialog's header on real windows and a private database: the series and the
// number the causal's counter proposes (and when they are proposed again), the defaults of a
// new document, the header checks in their order, taken numbers (shared counters, counter
// sales, the document itself, another connection saving the same number) and the save that is
// whole or nothing.
#include "DocumentProcessFixture.h"
#include "TestCart.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/documents/CDlgDocumentoBase.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "partners/tests/WhenShown.h"
#include "controls/CDorvoListCtrl.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace document_dialog_base_test {

using namespace document_process_test;
using document_panes_test::DocumentPanesFixture;

// The tests' cart: the code column only, lines only from the document.
const std::vector<CChildDlgCarrello::SColonna>& colonnaCodice() {
    static const std::vector<CChildDlgCarrello::SColonna> colonne = {test_cart::ColonneArticolo().front()};
    return colonne;
}

// The base with the small cart placed under the header; `dopoControlli` runs when the checks
// passed, just before the save (another workstation acting at that moment).
class CDlgDocumentoProva : public CDlgDocumentoBase {
public:
    CDlgDocumentoProva(CDatabase* database, CDomainDocumento& documento)
        : CDlgDocumentoBase(8200, nullptr, database, documento) {}
    int AllocaCarrello() override {
        if (!m_bConCarrello)
            return 1;
        m_pCarrello = std::make_unique<test_cart::CCarrelloSoloDocumento>(nullptr, GetDatabase(),
                                                                          &m_Documento, colonnaCodice());
        return 1;
    }
    bool OnEventPreLoad() override {
        if (!CDlgDocumentoBase::OnEventPreLoad())
            return false;
        if (m_pCarrello) {
            // The base preload runs first because the layout used here has to exist already. The
            // cast holds only while that layout is a QVBoxLayout; index 1 puts the cart right
            // below the first item.
            m_pCarrello->Create(this);
            static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_pCarrello.get());
        }
        return true;
    }
    bool CheckFields() override {
        const bool ok = CDlgDocumentoBase::CheckFields();
        // The hook cannot change the outcome: it runs only after a passed check, and the result
        // computed before it is what the caller gets.
        if (ok && dopoControlli)
            dopoControlli();
        return ok;
    }
    std::function<void()> dopoControlli;
    bool m_bConCarrello = true;
};

constexpr long kFattura = 701;      // customer invoice, counter FT (shared with the credit note)
constexpr long kNotaCredito = 702;  // credit note, counter FT
constexpr long kOrdine = 703;       // order: states, mandatory
constexpr long kBanco = 704;        // counter sale, counter SC
constexpr long kLibera = 705;       // no counter
constexpr long kAcquisto = 706;     // supplier causal, no counter
constexpr long kVecchia = 707;      // not for new documents

class DocumentDialogBase : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The current year takes part in the year check and in its message, so the clock is held
        // at 15 June 2026; with the real date the expected texts would stop matching in another
        // year.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (11, 'Via Roma 9', 1)");
        // Agents follow the company through their site: Neri at site 10 is offered for company 1,
        // Gialli at site 20 for company 2, as the company change test expects.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'Gialli', 'Ada', 20)");
        sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (3, 'Aperto')");
        sql("INSERT INTO POSTAZIONE (ID) VALUES ('CASSA1')");
        sql("INSERT INTO POSTAZIONE (ID) VALUES ('CASSA2')");
        causale(kFattura, "FATTURA", "F_CLIENTE", "1");
        causale(kNotaCredito, "NOTA CREDITO", "F_CLIENTE", "1");
        causale(kOrdine, "ORDINE", "F_CLIENTE, F_STATO, F_STATO_OBBLIGATORIO", "1, 1, 1");
        causale(kBanco, "VENDITA BANCO", "F_VENDITA_BANCO", "1");
        causale(kLibera, "LIBERA", "", "");
        causale(kAcquisto, "ACQUISTO", "F_FORNITORE", "1");
        // Its name sorts ahead of ACQUISTO, so the default causal test would land on it if F_NUOVO
        // 0 did not keep it out of the choices for new documents.
        causale(kVecchia, "AAA VECCHIA", "F_NUOVO", "0");
        // NUMERO is the next number to give, not the last one given: with 5 here the first invoice
        // is number 5 and the counter then stands at 6.
        progressivo("FT", 2026, 5);
        progressivo("FT", 2027, 1);
        progressivo("SC", 2026, 4);
        // A counter reaches a causal only through these links, made per year. FATTURA and NOTA
        // CREDITO share FT in 2026, so a number used by one is taken for the other; ORDINE, LIBERA
        // and ACQUISTO get none here.
        legame("FT", kFattura, 2026);
        legame("FT", kNotaCredito, 2026);
        legame("FT", kFattura, 2027);
        legame("SC", kBanco, 2026);
    }
    void TearDown() override {
        // The dialog goes first, as it refers to the document in m_doc. The workstation and the
        // clock are shared by the whole program, so both are put back before the next test.
        m_dialog.reset();
        postazione({});
        CClock::Reset();
        DocumentProcessFixture::TearDown();
    }
    static void postazione(const QString& id) {
        CApplicationAdministrator::GetInstance()->GetUser()->SetIDPOSTAZIONE(id);
    }
    // A causal of module 5 for new documents (unless the flags say otherwise).
    void causale(long id, const char* descrizione, const char* flags, const char* values) {
        // Flags and values are spliced into the column and value lists, so they must match in
        // count and order. ORDINE gets its three flags, each 1, right after F_VISUALIZZA; for
        // LIBERA both strings are empty and no stray comma is added.
        const QString f = *flags ? QStringLiteral(", ") + flags : QString();
        const QString v = *values ? QStringLiteral(", ") + values : QString();
        // F_NUOVO is appended with 1 only when the flags don't name it; for kVecchia, which passes
        // F_NUOVO and 0, a second one would repeat the column in the INSERT.
        const bool nuovo = !QString::fromLatin1(flags).contains("F_NUOVO");
        sql(QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA%1%2) "
                           "VALUES (%3, '%4', '%4', 1%5%6)")
                .arg(f, nuovo ? QStringLiteral(", F_NUOVO") : QString())
                .arg(id)
                .arg(descrizione)
                .arg(v, nuovo ? QStringLiteral(", 1") : QString()));
        sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 5)").arg(id));
    }
    void progressivo(const QString& codice, int anno, long numero, const QString& serie = " ", long societa = 1) {
        db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES "
                        "(?, ?, ?, ?, 1, ?)",
                        {codice, qlonglong(numero), anno, serie, qlonglong(societa)});
    }
    void legame(const QString& codice, long causale, int anno, long societa = 1) {
        db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                        "ID_SOCIETA) VALUES (?, ?, ?, ?)",
                        {codice, anno, qlonglong(causale), qlonglong(societa)});
    }
    // A new document of company 1 dated 15/06/2026; causal 0: none yet.
    std::unique_ptr<CDomainDocumentoMagazzino> documento(long causal, CDatabase* database) {
        // The connection is a parameter so that a test can also build a document on a second one.
        // Series and number are left unset here: the dialog proposes them or the caller fills them
        // in.
        auto d = std::make_unique<CDomainDocumentoMagazzino>(database);
        if (causal > 0)
            d->SetCausale(causal);
        d->Set_ID_SOCIETA(kSocieta);
        d->Set_ID_SEDE_SOCIETA(kDeposito);
        d->Set_ID_DEPOSITO(kDeposito);
        d->Set_DATA_DOCUMENTO(COleDateTime(2026, 6, 15, 0, 0, 0));
        d->Set_DATA_MOVIMENTO(COleDateTime(2026, 6, 15, 0, 0, 0));
        return d;
    }
    // The document the next dialog edits (the dialog before it closed first).
    CDomainDocumentoMagazzino& nuovo(long causal = 0) {
        // The open dialog holds a reference to the document in m_doc, so it is destroyed before
        // the document is replaced. References got from an earlier nuovo, caricato or apri are
        // dead after this.
        m_dialog.reset();
        m_doc = documento(causal, &db());
        return *m_doc;
    }
    // The saved document `id` loaded again.
    CDomainDocumentoMagazzino& caricato(long id) {
        // The id arrives by value, so caricato(d.Get_ID()) works even though d itself is destroyed
        // here.
        m_dialog.reset();
        m_doc = std::make_unique<CDomainDocumentoMagazzino>(&db());
        m_doc->Set_ID(id);
        EXPECT_TRUE(m_doc->DB_Load());
        return *m_doc;
    }
    CDlgDocumentoProva& apri(CDomainDocumento& d, EDorvoWindowOperation operation = eOperationInsert) {
        m_dialog = std::make_unique<CDlgDocumentoProva>(&db(), d);
        m_dialog->SetOperation(operation);
        m_dialog->dopoControlli = m_dopoControlli;
        m_dialog->show();
        return *m_dialog;
    }
    static QStringList items(CExtComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->GetCount(); ++i) {
            QString text;
            box->GetLBText(i, text);
            out << text;
        }
        return out;
    }
    static QString selected(CExtComboBox* box) {
        QString text;
        if (box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), text);
        return text;
    }
    // The user choosing the item.
    static void choose(CExtComboBox* box, int index) {
        // Setting the index in code does not count as a user's choice for Qt, so activated is
        // emitted by hand; without it the dialog's reaction to the choice would not run.
        box->SetCurSel(index);
        emit box->activated(index);
    }
    static void chooseText(CExtComboBox* box, const QString& text) {
        const int index = items(box).indexOf(text);
        // ASSERT leaves only this helper: when the text is missing the failure is recorded,
        // nothing is chosen, and the calling test goes on.
        ASSERT_GE(index, 0) << text.toStdString();
        choose(box, index);
    }
    // The OK button pressed; true when the dialog closed.
    bool ok() {
        click(m_dialog.get(), IDOK);
        return !m_dialog->isVisible();
    }
    QString nextNumber(const char* code, int year = 2026) {
        // Gives an empty string when no such row exists. Company and series are not in the filter,
        // so it suits only a code that has one row in that year.
        return rows(QStringLiteral("SELECT NUMERO FROM PROGRESSIVO WHERE ID = '%1' AND ANNO = %2")
                        .arg(QString::fromLatin1(code))
                        .arg(year))
            .value(0);
    }
    QStringList documents() {
        // The brackets make a blank series visible, as in 705|[ ]|12|2026. Sorting by id gives the
        // tests a fixed order to compare with.
        return rows("SELECT ID_CAUSALE, '[' || SERIE || ']', NUMERO, ANNO FROM DOCUMENTO ORDER BY ID");
    }
    // A document saved outside the dialog with that number.
    long salvato(long causal, long numero, const QString& serie = " ", const QString& postazione = {},
                 const QDate& data = QDate(2026, 6, 15)) {
        auto saved = documento(causal, &db());
        auto& d = *saved;
        d.Set_SERIE(serie);
        d.Set_NUMERO(numero);
        d.Set_DATA_DOCUMENTO(COleDateTime(data.year(), data.month(), data.day(), 0, 0, 0));
        d.Set_DATA_MOVIMENTO(COleDateTime(data.year(), data.month(), data.day(), 0, 0, 0));
        if (!postazione.isEmpty())
            d.Set_POSTAZIONE(postazione);
        EXPECT_TRUE(d.DB_AddNew()) << m_boxes.LastText().toStdString();
        return d.Get_ID();
    }

    std::unique_ptr<CDomainDocumentoMagazzino> m_doc;
    std::unique_ptr<CDlgDocumentoProva> m_dialog;
    std::function<void()> m_dopoControlli;
};

} // namespace document_dialog_base_test

using namespace document_dialog_base_test;

// ---- series and number ------------------------------------------------------------------

// Without a counter the series is a blank and the number 0, which is never saved: the save says
// the causal has no counter (no question to say Yes to) until a number is typed.
TEST_F(DocumentDialogBase, WithoutACounterTheSeriesIsABlankAndNumberZeroIsRefused) {
    auto& dlg = apri(nuovo(kLibera));
    EXPECT_TRUE(items(dlg.m_comboSerie).isEmpty());
    EXPECT_EQ(dlg.m_editNumero->text(), "0");
    // With Yes lined up, a question in place of the refusal would be accepted, and the checks on
    // the open dialog and the empty table would fail.
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(ok());
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("La causale \"LIBERA\" non ha un progressivo"))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Requests().back().type & MB_YESNO, 0u);
    EXPECT_TRUE(documents().isEmpty());
    dlg.m_editNumero->setText("12");
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"705|[ ]|12|2026"}));
}

TEST_F(DocumentDialogBase, TheSeriesOfTheCausalCompanyAndYearGiveTheNumber) {
    progressivo("FA", 2026, 30, "A");
    progressivo("FB", 2026, 70, "B");
    // FX is linked to the causal too, but for 2025; a document of 2026 must not offer its series
    // X.
    progressivo("FX", 2025, 90, "X");
    legame("FA", kAcquisto, 2026);
    legame("FB", kAcquisto, 2026);
    legame("FX", kAcquisto, 2025);
    auto& d = nuovo(kAcquisto);
    auto& dlg = apri(d);
    EXPECT_EQ(items(dlg.m_comboSerie), QStringList({"A", "B"}));
    EXPECT_EQ(selected(dlg.m_comboSerie), "A");
    EXPECT_EQ(dlg.m_editNumero->text(), "30");
    // In insert a series change renumbers without asking.
    chooseText(dlg.m_comboSerie, "B");
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(dlg.m_editNumero->text(), "70");
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"706|[B]|70|2026"}));
    EXPECT_EQ(nextNumber("FB"), "71");

    // In modify the question decides; a series no longer offered is kept.
    sql("DELETE FROM PROGRESSIVO_CAUSALE WHERE ID_PROGRESSIVO = 'FB'");
    // FB has lost its link, so the causal alone would offer just A; B is in the list because the
    // loaded document carries it.
    auto& m = apri(caricato(d.Get_ID()), eOperationModify);
    EXPECT_EQ(items(m.m_comboSerie), QStringList({"A", "B"}));
    EXPECT_EQ(selected(m.m_comboSerie), "B");
    // No keeps number 70 although A was chosen. The second choice of A asks again, and Yes takes
    // 30, the next number of FA.
    m_boxes.Answer(IDNO);
    chooseText(m.m_comboSerie, "A");
    EXPECT_TRUE(m_boxes.LastText().contains("La serie del documento è stata modificata"));
    EXPECT_EQ(m.m_editNumero->text(), "70");
    m_boxes.Answer(IDYES);
    chooseText(m.m_comboSerie, "A");
    EXPECT_EQ(m.m_editNumero->text(), "30");
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"706|[A]|30|2026"}));
}

TEST_F(DocumentDialogBase, AnotherYearReloadsSeriesAndNumber) {
    // The proposed number shows which year's counter was read: 5 for 2026, 8 for 2027.
    sql("UPDATE PROGRESSIVO SET NUMERO = 8 WHERE ID = 'FT' AND ANNO = 2027");
    // The document date moves the movement date along.
    {
        auto& dlg = apri(nuovo(kFattura));
        EXPECT_EQ(dlg.m_editNumero->text(), "5");
        dlg.m_dateDocumento->setDate(QDate(2027, 1, 10));
        EXPECT_EQ(dlg.m_dateMovimento->date(), QDate(2027, 1, 10));
        EXPECT_EQ(dlg.m_editNumero->text(), "8");
        EXPECT_EQ(m_doc->Get_ANNO(), 2027);
    }
    // The movement date alone: the year a save stores is the movement's, so is the counter.
    {
        auto& dlg = apri(nuovo(kFattura));
        dlg.m_dateMovimento->setDate(QDate(2027, 1, 10));
        EXPECT_EQ(dlg.m_dateDocumento->date(), QDate(2026, 6, 15));
        EXPECT_EQ(dlg.m_editNumero->text(), "8");
        m_boxes.Answer(IDYES); // check 6: the years differ
        EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(documents(), QStringList({"701|[ ]|8|2027"}));
        EXPECT_EQ(nextNumber("FT", 2027), "9");
        // The 2026 counter is untouched even though the document date is still in 2026.
        EXPECT_EQ(nextNumber("FT", 2026), "5");
    }
}

// ---- defaults -----------------------------------------------------------------------------

TEST_F(DocumentDialogBase, TheDefaultCausalOfANewDocument) {
    // Partner 0 means none is set; 6 is a customer, 8 only a supplier. The supplier key counts
    // just for 8, and a key naming no causal, such as 999, falls through to ACQUISTO, the first of
    // the causals for new documents.
    const struct {
        const char* cliente;
        const char* fornitore;
        long partner;
        long causal;
    } cases[] = {
        {"702", "701", 0, kNotaCredito}, // the customer key
        {"702", "701", 6, kNotaCredito}, // a customer: still the customer key
        {"702", "701", 8, kFattura},     // a supplier only: the supplier key
        {"702", "999", 8, kAcquisto},    // no such causal: the first item for new documents
        {"", "", 8, kAcquisto},          // no keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.fornitore + " " + std::to_string(c.partner));
        setting("default/documento/cliente/causale", c.cliente);
        setting("default/documento/fornitore/causale", c.fornitore);
        auto& d = nuovo();
        // Set before the dialog opens, because the default causal is picked from the partner at
        // that point.
        if (c.partner > 0)
            d.Set_FORN_ID(c.partner);
        auto& dlg = apri(d);
        EXPECT_EQ(d.Get_CAUSALE().Get_ID(), c.causal);
        EXPECT_EQ(dlg.m_comboCausale->isEnabled(), true);
    }
}

TEST_F(DocumentDialogBase, TheOrderStateFollowsTheCausal) {
    // No such state: none.
    setting("default/documento/statoordine", "9");
    {
        // State 9 is not found, so both the dialog and the document hold -1. The combo is enabled
        // all the same, as that depends on the causal's F_STATO.
        auto& dlg = apri(nuovo(kOrdine));
        EXPECT_EQ(dlg.GetStatoOrdinePredefinito(), -1);
        EXPECT_EQ(m_doc->Get_ID_STATO_ORDINE(), -1);
        EXPECT_TRUE(dlg.m_comboStato->isEnabled());
    }
    setting("default/documento/statoordine", "3");
    auto& dlg = apri(nuovo(kOrdine));
    EXPECT_EQ(m_doc->Get_ID_STATO_ORDINE(), 3);
    EXPECT_EQ(selected(dlg.m_comboStato), "Aperto");
    EXPECT_TRUE(dlg.m_comboStato->isEnabled());
    EXPECT_TRUE(dlg.m_btnStatoSel->isEnabled());
    // LIBERA has no F_STATO: the combo is disabled and the id goes back to -1, so the state of the
    // former causal is not carried along. Returning to ORDINE proposes the default 3 again.
    chooseText(dlg.m_comboCausale, "LIBERA");
    EXPECT_FALSE(dlg.m_comboStato->isEnabled());
    EXPECT_EQ(m_doc->Get_ID_STATO_ORDINE(), -1);
    chooseText(dlg.m_comboCausale, "ORDINE");
    EXPECT_EQ(m_doc->Get_ID_STATO_ORDINE(), 3);
    dlg.m_editNumero->setText("1"); // no counter: the number typed
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_STATO_ORDINE FROM DOCUMENTO"), QStringList({"3"}));
}

TEST_F(DocumentDialogBase, ACompanyChangeRefillsSitesAgentAndNumber) {
    // The same counter code and year stands at 40 for company 2 against 5 for company 1, so the
    // number shown tells whose row was read.
    progressivo("FT", 2026, 40, " ", 2);
    legame("FT", kFattura, 2026, 2);
    auto& dlg = apri(nuovo(kFattura));
    EXPECT_EQ(dlg.m_comboSedeSocieta->GetCount(), 2);
    EXPECT_EQ(items(dlg.m_comboAgente), QStringList({"*** Nessun agente ***", "Neri Ugo"}));
    chooseText(dlg.m_comboSocieta, "Beta");
    EXPECT_EQ(m_doc->Get_ID_SOCIETA(), 2);
    EXPECT_EQ(m_doc->Get_ID_SEDE_SOCIETA(), 20);
    EXPECT_EQ(m_doc->Get_ID_DEPOSITO(), 20);
    EXPECT_EQ(items(dlg.m_comboAgente), QStringList({"*** Nessun agente ***", "Gialli Ada"}));
    EXPECT_EQ(dlg.m_editNumero->text(), "40");
    EXPECT_EQ(dlg.GetCarrello()->GetIdSocieta(), 2);
}

TEST_F(DocumentDialogBase, ACausalChangeWithLinesOffersToEmptyTheCart) {
    auto& d = nuovo(kFattura);
    // this-> is needed: the variable being declared is also called line and already hides the
    // fixture's function in its own initializer.
    auto line = this->line("P1", "1", "10");
    line.Set_NRIGA(1);
    d.Fwd_DETTAGLIO_Add(&line);
    auto& dlg = apri(d);
    EXPECT_FALSE(dlg.IsCarrelloEmpty());
    m_boxes.Answer(IDNO);
    chooseText(dlg.m_comboCausale, "NOTA CREDITO");
    EXPECT_TRUE(m_boxes.LastText().contains("La causale è cambiata")) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(dlg.IsCarrelloEmpty());
    m_boxes.Answer(IDYES);
    chooseText(dlg.m_comboCausale, "FATTURA");
    EXPECT_TRUE(dlg.IsCarrelloEmpty());
    // Emptying reaches the document's own lines, not just the cart's rows.
    EXPECT_EQ(d.Get_DETTAGLIO()->GetSize(), 0);
}

// ---- checks -------------------------------------------------------------------------------

TEST_F(DocumentDialogBase, TheChecksInTheirOrder) {
    // prepare acts on the document before the dialog opens, change on the open dialog. Each case
    // expects a piece of one message; focus is null where no combo is checked.
    const struct {
        const char* name;
        std::function<void(CDomainDocumentoMagazzino&)> prepare;
        std::function<void(CDlgDocumentoProva&)> change;
        const char* message;
        std::function<CExtComboBox*(CDlgDocumentoProva&)> focus;
    } cases[] = {
        {"company", [](auto&) {}, [](auto& dlg) { dlg.m_comboSocieta->SetCurSel(-1); }, "una società",
         [](auto& dlg) { return dlg.m_comboSocieta; }},
        {"site", [](auto& d) { d.Set_ID_SEDE_SOCIETA(999); },
         [](auto& dlg) { dlg.m_comboSedeSocieta->SetCurSel(-1); }, "la sede della società",
         [](auto& dlg) { return dlg.m_comboSedeSocieta; }},
        {"deposit", [](auto&) {}, [](auto& dlg) { dlg.m_comboDeposito->SetCurSel(-1); }, "il deposito",
         [](auto& dlg) { return dlg.m_comboDeposito; }},
        {"state", [](auto& d) { d.SetCausale(kOrdine); }, [](auto&) {}, "lo stato",
         [](auto& dlg) { return dlg.m_comboStato; }},
        {"number", [](auto&) {}, [](auto& dlg) { dlg.m_editNumero->setText("0"); }, "numero non valido",
         nullptr},
        {"years", [](auto&) {},
         [](auto& dlg) {
             // The document date goes first because it drags the movement date along. The other
             // way round both would end on 30/12/2025, and the message would name 2025 twice
             // instead of 2025, 2026 and 2026.
             dlg.m_dateDocumento->setDate(QDate(2025, 12, 30));
             dlg.m_dateMovimento->setDate(QDate(2026, 1, 2));
         },
         "L'anno del documento (2025), l'anno del movimento (2026) e l'anno corrente (2026)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        auto& d = nuovo(kFattura);
        // The state case also ends up with number 0, as ORDINE has no counter. The one message it
        // gets is about the state, so that check comes before the number check.
        c.prepare(d);
        auto& dlg = apri(d);
        c.change(dlg);
        EXPECT_FALSE(ok());
        ASSERT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromUtf8(c.message))) << m_boxes.LastText().toStdString();
        if (c.focus) {
            EXPECT_EQ(dlg.focusWidget(), c.focus(dlg));
            // For the other combos the refusal also drops the list; the company combo is exempt
            // from that expectation.
            if (c.focus(dlg) != dlg.m_comboSocieta) {
                EXPECT_TRUE(c.focus(dlg)->GetDroppedState());
            }
            // The list is closed again before the next case destroys the dialog.
            c.focus(dlg)->ShowDropDown(FALSE);
        }
        EXPECT_TRUE(documents().isEmpty());
    }
}

// ---- taken numbers ------------------------------------------------------------------------

TEST_F(DocumentDialogBase, ANumberTakenByACausalSharingTheCounterIsRefusedThenTheNextSaves) {
    auto& dlg = apri(nuovo(kFattura));
    EXPECT_EQ(dlg.m_editNumero->text(), "5");
    const long other = salvato(kNotaCredito, 5);
    (void)other;
    m_boxes.Clear();
    EXPECT_FALSE(ok());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nIl numero inserito (00005) per il documento è già presente.\n"
              "Il campo NUMERO verrà modificato con il prossimo disponibile.\n\n"
              "Ripetere l'operazione di registrazione/modifica cliccando di nuovo\n"
              "sul pulsante OK della maschera del documento.");
    // The refusal itself puts the next number in the field, so a second OK is all that is needed;
    // the counter ends at 7 once 6 is saved.
    EXPECT_EQ(dlg.m_editNumero->text(), "6");
    EXPECT_EQ(documents(), QStringList({"702|[ ]|5|2026"}));
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"702|[ ]|5|2026", "701|[ ]|6|2026"}));
    EXPECT_EQ(nextNumber("FT"), "7");
}

TEST_F(DocumentDialogBase, WhatCountsAsATakenNumber) {
    // For a counter sale a number is taken only by a document of the same day and workstation.
    // FATTURA is tried with a quote in the series, which could break a query that joins the series
    // in as plain text.
    const struct {
        const char* name;
        long causal;
        const char* serie;
        const char* postazione;
        QDate data;
        bool taken;
    } cases[] = {
        {"counter sale, same day and workstation", kBanco, " ", "CASSA1", QDate(2026, 6, 15), true},
        {"counter sale, another workstation", kBanco, " ", "CASSA2", QDate(2026, 6, 15), false},
        {"counter sale, another day", kBanco, " ", "CASSA1", QDate(2026, 6, 14), false},
        {"a series with a quote", kFattura, "B'", "", QDate(2026, 6, 15), true},
    };
    progressivo("FQ", 2026, 3, "B'");
    legame("FQ", kFattura, 2026);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no documents, so the final count is exactly 1 when the save is
        // refused and 2 when it goes through.
        sql("DELETE FROM DOCUMENTO");
        const QString serie = QString::fromLatin1(c.serie);
        const long numero = c.causal == kBanco ? 4 : 3;
        salvato(c.causal, numero, serie, QString::fromLatin1(c.postazione), c.data);
        auto& d = nuovo(c.causal);
        d.Set_SERIE(serie);
        postazione("CASSA1");
        auto& dlg = apri(d);
        if (c.causal == kFattura)
            chooseText(dlg.m_comboSerie, serie);
        // Typed after the series choice, which renumbers and would overwrite it. Typing also
        // forces the clash whatever number the dialog proposes.
        dlg.m_editNumero->setText(QString::number(numero));
        m_boxes.Clear();
        EXPECT_EQ(ok(), !c.taken) << m_boxes.LastText().toStdString();
        EXPECT_EQ(m_boxes.LastText().contains("è già presente"), c.taken) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO"), QStringList({c.taken ? "1" : "2"}));
    }
}

TEST_F(DocumentDialogBase, ModifyNeverCountsTheDocumentItself) {
    const long id = salvato(kFattura, 5);
    // The document holds number 5 itself; the search for a taken number has to leave it out, or it
    // could not be saved again unchanged.
    auto& dlg = apri(caricato(id), eOperationModify);
    EXPECT_EQ(dlg.m_editNumero->text(), "5");
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"701|[ ]|5|2026"}));
    // A view saves nothing, even with another number typed.
    auto& view = apri(caricato(id), eOperationView);
    view.m_editNumero->setText("77");
    EXPECT_TRUE(ok());
    EXPECT_EQ(documents(), QStringList({"701|[ ]|5|2026"}));
}

TEST_F(DocumentDialogBase, AnotherConnectionTakingTheNumberDuringTheSaveGetsTheSameAnswer) {
    CDatabase other;
    other.Open(params());
    // Runs between the passed checks and the save, so the check for taken numbers has already
    // found 5 free; only the save can notice the clash.
    m_dopoControlli = [&] {
        auto d = documento(kNotaCredito, &other);
        d->Set_NUMERO(5);
        EXPECT_TRUE(d->DB_AddNew());
        // Clears only the fixture's function. The one running is the copy apri gave to the dialog,
        // so it is not destroyed while it executes.
        m_dopoControlli = nullptr;
    };
    auto& dlg = apri(nuovo(kFattura));
    EXPECT_EQ(dlg.m_editNumero->text(), "5");
    m_boxes.Clear();
    EXPECT_FALSE(ok());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("Il numero inserito (00005) per il documento è già presente"))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(dlg.m_editNumero->text(), "6");
    EXPECT_EQ(documents(), QStringList({"702|[ ]|5|2026"}));
    // The dialog's copy has to be cleared too, or the second OK would try to save number 5 from
    // the other connection again.
    dlg.dopoControlli = nullptr;
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(documents(), QStringList({"702|[ ]|5|2026", "701|[ ]|6|2026"}));
    other.Close();
}

TEST_F(DocumentDialogBase, AFailingSaveLeavesTheDatabaseAsItWas) {
    auto& d = nuovo(kFattura);
    // The line is refused after the header was written and the counter moved.
    auto line = this->line("P1", "1", "10");
    line.Set_NOTE(QString(1200, u'x'));
    line.Set_NRIGA(1);
    d.Fwd_DETTAGLIO_Add(&line);
    auto& dlg = apri(d);
    EXPECT_FALSE(ok());
    EXPECT_GE(m_boxes.Count(), 1);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(documents().isEmpty());
    // The counter is back at 5 and the field still shows 5: header, lines and counter are undone
    // together, so no number is lost.
    EXPECT_EQ(nextNumber("FT"), "5");
    EXPECT_EQ(dlg.m_editNumero->text(), "5");
}

TEST_F(DocumentDialogBase, TheCausalAndStateListsChooseForTheCombos) {
    sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (4, 'Chiuso')");
    auto& dlg = apri(nuovo(kLibera));
    // The causal list of the module: the choice goes through the causal change.
    whenShown<CDlgListaCausale>([](CDlgListaCausale* list) {
        // The name is looked up in the first two columns, so the test doesn't depend on which of
        // them holds it.
        CDorvoListCtrl& rows = list->List();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 0) == "ORDINE" || rows.GetItemText(row, 1) == "ORDINE")
                rows.SelectItem(row, true);
        click(list, IDOK);
    });
    // The checks below rely on the list being closed when click() returns, so the lambda that
    // answers it has to be armed beforehand.
    dlg.m_btnCausaleSel->click();
    EXPECT_EQ(m_doc->Get_CAUSALE().Get_ID(), kOrdine);
    EXPECT_EQ(selected(dlg.m_comboCausale), "ORDINE");
    EXPECT_TRUE(dlg.m_btnStatoSel->isEnabled());
    // The state list.
    whenShown<CDlgListaStatoOrdine>([](CDlgListaStatoOrdine* list) {
        CDorvoListCtrl& rows = list->List();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 0) == "Chiuso" || rows.GetItemText(row, 1) == "Chiuso")
                rows.SelectItem(row, true);
        click(list, IDOK);
    });
    dlg.m_btnStatoSel->click();
    EXPECT_EQ(selected(dlg.m_comboStato), "Chiuso");
    EXPECT_EQ(m_doc->Get_ID_STATO_ORDINE(), 4);
}
