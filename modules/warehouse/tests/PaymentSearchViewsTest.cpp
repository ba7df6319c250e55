// The payment searches opened as the program opens them, on a private database of two
// companies: schedules (active, passive, open, closed), due dates (paid and open), payments
// and cash entries (one made by a payment). Filters find their rows, amounts are signed and
// totalled, and the commands keep list and totals in step.
#include "PaymentFixture.h"

#include "controls/CDateEdit.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/testing/HangLimit.h"
#include "warehouse/combos/CChildComboSelectAttivoPassivo.h"
#include "warehouse/payments/bills/CDlgEffetto.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include "warehouse/payments/cashjournal/CRicercaGiornaleCassaView.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/search/CRicercaEffettiView.h"
#include "warehouse/payments/search/CRicercaScadenzariView.h"
#include "warehouse/payments/search/CRicercaScadenzeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <type_traits>

namespace payment_search_views_test {

class PaymentSearchViews : public PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        for (const char* s : {
                 // Schedules: 1 active open (two due dates today at 23:59:59.5 and on 1 March at
                 // 18:30), 2 passive closed (its due date paid), 3 of the other company, 4 dated
                 // tomorrow.
                 "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                 "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (1, 'Affitto 10% marzo', "
                 "'2026-03-10 18:30:00', 6, '100', '22', 1, 0, 1)",
                 "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                 "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (2, 'Fornitura dell''anno', "
                 "'2026-02-01 00:00:00', 8, '100.00', '0', -1, 1, 1)",
                 "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                 "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (3, 'Seconda', '2026-03-01 00:00:00', 6, "
                 "'10', '0', 1, 0, 2)",
                 "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                 "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (4, 'Domani', '2026-03-11 08:00:00', 6, "
                 "'10', '0', 1, 0, 1)",
                 "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, F_EVASA, "
                 "NUMERO, ID_TIPO_PAGAMENTO) VALUES (101, 1, '2026-03-01', '2026-03-10 23:59:59.5', '61.005', 0, 1, 1)",
                 "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, F_EVASA, "
                 "NUMERO, ID_TIPO_PAGAMENTO) VALUES (102, 1, '2026-03-01', '2026-03-01 18:30:00', '61', 0, 2, 2)",
                 "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, DATA_PAGAMENTO, "
                 "IMPORTO, F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (201, 2, '2026-02-01', '2026-02-15', "
                 "'2026-02-20 10:00:00', '100', 1, 1, 2)",
                 "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, F_EVASA, "
                 "NUMERO) VALUES (301, 3, '2026-03-01', '2026-03-05', '10', 0, 1)",
                 "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, F_EVASA, "
                 "NUMERO) VALUES (401, 4, '2026-03-11', '2026-04-10', '10', 0, 1)",
                 // Payments: 1 active today 18:30, 2 passive today 23:59:59.5 (with its cash entry),
                 // 3 tomorrow, 4 of the other company, 5 last year.
                 "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, "
                 "ID_CONTO, F_ATTIVO, NOTE, ID_SOCIETA) VALUES (1, '100', '2026-03-10', '2026-03-10 18:30:00', 6, 1, "
                 "1, 1, 'QUOTA 50% L''ANNO', 1)",
                 "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, "
                 "ID_CONTO, F_ATTIVO, NOTE, ID_SOCIETA) VALUES (2, '100.00', '2026-03-10', '2026-03-10 23:59:59.5', "
                 "8, 2, NULL, -1, 'ALTRO', 1)",
                 "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, "
                 "F_ATTIVO, ID_SOCIETA) VALUES (3, '30', '2026-03-10', '2026-03-11 00:00:00', 6, 1, 1, 1)",
                 "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, "
                 "F_ATTIVO, ID_SOCIETA) VALUES (4, '40', '2026-03-01', '2026-03-01 00:00:00', 6, 1, 1, 2)",
                 "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, "
                 "F_ATTIVO, NOTE, ID_SOCIETA) VALUES (5, '12', '2025-12-31', '2025-12-31 10:00:00', 6, 1, 1, "
                 "'QUOTA 50 L''ANNO', 1)",
                 // Cash entries: 1 on 1 January, 2 made by payment 2 (today 23:59:59.5), 3 last
                 // year, 4 of the other company, 5 today at 18:30 for subject 6.
                 "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA) VALUES "
                 "(1, '2026-01-01 00:00:00', 'Incasso 10% sconto', '50', 1, 1)",
                 "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA, ID_EFFETTO) "
                 "VALUES (2, '2026-03-10 23:59:59.5', 'Pagamento dell''anno', '20', -1, 1, 2)",
                 "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA) VALUES "
                 "(3, '2025-12-31 23:00:00', 'Vecchia', '5', 1, 1)",
                 "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA) VALUES "
                 "(4, '2026-02-01 00:00:00', 'Altra', '7', 1, 2)",
                 "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA, ID_SOGGETTO) "
                 "VALUES (5, '2026-03-10 18:30:00', 'Incasso 10 euro', '10', 1, 1, 6)",
             })
            sql(s);
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1280, 900);
        m_main.show();
    }
    void TearDown() override {
        m_area->closeAllSubWindows();
        m_templates.clear();
        PaymentFixture::TearDown();
    }

    template <class V> V* open(const CRuntimeClass* view) {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                                    RUNTIME_CLASS(CDorvoChildFrame), view));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        document->SetDatabase(&db());
        tmpl.InitialUpdateFrame();
        return dynamic_cast<V*>(m_area->activeSubWindow()->widget());
    }
    static void search(CRicercaPagamentoView* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }
    static QStringList column(CRicercaPagamentoView* view, int column) {
        QStringList out;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            out << view->GetList().GetItemText(row, column);
        return out;
    }
    static QStringList ids(CRicercaPagamentoView* view, int column) {
        QStringList out;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            out << QString::number(view->GetList().GetItemData(row, column));
        return out;
    }
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void date(QCheckBox* check, CDateEdit* edit, const QDate& day) {
        check->setChecked(true);
        edit->setDate(day);
    }
    // The totals of all and of the selected rows (amount i) against a fresh sum of the cells.
    static void expectTotals(CRicercaPagamentoView* view, int amount, int cell, const char* all, const char* selected) {
        view->GetList().EnsureAllRows();
        EXPECT_EQ(CSearchTotals::Text(view->Totali().All(amount)), all);
        EXPECT_EQ(CSearchTotals::Text(view->Totali().Selected(amount)), selected);
        Decimal sumAll(0L), sumSel(0L);
        for (int row = 0; row < view->GetList().GetItemCount(); ++row) {
            const Decimal v(view->GetList().GetItemText(row, cell), 127);
            sumAll += v;
            if (view->GetList().IsItemSelected(row))
                sumSel += v;
        }
        EXPECT_EQ(view->Totali().All(amount), sumAll.Round(view->Totali().Precision()));
        EXPECT_EQ(view->Totali().Selected(amount), sumSel.Round(view->Totali().Precision()));
    }

    // A form still open after its confirmation (or left to cancel) is cancelled, the question
    // on what was entered answered Yes, so that nothing waits on it.
    void close(CDorvoFormDialog* dlg) {
        if (!dlg->isVisible())
            return;
        if (dlg->HasUnsavedChanges())
            m_boxes.Answer(IDYES);
        dlg->OnCancel();
        if (dlg->isVisible())
            dlg->done(IDCANCEL);
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

struct Case {
    const char* what;
    std::function<void(CRicercaPagamentoView*)> set;
    QStringList expected;
};

template <class V> std::function<void(CRicercaPagamentoView*)> On(std::function<void(V*)> fn) {
    return [fn](CRicercaPagamentoView* v) { fn(static_cast<V*>(v)); };
}

// "Gestione scadenze" opens with its search made and no period: a new schedule's instalments at
// 30, 60 and 90 days show as it opens, beside the open ones already due and the one due next
// month (schedule 4); the found count shows under its caption.
TEST_F(PaymentSearchViews, TheDueDateSearchOpensWithTheOpenInstalmentsToCome) {
    sql("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
        "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (5, 'Fattura a 30/60/90', "
        "'2026-03-10 10:00:00', 6, '300', '0', 1, 0, 1)");
    for (const char* s : {"(501, 5, '2026-03-10', '2026-04-09', '100', 0, 1)",
                          "(502, 5, '2026-03-10', '2026-05-09', '100', 0, 2)",
                          "(503, 5, '2026-03-10', '2026-06-08', '100', 0, 3)"})
        sql(QStringLiteral("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, "
                           "IMPORTO, F_EVASA, NUMERO) VALUES ") +
            QString::fromLatin1(s));
    auto* view = open<CRicercaScadenzeView>(RUNTIME_CLASS(CRicercaScadenzeView));
    ASSERT_TRUE(view);
    view->GetList().EnsureAllRows();
    QStringList found = ids(view, CRicercaScadenzeView::eColDataScad);
    found.sort();
    EXPECT_EQ(found, QStringList({"101", "102", "401", "501", "502", "503"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(view->m_check[i]->isChecked()) << i;
    EXPECT_TRUE(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION)->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text(),
              "6");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The searches that wait for the user open with no rows and say so in place of a count of 0;
// their first search shows the count under "Trovati:" again.
TEST_F(PaymentSearchViews, TheSearchesThatWaitForTheUserSaySo) {
    const struct {
        const char* title;
        const CRuntimeClass* runtime;
    } views[] = {{"Gestione scadenzari", RUNTIME_CLASS(CRicercaScadenzariView)},
                 {"Gestione pagamenti", RUNTIME_CLASS(CRicercaEffettiView)},
                 {"Gestione giornale cassa", RUNTIME_CLASS(CRicercaGiornaleCassaView)}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.title);
        auto* view = open<CRicercaPagamentoView>(v.runtime);
        ASSERT_TRUE(view);
        auto* found = static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND));
        QWidget* caption = CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION);
        ASSERT_TRUE(found && caption);
        EXPECT_EQ(found->text(), "Premere Ricerca [F5]");
        EXPECT_TRUE(found->isVisible());
        EXPECT_FALSE(caption->isVisible());
        EXPECT_EQ(view->GetList().GetItemCount(), 0);
        search(view);
        EXPECT_GT(view->GetList().GetItemCount(), 0);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(found->text(), QString::number(view->GetList().GetItemCount()));
        m_area->closeAllSubWindows();
    }
}

// Each filter from the filters as opened; the ids of the rows found, in list order.
TEST_F(PaymentSearchViews, FiltersFindTheirRows) {
    using E = CRicercaEffettiView;
    using G = CRicercaGiornaleCassaView;
    using S = CRicercaScadenzariView;
    using D = CRicercaScadenzeView;
    const auto soggetto = [](const char* typed) {
        return [typed](CRicercaPagamentoView* v) { v->m_editIdSoggetto->setText(QString::fromLatin1(typed)); };
    };
    const struct {
        const CRuntimeClass* view;
        int idColumn;
        std::vector<Case> cases;
    } views[] = {
        {RUNTIME_CLASS(CRicercaEffettiView),
         E::eColDataReg,
         {
             // Company and up to today, both rows of today's last hours kept.
             {"as opened", {}, {"2", "1", "5"}},
             {"lower bound", On<E>([](E* v) { date(v->m_checkDal, v->m_dateDal, QDate(2026, 1, 1)); }), {"2", "1"}},
             {"other company", On<E>([](E* v) { choose(v->m_comboSocieta, "Seconda"); }), {"4"}},
             {"subject", soggetto("8"), {"2"}},
             {"subject pasted with a letter", soggetto("12a"), {"2", "1", "5"}},
             {"unknown subject", soggetto("999"), {"2", "1", "5"}},
             {"type", On<E>([](E* v) { choose(v->m_comboTipo, "Bonifico"); }), {"2"}},
             {"account", On<E>([](E* v) { choose(v->m_comboConto, "Cassa"); }), {"1"}},
             {"passive", On<E>([](E* v) { choose(v->m_comboAttivo, "Pagamenti PASSIVI"); }), {"2"}},
             {"notes with %", On<E>([](E* v) { v->m_editNote->setText("50%"); }), {"1"}},
             {"notes with a quote", On<E>([](E* v) { v->m_editNote->setText("L'ANNO"); }), {"1", "5"}},
             {"notes lower case", On<E>([](E* v) { v->m_editNote->setText("altro"); }), {"2"}},
             {"combined", On<E>([](E* v) {
                  v->m_editIdSoggetto->setText("6");
                  v->m_editNote->setText("quota");
                  date(v->m_checkDal, v->m_dateDal, QDate(2026, 3, 10));
              }),
              {"1"}},
         }},
        {RUNTIME_CLASS(CRicercaGiornaleCassaView),
         G::eColSocieta,
         {
             // 1 January to today.
             {"as opened", {}, {"2", "5", "1"}},
             {"no lower bound", On<G>([](G* v) { v->m_checkDal->setChecked(false); }), {"2", "5", "1", "3"}},
             {"other company", On<G>([](G* v) { choose(v->m_comboSocieta, "Seconda"); }), {"4"}},
             {"subject", soggetto("6"), {"5"}},
             {"subject pasted with a letter", soggetto("12a"), {"2", "5", "1"}},
             {"description with %", On<G>([](G* v) { v->m_editDescrizione->setText("10%"); }), {"1"}},
             {"description with a quote", On<G>([](G* v) { v->m_editDescrizione->setText("dell'anno"); }), {"2"}},
             {"outgoing", On<G>([](G* v) { choose(v->m_comboTipo, "Movimenti di USCITA"); }), {"2"}},
             {"account", On<G>([](G* v) { choose(v->m_comboConto, "Cassa"); }), {}},
         }},
        {RUNTIME_CLASS(CRicercaScadenzariView),
         S::eColData,
         {
             // Company, up to today, no lower bound, open ones.
             {"as opened", {}, {"1"}},
             {"every state", On<S>([](S* v) { choose(v->m_comboStato, "*** Tutti ***"); }), {"1", "2"}},
             {"closed", On<S>([](S* v) { choose(v->m_comboStato, "Scadenzari CHIUSI"); }), {"2"}},
             {"passive", On<S>([](S* v) {
                  choose(v->m_comboStato, "*** Tutti ***");
                  choose(v->m_comboTipo, "Scadenzari PASSIVI");
              }),
              {"2"}},
             {"no upper bound", On<S>([](S* v) { v->m_checkAl->setChecked(false); }), {"4", "1"}},
             {"description with %", On<S>([](S* v) { v->m_editDescrizione->setText("10%"); }), {"1"}},
             {"description is case-sensitive", On<S>([](S* v) { v->m_editDescrizione->setText("affitto"); }), {}},
             {"description with a quote", On<S>([](S* v) {
                  choose(v->m_comboStato, "*** Tutti ***");
                  v->m_editDescrizione->setText("dell'anno");
              }),
              {"2"}},
             {"subject pasted with a letter", soggetto("12a"), {"1"}},
             {"subject", soggetto("8"), {}},
         }},
        {RUNTIME_CLASS(CRicercaScadenzeView),
         D::eColDataScad,
         {
             // Company, open ones, every due date (the one of next month too), payment dates
             // ignored; the opening search made, the rows sorted again by descending due dates.
             {"as opened", {}, {"401", "101", "102"}},
             {"up to today", On<D>([](D* v) { date(v->m_check[1], v->m_date[1], QDate(2026, 3, 10)); }),
              {"101", "102"}},
             {"every state", On<D>([](D* v) { choose(v->m_comboStato, "*** Tutte ***"); }),
              {"401", "101", "102", "201"}},
             {"paid from 1 February", On<D>([](D* v) {
                  choose(v->m_comboStato, "*** Tutte ***");
                  date(v->m_check[2], v->m_date[2], QDate(2026, 2, 1));
              }),
              {"201"}},
             {"payment type", On<D>([](D* v) { choose(v->m_comboTipoPagamento, "Contanti"); }), {"101"}},
             {"passive", On<D>([](D* v) {
                  choose(v->m_comboStato, "*** Tutte ***");
                  choose(v->m_comboTipo, "Scadenzari PASSIVI");
              }),
              {"201"}},
             {"subject pasted with a letter", soggetto("12a"), {"401", "101", "102"}},
             {"other company", On<D>([](D* v) { choose(v->m_comboSocieta, "Seconda"); }), {"301"}},
         }},
    };
    for (const auto& v : views) {
        auto* view = open<CRicercaPagamentoView>(v.view);
        ASSERT_TRUE(view) << v.view->m_lpszClassName;
        for (const Case& c : v.cases) {
            view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
            choose(view->m_comboSocieta, "Prima");
            if (c.set)
                c.set(view);
            search(view);
            EXPECT_EQ(ids(view, v.idColumn), c.expected) << v.view->m_lpszClassName << ": " << c.what;
        }
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        m_area->closeAllSubWindows();
    }
}

// New starts its dialog preset from the filters (company, subject, direction; no type and no
// account from "*** Tutti ***"). A cancelled dialog leaves list, selection and totals as they
// were; a confirmed one puts its row first and alone selected, even when the filters would not
// find it, and the totals take its amount.
TEST_F(PaymentSearchViews, NewPresetsTheDialogAndPlacesTheRowFirst) {
    // A passive row of subject 8 in the second company for each view, found by the filters below.
    sql("INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, F_ATTIVO, "
        "NOTE, ID_SOCIETA) VALUES (6, '15', '2026-03-09', '2026-03-09 10:00:00', 8, 1, -1, 'ALTRO', 2)");
    sql("INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA, ID_SOGGETTO) VALUES "
        "(6, '2026-03-09 10:00:00', 'Uscita dell''anno', '3', -1, 2, 8)");
    sql("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, "
        "F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (5, 'Fornitura dell''anno', '2026-03-09 10:00:00', 8, '40', '0', -1, "
        "0, 2)");
    // The rows above have explicit keys: the new ones are numbered after them.
    sql("ALTER SEQUENCE GEN_EFFETTO_ID RESTART WITH 100");
    sql("ALTER SEQUENCE GEN_VOCE_GIORNALE_CASSA_ID RESTART WITH 100");
    using E = CRicercaEffettiView;
    using G = CRicercaGiornaleCassaView;
    using S = CRicercaScadenzariView;
    // What the dialog showed as it opened: company, subject's name, direction, account/type.
    struct Shown {
        qlonglong societa = 0;
        QString soggetto;
        long direzione = 0;
        qlonglong conto = 99;
        int tipo = 99;
    };
    const struct {
        const CRuntimeClass* view;
        int idColumn;
        int amountColumn;
        // The view's own filters: passive rows whose text names "anno"/"ALTRO".
        std::function<void(CRicercaPagamentoView*)> filters;
        // Arms the dialog: reads what it shows into the Shown, then fills and confirms it
        // (or cancels it).
        std::function<void(bool, Shown&)> dialog;
        QStringList found;
        const char* table; // where the new row is stored
    } views[] = {
        {RUNTIME_CLASS(CRicercaEffettiView), E::eColDataReg, E::eColImporto,
         On<E>([](E* v) {
             choose(v->m_comboAttivo, "Pagamenti PASSIVI");
             v->m_editNote->setText("ALTRO");
         }),
         [this](bool confirm, Shown& shown) {
             whenShown<CDlgEffetto>([this, confirm, &shown](CDlgEffetto* d) {
                 shown = {d->m_comboSocieta->currentData().toLongLong(), d->m_editSoggetto->text(),
                          d->m_selAttivo->GetID(), d->m_comboConto->currentData().toLongLong(),
                          d->m_comboTipo->currentIndex()};
                 if (confirm) {
                     d->m_comboTipo->setCurrentIndex(d->m_comboTipo->findText("Bonifico"));
                     d->m_comboConto->setCurrentIndex(d->m_comboConto->findData(2));
                     d->m_editImporto->Set_Number(Decimal(30));
                     // No instalments to close and no cash entry: the questions answered Yes.
                     d->m_chkGiornale->setChecked(false);
                     d->m_chkChiudi->setChecked(false);
                     d->m_chkAcconto->setChecked(true);
                     for (int i = 0; i < 4; ++i)
                         m_boxes.Answer(IDYES);
                     d->OnOK();
                 }
                 close(d);
             });
         },
         {"6"},
         "EFFETTO"},
        {RUNTIME_CLASS(CRicercaGiornaleCassaView), G::eColSocieta, G::eColImporto,
         On<G>([](G* v) {
             choose(v->m_comboTipo, "Movimenti di USCITA");
             v->m_editDescrizione->setText("anno");
         }),
         [this](bool confirm, Shown& shown) {
             whenShown<CDlgVoceGiornaleCassa>([this, confirm, &shown](CDlgVoceGiornaleCassa* d) {
                 shown = {d->m_comboSocieta->currentData().toLongLong(), d->m_editSoggetto->text(),
                          d->m_radioUscita->isChecked() ? -1L : d->m_radioEntrata->isChecked() ? 1L : 0L,
                          d->m_comboConto->currentData().toLongLong(), -1};
                 if (confirm) {
                     d->m_comboConto->setCurrentIndex(d->m_comboConto->findData(2));
                     d->m_comboTipo->setCurrentIndex(d->m_comboTipo->findText("Contanti"));
                     d->m_editImporto->Set_Number(Decimal(25));
                     d->m_editDescrizione->setPlainText("Nuova");
                     d->OnOK();
                 }
                 close(d);
             });
         },
         {"6"},
         "VOCE_GIORNALE_CASSA"},
        {RUNTIME_CLASS(CRicercaScadenzariView), S::eColData, S::eColTotale,
         On<S>([](S* v) {
             choose(v->m_comboTipo, "Scadenzari PASSIVI");
             v->m_editDescrizione->setText("anno");
         }),
         // A schedule is not saved without instalments: only its presets and the cancel.
         [this](bool, Shown& shown) {
             whenShown<CDlgScadenzario>([this, &shown](CDlgScadenzario* d) {
                 shown = {d->m_comboSocieta->currentData().toLongLong(), d->m_editSoggetto->text(),
                          d->m_radioPassivo->isChecked() ? -1L : d->m_radioAttivo->isChecked() ? 1L : 0L, -1, -1};
                 close(d);
             });
         },
         {"5"},
         "SCADENZARIO"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view->m_lpszClassName);
        auto* view = open<CRicercaPagamentoView>(v.view);
        ASSERT_TRUE(view);
        choose(view->m_comboSocieta, "Seconda");
        view->m_editIdSoggetto->setText("8");
        v.filters(view);
        search(view);
        ASSERT_EQ(ids(view, v.idColumn), v.found);
        view->GetList().SelectAllItems();
        const QString all = CSearchTotals::Text(view->Totali().All(0));

        for (const bool confirm : {false, true}) {
            if (confirm && v.view == RUNTIME_CLASS(CRicercaScadenzariView))
                break;
            SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
            m_boxes.Clear();
            Shown shown;
            v.dialog(confirm, shown);
            view->OnCommand(CDorvoSearchFormView::IDC_NEW);
            const long id = rows(QStringLiteral("SELECT MAX(ID) FROM %1").arg(v.table)).value(0).toLong();
            EXPECT_EQ(shown.societa, 2);
            EXPECT_EQ(shown.soggetto, "Bianchi Srl");
            EXPECT_EQ(shown.direzione, -1);
            EXPECT_LE(shown.conto, 0);
            EXPECT_EQ(shown.tipo, -1);
            if (!confirm) {
                EXPECT_EQ(ids(view, v.idColumn), v.found);
                EXPECT_TRUE(view->GetList().IsItemSelected(0));
                expectTotals(view, 0, v.amountColumn, all.toLatin1().constData(), all.toLatin1().constData());
                continue;
            }
            ASSERT_GT(id, 6) << m_boxes.LastText().toStdString();
            EXPECT_EQ(ids(view, v.idColumn), QStringList({QString::number(id)}) + v.found);
            EXPECT_TRUE(view->GetList().IsItemSelected(0));
            EXPECT_FALSE(view->GetList().IsItemSelected(1));
            const Decimal nuovo(view->GetList().GetItemText(0, v.amountColumn), 127);
            EXPECT_TRUE(nuovo < Decimal(0L)) << view->GetList().GetItemText(0, v.amountColumn).toStdString();
            expectTotals(view, 0, v.amountColumn,
                         CSearchTotals::Text(Decimal(all, 127) + nuovo).toLatin1().constData(),
                         CSearchTotals::Text(nuovo).toLatin1().constData());
        }
        m_area->closeAllSubWindows();
    }
}

// A due date the schedule's editor removes while it is modified leaves the list, and the
// totals are again the sums of the rows shown.
TEST_F(PaymentSearchViews, ADueDateRemovedByItsModifyLeavesTheList) {
    using D = CRicercaScadenzeView;
    auto* view = open<D>(RUNTIME_CLASS(CRicercaScadenzeView));
    ASSERT_TRUE(view);
    choose(view->m_comboStato, "*** Tutte ***");
    date(view->m_check[1], view->m_date[1], QDate(2026, 3, 10)); // due up to today
    search(view);
    view->GetList().SortColumn(D::eColDataScad, 1, TRUE);
    ASSERT_EQ(ids(view, D::eColDataScad), QStringList({"201", "102", "101"}));
    // 102 first among the selected: it is the one modified.
    view->GetList().SelectItem(1, false);
    view->GetList().SelectItem(2, false);
    expectTotals(view, 0, D::eColImporto, "22.01", "122.01");

    bool removed = false;
    whenShown<CDlgScadenzario>([this, &removed](CDlgScadenzario* d) {
        // The schedule opens on the due date's own editor; closed, the due date is removed
        // from the schedule, which is then confirmed.
        whenShown<CDlgScadenza>([this, d, &removed](CDlgScadenza* s) {
            s->OnCancel();
            if (s->isVisible())
                s->done(IDCANCEL);
            QTimer::singleShot(0, d, [this, d, &removed] {
                const int before = d->Scadenze()->m_list->GetItemCount();
                m_boxes.Answer(IDYES); // remove the due date
                d->Scadenze()->OnElimina();
                removed = d->Scadenze()->m_list->GetItemCount() == before - 1;
                m_boxes.Answer(IDYES); // instalments below the schedule's amount
                d->OnOK();
                close(d);
            });
        });
    });
    view->OnCommand(CDorvoSearchFormView::IDC_UPDATE);
    ASSERT_TRUE(removed) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZA WHERE ID = 102"), QStringList({"0"}));
    EXPECT_EQ(ids(view, D::eColDataScad), QStringList({"201", "101"}));
    expectTotals(view, 0, D::eColImporto, "-38.99", "61.01");
}

// A passive amount is shown negative and lowers the totals; the cells are rounded to the
// totals' precision (half away from zero) and the totals are their sums, for all rows and for
// the selected ones.
TEST_F(PaymentSearchViews, AmountsAreSignedRoundedAndTotalled) {
    for (const char* precision : {"2", "0"}) {
        setting("precisione/totali", precision);
        auto* view = open<CRicercaScadenzeView>(RUNTIME_CLASS(CRicercaScadenzeView));
        ASSERT_TRUE(view);
        choose(view->m_comboStato, "*** Tutte ***");
        date(view->m_check[1], view->m_date[1], QDate(2026, 3, 10)); // due up to today
        search(view);
        using D = CRicercaScadenzeView;
        view->GetList().SortColumn(D::eColDataScad, 1, TRUE);
        ASSERT_EQ(ids(view, D::eColDataScad), QStringList({"201", "102", "101"}));
        const bool due = precision[0] == '2';
        EXPECT_EQ(column(view, D::eColImporto),
                  due ? QStringList({"-100.00", "61.00", "61.01"}) : QStringList({"-100", "61", "61"}))
            << precision;
        expectTotals(view, 0, D::eColImporto, due ? "22.01" : "22", due ? "0.00" : "0");
        view->GetList().SelectAllItems();
        expectTotals(view, 0, D::eColImporto, due ? "22.01" : "22", due ? "22.01" : "22");
        view->GetList().UnselectItem(0, false);
        expectTotals(view, 0, D::eColImporto, due ? "22.01" : "22", due ? "122.01" : "122");
        EXPECT_EQ(view->GetList().GetItemText(0, D::eColDataPag), "20/02/2026");
        EXPECT_EQ(view->GetList().GetItemText(2, D::eColDataPag), "");
        EXPECT_EQ(view->GetList().GetItemText(0, D::eColEvasa), "si");
        m_area->closeAllSubWindows();
    }

    // The schedules' four amounts, signed.
    setting("precisione/totali", "2");
    auto* view = open<CRicercaScadenzariView>(RUNTIME_CLASS(CRicercaScadenzariView));
    ASSERT_TRUE(view);
    choose(view->m_comboStato, "*** Tutti ***");
    search(view);
    using S = CRicercaScadenzariView;
    EXPECT_EQ(column(view, S::eColTotale), QStringList({"122.00", "-100.00"}));
    EXPECT_EQ(column(view, S::eColNetto), QStringList({"100.00", "-100.00"}));
    EXPECT_EQ(column(view, S::eColResiduo), QStringList({"122.00", "0.00"}));
    EXPECT_EQ(column(view, S::eColChiuso), QStringList({"no", "si"}));
    view->GetList().SelectItem(1, false);
    expectTotals(view, S::eTotale, S::eColTotale, "22.00", "-100.00");
    expectTotals(view, S::eNetto, S::eColNetto, "0.00", "-100.00");
    expectTotals(view, S::eIva, S::eColIva, "22.00", "0.00");
}

// The cash journal's delete: an entry a payment made is refused and stays; a plain one goes
// with its amount; one deleted meanwhile leaves the list without a further message.
TEST_F(PaymentSearchViews, CashJournalDelete) {
    using G = CRicercaGiornaleCassaView;
    auto* view = open<G>(RUNTIME_CLASS(CRicercaGiornaleCassaView));
    ASSERT_TRUE(view);
    search(view);
    ASSERT_EQ(ids(view, G::eColSocieta), QStringList({"2", "5", "1"}));
    EXPECT_EQ(column(view, G::eColImporto), QStringList({"-20.00", "10.00", "50.00"}));
    view->GetList().SelectAllItems();
    expectTotals(view, 0, G::eColImporto, "40.00", "40.00");
    const auto elimina = [&](int row) {
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        view->GetList().UnselectAllItems();
        view->GetList().SelectItem(row, true);
        view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    };

    elimina(0);
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().first().text, "Eliminare la voce del giornale cassa selezionata ?");
    EXPECT_TRUE(m_boxes.Requests().first().type & MB_DEFBUTTON2);
    EXPECT_EQ(m_boxes.LastText(),
              "La voce è stata registrata da un pagamento: eliminarla da \"Gestione pagamenti\".");
    EXPECT_EQ(ids(view, G::eColSocieta), QStringList({"2", "5", "1"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA WHERE ID = 2"), QStringList({"1"}));
    expectTotals(view, 0, G::eColImporto, "40.00", "-20.00");

    elimina(1);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(ids(view, G::eColSocieta), QStringList({"2", "1"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA WHERE ID = 5"), QStringList({"0"}));
    expectTotals(view, 0, G::eColImporto, "30.00", "0.00");

    sql("DELETE FROM VOCE_GIORNALE_CASSA WHERE ID = 1");
    elimina(1);
    EXPECT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
    EXPECT_EQ(ids(view, G::eColSocieta), QStringList({"2"}));
    expectTotals(view, 0, G::eColImporto, "-20.00", "0.00");

    // Unanswered (No is the default), nothing goes.
    m_boxes.Clear();
    view->GetList().SelectItem(0, true);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(ids(view, G::eColSocieta), QStringList({"2"}));
}

// Printing: one cash entry through request 11/45; the schedules' previews hand their ids in
// list order (all found, or the selected ones) with the form or the receipt.
TEST_F(PaymentSearchViews, PrintsHandTheRightIds) {
    CRequestReceiverSpy spy;
    const auto requests = [&] {
        QStringList out;
        for (const CDorvoRequest& r : spy.Take())
            out << QStringLiteral("%1/%2:%3").arg(int(r.GetSection())).arg(int(r.GetOperation())).arg(r.GetInfo());
        return out;
    };
    auto* cassa = open<CRicercaGiornaleCassaView>(RUNTIME_CLASS(CRicercaGiornaleCassaView));
    ASSERT_TRUE(cassa);
    search(cassa);
    cassa->GetList().SelectItem(1, true);
    cassa->EseguiStampa(CRicercaGiornaleCassaView::ID_STAMPA_ELEMENTO);
    EXPECT_EQ(requests(), QStringList({"11/45:5"}));
    m_area->closeAllSubWindows();

    using S = CRicercaScadenzariView;
    auto* view = open<S>(RUNTIME_CLASS(CRicercaScadenzariView));
    ASSERT_TRUE(view);
    choose(view->m_comboStato, "*** Tutti ***");
    view->m_checkAl->setChecked(false);
    search(view);
    ASSERT_EQ(ids(view, S::eColData), QStringList({"4", "1", "2"}));
    view->GetList().SelectItem(2, false);
    view->GetList().SelectItem(0, false);
    const struct {
        int command;
        QStringList expected;
    } cases[] = {
        {S::ID_STAMPA_TROVATI_ANTEPRIMA, {"11/51:4", "11/51:1", "11/51:2"}},
        {S::ID_STAMPA_SELEZIONATI_ANTEPRIMA, {"11/51:4", "11/51:2"}},
        {S::ID_RICEVUTE_TROVATI_ANTEPRIMA, {"11/52:4", "11/52:1", "11/52:2"}},
        {S::ID_RICEVUTE_SELEZIONATI_ANTEPRIMA, {"11/52:4", "11/52:2"}},
    };
    for (const auto& c : cases) {
        view->EseguiStampa(c.command);
        EXPECT_EQ(requests(), c.expected) << c.command;
    }
    // With no row selected the "selezionati" entries print nothing.
    view->GetList().UnselectAllItems();
    view->EseguiStampa(S::ID_STAMPA_SELEZIONATI_ANTEPRIMA);
    view->EseguiStampa(S::ID_RICEVUTE_SELEZIONATI);
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The due-date search has no new command; the totals button has its picture; the totals bar floats under the
// right edge of its button while the view is active and goes with the view.
TEST_F(PaymentSearchViews, TotalsBarAndCommands) {
    auto* view = open<CRicercaScadenzeView>(RUNTIME_CLASS(CRicercaScadenzeView));
    ASSERT_TRUE(view);
    auto* nuovo = qobject_cast<QAbstractButton*>(CDialogItem::Find(view, CDorvoSearchFormView::IDC_NEW));
    ASSERT_TRUE(nuovo);
    EXPECT_FALSE(nuovo->isEnabled());
    QPointer<QWidget> barra = view->Barra();
    ASSERT_TRUE(barra);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_FALSE(view->m_btnTotali->icon().isNull()) << "the totals button shows its picture";
    EXPECT_EQ(view->m_btnTotali->text(), "Totali");
    view->m_btnTotali->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(barra->isVisible(), kHangLimitMs);
    const QPoint angolo = view->m_btnTotali->mapToGlobal(QPoint(view->m_btnTotali->width(), view->m_btnTotali->height()));
    EXPECT_EQ(barra->frameGeometry().right() + 1, angolo.x());
    view->m_btnTotali->setChecked(false);
    EXPECT_FALSE(barra->isVisible());
    m_area->closeAllSubWindows();
    QTRY_VERIFY_WITH_TIMEOUT(barra.isNull(), kHangLimitMs);
}

} // namespace payment_search_views_test

namespace payment_search_views_test {

// More rows than a screen: due dates, payments and cash entries of company 1 whose days repeat
// at different hours, with amounts that repeat and payment days often missing.
class PaymentSearchManyRows : public PaymentSearchViews {
protected:
    void SetUp() override {
        PaymentSearchViews::SetUp();
        sql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 400) DO BEGIN "
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, DATA_PAGAMENTO, "
            "IMPORTO, F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (1000 + :I, 1 + MOD(:I, 2), "
            "DATEADD(MOD(:I * 7, 20) DAY TO TIMESTAMP '2026-02-01 00:00:00'), "
            "DATEADD(MOD(:I * 37, 86400) SECOND TO DATEADD(MOD(:I * 13, 30) DAY TO TIMESTAMP '2026-02-01 "
            "00:00:00')), IIF(MOD(:I, 3) = 0, DATEADD(MOD(:I * 11, 5000) MINUTE TO TIMESTAMP '2026-02-05 "
            "00:00:00'), NULL), MOD(:I * 17, 50) || '.25', 0, 10 + :I, 1 + MOD(:I, 2)); "
            "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, ID_SOGGETTO, "
            "ID_TIPO_EFFETTO, "
            "F_ATTIVO, ID_SOCIETA) VALUES (1000 + :I, MOD(:I * 17, 50) || '.25', "
            "DATEADD(MOD(:I * 7, 40) DAY TO DATE '2026-01-01'), "
            "DATEADD(MOD(:I * 37, 86400) SECOND TO DATEADD(MOD(:I * 13, 60) DAY TO TIMESTAMP '2026-01-01 "
            "00:00:00')), 6 + 2 * MOD(:I, 2), 1, IIF(MOD(:I, 2) = 0, 1, -1), 1); "
            "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_SOCIETA) VALUES "
            "(1000 + :I, DATEADD(MOD(:I * 37, 86400) SECOND TO DATEADD(MOD(:I * 13, 60) DAY TO TIMESTAMP "
            "'2026-01-01 00:00:00')), 'Voce ' || MOD(:I, 7), MOD(:I * 17, 50) || '.25', "
            "IIF(MOD(:I, 2) = 0, 1, -1), 1); "
            "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
            "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA) VALUES (1000 + :I, 'Scadenzario ' || MOD(:I, 7), "
            "DATEADD(MOD(:I * 13, 60) DAY TO TIMESTAMP '2026-01-01 00:00:00'), 6, MOD(:I * 17, 50) || '.25', "
            "'1', IIF(MOD(:I, 2) = 0, 1, -1), 0, 1); "
            "I = I + 1; END END");
    }
    template <class V> CRicercaPagamentoView* openAll(const CRuntimeClass* runtime) {
        auto* view = open<V>(runtime);
        if constexpr (std::is_same_v<V, CRicercaScadenzeView>) {
            if (view) {
                // The search made as the view opened leaves its mark on "Data scad.": a later
                // search would sort its rows by it. Cleared, the next search reads the rows in
                // the statement's order, which the cases sort for their expected order.
                view->GetList().EnsureAllRows();
                view->GetList().SetSortedColumn(-1, 0);
                choose(view->m_comboStato, "*** Tutte ***");
            }
        }
        return view;
    }
    // Runs the event loop until `done` holds (as long as a loaded machine needs).
    static bool waitUntil(const std::function<bool()>& done) {
        return WaitServingEvents(done, 300000);
    }
};

// A search that keeps the list's sort shows its first rows while the rest are read, for a
// column the statement sorts (the first rows already in the list's order) and for one only the
// list can sort (sorted once the last row is in); the rows end in the order the list's own sort
// gives the rows of the search as read without it.
TEST_F(PaymentSearchManyRows, ASearchKeepingTheSortShowsItsFirstRowsAtOnce) {
    using D = CRicercaScadenzeView;
    using E = CRicercaEffettiView;
    using G = CRicercaGiornaleCassaView;
    const struct {
        const char* what;
        std::function<CRicercaPagamentoView*()> open;
        int column;
        int direction;
        int idColumn;
        bool inStatement;
    } cases[] = {
        {"due dates by due day, descending",
         [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); }, D::eColDataScad, 2,
         D::eColDataScad, true},
        {"due dates by payment day (mostly empty)",
         [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); }, D::eColDataPag, 1,
         D::eColDataScad, true},
        {"due dates by registration day, descending",
         [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); }, D::eColDataReg, 2,
         D::eColDataScad, true},
        {"due dates by subject", [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); },
         D::eColSoggetto, 1, D::eColDataScad, false},
        {"due dates by signed amount", [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); },
         D::eColImporto, 2, D::eColDataScad, false},
        {"payments by payment day", [this] { return openAll<E>(RUNTIME_CLASS(CRicercaEffettiView)); },
         E::eColDataPag, 1, E::eColDataReg, true},
        {"payments by registration day", [this] { return openAll<E>(RUNTIME_CLASS(CRicercaEffettiView)); },
         E::eColDataReg, 2, E::eColDataReg, true},
        {"payments by amount", [this] { return openAll<E>(RUNTIME_CLASS(CRicercaEffettiView)); },
         E::eColImporto, 1, E::eColDataReg, false},
        {"cash by day", [this] { return openAll<G>(RUNTIME_CLASS(CRicercaGiornaleCassaView)); }, G::eColData,
         1, G::eColSocieta, true},
        {"cash by description", [this] { return openAll<G>(RUNTIME_CLASS(CRicercaGiornaleCassaView)); },
         G::eColDescrizione, 2, G::eColSocieta, false},
    };
    QTemporaryDir layouts;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No layout an earlier case saved: the first search reads the rows in the statement's order.
        ++n;
        CRegistry::SetFiles(layouts.filePath(QStringLiteral("user%1.ini").arg(n)),
                            layouts.filePath(QStringLiteral("machine%1.ini").arg(n)));
        CRicercaPagamentoView* view = c.open();
        ASSERT_TRUE(view);
        CDorvoListCtrl& list = view->GetList();
        search(view);
        ASSERT_GT(list.GetItemCount(), 2 * list.FirstScreenRows());
        // The order the list's own sort gives the rows as the search reads them.
        list.SortColumn(c.column, c.direction, TRUE);
        const QStringList expected = ids(view, c.idColumn);

        bool ended = false;
        QObject::connect(&list, &CDorvoListCtrl::AllRowsRead, view, [&ended] { ended = true; });
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        ASSERT_TRUE(list.IsReading()) << "every row read before any was shown";
        const int shown = list.GetItemCount();
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, expected.size());
        EXPECT_EQ(list.GetSortedColumn(), c.column);
        EXPECT_EQ(list.GetSortType(), c.direction);
        if (c.inStatement) {
            EXPECT_EQ(ids(view, c.idColumn), expected.mid(0, shown)) << "the first rows in the list's order";
        }
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        EXPECT_EQ(ids(view, c.idColumn), expected);
        EXPECT_EQ(list.GetSortedColumn(), c.column);
        EXPECT_EQ(static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text(),
                  QString::number(expected.size()));
        m_area->closeAllSubWindows();
    }
}

// Each search reads the columns its rows show, total and keep, and no other column of its view
// (the others come as NULL): the statement the engine holds while the rows come names no other.
// A column the user has hidden is read all the same, so that it has its values when shown
// again. The due dates kept sorted by due day are sorted by the day in the statement.
TEST_F(PaymentSearchManyRows, EachSearchReadsTheColumnsItsListUses) {
    using D = CRicercaScadenzeView;
    using E = CRicercaEffettiView;
    using G = CRicercaGiornaleCassaView;
    using S = CRicercaScadenzariView;
    const struct {
        const char* what;
        std::function<CRicercaPagamentoView*()> open;
        const char* source;
        QStringList read;
        int hidden; // a column the user hides before the search and shows after it
    } cases[] = {
        {"due dates",
         [this] { return openAll<D>(RUNTIME_CLASS(CRicercaScadenzeView)); },
         "SCADENZA_COMPLETA",
         {"SCA_ID", "SCA_DATA_REGISTRAZIONE", "SCA_DATA_SCADENZA", "SCA_DATA_PAGAMENTO",
          "SCAD_RAGIONE_SOCIALE", "SCA_IMPORTO", "SCAD_F_ATTIVO", "SCA_F_EVASA", "SCAD_DESCRIZIONE",
          "SCA_TIPO_PAGAMENTO"},
         D::eColScadenzario},
        {"payments",
         [this] { return openAll<E>(RUNTIME_CLASS(CRicercaEffettiView)); },
         "EFFETTO_COMPLETO",
         {"ID", "IMPORTO", "DATA_REGISTRAZIONE", "DATA_EFFETTO", "F_ATTIVO", "NUM_SCADENZE",
          "ID_TIPO_EFFETTO", "TIPO_EFFETTO", "DESCRIZIONE_CONTO", "SOGGETTO", "NOTE"},
         E::eColSoggetto},
        {"cash entries",
         [this] { return openAll<G>(RUNTIME_CLASS(CRicercaGiornaleCassaView)); },
         "VOCE_GIORNALE_CASSA_COMPLETA",
         {"ID", "DATA", "DESCRIZIONE", "IMPORTO", "F_ATTIVO", "SOC_NOME", "CONTO_DESCRIZIONE",
          "TIPO_PAG_DESCRIZIONE", "SOGG_RAGIONE_SOCIALE", "COLL_NOME", "COLL_COGNOME"},
         G::eColDescrizione},
        {"schedules",
         [this] { return openAll<S>(RUNTIME_CLASS(CRicercaScadenzariView)); },
         "SCADENZARIO_COMPLETO",
         {"ID", "DESCRIZIONE", "DATA_MOVIMENTO", "SOGGETTO", "IMPORTO_IMPONIBILE", "IMPORTO_IVA",
          "IMPORTO_TOTALE", "PERC_SCADENZE_INEVASE", "NUM_SCADENZE", "IMPORTO_RESIDUO", "CHIUSO", "F_ATTIVO"},
         S::eColDescrizione},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRicercaPagamentoView* view = c.open();
        ASSERT_TRUE(view);
        CDorvoListCtrl& list = view->GetList();
        list.SetColumnVisible(c.hidden, FALSE);
        if (c.source == QLatin1String("SCADENZA_COMPLETA"))
            list.SortColumn(D::eColDataScad, 2, TRUE);
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        ASSERT_TRUE(list.IsReading());
        // The statements the engine holds prepared on the view: the running search's among them.
        const QStringList prepared =
            rows(QStringLiteral("SELECT MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$SQL_TEXT CONTAINING "
                                "'%1' AND MON$SQL_TEXT NOT CONTAINING 'MON$'")
                     .arg(QLatin1String(c.source)));
        ASSERT_FALSE(prepared.isEmpty());
        for (const QString& text : prepared) {
            SCOPED_TRACE(text.toStdString());
            const qsizetype from = text.indexOf(QStringLiteral(" FROM "));
            ASSERT_TRUE(text.startsWith(QStringLiteral("SELECT ")) && from > 0);
            QStringList read;
            for (const QString& item : text.mid(7, from - 7).split(QStringLiteral(", ")))
                if (!item.startsWith(QStringLiteral("CAST(NULL ")))
                    read << QString(item)
                                .remove(QLatin1Char('"'))
                                .remove(QLatin1Char('['))
                                .remove(QLatin1Char(']'));
            EXPECT_EQ(QSet<QString>(read.begin(), read.end()), QSet<QString>(c.read.begin(), c.read.end()));
            EXPECT_EQ(read.size(), c.read.size());
        }
        if (c.source == QLatin1String("SCADENZA_COMPLETA")) {
            const QString key = "ORDER BY CAST(SCA_DATA_SCADENZA AS DATE) DESC NULLS LAST, SCA_DATA_SCADENZA, SCA_ID";
            EXPECT_EQ(prepared.filter(key).size(), 1) << "the kept sort in the statement";
        }
        list.EnsureAllRows();
        ASSERT_GT(list.GetItemCount(), 2 * list.FirstScreenRows());
        list.SetColumnVisible(c.hidden, TRUE);
        EXPECT_FALSE(column(view, c.hidden).contains(QString()))
            << "a value in every row of the column shown";
        m_area->closeAllSubWindows();
    }
}

} // namespace payment_search_views_test
