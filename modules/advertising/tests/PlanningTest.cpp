// The site planning window as the user drives it, on three sites to plan (and two that never
// are), two bookings and a photo folder of the test's own: the grid's fortnights and filters,
// the cells of each state, the bookings in progress, every transition of a position with the
// plan row, both lines' counters, the cell and the bookings list, the position menu, two
// workstations on one position, a failure half-way, the photos and the closing question.
#include "SiteMovementFixture.h"

#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/planning/CChildPianificazioneImpianti2Left.h"
#include "advertising/planning/CChildPianificazioneImpianti2Right.h"
#include "advertising/planning/CDlgPianificazioneImpianti2.h"
#include "advertising/planning/CPianificazioneGrigliaModel.h"
#include "advertising/sites/CDlgImpianto.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDlgZoomFoto.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "platform/CApplicationSettings.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CIni.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace planning_test {

using W = CDlgPianificazioneImpianti2;
using L = CChildPianificazioneImpianti2Left;
using R = CChildPianificazioneImpianti2Right;
using G = CPianificazioneGrigliaModel;

const QDate k15Giugno(2026, 6, 15);
const QDate k29Giugno(2026, 6, 29);
const QDate k13Luglio(2026, 7, 13);

class Planning : public SiteMovementFixture {
protected:
    void SetUp() override {
        SiteMovementFixture::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(foto());
        QDir().mkpath(m_home.path() + "/scelte");
        CIni ini(CDataFolder::IniFile());
        ASSERT_TRUE(ini.WriteSection("Prova", {{"Modo", "embedded"}, {"Foto Dir", foto()}}));
        CApplicationSettings::SetConfiguration("Prova");
        for (const char* s : {
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (3, 'LIBERO', 1)",
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (4, 'GUASTO', 0)",
                 "INSERT INTO CATEGORIA_IMPIANTO (ID, DESCRIZIONE) VALUES (5, 'STRADALE')",
                 "INSERT INTO CIRCUITO_IMPIANTO (ID, DESCRIZIONE) VALUES (6, 'CITTA')",
                 "UPDATE IMPIANTO SET DESCRIZIONE_SINTETICA = 'VIA ROMA', INPE = 'P1', "
                 "ID_MEZZO_PUBBLICITARIO = 4, "
                 "ID_STATO_IMPIANTO = 3, ID_CATEGORIA_IMPIANTO = 5, ID_CIRCUITO_IMPIANTO = 6 WHERE ID = 1",
                 "UPDATE IMPIANTO SET DESCRIZIONE_SINTETICA = 'PIAZZA D''ITALIA', INPE = 'P2', "
                 "ID_MEZZO_PUBBLICITARIO = 4, ID_STATO_IMPIANTO = 3 WHERE ID = 2",
                 "UPDATE IMPIANTO SET DESCRIZIONE_SINTETICA = 'VIALE MARE', INPE = 'P3', "
                 "ID_MEZZO_PUBBLICITARIO = 4, "
                 "ID_STATO_IMPIANTO = 3, ID_CIRCUITO_IMPIANTO = 6 WHERE ID = 3",
                 // Booked by dates, and not available: never planned.
                 "INSERT INTO IMPIANTO (ID, CIMASA, DESCRIZIONE_SINTETICA, ID_MEZZO_PUBBLICITARIO, "
                 "ID_STATO_IMPIANTO) "
                 "VALUES (4, 'B4', 'PENSILINA', 5, 3)",
                 "INSERT INTO IMPIANTO (ID, CIMASA, DESCRIZIONE_SINTETICA, ID_MEZZO_PUBBLICITARIO, "
                 "ID_STATO_IMPIANTO) "
                 "VALUES (5, 'B5', 'ROTTO', 4, 4)",
             })
            sql(s);
        // Two bookings of the fortnight of 15 June: ROSSI for "PIZZERIA DA GINO", 3 to plan;
        // BIANCHI for "BAR SPORT", 2 to plan and 1 planned.
        movement(10, 1, "2026-06-01T09:00:00", 1, 6, 8, "PIZZERIA DA GINO");
        movement(11, 2, "2026-06-02T09:00:00", 1, 8, 6, "BAR SPORT");
        lineAt(20, 10, 3, 0, k15Giugno, "nota uno");
        lineAt(21, 11, 2, 1, k15Giugno);
    }
    void TearDown() override {
        CApplicationSettings::SetConfiguration(QString());
        qunsetenv("CORVABIZ_HOME");
        SiteMovementFixture::TearDown();
    }

    QString foto() const { return m_home.path() + "/foto"; }
    QString picture(const QString& name) const {
        const QString path = m_home.path() + "/scelte/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEG");
        return path;
    }
    void lineAt(long id, long movementId, long toDo, long done, const QDate& fortnight,
                const char* note = "") {
        db().ExecuteSQL(
            "INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, ID_MEZZO_PUBBLICITARIO, "
            "QUANTITA, QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, DATA_QUATTORDICINA, NOTE1) "
            "VALUES (?, ?, 4, ?, ?, ?, '10.00', ?, ?)",
            {qlonglong(id), qlonglong(movementId), qlonglong(toDo + done), qlonglong(toDo), qlonglong(done),
             QDateTime(fortnight, QTime(0, 0)), QString::fromUtf8(note)});
    }
    void planRow(long id, long site, const QDate& fortnight, long lineId, long state,
                 const char* photo = nullptr) {
        db().ExecuteSQL(
            "INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
            "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO, FOTO) VALUES (?, ?, ?, ?, ?, ?)",
            {qlonglong(id), qlonglong(site), QDateTime(fortnight, QTime(0, 0)), qlonglong(lineId),
             qlonglong(state),
             photo ? QVariant(QString::fromLatin1(photo)) : QVariant(QMetaType(QMetaType::QString))});
    }
    QString counters(long lineId) {
        return rows("SELECT QUANTITA_DA_EVADERE || '/' || QUANTITA_EVASA FROM VOCE_MOVIMENTO_IMPIANTO WHERE "
                    "ID = ?",
                    {qlonglong(lineId)})
            .join(',');
    }
    QString planAt(long site, const QDate& fortnight) {
        return rows("SELECT ID_VOCE_MOVIMENTO_IMPIANTO || '|' || F_STATO FROM PIANIFICAZIONE_IMPIANTO "
                    "WHERE ID_IMPIANTO = ? AND DATA_INIZIO_QUATTORDICINA = ?",
                    {qlonglong(site), QDateTime(fortnight, QTime(0, 0))})
            .join(',');
    }

    std::unique_ptr<W> open(CDatabase* database = nullptr) {
        auto w = std::make_unique<W>(nullptr, database ? database : &db());
        w->show();
        return w;
    }
    static void showing(L* left, int index) {
        left->ComboMostra()->setCurrentIndex(index);
        emit left->ComboMostra()->activated(index);
    }
    // The entries of the bookings list as "line:n".
    static QString entries(R* right) {
        QStringList out;
        CDorvoListCtrl& list = right->Lista();
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << QStringLiteral("%1:%2")
                       .arg(list.GetItemData(r, R::COL_QUATTORDICINA))
                       .arg(list.GetItemText(r, R::COL_NUMERO));
        return out.join(' ');
    }
    // Selects the entry n of the line; its index.
    static int selectEntry(R* right, long lineId, int n) {
        CDorvoListCtrl& list = right->Lista();
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (long(list.GetItemData(r, R::COL_QUATTORDICINA)) == lineId &&
                list.GetItemText(r, R::COL_NUMERO) == QString::number(n)) {
                list.UnselectAllItems();
                list.SelectItem(r, true);
                return r;
            }
        ADD_FAILURE() << "no entry " << n << " of line " << lineId;
        return -1;
    }
    // The CIMASA of the listed sites, in their order.
    static QStringList cimase(L* left) {
        QStringList out;
        for (int r = 0; r < left->Griglia().rowCount(); ++r)
            out << left->Griglia()
                       .data(left->Griglia().index(r, 0), Qt::DisplayRole)
                       .toString()
                       .section("CIMASA: ", 1);
        return out;
    }
    static const G::Cella& cell(L* left, long site, const QDate& fortnight) {
        return left->Griglia().GetCella(left->TrovaRigaImpianto(site),
                                        left->TrovaColonnaQuattordicina(fortnight));
    }
    static void command(L* left, int id, long site, const QDate& fortnight) {
        const int row = left->TrovaRigaImpianto(site);
        const int col = left->TrovaColonnaQuattordicina(fortnight);
        ASSERT_GE(row, 0);
        ASSERT_GE(col, 1);
        left->EseguiComando(id, row, col);
    }

    QTemporaryDir m_home;
};

// The fortnights: the opening centre is the one of now; 1 shown is two columns, 9 is ten; the
// headers are the combo's entries 27 - 4 .. 27 + 4 and each column keeps its first day; every
// change, by the list or the buttons, centres the list on entry 27 again and reloads the
// bookings of the fortnights shown.
TEST_F(Planning, FortnightsAroundTheCentralOne) {
    lineAt(22, 10, 1, 0, k13Luglio);
    auto w = open();
    L* left = w->Left();
    QComboBox* combo = left->ComboQuattordicina();
    ASSERT_EQ(combo->count(), 55);
    EXPECT_EQ(combo->currentIndex(), 27);
    EXPECT_EQ(combo->currentText(), QString("15/06/2026"));
    EXPECT_EQ(combo->itemText(0), QString("02/06/2025"));
    EXPECT_EQ(left->Griglia().columnCount(), 2);
    EXPECT_EQ(left->Griglia().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), combo->itemText(27));
    EXPECT_EQ(entries(w->Right()), QString("21:1 21:2 20:1 20:2 20:3"));

    showing(left, 4);
    ASSERT_EQ(left->Griglia().columnCount(), 10);
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(left->Griglia().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  combo->itemText(27 - 5 + c));
        EXPECT_EQ(left->Griglia().headerData(c, Qt::Horizontal, G::RuoloInizio).toDate(),
                  k15Giugno.addDays(14 * (c - 5)));
    }
    EXPECT_EQ(entries(w->Right()), QString("21:1 21:2 20:1 20:2 20:3 22:1"));

    showing(left, 0);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* centre;
        const char* bookings;
    } steps[] = {
        {"next", [&] { QTest::mouseClick(CDialogItem::Find(left, L::IDC_PIA_SUCCESSIVA), Qt::LeftButton); },
         "29/06/2026", ""},
        {"next again",
         [&] { QTest::mouseClick(CDialogItem::Find(left, L::IDC_PIA_SUCCESSIVA), Qt::LeftButton); },
         "13/07/2026", "22:1"},
        {"previous",
         [&] { QTest::mouseClick(CDialogItem::Find(left, L::IDC_PIA_PRECEDENTE), Qt::LeftButton); },
         "29/06/2026", ""},
        {"entry 30 of the list",
         [&] {
             combo->setCurrentIndex(30);
             emit combo->activated(30);
         },
         "10/08/2026", ""},
        {"entry 25 of the list",
         [&] {
             combo->setCurrentIndex(25);
             emit combo->activated(25);
         },
         "13/07/2026", "22:1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(combo->currentIndex(), 27);
        EXPECT_EQ(combo->count(), 55);
        EXPECT_EQ(combo->currentText(), QString(s.centre));
        EXPECT_EQ(left->Griglia().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString(s.centre));
        EXPECT_EQ(entries(w->Right()), QString(s.bookings));
    }
}

// Which sites are listed and in which order: never a site booked by dates or not available;
// INPE and CIMASA exact; the description contained, any case, a quote and a typed '%' as
// themselves; the subjects choose the sites with a matching plan, whose other plans are placed
// too; category, circuit, order, "Reimposta" and Enter. The count is of sites, not plans.
TEST_F(Planning, TheSitesTheFiltersList) {
    planRow(101, 1, k15Giugno, 20, 1);
    planRow(102, 1, k29Giugno, 21, 2);
    planRow(103, 3, k29Giugno, 21, 1);
    auto w = open();
    L* left = w->Left();
    showing(left, 1);
    ASSERT_EQ(cimase(left), QStringList({"A1", "A2", "A3"}));
    EXPECT_EQ(left->EditNumeroImpianti()->Get_Number().ToString2(127, false), QString("3"));

    const struct {
        const char* name;
        std::function<void()> set;
        QStringList listed;
    } cases[] = {
        {"INPE exact", [&] { left->EditInpe()->setText("P2"); }, {"A2"}},
        {"INPE part", [&] { left->EditInpe()->setText("P"); }, {}},
        {"CIMASA exact", [&] { left->EditCimasa()->setText("A3"); }, {"A3"}},
        {"description with a quote, any case", [&] { left->EditDescrizione()->setText("d'ital"); }, {"A2"}},
        {"description with a typed %", [&] { left->EditDescrizione()->setText("%"); }, {}},
        {"description in two sites", [&] { left->EditDescrizione()->setText("via"); }, {"A1", "A3"}},
        {"commercial subject", [&] { left->EditCommerciale()->setText("gino"); }, {"A1"}},
        {"commercial subject of two sites", [&] { left->EditCommerciale()->setText("sport"); }, {"A1", "A3"}},
        {"category",
         [&] {
             left->ComboCategoria()->SetCurSel(left->ComboCategoria()->FindStringExact(-1, "STRADALE"));
             emit left->ComboCategoria()->activated(0);
         },
         {"A1"}},
        {"circuit",
         [&] {
             left->ComboCircuito()->SetCurSel(left->ComboCircuito()->FindStringExact(-1, "CITTA"));
             emit left->ComboCircuito()->activated(0);
         },
         {"A1", "A3"}},
        {"by description", [&] { left->ComboOrdina()->setCurrentIndex(1); }, {"A2", "A1", "A3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(left, L::IDC_PIA_REIMPOSTA);
        left->ComboOrdina()->setCurrentIndex(0);
        c.set();
        click(left, L::IDC_PIA_FILTRA);
        EXPECT_EQ(cimase(left), c.listed);
        EXPECT_EQ(left->EditNumeroImpianti()->Get_Number().ToString2(127, false),
                  QString::number(c.listed.size()));
    }

    // A site chosen by its subject shows every plan it has: no taken position looks free.
    left->ComboOrdina()->setCurrentIndex(0);
    click(left, L::IDC_PIA_REIMPOSTA);
    left->EditCommerciale()->setText("gino");
    click(left, L::IDC_PIA_FILTRA);
    ASSERT_EQ(cimase(left), QStringList({"A1"}));
    EXPECT_EQ(cell(left, 1, k15Giugno).stato, 1);
    EXPECT_EQ(cell(left, 1, k29Giugno).stato, 2);
    EXPECT_EQ(cell(left, 1, k29Giugno).testo, QString("BAR SPORT\nBIANCHI SRL"));

    // The booking customer: chosen in the selection, cleared by "X".
    click(left, L::IDC_PIA_REIMPOSTA);
    pickCustomer('B', 8);
    click(left, L::IDC_PIA_PRENOTANTE_SEL);
    EXPECT_EQ(left->EditPrenotante()->text(), QString("BIANCHI SRL"));
    click(left, L::IDC_PIA_FILTRA);
    EXPECT_EQ(cimase(left), QStringList({"A1", "A3"}));
    click(left, L::IDC_PIA_PRENOTANTE_CANC);
    EXPECT_TRUE(left->EditPrenotante()->text().isEmpty());
    click(left, L::IDC_PIA_FILTRA);
    EXPECT_EQ(cimase(left), QStringList({"A1", "A2", "A3"}));

    // Enter in a filter field filters; "Reimposta" empties every field.
    QTest::keyClicks(left->EditCimasa(), "A2");
    QTest::keyClick(left->EditCimasa(), Qt::Key_Return);
    EXPECT_EQ(cimase(left), QStringList({"A2"}));
    EXPECT_TRUE(w->isVisible());
    left->EditDescrizione()->setText("x");
    click(left, L::IDC_PIA_REIMPOSTA);
    EXPECT_EQ(cimase(left), QStringList({"A1", "A2", "A3"}));
    for (QLineEdit* e :
         {left->EditInpe(), left->EditCimasa(), left->EditDescrizione(), left->EditCommerciale()})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Each state's colours and text; a state the grid does not know shows its text on green; the
// photo mark; no subject shows " --------".
TEST_F(Planning, TheCellsOfEachState) {
    movement(12, 3, "2026-06-03T09:00:00", 1, 0, 0, "");
    lineAt(23, 12, 1, 4, k15Giugno);
    planRow(101, 1, k15Giugno, 20, 1);
    planRow(102, 2, k15Giugno, 21, 2, "pia_000102.jpg");
    planRow(103, 3, k15Giugno, 23, 3);
    planRow(104, 1, k29Giugno, 20, 0);
    planRow(105, 2, k29Giugno, 20, 4);
    auto w = open();
    L* left = w->Left();
    showing(left, 1);
    const struct {
        long site;
        QDate fortnight;
        long state;
        QColor background, text;
        const char* shown;
        bool photo;
    } cases[] = {
        {1, k15Giugno, 1, QColor(255, 0, 0), QColor(255, 255, 255), "PIZZERIA DA GINO\nROSSI SPA", false},
        {2, k15Giugno, 2, QColor(255, 217, 6), QColor(0, 0, 0), "BAR SPORT\nBIANCHI SRL", true},
        {3, k15Giugno, 3, QColor(158, 158, 158), QColor(0, 0, 0), " --------\n --------", false},
        {1, k29Giugno, 0, QColor(0, 255, 0), QColor(0, 0, 0), "PIZZERIA DA GINO\nROSSI SPA", false},
        {2, k29Giugno, 4, QColor(0, 255, 0), QColor(0, 0, 0), "PIZZERIA DA GINO\nROSSI SPA", false},
        {3, k29Giugno, 0, QColor(0, 255, 0), QColor(0, 0, 0), "", false},
    };
    const G& g = left->Griglia();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site * 100 + c.state);
        const QModelIndex i =
            g.index(left->TrovaRigaImpianto(c.site), left->TrovaColonnaQuattordicina(c.fortnight));
        EXPECT_EQ(g.data(i, Qt::BackgroundRole).value<QBrush>().color(), c.background);
        EXPECT_EQ(g.data(i, Qt::ForegroundRole).value<QBrush>().color(), c.text);
        EXPECT_EQ(g.data(i, Qt::DisplayRole).toString(), QString(c.shown));
        EXPECT_EQ(g.data(i, G::RuoloStato).toLongLong(), c.state);
        EXPECT_EQ(g.data(i, G::RuoloFoto).toBool(), c.photo);
        EXPECT_EQ(!g.data(i, Qt::DecorationRole).isNull(), c.photo);
        EXPECT_EQ(g.data(i, G::RuoloImpianto).toLongLong(), c.site);
        EXPECT_EQ(g.data(i, G::RuoloPianificazione).toLongLong() > 0, c.shown[0] != 0);
    }
    EXPECT_EQ(g.data(g.index(0, 0), Qt::DisplayRole).toString(), QString("VIA ROMA\nCIMASA: A1"));
}

// The bookings: one entry per position to plan, none for a line with nothing to plan or
// outside the fortnights shown, one fortnight shown lists only its first day; the details of
// the selected entry, emptied when none is; "Dettagli prenotazione" with and without one.
TEST_F(Planning, TheBookingsInProgress) {
    lineAt(22, 10, 0, 2, k15Giugno);
    lineAt(23, 10, -1, 0, k15Giugno);
    lineAt(24, 10, 1, 0, QDate(2026, 6, 22));
    lineAt(25, 10, 1, 0, QDate(2026, 6, 1));
    auto w = open();
    R* right = w->Right();
    EXPECT_EQ(entries(right), QString("21:1 21:2 20:1 20:2 20:3"));
    showing(w->Left(), 1);
    EXPECT_EQ(entries(right), QString("25:1 21:1 21:2 20:1 20:2 20:3 24:1"));
    showing(w->Left(), 0);

    selectEntry(right, 20, 2);
    EXPECT_EQ(right->EditPrenotante()->text(), QString("ROSSI SPA"));
    EXPECT_EQ(right->EditFattura()->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(right->EditCommerciale()->text(), QString("PIZZERIA DA GINO"));
    EXPECT_EQ(right->EditNote1()->toPlainText(), QString("nota uno"));
    QString title;
    whenShown<CDlgMovimentoImpianto>([&title](CDlgMovimentoImpianto* form) {
        title = form->windowTitle();
        click(form, IDCANCEL);
    });
    click(right, R::IDC_PRENOTAZIONI_DETTAGLI);
    EXPECT_EQ(title, QString("Visualizza Movimento impianto"));

    right->Lista().UnselectAllItems();
    for (QLineEdit* e : {right->EditPrenotante(), right->EditFattura(), right->EditCommerciale()})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(right->EditNote1()->toPlainText().isEmpty());
    m_boxes.Clear();
    click(right, R::IDC_PRENOTAZIONI_DETTAGLI);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima una prenotazione."));
}

// Every transition of a position: the plan row, the counters of both lines, the cell and the
// bookings list, stored when the menu command ends.
TEST_F(Planning, EveryTransitionOfAPosition) {
    const struct {
        const char* name;
        long before; // F_STATO of a plan of line 21 on the cell, 0 for none
        int command;
        const char* plan;
        const char* line20;
        const char* line21;
        long cellState;
        const char* bookings;
    } cases[] = {
        {"free, occupy", 0, L::ID_OCCUPA, "20|1", "2/1", "2/1", 1, "21:1 21:2 20:1 20:2"},
        {"free, option", 0, L::ID_OPZIONA, "20|2", "2/1", "2/1", 2, "21:1 21:2 20:1 20:2"},
        {"optioned, occupy", 2, L::ID_OCCUPA, "20|1", "2/1", "3/0", 1, "21:1 21:2 21:3 20:1 20:2"},
        {"optioned, confirm", 2, L::ID_CONFERMA, "21|1", "3/0", "2/1", 1, "21:1 21:2 20:1 20:2 20:3"},
        {"optioned, free", 2, L::ID_LIBERA, "", "3/0", "3/0", 0, "21:1 21:2 21:3 20:1 20:2 20:3"},
        {"occupied, block", 1, L::ID_BLOCCA, "21|3", "3/0", "2/1", 3, "21:1 21:2 20:1 20:2 20:3"},
        {"occupied, free", 1, L::ID_LIBERA, "", "3/0", "3/0", 0, "21:1 21:2 21:3 20:1 20:2 20:3"},
        {"blocked, block", 3, L::ID_BLOCCA, "21|3", "3/0", "2/1", 3, "21:1 21:2 20:1 20:2 20:3"},
        {"blocked, free", 3, L::ID_LIBERA, "", "3/0", "3/0", 0, "21:1 21:2 21:3 20:1 20:2 20:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM PIANIFICAZIONE_IMPIANTO");
        sql("UPDATE VOCE_MOVIMENTO_IMPIANTO SET QUANTITA_DA_EVADERE = 3, QUANTITA_EVASA = 0 WHERE ID = 20");
        sql("UPDATE VOCE_MOVIMENTO_IMPIANTO SET QUANTITA_DA_EVADERE = 2, QUANTITA_EVASA = 1 WHERE ID = 21");
        if (c.before > 0)
            planRow(101, 1, k15Giugno, 21, c.before);
        auto w = open();
        L* left = w->Left();
        const int entry = selectEntry(w->Right(), 20, 2);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        command(left, c.command, 1, k15Giugno);
        EXPECT_EQ(planAt(1, k15Giugno), QString(c.plan));
        EXPECT_EQ(counters(20), QString(c.line20));
        EXPECT_EQ(counters(21), QString(c.line21));
        const G::Cella& now = cell(left, 1, k15Giugno);
        EXPECT_EQ(now.stato, c.cellState);
        EXPECT_EQ(now.pianificazione > 0, QString(c.plan) != "");
        EXPECT_FALSE(now.foto);
        EXPECT_EQ(entries(w->Right()), QString(c.bookings));
        if (c.command == L::ID_OCCUPA || c.command == L::ID_OPZIONA) {
            EXPECT_EQ(now.testo, QString("PIZZERIA DA GINO\nROSSI SPA"));
            // The entry after the one taken is selected in its place (the former 3, now 2).
            const int selected = w->Right()->GetSelezionata();
            EXPECT_EQ(w->Right()->Lista().GetItemData(selected, R::COL_QUATTORDICINA), DWORD(20));
            EXPECT_EQ(w->Right()->Lista().GetItemText(selected, R::COL_NUMERO), QString("2"));
            EXPECT_EQ(selected, c.before == 2 ? entry + 1 : entry);
        }
        if (c.command == L::ID_LIBERA) {
            EXPECT_EQ(w->Right()->GetSelezionata(), 0);
        }
        if (c.command == L::ID_BLOCCA) {
            EXPECT_EQ(m_boxes.LastText(), QString("Bloccare la posizione selezionata?"));
        } else {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        }
    }
}

// A booking of another fortnight asks first; No changes nothing. Freeing a line outside the
// fortnights shown still brings its entry back; a line no longer in progress brings none and
// leaves the selection as it was.
TEST_F(Planning, OtherFortnightsAndLinesNoLongerInProgress) {
    lineAt(22, 10, 1, 1, k29Giugno);
    lineAt(23, 11, 0, 1, k13Luglio);
    planRow(102, 2, k15Giugno, 22, 1);
    planRow(103, 3, k15Giugno, 23, 1);
    auto w = open();
    L* left = w->Left();
    R* right = w->Right();
    showing(left, 1);
    selectEntry(right, 22, 1);
    m_boxes.Answer(IDNO);
    command(left, L::ID_OCCUPA, 1, k15Giugno);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nSi sta occupando una posizione corrispondente ad una\n"
                      "quattordicina (15/06/2026) diversa da quella specificata\nnella "
                      "prenotazione (29/06/2026).\nContinuare comunque con l'operazione?"));
    EXPECT_EQ(planAt(1, k15Giugno), QString());
    EXPECT_EQ(counters(22), QString("1/1"));
    EXPECT_EQ(cell(left, 1, k15Giugno).stato, 0);
    EXPECT_EQ(entries(right), QString("21:1 21:2 20:1 20:2 20:3 22:1"));

    showing(left, 0);
    EXPECT_EQ(entries(right), QString("21:1 21:2 20:1 20:2 20:3"));
    command(left, L::ID_LIBERA, 2, k15Giugno);
    EXPECT_EQ(entries(right), QString("22:1 21:1 21:2 20:1 20:2 20:3"));
    EXPECT_EQ(counters(22), QString("2/0"));
    // The line's movement closed: freed, counted back, no entry.
    sql("UPDATE MOVIMENTO_IMPIANTO SET ID_STATO_MOVIMENTO = 2 WHERE ID = 11");
    selectEntry(right, 20, 1);
    command(left, L::ID_LIBERA, 3, k15Giugno);
    EXPECT_EQ(planAt(3, k15Giugno), QString());
    EXPECT_EQ(counters(23), QString("1/0"));
    EXPECT_EQ(entries(right), QString("22:1 21:1 21:2 20:1 20:2 20:3"));
    EXPECT_EQ(right->GetSelezionata(), 3);
}

// The menu's commands enabled by the cell and the selected booking.
TEST_F(Planning, TheMenuOfAPosition) {
    planRow(101, 1, k15Giugno, 21, 2);
    planRow(102, 2, k15Giugno, 21, 1);
    planRow(103, 3, k15Giugno, 21, 3);
    planRow(104, 2, k29Giugno, 21, 1, "pia_000104.jpg");
    auto w = open();
    L* left = w->Left();
    showing(left, 1);
    // Occupa, Opziona, Conferma, Libera, Blocca, Dettagli, Associa, Elimina, Mostra, Chiudi.
    const struct {
        const char* name;
        long site;
        int col; // 0: the site column, else 1 + fortnights from 1 June
        bool booking;
        const char* enabled;
    } cases[] = {
        {"site column", 1, 0, true, "0000010001"}, {"free, no booking", 1, 1, false, "0000010001"},
        {"free", 1, 1, true, "1100010001"},        {"optioned, no booking", 1, 2, false, "0011011001"},
        {"optioned", 1, 2, true, "1011011001"},    {"occupied", 2, 2, true, "0001111001"},
        {"blocked", 3, 2, true, "0001111001"},     {"with photo", 2, 3, true, "0001110111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.booking)
            selectEntry(w->Right(), 20, 1);
        else
            w->Right()->Lista().UnselectAllItems();
        std::unique_ptr<QMenu> menu(left->CreaMenuPosizione(left->TrovaRigaImpianto(c.site), c.col, left));
        ASSERT_NE(menu, nullptr);
        QString enabled;
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            enabled += a->isEnabled() ? '1' : '0';
            texts << a->text();
        }
        EXPECT_EQ(enabled, QString(c.enabled));
        EXPECT_EQ(texts,
                  QStringList({"Occupa posizione", "Opziona posizione", "Conferma posizione",
                               "Libera posizione", "Blocca posizione", "Dettagli impianto", "Associa foto",
                               "Elimina foto", "Mostra foto", QString::fromUtf8("Chiudi menù")}));
    }

    // "Dettagli impianto" shows the site of the row, from the site column as from a cell.
    for (int col : {0, 2}) {
        long shown = -1;
        EDorvoWindowOperation operation = eOperationNone;
        whenShown<CDlgImpianto>([&shown, &operation](CDlgImpianto* form) {
            shown = form->GetId();
            operation = form->GetOperation();
            click(form, IDCANCEL);
        });
        left->EseguiComando(L::ID_DETTAGLI, left->TrovaRigaImpianto(3), col);
        EXPECT_EQ(shown, 3);
        EXPECT_EQ(operation, eOperationView);
    }
}

// Two workstations occupy the same free position: one plan, the counters moved once, the
// second told in Italian and shown the position as it is.
TEST_F(Planning, TwoWorkstationsOnOnePosition) {
    CDatabase other;
    ASSERT_TRUE(other.Open(params()));
    auto a = open();
    auto b = open(&other);
    selectEntry(a->Right(), 20, 1);
    selectEntry(b->Right(), 20, 1);
    command(a->Left(), L::ID_OCCUPA, 1, k15Giugno);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    command(b->Left(), L::ID_OPZIONA, 1, k15Giugno);
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("La posizione è stata modificata da un'altra postazione."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 1);
    EXPECT_EQ(planAt(1, k15Giugno), QString("20|1"));
    EXPECT_EQ(counters(20), QString("2/1"));
    EXPECT_EQ(cell(b->Left(), 1, k15Giugno).stato, 1);
    EXPECT_EQ(entries(b->Right()), QString("21:1 21:2 20:1 20:2 20:3"));
    // The key itself refuses a second plan of the position.
    EXPECT_THROW(planRow(999, 1, k15Giugno, 21, 1), CDBException);
    b.reset();
    other.Close();
}

// A failure half-way stores nothing and leaves the cell and the list as they were; a stale
// list whose line has nothing left to plan is refused and read again.
TEST_F(Planning, AFailureHalfWayChangesNothing) {
    planRow(101, 2, k15Giugno, 21, 1);
    auto w = open();
    L* left = w->Left();
    R* right = w->Right();
    sql("CREATE EXCEPTION E_PROVA_GUASTO 'guasto'");
    sql("CREATE TRIGGER T_PROVA_GUASTO FOR VOCE_MOVIMENTO_IMPIANTO BEFORE UPDATE AS BEGIN "
        "EXCEPTION E_PROVA_GUASTO; END");
    for (int comando : {int(L::ID_OCCUPA), int(L::ID_LIBERA)}) {
        SCOPED_TRACE(comando);
        const long site = comando == L::ID_OCCUPA ? 1 : 2;
        const G::Cella before = cell(left, site, k15Giugno);
        selectEntry(right, 20, 2);
        m_boxes.Clear();
        command(left, comando, site, k15Giugno);
        EXPECT_TRUE(m_boxes.LastText().contains("guasto")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(planAt(site, k15Giugno), QString(site == 1 ? "" : "21|1"));
        EXPECT_EQ(counters(20), QString("3/0"));
        EXPECT_EQ(counters(21), QString("2/1"));
        EXPECT_EQ(cell(left, site, k15Giugno).pianificazione, before.pianificazione);
        EXPECT_EQ(cell(left, site, k15Giugno).stato, before.stato);
        EXPECT_EQ(entries(right), QString("21:1 21:2 20:1 20:2 20:3"));
    }
    sql("DROP TRIGGER T_PROVA_GUASTO");

    // Planned elsewhere meanwhile: nothing left to plan on line 20.
    sql("UPDATE VOCE_MOVIMENTO_IMPIANTO SET QUANTITA_DA_EVADERE = 0, QUANTITA_EVASA = 3 WHERE ID = 20");
    selectEntry(right, 20, 1);
    m_boxes.Clear();
    command(left, L::ID_OCCUPA, 1, k15Giugno);
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("ATTENZIONE!\n\nLa prenotazione selezionata non ha più posizioni "
                                "da pianificare.\nL'elenco delle prenotazioni è stato aggiornato."));
    EXPECT_EQ(planAt(1, k15Giugno), QString());
    EXPECT_EQ(counters(20), QString("0/3"));
    EXPECT_EQ(cell(left, 1, k15Giugno).stato, 0);
    EXPECT_EQ(entries(right), QString("21:1 21:2"));
}

// Photos: attached under "pia_" and the plan's six digits, made unique; shown 800 x 600;
// removed after Yes with its file; a copy whose row is gone leaves the folder; a name that is
// not a bare file name is neither shown nor removed.
TEST_F(Planning, ThePhotosOfAPosition) {
    planRow(12, 1, k15Giugno, 20, 1);
    planRow(13, 2, k15Giugno, 20, 1, "../fuori.jpg");
    {
        QFile f(foto() + "/pia_000012.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        QFile f(m_home.path() + "/fuori.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto w = open();
    L* left = w->Left();
    const QString scelta = picture("scelta.jpg");
    whenShown<CDlgSelezionaImmagine>([scelta](CDlgSelezionaImmagine* dlg) {
        dlg->SetPath(scelta);
        dlg->done(IDOK);
    });
    command(left, L::ID_ASSOCIA_FOTO, 1, k15Giugno);
    EXPECT_EQ(rows("SELECT FOTO FROM PIANIFICAZIONE_IMPIANTO WHERE ID = 12"),
              QStringList({"pia_000012-1.jpg"}));
    EXPECT_TRUE(QFile::exists(foto() + "/pia_000012-1.jpg"));
    EXPECT_TRUE(cell(left, 1, k15Giugno).foto);

    QString shown;
    QSize size;
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown, &size] {
        if (auto* zoom = dynamic_cast<CDlgZoomFoto*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            shown = zoom->m_strPathFoto;
            size = zoom->m_sizeThumbnail;
            zoom->done(IDOK);
        }
    });
    timer->start();
    command(left, L::ID_MOSTRA_FOTO, 1, k15Giugno);
    EXPECT_EQ(shown, foto() + "/pia_000012-1.jpg");
    EXPECT_EQ(size, QSize(800, 600));

    m_boxes.Answer(IDNO);
    command(left, L::ID_ELIMINA_FOTO, 1, k15Giugno);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nEliminare l'immagine associata alla posizione selezionata?"));
    EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_TRUE(QFile::exists(foto() + "/pia_000012-1.jpg"));
    m_boxes.Answer(IDYES);
    command(left, L::ID_ELIMINA_FOTO, 1, k15Giugno);
    EXPECT_EQ(rows("SELECT FOTO FROM PIANIFICAZIONE_IMPIANTO WHERE ID = 12"), QStringList({"<null>"}));
    EXPECT_FALSE(QFile::exists(foto() + "/pia_000012-1.jpg"));
    EXPECT_TRUE(QFile::exists(foto() + "/pia_000012.jpg"));
    EXPECT_FALSE(cell(left, 1, k15Giugno).foto);

    // A name reaching outside the folder.
    m_boxes.Clear();
    command(left, L::ID_MOSTRA_FOTO, 2, k15Giugno);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nImpossibile visualizzare l'immagine!"));
    m_boxes.Answer(IDYES);
    command(left, L::ID_ELIMINA_FOTO, 2, k15Giugno);
    EXPECT_TRUE(QFile::exists(m_home.path() + "/fuori.jpg"));

    // The row gone before the copy is recorded: the copy goes too.
    sql("DELETE FROM PIANIFICAZIONE_IMPIANTO WHERE ID = 12");
    whenShown<CDlgSelezionaImmagine>([scelta](CDlgSelezionaImmagine* dlg) {
        dlg->SetPath(scelta);
        dlg->done(IDOK);
    });
    left->AssociaFoto(left->TrovaRigaImpianto(1), left->TrovaColonnaQuattordicina(k15Giugno), 12);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nCaricamento immagine fallito!"));
    EXPECT_EQ(QDir(foto()).entryList(QDir::Files), QStringList({"pia_000012.jpg"}));
}

// Every button of the window shows its caption whole ("Filtra", "Reimposta").
TEST_F(Planning, EveryButtonShowsItsCaption) {
    auto w = open();
    QApplication::processEvents();
    int captions = 0;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        ++captions;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
    }
    EXPECT_GE(captions, 4);
}

// OK and "Annulla" ask before leaving: No stays, Yes closes. The window opens maximised and
// its panes fit a screen of 1,024 x 768.
TEST_F(Planning, TheClosingQuestion) {
    for (int button : {int(IDOK), int(IDCANCEL)}) {
        SCOPED_TRACE(button);
        auto w = open();
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->windowTitle(), QString("Pianificazione impianti"));
        EXPECT_LE(w->minimumSizeHint().width(), 1024);
        EXPECT_LE(w->minimumSizeHint().height(), 768 - 60);
        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        click(w.get(), button);
        EXPECT_EQ(m_boxes.LastText(), QString("Uscire dalla pianificazione degli impianti?"));
        EXPECT_TRUE(w->isVisible());
        m_boxes.Answer(IDYES);
        click(w.get(), button);
        EXPECT_FALSE(w->isVisible());
    }
}

} // namespace planning_test
