// Charts of accounts: made from the template or by hand, modified, listed per company,
// printed through the main program and deleted with everything of theirs.
#include "AccountingUiFixture.h"
#include "accounting/charts/CDlgListaPianoDeiConti.h"
#include "accounting/charts/CDlgPianoDeiConti.h"

#include "controls/CExtComboBox.h"
#include "framework/tests/CRequestReceiverSpy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// How many rows of each table belong to a chart (directly or through its records).
const char* const kDipendenti = R"SQL(
SELECT 'PIANO', COUNT(*) FROM PIANO_DEI_CONTI WHERE ID = %1
UNION ALL SELECT 'RAGGRUPPAMENTI', COUNT(*) FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CONTI', COUNT(*) FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'SOTTOCONTI', COUNT(*) FROM SOTTOCONTO_DI_MASTRO S JOIN CONTO_DI_MASTRO M ON M.ID = S.ID_CONTO_DI_MASTRO
           WHERE M.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CAUSALI', COUNT(*) FROM CAUSALE_CONTABILITA WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CONTI CAUSALI', COUNT(*) FROM CAUSALE_CONTABILITA_CONTOMASTRO X
           JOIN CAUSALE_CONTABILITA C ON C.ID = X.ID_CAUSALE_CONTABILITA WHERE C.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'REGISTRAZIONI', COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'RIGHE', COUNT(*) FROM ARTICOLOPD_MASTRO L JOIN ARTICOLO_PARTITA_DOPPIA A
           ON A.ID = L.ID_ARTICOLO_PARTITA_DOPPIA WHERE A.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'MOVIMENTI CAUSALE', COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CAUSALI MAGAZZINO', COUNT(*) FROM CAUSALE_MAGAZZINO_CONTABILITA WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'SOGGETTI', COUNT(*) FROM AZIENDA_CONTO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CONTI SOCIETA', COUNT(*) FROM CONTO_CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'CONTI MAGAZZINO', COUNT(*) FROM CONTO_MAGAZZINO_MASTRO WHERE ID_PIANO_DEI_CONTI = %1
)SQL";

// What the chart holds of the template, comparable across the two: the chart's groupings,
// accounts (with grouping and parent codes), causals with their accounts, mapping, postings.
const char* const kContenutoPiano = R"SQL(
SELECT 'R', CODICE, DENOMINAZIONE, '', '', '' FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'M', M.CODICE, M.DENOMINAZIONE, R.CODICE || '/' || M.NATURA || '/' || M.ECCEDENZA, COALESCE(P.CODICE, '-'), ''
  FROM CONTO_DI_MASTRO M LEFT JOIN RAGGRUPPAMENTO_CONTO_MASTRO R ON R.ID = M.ID_RAGGRUPPAMENTO
       AND R.ID_PIANO_DEI_CONTI = M.ID_PIANO_DEI_CONTI
  LEFT JOIN CONTO_DI_MASTRO P ON P.ID = M.ID_CONTO_PADRE AND P.ID_PIANO_DEI_CONTI = M.ID_PIANO_DEI_CONTI
 WHERE M.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'C', C.CODICE, C.DESCRIZIONE, M.CODICE, '', '' FROM CAUSALE_CONTABILITA C
  JOIN CAUSALE_CONTABILITA_CONTOMASTRO X ON X.ID_CAUSALE_CONTABILITA = C.ID
  LEFT JOIN CONTO_DI_MASTRO M ON M.ID = X.ID_CONTO_MASTRO AND M.ID_PIANO_DEI_CONTI = C.ID_PIANO_DEI_CONTI
 WHERE C.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'W', X.ID_CONTO_MAGAZZINO, M.CODICE, '', '', '' FROM CONTO_MAGAZZINO_MASTRO X
  LEFT JOIN CONTO_DI_MASTRO M ON M.ID = X.ID_CONTO_DI_MASTRO AND M.ID_PIANO_DEI_CONTI = X.ID_PIANO_DEI_CONTI
 WHERE X.ID_PIANO_DEI_CONTI = %1
UNION ALL SELECT 'P', CAUSALE_ID, CONTO_MAGAZZINO_ID, CONTO_IMPORTO_DOCUM_ID, F_DARE_AVERE, CONTO_MASTRO_CODICE
  FROM CONTOMAGAZZINO_CAUSALE_MASTRO WHERE PIANO_DEI_CONTI_ID = %1
ORDER BY 1, 2, 3, 4
)SQL";

// The same of the template.
const char* const kContenutoModello = R"SQL(
SELECT 'R', CODICE, DENOMINAZIONE, '', '', '' FROM RAGGR_CONTO_MASTRO_TMPL WHERE ID_PIANO_DEI_CONTI_TMPL = 1
UNION ALL SELECT 'M', M.CODICE, M.DENOMINAZIONE, R.CODICE || '/' || M.NATURA || '/' || M.ECCEDENZA, COALESCE(P.CODICE, '-'), ''
  FROM CONTO_DI_MASTRO_TMPL M LEFT JOIN RAGGR_CONTO_MASTRO_TMPL R ON R.ID = M.ID_RAGGRUPPAMENTO
  LEFT JOIN CONTO_DI_MASTRO_TMPL P ON P.ID = M.ID_CONTO_PADRE
 WHERE M.ID_PIANO_DEI_CONTI_TMPL = 1
UNION ALL SELECT 'C', C.CODICE, C.DESCRIZIONE, M.CODICE, '', '' FROM CAUSALE_CONTABILITA_TMPL C
  JOIN CAUSALE_CONTAB_CONTO_TMPL X ON X.ID_CAUSALE_CONTABILITA_TMPL = C.ID
  JOIN CONTO_DI_MASTRO_TMPL M ON M.ID = X.ID_CONTO_DI_MASTRO_TMPL
 WHERE C.ID_PIANO_DEI_CONTI_TMPL = 1
UNION ALL SELECT 'W', X.ID_CONTO_MAGAZZINO, M.CODICE, '', '', '' FROM CONTO_MAGAZZINO_MASTRO_TMPL X
  JOIN CONTO_DI_MASTRO_TMPL M ON M.ID = X.ID_CONTO_DI_MASTRO_TMPL WHERE X.ID_PIANO_DEI_CONTI_TMPL = 1
UNION ALL SELECT 'P', T.ID_CAUSALE, T.ID_CONTO_MAGAZZINO, T.ID_CONTO_IMPORTO_DOCUMENTO, T.F_DARE_AVERE, M.CODICE
  FROM CONTO_CAUSALE_MAGAZZINO_TMPL T
  LEFT JOIN CONTO_MAGAZZINO_MASTRO_TMPL X ON X.ID_PIANO_DEI_CONTI_TMPL = T.ID_PIANO_DEI_CONTI_TMPL
       AND X.ID_CONTO_MAGAZZINO = T.ID_CONTO_MAGAZZINO
  LEFT JOIN CONTO_DI_MASTRO_TMPL M ON M.ID = X.ID_CONTO_DI_MASTRO_TMPL
 WHERE T.ID_PIANO_DEI_CONTI_TMPL = 1
ORDER BY 1, 2, 3, 4
)SQL";

// The helpers turn the database into lists of text rows, fields joined by "|" and NULL written as
// "<null>", so that a whole state compares as one QStringList. Popola, Pieni and dipendenti hang
// together: a statement added to Popola changes the counts in Pieni, and a line added to the
// kDipendenti query needs its place in Pieni too.
class Charts : public AccountingUi {
protected:
    // Yields a line for every kind of row, with "|0" where the chart has none, because each part
    // of the union is a COUNT without grouping. TRIM takes off the blanks that the shorter labels
    // get when fixed-length literals of different lengths meet in a union. The chart's key goes
    // into the inner query first, then that query becomes the derived table T with the columns K
    // and N.
    QStringList dipendenti(long piano) {
        return rows(QStringLiteral("SELECT TRIM(K), N FROM (%1) T (K, N)")
                        .arg(QString::fromLatin1(kDipendenti).arg(piano)));
    }
    // One row of seven totals over whole tables, not limited to a chart: a generation that failed
    // gives no key by which its leftovers could be looked for. RDB$DATABASE is Firebird's one-row
    // system table, used here only to have something to select from.
    QStringList tutto() {
        return rows(
            "SELECT (SELECT COUNT(*) FROM PIANO_DEI_CONTI), (SELECT COUNT(*) FROM "
            "RAGGRUPPAMENTO_CONTO_MASTRO), "
            "(SELECT COUNT(*) FROM CONTO_DI_MASTRO), (SELECT COUNT(*) FROM CAUSALE_CONTABILITA), "
            "(SELECT COUNT(*) FROM CAUSALE_CONTABILITA_CONTOMASTRO), (SELECT COUNT(*) FROM "
            "CONTO_MAGAZZINO_MASTRO), (SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO) FROM RDB$DATABASE");
    }
    // A new chart of Alfa typed into the form, the creation chosen; OK pressed.
    static void Compila(CDlgPianoDeiConti& form, const QString& descrizione, const QString& anno,
                        bool modello) {
        // Makes no check of its own, so that it serves both a creation that must succeed and one
        // that must be refused; the caller looks at the boxes and at the form. The form may come
        // from the caller or be one that the list has opened itself.
        form.SetOperation(eOperationInsert);
        form.SetIdSocieta(kAlfa);
        form.show();
        (modello ? form.m_radioModello : form.m_radioManuale)->click();
        form.m_editDescrizione->setText(descrizione);
        form.m_editAnno->setText(anno);
        click(&form, IDOK);
    }
    // Rows of every kind that belong to the chart: accounts with a sub-account, a causal with a
    // proposed account, a registration with two lines, postings of a warehouse causal, the
    // partner's, company account's and warehouse account's ledger accounts.
    void Popola(long piano, long societa) {
        // The chart's key times 100 is the base of the keys in every table: chart 10 gets 1000 and
        // 1001, chart 20 gets 2000 and 2001. Two filled charts therefore never collide, and a test
        // can name an account by its number, as the deletion test does with 1000.
        const long b = piano * 100;
        // Rows come after those they refer to: the account before its sub-account, the causal
        // before its accounts, the registration before its two lines, the partner before its
        // ledger account. Keep that order when adding one. The warehouse causal 101 and the
        // warehouse accounts 1 and 3 are not inserted here, so they must already be in the
        // database. "%1 + 1" is left for the database to add up.
        const QStringList statements = {
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (%1, "
            "'01.01', 'Cassa', %2)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_CONTO_PADRE) "
            "VALUES (%1 + 1, '01.01.01', 'Cassa sede', %2, %1)",
            "INSERT INTO SOTTOCONTO_DI_MASTRO (ID, DENOMINAZIONE, ID_CONTO_DI_MASTRO) VALUES (%1, 'Sotto', "
            "%1)",
            "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (%1, 'IN', "
            "'Incasso', %2)",
            "INSERT INTO CAUSALE_CONTABILITA_CONTOMASTRO (ID_CAUSALE_CONTABILITA, ID_CONTO_MASTRO) VALUES "
            "(%1, %1)",
            "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA, ID_CAUSALE_CONTABILITA, "
            "ID_PIANO_DEI_CONTI) VALUES (%1, %2, 2026, %3, %1, %2)",
            "INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
            "VALUES (%1, %1, %1, '10', '0')",
            "INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
            "VALUES (%1 + 1, %1, %1 + 1, '0', '10')",
            "INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID, ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
            "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (%1, 101, %2, 3, 3, 'D')",
            "INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, "
            "ID_CAUSALE_CONTABILITA) "
            "VALUES (101, %2, %1)",
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (%1, 'Cliente')",
            "INSERT INTO AZIENDA_CONTO (ID_AZIENDA, ID_PIANO_DEI_CONTI, ID_CONTO_CLIENTE) VALUES (%1, %2, "
            "%1)",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (%1, 'Cassa', %3, 0)",
            "INSERT INTO CONTO_CONTO_DI_MASTRO (ID_CONTO, ID_PIANO_DEI_CONTI, ID_CONTO_DI_MASTRO) VALUES "
            "(%1, %2, %1)",
            "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (1, %1, %2)",
        };
        // Each marker is replaced by name because not every statement has all three. Chained arg()
        // calls fill the lowest marker left, so the CONTO statement, which has only %1 and %3,
        // would get the chart's key as its company.
        for (const QString& statement : statements)
            sql(QString(statement)
                    .replace("%1", QString::number(b))
                    .replace("%2", QString::number(piano))
                    .replace("%3", QString::number(societa)));
    }
    // The counts after Popola, in the order of the kDipendenti query: two accounts (the account
    // and its sub-account) and two lines (one debit, one credit). They hold only for a chart that
    // had none of these rows before. Popola adds no groupings, so entry 1 is 0 here and the caller
    // overwrites it with the number the chart already has.
    static QStringList Pieni() {
        return {"PIANO|1",
                "RAGGRUPPAMENTI|0",
                "CONTI|2",
                "SOTTOCONTI|1",
                "CAUSALI|1",
                "CONTI CAUSALI|1",
                "REGISTRAZIONI|1",
                "RIGHE|2",
                "MOVIMENTI CAUSALE|1",
                "CAUSALI MAGAZZINO|1",
                "SOGGETTI|1",
                "CONTI SOCIETA|1",
                "CONTI MAGAZZINO|1"};
    }
};

// The template's content is read once and each new chart is read back with a query of the same
// columns and order, codes in place of keys. Equal lists then mean equal content, although every
// copied record has a key of its own.
TEST_F(Charts, FromTheTemplateEverythingIsCopiedInsideTheNewChart) {
    const QStringList modello = rows(kContenutoModello);
    // The first field of a row is the letter of its kind, so the pattern picks out the accounts.
    // Fixing the numbers first keeps the comparisons below from passing on two empty lists.
    ASSERT_EQ(modello.filter(QRegularExpression("^M")).size(), 39);
    ASSERT_EQ(modello.filter(QRegularExpression("^W")).size(), 6) << "every warehouse account mapped";
    QList<long> nuovi;
    // The second chart is made while the first already holds the same codes, so a copy that looked
    // up an account by code alone could point into the first chart and would show here. The
    // apostrophe in the names would end an SQL literal early if the text were pasted into the
    // statement unescaped.
    for (const char* descrizione : {"Dell'Anno", "Dell'Anno bis"}) {
        CDlgPianoDeiConti form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.SetIdSocieta(kAlfa);
        form.show();
        // Neither the creation mode nor the template is touched: the form must propose both by
        // itself. The state is not chosen either, and the row below must still get state 1.
        EXPECT_TRUE(form.m_radioModello->isChecked());
        EXPECT_EQ(form.m_comboModello->currentText(), "Piano dei conti (codice civile)");
        form.m_editDescrizione->setText(descrizione);
        form.m_editAnno->setText("2027");
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.result(), IDOK);
        // After OK the form's key is that of the chart just written, which the queries below rely
        // on.
        nuovi << form.GetId();
        EXPECT_EQ(rows(QStringLiteral("SELECT DESCRIZIONE, ANNO, ID_SOCIETA, ID_STATO_PIANO_DEI_CONTI FROM "
                                      "PIANO_DEI_CONTI WHERE ID = %1")
                           .arg(form.GetId())),
                  QStringList{QStringLiteral("%1|2027|1|1").arg(descrizione)});
        // Same rows, every reference resolved inside the chart (a reference outside reads NULL).
        EXPECT_EQ(rows(QString::fromLatin1(kContenutoPiano).arg(form.GetId())), modello);
    }
    // With equal keys the second round would have checked the first chart again. The check that
    // follows sorts downwards, so the debit row "D" comes before the "A" rows, and among those
    // amount 2 comes before amount 1.
    ASSERT_NE(nuovi[0], nuovi[1]);
    // The causal 101 posts the customer, sales and output VAT of the chart.
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT F_DARE_AVERE, CONTO_IMPORTO_DOCUM_ID, CONTO_MASTRO_CODICE FROM "
                       "CONTOMAGAZZINO_CAUSALE_MASTRO WHERE PIANO_DEI_CONTI_ID = %1 AND CAUSALE_ID = 101 "
                       "ORDER BY 1 DESC, 2 DESC")
                       .arg(nuovi[1])),
              QStringList({"D|3|05.01", "A|2|11.02", "A|1|13.01"}));
}

TEST_F(Charts, AFailedGenerationLeavesNothingAndTheFormOpen) {
    // A failure after the chart, its groupings, accounts and causals were written.
    sql("CREATE TRIGGER T_RIFIUTA FOR CONTO_CAUSALE_MAGAZZINO BEFORE INSERT AS BEGIN "
        "EXCEPTION E_RIFERIMENTO_NOME 'rifiutato per prova'; END");
    // Taken once the trigger exists and before the form is used, so any difference later comes
    // from the failed creation alone.
    const QStringList prima = tutto();
    CDlgPianoDeiConti form(nullptr, &db());
    // The template must be chosen here: copying it writes to CONTO_CAUSALE_MAGAZZINO, the table on
    // which the trigger raises its exception.
    Compila(form, "Fallito", "2027", true);
    EXPECT_EQ(m_boxes.Count(), 1);
    // The trigger's own text must reach the user, which also proves that this failure, and not an
    // earlier one, stopped the creation.
    EXPECT_TRUE(m_boxes.LastText().contains("rifiutato per prova")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.m_editDescrizione->text(), "Fallito");
    // Equal totals show that the chart and the records written before the failure were rolled back
    // with it.
    EXPECT_EQ(tutto(), prima);
    // A transaction left open would draw the next statements on this connection into the failed
    // work.
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(Charts, AManualChartHasEveryWarehouseAccountToMap) {
    CDlgPianoDeiConti form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(kAlfa);
    form.show();
    form.m_radioManuale->click();
    EXPECT_FALSE(form.m_comboModello->isEnabled());
    form.m_editDescrizione->setText("A mano");
    form.m_editAnno->setText("2028");
    // SetID only names the state and Select makes it the current choice, so the two go together.
    // State 2 is used because a new chart gets 1 when nobody chooses, and a selection that was
    // ignored would otherwise go unnoticed.
    form.m_selStato.SetID(2);
    form.m_selStato.Select();
    click(&form, IDOK);
    // Stops the test here, since the key read next means something only if the chart was written.
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    const long id = form.GetId();
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT DESCRIZIONE, ANNO, ID_SOCIETA, ID_STATO_PIANO_DEI_CONTI FROM PIANO_DEI_CONTI "
                       "WHERE ID = %1")
                       .arg(id)),
              QStringList{"A mano|2028|1|2"});
    // A chart made by hand starts with one mapping row for each of the six warehouse accounts, its
    // ledger account still NULL. The rows exist from the start, and only the account is left to
    // fill in.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO FROM CONTO_MAGAZZINO_MASTRO WHERE "
                            "ID_PIANO_DEI_CONTI = %1 ORDER BY 1")
                 .arg(id)),
        QStringList({"1|<null>", "2|<null>", "3|<null>", "4|<null>", "5|<null>", "6|<null>"}));
}

TEST_F(Charts, OnlyANewChartChoosesHowToBeMadeAndAModifyKeepsTheRest) {
    // Modify and view must behave alike on opening, and the trace tells which of the two failed.
    for (EDorvoWindowOperation operation : {eOperationModify, eOperationView}) {
        SCOPED_TRACE(int(operation));
        CDlgPianoDeiConti form(nullptr, &db());
        form.SetOperation(operation);
        // Only the key is given: description, year and state must come from the record.
        form.SetId(kAlfa2025);
        form.show();
        EXPECT_FALSE(form.m_radioModello->isEnabled());
        EXPECT_FALSE(form.m_radioManuale->isEnabled());
        EXPECT_FALSE(form.m_comboModello->isEnabled());
        EXPECT_EQ(form.m_editDescrizione->text(), "Alfa 2025");
        EXPECT_EQ(form.m_editAnno->text(), "2025");
        EXPECT_EQ(form.m_selStato.GetSelectedLBText(0), "Chiuso");
    }
    // The company is never set on this form, so the 1 expected in the saved row shows that a
    // modify leaves it as it was. The other three values are all changed, the state from 2 to 1.
    CDlgPianoDeiConti form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(kAlfa2025);
    form.show();
    form.m_editDescrizione->setText("L'anno scorso");
    form.m_editAnno->setText("2024");
    form.m_selStato.SetID(1);
    form.m_selStato.Select();
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ANNO, ID_SOCIETA, ID_STATO_PIANO_DEI_CONTI FROM PIANO_DEI_CONTI "
                   "WHERE ID = 11"),
              QStringList{"L'anno scorso|2024|1|1"});

    // A chart deleted meanwhile: said so, the form stays with its input.
    CDlgPianoDeiConti sparito(nullptr, &db());
    // The form is opened while the chart still exists and the row is deleted behind its back
    // afterwards; the other way round it would have nothing to load. An UPDATE that matches no row
    // is no SQL error, so this case needs a message of its own.
    sparito.SetOperation(eOperationModify);
    sparito.SetId(kAlfa2025);
    sparito.show();
    sql("DELETE FROM PIANO_DEI_CONTI WHERE ID = 11");
    click(&sparito, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl piano dei conti che si sta tentando di modificare non è "
                                  "più presente nella base dati.");
    EXPECT_TRUE(sparito.isVisible());
}

TEST_F(Charts, TheListShowsACompanysChartsAndAppendsANewOne) {
    CDlgListaPianoDeiConti list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(list.m_comboSocieta->currentText(), "Alfa");
    // Reads the rows as they stand at each call: chart key, year, description, state and state
    // key. The two keys are not in the visible texts but in the item data of columns 0 and 2.
    const auto righe = [&list] {
        QStringList out;
        CDorvoListCtrl& l = list.GetList();
        for (int r = 0; r < l.GetItemCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(l.GetItemData(r, 0))
                       .arg(l.GetItemText(r, 0), l.GetItemText(r, 1), l.GetItemText(r, 2))
                       .arg(l.GetItemData(r, 2));
        return out;
    };
    // Chart 11 stands before chart 10, so the rows do not follow the key.
    EXPECT_EQ(righe(), QStringList({"11|2025|Alfa 2025|Chiuso|2", "10|2026|Alfa 2026|Aperto|1"}));

    // A new chart goes last and is the only row selected, whatever its year.
    list.GetList().SelectItem(0, true);
    // Must be registered before OnEventNew, which opens the form itself and comes back once it is
    // closed; the callback fills it in and presses OK in the meantime. Row 0 was selected
    // beforehand so that there is an old selection to lose.
    whenShown<CDlgPianoDeiConti>([](CDlgPianoDeiConti* form) { Compila(*form, "Vecchio", "2001", false); });
    list.OnEventNew();
    ASSERT_EQ(list.GetList().GetItemCount(), 3);
    // Only the end of the row is compared because the new key is not known in advance. Sorted by
    // year, 2001 would have come first, not last.
    EXPECT_TRUE(righe().last().endsWith("|2001|Vecchio|Aperto|1"));
    EXPECT_EQ(list.GetListSelectedItem(), 2);
    // The first selected row is 2 and none follows it, which together prove that row 0 lost its
    // selection.
    EXPECT_EQ(list.GetListNextSelectedItem(2), -1);

    // Print: the main program prints the selected chart.
    {
        // The spy has to exist before the print is asked for, or the request would go by unseen.
        CRequestReceiverSpy spy;
        list.OnEventPrint();
        const QList<CDorvoRequest> requests = spy.Take();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(int(requests[0].GetSection()), 4);
        EXPECT_EQ(int(requests[0].GetOperation()), 15);
        // The request carries the key of the selected chart, here the one just added in row 2, and
        // not its row number.
        EXPECT_EQ(long(requests[0].GetInfo()), long(list.GetList().GetItemData(2, 0)));
        EXPECT_EQ(requests[0].GetInfo2(), DWORD(0));
    }

    // Another company: its charts.
    list.m_comboSocieta->setCurrentIndex(list.m_comboSocieta->FindStringExact(-1, QStringLiteral("Beta")));
    // setCurrentIndex() does not emit activated, which Qt sends only for a choice made by the
    // user, so the signal is sent by hand.
    emit list.m_comboSocieta->activated(list.m_comboSocieta->currentIndex());
    EXPECT_EQ(righe(), QStringList({"20|2026|Beta 2026|Aperto|1"}));
    list.GetList().SelectItem(0, true);
    // Selecting copies the chosen row into the dialog, from which key, year and description are
    // then read.
    list.OnEventSelect();
    EXPECT_EQ(list.GetId(), kBeta2026);
    EXPECT_EQ(list.GetAnno(), 2026);
    EXPECT_EQ(list.GetDescrizione(), "Beta 2026");
}

// Two charts of different companies get rows of the same shape. Whatever a deletion takes from the
// wrong chart then shows as a changed count in the other one.
TEST_F(Charts, DeletingAChartTakesEverythingOfItAndNothingElse) {
    Popola(kAlfa2026, kAlfa);
    Popola(kBeta2026, kBeta);
    QStringList alfa = Pieni();
    alfa[1] = "RAGGRUPPAMENTI|2";
    QStringList beta = Pieni();
    beta[1] = "RAGGRUPPAMENTI|1";
    // Checked before anything is deleted: zeros at the end prove something only if the rows were
    // there.
    ASSERT_EQ(dipendenti(kAlfa2026), alfa);
    ASSERT_EQ(dipendenti(kBeta2026), beta);

    CDlgListaPianoDeiConti list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Finds the row by the chart's key, not by its position. The old selection is cleared first
    // because selecting a row does not drop the others, and the deletion must concern one chart.
    const auto seleziona = [&list](long id) {
        list.GetList().UnselectAllItems();
        for (int r = 0; r < list.GetList().GetItemCount(); ++r)
            if (long(list.GetList().GetItemData(r, 0)) == id)
                list.GetList().SelectItem(r, true);
    };
    // No at the first question, then No at the second: nothing goes.
    for (const QList<int>& risposte : {QList<int>{IDNO}, QList<int>{IDYES, IDNO}}) {
        // Clearing makes the count below that of this round alone. The answers are queued
        // beforehand because the deletion asks its questions within the call.
        m_boxes.Clear();
        for (int r : risposte)
            m_boxes.Answer(r);
        seleziona(kAlfa2026);
        list.OnEventDelete();
        // As many boxes as answers: a No at the first question must keep the second from
        // appearing, so the rounds give 1 and 2.
        EXPECT_EQ(m_boxes.Count(), risposte.size());
        EXPECT_EQ(dipendenti(kAlfa2026), alfa);
        EXPECT_EQ(list.GetList().GetItemCount(), 2);
    }
    // The boxes of the last round are still recorded, and index 1 is its second question, the one
    // answered No.
    EXPECT_EQ(
        m_boxes.Requests()[1].text,
        "ATTENZIONE!\n\nEliminando il piano dei conti \"Alfa 2026\" dell'anno 2026\nverranno eliminate TUTTE "
        "le "
        "registrazioni in partita doppia ad esso associate\ncomprese le causali di contabilità.\n\nSicuri di "
        "voler continuare con l'eliminazione dell'elemento selezionato?");

    // Something outside the chart still uses it: the error, nothing half-deleted, the row kept.
    sql("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA, ID_PIANO_DEI_CONTI) "
        "VALUES (9000, 99, 2026, 2, 20)");
    // The registration 9000 belongs to chart 20, but its line names account 1000, which is Alfa's
    // (10 * 100). Deleting chart 10 would leave that line without its account.
    sql("INSERT INTO ARTICOLOPD_MASTRO (ID, ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO) VALUES (9000, "
        "9000, 1000)");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    seleziona(kAlfa2026);
    list.OnEventDelete();
    // Two questions and then the error.
    EXPECT_EQ(m_boxes.Count(), 3);
    // All the counts are as before, so whatever had been deleted before the error was put back.
    EXPECT_EQ(dipendenti(kAlfa2026), alfa);
    EXPECT_EQ(list.GetList().GetItemCount(), 2);
    EXPECT_FALSE(db().IsInTransaction());

    // Only the registration is deleted by hand; the deletion below counts on its line having gone
    // with it, since that line is what held account 1000.
    sql("DELETE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = 9000");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    seleziona(kAlfa2026);
    list.OnEventDelete();
    EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
    // Every kind must be down to zero, the chart's own row included.
    for (const QString& line : dipendenti(kAlfa2026))
        EXPECT_TRUE(line.endsWith("|0")) << line.toStdString();
    EXPECT_EQ(dipendenti(kBeta2026), beta);
    EXPECT_EQ(list.GetList().GetItemCount(), 1);
    // The company's other chart is the row that stays in the list.
    EXPECT_EQ(long(list.GetList().GetItemData(0, 0)), kAlfa2025);
}

} // namespace
