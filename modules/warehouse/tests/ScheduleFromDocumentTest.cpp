// The payment-formula choice and the schedule made from a stored document: the dialog's
// answers and checks, the schedule's fields from the document and its causal, and the one
// transaction that stores schedule, closing payment and notes or nothing.
#include "DocumentProcessFixture.h"

#include "controls/CExtComboBox.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainScadenza.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/schedules/CDlgSelezionaFormulaPagamento.h"
#include "warehouse/payments/schedules/CProcessGeneraScadenzarioDaDocumento.h"
#include "warehouse/payments/schedules/Scadenzari.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace schedule_from_document_test {

using namespace document_process_test;

// Answers every modal window that shows with the next handler, in order; the class names of
// the windows met.
class Modali {
public:
    // A modal window holds the caller in its own event loop, so the answers cannot come from the
    // lines after the call. The timer keeps ticking in that loop, finds the active modal window
    // and hands it to the next handler. Build the object before the call that opens the window.
    explicit Modali(QList<std::function<void(QWidget*)>> risposte) : m_risposte(std::move(risposte)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // The same window stays active over many ticks. m_ultimo keeps it from being answered
            // twice, which would use up the answer meant for the next window.
            if (!w || w == m_ultimo)
                return;
            m_ultimo = w;
            m_visti << QString::fromLatin1(w->metaObject()->className());
            // With no answer left the window is rejected, so an unexpected one ends instead of
            // holding the test forever, and its class name in m_visti still gives it away. The
            // rejection is queued, so it runs after this slot has returned.
            if (m_risposte.isEmpty())
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            else
                m_risposte.takeFirst()(w);
        });
        m_timer.start();
    }
    QStringList m_visti;

private:
    QList<std::function<void(QWidget*)>> m_risposte;
    QWidget* m_ultimo = nullptr;
    QTimer m_timer;
};

// Turns a handler for one dialog class into one for a plain QWidget. A window of another class
// fails the test with its class name, and as ASSERT_NE returns from the lambda, f is not run on a
// null pointer.
template <class T> std::function<void(QWidget*)> su(std::function<void(T*)> f) {
    return [f](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        ASSERT_NE(t, nullptr) << w->metaObject()->className();
        f(t);
    };
}

// Picks an entry as a user does. Qt sends activated on a user's choice and not from
// setCurrentIndex, so it is emitted by hand. The text is matched by its start. A missing entry
// fails the test, but ASSERT_GE leaves just this function and the caller goes on.
void scegli(QComboBox* combo, const QString& testo) {
    const int i = combo->findText(testo, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << testo.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

class ScheduleFromDocument : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bonifico') MATCHING (ID)");
        // Formula 7 is one instalment of 100 percent after 30 days, not moved to the end of the
        // month: a document of 2 March 2026 falls due on 1 April.
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (7, '30 GG')");
        sql("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE) "
            "VALUES (30, '100', 7, 0)");
        // One account of no company, one of company 1 and one of company 2: the choice for company
        // 1 must offer the first two and leave out Banca Beta.
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, CONTO_CORRENTE) VALUES (1, 'Cassa', '')");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (2, 'Banca Alfa', 1, 'CC1')");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (3, 'Banca Beta', 2, 'CC2')");
        article("P");
        Scadenzari::Registra();
    }
    void TearDown() override {
        Scadenzari::Rimuovi();
        // An empty function takes the follow-ups away again. One test registers a lambda that
        // refers to its own local list, and the same test starts by expecting that no follow-ups
        // are there.
        CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura({});
        DocumentProcessFixture::TearDown();
    }
    // A saved document of a causal with the flags, of the partner (customer > 0, supplier < 0).
    // The document dialog has the partners' names: set here.
    std::unique_ptr<CDomainDocumentoMagazzino> documento(const char* flags, const char* values, long partner) {
        // A new causal for each document, so its flags cannot mix with those of an earlier one;
        // the first is 501. The id remains in m_causale, where a test reads it to expect "CAUSALE
        // 501" in the note.
        const long id = ++m_causale;
        causal(id, flags, values);
        auto d = document(id, {line("P", "2", "50")});
        d->Set_ID_FORMULA_PAGAMENTO(7);
        save(*d, QDate(2026, 3, 2), partner);
        d->Set_CLI_FAT_RAGIONE_SOCIALE(partner > 0 ? QStringLiteral("Rossi Spa") : QString());
        d->Set_FORN_RAGIONE_SOCIALE(partner < 0 ? QStringLiteral("Bianchi Srl") : QString());
        return d;
    }
    long m_causale = 500;
    bool genera(CDomainDocumento& d, QList<std::function<void(QWidget*)>> risposte, QStringList* visti = nullptr,
                long tipo = -1) {
        // Built before Run, which does not return until its windows are closed, and destroyed with
        // this call, so its timer cannot answer the windows of a later one.
        Modali modali(std::move(risposte));
        CProcessGeneraScadenzarioDaDocumento p(&m_host, &db());
        p.m_pDocumento = &d;
        p.m_lIdTipoPagamentoDefault = tipo;
        const bool ok = p.Run();
        if (visti)
            *visti = modali.m_visti;
        return ok;
    }
    int scadenzari() { return rows("SELECT ID FROM SCADENZARIO").size(); }
    static std::function<void(QWidget*)> automatico() {
        return su<CDlgSelezionaFormulaPagamento>([](CDlgSelezionaFormulaPagamento* f) { f->OnOK(); });
    }
};

// The three answers and their end codes; the mandatory flag disables "no schedule".
TEST_F(ScheduleFromDocument, EachAnswerEndsWithItsCode) {
    struct Caso {
        const char* nome;
        std::function<void(CDlgSelezionaFormulaPagamento*)> premi;
        int codice;
    };
    const QList<Caso> casi = {
        {"automatic", [](CDlgSelezionaFormulaPagamento* f) { f->OnOK(); }, IDOK},
        {"by hand", [](CDlgSelezionaFormulaPagamento* f) { f->m_btnManuale->click(); }, 9628},
        {"none", [](CDlgSelezionaFormulaPagamento* f) { f->OnCancel(); }, IDCANCEL},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Modali modali({su<CDlgSelezionaFormulaPagamento>(c.premi)});
        CDlgSelezionaFormulaPagamento dlg(&m_host, &db());
        dlg.SetID(7);
        EXPECT_EQ(dlg.DoModal(), c.codice);
        // The formula stays readable after the dialog has closed, whichever of the three ways
        // closed it.
        EXPECT_EQ(dlg.GetID(), 7);
    }
    setting("default/scadenzario/generazioneobbligatoria", "1");
    CDlgSelezionaFormulaPagamento dlg(&m_host, &db());
    dlg.show();
    EXPECT_FALSE(CDialogItem::Find(&dlg, IDCANCEL)->isEnabled());
    EXPECT_EQ(qobject_cast<QPushButton*>(CDialogItem::Find(&dlg, IDCANCEL))->text(),
              QStringLiteral("Non inserire lo scadenzario"));
    EXPECT_TRUE(dlg.m_btnManuale->isEnabled());
}

// A preset formula that does not exist leaves no choice, so "Genera in automatico" asks; the
// closing payment needs its type and account on both ways; the accounts of no company are
// offered with those of the company.
TEST_F(ScheduleFromDocument, TheChoicesAreCheckedOnBothWays) {
    // Shown without DoModal, so OnOK can be pressed several times in a row and isVisible tells
    // whether the dialog accepted the answers.
    CDlgSelezionaFormulaPagamento dlg(&m_host, &db());
    dlg.SetID(999);
    dlg.SetIDSocieta(1);
    dlg.show();
    EXPECT_EQ(dlg.m_comboFormula->currentIndex(), -1);
    QStringList conti;
    for (int i = 0; i < dlg.m_comboConto->count(); ++i)
        conti << dlg.m_comboConto->itemText(i).trimmed();
    EXPECT_EQ(conti, QStringList({"", "Cassa", "Banca Alfa CC1"}));
    EXPECT_FALSE(dlg.m_comboTipoPagamento->isEnabled());
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Selezionare le condizioni di pagamento desiderate o cliccare sul "
                                                 "bottone \"Non inserire lo scadenzario\""));
    // With a formula chosen, the messages below can no longer be about the missing formula, so
    // they come from the closing checks.
    scegli(dlg.m_comboFormula, "30 GG");
    dlg.m_chkChiudi->click();
    EXPECT_TRUE(dlg.m_comboTipoPagamento->isEnabled());
    EXPECT_TRUE(dlg.m_btnNoConto->isEnabled());
    const QString tipo =
        QStringLiteral("Selezionare il tipo di pagamento desiderato o rimuovere la spunta da \"Chiudi scadenzario\"");
    const QString conto =
        QStringLiteral("Selezionare il conto desiderato o rimuovere la spunta da \"Chiudi scadenzario\"");
    // OnOK and the by-hand button must run the same checks. The lambdas are wrapped because a
    // braced list needs one type and two lambdas never share theirs.
    for (auto premi : {std::function<void()>([&] { dlg.OnOK(); }), std::function<void()>([&] { dlg.m_btnManuale->click(); })}) {
        // Both choices are emptied first, as the earlier pass leaves a type chosen. The type is
        // asked for before the account: with both empty the type's message comes, with Contanti
        // chosen the account's.
        dlg.m_btnNoTipoPagamento->click();
        dlg.m_btnNoConto->click();
        m_boxes.Clear();
        premi();
        EXPECT_EQ(m_boxes.LastText(), tipo);
        scegli(dlg.m_comboTipoPagamento, "Contanti");
        premi();
        EXPECT_EQ(m_boxes.LastText(), conto);
        EXPECT_TRUE(dlg.isVisible());
    }
    // The account is still empty here, yet OK passes once the box is off: type and account are
    // required just while closing is asked for.
    dlg.m_chkChiudi->click();
    m_boxes.Clear();
    dlg.OnOK();
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(dlg.result(), IDOK);
}

// The schedule's subject, direction and description from the causal; what the dialog is given.
TEST_F(ScheduleFromDocument, TheScheduleFollowsTheCausal) {
    struct Caso {
        const char* nome;
        const char* flags;
        const char* values;
        long partner;
        QString soggetto; // what the choice shows
        QString atteso;   // "subject|direction|description start"
    };
    // The third case holds the odd values. A subject of 5 is neither 1 nor -1, so the schedule has
    // no subject and the choice shows no name, even though the document has a customer; a
    // direction of 0 is stored as -1.
    const QList<Caso> casi = {
        {"sale to the invoiced customer", "F_CLIENTE, F_SCADENZARIO, F_SCAD_SOGGETTO, F_SCAD_ATTIVO", "1, 1, 1, 1",
         kCliente, "Rossi Spa", "6|1|DOC VENDITA n° "},
        {"purchase from the supplier", "F_FORNITORE, F_SCADENZARIO, F_SCAD_SOGGETTO, F_SCAD_ATTIVO", "1, 1, -1, -1",
         -kFornitore, "Bianchi Srl", "8|-1|DOC ACQUISTO n° "},
        {"neither flag, other subject value", "F_SCADENZARIO, F_SCAD_SOGGETTO, F_SCAD_ATTIVO", "1, 5, 0", kCliente, "",
         "<null>|-1|DOC n° "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM SCADENZARIO");
        auto d = documento(c.flags, c.values, c.partner);
        QString visto;
        EXPECT_TRUE(genera(*d, {su<CDlgSelezionaFormulaPagamento>([&](CDlgSelezionaFormulaPagamento* f) {
                               visto = f->m_strSoggetto;
                               f->OnOK();
                           })}))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(visto, c.soggetto);
        // A row comes back as its columns joined by a bar. The first case starts with "6|1|DOC
        // VENDITA n° ", goes on to "Causale: CAUSALE 501" and a line end, and closes with
        // "|7|1|1": formula 7, one instalment, one link to the document.
        const QStringList r = rows("SELECT S.ID_SOGGETTO, S.F_ATTIVO, S.DESCRIZIONE, S.NOTA, S.ID_FORMULA_PAGAMENTO, "
                                   "(SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = S.ID), "
                                   "(SELECT COUNT(*) FROM SCADENZARIO_DOCUMENTO WHERE ID_DOCUMENTO = ?) "
                                   "FROM SCADENZARIO S",
                                   {qlonglong(d->Get_ID())});
        ASSERT_EQ(r.size(), 1);
        EXPECT_TRUE(r[0].startsWith(c.atteso)) << r[0].toStdString();
        EXPECT_TRUE(r[0].endsWith(QStringLiteral("|Causale: CAUSALE %1\n|7|1|1").arg(m_causale))) << r[0].toStdString();
        EXPECT_TRUE(r[0].contains(" del 02/03/2026|")) << r[0].toStdString();
    }
    // No schedule wanted: nothing shown, nothing stored.
    sql("DELETE FROM SCADENZARIO");
    // F_SCADENZARIO is 0 here. No answers are given: a window that opened would be rejected, but
    // its name in visti would fail the test.
    auto d = documento("F_CLIENTE, F_SCADENZARIO", "1, 0", kCliente);
    QStringList visti;
    EXPECT_TRUE(genera(*d, {}, &visti));
    EXPECT_TRUE(visti.isEmpty());
    EXPECT_EQ(scadenzari(), 0);
}

// Declining at any point stores nothing and is no failure; the counter's payment type comes
// preselected.
TEST_F(ScheduleFromDocument, DecliningStoresNothing) {
    auto d = documento("F_CLIENTE, F_SCADENZARIO, F_SCAD_SOGGETTO", "1, 1, 1", kCliente);
    QStringList visti;
    EXPECT_TRUE(genera(*d,
                       {su<CDlgSelezionaFormulaPagamento>([](CDlgSelezionaFormulaPagamento* f) {
                            // Without a formula OK must not close the dialog. The message goes to
                            // m_boxes and is not a window that Modali meets, which is why visti
                            // holds one name.
                            f->m_btnNoFormula->click();
                            f->OnOK(); // asks for a formula and stays
                            f->OnCancel();
                        })},
                       &visti));
    EXPECT_EQ(visti, QStringList({"CDlgSelezionaFormulaPagamento"}));
    EXPECT_TRUE(m_boxes.LastText().startsWith("Selezionare le condizioni di pagamento"));
    EXPECT_TRUE(genera(*d,
                       {su<CDlgSelezionaFormulaPagamento>([](CDlgSelezionaFormulaPagamento* f) { f->m_btnManuale->click(); }),
                        su<CDlgScadenzario>([](CDlgScadenzario* s) { s->OnCancel(); })},
                       &visti));
    EXPECT_EQ(visti, QStringList({"CDlgSelezionaFormulaPagamento", "CDlgScadenzario"}));
    QString tipo;
    EXPECT_TRUE(genera(*d, {su<CDlgSelezionaFormulaPagamento>([&](CDlgSelezionaFormulaPagamento* f) {
                           tipo = f->m_comboTipoPagamento->currentText();
                           f->OnCancel();
                       })},
                       nullptr, 2));
    EXPECT_EQ(tipo, QStringLiteral("Bonifico"));
    EXPECT_EQ(scadenzari(), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZA"), QStringList({"0"}));
}

// By hand: the schedule dialog stores nothing itself; the process stores it with the notes
// (the euro as text, the totals' precision) in one transaction.
TEST_F(ScheduleFromDocument, ByHandTheNotesGoInTheSchedulesTransaction) {
    setting("precisione/totali", "3");
    auto d = documento("F_CLIENTE, F_SCADENZARIO, F_SCAD_SOGGETTO", "1, 1, 1", kCliente);
    // The note goes both into the stored row and into the object in memory, since the test checks
    // both after the run.
    sql(QStringLiteral("UPDATE DOCUMENTO SET NOTA = 'Consegna' WHERE ID = %1").arg(d->Get_ID()));
    d->Set_NOTA(QStringLiteral("Consegna"));
    int durante = -1;
    EXPECT_TRUE(genera(*d, {su<CDlgSelezionaFormulaPagamento>([](CDlgSelezionaFormulaPagamento* f) {
                                f->m_chkNote->setChecked(true);
                                f->m_btnManuale->click();
                            }),
                            su<CDlgScadenzario>([&](CDlgScadenzario* s) {
                                CExtComboBox* formula = s->Scadenze()->m_comboFormula;
                                for (int i = 0; i < formula->count(); ++i)
                                    if (formula->GetItemData(i) == 7)
                                        formula->setCurrentIndex(i);
                                s->Scadenze()->ApplicaFormulaPagamento();
                                s->OnOK();
                                // Counted right after OK, before the process has gone on: the
                                // dialog is done with the schedule, but SCADENZARIO must still
                                // have no row.
                                durante = scadenzari();
                                // If OK was refused the dialog would stay open and Run would wait
                                // for it; rejecting it lets the test end and fail on the counts.
                                if (s->isVisible())
                                    QMetaObject::invokeMethod(s, "reject", Qt::QueuedConnection);
                            })}))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(durante, 0);
    EXPECT_EQ(scadenzari(), 1);
    // The amount as every printed amount reads, with the decimal comma.
    const QString totale = rows("SELECT CAST(CAST(IMPORTO AS NUMERIC(18,3)) AS VARCHAR(20)) FROM SCADENZA")
                               .value(0)
                               .replace('.', ',');
    ASSERT_TRUE(totale.contains(',')) << totale.toStdString();
    // The new text goes straight after the old note, with no separator: "Consegna" is followed by
    // "scad. 01/04/2026", which is 2 March plus 30 days. The amount has three decimals, from the
    // setting above.
    EXPECT_EQ(rows("SELECT NOTA FROM DOCUMENTO WHERE ID = ?", {qlonglong(d->Get_ID())}),
              QStringList({QStringLiteral("Consegnascad. 01/04/2026 imp. € %1    \r\n").arg(totale)}));
    EXPECT_EQ(d->Get_NOTA(), QStringLiteral("Consegnascad. 01/04/2026 imp. € %1    \r\n").arg(totale));
}

// The instalments in the notes of a printed invoice: amounts in the Italian form, rounded to
// the totals' precision, thousands grouped.
TEST_F(ScheduleFromDocument, TheNotesWriteTheInstalmentsAmountsInTheItalianForm) {
    CDomainScadenzario scadenzario(&db());
    const struct {
        QDate data;
        const char* importo;
    } rate[] = {{QDate(2027, 1, 31), "43.70"}, {QDate(2027, 2, 28), "1234.504"}, {QDate(2027, 3, 31), "0.5"}};
    // 43.70 keeps its zero, 1234.504 loses its third decimal and gains a thousands point, and 0.5
    // is filled up to 0,50.
    for (const auto& r : rate) {
        CDomainScadenza s(&db());
        s.Set_DATA_SCADENZA(ToTimestampStruct(QDateTime(r.data, QTime())));
        s.Set_IMPORTO(Decimal(QString::fromLatin1(r.importo), LOCALE_INVARIANT));
        scadenzario.SCADENZE_Add(s);
    }
    // Four blanks follow each instalment, the last one too, and the line end comes once after
    // them.
    EXPECT_EQ(CProcessGeneraScadenzarioDaDocumento::TestoScadenzeNote(scadenzario, 2),
              QStringLiteral("scad. 31/01/2027 imp. € 43,70    scad. 28/02/2027 imp. € 1.234,50    "
                             "scad. 31/03/2027 imp. € 0,50    \r\n"));
}

// A failing step takes back every row: notes that cannot be written, a closing payment whose
// follow-ups are not available or fail.
TEST_F(ScheduleFromDocument, AFailedStepLeavesNothingStored) {
    auto d = documento("F_CLIENTE, F_SCADENZARIO, F_SCAD_SOGGETTO", "1, 1, 1", kCliente);
    // The closing box is ticked first because it enables the type; then type and account are
    // picked, without which OK would be refused.
    auto chiudi = [](bool note) {
        return su<CDlgSelezionaFormulaPagamento>([note](CDlgSelezionaFormulaPagamento* f) {
            f->m_chkNote->setChecked(note);
            f->m_chkChiudi->click();
            scegli(f->m_comboTipoPagamento, "Contanti");
            scegli(f->m_comboConto, "Cassa");
            f->OnOK();
        });
    };
    // The state after a failed run: no schedule, instalment or payment, the document's note still
    // null as it was saved, and no transaction left open.
    auto niente = [&] {
        EXPECT_EQ(scadenzari(), 0);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZA"), QStringList({"0"}));
        EXPECT_EQ(rows("SELECT COUNT(*) FROM EFFETTO"), QStringList({"0"}));
        EXPECT_EQ(rows("SELECT NOTA FROM DOCUMENTO WHERE ID = ?", {qlonglong(d->Get_ID())}), QStringList({"<null>"}));
        EXPECT_FALSE(db().IsInTransaction());
    };
    // Before the payment processes exist.
    EXPECT_FALSE(genera(*d, {chiudi(false)}));
    EXPECT_TRUE(m_boxes.LastText().contains("Funzione non ancora disponibile in questa versione.")) << m_boxes.LastText().toStdString();
    niente();
    // Follow-ups that fail.
    QStringList seguiti;
    // The follow-ups receive the closing payment, and their false makes the whole run fail. The
    // list records type, account and amount: "1 1 122.00" is Contanti, Cassa and the document's
    // total, and a single entry shows they ran once.
    CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura([&](QWidget*, CDatabase*, CDomainEffetto& e) {
        seguiti << QStringLiteral("%1 %2 %3").arg(e.Get_ID_TIPO_EFFETTO()).arg(e.Get_ID_CONTO()).arg(
                       e.Get_IMPORTO().ToString2(LOCALE_INVARIANT, false));
        return false;
    });
    EXPECT_FALSE(genera(*d, {chiudi(false)}));
    EXPECT_EQ(seguiti, QStringList({"1 1 122.00"}));
    EXPECT_TRUE(m_boxes.LastText().contains("Impossibile chiudere le scadenze")) << m_boxes.LastText().toStdString();
    niente();
    // Notes that cannot be written.
    CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura([](QWidget*, CDatabase*, CDomainEffetto&) { return true; });
    // The division by zero makes any update of DOCUMENTO fail. The trigger is created after the
    // document was saved, and the follow-ups now succeed, so what fails is the writing of the
    // note.
    sql("CREATE TRIGGER NOTA_ROTTA FOR DOCUMENTO BEFORE UPDATE AS DECLARE X INTEGER; BEGIN X = 1 / 0; END");
    EXPECT_FALSE(genera(*d, {chiudi(true)}));
    EXPECT_TRUE(m_boxes.LastText().contains("Impossibile riportare le scadenze nelle note del documento"))
        << m_boxes.LastText().toStdString();
    niente();
    // The object in memory must not keep a note that the database refused.
    EXPECT_EQ(d->Get_NOTA(), QString());
    // Without the broken notes all of it is stored.
    sql("DROP TRIGGER NOTA_ROTTA");
    EXPECT_TRUE(genera(*d, {chiudi(true)})) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_TIPO_EFFETTO, ID_CONTO, F_CHIUDI_SCADENZE, F_REG_GIORNALE_CASSA FROM EFFETTO"),
              QStringList({"1|1|1|1"}));
    EXPECT_EQ(scadenzari(), 1);
}

// The document processes and the counter reach it through the seam.
TEST_F(ScheduleFromDocument, TheSeamRunsIt) {
    auto d = documento("F_CLIENTE, F_SCADENZARIO, F_SCAD_SOGGETTO", "1, 1, 1", kCliente);
    // The seam is called directly and not through genera, so the answer is set up here.
    Modali modali({automatico()});
    ASSERT_TRUE(CProcessGestisciDocumento::GetScadenzari().genera);
    EXPECT_TRUE(CProcessGestisciDocumento::GetScadenzari().genera(&m_host, &db(), *d, -1));
    EXPECT_EQ(scadenzari(), 1);
}

} // namespace schedule_from_document_test
