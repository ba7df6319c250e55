// The warehouse's table-bound combo boxes on real boxes bound by data exchange: the items each
// one lists for its settings (module membership, parents, quotes in codes), the VAT rate
// column and its reading back, the units of an article and their coefficients.
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/combos/CBeanComboStatoOrdine.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include "warehouse/combos/CBeanComboTipoRigaDocumento.h"
#include "warehouse/combos/CBeanComboTipoScadenzario.h"
#include "warehouse/combos/CBeanComboUnitaMisura.h"
#include "warehouse/combos/CChildComboSelectAttivoPassivo.h"

#include "RefTableFixture.h"
#include "controls/CDorvoComboBox.h"
#include "controls/CExtComboBox.h"
#include "dblib/Decimal.h"
#include "platform/widgets/CDataExchange.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace {

// Each test changes tables by SQL, builds a combo with its settings and loads it, then compares
// the box's items with the expected list as "text=key" strings. Load does the usual chain: bind to
// a new box, read the table, read the items back. Tests that need the box itself or a second
// reading call Bind and Carica on their own. Rows and settings must be in place before the load,
// and a combo must be bound before its items are read, since Items goes through the bound box. The
// boxes belong to one window that lives as long as the test.
class WarehouseCombos : public RefTableFixture {
protected:
    // Binds the combo to a new box of the window, as a dialog's first exchange does.
    template <class TBox = CExtComboBox> TBox* Bind(CBeanCombo& combo) {
        // The window is the box's Qt parent and deletes it, so the returned pointer must not be
        // deleted and stays valid for the whole test.
        auto* box = new TBox(&m_window);
        // A fatal ASSERT cannot be used here because it needs a function returning void, so a
        // failed exchange is reported and the test goes on.
        EXPECT_TRUE(CDataExchange::Run(&m_window, false,
                                       [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, combo); }));
        return box;
    }
    // "text=key" of every item.
    static QStringList Items(const CBeanCombo& combo) {
        QStringList items;
        const CExtComboBox* box = combo.GetComboBox();
        for (int i = 0; i < box->GetCount(); ++i) {
            QString text;
            box->GetLBText(i, text);
            QString key;
            // Combos with text codes keep their keys apart from the box, so they are asked for
            // them; the others have a number as item data.
            if (const auto* codes = dynamic_cast<const CBeanComboStringData*>(&combo))
                codes->GetItemKey(i, key);
            else
                key = QString::number(static_cast<int32_t>(box->GetItemData(i)));
            items << text + QLatin1Char('=') + key;
        }
        return items;
    }
    // Every call makes another box, so a combo that is only to be read again gets Carica and Items
    // instead.
    QStringList Load(CBeanCombo& combo) {
        Bind(combo);
        combo.Carica();
        return Items(combo);
    }
    // Causals 200-203 beside the seeded 28, 42, 45, 46, 101: 200 of module 4 for new documents, 201 of
    // module 4 not for new ones, 202 of the counter sale in module 20, 12 in no module.
    void Causali() {
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_VENDITA_BANCO) VALUES (200, 'DDT', 1, 0)");
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_VENDITA_BANCO) VALUES (201, 'CARICO', 0, 0)");
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_VENDITA_BANCO) VALUES (202, 'SCONTRINO', 1, "
            "1)");
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_VENDITA_BANCO) VALUES (12, 'ALTRO', 0, 0)");
        // Causal 12 gets no membership here: it can be listed only when no module is asked for or
        // when it is the selected one.
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (200, 4)");
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (201, 4)");
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (202, 20)");
    }

    QWidget m_window;
};

} // namespace

TEST_F(WarehouseCombos, CausalComboListsTheModulesMembersByItsConditions) {
    // The system's seeded causals only, without the starting ones a new database carries.
    sql("DELETE FROM CAUSALE WHERE ID IN (15, 102, 103, 104, 105, 106, 107, 108, 109)");
    Causali();
    // These follow CARICO and DDT in alphabetical order, so appending them to those two gives the
    // sorted list. VENDITA AL BANCO=46 is missing because it is not a member of module 4.
    const QStringList seeded = {"FATTURA=101", "PRECONTO=42", "SCARICO DA REGISTRATORE DI CASSA=28",
                                "SCONTRINO SOSPESO=45"};
    // A module of -1 sets no module condition. The selected causal is listed even if it fails the
    // conditions: with module 4 and new only, 200 and 101 pass, 201 falls out for its F_NUOVO of
    // 0, and 12 comes in although it has neither the module nor the flag.
    const struct {
        const char* name;
        int modulo;
        bool nuovo, banco;
        long selected;
        QStringList items;
    } cases[] = {
        {"module 4", 4, false, false, -1, QStringList{"CARICO=201", "DDT=200"} + seeded},
        {"new only", -1, true, false, -1, {"DDT=200", "FATTURA=101", "SCONTRINO=202", "VENDITA AL BANCO=46"}},
        {"counter only", -1, false, true, -1, {"SCONTRINO=202", "VENDITA AL BANCO=46"}},
        {"module 4, new only, 12 selected", 4, true, false, 12, {"ALTRO=12", "DDT=200", "FATTURA=101"}},
        {"no conditions, 12 selected",
         -1,
         false,
         false,
         12,
         {"ALTRO=12", "CARICO=201", "DDT=200", "FATTURA=101", "ORDINAZIONE RISTORANTE=34", "PRECONTO=42",
          "SCARICO DA REGISTRATORE DI CASSA=28", "SCONTRINO=202", "SCONTRINO SOSPESO=45",
          "STORNO ORDINAZIONE RISTORANTE=43", "VENDITA AL BANCO=46", "VENDITA DA GIORNALE EROGATORI=110"}},
        {"module without members", 33, false, false, -1, {}},
    };
    for (const auto& c : cases) {
        // A new combo for each case keeps the conditions of one from reaching the next.
        CBeanComboCausaleMagazzino combo(&db());
        combo.SetIdModulo(c.modulo);
        combo.SetCheckFNuovo(c.nuovo);
        combo.SetVenditaBanco(c.banco);
        // The id has to be set before loading, because the list itself depends on it.
        combo.SetID(c.selected);
        EXPECT_EQ(Load(combo), c.items) << c.name;
    }
    // The empty list of module 33 must come from a query that found nothing, not from one that
    // ended in a message; the message's text is printed if there is one.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(WarehouseCombos, ClassificationCombosFilterByTheirParentWithBoundCodes) {
    // The quote is doubled only inside the SQL literal; the code stored is L'A, and the setters
    // below receive it in that plain form. A filter that pasted it into its query text would break
    // the statement.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('L''A', 'Latte')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('B', 'Bar')");
    // Codes and descriptions sort differently on purpose: by description the order is C'3, C2, C1,
    // so the expected lists show which of the two the combo sorts by.
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO, F_COMPLETA) VALUES ('C1', 'Yogurt', 'L''A', 1)");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO, F_COMPLETA) VALUES ('C2', 'Formaggi', 'L''A', "
        "0)");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO, F_COMPLETA) VALUES ('C''3', 'Caffe', 'B', 1)");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Freschi', 'C''3')");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Duri', 'C2')");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G1', 'Grana', 'F2')");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G2', 'Arabica', 'F1')");
    // The combos are of different classes, so each case carries a function that builds and
    // configures its own and hands it over as the common base.
    const struct {
        const char* name;
        std::function<std::unique_ptr<CBeanCombo>(CDatabase*)> make;
        QStringList items;
    } cases[] = {
        {"categorie",
         [](CDatabase* d) { return std::make_unique<CBeanComboCategoria>(d); },
         {"Caffe=C'3", "Formaggi=C2", "Yogurt=C1"}},
        {"categorie del reparto L'A",
         [](CDatabase* d) {
             auto c = std::make_unique<CBeanComboCategoria>(d);
             c->SetReparto("L'A");
             return c;
         },
         {"Formaggi=C2", "Yogurt=C1"}},
        {"complete del reparto L'A",
         [](CDatabase* d) {
             auto c = std::make_unique<CBeanComboCategoria>(d);
             c->SetReparto("L'A");
             // Both conditions hold together: L'A has C1 and C2, and C2 drops out because its
             // F_COMPLETA is 0.
             c->SetSoloComplete(true);
             return c;
         },
         {"Yogurt=C1"}},
        {"famiglie della categoria C'3",
         [](CDatabase* d) {
             auto c = std::make_unique<CBeanComboFamiglia>(d);
             c->SetCategoria("C'3");
             return c;
         },
         {"Freschi=F1"}},
        {"famiglie",
         [](CDatabase* d) { return std::make_unique<CBeanComboFamiglia>(d); },
         {"Duri=F2", "Freschi=F1"}},
        {"gruppi della famiglia F2",
         [](CDatabase* d) {
             auto c = std::make_unique<CBeanComboGruppo>(d);
             // G1 is the only group under F2; G2 hangs from F1 and must not appear.
             c->SetFamiglia("F2");
             return c;
         },
         {"Grana=G1"}},
    };
    for (const auto& c : cases) {
        auto combo = c.make(&db());
        EXPECT_EQ(Load(*combo), c.items) << c.name;
    }
}

TEST_F(WarehouseCombos, VatRateColumnFollowsThePrecisionAndReadsBack) {
    // Two rates only (not those a new database carries, nor their departments).
    sql("DELETE FROM REPARTO");
    sql("DELETE FROM IVA");
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
    // The fraction makes the precision visible: a rate of 10.5 cannot be shown in full without
    // decimals, while 22 would look right at any precision.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10.5')");
    // The widths are in characters and fit three places for the whole part, plus a separator and
    // the decimals if there are some: 3 for none, 3+1+2=6 for two, 3+1+4=8 for four. A character
    // takes 10 pixels in the column.
    const struct {
        int precision;
        int width;
    } cases[] = {{0, 3}, {2, 6}, {4, 8}};
    for (const auto& c : cases) {
        // A plain UPDATE, so the key must already be in the table. It runs before the combo is
        // built, which therefore starts with the new precision.
        sql(QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = '%1' WHERE CHIAVE = 'precisione/iva'")
                .arg(c.precision));
        CBeanComboIva combo(&db());
        // The rate sits in a column of its own, which needs the box type with columns instead of
        // the default one.
        auto* box = Bind<CDorvoComboBox>(combo);
        combo.Carica();
        EXPECT_EQ(combo.GetColumnWidth(1), 10 * c.width) << c.precision;
        EXPECT_EQ(box->GetColumnWidth(0), 30);
        EXPECT_EQ(box->GetColumnWidth(1), 10 * c.width);
        EXPECT_EQ(box->GetColumnWidth(2), 60);
        // Fatal on a mismatch, because the checks below take row 0 to be the rate with code 10.
        ASSERT_EQ(Items(combo), QStringList({"10=10", "22=22"}));
        QString cell;
        box->GetLBText(0, cell, 1);
        // The text is padded to the full width: with two decimals the five characters of the rate
        // get one blank, six in all.
        EXPECT_EQ(cell.size(), c.width) << cell.toStdString();
        EXPECT_EQ(box->GetItemText(0, 2), QString("Ridotta"));
        combo.SetID("10");
        combo.Seleziona();
        // The expected rate is taken from the cell's own text, without its padding and with a
        // point for the comma. At precision 0 it is therefore the whole number shown and not the
        // 10.5 in the table.
        const Decimal shown(cell.trimmed().replace(',', '.'), 127);
        EXPECT_EQ(combo.GetAliquota().ToString(127), shown.ToString(127)) << c.precision;
        EXPECT_EQ(box->itemData(0, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    }
    // Bound but never loaded, so nothing is selected and the rate must be zero.
    CBeanComboIva none(&db());
    Bind(none);
    EXPECT_EQ(none.GetAliquota().ToString(127), QString("0"));
}

TEST_F(WarehouseCombos, DepartmentsShowTheirCompanyAndSortByItWhenAssociated) {
    // Ids and names sort in opposite ways, 71 being Zeta and 72 Alfa, so an order by company name
    // cannot be mistaken for one by company id.
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (71, 'Zeta', 'Zeta S.r.l.')");
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (72, 'Alfa', 'Alfa S.p.A.')");
    // The shop's own departments in place of those a new database carries.
    sql("DELETE FROM REPARTO");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES ('1', 'Bar', 71)");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES ('2', 'Cucina', 72)");
    // Without a company the text has no name in brackets.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('3', 'Altro')");
    // The first combo tests the behaviour with the key absent, so a value left by the new database
    // has to go.
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/reparto/associasocieta'");
    CBeanComboReparto plain(&db());
    EXPECT_EQ(Load(plain), QStringList({"Altro=3", "Bar (Zeta)=1", "Cucina (Alfa)=2"}));
    sql("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/reparto/associasocieta', '1')");
    // The second combo is built after the setting is written. Cucina now precedes Bar because Alfa
    // precedes Zeta.
    CBeanComboReparto associated(&db());
    // Firebird puts NULLs first in ascending order.
    EXPECT_EQ(Load(associated), QStringList({"Altro=3", "Cucina (Alfa)=2", "Bar (Zeta)=1"}));
}

TEST_F(WarehouseCombos, UnitsOfAnArticleAndTheirCoefficients) {
    // A new database may already hold these units, hence the insert that also updates.
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('CF', 'Confezione')");
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('KG', 'Chili')");
    // A'1 has its own unit PZ and, below, CF as an alternative; B has only its own unit, which is
    // the case where the whole table is offered.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM) VALUES ('A''1', 'Acqua', 'PZ')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM) VALUES ('B', 'Biscotti', 'PZ')");
    sql("INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) "
        "VALUES ('A''1', 'CF', '6.123456')");
    // Built in the "text=key" form of Items; this combo shows the unit's code as its text, so both
    // sides are the ID.
    const QStringList all = rows("SELECT ID || '=' || ID FROM UNITA_MISURA ORDER BY ID");

    CBeanComboUnitaMisura units(&db());
    units.SetArticolo("A'1");
    EXPECT_EQ(Load(units), QStringList({"CF=CF", "PZ=PZ"}));
    // The article's own unit counts 1 without any row for it. The alternative's 6.123456 comes
    // back with four decimals, as 6.1235.
    const struct {
        const char* unit;
        const char* coefficient;
    } cases[] = {{"PZ", "1"}, {"CF", "6.1235"}};
    for (const auto& c : cases) {
        units.SetID(c.unit);
        units.Seleziona();
        EXPECT_EQ(units.GetCoefficiente().ToString(127), QString(c.coefficient)) << c.unit;
    }
    // The same combo changes article and is read again on the box it already has, which must
    // replace the two units of A'1.
    units.SetArticolo("B");
    units.Carica();
    EXPECT_EQ(Items(units), all);
    units.SetID("CF");
    units.Seleziona();
    EXPECT_EQ(units.GetCoefficiente().ToString(127), QString("1")) << "no row for B";
    CBeanComboUnitaMisura none(&db());
    EXPECT_EQ(Load(none), all);
    // Nothing may have been shown up to here, so that the single message counted at the end
    // belongs to the broken column.
    EXPECT_EQ(m_boxes.Count(), 0);

    // A database error is shown and gives 1.
    units.SetArticolo("A'1");
    units.Carica();
    units.SetID("CF");
    units.Seleziona();
    // (the unit fix of the stock regeneration reads the column: emptied first so that it can go)
    sql("ALTER PROCEDURE FIX_COEFFICIENTE_UM_VOCI_DOC (ID_SOCIETA INTEGER, ANNO INTEGER) AS BEGIN END");
    sql("ALTER TABLE ARTICOLO_UM_ALTERNATIVA ALTER COLUMN COEFFICIENTE TO COEFF_X");
    // The coefficient is read from the table at this call: list and selection were made while the
    // column still had its name, and only this reading fails.
    EXPECT_EQ(units.GetCoefficiente().ToString(127), QString("1"));
    EXPECT_EQ(m_boxes.Count(), 1);
}

TEST_F(WarehouseCombos, FixedListsAndSmallTables) {
    CBeanComboModuloMagazzino moduli(&db());
    // The default module is there before any loading. It is also the first item, which explains
    // the selection at 0 after the load without a call to Seleziona.
    EXPECT_EQ(moduli.GetID(), 19);
    EXPECT_EQ(Load(moduli), QStringList({"Mag. moda=19", "Fatturazione=6", "Agenzia=30", "Tabacchi=24",
                                         "Edicola=31", "Agente=5", "Magazzino=4", "Mag. Ortofrutta=27",
                                         "Mag. Distributore=22", "Mag. Ristorazione=29", "Banco=20",
                                         "Banco moda=21", "Distinta base=25", "corvaPDA=34"}));
    EXPECT_EQ(moduli.GetComboBox()->GetCurSel(), 0);

    // This list is fixed and needs no database. Its keys include -1, and the default 0 is the item
    // for both kinds.
    CBeanComboTipoScadenzario scadenze;
    EXPECT_EQ(scadenze.GetID(), 0);
    EXPECT_EQ(Load(scadenze),
              QStringList({"Scad. attivo e passivo=0", "Scad. attivo=1", "Scad. passivo=-1"}));
    scadenze.Seleziona();
    EXPECT_EQ(scadenze.GetComboBox()->GetCurSel(), 0);

    CBeanComboTipoArticolo tipi(&db());
    // Only the first three are compared, so further rows of the table do not matter. They come in
    // key order; by name, Materia prima would precede Prodotto finito.
    EXPECT_EQ(Load(tipi).mid(0, 3), QStringList({"Articolo=1", "Prodotto finito=2", "Materia prima=3"}));

    // The later id has the earlier name, so the order found tells sorting by name from sorting by
    // id.
    sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (901, 'Zzz')");
    sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (902, 'Aaa')");
    CBeanComboStatoOrdine stati(&db());
    const QStringList states = Load(stati);
    EXPECT_LT(states.indexOf("Aaa=902"), states.indexOf("Zzz=901"));

    sql("UPDATE TIPO_VOCE_DOCUMENTO SET F_ATTIVA = 0 WHERE ID = 'R'");
    CBeanComboTipoRigaDocumento righe(&db());
    const QStringList lines = Load(righe);
    EXPECT_TRUE(lines.contains("A - Articolo=A"));
    // The search runs over all the items joined together, so the deactivated type is found under
    // whatever key or prefix it might appear.
    EXPECT_FALSE(lines.join(',').contains("Riferimento"));

    CChildComboSelectAttivoPassivo attivo(&m_window, &db());
    // The additional item has to be enabled before Load, which puts it ahead of the others.
    attivo.EnableNullItem(true, "Tutti", 0);
    ASSERT_TRUE(attivo.Create(&m_window));
    ASSERT_TRUE(attivo.Load());
    QStringList texts;
    for (int i = 0; i < attivo.GetComboBox()->GetCount(); ++i)
        texts << attivo.GetLBText(i, 0) + "=" +
                     QString::number(int32_t(attivo.GetComboBox()->GetItemData(i)));
    EXPECT_EQ(texts, QStringList({"Tutti=0", "PASSIVO (dare)=-1", "ATTIVO (avere)=1"}));
}

TEST_F(WarehouseCombos, ModuleMembershipGoesWithItsCausalAndWithTheLastCounterOfItsCode) {
    Causali();
    sql("DELETE FROM CAUSALE WHERE ID = 200");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = 200"), QStringList({"0"}));
    // The memberships of a causal that was not deleted must all still be there.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = 101"), QStringList({"14"}));

    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (81, 'Una')");
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (82, 'Due')");
    for (const char* company : {"81", "82"})
        for (const char* code : {"BOLLE", "FATTURE"})
            sql(QStringLiteral(
                    "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, ID_SOCIETA) VALUES ('%1', 1, 2026, %2)")
                    .arg(code, company));
    // Only BOLLE gets a row here. FATTURE already has its 14 from the templates, so the two codes
    // show the two outcomes of the deletions below.
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('BOLLE', 4)");
    const QString members = "SELECT ID_PROGRESSIVO, COUNT(*) FROM PROGRESSIVO_MODULO GROUP BY 1 ORDER BY 1";
    // Company 82 still has a counter for either code, so no membership may go yet.
    sql("DELETE FROM PROGRESSIVO WHERE ID_SOCIETA = 81");
    // Beside the templates' codes of a new database.
    const QStringList modelli = {"CARICHI|14",       "DDT|14",           "FATTURE|14",         "INVENTARI|14",
                                 "NOTE DI CREDITO|14", "ORDINAZIONI|1",   "ORDINI CLIENTE|14",  "ORDINI FORNITORE|14",
                                 "PRECONTI|14",        "RESI FORNITORE|14", "STORNI ORDINAZIONI|1"};
    // BOLLE sorts before CARICHI, so putting it in front keeps the order of the query.
    EXPECT_EQ(rows(members), QStringList{"BOLLE|1"} + modelli);
    // The last counter of a code takes its membership along; a template's code keeps it.
    sql("DELETE FROM PROGRESSIVO WHERE ID_SOCIETA = 82");
    // BOLLE has lost its last counter and its row with it. FATTURE has lost its last counter as
    // well but keeps its 14 rows.
    EXPECT_EQ(rows(members), modelli);
}
