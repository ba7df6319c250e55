// The document dialog on real windows and a private database: the invoice written whole (its
// lines, VAT rows, totals, stock and number), a partner's choice and what it carries into the
// document, and the checks with the page they bring forward.
#include "DataFolderFixture.h"
#include "DocumentProcessFixture.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildSpedizione.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/testing/TestScreen.h"
#include "warehouse/articles/CCataloghiArticoli.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDocClienteFornitore.h"
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CChildDocListaDocumenti.h"
#include "warehouse/documents/CChildDocumentoAdditionalInfo.h"
#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"
#include "warehouse/documents/CChildTrasportoDocumento.h"
#include "warehouse/documents/CDlgCarrello2.h"
#include "warehouse/documents/CDlgDettaglioDocumentiAssociati.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessStampaDocumento.h"
#include "warehouse/documents/CProcessStampaListaDocumenti.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "controls/CDecimalNumEdit.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace document_dialog_test {

using namespace document_process_test;

constexpr long kDocFattura = 101;    // the seeded sales invoice
constexpr int kDocModulo = 6;        // the invoicing cart
constexpr long kDocFornitura = 720;  // supplier causal, supplier mandatory
constexpr long kDocSemplice = 721;   // customer, nothing mandatory, no expenses
constexpr long kDocSpedizione = 722; // customer, shipping address mandatory

// Cases follow one path: nuovo or caricato fills m_doc, apri builds m_dialog on it by reference,
// scegli and riga act as the user would on the open dialog, and ok presses OK. Apart from nuovo,
// caricato and apri, the helpers use m_dialog without checking it, so apri has to come first.
// Questions and warnings go to m_boxes, where a case queues the answers before the action that
// asks.
class DocumentDialog : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The clock stands still at 15 June 2026, the year of the counter rows below. A counter is
        // found by causal, company and year, so moving this date to another year means moving
        // those rows as well.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(user);
        // Carts and panels are registered before a dialog is built, and TearDown takes them away
        // again because the registrations outlive a single case.
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        // The catalogue pages only where a case registers them (a case that loads the
        // plug-in leaves them registered).
        CCataloghiArticoli::Rimuovi();
        // UPDATE OR INSERT matches on the primary key, so a rate with code '4' that is already
        // there is overwritten instead of stopping the setup with a duplicate.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4', 'Minima', '4')");
        // This payment formula brings two things into a document that takes expenses: a collection
        // expense of 2 and the note text. The invoice totals below count on both, for example 200
        // of goods becoming 202 taxable at 22%.
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE, SPESE_INCASSO, F_SPESE_INCASSO_TOTALE, NOTE, "
            "F_RIPORTA_IN_NOTE_DOCUMENTO) VALUES (6, 'BONIFICO 30 GG', '2', 1, 'Pagare a 30 giorni', 1)");
        // The rate applied to expenses: it is why the collection expense of 2 lands in the 22% VAT
        // row and not in one of its own.
        setting("default/magazzino/spese/iva", "22");
        // Agent 50 is tied to customer 6 through AZIENDA_SCONTO below. Choosing that customer is
        // then expected to put 50 into the document.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        // Customer 6 gets a well-formed VAT number with its check switched on, so an ordinary save
        // passes and a case can break the number by typing another one.
        sql("UPDATE AZIENDA SET PARTITAIVA = '00743110157', F_CONTROLLA_PARTITA_IVA = 1, "
            "ID_FORMULA_PAGAMENTO = 6 WHERE ID = 6");
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (6, 50)");
        // Partner 9 is given a tax code, and cases that need a customer with neither identifier
        // just clear that field in the dialog.
        sql("UPDATE AZIENDA SET CODICEFISCALE = 'VRDLGU80A01H501U' WHERE ID = 9");
        // One article for each VAT rate, at round prices, so each VAT row of a document can be
        // worked out by hand. F_GESTISCI_GIACENZE is set to 1, and the stock checks read the
        // quantities of these articles.
        for (auto [id, iva, prezzo] :
             {std::tuple{"A22", "22", "100"}, std::tuple{"B10", "10", "50"}, std::tuple{"C04", "4", "20"}})
            db().ExecuteSQL(
                "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, F_GESTISCI_GIACENZE) "
                "VALUES (?, ?, ?, ?, 1)",
                {QString::fromLatin1(id), QStringLiteral("Articolo ") + id, QString::fromLatin1(iva),
                 QString::fromLatin1(prezzo)});
        // The counter holds the next number to give: a dialog opened on the invoice shows 5, and
        // the row moves to 6 when the document is saved.
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES "
            "('FATTURE', 5, 2026, ' ', 1, 1)");
        // Without this link the causal would have no counter for 2026 and its documents would show
        // number 0.
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "VALUES ('FATTURE', 2026, 101, 1)");
        // The second argument lists the flags to set and the third their values in the same order,
        // so the two lists must keep the same length.
        causal(kDocFornitura, "F_FORNITORE, F_FORNITORE_OBBLIGATORIO, F_NUOVO", "1, 1, 1");
        causal(kDocSemplice, "F_CLIENTE, F_NUOVO", "1, 1");
        causal(kDocSpedizione, "F_CLIENTE, F_CLIENTE_SPEDIZIONE, F_CLI_SPEDIZIONE_OBBLIGATORIO, F_NUOVO",
               "1, 1, 1, 1");
        // The three extra causals share the invoice counter and the invoicing cart, so a case can
        // change causal without preparing a counter or a module link.
        for (long c : {kDocFornitura, kDocSemplice, kDocSpedizione}) {
            sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, %2)")
                    .arg(c)
                    .arg(kDocModulo));
            db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                            "ID_SOCIETA) VALUES ('FATTURE', 2026, ?, 1)",
                            {qlonglong(c)});
        }
    }
    // The dialog goes first, while the registries, the user and the database it was built with are
    // still there. The rest is undone before the base fixture closes its own part.
    void TearDown() override {
        m_dialog.reset();
        CCataloghiArticoli::Rimuovi();
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentProcessFixture::TearDown();
    }
    // Makes an unsaved document dated the same day as the fixed clock. The old dialog is dropped
    // before m_doc is replaced because it was built on a reference to that document. A reference
    // returned by an earlier call dangles after this one, so a case that needs the old key must
    // read it first.
    CDomainDocumentoMagazzino& nuovo(long causal) {
        m_dialog.reset();
        m_doc = std::make_unique<CDomainDocumentoMagazzino>(&db());
        m_doc->SetCausale(causal);
        m_doc->Set_ID_SOCIETA(kSocieta);
        m_doc->Set_ID_SEDE_SOCIETA(kDeposito);
        m_doc->Set_ID_DEPOSITO(kDeposito);
        m_doc->Set_DATA_DOCUMENTO(COleDateTime(2026, 6, 15, 0, 0, 0));
        m_doc->Set_DATA_MOVIMENTO(COleDateTime(2026, 6, 15, 0, 0, 0));
        // A starting number only: on insertion the dialog shows the number of the causal's
        // counter, or 0 where there is none.
        m_doc->Set_NUMERO(1);
        return *m_doc;
    }
    // Loads a saved document into m_doc under the same rule as nuovo: the open dialog closes and
    // earlier references to the document end. A failed load is reported, yet the document is still
    // returned, so the checks that follow may fail too.
    CDomainDocumentoMagazzino& caricato(long id) {
        m_dialog.reset();
        m_doc = std::make_unique<CDomainDocumentoMagazzino>(&db());
        m_doc->Set_ID(id);
        EXPECT_TRUE(m_doc->DB_Load());
        return *m_doc;
    }
    // The module and the operation are set before show, so the window opens knowing its cart and
    // whether it inserts, modifies or views. The document must outlive the dialog; both are kept
    // in the fixture for that.
    CDlgDocumento& apri(CDomainDocumento& d, EDorvoWindowOperation operation = eOperationInsert) {
        m_dialog = std::make_unique<CDlgDocumento>(nullptr, &db(), d);
        m_dialog->SetIdModulo(kDocModulo);
        m_dialog->SetOperation(operation);
        m_dialog->show();
        return *m_dialog;
    }
    // The user picks the partner in the selection dialog of "..."; the queued choice arrives.
    void scegli(char iniziale, long id) {
        // The handler is set up before the click, since the selection dialog is modal and the
        // click returns once it has closed.
        CChildCliente& cliente = *m_dialog->GetChildClienteFornitore()->m_ChildCliente;
        whenShown<CDlgSelezioneAzienda>([iniziale, id](CDlgSelezioneAzienda* dlg) {
            CAziendeTreeCtrl* tree = dlg->GetTree();
            // The letters are children of the first root, shifted by one place because its first
            // child is not a letter: 'R' is 17 places after 'A' and so sits at index 18, 'V' at
            // 22.
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child(iniziale - 'A' + 1);
            // The letter becomes the current item before its children are counted and searched. If
            // the id is not among them the letter itself stays selected, and the case then fails
            // on the customer it expected.
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == DWORD(id))
                    tree->setCurrentItem(letter->child(i));
            dlg->OnOK();
        });
        // The click runs the whole selection dialog, but the choice reaches the document through a
        // queued event. Without processEvents the checks after this call would still see the
        // previous partner.
        cliente.m_btnCliente->click();
        QApplication::processEvents();
    }
    int riga(const char* codice, const char* quantita) {
        // Returns the index of the new row, counted from zero. A negative value means the line was
        // refused, which is why callers assert on it and print the last message box.
        return m_dialog->GetCarrello()->AggiungiRigaArticolo(QString::fromLatin1(codice), dec(quantita));
    }
    // Presses OK and takes the closing of the window as success: a refused save leaves the dialog
    // open, and the reason is then in m_boxes.
    bool ok() {
        click(m_dialog.get(), IDOK);
        return !m_dialog->isVisible();
    }
    QString nota() const { return m_dialog->GetChildInfoAggiuntive()->m_editNote->toPlainText(); }

    // Declared before m_dialog on purpose: members are destroyed in reverse order, so the dialog
    // goes before the document it refers to.
    std::unique_ptr<CDomainDocumentoMagazzino> m_doc;
    std::unique_ptr<CDlgDocumento> m_dialog;
};

// A printer writing into a PDF file.
std::unique_ptr<CDC> stampantePdf(const QString& path) {
    // The printer is handed over to the returned device context, so the caller owns one object.
    // Callers reset it before reading the PDF, so that the writer is finished with the file.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return CDorvoReportEx::CreatePrinterDC(std::move(printer));
}

using data_folder_fixture::testoPdf;

// The list print whose print dialog answers with a PDF file (or is cancelled).
class CStampaListaPdf : public CProcessStampaListaDocumenti {
public:
    // Stands in for the user at the printer dialog: Run is the real one, and the single step
    // replaced is the choice of the printer. Each printer goes to the same path, so a later job
    // overwrites an earlier one.
    CStampaListaPdf(CDatabase* database, const QString& path)
        : CProcessStampaListaDocumenti(nullptr, database), m_path(path) {}
    // How many times a printer was asked for. The cases use it to tell a preview or an early
    // refusal (0) from a print run (1, however many documents are in the list).
    int stampanti = 0;
    bool annulla = false;

protected:
    // The request is counted before the answer, so a cancelled dialog counts too. A null device is
    // what Run receives when the user cancels.
    std::unique_ptr<CDC> SelezionaStampante() override {
        ++stampanti;
        return annulla ? nullptr : stampantePdf(m_path);
    }

private:
    QString m_path;
};

// The printing tests: the shipped templates as the report folder, documents saved.
class DocumentPrint : public DocumentDialog {
protected:
    // The base fixture comes first because the data folder needs its database and its parameters.
    // The assertion on the temporary folder stops here, before anything is written into a path
    // that does not exist.
    void SetUp() override {
        DocumentDialog::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The data folder of these tests, whose report folder is the shipped templates.
        ASSERT_NO_FATAL_FAILURE(m_dataFolder.Prepara(m_dir.path(), params().path, &db()));
    }
    // The data folder is put back while the database is still open, before the base fixture closes
    // it.
    void TearDown() override {
        m_dataFolder.Ripristina();
        DocumentDialog::TearDown();
    }
    // An invoice of the customer saved with one line; its key.
    long fattura(long causal = kDocFattura, const char* articolo = "A22") {
        // The line carries 2 pieces at 100 with 22% VAT whatever the article. The document is
        // saved through the document object, without a dialog, and takes the next number of the
        // fixture: the first call gives 1, the second 2.
        auto d = document(causal, {line(articolo, "2", "100", "22")});
        return save(*d, QDate(2026, 6, 15), kCliente);
    }
    QString pdf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Answers the print-type dialog: preview, another model (its index), OK or Cancel.
    void tipo(bool anteprima, int altroModello = -1, bool ok = true) {
        // Must be called before Run, since it only prepares the answer for when the dialog
        // appears. A negative altroModello leaves the box for another model unticked; zero or more
        // ticks it and picks that entry of the combo. The number of entries is recorded before
        // anything is changed.
        whenShown<CSelezionaTipoStampaDocumento>([=, this](CSelezionaTipoStampaDocumento* dlg) {
            m_modelliOfferti = dlg->m_comboModelli->count();
            dlg->m_checkAnteprima->setChecked(anteprima);
            if (altroModello >= 0) {
                dlg->m_checkAltroModello->setChecked(true);
                dlg->m_comboModelli->setCurrentIndex(altroModello);
            }
            click(dlg, ok ? IDOK : IDCANCEL);
        });
    }

    QTemporaryDir m_dir;
    data_folder_fixture::DataFolder m_dataFolder;
    // Stays at -1 until the print-type dialog has really been shown, so a dialog that did not
    // appear cannot be mistaken for one offering no models.
    int m_modelliOfferti = -1;
};

} // namespace document_dialog_test

using namespace document_dialog_test;

TEST_F(DocumentDialog, TheInvoiceIsWrittenOnceWithLinesVatRowsTotalsStockAndNumber) {
    // Notes taken from the partner are switched off, so the note checked below can come from the
    // payment formula alone.
    setting("default/documento/notedalsoggetto", "0");
    auto& d = nuovo(kDocFattura);
    auto& dlg = apri(d);
    QStringList pagine;
    for (int i = 0; i < dlg.m_tabCtrl->GetItemCount(); ++i) {
        QString t;
        dlg.m_tabCtrl->GetPageTitle(i, t);
        pagine << t;
    }
    // There is no articles page because the setup took the catalogues out of the registry.
    EXPECT_EQ(pagine, QStringList({"Testata", "Documenti correlati", "Corpo", "Fondo"}));
    // The counter's 5 replaces the 1 that nuovo wrote. Opening the dialog only shows the number;
    // the counter row moves at the save.
    EXPECT_EQ(dlg.m_editNumero->text(), "5");

    scegli('R', kCliente);
    EXPECT_EQ(d.Get_CLI_FAT_ID(), kCliente);
    // The customer's payment terms, their collection expense and note, and its agent.
    EXPECT_EQ(d.Get_ID_FORMULA_PAGAMENTO(), 6);
    EXPECT_EQ(txt(d.Get_SPESE_INCASSO()), "2");
    // The leading space belongs to the result: the formula's note is joined to a note that was
    // empty.
    EXPECT_EQ(nota(), " Pagare a 30 giorni");
    EXPECT_EQ(d.Get_ID_AGENTE_SEDE_SOCIETA(), 50);

    // Rows are numbered from zero in the order they are added: A22 is 0, B10 is 1 and C04 is 2.
    // The edits below rely on those positions.
    ASSERT_GE(riga("A22", "2"), 0) << m_boxes.LastText().toStdString();
    const int b = riga("B10", "3");
    ASSERT_GE(b, 0);
    ASSERT_GE(riga("C04", "5"), 0);
    CChildDlgCarrello& carrello = *dlg.GetCarrello();
    {
        // 10% off the second line, one of the third given away.
        auto* v = carrello.GetNuovaVoceDocumento();
        // One line object serves both edits: it is filled from a row, changed, and written back
        // over the same row. Filling it again from row 2 replaces what row 1 left in it, so the
        // 10% discount does not reach C04, as the saved rows confirm.
        carrello.CostruisciRigaDallaLista(1, v);
        v->Set_SCONTO1(dec("10"));
        carrello.ModificaRiga(1, v);
        carrello.CostruisciRigaDallaLista(2, v);
        v->Set_QUANTITA_OMAGGIO(dec("1"));
        carrello.ModificaRiga(2, v);
        // The line object was obtained from the cart for this edit and is released here through
        // its own Delete, after the last ModificaRiga.
        v->Delete();
        // The rows were changed by calling the cart directly, so the test itself notifies those
        // who listen for changes, once both edits are in place.
        FireActionPerformed(carrello.m_arrListenerModifica);
    }
    CChildTrasportoDocumento* trasporto = dlg.GetChildTrasporto();
    ASSERT_NE(trasporto, nullptr);
    trasporto->m_editTarga->setText("AB123CD");
    trasporto->m_editImballi->setText("3");

    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    // A complete invoice is saved without a question or a warning.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The helper joins the columns of a row with '|' and writes a missing value as <null>. The
    // start of transport is null because the case filled in the plate and the packages but no
    // time.
    EXPECT_EQ(
        rows("SELECT ID_CAUSALE, NUMERO, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE, CLI_FAT_PARTITA_IVA, "
             "ID_FORMULA_PAGAMENTO, TARGA_AUTOMEZZO, IMBALLI, DATA_ORA_INIZIO_TRASPORTO FROM DOCUMENTO"),
        QStringList({"101|5|6|Rossi Spa|00743110157|6|AB123CD|3|<null>"}));
    EXPECT_EQ(rows("SELECT NUMERO FROM PROGRESSIVO WHERE ID = 'FATTURE'"), QStringList({"6"}));
    EXPECT_EQ(
        rows("SELECT ID_ARTICOLO, QUANTITA, SCONTO_1, QUANTITA_OMAGGIO FROM VOCI_DOCUMENTO ORDER BY ID"),
        QStringList({"A22|2.000|0.00|0.000", "B10|3.000|10.00|0.000", "C04|5.000|0.00|1.000"}));
    // Worked by hand: A22 is 2 x 100 plus the collection expense of 2, so 202 and VAT 44.44; B10
    // is 3 x 50 less 10%, so 135 and 13.50; C04 pays for 4 of its 5 pieces, so 80 and 3.20. The
    // codes are text, which is why '4' sorts after '22'.
    EXPECT_EQ(rows("SELECT ID_IVA, TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO ORDER BY ID_IVA"),
              QStringList({"10|135.00|13.50", "22|202.00|44.44", "4|80.00|3.20"}));
    // The totals written are those the document computes from what was saved.
    auto& salvato = caricato(d.Get_ID());
    // The stored totals are copied to text before Ricalcola_TOTALI overwrites them in the same
    // object. From here on d and dlg no longer exist, because caricato has replaced the document
    // and closed the dialog.
    const std::string totale = txt(salvato.Get_TOTALE());
    const std::string imponibile = txt(salvato.Get_TOTALE_IMPONIBILE());
    salvato.Ricalcola_TOTALI();
    EXPECT_EQ(txt(salvato.Get_TOTALE()), totale);
    EXPECT_EQ(txt(salvato.Get_TOTALE_IMPONIBILE()), imponibile);
    // 202 + 135 + 80 is 417 taxable, plus 44.44 + 13.50 + 3.20 = 61.14 of VAT, which gives 478.14.
    EXPECT_EQ(totale, "478.14");
    // The free piece leaves the warehouse too: C04 is unloaded by 5 although 4 are paid for.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, SCARICATO FROM ARTICOLO_ESISTENZA "
                   "WHERE ID_SOCIETA = 1 ORDER BY ID_ARTICOLO"),
              QStringList({"A22|2", "B10|3", "C04|5"}));
}

// The causals a new database carries make the usual documents with no causal made first, each
// numbered by its own counter as a new company gets them: a delivery note, a purchase, a
// customer's order and a credit note.
TEST_F(DocumentDialog, TheShippedCausalsMakeTheUsualDocumentsNumberedByTheirCounters) {
    // The template counters are copied for company 1 and year 2026. FATTURE is left out because
    // the setup has already inserted it.
    db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, SERIE, RESET_NEW_YEAR, ANNO, ID_SOCIETA) "
                    "SELECT ID, NUMERO, SERIE, RESET_NEW_YEAR, 2026, 1 FROM PROGRESSIVO_TMPL T "
                    "WHERE T.ID <> 'FATTURE'");
    // The links between causals and counters are copied the same way, without the one of causal
    // 101 that the setup made.
    db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                    "SELECT ID_PROGRESSIVO, 2026, ID_CAUSALE, 1 FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE <> 101");
    // Each row gives a causal and either a customer or a supplier, with 0 for the one to leave
    // unset. All four handle 2 pieces of A22, so the stock at the end reads 2 loaded by the
    // purchase, 2 unloaded less 2 returned, hence 0, and 2 committed by the order.
    const struct {
        long causale;
        long cliente, fornitore;
    } casi[] = {{102, kCliente, 0}, {105, 0, kFornitore}, {15, kCliente, 0}, {104, kCliente, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.causale);
        auto& d = nuovo(c.causale);
        if (c.cliente)
            d.Set_CLI_FAT_ID(c.cliente);
        if (c.fornitore)
            d.Set_FORN_ID(c.fornitore);
        auto& dlg = apri(d);
        EXPECT_EQ(dlg.m_editNumero->text(), "1");
        ASSERT_GE(riga("A22", "2"), 0) << m_boxes.LastText().toStdString();
        // A Yes is kept ready in case the save asks something; what matters here is that the
        // document is written.
        m_boxes.Answer(IDYES);
        EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    }
    // COALESCE puts the partner in one column whichever side it is on: 6 is the customer and 8 the
    // supplier. Each document is number 1, since each causal draws on a separate counter.
    EXPECT_EQ(rows("SELECT ID_CAUSALE, NUMERO, COALESCE(CLI_FAT_ID, FORN_ID) FROM DOCUMENTO ORDER BY ID"),
              QStringList({"102|1|6", "105|1|8", "15|1|6", "104|1|6"}));
    // Each of the four counters has moved by exactly one, from 1 to 2.
    EXPECT_EQ(rows("SELECT ID, NUMERO FROM PROGRESSIVO WHERE ID IN ('DDT', 'CARICHI', 'ORDINI CLIENTE', "
                   "'NOTE DI CREDITO') ORDER BY ID"),
              QStringList({"CARICHI|2", "DDT|2", "NOTE DI CREDITO|2", "ORDINI CLIENTE|2"}));
    // The delivery note unloads, the purchase loads, the credit note takes the goods back, the
    // order commits them.
    EXPECT_EQ(rows("SELECT CAST(CAST(CARICATO AS NUMERIC(18,3)) AS INTEGER), "
                   "CAST(CAST(SCARICATO AS NUMERIC(18,3)) AS INTEGER), "
                   "CAST(CAST(QUANTITA_IMPEGNATA AS NUMERIC(18,3)) AS INTEGER) FROM ARTICOLO_ESISTENZA "
                   "WHERE ID_SOCIETA = 1 AND ID_ARTICOLO = 'A22'"),
              QStringList({"2|0|2"}));
}

// A document of a causal without a counter for its company and year is never numbered 0: the
// save says which counter is missing and writes nothing; a number typed in saves it.
TEST_F(DocumentDialog, ADocumentOfACausalWithoutACounterIsNeverNumberedZero) {
    // The causal gets its module but no row in PROGRESSIVO_CAUSALE, which is the situation under
    // test.
    causal(723, "F_CLIENTE, F_NUOVO", "1, 1");
    sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (723, 6)");
    auto& d = nuovo(723);
    d.Set_CLI_FAT_ID(kCliente);
    auto& dlg = apri(d);
    EXPECT_EQ(dlg.m_editNumero->text(), "0");
    ASSERT_GE(riga("A22", "1"), 0);
    m_boxes.Clear();
    // A Yes is waiting, so if the warning were a question the save would go on. The refusal has to
    // hold in spite of it.
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(ok());
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!!\nLa causale \"CAUSALE 723\" non ha un progressivo per la società e "
                                  "l'anno 2026:\nil documento non può essere numerato.\nAssociare un progressivo alla "
                                  "causale (Tabelle, \"Causale\") oppure inserire il numero del documento.");
    // The box has no Yes/No buttons: the user can only acknowledge it, then correct the causal or
    // type a number.
    EXPECT_EQ(m_boxes.Requests().back().type & MB_YESNO, 0u);
    EXPECT_TRUE(rows("SELECT ID FROM DOCUMENTO").isEmpty());
    // The delivery note of 2027, whose counter the company has for 2026 only: the counter is named.
    db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                    "VALUES ('DDT', 4, 2026, ' ', 1, 1)");
    // The link exists for 2026 alone, while the delivery note below is moved to January 2027. The
    // causal therefore has a counter whose name can be told, just none for the year of the
    // document.
    db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                    "VALUES ('DDT', 2026, 102, 1)");
    auto& bolla = nuovo(102);
    bolla.Set_CLI_FAT_ID(kCliente);
    // Both dates and the year are moved together, because the counter is looked up for the year
    // and nuovo had set everything in 2026.
    bolla.Set_DATA_DOCUMENTO(COleDateTime(2027, 1, 4, 0, 0, 0));
    bolla.Set_DATA_MOVIMENTO(COleDateTime(2027, 1, 4, 0, 0, 0));
    bolla.Set_ANNO(2027);
    auto& dlg2 = apri(bolla);
    EXPECT_EQ(dlg2.m_editNumero->text(), "0");
    ASSERT_GE(riga("A22", "1"), 0);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(ok());
    ASSERT_GE(m_boxes.Count(), 1);
    // The first box is the one that names the counter, and the check covers its beginning only;
    // further boxes are allowed here.
    EXPECT_TRUE(m_boxes.Requests().front().text.startsWith(
        "ATTENZIONE!!!\nManca il progressivo \"DDT\" della causale \"DOCUMENTO DI TRASPORTO\" per la società e "
        "l'anno 2027:"))
        << m_boxes.Requests().front().text.toStdString();
    EXPECT_TRUE(rows("SELECT ID FROM DOCUMENTO").isEmpty());
    // The user types the number: the document is saved with it.
    auto& numerato = nuovo(723);
    numerato.Set_CLI_FAT_ID(kCliente);
    auto& dlg3 = apri(numerato);
    ASSERT_GE(riga("A22", "1"), 0);
    // A number typed by hand takes the place of the missing counter, so the same causal that was
    // refused above is now saved as number 7.
    dlg3.m_editNumero->setText("7");
    m_boxes.Clear();
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_CAUSALE, NUMERO FROM DOCUMENTO"), QStringList({"723|7"}));
    EXPECT_TRUE(rows("SELECT ID FROM DOCUMENTO WHERE NUMERO <= 0").isEmpty());
}

TEST_F(DocumentDialog, AChosenPartnerBringsItsTermsNotesAndInformationAndMayEmptyTheLines) {
    // Both settings are on: the partner's note and its information fields are carried into the
    // document.
    setting("default/documento/notedalsoggetto", "1");
    setting("default/documento/infodalsoggetto", "1");
    // Sixty characters, ten more than an information field keeps, so the cut can be seen.
    const QString lunga(60, u'X');
    db().ExecuteSQL(
        "UPDATE AZIENDA SET NOTE = 'Consegna al mattino', INFO1 = ?, INFO2 = 'Zona nord' WHERE ID = 9",
        {lunga});
    auto& d = nuovo(kDocSemplice);
    auto& dlg = apri(d);
    CChildDocumentoAdditionalInfo* info = dlg.GetChildInfoAggiuntive();
    ASSERT_NE(info, nullptr);
    // Text already written by the user, in the note and in the second information field. The steps
    // below check that a change of partner does not silently replace it.
    info->m_editNote->setPlainText("Nota mia");
    info->m_editInfo[1]->setText(QStringLiteral("Già scritto"));

    // A causal without expenses: the formula's collection expense and note stay out.
    scegli('R', kCliente);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(d.Get_ID_FORMULA_PAGAMENTO(), 6);
    EXPECT_EQ(txt(d.Get_SPESE_INCASSO()), "0");
    EXPECT_EQ(nota(), "Nota mia");
    EXPECT_EQ(d.Get_ID_AGENTE_SEDE_SOCIETA(), 50);
    // The line gives the later change of customer something to ask about: with an empty cart there
    // would be nothing to keep or empty.
    ASSERT_GE(riga("A22", "1"), 0);

    // The same partner again asks nothing.
    scegli('R', kCliente);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // Another: No keeps the lines and the note, the partner's note is appended, its
    // information fills only the empty fields, cut to 50 characters.
    m_boxes.Answer(IDNO);
    m_boxes.Answer(IDNO);
    scegli('V', 9);
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_TRUE(m_boxes.Requests()[0].text.contains("Il cliente è cambiato"));
    EXPECT_TRUE(m_boxes.Requests()[1].text.contains("sono già presenti delle note"));
    EXPECT_EQ(d.Get_CLI_FAT_ID(), 9);
    EXPECT_FALSE(dlg.IsCarrelloEmpty());
    // The partner's note goes on a new line after the old text and ends with a line break of its
    // own.
    EXPECT_EQ(nota(), "Nota mia\nConsegna al mattino\n");
    // Index 0 was empty, so it takes INFO1 cut from 60 to 50 characters. Index 1 already had text
    // and keeps it, and 'Zona nord' is not used.
    EXPECT_EQ(info->m_editInfo[0]->text(), QString(50, u'X'));
    EXPECT_EQ(info->m_editInfo[1]->text(), QStringLiteral("Già scritto"));

    // Back: Yes empties the lines; Yes to the note question clears the note first.
    sql("UPDATE AZIENDA SET NOTE = 'Fragile' WHERE ID = 6");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    scegli('R', kCliente);
    EXPECT_EQ(m_boxes.Count(), 2);
    // Yes must empty both sides: the rows shown in the cart and the lines held by the document.
    EXPECT_TRUE(dlg.IsCarrelloEmpty());
    EXPECT_EQ(d.Get_DETTAGLIO()->GetSize(), 0);
    // The old text is gone, and the partner's note is still joined with a line break before and
    // after it, which leaves an empty first line.
    EXPECT_EQ(nota(), "\nFragile\n");
    EXPECT_EQ(d.Get_CLI_FAT_ID(), kCliente);

    // The note and information reach the document.
    ASSERT_GE(riga("A22", "1"), 0);
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    // INFO1 still holds the fifty X taken from partner 9: the field was already filled when the
    // choice went back to customer 6, and filled fields are kept.
    EXPECT_EQ(rows("SELECT NOTA, INFO1, INFO2, ID_AGENTE_SEDE_SOCIETA FROM DOCUMENTO"),
              QStringList({"\nFragile\n|" + QString(50, u'X') + QStringLiteral("|Già scritto|50")}));
}

TEST_F(DocumentDialog, ANewDocumentWithACustomerAlreadySetTakesItsTermsAsIfChosen) {
    auto& d = nuovo(kDocFattura);
    // The customer is set on the document before the dialog exists, as when a document is started
    // from a partner. Opening it must bring in the terms, the note and the agent without any
    // selection dialog.
    d.Set_CLI_FAT_ID(kCliente);
    auto& dlg = apri(d);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(d.Get_ID_FORMULA_PAGAMENTO(), 6);
    EXPECT_EQ(txt(d.Get_SPESE_INCASSO()), "2");
    EXPECT_EQ(nota(), " Pagare a 30 giorni");
    EXPECT_EQ(d.Get_ID_AGENTE_SEDE_SOCIETA(), 50);
    EXPECT_EQ(dlg.GetChildClienteFornitore()->m_ChildCliente->m_editPartitaIva->text(), "00743110157");
    // With no other address given, the shipping field reads IDEM, the same as the customer's.
    EXPECT_EQ(dlg.GetChildClienteFornitore()->m_ChildSpedizione->GetDocSpedizione(), "IDEM");
}

TEST_F(DocumentDialog, EachCheckFailsAloneAndBringsItsPage) {
    // The tax code of partner 9 is checked only with this flag, which the case with a code of the
    // wrong length needs.
    sql("UPDATE AZIENDA SET F_CONTROLLA_CODICE_FISCALE = 1 WHERE ID = 9");
    // Partner 8 is used as a customer in one case. With a VAT number it does not stop at the check
    // for missing identifiers, and the message about not being a customer is the single one shown.
    sql("UPDATE AZIENDA SET PARTITAIVA = '00743110157' WHERE ID = 8");
    // One row for each check. A zero partner is left unset; change runs on the open dialog after
    // the line is added, and spoils one thing; message is a part of the expected text. Setting
    // righe to false leaves the cart empty, for the case about missing lines.
    const struct {
        const char* name;
        long causal;
        long cliente;
        long fornitore;
        std::function<void(CDlgDocumento&)> change;
        const char* message;
        const char* page; // the page shown after the refusal
        bool righe = true;
    } cases[] = {
        {"extra discount above 100", kDocFattura, kCliente, 0,
         [](CDlgDocumento& dlg) { dlg.GetChildFondo()->SetScontoExtra(dec("150")); },
         "Lo sconto (150,00%) non ha un valore compreso tra 0% e 100%.", "Fondo"},
        {"supplier", kDocFornitura, 0, 0, [](CDlgDocumento&) {}, "non è stato impostato il fornitore",
         "Testata"},
        {"customer", kDocFattura, 0, 0, [](CDlgDocumento&) {}, "non è stato impostato il cliente", "Testata"},
        {"shipping", kDocSpedizione, kCliente, 0,
         [](CDlgDocumento& dlg) {
             dlg.GetChildClienteFornitore()->m_ChildSpedizione->m_editDocSpedizione->clear();
         },
         "non è stato impostato l'indirizzo di spedizione", "Testata"},
        {"no VAT number nor tax code", kDocFattura, 9, 0,
         [](CDlgDocumento& dlg) {
             // Partner 9 has no VAT number here, so emptying the tax code leaves it with neither
             // of the two.
             dlg.GetChildClienteFornitore()->m_ChildCliente->m_editCodiceFiscale->clear();
         },
         "un cliente senza partita IVA e Codice Fiscale", "Testata"},
        {"VAT number", kDocFattura, kCliente, 0,
         [](CDlgDocumento& dlg) {
             // Eleven digits, so the length is right. The digits from the eighth to the tenth are
             // 789, the office code the message complains about.
             dlg.GetChildClienteFornitore()->m_ChildCliente->m_editPartitaIva->setText("01234567890");
         },
         "La PARTITA IVA inserita sembra non essere valida: il codice dell'ufficio (cifre 8-10, 789) non esiste!",
         "Testata"},
        {"tax code", kDocFattura, 9, 0,
         [](CDlgDocumento& dlg) {
             // The code is cut to 14 characters, where 16 are needed for a person or 11 digits for
             // a company.
             dlg.GetChildClienteFornitore()->m_ChildCliente->m_editCodiceFiscale->setText("VRDLGU80A01H50");
         },
         "Il CODICE FISCALE inserito sembra non essere valido: deve essere di 16 caratteri o di 11 cifre, ne "
         "ha 14!",
         "Testata"},
        {"not a supplier", kDocFornitura, 0, kCliente, [](CDlgDocumento&) {},
         "Il documento non è intestato ad un FORNITORE.", "Corpo"},
        {"not a customer", kDocSemplice, kFornitore, 0, [](CDlgDocumento&) {},
         "Il documento non è intestato ad un CLIENTE.", "Corpo"},
        {"no lines", kDocFattura, kCliente, 0, [](CDlgDocumento&) {},
         "Il documento non contiene voci di dettaglio.", "Corpo", false},
        {"IBAN", kDocFattura, kCliente, 0,
         [](CDlgDocumento& dlg) {
             // The length of 27 is right for an Italian IBAN, but the check digits 60 do not agree
             // with the rest of the number.
             dlg.GetChildPagamento()->m_editIban->setText("IT60X0542811101000000123451");
         },
         "Il documento contiene un IBAN NON VALIDO.", "Testata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& d = nuovo(c.causal);
        if (c.cliente)
            d.Set_CLI_FAT_ID(c.cliente);
        if (c.fornitore)
            d.Set_FORN_ID(c.fornitore);
        auto& dlg = apri(d);
        if (c.righe) {
            ASSERT_GE(riga("A22", "1"), 0);
        }
        // The change comes after the customer and the line are in, so nothing done later can fill
        // the spoiled field again before OK is pressed.
        c.change(dlg);
        // Each case presses OK from the body page. When 'Testata' or 'Fondo' is active afterwards,
        // it was the refusal that moved there.
        dlg.m_tabCtrl->ActivatePage(CDlgDocumento::kPaginaCorpo);
        m_boxes.Clear();
        // Several checks warn and ask whether to go on. With No the save stops, so ok is false for
        // those and for the outright refusals alike.
        m_boxes.Answer(IDNO);
        EXPECT_FALSE(ok());
        // Exactly one box proves that the other checks were satisfied: a second message would mean
        // the case spoils more than it says.
        ASSERT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromUtf8(c.message)))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(dlg.GetPaginaAttiva(), QString::fromLatin1(c.page));
        EXPECT_TRUE(rows("SELECT ID FROM DOCUMENTO").isEmpty());
    }
    // The discount is refused outright: no question to say Yes to.
    auto& d = nuovo(kDocFattura);
    d.Set_CLI_FAT_ID(kCliente);
    auto& dlg = apri(d);
    ASSERT_GE(riga("A22", "1"), 0);
    dlg.GetChildFondo()->SetScontoExtra(dec("150"));
    m_boxes.Clear();
    // The same discount of 150 is tried once more with a Yes ready, to tell a refusal from a
    // question that No had stopped.
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(ok());
    EXPECT_EQ(m_boxes.Requests()[0].type & MB_YESNO, 0u);
    EXPECT_FALSE(m_boxes.LastText().contains("Sicuri di voler continuare"));
}

TEST_F(DocumentPrint, TheSavedInvoicePrintsNumberCustomerVatRowsAndTotal) {
    auto& d = nuovo(kDocFattura);
    // The customer is set before the dialog opens, so the payment formula and its collection
    // expense of 2 enter this invoice as well.
    d.Set_CLI_FAT_ID(kCliente);
    apri(d);
    ASSERT_GE(riga("A22", "2"), 0);
    ASSERT_GE(riga("B10", "3"), 0);
    ASSERT_GE(riga("C04", "5"), 0);
    ASSERT_TRUE(ok()) << m_boxes.LastText().toStdString();
    auto dc = stampantePdf(pdf("fattura.pdf"));
    CProcessStampaDocumento stampa(nullptr, &db(), d.Get_ID(), dc.get(), QString(), false);
    ASSERT_TRUE(stampa.Run()) << m_boxes.LastText().toStdString();
    // The device is released before the file is read, so that the PDF is complete on disk.
    dc.reset();
    const QString testo = testoPdf(pdf("fattura.pdf"));
    // The total by hand: 202 at 22% is 246.44, 150 at 10% is 165 and 100 at 4% is 104, together
    // 515.44. No discount or free piece is given here. The print writes it with a decimal comma.
    for (const char* atteso : {"FATTURA N°", " 5 del 15/06/2026", "Rossi Spa", "00743110157", "IVA 10",
                               "IVA 22", "IVA 4 ", "TOTALE DOCUMENTO", "515,44"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

// An Italian invoice names its seller (address, VAT number, tax code); a label whose value
// is empty is left out, and a description line prints its text only.
TEST_F(DocumentPrint, TheInvoiceNamesItsSellerAndLeavesOutWhatIsEmpty) {
    // The postal zone is linked to the company's site below, and it is where the printed '23900
    // Lecco' comes from.
    sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)");
    sql("UPDATE SOCIETA SET PARTITAIVA = '01122334455', CODICEFISCALE = 'LFASRL80A01E507Q' WHERE ID = 1");
    sql("UPDATE SEDE_SOCIETA SET IDZONAPOSTALE = 7 WHERE ID = 10");
    // A line of type R has a description and no article. It is added next to a normal line to
    // compare how the two are printed.
    CDomainVoceDocumentoMagazzino descrizione(&db());
    descrizione.Set_TIPO(QStringLiteral("R"));
    descrizione.Set_DESCRIZIONE(QStringLiteral("Consegna al piano"));
    auto d = document(kDocFattura, {line("A22", "2", "100", "22"), descrizione});
    const long id = save(*d, QDate(2026, 6, 15), kCliente);
    // The document was saved without the dialog, so the customer's details are written straight
    // into its row. The tax code is made null to check that its label disappears with it.
    db().ExecuteSQL("UPDATE DOCUMENTO SET CLI_FAT_RAGIONE_SOCIALE = 'Rossi Spa', CLI_FAT_PARTITA_IVA = '00743110157', "
                    "CLI_FAT_CODICE_FISCALE = NULL WHERE ID = ?",
                    {qlonglong(id)});
    auto dc = stampantePdf(pdf("venditore.pdf"));
    CProcessStampaDocumento stampa(nullptr, &db(), id, dc.get(), QString(), false);
    ASSERT_TRUE(stampa.Run()) << m_boxes.LastText().toStdString();
    dc.reset();
    const QString testo = testoPdf(pdf("venditore.pdf"));
    for (const char* atteso : {"Alfa S.r.l.", "Via Roma 1", "23900 Lecco", "P. IVA 01122334455",
                               "C.F. LFASRL80A01E507Q", "P. IVA 00743110157", "Consegna al piano"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // No empty label: the customer has no tax code, the document no payment, transport,
    // expenses or extra discount.
    for (const char* vuoto : {"C.F.  ", "Pagamento", "IBAN", "Trasporto", "targa", "colli", "inizio",
                              "Spese", "Sconto extra", "Destinazione"})
        EXPECT_FALSE(testo.contains(QString::fromUtf8(vuoto))) << vuoto << "\n" << testo.toStdString();
    // One 'C.F.' in the whole page is the seller's; a second one would be the customer's label
    // printed without a value.
    EXPECT_EQ(testo.count(QStringLiteral("C.F.")), 1) << testo.toStdString();
    // The description line is its text alone: no quantity, price, VAT or amount.
    const QStringList righe = testo.split('\n');
    const auto riga = std::find_if(righe.begin(), righe.end(),
                                   [](const QString& r) { return r.contains(QStringLiteral("Consegna al piano")); });
    ASSERT_NE(riga, righe.end());
    // simplified trims the line and reduces runs of spaces to one, so the comparison ignores the
    // layout. Any quantity, price or amount printed beside the text would still break the
    // equality.
    EXPECT_EQ(riga->simplified(), QStringLiteral("Consegna al piano")) << testo.toStdString();
}

TEST_F(DocumentPrint, TheListPrintsPreviewsOrRefusesAsAsked) {
    sql("UPDATE CAUSALE SET F_REPORT = '@fattura.xml' WHERE ID = 720");
    // Causal 721 points to a template that is not there; it is used near the end, in the mixed
    // list.
    sql("UPDATE CAUSALE SET F_REPORT = 'manca.xml' WHERE ID = 721");
    // The two saved invoices take numbers 1 and 2, and the PDF checks below recognise them by
    // those.
    const long prima = fattura();
    const long seconda = fattura();
    // Previews are not drawn by the list print: it sends requests, and this spy collects them for
    // the checks.
    CRequestReceiverSpy richieste;

    // No documents: nothing asked.
    {
        CStampaListaPdf stampa(&db(), pdf("vuota.pdf"));
        // An empty list ends before both dialogs, so no answer has been prepared here.
        EXPECT_FALSE(stampa.Run());
        EXPECT_EQ(stampa.stampanti, 0);
    }
    // Preview: one request per document in order, the model as text, no printer asked.
    {
        CStampaListaPdf stampa(&db(), pdf("anteprima.pdf"));
        // The second invoice is added first: the order of the requests must be that of the list,
        // not that of the keys.
        stampa.AddDocumento(seconda);
        stampa.AddDocumento(prima);
        tipo(true);
        EXPECT_TRUE(stampa.Run());
        EXPECT_EQ(stampa.stampanti, 0);
        QStringList viste;
        // Each request is written as section/operation, document key and, in brackets, the model
        // it carries, so that one comparison covers the fields and the order.
        for (const CDorvoRequest& r : richieste.Take())
            viste << QStringLiteral("%1/%2 %3 [%4]")
                         .arg(r.GetSection())
                         .arg(r.GetOperation())
                         .arg(r.GetInfo())
                         .arg(r.GetStrInfo());
        EXPECT_EQ(viste, QStringList({QStringLiteral("8/31 %1 []").arg(seconda),
                                      QStringLiteral("8/31 %1 []").arg(prima)}));
    }
    // An active model exists but is not chosen: each document prints with its causal's model.
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (900, 'documenti', "
        "'Fattura semplice', 'documento_magazzino/doc_mg_fattura.xml', 1)");
    // A model that is not active. Together with the active one above it shows that the combo
    // leaves it out: a single model is offered.
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (901, 'documenti', "
        "'Spenta', 'x.xml', 0)");
    {
        CStampaListaPdf stampa(&db(), pdf("due.pdf"));
        stampa.AddDocumento(prima);
        stampa.AddDocumento(seconda);
        tipo(false);
        EXPECT_TRUE(stampa.Run()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(m_modelliOfferti, 1);
        // The printer is chosen once for the whole list, not once for each document.
        EXPECT_EQ(stampa.stampanti, 1);
        // Each document is a print job of its own: the file keeps the last.
        EXPECT_TRUE(testoPdf(pdf("due.pdf")).contains("FATTURA N° 2 del"));
    }
    // Another model chosen travels with the previews.
    {
        CStampaListaPdf stampa(&db(), pdf("altro.pdf"));
        stampa.AddDocumento(prima);
        // Index 0 is the one active model. The value sent with the preview is its REPORT column,
        // the path of the template, and not the description.
        tipo(true, 0);
        EXPECT_TRUE(stampa.Run());
        const QList<CDorvoRequest> viste = richieste.Take();
        ASSERT_EQ(viste.size(), 1);
        EXPECT_EQ(viste[0].GetStrInfo(), "documento_magazzino/doc_mg_fattura.xml");
    }
    // Cancelled dialogs print nothing.
    {
        CStampaListaPdf stampa(&db(), pdf("annullata.pdf"));
        stampa.AddDocumento(prima);
        // Cancel in the print-type dialog ends the run before a printer is asked for.
        tipo(false, -1, false);
        EXPECT_FALSE(stampa.Run());
        EXPECT_EQ(stampa.stampanti, 0);
        CStampaListaPdf senzaStampante(&db(), pdf("annullata.pdf"));
        senzaStampante.AddDocumento(prima);
        // Here the type dialog is skipped and the cancellation comes from the printer instead, so
        // the request is counted once. Neither of the two runs leaves a file.
        senzaStampante.annulla = true;
        senzaStampante.SetProponiAnteprima(false);
        EXPECT_FALSE(senzaStampante.Run());
        EXPECT_EQ(senzaStampante.stampanti, 1);
        EXPECT_FALSE(QFile::exists(pdf("annullata.pdf")));
    }
    // Without the print-type dialog the printer is asked at once; a document that cannot be
    // printed (its template missing, gone, without model) is told by number, the others print.
    sql("UPDATE CAUSALE SET F_REPORT = NULL WHERE ID = 722");
    // These two take numbers 3 and 4, the last ones given by the fixture. The summary below finds
    // them again as m_numero - 1 and m_numero.
    const long senzaFile = fattura(kDocSemplice);
    const long senzaModello = fattura(kDocSpedizione);
    m_boxes.Clear();
    {
        CStampaListaPdf stampa(&db(), pdf("misto.pdf"));
        stampa.SetProponiAnteprima(false);
        // The three documents that cannot be printed stand between two good ones, so the run has
        // to carry on after each failure to reach the last invoice.
        for (long id : {prima, senzaFile, 999999L, senzaModello, seconda})
            stampa.AddDocumento(id);
        // A single failure is enough to make the result false, even though two documents have been
        // printed.
        EXPECT_FALSE(stampa.Run());
        EXPECT_EQ(stampa.stampanti, 1);
        EXPECT_TRUE(testoPdf(pdf("misto.pdf")).contains("FATTURA N° 2 del"));
        const QStringList testi = [this] {
            QStringList t;
            for (const auto& r : m_boxes.Requests())
                t << r.text;
            return t;
        }();
        // The engine tells of the missing template itself.
        ASSERT_EQ(testi.size(), 4) << testi.join("\n---\n").toStdString();
        EXPECT_TRUE(testi[0].contains("manca.xml")) << testi[0].toStdString();
        EXPECT_EQ(testi[1], CProcessStampaDocumento::kDocumentoInesistente);
        EXPECT_EQ(testi[2], CProcessStampaDocumento::kNessunModello);
        EXPECT_TRUE(testi[3].contains("Non è stato possibile stampare")) << testi[3].toStdString();
        // The summary names a document by series and number where it can be read. Key 999999 has
        // no row to read them from, so the key itself is shown.
        EXPECT_TRUE(
            testi[3].endsWith(QStringLiteral(":\n%1\n(codice 999999)\n%2")
                                  .arg(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", m_numero - 1),
                                       CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", m_numero))))
            << testi[3].toStdString();
    }
}

TEST_F(DocumentPrint, AModelLeadingOutsideTheReportFolderIsRefused) {
    // Three shapes of path: one climbing out at once, an absolute one, and one that enters a
    // folder of the templates and then climbs three levels, ending two above the start.
    for (const char* modello : {"../../etc/passwd", "/etc/passwd", "documento_magazzino/../../../x.xml"}) {
        SCOPED_TRACE(modello);
        db().ExecuteSQL("UPDATE CAUSALE SET F_REPORT = ? WHERE ID = 720", {QString::fromLatin1(modello)});
        const long id = fattura(kDocFornitura);
        m_boxes.Clear();
        auto dc = stampantePdf(pdf("fuori.pdf"));
        // The document itself is saved normally, so the refusal depends on the model's path, and
        // it is told with the message of a print that does not exist.
        CProcessStampaDocumento stampa(nullptr, &db(), id, dc.get(), QString(), false);
        EXPECT_FALSE(stampa.Run());
        EXPECT_EQ(m_boxes.LastText(), "La stampa richiesta non esiste");
    }
}

namespace document_dialog_test {

// The documents the document list would let the user pick (that list comes with the document
// processes): the keys it answers and the call it was given.
class DocumentAssociations : public DocumentDialog {
protected:
    // The chooser registered here replaces the list window: it notes the call and answers with
    // m_scelti as it stands at that moment, so a case sets m_scelti before pressing the button.
    void SetUp() override {
        DocumentDialog::SetUp();
        causal(kBolla, "F_CLIENTE, F_NUOVO", "1, 1");
        CDocumentWindowRegistry::RegisterDocumentChooser(
            [this](const CDocumentWindowRegistry::SSceltaDocumenti& call, QList<long>& ids) {
                m_chiamate << QStringLiteral("%1 %2 %3")
                                  .arg(call.moduleCode)
                                  .arg(call.idSocieta)
                                  .arg(call.idAzienda);
                ids = m_scelti;
                return true;
            });
    }
    void TearDown() override {
        // The registered function holds a pointer to this fixture and the registry outlives it, so
        // an empty one takes its place before the fixture goes.
        CDocumentWindowRegistry::RegisterDocumentChooser({});
        DocumentDialog::TearDown();
    }
    // A delivery note of the customer with its lines and extra discount; its key.
    long bolla(std::initializer_list<CDomainVoceDocumentoMagazzino> righe, const char* sconto = "0") {
        // Saved with the date of 10 June, different from the invoice's 15 June. The reference line
        // 'RIF. DOC 1 DEL 10/06/2026' is therefore seen to take the date of the note.
        auto d = document(kBolla, righe);
        d->Set_SCONTO_EXTRA(dec(sconto));
        return save(*d, QDate(2026, 6, 10), kCliente);
    }
    // The options dialog answered: what `scegli` sets, then OK.
    void opzioni(std::function<void(CDlgDettaglioDocumentiAssociati*)> scegli) {
        // The options dialog opens while the button's click is still running, so this must be
        // prepared beforehand. The rows are counted before the case changes anything, and OK is
        // pressed last.
        whenShown<CDlgDettaglioDocumentiAssociati>([this, scegli](CDlgDettaglioDocumentiAssociati* dlg) {
            m_righeOpzioni = dlg->m_List->GetItemCount();
            scegli(dlg);
            click(dlg, IDOK);
        });
    }
    CChildDocListaDocumenti& pagina() { return *m_dialog->GetChildListaDocumenti(); }
    // Describes the lines held by the document, not the widget: the first letter of the type, a
    // colon, then the article or, where there is none, the description.
    QStringList righeCarrello() {
        QStringList out;
        const CDomainDettaglioDocumento* righe = m_doc->Get_DETTAGLIO();
        for (int i = 0; i < righe->GetSize(); ++i)
            out << righe->GetAt(i)->Get_TIPO().left(1) + QLatin1Char(':') +
                       (righe->GetAt(i)->Get_ID_ARTICOLO().isEmpty() ? righe->GetAt(i)->Get_DESCRIZIONE()
                                                                     : righe->GetAt(i)->Get_ID_ARTICOLO());
        return out;
    }

    static constexpr long kBolla = 723;
    QList<long> m_scelti;
    QStringList m_chiamate;
    // The documents listed in the options dialog, or -1 as long as it has not been shown.
    int m_righeOpzioni = -1;
};

} // namespace document_dialog_test

TEST_F(DocumentAssociations, NotesAreAssociatedOnceWithTheirLinesOrOnlyTheirReferences) {
    const long b1 = bolla({line("A22", "1", "100"), line("B10", "2", "50", "10")});
    const long b2 = bolla({line("C04", "4", "20", "4")}, "5");
    auto& d = nuovo(kDocFattura);
    d.Set_CLI_FAT_ID(kCliente);
    apri(d);
    // With the lines and the references.
    m_scelti = {b1};
    opzioni([](CDlgDettaglioDocumentiAssociati* dlg) { EXPECT_TRUE(dlg->m_radioInserisci->isChecked()); });
    pagina().m_btnAggiungi->click();
    // Module 6, company 1 and customer 6: the list is asked for the documents of the invoice's own
    // customer.
    EXPECT_EQ(m_chiamate, QStringList({"6 1 6"}));
    EXPECT_EQ(m_righeOpzioni, 1);
    // The reference line comes first, followed by the copied lines in their order.
    EXPECT_EQ(righeCarrello(), QStringList({"R:RIF. DOC 1 DEL 10/06/2026", "A:A22", "A:B10"}));
    EXPECT_EQ(pagina().m_List->GetItemCount(), 1);

    // Already associated: told, the other still associated, here as a reference only (the
    // grouping is then off).
    m_boxes.Clear();
    // The first note is offered again beside a new one. It must not bring its lines in twice, nor
    // stop the other from being associated.
    m_scelti = {b1, b2};
    opzioni([](CDlgDettaglioDocumentiAssociati* dlg) {
        dlg->m_radioNonInserire->click();
        EXPECT_FALSE(dlg->m_checkRaggruppa->isEnabled());
    });
    pagina().m_btnAggiungi->click();
    EXPECT_EQ(m_righeOpzioni, 2);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("è già associato al documento corrente"))
        << m_boxes.LastText().toStdString();
    // The second note adds its reference line alone; its article C04 is absent because the option
    // not to insert the lines was chosen.
    EXPECT_EQ(righeCarrello(),
              QStringList({"R:RIF. DOC 1 DEL 10/06/2026", "A:A22", "A:B10", "R:RIF. DOC 2 DEL 10/06/2026"}));
    EXPECT_EQ(pagina().m_List->GetItemCount(), 2);
    EXPECT_EQ(column(*pagina().m_List, 0), QStringList({"00001", "00002"}));

    // The preview follows the selection.
    CChildDlgCarrello* anteprima = pagina().GetCarrelloAnteprima();
    ASSERT_NE(anteprima, nullptr);
    // Row 1 is the second note, which has one line. That line appears in the preview although it
    // was not copied into the invoice.
    pagina().m_List->SelectItem(1, true);
    EXPECT_EQ(pagina().GetDocumentoAnteprima()->Get_DETTAGLIO()->GetSize(), 1);
    EXPECT_FALSE(anteprima->IsDettaglioEmpty());
    pagina().m_List->UnselectAllItems();
    EXPECT_TRUE(anteprima->IsDettaglioEmpty());

    // Both dissociated one after the other; the copied lines stay.
    m_boxes.Clear();
    // With nothing selected the button explains itself and removes nothing, so no answer is needed
    // yet.
    pagina().m_btnElimina->click();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    pagina().m_List->SelectAllItems();
    m_boxes.Answer(IDYES);
    pagina().m_btnElimina->click();
    EXPECT_EQ(pagina().m_List->GetItemCount(), 0);
    EXPECT_EQ(d.Get_LISTA_DOCUMENTI_ASSOCIATI().GetSize(), 0);
    // Dissociating cuts the link between the documents. The two references and the two articles
    // already copied remain in the invoice.
    EXPECT_EQ(righeCarrello().size(), 4);
}

TEST_F(DocumentAssociations, TheExtraDiscountAndTheRepricingFollowTheSettings) {
    setting("default/articolo/modificasconti", "1");
    setting("default/documento/ricalcoloprezziobbligatorio", "1");
    // The note sells A22 at 70 while the article costs 100. The difference shows whether the price
    // was taken again from the article.
    const long b1 = bolla({line("A22", "1", "70")}, "5");
    const long b2 = bolla({line("B10", "1", "30", "10")}, "8");
    auto& d = nuovo(kDocFattura);
    d.Set_CLI_FAT_ID(kCliente);
    apri(d);
    // One document: its discount; repricing cannot be switched off.
    m_scelti = {b1};
    opzioni([](CDlgDettaglioDocumentiAssociati* dlg) {
        // With repricing made compulsory by the setting, the box is ticked and locked.
        EXPECT_TRUE(dlg->m_checkRicalcolaPrezzi->isChecked());
        EXPECT_FALSE(dlg->m_checkRicalcolaPrezzi->isEnabled());
        dlg->m_checkImportaScontoExtra->click();
        EXPECT_TRUE(dlg->m_editScontoExtra->isEnabled());
        // With one document selected, the field opens with that document's own extra discount of
        // 5.
        EXPECT_EQ(txt(dlg->m_editScontoExtra->Get_Number()), "5");
    });
    pagina().m_btnAggiungi->click();
    EXPECT_EQ(txt(d.Get_SCONTO_EXTRA()), "5");
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("sono stati aggiornati al valore corrente"))
        << m_boxes.LastText().toStdString();
    // The article's own price now (under the note's reference).
    EXPECT_EQ(txt(d.Get_DETTAGLIO()->GetAt(1)->Get_PREZZO_PZ()), "100");

    // Two documents: no discount unless typed; the one set is overwritten only on Yes.
    m_boxes.Clear();
    m_scelti = {b2};
    // Both notes now have the same discount of 8, and the field still starts from 0 when two
    // documents are chosen together.
    sql("UPDATE DOCUMENTO SET SCONTO_EXTRA = '8' WHERE ID = " + QString::number(b1));
    m_scelti = {b1, b2};
    pagina().m_List->SelectAllItems();
    // The first note has to be dissociated before it can be chosen again, otherwise it would be
    // reported as already associated.
    m_boxes.Answer(IDYES);
    pagina().m_btnElimina->click();
    m_boxes.Clear();
    opzioni([](CDlgDettaglioDocumentiAssociati* dlg) {
        dlg->m_checkImportaScontoExtra->click();
        EXPECT_EQ(txt(dlg->m_editScontoExtra->Get_Number()), "0");
    });
    // The invoice still holds the 5 imported before. No to the question keeps it, and the value
    // from the options dialog is dropped.
    m_boxes.Answer(IDNO);
    pagina().m_btnAggiungi->click();
    EXPECT_TRUE(m_boxes.Requests()[0].text.contains("Si è scelto d'importare lo sconto extra"));
    EXPECT_EQ(txt(d.Get_SCONTO_EXTRA()), "5");
}

// Two counter sales of 1.586 l at 1.75, each charged 2.78 (sales of causal 46 saved through the
// document object, as the counter stores them: lines sold at their price with VAT), invoiced
// together with their lines grouped: 3.172 x 1.75 would charge 5.55, so the two stay apart and
// the invoice charges the 5.56 the sales did; the lines of 1 x 5.50 merge, as 2 x 5.50 charges
// what they did.
TEST_F(DocumentAssociations, AnInvoiceOfSalesChargesWhatTheSalesDid) {
    // Without a payment formula no collection expense is added. With it, 2 plus 22% VAT would
    // raise the invoice by 2.44 and hide the comparison with the sales.
    sql("UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = NULL WHERE ID = 6");
    const auto vendita = [this] {
        // The line is made with a price of zero, marked as priced with VAT included, and then
        // given that price, so the net price is not typed in by the test.
        auto prezzoIvato = [this](const char* articolo, const char* quantita, const char* prezzo) {
            auto v = line(articolo, quantita, "0");
            v.Set_TIPO(QStringLiteral("A"));
            v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
            v.Set_PREZZO_PZ_IVATO(dec(prezzo), true);
            return v;
        };
        auto d = document(46, {prezzoIvato("A22", "1.586", "1.75"), prezzoIvato("B10", "1", "5.50")});
        const long id = save(*d, QDate(2026, 6, 10), kCliente);
        // 1.586 x 1.75 is 2.7755, charged as 2.78; with 5.50 that makes 8.28 for each sale.
        EXPECT_EQ(txt(d->Get_TOTALE()), "8.28");
        return id;
    };
    const long s1 = vendita();
    const long s2 = vendita();
    auto& d = nuovo(kDocFattura);
    d.Set_CLI_FAT_ID(kCliente);
    apri(d);
    m_scelti = {s1, s2};
    opzioni([](CDlgDettaglioDocumentiAssociati* dlg) {
        dlg->m_radioInserisci->click();
        dlg->m_checkRaggruppa->setChecked(true);
    });
    pagina().m_btnAggiungi->click();
    // The reference lines are filtered out, since this case looks at how the articles are grouped.
    QStringList articoli;
    for (const QString& r : righeCarrello())
        if (r.startsWith(QLatin1String("A:")))
            articoli << r;
    // The second A22 comes after the merged B10: it could not join the first without changing the
    // amount, so it is a line of its own.
    EXPECT_EQ(articoli, QStringList({"A:A22", "A:B10", "A:A22"}));
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, QUANTITA FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? AND TIPO = 'A' "
                   "ORDER BY ID",
                   {qlonglong(d.Get_ID())}),
              QStringList({"A22|1.586", "B10|2.000", "A22|1.586"}));
    // Twice 2.78 is 5.56, plus 2 x 5.50 = 11.00, so 16.56, exactly two sales of 8.28.
    EXPECT_EQ(rows("SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", {qlonglong(d.Get_ID())}),
              QStringList({"16.56"}));
}

TEST_F(DocumentAssociations, AMandatoryCustomerComesFirstAndAMissingListIsTold) {
    auto& d = nuovo(kDocFattura);
    apri(d);
    pagina().m_btnAggiungi->click();
    EXPECT_EQ(m_boxes.LastText(), "Prima di associare un documento, inserire un cliente.");
    // The missing customer is noticed before the chooser is called, so the list is not asked for
    // documents of nobody.
    EXPECT_TRUE(m_chiamate.isEmpty());
    // An empty function takes the chooser away again, as in a program where the document list has
    // not been registered.
    CDocumentWindowRegistry::RegisterDocumentChooser({});
    auto& conCliente = nuovo(kDocFattura);
    conCliente.Set_CLI_FAT_ID(kCliente);
    apri(conCliente);
    pagina().m_btnAggiungi->click();
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    // A row put into the list by hand gives the Show button a selection, so the message comes from
    // the missing window and not from an empty selection.
    pagina().m_List->InsertItem(0, QStringLiteral("x"));
    pagina().m_List->SelectItem(0, true);
    pagina().m_btnMostra->click();
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
}

TEST_F(DocumentDialog, TheSeparateCartComposesLinesOnACopyAndCancelAsksFirst) {
    // The separate cart is created through CCarrelloDialoghi, which needs it registered first; the
    // pointer is checked because the dialog comes from that registry.
    CDlgCarrello2::Registra();
    auto& d = nuovo(kDocFattura);
    auto prima = line("A22", "1", "100");
    prima.Set_NRIGA(1);
    // The document already has a line of A22. It lets the case check both that the cart opens
    // empty and that the document is left as it was.
    d.Fwd_DETTAGLIO_Add(&prima);
    std::unique_ptr<IDlgCarrello2> dialogo = CCarrelloDialoghi::NewCarrello2(nullptr, &db(), &d);
    ASSERT_NE(dialogo, nullptr);
    bool visibileDopoNo = false;
    int righeNelCarrello = -1;
    // Runs inside DoModal. The locals captured by reference are still alive then, and the values
    // are checked after the dialog has closed.
    whenShown<CDlgCarrello2>([&](CDlgCarrello2* dlg) {
        righeNelCarrello = dlg->GetCarrello()->IsDettaglioEmpty() ? 0 : 1;
        dlg->GetCarrello()->AggiungiRigaArticolo(QStringLiteral("B10"), dec("2"));
        // Cancel asks for confirmation when there are lines to lose. With No the dialog must stay
        // open with its line, and only then is OK pressed.
        m_boxes.Answer(IDNO);
        click(dlg, IDCANCEL);
        visibileDopoNo = dlg->isVisible() && !dlg->GetCarrello()->IsDettaglioEmpty();
        click(dlg, IDOK);
    });
    dialogo->SetIdModulo(kDocModulo);
    CDomainDettaglioDocumentoMagazzino righe(&db());
    EXPECT_EQ(dialogo->DoModal(), IDOK);
    // The lines are fetched after the dialog has ended: it is the caller who decides what to do
    // with them, and the document does not receive them by itself.
    dialogo->GetRighe(righe);
    CDlgCarrello2::Rimuovi();
    EXPECT_EQ(righeNelCarrello, 0);
    EXPECT_TRUE(visibileDopoNo);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nAnnullare il documento corrente?");
    ASSERT_EQ(righe.GetSize(), 1);
    EXPECT_EQ(righe.GetAt(0)->Get_ID_ARTICOLO(), "B10");
    ASSERT_EQ(d.Get_DETTAGLIO()->GetSize(), 1);
    EXPECT_EQ(d.Get_DETTAGLIO()->GetAt(0)->Get_ID_ARTICOLO(), "A22");
}

TEST_F(DocumentDialog, TheCatalogueComesBeforeTheCartOutsideViewAndInTheSeparateCart) {
    // Registered before any dialog is built, because the pages are decided as the window is put
    // together.
    CCataloghiArticoli::Registra();
    const auto pagine = [](CDorvoTabCtrl* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            QString t;
            tabs->GetPageTitle(i, t);
            out << t;
        }
        return out;
    };
    for (EDorvoWindowOperation operation : {eOperationInsert, eOperationModify, eOperationView}) {
        SCOPED_TRACE(operation);
        // Insertion starts from an unsaved document, while modifying and viewing need one that has
        // been saved and loaded back.
        auto& d = operation == eOperationInsert ? nuovo(kDocSemplice)
                                                : caricato(save(*document(kDocSemplice), QDate(2026, 6, 15)));
        // The dialog is local to the turn of the loop, so it is destroyed before the next turn
        // replaces the document it refers to.
        CDlgDocumentoComanda dlg(nullptr, &db(), d);
        dlg.SetIdModulo(kDocModulo);
        dlg.SetOperation(operation);
        dlg.show();
        EXPECT_EQ(pagine(dlg.m_tabCtrl), operation == eOperationView ? QStringList({"Carrello"})
                                                                     : QStringList({"Articoli", "Carrello"}));
    }
    auto& d = nuovo(kDocFattura);
    QStringList separate;
    whenShown<CDlgCarrello2>([&](CDlgCarrello2* dlg) {
        separate = pagine(dlg->m_tabCtrl);
        // Closes the modal cart at once; the pages have been read and nothing else is needed from
        // it.
        dlg->accept();
    });
    CDlgCarrello2 carrello(nullptr, &db(), &d);
    carrello.SetIdModulo(kDocModulo);
    carrello.DoModal();
    CCataloghiArticoli::Rimuovi();
    EXPECT_EQ(separate, QStringList({"Articoli", "Carrello"}));
}

TEST_F(DocumentDialog, AnOrderWithoutLinesIsNeverSavedAndTheReversalShowsItsCartAlone) {
    const auto pagine = [](CDorvoTabCtrl* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            QString t;
            tabs->GetPageTitle(i, t);
            out << t;
        }
        return out;
    };
    for (EDorvoWindowOperation operation : {eOperationInsert, eOperationModify}) {
        SCOPED_TRACE(operation);
        m_boxes.Clear();
        auto& d = operation == eOperationInsert ? nuovo(kDocSemplice)
                                                : caricato(save(*document(kDocSemplice), QDate(2026, 6, 15)));
        // Taken before OK is pressed: no rows on insertion, one row on modification. The same
        // comparison afterwards covers both a document written by mistake and a number changed.
        const QStringList prima = rows("SELECT ID, NUMERO FROM DOCUMENTO");
        CDlgDocumentoComanda dlg(nullptr, &db(), d);
        dlg.SetIdModulo(kDocModulo);
        dlg.SetOperation(operation);
        dlg.show();
        EXPECT_EQ(pagine(dlg.m_tabCtrl), QStringList({"Carrello"}));
        click(&dlg, IDOK);
        EXPECT_TRUE(dlg.isVisible());
        // The refusal is a message and the window stays open, so the user can still add a line.
        EXPECT_EQ(m_boxes.LastText(), CDlgDocumentoComanda::kDocumentoVuoto);
        EXPECT_EQ(rows("SELECT ID, NUMERO FROM DOCUMENTO"), prima);
    }
    {
        auto& d = nuovo(kDocSemplice);
        CDlgDocumentoComanda dlg(nullptr, &db(), d);
        dlg.SetIdModulo(kDocModulo);
        dlg.SetOperation(eOperationView);
        dlg.show();
        EXPECT_FALSE(pagine(dlg.m_tabCtrl).contains("Articoli"));
    }
    auto& d = nuovo(kDocSemplice);
    CDlgDocumentoStornoComanda storno(nullptr, &db(), d);
    storno.SetIdModulo(kDocModulo);
    storno.SetOperation(eOperationInsert);
    storno.show();
    // The reversal has no tab control at all: its cart is placed directly in the window, where it
    // must be visible without choosing a page.
    EXPECT_TRUE(storno.findChildren<CDorvoTabCtrl*>().isEmpty());
    ASSERT_NE(storno.GetCarrello(), nullptr);
    EXPECT_TRUE(storno.GetCarrello()->isVisible());
    m_boxes.Clear();
    click(&storno, IDOK);
    EXPECT_EQ(m_boxes.LastText(), CDlgDocumentoComanda::kDocumentoVuoto);
    EXPECT_TRUE(storno.isVisible());
}

TEST_F(DocumentDialog, AMandatoryAdditionalFieldLeftEmptyBringsTheFooter) {
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    // In the setting, l gives the label and m=1 makes the field mandatory. The third setting
    // belongs to index 2 of the dialog's arrays and to the INFO3 column.
    setting("tabella/documento/infostr3", "l=Commessa|m=1|t=0");
    // The configuration is read again after the setting is written and before the dialog is built,
    // since the fields are prepared from what it holds.
    config->Initialize(&db());
    auto& d = nuovo(kDocFattura);
    d.Set_CLI_FAT_ID(kCliente);
    auto& dlg = apri(d);
    ASSERT_GE(riga("A22", "1"), 0);
    CChildDocumentoAdditionalInfo* info = dlg.GetChildInfoAggiuntive();
    EXPECT_EQ(info->m_labelInfo[2]->text(), "Commessa");
    // Only the fields the configuration names are shown.
    for (int i = 0; i < 6; ++i) {
        // isHidden is used because it tells whether the field was hidden itself. isVisible would
        // also be false for a shown field on a page that is not the active one.
        EXPECT_EQ(info->m_labelInfo[i]->isHidden(), i != 2) << i;
        EXPECT_EQ(info->m_editInfo[i]->isHidden(), i != 2) << i;
    }
    // Starting from the body page shows that the refusal is what brings the footer forward.
    dlg.m_tabCtrl->ActivatePage(CDlgDocumento::kPaginaCorpo);
    EXPECT_FALSE(ok());
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl valore per il campo Commessa non è corretto.");
    EXPECT_EQ(dlg.GetPaginaAttiva(), "Fondo");
    info->m_editInfo[2]->setText("C-12");
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT INFO3 FROM DOCUMENTO"), QStringList({"C-12"}));
    // The configuration belongs to the whole program, not to this case. It is read again after the
    // setting is removed, otherwise later cases would still find the mandatory field.
    unset("tabella/documento/infostr3");
    config->Initialize(&db());
}

// What of a control its window shows across: its rectangle cut by every parent's, in the
// window's coordinates.
static QRect shownAcross(QWidget* control) {
    // Starts from the control's full rectangle and cuts it by each parent up to the window. A
    // control 200 wide that begins 150 before the right edge of its page comes back 150 wide, and
    // one wholly outside comes back empty.
    QRect shown(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        shown &= QRect(p->mapTo(control->window(), QPoint(0, 0)), p->size());
    return shown & control->window()->rect();
}

// On a 1024x768 screen the document window (a purchase, an invoice, a restaurant order) opens
// maximised with every page's controls in sight across it: the partner's and the causal's
// "...", the line commands, the total and the footer's totals; nothing scrolls sideways.
TEST_F(DocumentDialog, TheDocumentWindowFitsA1024x768Screen) {
    // When OnScreen answers false there is nothing to measure in this run, so the case ends
    // without checks.
    if (!OnScreen(QSize(1024, 768)))
        return;
    // The article catalogue's page beside the cart, as the program has it; the names a shop
    // gives its company, site, agent, causals, VAT codes and article classes, long ones.
    CCataloghiArticoli::Registra();
    // The updates have no WHERE, so whichever company, site, agent, causal or rate a page shows
    // has a long name. A layout that grows with its texts would then exceed the width.
    sql("UPDATE SOCIETA SET NOME = 'ALIMENTARI FRATELLI ROSSI E FIGLI', RAGIONESOCIALE = "
        "'ALIMENTARI FRATELLI ROSSI E FIGLI S.R.L.'");
    sql("UPDATE SEDE_SOCIETA SET VIA = 'VIA GIUSEPPE GARIBALDI 123 - 67100 L''AQUILA'");
    sql("UPDATE COLLABORATORE SET COGNOME = 'DELLA PORTA BIANCHI', NOME = 'GIAN MARIA'");
    sql("UPDATE CAUSALE SET DESCRIZIONE = 'CARICO DA FORNITORE CON DOCUMENTO DI TRASPORTO'");
    sql("UPDATE IVA SET DESCRIZIONE = 'ESENTE ARTICOLO 10 DEL DECRETO DEL PRESIDENTE DELLA REPUBBLICA'");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BEV', 'BEVANDE ANALCOLICHE, SUCCHI DI FRUTTA E ACQUE')");
    // The area left by the desktop's own bars, and not the whole screen, is what the window must
    // fit in.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Measures an open window page by page. An assertion that fails in here leaves this function
    // only, and the caller goes on with the next window.
    const auto misura = [&](CDlgDocumentoBase& dlg, CDorvoTabCtrl* tabs) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, kHangLimitMs));
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(dlg.frameGeometry())) << dlg.frameGeometry().width();
        for (int page = 0; page < tabs->GetItemCount(); ++page) {
            // A page gets its final size when it is shown, so events are processed after each
            // change of page and before anything is measured.
            tabs->ActivatePage(page);
            QApplication::processEvents();
            QString titolo;
            tabs->GetPageTitle(page, titolo);
            SCOPED_TRACE(titolo.toStdString());
            for (QScrollArea* scroll : dlg.findChildren<QScrollArea*>()) {
                if (scroll->isVisible()) {
                    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
                        << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
                }
            }
            int controlli = 0;
            for (QWidget* w : dlg.findChildren<QWidget*>()) {
                // Hidden controls are passed over, which includes those of the other pages: each
                // is measured when its own page is active.
                if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                         qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w)))
                    continue;
                // The parts inside a combo box or a list are skipped, whether they are children of
                // the view or of its viewport. A list may scroll its own cells without the page
                // being too wide.
                if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                    (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())))
                    continue;
                ++controlli;
                const QRect shown = shownAcross(w);
                QString testo;
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    testo = b->text();
                else if (auto* l = qobject_cast<QLabel*>(w))
                    testo = l->text();
                // Only the width is compared: a page may scroll up and down, but a control must
                // not be cut at its sides.
                EXPECT_EQ(shown.width(), w->width())
                    << w->metaObject()->className() << " \"" << testo.toStdString() << "\" shown " << shown.width()
                    << " of " << w->width();
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
                    // A button can be fully in sight and still cut its own text. The text is
                    // measured without the '&' that marks the shortcut key, with 8 pixels left for
                    // the borders.
                    EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 8, b->width())
                        << b->text().toStdString();
                }
            }
            // Guards against a page where the filters above have skipped everything, which would
            // otherwise pass without a single check.
            EXPECT_GT(controlli, 0);
        }
    };
    struct Caso {
        const char* nome;
        long causale;
        int modulo;
    };
    // A purchase on the warehouse cart, an invoice on the invoicing cart.
    for (const Caso& c : {Caso{"acquisto", kDocFornitura, 4}, Caso{"fattura", kDocFattura, kDocModulo}}) {
        SCOPED_TRACE(c.nome);
        auto& d = nuovo(c.causale);
        // Built here and not through apri, which fixes the module to the invoicing cart, whereas
        // the purchase uses module 4.
        m_dialog = std::make_unique<CDlgDocumento>(nullptr, &db(), d);
        m_dialog->SetIdModulo(c.modulo);
        m_dialog->SetOperation(eOperationInsert);
        m_dialog->show();
        EXPECT_TRUE(m_dialog->isMaximized());
        misura(*m_dialog, m_dialog->m_tabCtrl);
        // The window is closed before the next turn, so just one document window is on the screen
        // while it is measured.
        m_dialog.reset();
    }
    SCOPED_TRACE("comanda");
    auto& d = nuovo(kDocSemplice);
    // Declared after the document is made and destroyed at the end of the case, while m_doc is
    // still alive in the fixture.
    CDlgDocumentoComanda comanda(nullptr, &db(), d);
    comanda.SetIdModulo(kDocModulo);
    comanda.SetOperation(eOperationInsert);
    comanda.show();
    misura(comanda, comanda.m_tabCtrl);
}
