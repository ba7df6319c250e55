// The table-bound combo boxes of the master data over a small fixture: the items each one
// lists (texts, keys, order, filters), the null elements, the key kept over reloads and the
// load errors, on real combo boxes bound by data exchange.
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CBeanComboAreaContatto.h"
#include "partners/partners/CBeanComboBancaAgenzia.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboConto.h"
#include "partners/partners/CBeanComboCustomerDisplay.h"
#include "partners/partners/CBeanComboFormulaPagamento.h"
#include "partners/partners/CBeanComboPortaStampanteFiscale.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/CBeanComboProvincia.h"
#include "partners/partners/CBeanComboRegione.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboStampanteFiscale.h"
#include "partners/partners/CBeanComboStampanteWindows.h"
#include "partners/partners/CBeanComboStatoContatto.h"
#include "partners/partners/CBeanComboTipoContatto.h"
#include "partners/partners/CBeanComboTipoConto.h"
#include "partners/partners/CBeanComboTipoPagamento.h"
#include "partners/partners/CBeanComboTipoSoggetto.h"
#include "partners/partners/CBeanComboTipoStampaBanco.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "prodb/CPasswordHash.h"
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Regions and provinces (one with a quote), two companies with sites in a postal zone, their
// collaborators, accounts of every owner and kind, a bank with two branches, the small code
// tables inserted out of order, two workstations.
class CombosFixture : public ::testing::Test {
protected:
    // Runs once before the first test, so all tests share one database. A row that a test adds
    // stays visible to the tests after it, so such a row must not change the lists they expect.
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        CDatabase& db = s_db->db();
        // Tables that refer to others are emptied first: a postal zone names its province and a
        // province its region. With the order reversed, foreign keys between them would refuse the
        // deletes.
        for (const char* table : {"CF_COMUNE", "ZONA_POSTALE", "PROVINCIA", "REGIONE"})
            db.ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(table));
        // Parents stand before the rows that refer to them, for example region, province, zone,
        // site, then collaborator. Where a list is expected sorted by text, the keys run against
        // the alphabet (Veneto is 1, Abruzzo is 2), so a list in key order would fail. Account 30
        // has an empty account number, which is why its expected text is "Cassa " with a trailing
        // space. The payment kinds use UPDATE OR INSERT so that the fixture's texts win whether or
        // not those IDs already exist.
        const char* rows[] = {
            "INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Veneto')",
            "INSERT INTO REGIONE (ID, NOME) VALUES (2, 'Abruzzo')",
            "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (10, 'Verona', 'VR', 1)",
            "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (11, 'Padova', 'PD', 1)",
            "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (12, 'L''Aquila', 'AQ', 2)",
            "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (100, 'Verona', '37100', 10)",
            "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (901, 'Sede legale')",
            "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (902, 'Magazzino')",
            "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (903, 'Negozio')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
            "VALUES (20, 'Via Roma 1', 100, 903, 1, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
            "VALUES (21, 'Via Po 2', 100, 902, 1, 0)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
            "VALUES (22, 'Via Adige 3', 100, 901, 1, 0)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
            "VALUES (23, 'Corso Italia 4', 100, 901, 2, 1)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 20)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'Bianchi', 'Eva', 21)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (52, 'Bianchi', 'Anna', 20)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (53, 'Verdi', 'Ada', 23)",
            "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (40, '01000', 'Banca Uno')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (41, 40, 'Est', '22222')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (42, 40, 'Centro', '11111')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (30, 'Cassa', 1, "
            "0, '')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (31, 'Banca A', "
            "1, 1, "
            "'000123')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (32, 'Fondo', "
            "NULL, 0, "
            "'F1')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (33, 'Banca B', "
            "NULL, 1, "
            "'B2')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (34, 'Altra', 2, "
            "1, "
            "'A3')",
            "INSERT INTO AREA_CONTATTO (ID, NOME) VALUES (1, 'Vendite')",
            "INSERT INTO AREA_CONTATTO (ID, NOME) VALUES (2, 'Acquisti')",
            "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (1, 'Chiuso')",
            "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (2, 'Aperto')",
            "INSERT INTO TIPO_CONTATTO (ID, NOME) VALUES (1, 'Visita')",
            "INSERT INTO TIPO_CONTATTO (ID, NOME) VALUES (2, 'Telefonata')",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Rimessa diretta')",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bonifico 30 gg')",
            "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)",
            "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bancomat') MATCHING (ID)",
            "INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('Cassa 2', 'k2')",
            "INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('Cassa 1', 'k1')",
        };
        // The array order is the execution order, so a new row must go below the rows it refers
        // to.
        for (const char* sql : rows)
            db.ExecuteSQL(sql);
    }
    // Releases the database when the suite ends instead of leaving it to the destruction of static
    // objects at program exit.
    static void TearDownTestSuite() { s_db.reset(); }
    // The printer names are static state of the class and would leak into the next test. The reset
    // sits here because TearDown also runs after a fatal assertion has left the test body early.
    void TearDown() override { CBeanComboStampanteWindows::SetPrinterNamesForTesting(std::nullopt); }

    // Binds the combo to a new box of the window (as a dialog's first exchange does).
    CExtComboBox* Bind(CBeanCombo& combo) {
        // The window is passed as parent and nothing here deletes the box. The window belongs to
        // the fixture, so a box outlives the combo bound to it, which is a local of the test.
        auto* box = new CExtComboBox(&m_window);
        // EXPECT is used because the fatal ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(CDataExchange::Run(&m_window, false,
                                       [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, combo); }));
        return box;
    }
    // "text=key" of every item of a bound combo.
    static QStringList Items(const CBeanCombo& combo) {
        // Reads the box itself, not the combo's source, so the result shows the real row order and
        // includes a null element. The combo must already be bound.
        QStringList items;
        const CExtComboBox* box = combo.GetComboBox();
        for (int i = 0; i < box->GetCount(); ++i) {
            QString text;
            box->GetLBText(i, text);
            QString key;
            // Combos with text keys are recognised by their type and asked for the key of the row.
            // The others keep a number in the item data. The cast to a signed 32-bit value makes a
            // key of -1 print as "-1", whatever the width or sign of the item data type.
            if (const auto* codes = dynamic_cast<const CBeanComboStringData*>(&combo))
                codes->GetItemKey(i, key);
            else
                key = QString::number(static_cast<int32_t>(box->GetItemData(i)));
            items << text + QLatin1Char('=') + key;
        }
        return items;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with a window
    // without boxes.
    QWidget m_window;
    // Static because the suite-level functions have no fixture object. Being inline, it needs no
    // separate definition outside the class.
    inline static std::unique_ptr<CTestDatabase> s_db;
};

// Returns a factory instead of a combo, so a table can name the type and its filters while
// construction waits until the case runs. The class must be constructible from a database pointer,
// so combos with a fixed list take one here too. The optional set-up is copied into the lambda and
// runs before the combo is handed out, hence before binding and loading.
template <class TCombo>
std::function<std::unique_ptr<CBeanCombo>(CDatabase*)> MakeCombo(std::function<void(TCombo&)> setUp = {}) {
    return [setUp](CDatabase* db) {
        auto combo = std::make_unique<TCombo>(db);
        // Calling an empty std::function throws, so cases without filters skip this step.
        if (setUp)
            setUp(*combo);
        return combo;
    };
}

} // namespace

TEST_F(CombosFixture, EachComboListsItsRowsFilteredAndSorted) {
    // The names are deliberately not in alphabetical order: the expected list keeps "Ufficio"
    // before "Banco PDF", which shows that printers are listed as given and not sorted.
    CBeanComboStampanteWindows::SetPrinterNamesForTesting(QStringList{"Ufficio", "Banco PDF"});
    // One row per combo and filter setting. The comparison covers text, key and position together,
    // so a change in sorting fails just like a missing row. Without a filter the accounts are
    // expected with those of no company first (33, 32), then company 1 (31, 30), then company 2
    // (34), each group by description. "Altra" therefore comes last although it is first in the
    // alphabet.
    const struct {
        // Printed with a failure through SCOPED_TRACE, since all cases share the same assertion.
        const char* name;
        std::function<std::unique_ptr<CBeanCombo>(CDatabase*)> make;
        QStringList items;
    } cases[] = {
        {"regioni", MakeCombo<CBeanComboRegione>(), {"Abruzzo=2", "Veneto=1"}},
        {"province", MakeCombo<CBeanComboProvincia>(), {"L'Aquila=12", "Padova=11", "Verona=10"}},
        {"province, regione 0",
         MakeCombo<CBeanComboProvincia>([](auto& c) { c.SetIdRegione(0); }),
         {"L'Aquila=12", "Padova=11", "Verona=10"}},
        {"province del Veneto",
         MakeCombo<CBeanComboProvincia>([](auto& c) { c.SetIdRegione(1); }),
         {"Padova=11", "Verona=10"}},
        {"societa", MakeCombo<CBeanComboSocieta>(), {"Alfa=2", "Zeta=1"}},
        {"sedi",
         MakeCombo<CBeanComboSedeSocieta>([](auto& c) { c.SetSocieta(1); }),
         {"Magazzino, Via Po 2 Verona (VR)=21", "Negozio, Via Roma 1 Verona (VR)=20",
          "Sede legale, Via Adige 3 Verona (VR)=22"}},
        {"sedi, fatturazione prima",
         MakeCombo<CBeanComboSedeSocieta>([](auto& c) {
             c.SetSocieta(1);
             // Without this flag the sites follow the name of their kind: Magazzino, Negozio, Sede
             // legale. With it site 20, the one of company 1 with SEDEFATTURAZIONE set, moves to
             // the front and the other two keep their order.
             c.SetFatturazione(true);
         }),
         {"Negozio, Via Roma 1 Verona (VR)=20", "Magazzino, Via Po 2 Verona (VR)=21",
          "Sede legale, Via Adige 3 Verona (VR)=22"}},
        {"sedi senza societa", MakeCombo<CBeanComboSedeSocieta>(), {}},
        {"collaboratori della societa",
         MakeCombo<CBeanComboCollaboratore>([](auto& c) { c.SetSocieta(1); }),
         {"Bianchi Anna=52", "Bianchi Eva=51", "Rossi Ugo=50"}},
        // The site replaces the company: site 23 belongs to company 2.
        {"collaboratori della sede",
         MakeCombo<CBeanComboCollaboratore>([](auto& c) {
             c.SetSocieta(1);
             // Joining both filters would give an empty list, because company 1 has no site 23.
             // The expected collaborator 53 therefore proves that the site is applied alone.
             c.SetSedeSocieta(23);
         }),
         {"Verdi Ada=53"}},
        {"collaboratori, sede 0",
         MakeCombo<CBeanComboCollaboratore>([](auto& c) {
             c.SetSocieta(2);
             // Zero means no site filter, so company 2 still decides and its collaborator 53 is
             // listed. Taken as a real key, 0 would match no row and the list would be empty.
             c.SetSedeSocieta(0);
         }),
         {"Verdi Ada=53"}},
        {"collaboratori senza societa", MakeCombo<CBeanComboCollaboratore>(), {}},
        {"conti",
         MakeCombo<CBeanComboConto>(),
         {"Banca B B2=33", "Fondo F1=32", "Banca A 000123=31", "Cassa =30", "Altra A3=34"}},
        {"conti correnti",
         MakeCombo<CBeanComboConto>([](auto& c) { c.SetTipoConto(1); }),
         {"Banca B B2=33", "Banca A 000123=31", "Altra A3=34"}},
        {"conti della societa",
         MakeCombo<CBeanComboConto>([](auto& c) { c.SetIDSocieta(1); }),
         {"Banca A 000123=31", "Cassa =30"}},
        {"conti senza intestatario",
         MakeCombo<CBeanComboConto>([](auto& c) { c.SetAltriIntestatari(true); }),
         {"Banca B B2=33", "Fondo F1=32"}},
        {"conti della societa e senza intestatario",
         MakeCombo<CBeanComboConto>([](auto& c) {
             c.SetIDSocieta(1);
             // Together the two settings widen the list instead of narrowing it: accounts 31 and
             // 30 of company 1 plus 33 and 32 without a company. Account 34 stays out because it
             // belongs to company 2.
             c.SetAltriIntestatari(true);
         }),
         {"Banca B B2=33", "Fondo F1=32", "Banca A 000123=31", "Cassa =30"}},
        // The kind applies to the accounts without company too ("Fondo" is generic).
        {"conti correnti della societa e senza intestatario",
         MakeCombo<CBeanComboConto>([](auto& c) {
             c.SetIDSocieta(1);
             c.SetAltriIntestatari(true);
             // Kind 1 removes accounts 30 and 32, whose F_TIPO is 0, from the four that the two
             // settings above allow.
             c.SetTipoConto(1);
             // Leaves the account number out of the text: "Banca B" instead of "Banca B B2".
             c.SetDescrizioneEstesa(false);
         }),
         {"Banca B=33", "Banca A=31"}},
        {"agenzie",
         MakeCombo<CBeanComboBancaAgenzia>(),
         {"Banca Uno - 01000 11111 - Centro =42", "Banca Uno - 01000 22222 - Est =41"}},
        {"aree", MakeCombo<CBeanComboAreaContatto>(), {"Acquisti=2", "Vendite=1"}},
        {"stati", MakeCombo<CBeanComboStatoContatto>(), {"Aperto=2", "Chiuso=1"}},
        {"tipi contatto", MakeCombo<CBeanComboTipoContatto>(), {"Telefonata=2", "Visita=1"}},
        {"formule", MakeCombo<CBeanComboFormulaPagamento>(), {"Bonifico 30 gg=2", "Rimessa diretta=1"}},
        {"tipi pagamento", MakeCombo<CBeanComboTipoPagamento>(), {"Bancomat=2", "Contanti=1"}},
        {"postazioni", MakeCombo<CBeanComboPostazione>(), {"Cassa 1=Cassa 1", "Cassa 2=Cassa 2"}},
        {"stampanti", MakeCombo<CBeanComboStampanteWindows>(), {"Ufficio=Ufficio", "Banco PDF=Banco PDF"}},
        {"display", MakeCombo<CBeanComboCustomerDisplay>(), {"VFD P07303=0"}},
        {"porte",
         MakeCombo<CBeanComboPortaStampanteFiscale>(),
         {"COM1=1", "COM2=2", "COM3=3", "COM4=4", "COM5=5", "COM6=6", "COM7=7", "COM8=8", "COM9=9",
          "COM10=10", "COM11=11", "COM12=12", "FILE=0"}},
        {"tipi conto", MakeCombo<CBeanComboTipoConto>(), {"Conto generico=0", "Conto corrente bancario=1"}},
        {"tipi soggetto",
         MakeCombo<CBeanComboTipoSoggetto>(),
         {"*** Tutti ***=-1", "Solo soggetti=0", "Solo clienti=1", "Solo fornitori=2",
          "Solo clienti/fornitori=3"}},
        {"stampa banco",
         MakeCombo<CBeanComboTipoStampaBanco>(),
         {"Nessuna stampa predefinita=-1", "Non stampare=0", "Scontrino=1", "Ricevuta=2",
          "Stampa Windows=3"}},
    };
    // Counts the message boxes raised while the cases run. It must exist before the first load, so
    // that a failing query shows up in the count checked at the end.
    CMessageBoxResponder responder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new combo for each case, so no filter or key carries over from the case before.
        std::unique_ptr<CBeanCombo> combo = c.make(&s_db->db());
        Bind(*combo);
        // Loading comes after binding because the rows are then read back from the bound box.
        combo->Carica();
        EXPECT_EQ(Items(*combo), c.items);
    }
    // A load error would show a message box, and a case that expects an empty list could otherwise
    // pass because of one.
    EXPECT_EQ(responder.Count(), 0);
}

// The fixture does not insert these models; they come with the test database. The test therefore
// checks two known entries, the total and the order instead of a full list, and stays valid when
// models are added.
TEST_F(CombosFixture, FiscalPrinterModelsAreListedByDescriptionWithTheirKeys) {
    CBeanComboStampanteFiscale models(&s_db->db());
    Bind(models);
    models.Carica();
    const QStringList items = Items(models);
    EXPECT_TRUE(items.contains("RCH Onda=rchonda"));
    EXPECT_TRUE(items.contains("Nessun misuratore (prova)=dummy"));
    // The expected size comes from the table itself, so the combo must list every row without a
    // filter.
    CODBCRecordset count(&s_db->db());
    count.Open("SELECT COUNT(*) FROM STAMPANTE_FISCALE", CRecordset::forwardOnly, CRecordset::readOnly);
    ASSERT_EQ(items.size(), count.GetString(0).toInt());
    // Starts at 1 because each item is compared with the one before it. The part before the first
    // "=" is the description, so models with equal descriptions may come in either key order.
    // Comparing Latin-1 bytes makes the check independent of the locale, with capitals before
    // small letters.
    for (int i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1].section('=', 0, 0).toLatin1(), items[i].section('=', 0, 0).toLatin1()) << i;
}

// The null elements the windows add come first and stand for "none": -1, or an empty key.
TEST_F(CombosFixture, NullElementsComeFirstAndStandForNone) {
    CBeanComboPortaStampanteFiscale ports;
    // The null element is registered before the box is bound and the rows are loaded; the load
    // then puts it in row 0.
    ports.AggiungiElementoNull(true, "** NO **", -1);
    CExtComboBox* portBox = Bind(ports);
    ports.Carica();
    // The null element, COM1 to COM12 and FILE: 1 + 12 + 1 = 14.
    ASSERT_EQ(portBox->GetCount(), 14);
    EXPECT_EQ(Items(ports).first(), "** NO **=-1");
    // Zero is a real key here, that of FILE, so "none" has to be -1. A check that took 0 for null
    // would lose this choice.
    ports.SetID(0);
    ports.Seleziona();
    EXPECT_EQ(ports.GetSelLBText(), "FILE");
    // Clearing resets the key to null and also moves the selection to the null element in row 0.
    ports.Cancella();
    EXPECT_EQ(portBox->GetCurSel(), 0);
    EXPECT_TRUE(ports.IsNullID());

    CBeanComboStampanteFiscale models(&s_db->db());
    models.AggiungiElementoNull(true, "** Nessun misuratore **", "");
    CExtComboBox* modelBox = Bind(models);
    models.Carica();
    EXPECT_EQ(Items(models).first(), "** Nessun misuratore **=");
    // Seleziona carries the key to the box, and Memorizza below carries the selected row back to
    // the key. Setting one side without the matching call leaves the other as it was.
    models.SetID("rchonda");
    models.Seleziona();
    EXPECT_EQ(models.GetSelLBText(), "RCH Onda");
    modelBox->SetCurSel(0);
    models.Memorizza();
    EXPECT_EQ(models.GetID(), "");

    // The branch codes follow the stored key, not the live selection; none for the null element.
    CBeanComboBancaAgenzia branches(&s_db->db());
    branches.AggiungiElementoNull(true, "*** Nessuna agenzia ***", -1);
    CExtComboBox* branchBox = Bind(branches);
    branches.Carica();
    // Row 0 is the null element, row 1 is Centro (42) and row 2 is Est (41), since the branches
    // are listed by their codes.
    branchBox->SetCurSel(2);
    // Nothing has been stored yet, so the code is empty although a branch is selected in the box.
    EXPECT_EQ(branches.GetCAB(), "");
    branches.Memorizza();
    EXPECT_EQ(branches.GetID(), 41);
    EXPECT_EQ(branches.GetABI(), "01000");
    EXPECT_EQ(branches.GetCAB(), "22222");
    branchBox->SetCurSel(0);
    // The box is already on the null element, but the stored key is still 41 and so is the code
    // that follows it.
    EXPECT_EQ(branches.GetCAB(), "22222");
    branches.Memorizza();
    EXPECT_EQ(branches.GetABI(), "");
    EXPECT_EQ(branches.GetCAB(), "");
    // A key that is not among the branches gives an empty code, like the null element.
    branches.SetID(99);
    EXPECT_EQ(branches.GetCAB(), "");
}

TEST_F(CombosFixture, TheKeyOutlivesReloadsAndFilterChanges) {
    CBeanComboProvincia provinces(&s_db->db());
    CExtComboBox* box = Bind(provinces);
    // The key may be set before there are any rows; it is matched when Seleziona runs after the
    // load.
    provinces.SetID(11);
    provinces.Carica();
    provinces.Seleziona();
    EXPECT_EQ(provinces.GetSelLBText(), "Padova");
    provinces.SetIdRegione(2);
    provinces.Carica();
    // Region 2 lists L'Aquila alone, so key 11 has no row and -1 is returned. The key itself is
    // left untouched, which lets Padova come back once the filter allows it again.
    EXPECT_EQ(provinces.Seleziona(), -1);
    EXPECT_EQ(provinces.GetID(), 11);
    provinces.SetIdRegione(1);
    provinces.Carica();
    provinces.Seleziona();
    EXPECT_EQ(provinces.GetSelLBText(), "Padova");
    // Padova and Verona: the third load has replaced the earlier rows instead of adding to them.
    EXPECT_EQ(box->GetCount(), 2);

    // A key chosen and stored survives reloads; the list is not doubled by them.
    CBeanComboStampanteWindows::SetPrinterNamesForTesting(QStringList{"Laser", "Termica"});
    CBeanComboStampanteWindows printers;
    printers.AggiungiElementoNull(true, "** Nessuna stampante **", "");
    CExtComboBox* printerBox = Bind(printers);
    printers.Carica();
    // Row 2 is "Termica", after the null element and "Laser".
    printerBox->SetCurSel(2);
    printers.Memorizza();
    // With the first one this makes six loads. If each appended its two printers, the box would
    // hold 1 + 6 x 2 = 13 rows instead of 3.
    for (int i = 0; i < 5; ++i) {
        printers.Carica();
        printers.Seleziona();
    }
    EXPECT_EQ(printerBox->GetCount(), 3);
    EXPECT_EQ(printers.GetID(), "Termica");
    EXPECT_EQ(printers.GetSelLBText(), "Termica");
    // A printer that is gone: no selection, the key stays until the window stores again.
    CBeanComboStampanteWindows::SetPrinterNamesForTesting(QStringList{"Laser"});
    printers.Carica();
    EXPECT_EQ(printers.Seleziona(), -1);
    EXPECT_EQ(printers.GetID(), "Termica");
    // Storing with no row selected writes the null key, so the missing printer is forgotten here
    // and not at the reload.
    printers.Memorizza();
    EXPECT_EQ(printers.GetID(), "");

    // The counter-print combo shows nothing before a value is given; no choice stores -1.
    CBeanComboTipoStampaBanco prints;
    CExtComboBox* printsBox = Bind(prints);
    prints.Carica();
    prints.Seleziona();
    EXPECT_EQ(printsBox->GetCurSel(), -1);
    prints.Memorizza();
    EXPECT_EQ(prints.GetID(), -1);
}

TEST_F(CombosFixture, ACompanyComboStartsOnTheUsersCompany) {
    CDatabase& db = s_db->db();
    // The user points to collaborator 53, who works at site 23, which belongs to company 2. That
    // chain is where the expected "Alfa" comes from. The password hash is passed as a parameter of
    // the statement.
    db.ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                  "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'verdi', ?, 'COL', 'A', 53)",
                  {CPasswordHash::Make("Verdi.1", 1000)});
    // The user object belongs to the application singleton, so a login outlasts the test. The
    // failed login at the end also leaves no user behind for the tests that follow.
    CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    ASSERT_TRUE(user->CheckAuthentication(&db, "verdi", "Verdi.1"));
    CBeanComboSocieta companies(&db);
    Bind(companies);
    companies.Carica();
    // The test never sets a key, so the selected row can come from the logged-in user alone.
    companies.Seleziona();
    EXPECT_EQ(companies.GetSelLBText(), "Alfa");
    EXPECT_EQ(companies.GetID(), 2);
    // A failed login forgets the user: a new combo holds no company.
    EXPECT_FALSE(user->CheckAuthentication(&db, "verdi", "sbagliata"));
    // The combo is neither bound nor loaded, so its key is the one it got on construction.
    EXPECT_EQ(CBeanComboSocieta(&db).GetID(), -1);
}

// A load that fails shows the error and keeps what was added (the null element); the model
// combo shows the engine's text in an exclamation box.
TEST_F(CombosFixture, ALoadErrorIsShownAndTheComboGoesOn) {
    // Never opened, so a query on it fails without any damage to the shared database.
    CDatabase closed;
    CMessageBoxResponder responder;
    CBeanComboRegione regions(&closed);
    regions.AggiungiElementoNull(true, "*** Tutte le regioni ***", -1);
    Bind(regions);
    regions.Carica();
    EXPECT_EQ(Items(regions), QStringList{"*** Tutte le regioni ***=-1"});
    // One box for one failed load; the count keeps growing, so the second load below is expected
    // to bring it to 2.
    ASSERT_EQ(responder.Count(), 1);

    CBeanComboStampanteFiscale models(&closed);
    Bind(models);
    models.Carica();
    EXPECT_EQ(Items(models), QStringList{});
    ASSERT_EQ(responder.Count(), 2);
    // The type also holds the bits for the buttons; the mask leaves the icon bits for the
    // comparison.
    EXPECT_EQ(responder.Requests().last().type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(responder.LastText(), "La connessione al database non è aperta.");
}
