// The partner address labels: the work list over a private database, the selection window's
// filters, the print options kept per user, the sheet the procedure makes and the print
// through the report engine onto a PDF printer.
#include "partners/partners/CDlgEtichetteAziende.h"
#include "partners/partners/CDlgListaEtichetteAziende.h"
#include "partners/partners/CDlgStampaEtichette.h"

#include "QueryRows.h"
#include "WhenShown.h"
#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "reporting/tests/ReportFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Partners with their primary sites (and a second site of ACME), sectors and labels.
//   sede 101 ACME (cliente, SULMONA AQ, DETTAGLIO/COMMERCIO)   102 ACME second site (PESCARA)
//   sede 103 BETA (fornitore, L'AQUILA AQ, INGROSSO/COMMERCIO) 104 GAMMA (cliente, PESCARA,
//   METALLI/INDUSTRIA) sede 105 DELTA (cliente e fornitore, SULMONA)               106 EPSILON (solo
//   soggetto, no sector) sede 107 ZETA (cliente, PESCARA)
class Labels : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'L''AQUILA', '67100', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'PESCARA', '65100', 68)");
        sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'COMMERCIO')");
        sql("INSERT INTO SETTORE (ID, NOME) VALUES (2, 'INDUSTRIA')");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (10, 'DETTAGLIO', 1)");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (11, 'INGROSSO', 1)");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (20, 'METALLI', 2)");
        azienda(1, "ACME", 1, 10);
        azienda(2, "BETA", 2, 11);
        azienda(3, "GAMMA", 1, 20);
        azienda(4, "DELTA", 3, 10);
        azienda(5, "EPSILON", 0, 0);
        azienda(6, "ZETA", 1, 0);
        sede(101, 1, "VIA ROMA 1", 1, 1);
        sede(102, 1, "VIA MARE 2", 3, 0);
        sede(103, 2, "VIA NAZIONALE 3", 2, 1);
        sede(104, 3, "CORSO ITALIA 4", 3, 1);
        sede(105, 4, "PIAZZA GARIBALDI 5", 1, 1);
        sede(106, 5, "VIA VERDI 6", 1, 1);
        sede(107, 6, "VIA DANTE 7", 3, 1);
    }
    void sql(const QString& statement) { db().ExecuteSQL(statement); }
    void azienda(long id, const char* nome, int rapporto, long sottosettore) {
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, IDSOTTOSETTORE) VALUES (?, ?, ?, ?)",
            {qlonglong(id), nome, rapporto, sottosettore ? QVariant(qlonglong(sottosettore)) : QVariant()});
    }
    void sede(long id, long azienda, const char* via, long zona, int primaria) {
        db().ExecuteSQL(
            "INSERT INTO SEDE (ID, IDAZIENDA, VIA, IDZONAPOSTALE, IDTIPOSEDE, F_PRIMARIA, F_SPEDIZIONE, "
            "F_PRIMARIA_SPEDIZIONE) VALUES (?, ?, ?, ?, 1, ?, 0, 0)",
            {qlonglong(id), qlonglong(azienda), via, qlonglong(zona), primaria});
    }
    void etichette(std::initializer_list<long> sedi) {
        long n = 0;
        for (long s : sedi)
            db().ExecuteSQL("INSERT INTO ETICHETTA_AZIENDA (NUMERO, ID_SEDE) VALUES (?, ?)",
                            {qlonglong(++n), qlonglong(s)});
    }
    QStringList rows(const QString& statement) {
        return QueryRows(db().Connection(), statement, QStringLiteral("-"));
    }
    // Makes a print run on `database` (GENERA_STAMPA_ETICHETTA_AZIENDA) and returns its key.
    static long genera(CDatabase& database, int vuote, int copie, long precedente = 0) {
        CODBCRecordset set(&database);
        set.addFilterParam(vuote);
        set.addFilterParam(copie);
        set.addFilterParam(static_cast<qlonglong>(precedente));
        set.Open("{call GENERA_STAMPA_ETICHETTA_AZIENDA(?,?,?)}", CRecordset::forwardOnly, CRecordset::readOnly);
        const long id = set.IsEOF() ? 0 : set.GetLong("ID_STAMPA");
        set.Close();
        return id;
    }
    // The shipped label template (and the grammar) in the report folder.
    void installaModello() {
        const QString folder = QDir(home()).filePath("report/etichette");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/etichette/etichette_azienda.xml"),
                                folder + "/etichette_azienda.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/report.xsd"),
                                QDir(home()).filePath("report/report.xsd")));
    }
    // "NUMERO|ID_SEDE" of the stored labels by number.
    QStringList stored() { return rows("SELECT NUMERO, ID_SEDE FROM ETICHETTA_AZIENDA ORDER BY NUMERO"); }
    // "text|data" of each row's number cell and its site.
    static QStringList shown(CDlgListaEtichetteAziende& dialog) {
        CDorvoListEditableCtrl& list = dialog.List();
        QStringList out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out << QStringLiteral("%1|%2|%3")
                       .arg(list.GetItemText(row, 0))
                       .arg(list.GetItemData(row, 0))
                       .arg(list.GetItemData(row, 2));
        return out;
    }
    static int rowOf(CDlgListaEtichetteAziende& dialog, long numero) {
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            if (long(dialog.List().GetItemData(row, 0)) == numero)
                return row;
        return -1;
    }
    std::unique_ptr<CDlgListaEtichetteAziende> open() {
        auto dialog = std::make_unique<CDlgListaEtichetteAziende>(nullptr, &db());
        dialog->SetOperation(eOperationList);
        dialog->show();
        return dialog;
    }
};

} // namespace

// One insert and one delete command, each with its key: the window's buttons, not a second
// pair drawn in the list's header.
TEST_F(Labels, OneButtonForEachCommandKey) {
    auto dialog = open();
    const bool band = qobject_cast<CDorvoHeaderEditableCtrl*>(dialog->List().GetHeaderCtrl()) != nullptr;
    for (const char* key : {"[F2]", "[F6]"}) {
        SCOPED_TRACE(key);
        int buttons = 0;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().contains(QLatin1String(key)))
                ++buttons;
        EXPECT_EQ(buttons + (band ? 1 : 0), 1);
    }
}

TEST_F(Labels, NewLabelsFollowTheHighestNumberAndDeletionsCloseTheGap) {
    etichette({101, 103, 104, 105, 106});
    auto dialog = open();
    ASSERT_EQ(dialog->List().GetItemCount(), 5);
    EXPECT_EQ(dialog->List().GetItemText(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(dialog->List().GetItemText(0, 1), QStringLiteral("ACME"));
    EXPECT_EQ(dialog->List().GetItemText(0, 2), QStringLiteral("VIA ROMA 1  -  67039 SULMONA AQ"));

    // Three sites, the second already listed: 6 and 7, no gap.
    EXPECT_TRUE(dialog->InserisciSedi({107, 103, 102}));
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|103", "3|104", "4|105", "5|106", "6|107", "7|102"}));
    EXPECT_EQ(dialog->List().GetItemCount(), 7);

    // Delete label 3 (and 6): stored and shown 1..5 at once.
    dialog->List().SelectItem(rowOf(*dialog, 3), false);
    dialog->List().SelectItem(rowOf(*dialog, 6), false);
    m_messages.Answer(IDYES);
    dialog->EliminaSelezionati();
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Eliminare le etichette selezionate?"));
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|103", "3|105", "4|106", "5|102"}));
    EXPECT_EQ(shown(*dialog),
              (QStringList{"0001|1|101", "0002|2|103", "0003|3|105", "0004|4|106", "0005|5|102"}));

    // Then a new one takes 6: no collision, and "NUMERO = 3" names one label.
    EXPECT_TRUE(dialog->InserisciSedi({104}));
    EXPECT_EQ(stored().last(), QStringLiteral("6|104"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ETICHETTA_AZIENDA GROUP BY NUMERO HAVING COUNT(*) > 1"),
              QStringList());

    // No selection: told, nothing asked; "No" keeps everything.
    dialog->List().UnselectAllItems();
    m_messages.Clear();
    dialog->EliminaSelezionati();
    EXPECT_EQ(m_messages.Count(), 1);
    dialog->List().SelectItem(0, false);
    m_messages.Answer(IDNO);
    dialog->EliminaSelezionati();
    EXPECT_EQ(stored().size(), 6);

    // A label deleted meanwhile (the labels above it move down): the deletion of 1 and 2 as
    // loaded finds label 2 no more, is undone whole and the list reloaded; nothing else goes.
    dialog->List().SelectItem(rowOf(*dialog, 2), false);
    sql("DELETE FROM ETICHETTA_AZIENDA WHERE NUMERO = 2");
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|105", "3|106", "4|102", "5|104"}));
    m_messages.Answer(IDYES);
    dialog->EliminaSelezionati();
    EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("non esiste più")));
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|105", "3|106", "4|102", "5|104"}));
    EXPECT_EQ(shown(*dialog),
              (QStringList{"0001|1|101", "0002|2|105", "0003|3|106", "0004|4|102", "0005|5|104"}));

    // A site deleted with its label keeps the numbers 1..n.
    sql("DELETE FROM SEDE WHERE ID = 106");
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|105", "3|102", "4|104"}));
    dialog->OnEventRefresh();

    // "Elimina" without a selection opens its menu; "Elimina tutti gli elementi" asks first.
    dialog->List().UnselectAllItems();
    QStringList voci;
    QTimer::singleShot(50, [&voci] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                voci << action->text();
            menu->close();
        }
    });
    m_messages.Clear();
    dialog->OnCommand(CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(voci, (QStringList{"Elimina gli elementi &selezionati", "Elimina &tutti gli elementi", "&Chiudi menù"}));
    EXPECT_EQ(m_messages.Count(), 0);

    // Delete all.
    m_messages.Answer(IDYES);
    dialog->EliminaTutti();
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Eliminare tutte le etichette?"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(dialog->List().GetItemCount(), 0);

    // An empty list: "Stampa" and "delete all" ask nothing.
    m_messages.Clear();
    dialog->EliminaTutti();
    dialog->OnEventPrint();
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(Labels, InsertComesFromTheSelectionWindowAndAddressesChangeInTheList) {
    etichette({101});
    auto dialog = open();
    whenShown<CDlgEtichetteAziende>([](CDlgEtichetteAziende* selezione) {
        selezione->OnAggiorna();
        for (int row = 0; row < selezione->m_List.GetItemCount(); ++row)
            if (selezione->m_List.GetItemText(row, 0) == QLatin1String("GAMMA") ||
                selezione->m_List.GetItemText(row, 0) == QLatin1String("ACME"))
                selezione->m_List.SetCheck(row, 1);
        selezione->OnOK();
    });
    dialog->OnEventNew();
    EXPECT_EQ(stored(), (QStringList{"1|101", "2|104"}));

    // The address cell offers the partner's sites, by town and street.
    const int row = rowOf(*dialog, 1);
    auto* combo = dynamic_cast<CExtComboBox*>(dialog->List().EditLabel(row, 2));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("VIA MARE 2  -  65100 PESCARA PE"));
    EXPECT_EQ(dialog->List().EditLabel(row, 1), nullptr);

    NMLVDISPINFO info;
    info.item.iItem = row;
    info.item.iSubItem = 2;
    const QString text = combo->itemText(0);
    info.item.pszText = &text;
    info.item.lParam = 102;
    EXPECT_EQ(dialog->OnListEndLabelEdit(&dialog->List(), info), 1);
    EXPECT_EQ(stored().first(), QStringLiteral("1|102"));

    // The label went meanwhile: refused with the message.
    sql("DELETE FROM ETICHETTA_AZIENDA WHERE NUMERO = 2");
    const int other = rowOf(*dialog, 2);
    const QString text2 = QStringLiteral("altro");
    info.item.iItem = other;
    info.item.pszText = &text2;
    info.item.lParam = 104;
    EXPECT_EQ(dialog->OnListEndLabelEdit(&dialog->List(), info), 0);
    EXPECT_EQ(
        m_messages.LastText(),
        QStringLiteral("ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella base dati."));
}

TEST_F(Labels, SelectionFiltersAndOrder) {
    CDlgEtichetteAziende dialog(nullptr, &db());
    dialog.show();
    auto names = [&dialog] {
        dialog.OnAggiorna();
        QStringList out;
        for (int row = 0; row < dialog.m_List.GetItemCount(); ++row)
            out << dialog.m_List.GetItemText(row, 0);
        return out;
    };
    // Index of the kind combo: 0 all, 1 partners only, 2 customers, 3 suppliers, 4 both.
    const struct {
        int kind;
        int geoKind;
        long geoId;
        long sector;
        const char* sectorName;
        const char* subName;
        QStringList expected;
    } cases[] = {
        {0, -1, -1, -1, "", "", {"ACME", "BETA", "DELTA", "EPSILON", "GAMMA", "ZETA"}},
        {2, -1, -1, -1, "", "", {"ACME", "GAMMA", "ZETA"}},
        {1, -1, -1, -1, "", "", {"EPSILON"}},
        {0, 2, 13, -1, "", "", {"ACME", "BETA", "DELTA", "EPSILON", "GAMMA", "ZETA"}},
        {0, 3, 68, -1, "", "", {"GAMMA", "ZETA"}},
        {0, 4, 1, -1, "", "", {"ACME", "DELTA", "EPSILON"}},
        {0, -1, -1, 1, "COMMERCIO", "", {"ACME", "BETA", "DELTA"}},
        {0, -1, -1, 10, "COMMERCIO", "DETTAGLIO", {"ACME", "DELTA"}},
        {2, 4, 1, 10, "COMMERCIO", "DETTAGLIO", {"ACME"}},
    };
    const long abruzzo = rows("SELECT IDREGIONE FROM PROVINCIA WHERE ID = 66").value(0).toLong();
    for (const auto& c : cases) {
        dialog.m_comboTipoSoggetto->setCurrentIndex(c.kind);
        dialog.SetGeografia(c.geoKind, c.geoKind == 2 ? abruzzo : c.geoId, QStringLiteral("x"));
        dialog.SetSettore(c.sector, QLatin1String(c.sectorName), QLatin1String(c.subName));
        EXPECT_EQ(names(), c.expected) << c.kind << " " << c.geoKind << " " << c.sector;
    }
    // Check all, none, and OK hands the ticked sites over in list order.
    dialog.m_btnSelezionaTutti->click();
    dialog.m_btnDeselezionaTutti->click();
    dialog.SetGeografia(-1, -1, QString());
    dialog.SetSettore(-1, QString(), QString());
    dialog.m_comboTipoSoggetto->setCurrentIndex(0);
    names();
    dialog.m_List.SetCheck(4, 1);
    dialog.m_List.SetCheck(0, 1);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetCheckedId(), (QList<DWORD>{101, 104}));
}

TEST_F(Labels, PrintOptionsAreKeptPerUser) {
    // Only the models below (the shipped one set aside).
    sql("DELETE FROM INFO_STAMPA WHERE CATEGORIA = 'etichette_azienda'");
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (501, "
        "'etichette_azienda', "
        "'Etichette/3 x 8', 'etichette/etichette_azienda.xml', 1)");
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (502, "
        "'etichette_azienda', "
        "'Etichette/2 x 7', 'x.xml', 1)");
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (503, "
        "'etichette_azienda', "
        "'Etichette/spenta', 'x.xml', 0)");
    {
        CDlgStampaEtichette first(nullptr, &db());
        first.SetQuantitaEtichette(7);
        first.SetCategoria(QStringLiteral("etichette_azienda"));
        first.show();
        EXPECT_EQ(first.m_spinCopie->value(), 1);
        EXPECT_TRUE(first.m_checkPrimaRiga->isChecked());
        EXPECT_TRUE(first.m_checkUltimaRiga->isChecked());
        EXPECT_FALSE(first.m_checkMargini->isChecked());
        EXPECT_EQ(first.m_editQuantita->text(), QStringLiteral("7"));
        ASSERT_EQ(first.m_comboModello->count(), 2);
        EXPECT_EQ(first.m_comboModello->currentText(), QStringLiteral("Etichette/2 x 7"));
        first.m_comboModello->setCurrentIndex(1);
        first.m_spinCopie->setValue(3);
        EXPECT_EQ(first.m_editQuantita->text(), QStringLiteral("21"));
        first.m_checkUltimaRiga->setChecked(false);
        first.m_checkMargini->setChecked(true);
        first.m_editIntestazione->setText(QStringLiteral("Spett.le"));
        first.OnOK();
        EXPECT_EQ(first.result(), IDOK);
        EXPECT_EQ(first.GetNumeroReport(), 501);
    }
    CDlgStampaEtichette again(nullptr, &db());
    again.SetQuantitaEtichette(2);
    again.SetCategoria(QStringLiteral("etichette_azienda"));
    again.SetAbilitaIntestazione(false);
    again.show();
    EXPECT_EQ(again.m_comboModello->currentText(), QStringLiteral("Etichette/3 x 8"));
    EXPECT_EQ(again.m_spinCopie->value(), 3);
    EXPECT_EQ(again.m_editQuantita->text(), QStringLiteral("6"));
    EXPECT_TRUE(again.m_checkPrimaRiga->isChecked());
    EXPECT_FALSE(again.m_checkUltimaRiga->isChecked());
    EXPECT_TRUE(again.m_checkMargini->isChecked());
    EXPECT_EQ(again.m_editIntestazione->text(), QStringLiteral("Spett.le"));
    EXPECT_FALSE(again.m_editIntestazione->isEnabled());
    // The heading is the company's: the key carries the user's company id.
    const long societa = CApplicationAdministrator::GetInstance()->GetUser()
                             ? CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()
                             : 0;
    QString value;
    CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserStringValue(
        QStringLiteral("CDlgStampaEtichette\\IntestazioneEtichetta%1").arg(societa, 3, 10, QLatin1Char('0')),
        value);
    EXPECT_EQ(value, QStringLiteral("Spett.le"));

    // Another category has no model: OK is refused.
    CDlgStampaEtichette none(nullptr, &db());
    none.SetCategoria(QStringLiteral("etichette_articolo"));
    none.show();
    none.OnOK();
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Selezionare il modello di stampa"));
    EXPECT_TRUE(none.isVisible());
}

TEST_F(Labels, TheProcedureLaysOutEmptyPositionsThenCopiesInNumberOrder) {
    etichette({104, 101, 103});
    const long first = genera(db(), 2, 2);
    ASSERT_GT(first, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT POSIZIONE, ID_SEDE, RAGIONESOCIALE, CAP, NOMEZONAPOSTALE, SIGLAPROVINCIA "
                                  "FROM STAMPA_ETICHETTA_AZIENDA WHERE ID_STAMPA = %1 ORDER BY POSIZIONE")
                       .arg(first)),
              (QStringList{"1|-|-|-|-|-", "2|-|-|-|-|-", "3|104|GAMMA|65100|PESCARA|PE",
                           "4|104|GAMMA|65100|PESCARA|PE", "5|101|ACME|67039|SULMONA|AQ",
                           "6|101|ACME|67039|SULMONA|AQ", "7|103|BETA|67100|L'AQUILA|AQ",
                           "8|103|BETA|67100|L'AQUILA|AQ"}));
    // Another run leaves the first alone; a run naming its predecessor removes it; no empty
    // position, one copy.
    const long second = genera(db(), 0, 1);
    EXPECT_EQ(rows("SELECT ID_STAMPA, COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA GROUP BY ID_STAMPA ORDER BY 1"),
              (QStringList{QStringLiteral("%1|8").arg(first), QStringLiteral("%1|3").arg(second)}));
    const long third = genera(db(), 0, 1, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(rows("SELECT ID_STAMPA, COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA GROUP BY ID_STAMPA ORDER BY 1"),
              (QStringList{QStringLiteral("%1|3").arg(second), QStringLiteral("%1|3").arg(third)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT POSIZIONE, ID_SEDE FROM STAMPA_ETICHETTA_AZIENDA WHERE ID_STAMPA = %1 "
                                  "ORDER BY POSIZIONE")
                       .arg(third)),
              (QStringList{"1|104", "2|101", "3|103"}));
    // A run left for more than a day (a workstation that stopped) goes with the next run.
    sql(QStringLiteral("UPDATE STAMPA_ETICHETTA_AZIENDA SET CREATA = DATEADD(-2 DAY TO CURRENT_TIMESTAMP) "
                       "WHERE ID_STAMPA = %1")
            .arg(second));
    const long fourth = genera(db(), 1, 1);
    EXPECT_EQ(rows("SELECT ID_STAMPA, COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA GROUP BY ID_STAMPA ORDER BY 1"),
              (QStringList{QStringLiteral("%1|3").arg(third), QStringLiteral("%1|4").arg(fourth)}));
}

TEST_F(Labels, TwoRunsMadeAtOnceOnTwoConnectionsEachPrintOnlyTheirOwnLabels) {
    etichette({101, 103});
    installaModello();
    CDatabase other;
    ASSERT_TRUE(other.Open(m_db->Params()));
    // Workstation A makes its run and has not committed yet when B makes and commits its own.
    db().BeginTrans();
    const long a = genera(db(), 0, 1);
    other.BeginTrans();
    const long b = genera(other, 2, 3);
    other.CommitTrans();
    db().CommitTrans();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_NE(a, b);
    // What the template prints for each run, read through the report's own connection.
    auto stampa = [this](long id) {
        CDorvoReportEx report;
        report.SetParam("p_dsn", m_dsn);
        report.SetParam("p_id_stampa", QString::number(id));
        EXPECT_TRUE(report.CreateReport(QDir(home()).filePath("report/etichette/etichette_azienda.xml")));
        EXPECT_TRUE(report.Finalize(&m_dc, false));
        QStringList texts;
        for (int page = 0; page < report.GetPageCount(); ++page)
            texts << pageTexts(report, page);
        return texts;
    };
    const QStringList printedA = stampa(a);
    const QStringList printedB = stampa(b);
    EXPECT_EQ(printedA.count("ACME"), 1);
    EXPECT_EQ(printedA.count("BETA"), 1);
    EXPECT_EQ(printedB.count("ACME"), 3);
    EXPECT_EQ(printedB.count("BETA"), 3);
    // A's sheet: ACME first; B's: two empty positions, then three ACME, then three BETA.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(POSIZIONE), MAX(POSIZIONE) FROM STAMPA_ETICHETTA_AZIENDA "
                                  "WHERE ID_STAMPA = %1 AND ID_SEDE IS NOT NULL")
                       .arg(b)),
              QStringList{"6|3|8"});
    // No run given: nothing printed.
    EXPECT_EQ(stampa(0).count("ACME"), 0);
    other.Close();
}

namespace {

// The work list printing onto a PDF file instead of a chosen printer.
class CListaSuPdf : public CDlgListaEtichetteAziende {
public:
    CListaSuPdf(CDatabase* database, const QString& pdf)
        : CDlgListaEtichetteAziende(nullptr, database), m_pdf(pdf) {}
    QString m_pdf;
    int m_pagine = -1;
    QMap<QString, QString> m_params;
    // "labels|first position" of the run's sheet while it prints.
    QStringList m_foglio;
    QString m_titolo;

protected:
    std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx&) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        return CDorvoReportEx::CreatePrinterDC(std::move(printer));
    }
    bool StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini) override {
        m_pagine = report.GetPageCount();
        m_params = report.GetParams();
        m_titolo = report.GetTitle();
        m_foglio = QueryRows(GetDatabase()->Connection(),
                             QStringLiteral("SELECT COUNT(*), MIN(POSIZIONE) FROM STAMPA_ETICHETTA_AZIENDA "
                                            "WHERE ID_SEDE IS NOT NULL AND ID_STAMPA = %1")
                                 .arg(m_params.value("p_id_stampa").toLong()),
                             QStringLiteral("-"));
        return CDlgListaEtichetteAziende::StampaDiretta(report, dc, usaMargini);
    }
};

} // namespace

TEST_F(Labels, PrintRunsTheProcedureThenTheTemplateAndRefusesAPathOutsideTheFolder) {
    etichette({101, 103, 104});
    // A new database holds the shipped model of the category; the shipped template in the
    // report folder.
    EXPECT_EQ(rows("SELECT NUMERO, REPORT, F_ATTIVA FROM INFO_STAMPA WHERE CATEGORIA = 'etichette_azienda'"),
              QStringList{"610|etichette/etichette_azienda.xml|1"});
    const QString titolo = QStringLiteral("Etichette/Etichette soggetti 3 x 8 (70 x 37 mm)");
    installaModello();
    const QString pdf = QDir(home()).filePath("etichette.pdf");
    CListaSuPdf dialog(&db(), pdf);
    dialog.show();
    auto options = [](bool anteprima) {
        whenShown<CDlgStampaEtichette>([anteprima](CDlgStampaEtichette* o) {
            o->m_spinDalNumero->setValue(3);
            o->m_spinCopie->setValue(2);
            o->m_checkPrimaRiga->setChecked(false);
            o->m_checkAnteprima->setChecked(anteprima);
            o->OnOK();
        });
    };
    options(false);
    dialog.OnEventPrint();
    // The run's sheet while printing; removed once printed.
    EXPECT_EQ(dialog.m_foglio, QStringList{"6|3"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA"), QStringList{"0"});
    EXPECT_EQ(dialog.m_pagine, 1);
    EXPECT_EQ(dialog.m_titolo, titolo);
    EXPECT_EQ(dialog.m_params.value("p_printfirstrow"), QStringLiteral("no"));
    EXPECT_EQ(dialog.m_params.value("p_printlastrow"), QStringLiteral("yes"));
    EXPECT_FALSE(dialog.m_params.value("p_dsn").contains(QStringLiteral("PWD"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);

    // The preview asks the main program (request 13/55 with the model) and closes the list.
    {
        CRequestReceiverSpy spy;
        options(true);
        dialog.OnEventPrint();
        const QList<CDorvoRequest> requests = spy.Take();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(int(requests[0].GetSection()), 13);
        EXPECT_EQ(int(requests[0].GetOperation()), 55);
        EXPECT_EQ(requests[0].GetInfo(), DWORD(610));
        EXPECT_EQ(dialog.result(), IDOK);
        // The run's key goes with the request; its rows stay for the preview.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA WHERE ID_STAMPA = %1 AND "
                                      "ID_SEDE IS NOT NULL")
                           .arg(requests[0].GetInfo2())),
                  QStringList{"6"});
    }
    // The next run of this workstation removes the preview's rows, and its own once printed.
    dialog.show();
    options(false);
    dialog.OnEventPrint();
    EXPECT_EQ(dialog.m_foglio, QStringList{"6|3"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA"), QStringList{"0"});

    // A template named outside the report folder: refused before the sheet is made.
    dialog.show();
    sql("DELETE FROM STAMPA_ETICHETTA_AZIENDA");
    sql("UPDATE INFO_STAMPA SET REPORT = '../etichette_azienda.xml' WHERE NUMERO = 610");
    dialog.m_pagine = -1;
    options(false);
    dialog.OnEventPrint();
    EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("non si trova nella cartella delle stampe")));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STAMPA_ETICHETTA_AZIENDA"), QStringList{"0"});
    EXPECT_EQ(dialog.m_pagine, -1);

    // The model went away while the options were open.
    whenShown<CDlgStampaEtichette>([this](CDlgStampaEtichette* o) {
        sql("DELETE FROM INFO_STAMPA");
        o->OnOK();
    });
    dialog.OnEventPrint();
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Modello di stampa inesistente"));
}
