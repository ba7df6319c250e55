// Invoicing delivery notes from the document window: the new invoice opened from its leaf, the
// notes associated through the "Documenti correlati" pane, and the deferred invoice proposed
// once when the notes already took their goods out of stock; the document saved with the
// causal the answer chose, and the stock after it read back.
#include "DocumentProcessFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDocClienteFornitore.h"
#include "warehouse/documents/CChildDocListaDocumenti.h"
#include "warehouse/documents/CDlgDettaglioDocumentiAssociati.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace deferred_invoice_proposal_test {

using namespace document_process_test;

// The causals a new database ships, and the invoicing module whose leaves open them.
constexpr long kFattura = 101;
constexpr long kDdt = 102;
constexpr long kFatturaDifferita = 109;
constexpr int kFatturazione = 6;

const QString kDomanda = QStringLiteral(
    "I documenti associati hanno già scaricato la merce: usare la causale \"FATTURA DIFFERITA\" per "
    "questo documento?");

class DeferredInvoiceProposal : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        user.SetIDSEDESOCIETA(kDeposito);
        CLoggedUser::SetCurrent(user);
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        CProcessGestisciDocumento::Registra();
        CDlgListaDocumento::Registra();
        CEditoriVoceDocumento::Registra();
        // The company's counters for the year, as the initial configuration gives them.
        db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, SERIE, RESET_NEW_YEAR, ANNO, ID_SOCIETA) "
                        "SELECT ID, NUMERO, SERIE, RESET_NEW_YEAR, 2026, ? FROM PROGRESSIVO_TMPL",
                        {qlonglong(kSocieta)});
        db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                        "ID_SOCIETA) SELECT ID_PROGRESSIVO, 2026, ID_CAUSALE, ? FROM PROGRESSIVO_CAUSALE_TMPL",
                        {qlonglong(kSocieta)});
        sql("UPDATE AZIENDA SET PARTITAIVA = '00743110157', F_CONTROLLA_PARTITA_IVA = 1 WHERE ID = 6");
        article("A1");
        article("A2");
        saved(105, QDate(2026, 6, 1), {line("A1", "20", "4"), line("A2", "20", "3")}, -kFornitore);
    }
    void TearDown() override {
        CEditoriVoceDocumento::Rimuovi();
        CDlgListaDocumento::Rimuovi();
        CProcessGestisciDocumento::Rimuovi();
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        DocumentProcessFixture::TearDown();
    }

    QStringList stock() {
        QStringList out;
        for (const char* a : {"A1", "A2"})
            out << QString::fromLatin1(a) + ':' +
                       rows("SELECT '' || COALESCE(MAX(CAST(ESISTENZA AS NUMERIC(18,3))), 0) FROM "
                            "ARTICOLO_ESISTENZA WHERE ID_SOCIETA = ? AND ANNO = 2026 AND ID_ARTICOLO = ?",
                            {qlonglong(kSocieta), QString::fromLatin1(a)})
                           .value(0);
        return out;
    }

    // The user's steps in the window the leaf opened; `passi` runs in it, then OK saves it (the
    // print offered after the save is declined). The saved document's key, 0 when none.
    long dallaFoglia(long causale, std::function<void(CDlgDocumento&)> passi) {
        const auto* request = CDorvoShellRegistry::GetRequest(8, 29);
        if (!request) {
            ADD_FAILURE() << "no leaf";
            return 0;
        }
        whenShown<CDlgDocumento>([this, passi](CDlgDocumento* dlg) {
            passi(*dlg);
            whenShown<CSelezionaTipoStampaDocumento>([](CSelezionaTipoStampaDocumento* s) { s->reject(); });
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "not saved: " << m_boxes.LastText().toStdString();
                m_boxes.Answer(IDYES);
                dlg->reject();
            }
        });
        CDorvoShellCall call;
        call.parent = &m_host;
        call.database = &db();
        call.section = 8;
        call.operation = 29;
        call.info = causale;
        call.moduleCode = kFatturazione;
        return (*request)(call);
    }
    // The company's site chosen, and the customer through the header's "...", as the user
    // picks them.
    static void cliente(CDlgDocumento& dlg) {
        chooseData(dlg.m_comboSedeSocieta, kDeposito);
        whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* scelta) {
            CAziendeTreeCtrl* tree = scelta->GetTree();
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child('R' - 'A' + 1);
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == DWORD(kCliente))
                    tree->setCurrentItem(letter->child(i));
            scelta->OnOK();
        });
        dlg.GetChildClienteFornitore()->m_ChildCliente->m_btnCliente->click();
        QApplication::processEvents();
    }
    // The documents with a cell reading `cella` chosen in the document list, then
    // associated with their lines.
    static void associa(CDlgDocumento& dlg, const QString& cella, bool raggruppa = false) {
        associa(dlg, QStringList{cella}, raggruppa);
    }
    static void associa(CDlgDocumento& dlg, const QStringList& celle, bool raggruppa = false) {
        // The list opens empty: the user searches, then picks the rows.
        whenShown<CDlgListaDocumento>([celle](CDlgListaDocumento* list) {
            list->m_btnRicerca->click();
            for (int r = 0; r < list->List().GetItemCount(); ++r)
                for (int c = 0; c < list->List().GetColumnCount(); ++c)
                    if (celle.contains(list->List().GetItemText(r, c)))
                        list->List().SelectItem(r, true);
            list->OnOK();
        });
        whenShown<CDlgDettaglioDocumentiAssociati>([raggruppa](CDlgDettaglioDocumentiAssociati* opzioni) {
            opzioni->m_radioInserisci->click();
            opzioni->m_checkRaggruppa->setChecked(raggruppa);
            click(opzioni, IDOK);
        });
        dlg.GetChildListaDocumenti()->m_btnAggiungi->click();
    }
    int domande() const {
        int n = 0;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            n += r.text == kDomanda;
        return n;
    }
    QString causaleSalvata(long id) {
        return rows("SELECT ID_CAUSALE FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}).value(0);
    }
    // An article typed in the window's lines, in the quantity, through the line editor.
    static void digitata(CDlgDocumento& dlg, const char* articolo, const char* quantita) {
        whenShown<CDlgVoceDocumentoFatturazione>([quantita](CDlgVoceDocumentoFatturazione* editor) {
            editor->m_editQuantita->setText(QString::fromLatin1(quantita));
            click(editor, IDOK);
        });
        dlg.GetCarrello()->AggiungiArticolo(QString::fromLatin1(articolo));
    }
    QStringList righe(long id) {
        return rows("SELECT ID_ARTICOLO || ':' || CAST(QUANTITA AS NUMERIC(18,3)) FROM VOCI_DOCUMENTO "
                    "WHERE ID_DOCUMENTO = ? AND TIPO = 'A' ORDER BY ID",
                    {qlonglong(id)});
    }
};


// Two delivery notes invoiced from the invoice's leaf: the deferred invoice is proposed once;
// on Yes the window takes it (its combo, its number from the invoices' counter) and the saved
// invoice has the notes' lines under the deferred causal; on No the invoice keeps its causal.
// Either way the stock after the invoice is the stock after the notes.
TEST_F(DeferredInvoiceProposal, NotesThatUnloadedTheirGoodsProposeTheDeferredInvoiceOnce) {
    int giorno = 10;
    for (const int risposta : {IDYES, IDNO}) {
        SCOPED_TRACE(risposta == IDYES ? "yes" : "no");
        m_boxes.Clear();
        const QDate primo(2026, 6, giorno++), secondo(2026, 6, giorno++);
        saved(kDdt, primo, {line("A1", "6", "9.50"), line("A2", "3", "7")}, kCliente);
        saved(kDdt, secondo, {line("A1", "4", "9.50")}, kCliente);
        const QStringList dopoLeNote = stock();
        long causaleFinestra = -1;
        QString numero;
        const long id = dallaFoglia(kFattura, [&](CDlgDocumento& dlg) {
            cliente(dlg);
            m_boxes.Answer(risposta);
            associa(dlg, primo.toString(QStringLiteral("dd/MM/yyyy")));
            causaleFinestra = long(int(dlg.m_comboCausale->GetItemData(dlg.m_comboCausale->GetCurSel())));
            numero = dlg.m_editNumero->text();
            // Asked once: the next note associated asks no more.
            associa(dlg, secondo.toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(dlg.GetChildListaDocumenti()->m_List->GetItemCount(), 2);
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(domande(), 1);
        const long attesa = risposta == IDYES ? kFatturaDifferita : kFattura;
        EXPECT_EQ(causaleFinestra, attesa);
        EXPECT_EQ(causaleSalvata(id), QString::number(attesa));
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_EQ(rows("SELECT NUMERO FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}).value(0).toInt(),
                  numero.toInt());
        EXPECT_EQ(righe(id), QStringList({"A1:6.000", "A2:3.000", "A1:4.000"}));
        EXPECT_EQ(stock(), dopoLeNote);
    }
}

// No proposal where the deferred invoice would not fit: a window already on the deferred
// invoice, a module that does not offer it. The document keeps the causal it was opened on.
TEST_F(DeferredInvoiceProposal, NoProposalWhereTheDeferredInvoiceDoesNotFit) {
    struct Caso {
        const char* nome;
        long nota;
        long causale;
        std::function<void()> prima;
    };
    const Caso casi[] = {
        {"the deferred invoice's own leaf", kDdt, kFatturaDifferita, [] {}},
        {"not offered in the module", kDdt, kFattura,
         [this] {
             db().ExecuteSQL("DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = ? AND ID_MODULO = ?",
                             {qlonglong(kFatturaDifferita), kFatturazione});
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prima();
        m_boxes.Clear();
        saved(c.nota, QDate(2026, 6, 15), {line("A1", "2", "9.50")}, kCliente);
        const QString descrizione =
            rows("SELECT DESCRIZIONE FROM CAUSALE WHERE ID = ?", {qlonglong(c.nota)}).value(0);
        const long id = dallaFoglia(c.causale, [&](CDlgDocumento& dlg) {
            cliente(dlg);
            associa(dlg, descrizione);
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(domande(), 0);
        EXPECT_EQ(causaleSalvata(id), QString::number(c.causale));
        EXPECT_EQ(righe(id), QStringList({"A1:2.000"}));
    }
}

// A line typed by hand and a delivery note's lines of the same article and price, the note
// imported with "Raggruppa" after the typed line or before it: the typed line is never merged
// with the note's, and the invoice takes out of stock only the piece typed (the note shipped
// its own); the note's own equal lines still merge.
TEST_F(DeferredInvoiceProposal, ATypedLineIsNeverMergedWithTheNotesLines) {
    setting("default/documento/raggruppavoci", "1"); // the lines pane merges equal lines too
    int giorno = 10;
    for (const bool primaDigitata : {true, false}) {
        SCOPED_TRACE(primaDigitata ? "typed first" : "imported first");
        m_boxes.Clear();
        const QDate data(2026, 6, giorno++);
        saved(kDdt, data, {line("A1", "4", "10"), line("A2", "3", "7"), line("A1", "2", "10")}, kCliente);
        const QStringList dopoLaNota = stock();
        const long id = dallaFoglia(kFattura, [&](CDlgDocumento& dlg) {
            cliente(dlg);
            m_boxes.Answer(IDNO); // the invoice keeps its causal
            if (primaDigitata)
                digitata(dlg, "A1", "1");
            associa(dlg, data.toString(QStringLiteral("dd/MM/yyyy")), true);
            if (!primaDigitata)
                digitata(dlg, "A1", "1");
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(causaleSalvata(id), QString::number(kFattura));
        const QStringList attese = primaDigitata ? QStringList({"A1:1.000:10", "A1:6.000:10", "A2:3.000:7"})
                                                 : QStringList({"A1:6.000:10", "A2:3.000:7", "A1:1.000:10"});
        EXPECT_EQ(rows("SELECT ID_ARTICOLO || ':' || CAST(QUANTITA AS NUMERIC(18,3)) || ':' || "
                       "CAST(CAST(PREZZO AS NUMERIC(18,2)) AS INTEGER) FROM VOCI_DOCUMENTO "
                       "WHERE ID_DOCUMENTO = ? AND TIPO = 'A' ORDER BY NRIGA, ID",
                       {qlonglong(id)}),
                  attese);
        const double a1 = dopoLaNota.value(0).section(':', 1).toDouble();
        EXPECT_EQ(stock(),
                  QStringList({QStringLiteral("A1:%1").arg(a1 - 1, 0, 'f', 3), dopoLaNota.value(1)}));
    }
}

// Two delivery notes chosen together in the list (which shows the newest first) and invoiced
// on the deferred invoice with their references: each note's reference row, then that note's
// lines in their order, the notes in their own order; the invoice opened again reads them so.
TEST_F(DeferredInvoiceProposal, TheNotesLinesComeUnderTheirReferenceInTheNotesOrder) {
    const QDate primo(2026, 6, 10), secondo(2026, 6, 11);
    const long nota1 = saved(kDdt, primo, {line("A1", "6", "9.50"), line("A2", "3", "7")}, kCliente);
    const long nota2 = saved(kDdt, secondo, {line("A2", "1", "7"), line("A1", "4", "9.50")}, kCliente);
    const long id = dallaFoglia(kFatturaDifferita, [&](CDlgDocumento& dlg) {
        cliente(dlg);
        associa(dlg, {primo.toString(QStringLiteral("dd/MM/yyyy")),
                      secondo.toString(QStringLiteral("dd/MM/yyyy"))});
    });
    ASSERT_GT(id, 0);
    const auto riferimento = [this](long nota, const QDate& data) {
        return QStringLiteral("R:RIF. DOCUMENTO DI TRASPORTO %1 DEL %2")
            .arg(rows("SELECT NUMERO FROM DOCUMENTO WHERE ID = ?", {qlonglong(nota)}).value(0),
                 data.toString(QStringLiteral("dd/MM/yyyy")));
    };
    const QStringList attese{riferimento(nota1, primo),   "A:A1:6.000", "A:A2:3.000",
                             riferimento(nota2, secondo), "A:A2:1.000", "A:A1:4.000"};
    EXPECT_EQ(
        rows("SELECT TRIM(TIPO) || ':' || IIF(TIPO = 'R', DESCRIZIONE, ID_ARTICOLO || ':' || "
             "CAST(QUANTITA AS NUMERIC(18,3))) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, ID",
             {qlonglong(id)}),
        attese);
    CDomainDocumentoMagazzino riaperta(&db());
    riaperta.Set_ID(id);
    ASSERT_TRUE(riaperta.DB_Load());
    QStringList lette;
    for (int i = 0; i < riaperta.Get_DETTAGLIO()->GetSize(); ++i) {
        const CDomainVoceDocumento* v = riaperta.Get_DETTAGLIO()->GetAt(i);
        lette << (v->Get_TIPO() == QLatin1String("R")
                      ? QStringLiteral("R:") + v->Get_DESCRIZIONE()
                      : QStringLiteral("A:%1:%2.000")
                            .arg(v->Get_ID_ARTICOLO(), QString::fromStdString(txt(v->Get_QUANTITA()))));
    }
    EXPECT_EQ(lette, attese);
}

} // namespace deferred_invoice_proposal_test
