// The fashion line editor run as its cart runs it: the article's garments, new size-and-colour
// pairs, EAN codes and one line per garment at OK.
#include "DocumentPanesFixture.h"
#include "LineEditorTestHelpers.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainLotto.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgVoceDocumentoModa.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/tables/CDlgListaColori.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace fashion_line_editor_test {

using namespace document_panes_test;
using namespace line_editor_test_helpers;
using Moda = CDlgVoceDocumentoModa;

constexpr long kVendita = 921; // moves no stock: no stock or lot question
constexpr long kOrdine = 922;  // a customer order

// The text holds an accented letter in UTF-8, so it is compared through QString::fromUtf8; a
// Latin-1 conversion would turn that letter into two characters and the comparison would fail.
const char* const kGiaInserito = "ATTENZIONE!\n\nIl capo selezionato è già stato inserito.\n\nModificare o la "
                                 "taglia o il colore,\noppure eliminare il capo.";

// Keeps the order in which the boxes were asked, so one list comparison checks how many messages
// appeared as well as their texts. Clear the responder first when messages from opening the editor
// must not count.
QStringList testiDi(const CMessageBoxResponder& boxes) {
    QStringList out;
    for (const MessageBoxRequest& r : boxes.Requests())
        out << r.text;
    return out;
}

// The fixture stores one fashion article with two catalogued garments, small red and medium blue.
// A test builds an editor with editor(), drives it through run(), where a callback acts on the
// open dialog, and reads the outcome with linee(). Values needed after closing are copied into
// locals inside the callback, because the widgets are meant to be read while the dialog is up.
class FashionLineEditor : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        societaAlfa(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        // UPDATE OR INSERT overwrites a PZ unit that is already stored, where a plain INSERT would
        // stop on the duplicate key.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        // A fashion article and its scale, both with a quote in the code; a plain article.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('AB''1', 'Abito', '100', '40', '22', 'PZ', 0, 0)");
        // N1 gets no ARTICOLO_MODA row below, so it is an article without a size scale.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ID_IVA, UM, "
            "F_GESTISCI_GIACENZE, F_GESTISCI_LOTTI) VALUES ('N1', 'Servizio', '125', '100', '22', 'PZ', 0, 0)");
        sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S''1', 'Adulti')");
        // The sizes go in as M, S, L, which is neither the alphabetical order nor the order a shop
        // would use, so a test that expects L, M, S cannot pass on insertion order.
        for (const char* t : {"M", "S", "L"})
            sql(QStringLiteral("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('%1', 'S''1')").arg(t));
        // Colours have an id and a description: the list cells show "Rosso", while the stored
        // garments and the resulting lines carry "R". Verde has no catalogued garment, so new rows
        // can use it without clashing.
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('R', 'Rosso')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('B', 'Blu')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('V', 'Verde')");
        sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('AB''1', 'S''1')");
        sql("INSERT INTO LOTTO (ANNO, NUMERO, DATA_CREAZIONE, ID_ARTICOLO, QUANTITA_CARICATA, QUANTITA_SCARICATA) "
            "VALUES (2026, 1, '2026-03-02', 'AB''1', '10', '0')");
        // These two rows are the catalogued garments. Red is inserted before blue, yet the list is
        // expected to show Blu first, which proves the sort by colour.
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
            "('AB''1', 'S', 'S''1', 'R', '8001234567897')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
            "('AB''1', 'M', 'S''1', 'B', '4006381333931')");
        // The shared helper is a free function, so it receives the fixture's setting() wrapped in
        // a lambda.
        line_editor_test_helpers::impostazioniEditore(
            [this](const char* key, const char* value) { setting(key, value); });
        setting("default/articolo/disponibilita", "0");
        // The column names and the values are matched by position: here F_QUANTITA is 0 and
        // F_LISTINO is 1. A flag added to one string needs its value at the same place in the
        // other.
        causal(kVendita, "F_QUANTITA, F_LISTINO", "0, 1");
        // F_ORDINE_DA_CLIENTE is the one flag that sets this causal apart from kVendita, so the
        // differences in the fulfilment columns come from it.
        causal(kOrdine, "F_QUANTITA, F_ORDINE_DA_CLIENTE, F_LISTINO", "0, 1, 1");
        m_azienda.Set_ID(5);
        m_azienda.Set_RAGIONESOCIALE("Rossi S.p.A.");
    }
    // The logged user and the clock are static state shared by the whole test program; without the
    // resets the next test would start with this one's values.
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Gives a configured editor that has not been shown yet. The causal must already be stored by
    // SetUp, since it is loaded by its id. An empty code opens the editor without an article, as
    // needed when the lines are handed over or when an EAN is to find the article.
    std::unique_ptr<Moda> editor(EDorvoWindowOperation op, long causal, const QString& codice = {}) {
        auto e = std::make_unique<Moda>(&m_host, &db());
        e->SetIdModulo(19);
        e->SetIdSocieta(1);
        e->SetOperation(op);
        CDomainCausaleMagazzino c(&db());
        c.Set_ID(causal);
        // An EXPECT is used because the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_TRUE(c.DB_Load());
        e->SetCausale(&c);
        e->SetCodice(codice);
        e->SetAzienda(&m_azienda);
        return e;
    }
    // The callback is registered before DoModal, which does not return until the dialog ends. The
    // callback therefore has to end it, with done() or with an accepted OK; after a refused OK it
    // must close the dialog itself or the test would hang. The result is the dialog's own code,
    // such as IDOK.
    int run(Moda& e, std::function<void(Moda*)> act) {
        whenShown<Moda>(act);
        return e.DoModal();
    }
    // The rows as "size|colour|qty|qtaEva|qtaDaEva|EAN".
    static QStringList righe(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            QStringList cells;
            // The bound is inclusive, so the EAN column is part of the string. Empty cells still
            // give their separator: a new row with only size, colour and quantity reads
            // "L|Verde|1,5|||".
            for (int c = 0; c <= Moda::eColEAN; ++c)
                cells << list.GetItemText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Rows are found by EAN because their position depends on the sort by colour and on what was
    // added. Gives the first match, or -1 when no row has the code.
    static int riga(CDorvoListCtrl& list, const char* ean) {
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, Moda::eColEAN) == QLatin1String(ean))
                return r;
        return -1;
    }
    // A new row of the size (double click on it in the size list), its colour chosen.
    static int nuovoCapo(Moda* m, const char* taglia, const char* colore) {
        // The match is exact, so " " finds the blank entry at the top of the size list and nothing
        // else.
        const auto items = m->m_listTaglie->findItems(QString::fromLatin1(taglia), Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << taglia;
        // front() on an empty list is undefined behaviour, so the helper leaves here once the
        // EXPECT has reported the missing size.
        if (items.isEmpty())
            return -1;
        m->m_listTaglie->setCurrentItem(items.front());
        // The signal is emitted directly instead of simulating two mouse clicks, which would
        // depend on where the item is drawn. The item is made current first, as a real double
        // click would do.
        emit m->m_listTaglie->itemDoubleClicked(items.front());
        // The new row is expected at the end of the list. This index stays usable as long as the
        // test adds no sorting or removal of its own.
        const int row = m->m_listCapi->GetItemCount() - 1;
        // An empty colour leaves the cell untouched, which is how a test gets a garment without a
        // colour. The cell takes the description, "Verde", not the id "V".
        if (*colore)
            m->m_listCapi->EditItemText(row, Moda::eColColore, QString::fromLatin1(colore));
        return row;
    }
    // The lines the editor ends with, as "size/colour/RN/EAN/qty/qtaEva/qtaDaEva/price/id".
    static QStringList linee(Moda& e) {
        CDomainDettaglioDocumentoModa righe;
        e.GetRighe(righe);
        QStringList out;
        for (int i = 0; i < righe.GetSize(); ++i) {
            const CDomainVoceDocumento* v = righe.GetAt(i);
            // A line that is not a fashion line gives a null pointer here and prints "?" as its
            // size, so the comparison fails with a readable text instead of crashing.
            const auto* m = dynamic_cast<const CDomainVoceDocumentoModa*>(v);
            // RN is reduced to 1 for a catalogued garment and 0 for a new one, because its real
            // value depends on the database. "M/B/1/4006381333931/2/0/0/100/-1" is thus medium,
            // blue, catalogued, its EAN, quantity 2, nothing fulfilled or to fulfil, price 100, id
            // -1. Nine strings are passed in one arg() call, so a percent sign in a value is not
            // expanded again.
            out << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                       .arg(m ? m->Get_ID_TAGLIA() : QStringLiteral("?"), m ? m->Get_ID_COLORE() : QString(),
                            QString::number(m && m->Get_RN() > 0 ? 1 : 0), v->Get_CODICE_EAN(),
                            QString::fromStdString(txt(v->Get_QUANTITA())),
                            QString::fromStdString(txt(v->Get_QUANTITA_EVASA())),
                            QString::fromStdString(txt(v->Get_QUANTITA_DA_EVADERE())),
                            QString::fromStdString(txt(v->Get_PREZZO_PZ())), QString::number(v->Get_ID()));
        }
        return out;
    }
    // A handed garment line of the article.
    CDomainVoceDocumentoModa capo(const char* taglia, const char* colore, const char* ean, long rn,
                                  const char* qta, const char* evasa = "0", const char* daEvadere = "0") {
        // The id 7 and the price 90 are chosen to differ from what the editor gives by itself:
        // resulting lines have id -1, and the article's own price is 100. A result of 90 therefore
        // shows that the price came from the handed line.
        CDomainVoceDocumentoModa v(&db());
        v.Set_ID(7);
        v.Set_TIPO("A");
        // Setters take the code as it is, with one quote; only the SQL text in SetUp doubles it.
        v.Set_ID_ARTICOLO("AB'1");
        v.Set_DESCRIZIONE("Abito");
        v.Set_ID_IVA("22", true);
        v.Set_PREZZO_PZ(dec("90"));
        v.Set_ID_SCALA_TAGLIA("S'1");
        v.Set_ID_TAGLIA(QString::fromLatin1(taglia));
        // The colour is an id here, "B", unlike in nuovoCapo, which types the description.
        v.Set_ID_COLORE(QString::fromLatin1(colore));
        v.Set_CODICE_EAN(QString::fromLatin1(ean));
        v.Set_RN(rn);
        v.Set_QUANTITA(dec(qta));
        v.Set_QUANTITA_EVASA(dec(evasa));
        v.Set_QUANTITA_DA_EVADERE(dec(daEvadere));
        return v;
    }

    // Built with the fixture object, before SetUp fills it in. The editors receive its address and
    // are locals of the tests, so they are gone before it is.
    CDomainAzienda m_azienda{&db()};
};

// Opens the editor on the article, takes a picture of the list, tries the refused edits, then
// makes the allowed ones and takes a second picture. The row that differs only in quantity proves
// that the refused edits left nothing behind.
TEST_F(FashionLineEditor, TheArticlesGarmentsAreListedByColourAndTheCataloguedOnesKeepSizeAndColour) {
    auto e = editor(eOperationInsert, kVendita, QStringLiteral("AB'1"));
    QStringList prima, dopo, taglie;
    QString scala, descrizione;
    bool quantitaAperta = true, evaseVisibili = true;
    run(*e, [&](Moda* m) {
        prima = righe(*m->m_listCapi);
        scala = m->m_editIdScalaTaglie->text();
        descrizione = m->m_editDescrizioneScalaTaglie->text();
        for (int i = 0; i < m->m_listTaglie->count(); ++i)
            taglie << m->m_listTaglie->item(i)->text();
        quantitaAperta = !m->m_editQuantita->isReadOnly();
        evaseVisibili = m->m_listCapi->GetColumnVisible(Moda::eColQtaEva) != 0;
        // Size and colour of a catalogued garment are refused; its quantity is not.
        const int blu = riga(*m->m_listCapi, "4006381333931");
        // EditItemText answers 0 when the cell refuses the edit.
        EXPECT_EQ(m->m_listCapi->EditItemText(blu, Moda::eColTaglia, QStringLiteral("L")), 0);
        EXPECT_EQ(m->m_listCapi->EditItemText(blu, Moda::eColColore, QStringLiteral("Verde")), 0);
        // A valid EAN is not edited again.
        EXPECT_EQ(m->m_listCapi->EditItemText(blu, Moda::eColEAN, QStringLiteral("96385074")), 0);
        // Columns 3 and 4 are an order's only.
        EXPECT_EQ(m->m_listCapi->EditItemText(blu, Moda::eColQtaEva, QStringLiteral("1")), 0);
        m->m_listCapi->EditItemText(blu, Moda::eColQta, QStringLiteral("2"));
        // A new garment takes a size and a colour, and adds to the total.
        const int nuovo = nuovoCapo(m, "L", "Verde");
        // The quantity is typed with the decimal comma, while txt() prints a dot. The total is 2
        // for blue, 0 for red and 1.5 for the new garment: 3.5.
        m->m_listCapi->EditItemText(nuovo, Moda::eColQta, QStringLiteral("1,5"));
        // The cell shows "Verde"; the row answers with the id of that colour.
        EXPECT_EQ(m->IdColore(nuovo), QStringLiteral("V"));
        EXPECT_EQ(txt(m->m_editQuantita->Get_Number()), "3.5");
        dopo = righe(*m->m_listCapi);
        m->done(IDCANCEL);
    });
    EXPECT_EQ(prima, (QStringList{"M|Blu|0|0|0|4006381333931", "S|Rosso|0|0|0|8001234567897"}));
    EXPECT_EQ(scala, QStringLiteral("S'1"));
    EXPECT_EQ(descrizione, QStringLiteral("Adulti"));
    // The list opens with a blank entry, then gives the sizes of the scale in alphabetical order.
    EXPECT_EQ(taglie, (QStringList{" ", "L", "M", "S"}));
    EXPECT_FALSE(quantitaAperta);
    EXPECT_FALSE(evaseVisibili);
    // Catalogued rows show 0 in the untouched quantity cells, whereas a new row leaves them empty.
    EXPECT_EQ(dopo, (QStringList{"M|Blu|2|0|0|4006381333931", "S|Rosso|0|0|0|8001234567897", "L|Verde|1,5|||"}));
}

// Two ways of starting a row, a click in the empty list and AddNewRow, must both end in the
// message and leave the list empty.
TEST_F(FashionLineEditor, AnArticleWithoutAScaleRefusesEverySelection) {
    auto e = editor(eOperationInsert, kVendita, QStringLiteral("N1"));
    int righeDopo = -1;
    QStringList testi;
    run(*e, [&](Moda* m) {
        // Drops whatever was asked while the editor opened, so that only the two attempts are
        // counted.
        m_boxes.Clear();
        QTest::mouseClick(m->m_listCapi->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        m->m_listCapi->AddNewRow();
        testi = testiDi(m_boxes);
        righeDopo = m->m_listCapi->GetItemCount();
        EXPECT_EQ(m->m_listTaglie->count(), 0);
        m->done(IDCANCEL);
    });
    EXPECT_EQ(testi, (QStringList{"Selezionare prima un articolo.", "Selezionare prima un articolo."}));
    EXPECT_EQ(righeDopo, 0);
}

TEST_F(FashionLineEditor, OkGivesOneLinePerGarmentWithAQuantityAllSharingTheEditorsValues) {
    // Each case gives the typed quantities and the lines expected in list order. In the first,
    // both garments stay at 0: OK is still accepted and gives no line. The catalogued garments
    // come out with RN set, the new green one with 0, and the price of 100 is the article's own.
    const struct Case {
        const char* blu;
        const char* rosso;
        const char* verde; // a new garment of size L; empty: none
        QStringList linee;
    } cases[] = {
        {"0", "0", "", {}},
        {"2", "0", "", {"M/B/1/4006381333931/2/0/0/100/-1"}},
        {"2", "1", "3",
         {"M/B/1/4006381333931/2/0/0/100/-1", "S/R/1/8001234567897/1/0/0/100/-1",
          "L/V/0/96385074/3/0/0/100/-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linee.join(u' ').toStdString());
        auto e = editor(eOperationInsert, kVendita, QStringLiteral("AB'1"));
        ASSERT_EQ(run(*e, [&](Moda* m) {
                      m->m_editNote->setPlainText(QStringLiteral("Saldi"));
                      // The lot is typed as its printed code and has to come back split into year
                      // 2026 and number 1. SetUp stores that lot for this article.
                      scrivi(m->m_editLotto, CDomainLotto::GetCodiceLotto(2026, 1));
                      m->m_listCapi->EditItemText(riga(*m->m_listCapi, "4006381333931"), Moda::eColQta,
                                                  QString::fromLatin1(c.blu));
                      m->m_listCapi->EditItemText(riga(*m->m_listCapi, "8001234567897"), Moda::eColQta,
                                                  QString::fromLatin1(c.rosso));
                      if (*c.verde) {
                          const int r = nuovoCapo(m, "L", "Verde");
                          // A valid EAN-8, so no question is asked: weighting 9638507 by 3 and 1
                          // in turn gives 86, and the check digit 4 brings it to 90.
                          m->m_listCapi->EditItemText(r, Moda::eColEAN, QStringLiteral("96385074"));
                          m->m_listCapi->EditItemText(r, Moda::eColQta, QString::fromLatin1(c.verde));
                      }
                      click(m, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(linee(*e), c.linee);
        // Notes and lot are the editor's, on every line.
        CDomainDettaglioDocumentoModa righe;
        // With no lines the loop below checks nothing; the comparison of linee() covers that case.
        e->GetRighe(righe);
        for (int i = 0; i < righe.GetSize(); ++i) {
            EXPECT_EQ(righe.GetAt(i)->Get_NOTE(), QStringLiteral("?Saldi")); // shown on the document
            EXPECT_EQ(righe.GetAt(i)->Get_LOTTO_ANNO(), 2026);
            EXPECT_EQ(righe.GetAt(i)->Get_LOTTO_NUMERO(), 1);
        }
    }
}

// The editor opens without an article and only one garment's code is typed, yet both garments of
// the article must be listed.
TEST_F(FashionLineEditor, AGarmentsEANLoadsItsArticleAndGarments) {
    auto e = editor(eOperationInsert, kVendita);
    QString codice, descrizione;
    int righeCapi = 0;
    run(*e, [&](Moda* m) {
        m->m_editCodiceEan->setFocus();
        scrivi(m->m_editCodiceEan, QStringLiteral("8001234567897"));
        codice = m->m_editCodiceArticolo->text();
        descrizione = m->m_editDescrizione->text();
        righeCapi = m->m_listCapi->GetItemCount();
        m->done(IDCANCEL);
    });
    EXPECT_EQ(codice, QStringLiteral("AB'1"));
    EXPECT_EQ(descrizione, QStringLiteral("Abito"));
    EXPECT_EQ(righeCapi, 2);
}

TEST_F(FashionLineEditor, ABadGarmentRowStopsTheOkWithTheRowSelected) {
    // The first three rows are refused outright: a size and colour that are already catalogued, a
    // missing colour, a missing size. The last three turn on the answer to the EAN question:
    // Cancel goes back to the editor, No keeps "123" as it is, Yes generates a code for the empty
    // cell.
    const struct Case {
        const char* taglia;
        const char* colore;
        const char* ean;
        int risposta; // to the EAN question; 0: none asked
        const char* messaggio;
        bool accettato;
        const char* eanDopo;
    } cases[] = {
        {"M", "Blu", "96385074", 0, kGiaInserito, false, "96385074"},
        {"L", "", "96385074", 0, "ATTENZIONE!\n\nIl capo selezionato non ha un colore assegnato.", false, "96385074"},
        {" ", "Verde", "", 0, "ATTENZIONE!\n\nIl capo selezionato non ha una taglia assegnata.", false, ""},
        {"L", "Verde", "123", IDCANCEL, "", false, "123"},
        {"L", "Verde", "123", IDNO, "", true, "123"},
        {"L", "Verde", "", IDYES, "", true, "2100000123452"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taglia) + c.colore + c.ean);
        // Restarted for each case, so that the generated code does not depend on earlier draws.
        // The next number is 12345, which gives 210000012345 and the check digit 2: the digits
        // weighted 1 and 3 sum to 38, and 2 more make 40.
        sql("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH 12344");
        auto e = editor(eOperationInsert, kVendita, QStringLiteral("AB'1"));
        QList<int> selezionate;
        int nuova = -1;
        QString eanDopo;
        const int esito = run(*e, [&](Moda* m) {
            nuova = nuovoCapo(m, c.taglia, c.colore);
            if (*c.ean) {
                // Typing "123" raises the question already at the cell, and Yes keeps the code
                // there. That exchange is over before the list of boxes is cleared, so the later
                // checks see only what OK asked.
                if (QLatin1String(c.ean) == QLatin1String("123"))
                    m_boxes.Answer(IDYES);
                m->m_listCapi->EditItemText(nuova, Moda::eColEAN, QString::fromLatin1(c.ean));
            }
            // A garment at 0 gives no line, and the accepted cases look for this one among the
            // resulting lines.
            m->m_listCapi->EditItemText(nuova, Moda::eColQta, QStringLiteral("1"));
            m_boxes.Clear();
            // The answer has to be waiting before the click, because the question is asked while
            // OK is being handled.
            if (c.risposta)
                m_boxes.Answer(c.risposta);
            click(m, IDOK);
            // Still visible means that OK was refused: the selection and the cell are read now,
            // and the editor is closed by hand so that run() can return.
            if (m->isVisible()) {
                for (int r = 0; r < m->m_listCapi->GetItemCount(); ++r)
                    if (m->m_listCapi->IsItemSelected(r))
                        selezionate << r;
                eanDopo = m->m_listCapi->GetItemText(nuova, Moda::eColEAN);
                m->done(IDCANCEL);
            } else {
                // The accepted row is not read from the dialog, which has closed; its code is
                // looked for in the resulting lines further down.
                eanDopo = QString::fromLatin1(c.eanDopo);
            }
        });
        EXPECT_EQ(esito == IDOK, c.accettato);
        if (*c.messaggio) {
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.messaggio));
        }
        if (c.risposta) {
            EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("Il capo selezionato non ha un tipo di codice EAN")));
        }
        if (!c.accettato) {
            // Exactly the faulty row must be selected, not merely among others.
            EXPECT_EQ(selezionate, QList<int>{nuova});
        } else {
            // Checks that the code, kept or generated, reached a line of the result.
            EXPECT_TRUE(linee(*e).join(u' ').contains(QString::fromLatin1(c.eanDopo)));
        }
        EXPECT_EQ(eanDopo, QLatin1String(c.eanDopo));
    }
}

// Covers the EAN question at the cell, the state of the button during an edit and the generator at
// both ends of its range.
TEST_F(FashionLineEditor, EANCellsAskForAnUnknownKindAndTheEANButtonGeneratesInStoreCodes) {
    auto e = editor(eOperationInsert, kVendita, QStringLiteral("AB'1"));
    QString domanda, dopoNo, generato, esaurito, messaggioEsaurito;
    bool bottoneInEdit = false;
    run(*e, [&](Moda* m) {
        const int r = nuovoCapo(m, "L", "Verde");
        // No rejects the typed code and the cell goes back to empty; the test of the bad rows
        // gives Yes at the same point and keeps it.
        m_boxes.Answer(IDNO);
        m->m_listCapi->EditItemText(r, Moda::eColEAN, QStringLiteral("123"));
        domanda = m_boxes.LastText();
        dopoNo = m->m_listCapi->GetItemText(r, Moda::eColEAN);
        // While an invalid code is edited the button is enabled.
        QWidget* cella = m->m_listCapi->EditLabel(r, Moda::eColEAN);
        bottoneInEdit = cella && m->m_btnEAN->isEnabled();
        // Escape leaves the cell without committing, so the open edit does not interfere with the
        // steps that follow.
        if (cella)
            QTest::keyClick(cella, Qt::Key_Escape);
        sql("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH 12344");
        generato = m->GeneraEAN13();
        // A generated code is 21, ten digits for the number and a check digit. The number after
        // 9999999999 needs eleven digits, so the generator gives an empty string and a message.
        sql("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH 9999999999");
        m_boxes.Clear();
        esaurito = m->GeneraEAN13();
        messaggioEsaurito = m_boxes.LastText();
        m->done(IDCANCEL);
    });
    EXPECT_TRUE(domanda.contains(QStringLiteral("dimensione non riconosciute")));
    EXPECT_TRUE(domanda.contains(QString::fromUtf8("non permetterà")));
    EXPECT_EQ(dopoNo, QString());
    EXPECT_TRUE(bottoneInEdit);
    EXPECT_EQ(generato, QStringLiteral("2100000123452"));
    EXPECT_EQ(esaurito, QString());
    EXPECT_EQ(messaggioEsaurito, QString::fromUtf8("ATTENZIONE!!\n\nNon è più possibile generare codici ean interni"));
}

TEST_F(FashionLineEditor, InAnOrderTheQuantityToFulfilFollowsTheTypedQuantityOnlyInInsert) {
    // In insert the typed 5 less the 2 already fulfilled gives 3 to fulfil. In modify the handed
    // line has quantity 3, fulfilled 2 and to fulfil 1; typing 5 changes the quantity and leaves
    // the 1. The price also tells the two apart: 100 from the article, 90 from the handed line.
    const struct Case {
        EDorvoWindowOperation op;
        const char* daEvadere;
        const char* linea;
    } cases[] = {{eOperationInsert, "3", "M/B/1/4006381333931/5/2/3/100/-1"},
                 {eOperationModify, "1", "M/B/1/4006381333931/5/2/1/90/-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const bool insert = c.op == eOperationInsert;
        // In modify the code stays empty because the handed lines bring the article with them.
        auto e = editor(c.op, kOrdine, insert ? QStringLiteral("AB'1") : QString());
        CDomainDettaglioDocumentoModa handed(&db());
        CDomainVoceDocumentoModa v = capo("M", "B", "4006381333931", 1, "3", "2", "1");
        handed.Add(&v, false);
        if (!insert) {
            ASSERT_TRUE(e->SetRighe(&handed));
        }
        QString cella;
        bool visibili = false;
        ASSERT_EQ(run(*e, [&](Moda* m) {
                      visibili = m->m_listCapi->GetColumnVisible(Moda::eColQtaDaEva) != 0;
                      const int r = riga(*m->m_listCapi, "4006381333931");
                      // The fulfilled quantity goes in before the quantity, so the 2 is already
                      // there when typing 5 makes the editor work out the remainder.
                      if (insert)
                          m->m_listCapi->EditItemText(r, Moda::eColQtaEva, QStringLiteral("2"));
                      m->m_listCapi->EditItemText(r, Moda::eColQta, QStringLiteral("5"));
                      cella = m->m_listCapi->GetItemText(r, Moda::eColQtaDaEva);
                      click(m, IDOK);
                  }),
                  IDOK);
        EXPECT_TRUE(visibili);
        EXPECT_EQ(cella, QLatin1String(c.daEvadere));
        EXPECT_EQ(linee(*e), QStringList{QString::fromLatin1(c.linea)});
    }
}

// The handed garments are merged by EAN with the catalogued ones: medium blue takes its 2, and
// small red appears at 0 although it was not handed over. The garments that are not catalogued
// follow in the order they were handed.
TEST_F(FashionLineEditor, ModifyShowsTheHandedGarmentsAndGivesTheLinesThatReplaceThem) {
    auto e = editor(eOperationModify, kVendita);
    CDomainDettaglioDocumentoModa handed(&db());
    // Two garments without an EAN keep a row each.
    for (CDomainVoceDocumentoModa v : {capo("M", "B", "4006381333931", 1, "2"), capo("L", "V", "96385074", 0, "4"),
                                       capo("L", "R", "", 0, "1"), capo("M", "V", "", 0, "2")})
        handed.Add(&v, false);
    ASSERT_TRUE(e->SetRighe(&handed));
    QStringList mostrate;
    std::string totale;
    ASSERT_EQ(run(*e, [&](Moda* m) {
                  mostrate = righe(*m->m_listCapi);
                  totale = txt(m->m_editQuantita->Get_Number());
                  // Setting a handed garment to 0 removes its line from the result; giving small
                  // red a quantity adds one that was not there before.
                  m->m_listCapi->EditItemText(riga(*m->m_listCapi, "96385074"), Moda::eColQta, QStringLiteral("0"));
                  m->m_listCapi->EditItemText(riga(*m->m_listCapi, "8001234567897"), Moda::eColQta,
                                              QStringLiteral("1"));
                  // No generated code for the two without an EAN.
                  m_boxes.Answer(IDNO);
                  // One answer is needed for each of the two rows without a code.
                  m_boxes.Answer(IDNO);
                  click(m, IDOK);
              }),
              IDOK);
    EXPECT_EQ(mostrate, (QStringList{"M|Blu|2|0|0|4006381333931", "S|Rosso|0|0|0|8001234567897", "L|Verde|4|0|0|96385074",
                                     "L|Rosso|1|0|0|", "M|Verde|2|0|0|"}));
    // The sum of the rows shown: 2 + 0 + 4 + 1 + 2.
    EXPECT_EQ(totale, "9");
    // Small red costs 90 although it was not handed over, because the lines share the editor's
    // price. The ids are -1, not the handed 7.
    EXPECT_EQ(linee(*e), (QStringList{"M/B/1/4006381333931/2/0/0/90/-1", "S/R/1/8001234567897/1/0/0/90/-1",
                                      "L/R/0//1/0/0/90/-1", "M/V/0//2/0/0/90/-1"}));
}

// Renames a colour and adds another while the editor is open. "Avorio" shifts the position of the
// others, so rows that remembered a position instead of an id would now show the wrong colour.
TEST_F(FashionLineEditor, ColoursAreKeptByIdWhenTheColourTableIsMaintained) {
    auto e = editor(eOperationInsert, kVendita, QStringLiteral("AB'1"));
    QStringList dopo, idDopo, messaggi;
    run(*e, [&](Moda* m) {
        const int nuovo = nuovoCapo(m, "L", "Verde");
        // Another window renames a colour and adds one that sorts first.
        sql("UPDATE COLORE SET DESCRIZIONE = 'Blu notte' WHERE ID = 'B'");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('A', 'Avorio')");
        // Registered before the click that opens the colour table. The table is left with Cancel,
        // and the editor must pick up the changed descriptions all the same.
        whenShown<CDlgListaColori>([](CDlgListaColori* d) { d->done(IDCANCEL); });
        click(m, Moda::IDC_VOCEDOCMODA_GESTIONE_COLORI);
        for (int r = 0; r < m->m_listCapi->GetItemCount(); ++r) {
            dopo << m->m_listCapi->GetItemText(r, Moda::eColColore);
            idDopo << m->IdColore(r);
        }
        // "Imposta colore" on a selection holding a catalogued garment changes nothing.
        m->m_listCapi->UnselectAllItems();
        // Selects the new garment together with a catalogued one; the new one alone could take a
        // colour, so its unchanged "V" shows that the whole selection was refused.
        m->m_listCapi->SelectItem(nuovo, false);
        m->m_listCapi->SelectItem(riga(*m->m_listCapi, "4006381333931"), false);
        m_boxes.Clear();
        click(m, Moda::IDC_VOCEDOCMODA_IMPOSTA_COLORE);
        messaggi = testiDi(m_boxes);
        EXPECT_EQ(m->IdColore(nuovo), QStringLiteral("V"));
        m->done(IDCANCEL);
    });
    EXPECT_EQ(dopo, (QStringList{"Blu notte", "Rosso", "Verde"}));
    EXPECT_EQ(idDopo, (QStringList{"B", "R", "V"}));
    // An ASSERT, because the next lines read the first element.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QString::fromUtf8("L'elemento selezionato rappresenta un capo già catalogato.")));
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("sul pulsante \"Imposta colore\"")));
}

TEST_F(FashionLineEditor, TheFashionCartAddsTheGarmentsThroughThisEditor) {
    // The carts and the line editors are registered before the cart is asked for, and removed only
    // after it has been destroyed.
    CCarrelliDocumento::Registra();
    CEditoriVoceDocumento::Registra();
    auto d = document(kVendita);
    // Module 19 selects the fashion cart; the editors built by this fixture are given the same
    // number.
    std::unique_ptr<CChildDlgCarrello> carrello(CProcessMagazzino::GetChildCarrello(&m_host, &db(), d.get(), 19));
    ASSERT_TRUE(carrello);
    carrello->SetIdSocieta(1);
    carrello->SetShowButtons(true);
    carrello->SetSaveListState(false);
    carrello->SetOperation(eOperationInsert);
    carrello->Create(&m_host);
    carrello->Load();
    m_host.show();
    carrello->FromDomainToDialog();
    // AggiungiArticolo opens the editor and waits for it, so the callback must already be in
    // place.
    whenShown<Moda>([&](Moda* m) {
        m->m_listCapi->EditItemText(riga(*m->m_listCapi, "4006381333931"), Moda::eColQta, QStringLiteral("2"));
        m->m_listCapi->EditItemText(riga(*m->m_listCapi, "8001234567897"), Moda::eColQta, QStringLiteral("1"));
        click(m, IDOK);
    });
    carrello->AggiungiArticolo("AB'1");
    // Read before the reset, since the list goes away with the cart.
    const int righe = carrello->m_List->GetItemCount();
    carrello.reset();
    CEditoriVoceDocumento::Rimuovi();
    CCarrelliDocumento::Rimuovi();
    // One row for each garment that was given a quantity.
    EXPECT_EQ(righe, 2);
}

} // namespace fashion_line_editor_test
