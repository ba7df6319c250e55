// The article's stock pages and the article, fashion-article and lot histories over documents
// saved through the warehouse document object: what each shows, how the filters narrow it,
// and how a row's document opens.
#include "DocumentProcessFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/tests/WhenShown.h"
#include "platform/CClock.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CChildGiacenze.h"
#include "warehouse/articles/CChildGiacenzeModa.h"
#include "warehouse/articles/CDlgStoriaArticolo.h"
#include "warehouse/articles/CDlgStoriaArticoloModa.h"
#include "warehouse/articles/CDlgStoriaLotto.h"
#include "warehouse/documents/CActionModificaDocumento.h"
#include "warehouse/documents/CActionVisualizzaDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace article_history_test {

using namespace document_process_test;

// Drives the stock pages and movement histories of an article, a garment and a lot over documents
// saved for three causals. ArticleHistory fixes the clock and user, and its movements() saves the
// purchase, sales and order that most cases read. A test then builds a dialog through history(),
// shows it, and checks columns, rows, filters and the query behind them. ArticleStock adds the
// stock pages, whose figures come from saved documents or from balance rows written directly, and
// whose history button leads back to the dialogs. The dialogs take their year from the clock and
// their company from the user, so both must be set before a window is shown.
constexpr long kAcquisto = 931; // supplier: loads quantity and value
constexpr long kVendita = 932;  // customer: unloads quantity and value
constexpr long kOrdine = 933;   // customer order
// The apostrophe is deliberate: a statement that pasted the code in as text, without doubling the
// quote, would fail to parse.
const QString kOro = QStringLiteral("D'ORO");

class ArticleHistory : public DocumentProcessFixture {
protected:
    // The base set-up runs first because everything after it needs its database. The clock at 1
    // July 2026 makes 2026 the current year, so the 2025 sale stays outside the default filter.
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(user);
        // Two discounts in use: the lists keep four discount columns but hide the third and
        // fourth.
        setting("default/sconti/numero", "2");
        causal(kAcquisto, "F_FORNITORE, F_QUANTITA, F_VALORE, F_ESIST_ATTUALE", "1, 1, 1, 1");
        causal(kVendita, "F_CLIENTE, F_QUANTITA, F_VALORE, F_ESIST_ATTUALE", "1, -1, -1, 1");
        causal(kOrdine, "F_CLIENTE, F_ORDINE_DA_CLIENTE", "1, 1");
        // A second site of company 1. The stock test uses it as deposit 11, next to the deposit
        // the documents use by default.
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (11, 'Via Po 9', 1)");
        article("D'ORO");
        article("ALTRO");
        sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2008, 12, 'D''ORO')");
        sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2008, 13, 'D''ORO')");
    }
    // The clock and the current user are static state shared by the whole test program. Without
    // these resets later tests would run in July 2026 as this user.
    void TearDown() override {
        CClock::Reset();
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    CDomainVoceDocumentoMagazzino lotLine(const char* quantity, long number) {
        CDomainVoceDocumentoMagazzino v = line("D'ORO", quantity, "2");
        v.Set_LOTTO_ANNO(2008);
        v.Set_LOTTO_NUMERO(number);
        return v;
    }
    // The movements the cases read: a purchase and a sale this year, a sale last year, an
    // order, a line of another article.
    void movements() {
        // The partner is the last argument, and a supplier goes in negated, which tells it apart
        // from a customer.
        saved(kAcquisto, QDate(2026, 3, 1), {line("D'ORO", "10", "2")}, -kFornitore);
        auto sale = line("D'ORO", "3", "9");
        sale.Set_SCONTO1(dec("10"));
        saved(kVendita, QDate(2026, 4, 1), {sale, line("ALTRO", "1", "1")}, kCliente);
        // The one sale outside 2026 and to partner 9, so a single row can prove both the year
        // filter and the partner filter.
        saved(kVendita, QDate(2025, 5, 1), {line("D'ORO", "1", "9")}, 9);
        saved(kOrdine, QDate(2026, 6, 1), {line("D'ORO", "4", "8")}, kCliente);
        // The histories show the partner's name from the document itself, so the names are copied
        // from AZIENDA into the documents here.
        sql("UPDATE DOCUMENTO D SET CLI_FAT_RAGIONE_SOCIALE = (SELECT RAGIONESOCIALE FROM AZIENDA A WHERE "
            "A.ID = D.CLI_FAT_ID), FORN_RAGIONE_SOCIALE = (SELECT RAGIONESOCIALE FROM AZIENDA A WHERE "
            "A.ID = D.FORN_ID)");
        // The order's line partly fulfilled; the sale of this year also a garment's, size M, colour R.
        sql("UPDATE VOCI_DOCUMENTO SET QUANTITA_EVASA = '1', QUANTITA_DA_EVADERE = '3' WHERE ID_DOCUMENTO IN "
            "(SELECT ID FROM DOCUMENTO WHERE ID_CAUSALE = 933)");
        // Gives a garment row only to the 2026 sale. The purchase, the order and the 2025 sale
        // have none, so the fashion history finds nothing for them.
        sql("INSERT INTO VOCI_DOCUMENTO_MODA (ID_VOCE_DOCUMENTO, ID_ARTICOLO, ID_TAGLIA, ID_COLORE) SELECT "
            "V.ID, "
            "V.ID_ARTICOLO, 'M', 'R' FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO WHERE "
            "V.ID_ARTICOLO = 'D''ORO' AND D.ID_CAUSALE = 932 AND D.ANNO = 2026");
    }
    // Fills the public members a caller sets before opening a history. They must be in place
    // before show(), which picks the kinds, builds the columns and loads the rows. The dialog is
    // returned unshown.
    template <class T> std::unique_ptr<T> history(int modulo = 4, int carico = 0) {
        auto d = std::make_unique<T>(&m_host, &db());
        d->m_strCodiceArticolo = kOro;
        d->m_strDescrizioneArticolo = QStringLiteral("Oro");
        // The fashion dialog keeps the module it sets for itself, so the modulo argument has no
        // effect for it.
        if constexpr (!std::is_same_v<T, CDlgStoriaArticoloModa>)
            d->m_idModulo = modulo;
        d->m_bCarico = carico;
        return d;
    }
    static QStringList headers(CDorvoListCtrl& list) {
        QStringList out;
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            CDorvoListColumnInfo info;
            list.GetColumn(c, info);
            out << info.m_title;
        }
        return out;
    }
    // Selects the old text so that the typed keys replace it, and sends real key events so that
    // the field's own filtering of characters takes part. Setting the text directly would not
    // imitate typing.
    static void typeId(CDlgStoriaMovimenti& d, const QString& keys) {
        d.m_editIdCliFor->selectAll();
        QTest::keyClicks(d.m_editIdCliFor, keys);
    }
};

TEST_F(ArticleHistory, EachKindShowsItsRowsColumnsAndPartner) {
    movements();
    const QString base = QStringLiteral("Data mov.|Data doc.|N° doc|Causale|");
    // Each case names the dialog, module and load flag, then the number of kinds offered, the kind
    // chosen, the headings and the first row. The load flag turns the default from kind 5 (sales)
    // to kind 1 (purchases). Module 5 offers just kind 6, the customer order, whatever the flag
    // says. Module 7 yields kind -1, with no partner or price columns and no rows.
    const struct {
        const char* dialog;
        int modulo;
        int carico;
        int kinds;
        int kind;
        QString columns;
        const char* first; // the first row from the partner column on; empty: no row
    } cases[] = {
        {"articolo", 4, 0, 9, 5, base + "Cliente|Qta.|U.M.|Prezzo|Sc1|Sc2|Sc3|Sc4",
         "Rossi Spa|3.000||9.00|10.00|0.00|0.00|0.00"},
        {"articolo", 4, 1, 9, 1, base + "Fornitore|Qta.|U.M.|Prezzo|Sc1|Sc2|Sc3|Sc4",
         "Bianchi Srl|10.000||2.00|0.00|0.00|0.00|0.00"},
        {"articolo", 5, 1, 1, 6, base + "Cliente|Qta.|Qta evasa|Qta da ev|U.M.|Prezzo|Sc1|Sc2|Sc3|Sc4",
         "Rossi Spa|4.000|1.000|3.000||8.00|0.00|0.00|0.00|0.00"},
        {"moda", 19, 0, 9, 5, base + "Cliente|Taglia|Colore|Qta.|Prezzo|Sc1|Sc2|Sc3|Sc4",
         "Rossi Spa|M|R|3.000|9.00|10.00|0.00|0.00|0.00"},
        {"articolo", 7, 0, 1, -1, base.chopped(1).append("|Qta.|U.M."), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.modulo) + "/" + std::to_string(c.carico));
        std::unique_ptr<CDlgStoriaMovimenti> d;
        if (QLatin1String(c.dialog) == QLatin1String("moda"))
            d = history<CDlgStoriaArticoloModa>(c.modulo, c.carico);
        else
            d = history<CDlgStoriaArticolo>(c.modulo, c.carico);
        d->show();
        EXPECT_EQ(d->m_comboTipo->GetCount(), c.kinds);
        EXPECT_EQ(d->TipoSelezionato(), c.kind);
        EXPECT_EQ(headers(*d->m_List).join('|'), c.columns);
        // An empty expected row means an empty list. Otherwise exactly one row is due, because the
        // year filter drops the 2025 sale.
        EXPECT_EQ(d->m_List->GetItemCount(), *c.first ? 1 : 0);
        if (*c.first) {
            QStringList cells;
            // Starts at column 4, after the two dates, the number and the causal, which depend on
            // the document and are checked in the next test. Hidden columns still return their
            // text, so the row ends with the third and fourth discounts.
            for (int col = 4; col < d->m_List->GetColumnCount(); ++col)
                cells << d->m_List->GetItemText(0, col);
            EXPECT_EQ(cells.join(QLatin1Char('|')).toStdString(), std::string(c.first));
        }
        if (c.kind == 5 || c.kind == 1) {
            // Two discounts in use: the third and fourth columns hidden.
            const int sc1 = int(headers(*d->m_List).indexOf(QStringLiteral("Sc1")));
            EXPECT_NE(d->m_List->GetColumnVisible(sc1), 0);
            EXPECT_NE(d->m_List->GetColumnVisible(sc1 + 1), 0);
            EXPECT_EQ(d->m_List->GetColumnVisible(sc1 + 2), 0);
            EXPECT_EQ(d->m_List->GetColumnVisible(sc1 + 3), 0);
        }
    }
}

TEST_F(ArticleHistory, ARowShowsTheLineOfTheDocumentRoundedToThePrecisions) {
    movements();
    auto d = history<CDlgStoriaArticolo>(4, 0);
    d->show();
    ASSERT_EQ(d->m_List->GetItemCount(), 1);
    QStringList cells;
    for (int c = 0; c < d->m_List->GetColumnCount(); ++c)
        cells << d->m_List->GetItemText(0, c);
    EXPECT_EQ(cells.join('|'),
              QStringLiteral("01/04/2026|01/04/2026|00002|CAUSALE 932|Rossi Spa|3.000||9.00|10.00|"
                             "0.00|0.00|0.00"));
    const QStringList ids =
        rows("SELECT ID FROM DOCUMENTO WHERE ID_CAUSALE = ? AND ANNO = 2026", {qlonglong(kVendita)});
    // The row's item data holds the document's ID. The commands that open a document rely on it,
    // so it must stay with its row.
    EXPECT_EQ(QString::number(d->m_List->GetItemData(0, 0)), ids.value(0));
}

TEST_F(ArticleHistory, TheFiltersNarrowTheListAndTheInputStaysBound) {
    movements();
    auto d = history<CDlgStoriaArticolo>(4, 0);
    d->show();
    ASSERT_EQ(d->m_List->GetItemCount(), 1);

    // An empty year lists every year.
    d->m_editAnno->clear();
    // F5 reloads from the fields as they stand. With the year empty, the 2026 and 2025 sales both
    // appear.
    QTest::keyClick(d.get(), Qt::Key_F5);
    EXPECT_EQ(d->m_List->GetItemCount(), 2);

    // A partner: its name, its rows; an unknown id still filters; typing keeps the digits.
    typeId(*d, QStringLiteral("9"));
    // Partner 9 has only the 2025 sale, which is visible because the year is still empty. The name
    // and the rows change while typing, with no F5.
    EXPECT_EQ(d->m_editRagioneSociale->text(), QStringLiteral("Verdi Snc"));
    EXPECT_EQ(d->m_List->GetItemCount(), 1);
    typeId(*d, QStringLiteral("99x' OR 1=1"));
    // Of 99x' OR 1=1 the field keeps 9, 9, 1 and 1. No partner has id 9911, so the name is blank,
    // yet the id still filters and the list is empty rather than unfiltered.
    EXPECT_EQ(d->m_editIdCliFor->text(), QStringLiteral("9911"));
    EXPECT_EQ(d->m_editRagioneSociale->text(), QString());
    EXPECT_EQ(d->m_List->GetItemCount(), 0);

    // A caller's id is cut to its digits and bound, never pasted into the statement.
    d->m_strIdCliFor = QStringLiteral("6) OR (1=1");
    d->m_strAnno = QStringLiteral("2026'");
    // Query() works from the members just assigned, bypassing the edit fields and their filtering.
    // It therefore has to cut the values itself: "6) OR (1=1" becomes 611 and "2026'" becomes
    // 2026.
    const auto q = d->Query();
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("ORO")));
    EXPECT_TRUE(q.binds.contains(QVariant(qlonglong(611))));
    EXPECT_TRUE(q.binds.contains(QVariant(qlonglong(2026))));
    EXPECT_TRUE(q.binds.contains(QVariant(kOro)));

    // "X" clears the partner and lists again.
    d->m_editAnno->clear();
    d->OnAggiorna();
    d->OnTogliCliFor();
    EXPECT_EQ(d->m_editIdCliFor->text(), QString());
    // With the year cleared too, removing the partner brings back both sales.
    EXPECT_EQ(d->m_List->GetItemCount(), 2);
}

TEST_F(ArticleHistory, TheRowsComboLimitsTheListAndReloadsKeepTheSort) {
    auto d1 = document(kVendita);
    // 35 lines in a single document, more than the 30 asked for below, so the counts of 10 and 30
    // come from the limit and not from a lack of rows.
    for (int i = 0; i < 35; ++i) {
        auto l = line("D'ORO", "1", "1");
        l.Set_NRIGA(i + 1);
        d1->Fwd_DETTAGLIO_Add(&l);
    }
    save(*d1, QDate(2026, 2, 1), kCliente);
    auto d = history<CDlgStoriaArticolo>(4, 0);
    d->show();
    EXPECT_EQ(d->m_List->GetItemCount(), 10);
    // The choices go up in steps of ten: index 0 is 10 movements, index 2 is 30 and index 19 is
    // 200.
    ASSERT_EQ(d->m_comboRighe->GetCount(), 20);
    QString last;
    d->m_comboRighe->GetLBText(19, last);
    EXPECT_EQ(last, QStringLiteral("200 movimenti"));
    d->m_comboRighe->setCurrentIndex(2);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the test emits it
    // itself. Without it the list would stay at ten rows.
    emit d->m_comboRighe->activated(2);
    EXPECT_EQ(d->m_List->GetItemCount(), 30);

    d->m_List->SortColumn(3, 1, TRUE);
    QTest::keyClick(d.get(), Qt::Key_F5);
    EXPECT_EQ(d->m_List->GetSortedColumn(), 3);

    // The columns' layout is kept per user and dialog class.
    d->m_List->SetColumnWidth(3, 222);
    // The first dialog must be destroyed before the second is made, so that its layout has been
    // stored by the time the second one reads it.
    d.reset();
    auto again = history<CDlgStoriaArticolo>(4, 0);
    again->show();
    EXPECT_EQ(again->m_List->GetColumnWidth(3), 222);

    // The lot history has its own, shorter range: ten steps, ending at 100.
    CDlgStoriaLotto lotto(&m_host, &db());
    lotto.show();
    ASSERT_EQ(lotto.m_comboRighe->GetCount(), 10);
    lotto.m_comboRighe->GetLBText(9, last);
    EXPECT_EQ(last, QStringLiteral("100 movimenti"));
}

TEST_F(ArticleHistory, TheLotHistoryFiltersByTheLotsYearAndNumber) {
    saved(kAcquisto, QDate(2026, 3, 1), {lotLine("5", 12), lotLine("7", 13)}, -kFornitore);
    const QString code = CDomainLotto::GetCodiceLotto(2008, 12);
    // The lot code starts with the year in four digits and the number in eight, so 2008 and 12
    // give 200800000012. The dialog has to take both back out of the code.
    ASSERT_EQ(code.left(12), QStringLiteral("200800000012"));
    CDlgStoriaLotto d(&m_host, &db());
    d.m_strCodiceLotto = code;
    d.m_strCodiceArticolo = kOro;
    d.m_bCarico = 1;
    d.show();
    ASSERT_EQ(d.m_List->GetItemCount(), 1);
    // Column 5 is the quantity, after the partner in column 4. The line with 7 pieces belongs to
    // lot 13 and stays out.
    EXPECT_EQ(d.m_List->GetItemText(0, 5), QStringLiteral("5.000"));
    const auto q = d.Query();
    // The second and third binds are the lot's year and number as integers, not the code as text.
    // Changing the order of the conditions in the query would break this check.
    EXPECT_TRUE(q.binds.mid(1, 2) == (QVariantList{qlonglong(2008), qlonglong(12)}));

    // Module 22 offers every kind for an article, only the customer order for a lot.
    CDlgStoriaLotto l22(&m_host, &db());
    l22.m_idModulo = 22;
    l22.show();
    EXPECT_EQ(l22.m_comboTipo->GetCount(), 1);
    auto a22 = history<CDlgStoriaArticolo>(22, 0);
    a22->show();
    EXPECT_EQ(a22->m_comboTipo->GetCount(), 9);
}

TEST_F(ArticleHistory, DocumentsOpenThroughTheRegisteredActions) {
    movements();
    using R = CDocumentWindowRegistry;
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->GetModule()->RegisterAction(QStringLiteral("magazzino"), QStringLiteral("modificadocumento"),
                                     RUNTIME_CLASS(CActionModificaDocumento));
    app->GetModule()->RegisterAction(QStringLiteral("magazzino"), QStringLiteral("visualizzadocumento"),
                                     RUNTIME_CLASS(CActionVisualizzaDocumento));
    CDatabase* connection = app->GetConnection()->GetDatabase();
    // The actions work on the application's own connection. The test opens it only if it is closed
    // and, at the end, closes it only if it opened it, so the state found is the state left.
    const bool opened = !connection->IsOpen();
    if (opened)
        connection->Open(params());
    QStringList calls;
    for (R::EProcesso process : {R::eProcessoModifica, R::eProcessoVisualizza})
        R::RegisterProcess(process, [&calls, process](const R::SProcessoCall& call) {
            calls << QStringLiteral("%1:%2:%3")
                         .arg(process == R::eProcessoModifica ? "modifica" : "visualizza")
                         .arg(call.moduleCode)
                         .arg(call.idDocumento);
            return true;
        });
    {
        // The inner block destroys the dialog before the processes are unregistered and the
        // connection is closed.
        auto d = history<CDlgStoriaArticolo>(20, 0);
        d->show();
        // Nothing is selected yet, so F4 gives the notice and opens no document. The calls
        // compared below contain no entry for it.
        QTest::keyClick(d.get(), Qt::Key_F4);
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Selezionare prima un elemento dalla lista"));
        ASSERT_EQ(d->m_List->GetItemCount(), 1);
        const long id = long(d->m_List->GetItemData(0, 0));
        d->m_List->SelectItem(0, true);
        QTest::keyClick(d.get(), Qt::Key_F4);
        // F4 went to the view process and F3 goes to the modify one. Both carry module 20, the
        // module the history was opened with, and the id kept in the row.
        QTest::keyClick(d.get(), Qt::Key_F3);
        EXPECT_EQ(calls, (QStringList{QStringLiteral("visualizza:20:%1").arg(id),
                                      QStringLiteral("modifica:20:%1").arg(id)}));
    }
    // Empty functions replace the recorders. Left registered, they would refer to a list that no
    // longer exists once the test returns.
    R::RegisterProcess(R::eProcessoModifica, {});
    R::RegisterProcess(R::eProcessoVisualizza, {});
    if (opened)
        connection->Close();
}

class ArticleStock : public ArticleHistory {
protected:
    // Joins each row's cells with bars, so a whole list can be compared at once, row order
    // included.
    QStringList listed(CDorvoListCtrl& list) {
        QStringList out;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < list.GetColumnCount(); ++c)
                cells << list.GetItemText(row, c);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(ArticleStock, DepositsTotalsCompaniesAndTheYear) {
    saved(kAcquisto, QDate(2026, 3, 1), {line("D'ORO", "10", "2")}, -kFornitore);
    saved(kVendita, QDate(2026, 4, 1), {line("D'ORO", "3", "9")}, kCliente);
    // A purchase into the second deposit.
    auto d11 = document(kAcquisto, {line("D'ORO", "4", "3")});
    // This document is filled in field by field because it goes to deposit 11. The totals must be
    // recalculated before DB_AddNew, so that they are saved with the lines.
    d11->Set_ID_SOCIETA(kSocieta);
    d11->Set_ID_SEDE_SOCIETA(kDeposito);
    d11->Set_ID_DEPOSITO(11);
    d11->Set_DATA_DOCUMENTO(COleDateTime(2026, 5, 1, 0, 0, 0));
    d11->Set_DATA_MOVIMENTO(COleDateTime(2026, 5, 1, 0, 0, 0));
    d11->Set_FORN_ID(kFornitore);
    d11->Set_NUMERO(++m_numero);
    d11->Ricalcola_TOTALI();
    ASSERT_TRUE(d11->DB_AddNew()) << m_boxes.LastText().toStdString();
    // Matches on the key so that the balance row already made by the purchase only gains an
    // arrival date. If there were no such row, one would be inserted.
    sql("UPDATE OR INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ANNO, ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, "
        "DATA_PREVISTO_ARRIVO) VALUES (2026, 'D''ORO', 1, 10, '2026-09-30') MATCHING (ANNO, ID_ARTICOLO, "
        "ID_SOCIETA, ID_DEPOSITO)");

    CChildGiacenze p(&m_host, &db());
    p.SetCodiceArticolo(kOro);
    p.Create(CChildGiacenze::IDD, &m_host);
    ASSERT_TRUE(p.Load());
    // Deposit 10 holds 10 bought less 3 sold, so 7 pieces, at the purchase cost of 2.00; the sale
    // price of 9 leaves the cost alone. Deposit 11 holds its 4 pieces at 3.00. Only deposit 10 has
    // an arrival date.
    EXPECT_EQ(listed(*p.m_List),
              (QStringList{QStringLiteral(" 10 - Via Roma 1  ()|2.00|7.000|0.000|0.000|30/09/2026"),
                           QStringLiteral(" 11 - Via Po 9  ()|3.00|4.000|0.000|0.000|")}));
    // The total adds up the deposits: 7 + 4 = 11.
    EXPECT_EQ(p.m_editEsistenza->Get_Number().ToString2(127, false).toDouble(), 11.0);
    EXPECT_TRUE(p.m_comboSocieta->isEnabled());

    // Another company: nothing; back: the rows again.
    p.m_beanSocieta->SetID(2);
    p.m_beanSocieta->Seleziona();
    // Selecting through the bean does not reload the page, so the handler is called by hand.
    // Totals and arrival date must be emptied with the list, or the first company's figures would
    // stay on screen.
    p.OnSocietaCambiata();
    EXPECT_EQ(p.m_List->GetItemCount(), 0);
    EXPECT_TRUE(p.m_editEsistenza->Get_Number().IsZero());
    EXPECT_EQ(p.m_editDataArrivo->text(), QString());
    p.m_beanSocieta->SetID(kSocieta);
    p.m_beanSocieta->Seleziona();
    p.OnSocietaCambiata();
    EXPECT_EQ(p.m_List->GetItemCount(), 2);

    // The first of January shows the new year only.
    CClock::SetNow(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    // The year is read from the clock at each Load, so the same page turns to 2027 without being
    // created again. It has no balance rows for that year yet, and the 2026 stock is not carried
    // over.
    ASSERT_TRUE(p.Load());
    EXPECT_EQ(p.m_List->GetItemCount(), 0);
    EXPECT_TRUE(p.m_editCMP->Get_Number().IsZero());

    // An article never moved.
    CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(8, 0)));
    CChildGiacenzeModa moda(&m_host, &db());
    moda.SetCodiceArticolo(QStringLiteral("ALTRO"));
    moda.Create(CChildGiacenze::IDD, &m_host);
    ASSERT_TRUE(moda.Load());
    EXPECT_EQ(moda.m_List->GetItemCount(), 0);
    // Two columns more than the six of the plain page: size and colour. They are there even when
    // the list is empty.
    EXPECT_EQ(moda.m_List->GetColumnCount(), 8);
    EXPECT_TRUE(moda.m_editEsistenza->Get_Number().IsZero());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(ArticleStock, TheFashionPageListsDepositSizeAndColour) {
    // Opening stock of two garments, written as the year's opening leaves it.
    for (const char* s :
         {"INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ID_SOCIETA, ID_DEPOSITO, ANNO, ID_ARTICOLO, "
          "ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, ESISTENZA_INIZIALE, CARICATO_VAL) VALUES (1, 10, "
          "2026, 'D''ORO', 'S1', 'M', 'R', '2', '10')",
          "INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ID_SOCIETA, ID_DEPOSITO, ANNO, ID_ARTICOLO, "
          "ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, ESISTENZA_INIZIALE, CARICATO_VAL) VALUES (1, 10, "
          "2026, 'D''ORO', 'S1', 'L', 'B', '1', '4')"})
        sql(s);
    // No document is saved here; the page reads the balance rows as they stand.
    CChildGiacenzeModa p(&m_host, &db());
    p.SetCodiceArticolo(kOro);
    p.Create(CChildGiacenze::IDD, &m_host);
    ASSERT_TRUE(p.Load());
    // The unit cost is the loaded value over the pieces: 4 / 1 = 4.00 for L and 10 / 2 = 5.00 for
    // M. L comes first although it was inserted second, so the page orders its rows itself.
    EXPECT_EQ(listed(*p.m_List),
              (QStringList{QStringLiteral(" 10 - Via Roma 1  ()|L|B|4.00|1.000|0.000|0.000|"),
                           QStringLiteral(" 10 - Via Roma 1  ()|M|R|5.00|2.000|0.000|0.000|")}));
}

TEST_F(ArticleStock, TheHistoryButtonOpensTheArticlesHistory) {
    movements();
    // Both pages open their history on loads by value. The plain one finds the 2026 purchase; the
    // fashion one finds nothing, because that purchase has no garment row.
    const struct {
        bool moda;
        int modulo;
        const char* kind;
        int rows;
    } cases[] = {{false, 20, "CV - Carico a valore", 1}, {true, 19, "CV - Carico a valore", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulo);
        std::unique_ptr<CChildGiacenze> p;
        if (c.moda)
            p = std::make_unique<CChildGiacenzeModa>(&m_host, &db());
        else
            p = std::make_unique<CChildGiacenze>(&m_host, &db());
        p->SetCodiceArticolo(kOro);
        p->SetDescrizioneArticolo(QStringLiteral("Oro"));
        p->SetIdModulo(c.modulo);
        p->Create(CChildGiacenze::IDD, &m_host);
        QString seen;
        // Must be armed before the click, which opens the history as a modal window: the callback
        // reads the dialog and rejects it so that the click can return. If the window did not
        // open, "seen" would stay empty and the comparison would fail.
        whenShown<CDlgStoriaArticolo>([&seen](CDlgStoriaArticolo* d) {
            seen = QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(d->m_strCodiceArticolo, d->m_strDescrizioneArticolo)
                       .arg(d->m_idModulo)
                       .arg(d->m_comboTipo->currentText())
                       .arg(d->m_List->GetItemCount());
            d->reject();
        });
        p->m_btnStoria->click();
        EXPECT_EQ(
            seen,
            QStringLiteral("D'ORO|Oro|%1|%2|%3").arg(c.modulo).arg(QString::fromUtf8(c.kind)).arg(c.rows));
    }
}

} // namespace article_history_test
