// The agent's and the warehouse's line editors run as their carts run them.
#include "DocumentPanesFixture.h"
#include "LineEditorTestHelpers.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "warehouse/articles/CDlgLotto.h"
#include "warehouse/articles/ListeArticoli.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgVoceDocumentoMagaFrutta.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace warehouse_line_editor_test {

using namespace document_panes_test;
using namespace line_editor_test_helpers;
using Agente = CDlgVoceDocumentoAgente;
using Magazzino = CDlgVoceDocumentoMagazzino;
using Frutta = CDlgVoceDocumentoMagaFrutta;

// Runs the line editors for agents, warehouse and fruit as modal windows on a test database. The
// fixture seeds articles and causals whose flags and prices decide each case; editor() builds a
// window for an operation, a causal and an article, run() queues the user's actions and enters the
// modal loop, and riga() reads back the resulting line. The actions copy what they see into
// locals, which are checked once the window has closed. An action that leaves the window open
// would keep the loop running, so each one ends with OK or with done(). The last tests reach the
// editors through the registry and the carts.
constexpr long kScarico = 901;    // unloads quantity
constexpr long kCarico = 902;     // loads quantity
constexpr long kNessuno = 903;    // moves no quantity
constexpr long kInventario = 904; // an opening inventory

class WarehouseLineEditor : public DocumentPanesFixture {
protected:
    // The prices give round margins, taken on the selling price: N1 earns (125-100)/125, 20%; C10
    // earns (20-10)/20, 50%; CARO loses, (125-200)/125, -60%; Z0 has no cost and earns 100%.
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The day is fixed because the stock rows are written for 2026 and a new lot is expected
        // to be numbered in that year.
        CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        // The current user is shared by the whole process and must belong to the company inserted
        // above, whose stock the editors show.
        CLoggedUser::SetCurrent(user);
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        // Managing stock and lots; not managing either; without cost; another's lots.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('M''1', 'Mela', '125', '100', '22', 'PZ', 1, 1)");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('N1', 'Servizio', '125', '100', '22', 'PZ', 0, 0)");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('Z0', 'Omaggio', '10', '0', '22', 'PZ', 0, 0)");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('C10', 'Costo dieci', '20', '10', '22', 'PZ', 0, 0)");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('CARO', 'Sottocosto', '125', '200', '22', 'PZ', 0, 0)");
        // The shared helper cannot call the fixture's protected setting(), so it gets it wrapped
        // in a function.
        line_editor_test_helpers::impostazioniEditore(
            [this](const char* key, const char* value) { setting(key, value); });
        // With 0 the editor warns when the stock is too low, with 1 it keeps quiet. It follows the
        // common settings so that this value is the one in force.
        setting("default/articolo/disponibilita", "0");
        causal(kScarico, "F_QUANTITA, F_LISTINO", "-1, 1");
        causal(kCarico, "F_QUANTITA, F_LISTINO", "1, 1");
        causal(kNessuno, "F_QUANTITA, F_LISTINO", "0, 1");
        // This causal moves no quantity but is an opening inventory, which is enough for the
        // question about a missing lot.
        causal(kInventario, "F_QUANTITA, F_INVENTARIO_INIZIALE, F_LISTINO", "0, 1, 1");
        m_azienda.Set_ID(5);
        m_azienda.Set_RAGIONESOCIALE("Rossi S.p.A.");
    }
    // User and clock are process-wide, so they are put back before the base is taken down;
    // otherwise later tests would run on the fixed day.
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Writes the stock of company 1 for 2026, with 2.5 committed and 4 arriving for every article.
    // An empty arrival is stored as a null that still has the date type, so that the parameter is
    // bound with a known type.
    void stock(const char* article, const char* onHand, const char* arrival) {
        db().ExecuteSQL("INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE, "
                        "QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO) VALUES (?, 1, 2026, ?, '2.5', "
                        "'4', ?)",
                        {QString::fromLatin1(article), QString::fromLatin1(onHand),
                         *arrival ? QVariant(QDateTime(QDate::fromString(QString::fromLatin1(arrival), Qt::ISODate),
                                                       QTime(0, 0)))
                                  : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    // The lot is created on 2 March of its own year, the date the lot menu shows. What is left of
    // it is the loaded less the unloaded quantity.
    void lotto(long anno, long numero, const char* article, const char* loaded, const char* unloaded,
               const char* supplier = "") {
        db().ExecuteSQL("INSERT INTO LOTTO (ANNO, NUMERO, DATA_CREAZIONE, ID_ARTICOLO, QUANTITA_CARICATA, "
                        "QUANTITA_SCARICATA, CODICE_FORNITORE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {qlonglong(anno), qlonglong(numero), QDateTime(QDate(anno, 3, 2), QTime(0, 0)),
                         QString::fromLatin1(article), QString::fromLatin1(loaded), QString::fromLatin1(unloaded),
                         QString::fromLatin1(supplier)});
    }
    // Reads the causal back from the table, so that the editor gets its flags as stored; an
    // unknown id fails the test.
    CDomainCausaleMagazzino causale(long id) {
        CDomainCausaleMagazzino c(&db());
        c.Set_ID(id);
        EXPECT_TRUE(c.DB_Load());
        return c;
    }
    template <class T>
    std::unique_ptr<T> editor(EDorvoWindowOperation op, long causal, const QString& codice = {}) {
        auto e = std::make_unique<T>(&m_host, &db());
        // The agent's editor runs as module 5. The fruit editor runs as 4 here, like the
        // warehouse's, although its cart is that of module 27.
        e->SetIdModulo(std::is_same_v<T, Agente> ? 5 : 4);
        e->SetIdSocieta(1);
        e->SetOperation(op);
        const CDomainCausaleMagazzino c = causale(causal);
        e->SetCausale(&c);
        e->SetCodice(codice);
        // The company is a member of the fixture, so it outlives the editors that are given its
        // address.
        e->SetAzienda(&m_azienda);
        return e;
    }
    // The action must be queued first: DoModal returns only when the window closes, and it is the
    // action that closes it. The result is the code the window was closed with.
    template <class T> int run(T& e, std::function<void(T*)> act) {
        whenShown<T>(act);
        return e.DoModal();
    }
    // Returns the editor's line if it holds exactly one; otherwise an empty line, on which the
    // callers' checks of the values fail.
    CDomainVoceDocumentoMagazzino riga(CDlgVoceDocumentoFatturazione& e) {
        CDomainDettaglioDocumentoMagazzino righe(&db());
        e.GetRighe(righe);
        CDomainVoceDocumentoMagazzino v(&db());
        if (righe.GetSize() == 1)
            v = *righe.GetAt(0);
        return v;
    }
    static std::string numero(CDecimalNumEdit* edit) { return txt(edit->Get_Number()); }

    CDomainAzienda m_azienda{&db()};
};

// ---------------------------------------------------------------------------------------
// Agent

TEST_F(WarehouseLineEditor, TheStockWarningAsksOnlyWhenASaleOfAStockArticleExceedsTheStock) {
    // Both articles have 5 in stock, so 3 is covered and 8 is not. N1 differs only in that its
    // stock is not managed.
    stock("M'1", "5", "");
    stock("N1", "5", "");
    for (const char* articolo : {"M'1", "N1"})
        for (long causal : {kScarico, kCarico, kNessuno})
            for (const char* avviso : {"0", "1"})
                for (const char* quantita : {"3", "8"})
                    for (int risposta : {IDYES, IDNO}) {
                        // Four conditions must hold together: a managed article, an unloading
                        // causal, the warning switched on and 8 asked against 5. Changing any one
                        // of them must silence the question.
                        const bool chiede = QByteArray(articolo) == "M'1" && causal == kScarico &&
                                            QByteArray(avviso) == "0" && QByteArray(quantita) == "8";
                        // Where nothing is asked the answer has no effect, so those cases run
                        // once. That leaves 24 combinations and one repeat with No.
                        if (!chiede && risposta == IDNO)
                            continue;
                        SCOPED_TRACE(std::string(articolo) + " causal " + std::to_string(causal) + " avviso " +
                                     avviso + " qta " + quantita + (risposta == IDYES ? " yes" : " no"));
                        setting("default/articolo/disponibilita", avviso);
                        auto e = editor<Agente>(eOperationInsert, causal, QString::fromLatin1(articolo));
                        // Cleared after the editor is built, so only what typing and confirming
                        // raise is counted.
                        m_boxes.Clear();
                        // An answer is queued only where a question is due, so that none is left
                        // over for another one.
                        if (chiede)
                            m_boxes.Answer(risposta);
                        bool aperto = false;
                        const int esito = run<Agente>(*e, [&](Agente* f) {
                            digita(f->m_editQuantita, quantita);
                            click(f, IDOK);
                            // After a No the editor stays open and has to be closed here; it then
                            // returns IDCANCEL, which is how the check below tells a refused
                            // confirmation from a completed one.
                            aperto = f->isVisible();
                            if (aperto)
                                f->done(IDCANCEL);
                        });
                        EXPECT_EQ(m_boxes.Count(), chiede ? 1 : 0);
                        if (chiede) {
                            EXPECT_EQ(m_boxes.Requests().at(0).caption, "Esistenza");
                            EXPECT_TRUE(m_boxes.LastText().startsWith(
                                QString::fromUtf8("L'esistenza è minore della quantità")));
                        }
                        EXPECT_EQ(esito, chiede && risposta == IDNO ? IDCANCEL : IDOK);
                    }
}

TEST_F(WarehouseLineEditor, TheStockSituationIsShownWithOrWithoutItsArrivalDate) {
    stock("M'1", "7", "2026-08-15");
    stock("N1", "3", "");
    // The expected text joins stock, committed, arriving and arrival date. N1 is shown too
    // although its stock is not managed, and Z0 has no stock row, which gives zeros and an empty
    // date.
    const struct Case {
        const char* articolo;
        EDorvoWindowOperation op;
        const char* atteso;
    } cases[] = {
        {"M'1", eOperationInsert, "7|2.5|4|15/08/2026"},
        {"N1", eOperationInsert, "3|2.5|4|"},
        {"M'1", eOperationModify, "7|2.5|4|15/08/2026"},
        {"Z0", eOperationInsert, "0|0|0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.articolo);
        // When modifying, the article comes with the line handed over below, so no code is passed
        // beforehand.
        auto e = editor<Agente>(c.op, kScarico, c.op == eOperationInsert ? QString::fromLatin1(c.articolo) : QString());
        if (c.op == eOperationModify) {
            CDomainVoceDocumentoMagazzino v = line(c.articolo, "1", "125");
            v.Set_TIPO("A");
            e->FromDomainToDialog(&v);
        }
        QString visto;
        run<Agente>(*e, [&](Agente* f) {
            visto = QStringList{QString::fromStdString(numero(f->m_editEsistenza)),
                                QString::fromStdString(numero(f->m_editQuantitaImpegnata)),
                                QString::fromStdString(numero(f->m_editQuantitaInArrivo)),
                                f->m_editDataPrevistoArrivo->text()}
                        .join('|');
            f->done(IDCANCEL);
        });
        EXPECT_EQ(visto.toStdString(), c.atteso);
    }
}

TEST_F(WarehouseLineEditor, CardAndHistoryWithoutAnArticleAskToChooseOneFirst) {
    for (int bottone : {Agente::IDC_VOCEDOC_SCHEDA_ARTICOLO, Agente::IDC_VOCEDOC_STORIA_ARTICOLO}) {
        SCOPED_TRACE(bottone);
        auto e = editor<Agente>(eOperationInsert, kScarico);
        m_boxes.Clear();
        QWidget* focus = nullptr;
        QWidget* atteso = nullptr;
        run<Agente>(*e, [&](Agente* f) {
            // The focus starts on another field, so finding it on the article button proves that
            // the message moved it there.
            f->m_editQuantita->setFocus();
            click(f, bottone);
            // The window is asked for its own focus child, which Qt keeps even when the window is
            // not the active one.
            focus = f->focusWidget();
            atteso = f->m_btnSelezCodArticolo;
            f->done(IDCANCEL);
        });
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un articolo");
        EXPECT_EQ(focus, atteso);
    }
}

// ---------------------------------------------------------------------------------------
// Warehouse: margins

TEST_F(WarehouseLineEditor, MarginAndAppliedMarginFollowCostPriceDiscountsAndGifts) {
    // Must be set before the editors are built, for the case with gifts.
    setting("magazzino/gestioneomaggi/avanzata", "1");
    // An empty text leaves the field as the editor filled it. The 10 for the gifts agrees with 250
    // earned on ten pieces, less two gifts at half of 125, which leaves 125 on 1250. A quantity or
    // a price of zero leaves no revenue to divide by and must give 0.
    const struct Case {
        const char* what;
        const char* quantita;
        const char* omaggio;
        const char* valorizzazione;
        const char* prezzo;
        const char* applicato;
    } cases[] = {
        {"list price", "", "", "", "", "20"},
        {"gifts valued at 50%", "10", "2", "50", "", "10"},
        {"zero quantity", "0", "", "", "", "0"},
        {"zero price", "", "", "", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("N1"));
        std::string margine, applicato;
        run<Magazzino>(*e, [&](Magazzino* f) {
            if (*c.quantita)
                digita(f->m_editQuantita, c.quantita);
            if (*c.valorizzazione)
                digita(f->m_editValorizzazioneOmaggio, c.valorizzazione);
            if (*c.omaggio)
                digita(f->m_editQuantitaOmaggio, c.omaggio);
            if (*c.prezzo)
                digita(f->m_editPrezzo, c.prezzo);
            margine = numero(f->m_editMargine);
            applicato = numero(f->m_editMargineApplicato);
            f->done(IDCANCEL);
        });
        // The plain margin comes from the article's list price and cost, so it stays 20 whatever
        // is typed; only the applied one follows the line.
        EXPECT_EQ(margine, "20");
        EXPECT_EQ(applicato, c.applicato);
        // The getter must agree with the field and still answer after the window has been closed.
        EXPECT_EQ(txt(e->GetMargineApplicato()), c.applicato);
    }
}

TEST_F(WarehouseLineEditor, APriceIsDerivedFromAWantedMarginWithinZeroAndAHundred) {
    // The price that gives a margin m on a cost is cost/(1-m/100): 10/0.5 is 20, and 10/0.0001 is
    // 100000. A 10% discount has to be made up for, 100000/0.9 being 111111.11. A margin of 100
    // and a discount of 100% would both divide by zero, so they are refused and the price stays
    // 20.
    const struct Case {
        const char* what;
        const char* sconto;
        const char* margine;
        const char* messaggio;
        const char* prezzo;
    } cases[] = {
        {"100 refused", "", "100", "Margine non valido!", "20"},
        {"negative refused", "", "-1", "Margine non valido!", "20"},
        {"99.99 on a cost of 10", "", "99,99", "", "100000"},
        {"with a 10% discount", "10", "99,99", "", "111111.11"},
        {"50 on a cost of 10", "", "50", "", "20"},
        {"a 100% discount", "100", "50", "Impossibile calcolare il prezzo dal margine: lo sconto applicato è del 100%.",
         "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("C10"));
        m_boxes.Clear();
        std::string prezzo;
        bool apribile = false;
        run<Magazzino>(*e, [&](Magazzino* f) {
            // The field must accept typing, since the article has a cost; the opposite case is
            // tested below.
            apribile = !f->m_editMargineApplicato->isReadOnly();
            if (*c.sconto)
                digita(f->m_editSconto[0], c.sconto);
            // Cleared once more because typing the discount may raise messages of its own, and
            // only those of the wanted margin count.
            m_boxes.Clear();
            digita(f->m_editMargineApplicato, c.margine);
            prezzo = numero(f->m_editPrezzo);
            f->done(IDCANCEL);
        });
        EXPECT_TRUE(apribile);
        EXPECT_EQ(prezzo, c.prezzo);
        if (*c.messaggio) {
            ASSERT_EQ(m_boxes.Count(), 1);
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_EQ(m_boxes.Count(), 0);
        }
    }
}

TEST_F(WarehouseLineEditor, WithoutACostTheAppliedMarginIsReadOnly) {
    // With a cost of zero no price can be worked out from a margin, because the formula would give
    // zero for all of them.
    auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("Z0"));
    bool solaLettura = false;
    run<Magazzino>(*e, [&](Magazzino* f) {
        solaLettura = f->m_editMargineApplicato->isReadOnly();
        f->done(IDCANCEL);
    });
    EXPECT_TRUE(solaLettura);
    // What the price earns with nothing spent.
    EXPECT_EQ(txt(e->GetMargineApplicato()), "100");
}

TEST_F(WarehouseLineEditor, MarginsOutsideZeroToAHundredAreQuestionedAtOk) {
    // The article's margin and the applied one are both -60 here, so each is asked about, the
    // applied one first. A No to the first stops the confirmation before the second.
    const struct Case {
        QList<int> risposte;
        int domande;
        int esito;
    } cases[] = {
        {{IDNO}, 1, IDCANCEL},
        {{IDYES, IDNO}, 2, IDCANCEL},
        {{IDYES, IDYES}, 2, IDOK},
    };
    for (const Case& c : cases) {
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("CARO"));
        m_boxes.Clear();
        // The answers are used up in the order in which they are queued.
        for (int r : c.risposte)
            m_boxes.Answer(r);
        const int esito = run<Magazzino>(*e, [&](Magazzino* f) {
            click(f, IDOK);
            if (f->isVisible())
                f->done(IDCANCEL);
        });
        EXPECT_EQ(esito, c.esito);
        // Fatal on a mismatch, since the texts are read by position below.
        ASSERT_EQ(m_boxes.Count(), c.domande);
        EXPECT_TRUE(m_boxes.Requests().at(0).text.contains("margine applicato non"));
        if (c.domande == 2) {
            EXPECT_TRUE(m_boxes.Requests().at(1).text.contains("Il margine non"));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Warehouse: lots

TEST_F(WarehouseLineEditor, TheLotMenuListsTheOpenLotsOfTheArticle) {
    // Left over are 10-4=6 here and 3-1=2 in the next. The lot of 2025 is inserted second but
    // listed first, so the menu follows the lot's year and not the order of insertion.
    lotto(2026, 2, "M'1", "10", "4", "F-9");
    lotto(2025, 7, "M'1", "3", "1");
    lotto(2026, 3, "M'1", "5", "5"); // used up
    lotto(2026, 4, "N1", "8", "0");  // another article's
    {
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("M'1"));
        QStringList voci;
        QString lottoScelto;
        run<Magazzino>(*e, [&](Magazzino* f) {
            // Queued before the click, because the menu opens inside the click and holds it until
            // an entry is chosen. The helper notes the entries and picks the one with this text.
            quandoMenu(&voci, CDomainLotto::GetCodiceLotto(2026, 2));
            click(f, Magazzino::IDC_VOCEDOC_LOTTO_SEL);
            lottoScelto = f->m_editLotto->text();
            f->done(IDCANCEL);
        });
        // The supplier's code is appended only for the lot that has one. The used up lot and that
        // of the other article are both missing.
        EXPECT_EQ(voci.join('|'), QStringLiteral("Crea un nuovo lotto|%1 - D: 02/03/2025 - G: 2|%2 - D: 02/03/2026 - "
                                                 "G: 6 - Cod. For. F-9|Cerca lotto...|Chiudi menù")
                                      .arg(CDomainLotto::GetCodiceLotto(2025, 7), CDomainLotto::GetCodiceLotto(2026, 2)));
        EXPECT_EQ(lottoScelto, CDomainLotto::GetCodiceLotto(2026, 2));
        EXPECT_EQ(e->GetCodiceLotto(), CDomainLotto::GetCodiceLotto(2026, 2));
    }
    // An article without lots; then the windows of a new lot and of the search. An earlier test
    // may have loaded the plug-in, which registers the real windows.
    Magazzino::SetFinestreLotto({}, {});
    // Without windows the two entries answer with a message and leave the lot empty. With windows
    // the line takes the lot they return.
    const struct Case {
        const char* scelta;
        const char* messaggio;
        bool finestre;
        QString lotto;
    } cases[] = {
        {"Crea", "Funzione non ancora disponibile in questa versione.", false, {}},
        {"Cerca", "Funzione non ancora disponibile in questa versione.", false, {}},
        {"Crea", "", true, CDomainLotto::GetCodiceLotto(2026, 9)},
        {"Cerca", "", true, CDomainLotto::GetCodiceLotto(2024, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scelta) + (c.finestre ? " with windows" : ""));
        QString articoloVisto;
        if (c.finestre)
            Magazzino::SetFinestreLotto(
                [&](QWidget*, CDatabase*, const QString& articolo, const QString&) {
                    articoloVisto = articolo;
                    return CDomainLotto::GetCodiceLotto(2026, 9);
                },
                [&](QWidget*, CDatabase*, const QString& articolo, long* anno, long* numero) {
                    articoloVisto = articolo;
                    *anno = 2024;
                    *numero = 1;
                    return true;
                });
        // No lot was inserted for Z0, so its menu has a placeholder in place of the lots.
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("Z0"));
        m_boxes.Clear();
        QStringList voci;
        run<Magazzino>(*e, [&](Magazzino* f) {
            quandoMenu(&voci, QString::fromLatin1(c.scelta));
            click(f, Magazzino::IDC_VOCEDOC_LOTTO_SEL);
            f->done(IDCANCEL);
        });
        // The windows are kept for the whole class and refer to locals of this loop, so they must
        // be taken off before those go.
        Magazzino::SetFinestreLotto({}, {});
        EXPECT_EQ(voci.join('|').toStdString(),
                  "Crea un nuovo lotto|Nessun lotto presente per questo articolo|Cerca lotto...|Chiudi menù");
        EXPECT_EQ(m_boxes.Count(), *c.messaggio ? 1 : 0);
        if (*c.messaggio) {
            EXPECT_EQ(m_boxes.LastText(), c.messaggio);
        } else {
            EXPECT_EQ(articoloVisto, "Z0");
        }
        EXPECT_EQ(e->GetCodiceLotto(), c.lotto);
    }
    // Without an article no menu opens.
    auto e = editor<Magazzino>(eOperationInsert, kNessuno);
    m_boxes.Clear();
    // No menu helper is queued here, because none may open; the message comes instead.
    run<Magazzino>(*e, [&](Magazzino* f) {
        click(f, Magazzino::IDC_VOCEDOC_LOTTO_SEL);
        f->done(IDCANCEL);
    });
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima un articolo");
}

TEST_F(WarehouseLineEditor, TheLotMenuOpensTheLotFormAndTheLotsListOfTheArticle) {
    lotto(2026, 2, "M'1", "10", "4", "F-9");
    // The other article's lot has the highest number of the year. The new lot must therefore be 6,
    // as numbers run through the year over all articles; counted for M'1 alone it would be 3.
    lotto(2026, 5, "N1", "1", "0");
    ListeArticoli::Registra();
    // A new lot of the line's article: the form knows the article and takes the next number.
    auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("M'1"));
    QString articoloVisto;
    // Queued before the editor runs: the lot form opens inside the menu's click, above the
    // editor's own modal loop.
    whenShown<CDlgLotto>([&](CDlgLotto* f) {
        articoloVisto = f->m_editArticoloId->text() + "|" + f->m_editArticoloDescrizione->text();
        click(f, IDOK);
    });
    QStringList voci;
    run<Magazzino>(*e, [&](Magazzino* f) {
        quandoMenu(&voci, "Crea");
        click(f, Magazzino::IDC_VOCEDOC_LOTTO_SEL);
        f->done(IDCANCEL);
    });
    EXPECT_EQ(articoloVisto, "M'1|Mela");
    EXPECT_EQ(e->GetCodiceLotto(), CDomainLotto::GetCodiceLotto(2026, 6));
    // Confirming the form stores the lot at once, so its row is there even though the line itself
    // is cancelled.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO FROM LOTTO WHERE ANNO = 2026 AND NUMERO = 6"), QStringList({"M'1"}));

    // The search lists the article's lots at once; the chosen one becomes the line's.
    auto s = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("M'1"));
    QStringList elencati;
    // The rows are collected as the window opens, without starting a search first. Row 0 is then
    // made the only selected one, so the choice does not depend on what the list had selected.
    whenShown<CDlgListaLotti>([&](CDlgListaLotti* l) {
        for (int r = 0; r < l->List().GetItemCount(); ++r)
            elencati << l->List().GetItemText(r, CDlgListaLotti::COL_CODICE);
        l->List().UnselectAllItems();
        l->List().SelectItem(0, true);
        l->OnOK();
    });
    run<Magazzino>(*s, [&](Magazzino* f) {
        quandoMenu(&voci, "Cerca");
        click(f, Magazzino::IDC_VOCEDOC_LOTTO_SEL);
        f->done(IDCANCEL);
    });
    // The windows are registered for the whole process and have to be removed again for the tests
    // that follow.
    ListeArticoli::Rimuovi();
    // The lot made in the first half is listed too, and that of N1 is not.
    EXPECT_EQ(elencati, QStringList({CDomainLotto::GetCodiceLotto(2026, 2), CDomainLotto::GetCodiceLotto(2026, 6)}));
    EXPECT_EQ(s->GetCodiceLotto(), CDomainLotto::GetCodiceLotto(2026, 2));
}

TEST_F(WarehouseLineEditor, TheLotCodeIsStoredAsYearAndNumberAndBuiltBackFromThem) {
    // The lot has to exist for N1, because confirming checks the code against the article's lots.
    lotto(2026, 7, "N1", "1", "0");
    // Year and number of -1 mean no lot: the field is empty, and the same pair must come back
    // instead of zeros.
    const struct Case {
        long anno, numero;
        QString mostrato;
    } cases[] = {
        {2026, 7, CDomainLotto::GetCodiceLotto(2026, 7)},
        {-1, -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anno);
        auto e = editor<Magazzino>(eOperationModify, kNessuno);
        CDomainVoceDocumentoMagazzino v = line("N1", "1", "125");
        v.Set_TIPO("A");
        v.Set_LOTTO_ANNO(c.anno);
        v.Set_LOTTO_NUMERO(c.numero);
        e->FromDomainToDialog(&v);
        QString mostrato;
        ASSERT_EQ(run<Magazzino>(*e, [&](Magazzino* f) {
                      mostrato = f->m_editLotto->text();
                      click(f, IDOK);
                  }),
                  IDOK);
        // The field shows the code made from the two numbers, while the line read back holds only
        // the numbers.
        EXPECT_EQ(mostrato, c.mostrato);
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        EXPECT_EQ(r.Get_LOTTO_ANNO(), c.anno);
        EXPECT_EQ(r.Get_LOTTO_NUMERO(), c.numero);
    }
}

TEST_F(WarehouseLineEditor, ATypedLotCodeMustNameALotOfTheArticle) {
    lotto(2026, 5, "M'1", "10", "0");
    lotto(2026, 6, "N1", "10", "0");
    QString sbagliato = CDomainLotto::GetCodiceLotto(2026, 5);
    // Raises the digit at index 12 by one, with 9 going round to 0, so the result always differs
    // from the valid code in that single character.
    sbagliato[12] = QChar(u'0' + (sbagliato.at(12).digitValue() + 1) % 10);
    // The refused codes fail for different reasons, yet all give the same message. The last one
    // contains a quote, which must not upset the query.
    const struct Case {
        const char* what;
        QString codice;
        bool accettato;
    } cases[] = {
        {"the article's lot", CDomainLotto::GetCodiceLotto(2026, 5), true},
        {"wrong check digit", sbagliato, false},
        {"another article's lot", CDomainLotto::GetCodiceLotto(2026, 6), false},
        {"no such lot", CDomainLotto::GetCodiceLotto(2026, 8), false},
        {"not a code", QStringLiteral("12'3"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The causal moves no quantity, so the question about a missing lot cannot mix with the
        // message tested here.
        auto e = editor<Magazzino>(eOperationInsert, kNessuno, QStringLiteral("M'1"));
        m_boxes.Clear();
        QWidget* focus = nullptr;
        QWidget* atteso = nullptr;
        const int esito = run<Magazzino>(*e, [&](Magazzino* f) {
            f->m_editLotto->setText(c.codice);
            // setText does not emit textEdited, which Qt sends only for the user's typing, so it
            // is emitted by hand to let the editor take the code as typed.
            emit f->m_editLotto->textEdited(c.codice);
            click(f, IDOK);
            // A refused code leaves the editor open with the focus on the lot field, ready to be
            // corrected.
            if (f->isVisible()) {
                focus = f->focusWidget();
                atteso = f->m_editLotto;
                f->done(IDCANCEL);
            }
        });
        EXPECT_EQ(esito, c.accettato ? IDOK : IDCANCEL);
        if (c.accettato) {
            EXPECT_EQ(m_boxes.Count(), 0);
            const CDomainVoceDocumentoMagazzino r = riga(*e);
            EXPECT_EQ(r.Get_LOTTO_ANNO(), 2026);
            EXPECT_EQ(r.Get_LOTTO_NUMERO(), 5);
        } else {
            ASSERT_EQ(m_boxes.Count(), 1);
            EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl lotto indicato non esiste per questo articolo.");
            EXPECT_EQ(focus, atteso);
        }
    }
}

TEST_F(WarehouseLineEditor, WithoutALotAMovementOfALotArticleIsQuestioned) {
    // The question needs an article with lots and a causal that loads, unloads or opens an
    // inventory. The last two cases each lack one of the two and are confirmed without it.
    const struct Case {
        const char* articolo;
        long causal;
        int risposta; // 0: no question expected
    } cases[] = {
        {"M'1", kScarico, IDNO}, {"M'1", kScarico, IDYES}, {"M'1", kCarico, IDNO},
        {"M'1", kInventario, IDNO}, {"M'1", kNessuno, 0},  {"N1", kScarico, 0},
    };
    // Plenty in stock, so that the unloading causal does not raise the stock warning as well and
    // the count stays at one.
    stock("M'1", "100", "");
    stock("N1", "100", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.articolo) + " " + std::to_string(c.causal) + " " + std::to_string(c.risposta));
        auto e = editor<Magazzino>(eOperationInsert, c.causal, QString::fromLatin1(c.articolo));
        m_boxes.Clear();
        if (c.risposta)
            m_boxes.Answer(c.risposta);
        QWidget* focus = nullptr;
        QWidget* atteso = nullptr;
        const int esito = run<Magazzino>(*e, [&](Magazzino* f) {
            click(f, IDOK);
            if (f->isVisible()) {
                // After a No the focus goes to the button that opens the lot menu; after a Yes the
                // line is accepted without a lot.
                focus = f->focusWidget();
                atteso = f->m_btnLottoSel;
                f->done(IDCANCEL);
            }
        });
        EXPECT_EQ(m_boxes.Count(), c.risposta ? 1 : 0);
        if (c.risposta) {
            EXPECT_TRUE(m_boxes.LastText().startsWith(
                QString::fromUtf8("Il documento che si sta gestendo riguarda un movimento a quantità\n")));
        }
        EXPECT_EQ(esito, c.risposta == IDNO ? IDCANCEL : IDOK);
        if (c.risposta == IDNO) {
            EXPECT_EQ(focus, atteso);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Fruit and vegetables

class FruitLineEditor : public WarehouseLineEditor {
protected:
    // Adds two packagings, one with a quote in its code, to what the base prepares. The reference
    // type is written as active so that the line type box lists it.
    void SetUp() override {
        WarehouseLineEditor::SetUp();
        sql("INSERT INTO IMBALLO (ID, DESCRIZIONE, PESO) VALUES ('CAS', 'Cassetta', '0.5')");
        sql("INSERT INTO IMBALLO (ID, DESCRIZIONE, PESO) VALUES ('BIN''S', 'Bins', '20')");
        sql("UPDATE OR INSERT INTO TIPO_VOCE_DOCUMENTO (ID, DESCRIZIONE, F_ATTIVA) VALUES ('R', 'Riferimento', 1) "
            "MATCHING (ID)");
    }
    // Closed text fields are read-only but still enabled, so they are asked for that; other
    // controls are judged by being enabled.
    static bool aperto(QWidget* w) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return !edit->isReadOnly();
        return w->isEnabled();
    }
};

TEST_F(FruitLineEditor, TheNetQuantityIsTheGrossLessThePackagesTare) {
    auto e = editor<Frutta>(eOperationInsert, kNessuno, QStringLiteral("N1"));
    QStringList voci;
    std::string netto, nettoSenza, imballiSenza;
    bool numeroAperto = false, numeroApertoSenza = true, nettoAperto = true;
    ASSERT_EQ(run<Frutta>(*e, [&](Frutta* f) {
                  for (int i = 0; i < f->m_cmbImballo->count(); ++i)
                      voci << f->m_cmbImballo->itemText(i);
                  nettoAperto = aperto(f->m_editQuantita);
                  // Entry 0 is the empty one, 1 is BIN'S and 2 is CAS, which weighs 0.5.
                  scegli(f->m_cmbImballo, 2);
                  numeroAperto = aperto(f->m_editNumeroImballi);
                  digita(f->m_editQuantitaLorda, "105,5");
                  digita(f->m_editNumeroImballi, "11");
                  // The tare is 11 x 0.5 = 5.5, and 105.5 - 5.5 leaves 100.
                  netto = numero(f->m_editQuantita);
                  // No packaging: no tare, and no packages to count.
                  scegli(f->m_cmbImballo, 0);
                  // With the packaging gone the net equals the gross of 105.5, and the number of
                  // packages falls to 0 and is closed.
                  nettoSenza = numero(f->m_editQuantita);
                  imballiSenza = numero(f->m_editNumeroImballi);
                  numeroApertoSenza = aperto(f->m_editNumeroImballi);
                  scegli(f->m_cmbImballo, 2);
                  // The count was reset and must be typed again, while the gross quantity is still
                  // the one typed before.
                  digita(f->m_editNumeroImballi, "11");
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(voci.join('|'), "|[BIN'S] Bins|[CAS] Cassetta");
    // The net is worked out from the other fields, so it cannot be typed into.
    EXPECT_FALSE(nettoAperto);
    EXPECT_TRUE(numeroAperto);
    EXPECT_EQ(netto, "100");
    EXPECT_EQ(nettoSenza, "105.5");
    EXPECT_EQ(imballiSenza, "0");
    EXPECT_FALSE(numeroApertoSenza);
    const CDomainVoceDocumentoMagazzino r = riga(*e);
    EXPECT_EQ(txt(r.Get_QUANTITA()), "100");
    EXPECT_EQ(txt(r.Get_QUANTITA_LORDA()), "105.5");
    EXPECT_EQ(r.Get_NUMERO_IMBALLI(), 11);
    // The line keeps the weight beside the packaging's code, so the tare can be told later without
    // the table.
    EXPECT_EQ(txt(r.Get_PESO_IMBALLO()), "0.5");
    EXPECT_EQ(r.Get_ID_IMBALLO(), "CAS");
}

TEST_F(FruitLineEditor, AStoredLineComesBackAsItWasEvenWithAPackagingNoLongerListed) {
    const struct Case {
        const char* imballo;
        const char* peso;
        bool elencato;
    } cases[] = {
        {"BIN'S", "20", true},
        {"VECCHIO", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imballo);
        auto e = editor<Frutta>(eOperationModify, kNessuno);
        // The stored 44 must survive opening and confirming without a new calculation: with BIN'S,
        // 50 - 3 x 20 would give -10.
        CDomainVoceDocumentoMagazzino v = line("N1", "44", "125");
        v.Set_TIPO("A");
        v.Set_ID_IMBALLO(QString::fromLatin1(c.imballo));
        v.Set_PESO_IMBALLO(dec(c.peso));
        v.Set_NUMERO_IMBALLI(3);
        v.Set_QUANTITA_LORDA(dec("50"));
        e->FromDomainToDialog(&v);
        // Starts at a value no box returns, since -1 is itself an expected result: Qt's index for
        // no selection.
        int indice = -2;
        bool numeroAperto = false;
        std::string imballi;
        ASSERT_EQ(run<Frutta>(*e, [&](Frutta* f) {
                      indice = f->m_cmbImballo->currentIndex();
                      numeroAperto = aperto(f->m_editNumeroImballi);
                      imballi = numero(f->m_editNumeroImballi);
                      click(f, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(indice, c.elencato ? 1 : -1);
        // With a packaging that is not listed the number of packages is still shown but cannot be
        // changed.
        EXPECT_EQ(numeroAperto, c.elencato);
        EXPECT_EQ(imballi, "3");
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        // Code and weight come back from the line itself, because VECCHIO has no row to take them
        // from.
        EXPECT_EQ(r.Get_ID_IMBALLO(), c.imballo);
        EXPECT_EQ(txt(r.Get_PESO_IMBALLO()), c.peso);
        EXPECT_EQ(r.Get_NUMERO_IMBALLI(), 3);
        EXPECT_EQ(txt(r.Get_QUANTITA_LORDA()), "50");
        EXPECT_EQ(txt(r.Get_QUANTITA()), "44");
    }
}

TEST_F(FruitLineEditor, AReferenceLineResetsGrossQuantityAndPackages) {
    auto e = editor<Frutta>(eOperationInsert, kNessuno, QStringLiteral("N1"));
    std::string lorda, imballi;
    int indice = -2;
    bool lordaAperta = true;
    run<Frutta>(*e, [&](Frutta* f) {
        // Packaging, gross and count are first moved away from their resting values, so the reset
        // is visible in each of them.
        scegli(f->m_cmbImballo, 2);
        digita(f->m_editQuantitaLorda, "30");
        digita(f->m_editNumeroImballi, "4");
        // The type is found by the start of its text, so its place in the list does not matter.
        scegli(f->m_cmbTipoRiga, static_cast<QComboBox*>(f->m_cmbTipoRiga)->findText(QStringLiteral("R - "), Qt::MatchStartsWith));
        lorda = numero(f->m_editQuantitaLorda);
        imballi = numero(f->m_editNumeroImballi);
        indice = f->m_cmbImballo->currentIndex();
        lordaAperta = aperto(f->m_editQuantitaLorda);
        f->done(IDCANCEL);
    });
    // A reference line counts as one piece without packaging, and its gross quantity can no longer
    // be typed.
    EXPECT_EQ(lorda, "1");
    EXPECT_EQ(imballi, "0");
    EXPECT_EQ(indice, 0);
    EXPECT_FALSE(lordaAperta);
}

// ---------------------------------------------------------------------------------------
// Reached from the carts

TEST_F(WarehouseLineEditor, TheAgentWarehouseAndFruitCartsGetTheirEditors) {
    CEditoriVoceDocumento::Registra();
    auto agente = CDlgVoceDocumentoRegistry::New(CDlgVoceDocumentoRegistry::eAgente, &m_host, &db());
    auto magazzino = CDlgVoceDocumentoRegistry::New(CDlgVoceDocumentoRegistry::eMagazzino, &m_host, &db());
    auto frutta = CDlgVoceDocumentoRegistry::New(CDlgVoceDocumentoRegistry::eMagaFrutta, &m_host, &db());
    // Removed before the checks, so the last one can show that the registry then gives no editor.
    // Those already made are not affected.
    CEditoriVoceDocumento::Rimuovi();
    EXPECT_TRUE(dynamic_cast<Agente*>(agente.get()));
    // A dynamic_cast also succeeds for a derived class, so the negative checks are needed to tell
    // the plain editors from the more specific ones.
    EXPECT_FALSE(dynamic_cast<Magazzino*>(agente.get()));
    EXPECT_TRUE(dynamic_cast<Magazzino*>(magazzino.get()));
    EXPECT_FALSE(dynamic_cast<Frutta*>(magazzino.get()));
    EXPECT_TRUE(dynamic_cast<Frutta*>(frutta.get()));
    EXPECT_FALSE(CDlgVoceDocumentoRegistry::New(CDlgVoceDocumentoRegistry::eAgente, &m_host, &db()));
}

TEST_F(WarehouseLineEditor, EachCartAddsItsLinesThroughItsOwnEditor) {
    // Both registrations are needed: one supplies the cart of the module, the other the editor
    // that the cart opens.
    CCarrelliDocumento::Registra();
    CEditoriVoceDocumento::Registra();
    const struct Case {
        int modulo;
        const char* editore;
    } cases[] = {{4, "CDlgVoceDocumentoMagazzino"}, {5, "CDlgVoceDocumentoAgente"},
                 {27, "CDlgVoceDocumentoMagaFrutta"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modulo);
        // Declared before the cart, which is given its address, so the document is destroyed after
        // it.
        auto d = document(kNessuno);
        std::unique_ptr<CChildDlgCarrello> carrello(
            CProcessMagazzino::GetChildCarrello(&m_host, &db(), d.get(), c.modulo));
        ASSERT_TRUE(carrello);
        carrello->SetIdSocieta(1);
        carrello->SetShowButtons(true);
        carrello->SetSaveListState(false);
        carrello->SetOperation(eOperationInsert);
        carrello->Create(&m_host);
        carrello->Load();
        m_host.show();
        carrello->FromDomainToDialog();
        QString classe;
        // Waits for the common base, as the concrete class is what is being tested; it is then
        // read from the meta-object of the window that opened.
        whenShown<CDlgVoceDocumentoFatturazione>([&](CDlgVoceDocumentoFatturazione* f) {
            classe = QString::fromLatin1(f->metaObject()->className());
            digita(f->m_editQuantita, "2");
            click(f, IDOK);
        });
        // This opens the editor and returns once the queued action has confirmed it, so the line
        // can be looked for in the list right away.
        carrello->AggiungiArticolo("N1");
        EXPECT_EQ(classe, c.editore);
        ASSERT_EQ(carrello->m_List->GetItemCount(), 1);
        EXPECT_EQ(carrello->m_List->GetItemText(0, 1), "Servizio");
    }
    // Both registrations hold for the whole process and are undone for the tests that follow.
    CEditoriVoceDocumento::Rimuovi();
    CCarrelliDocumento::Rimuovi();
}

} // namespace warehouse_line_editor_test
