// The container movement form: the user's company, the partner pages each causal asks for
// (a partner kept from an earlier causal is not written), the number per causal and year of
// the movement date, refused when taken, the related documents (each once, an emptied list
// clears them), a generated movement's origin, view, and a failed save that leaves nothing.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildClienteSimple.h"
#include "platform/CClock.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"
#include "warehouse/containers/CProcessInserisciMovimentoVuoti.h"
#include "warehouse/containers/ContainerWindows.h"
#include "warehouse/documents/CChildDlgCarrelloVuoti.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace container_movement_form_test {

using F = CDlgDocumentoVuoto;

class ContainerMovementForm : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Alfa', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Beta 1', 2)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (21, 'Via Beta 2', 2)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (7, 'BIANCHI SRL')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'ROSSI SPA')",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_FORNITORE, F_CLIENTE, F_QUANTITA) "
                 "VALUES (1, 'Carico da fornitore', 1, 0, 1)",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_FORNITORE, F_CLIENTE, F_QUANTITA) "
                 "VALUES (2, 'Generica', 0, 0, 0)",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_FORNITORE, F_CLIENTE, F_QUANTITA, "
                 "F_RESO_VALORE) "
                 "VALUES (3, 'Scambio', 1, 1, -1, -1)",
                 "INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA) "
                 "VALUES ('CASSA', 'Cassa', '2.5', '2', '22')",
             })
            sql(s);
        CLoggedUser user;
        user.SetIDSOCIETA(2);
        user.SetNOMESOCIETA("Beta");
        CLoggedUser::SetCurrent(user);
    }
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        CDocumentWindowRegistry::RegisterDocumentChooser({});
        DocumentPanesFixture::TearDown();
    }
    std::unique_ptr<F> form(EDorvoWindowOperation op, long id = -1, long causal = -1) {
        auto f = std::make_unique<F>(nullptr, &db());
        f->SetOperation(op);
        f->SetId(id);
        f->SetIdCausale(causal);
        f->show();
        return f;
    }
    static void causale(F& f, long id) {
        auto* combo = qobject_cast<QComboBox*>(CDialogItem::Find(&f, F::IDC_DOCVUOTO_CAUSALE));
        const int index = combo->findData(qlonglong(id));
        ASSERT_GE(index, 0) << id;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList pages(F& f) {
        QStringList out;
        for (int i = 0; i < f.Pagine()->GetItemCount(); ++i) {
            QString t;
            f.Pagine()->GetPageTitle(i, t);
            out << t;
        }
        return out;
    }
    static QString numero(F& f) {
        return qobject_cast<QLineEdit*>(CDialogItem::Find(&f, F::IDC_DOCVUOTO_NUMERO))->text();
    }
    static void setData(F& f, const QDate& date) {
        qobject_cast<QDateTimeEdit*>(CDialogItem::Find(&f, F::IDC_DOCVUOTO_DATA))->setDate(date);
    }
    void movement(long id, long causal, long year, long number) {
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO_VUOTO (ID, ID_CAUSALE_VUOTO, ANNO, NUMERO, DATA_MOVIMENTO, ID_SOCIETA, "
            "ID_SEDE_SOCIETA, ID_DEPOSITO) VALUES (?, ?, ?, ?, ?, 2, 20, 21)",
            {qlonglong(id), qlonglong(causal), qlonglong(year), qlonglong(number),
             QDateTime(QDate(int(year), 5, 1), QTime(0, 0))});
    }
    void warehouseDocument(long id, long number) {
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, ID_CAUSALE, ID_SOCIETA) "
            "VALUES (?, 2026, ?, '', ?, 101, 2)",
            {qlonglong(id), qlonglong(number), QDateTime(QDate(2026, 2, int(number)), QTime(0, 0))});
    }
    // A chooser answering the ids, recording what it was asked.
    void chooser(QList<long> ids) {
        CDocumentWindowRegistry::RegisterDocumentChooser(
            [this, ids](const CDocumentWindowRegistry::SSceltaDocumenti& call, QList<long>& out) {
                m_chooserCalls << QString("%1/%2/%3")
                                      .arg(call.idSocieta)
                                      .arg(call.idAzienda)
                                      .arg(call.filtroAssociazione);
                out = ids;
                return true;
            });
    }
    QStringList m_chooserCalls;
};

} // namespace container_movement_form_test

using namespace container_movement_form_test;

// The causal decides the pages; a supplier chosen under one causal and kept by its pane is not
// written under a causal without suppliers. The company is the user's, with its sites.
TEST_F(ContainerMovementForm, PagesFollowTheCausalAndOnlyAShownPartnerIsWritten) {
    auto f = form(eOperationInsert, -1, 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(CDialogItem::Find(f.get(), F::IDC_DOCVUOTO_SOCIETA))->text(),
              QString("Beta"));
    EXPECT_EQ(f->GetIdSedeSocieta(), 20);
    EXPECT_EQ(f->GetIdDeposito(), 20);
    EXPECT_EQ(pages(*f), QStringList({"Fornitore"}));
    EXPECT_EQ(f->Carrello()->GetScarico(), 0);
    causale(*f, 2);
    EXPECT_EQ(pages(*f), QStringList());
    EXPECT_EQ(f->Carrello()->GetScarico(), 1);
    causale(*f, 3);
    EXPECT_EQ(pages(*f), QStringList({"Fornitore", "Cliente"}));
    // The return to the supplier makes it a load.
    EXPECT_EQ(f->Carrello()->GetScarico(), 0);

    // Both pages shown: both partners are asked for.
    click(f.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!!\nInserire il fornitore"));
    f->PaginaFornitore()->SetId(7);
    click(f.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!!\nInserire il cliente"));
    f->PaginaCliente()->SetId(8);
    // Back to the generic causal: the panes keep their partners, the movement names none.
    causale(*f, 2);
    click(f.get(), IDOK);
    EXPECT_FALSE(f->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        rows("SELECT ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ID_FORNITORE, ID_CLIENTE, ID_CAUSALE_VUOTO, "
             "NUMERO, ANNO FROM DOCUMENTO_VUOTO"),
        QStringList({"2|20|20|<null>|<null>|2|1|2026"}));
}

// The number proposed is the causal's highest in the movement date's year plus one, again when
// the date changes year; a number another movement holds is refused at save with the next
// free one shown, nothing saved.
TEST_F(ContainerMovementForm, NumberPerCausalAndYearOfTheDate) {
    movement(50, 1, 2026, 4);
    movement(51, 1, 2025, 9);
    movement(52, 2, 2026, 30);
    auto f = form(eOperationInsert, -1, 1);
    EXPECT_EQ(numero(*f), QString("5"));
    setData(*f, QDate(2025, 12, 30));
    EXPECT_EQ(numero(*f), QString("10"));
    setData(*f, QDate(2024, 12, 30));
    EXPECT_EQ(numero(*f), QString("1"));
    setData(*f, QDate(2025, 11, 2));
    causale(*f, 2);
    EXPECT_EQ(numero(*f), QString("1"));

    // Taken meanwhile by another station: refused, the next number shown, the form open.
    causale(*f, 1);
    f->PaginaFornitore()->SetId(7);
    EXPECT_EQ(numero(*f), QString("10"));
    movement(53, 1, 2025, 10);
    click(f.get(), IDOK);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8(
                  "Il numero 10 è già stato dato a un altro movimento di questa causale per l'anno 2025."));
    EXPECT_EQ(numero(*f), QString("11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO"), 4);
    click(f.get(), IDOK);
    EXPECT_FALSE(f->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO, ANNO, ID_FORNITORE FROM DOCUMENTO_VUOTO WHERE ID NOT IN (50, 51, 52, 53)"),
              QStringList({"11|2025|7"}));
}

// Related documents: the chooser is asked with the company, the partner and the filter; a
// document added twice is told once and kept once; modify with an emptied list clears the
// stored references; the lines are written with the header.
TEST_F(ContainerMovementForm, RelatedDocumentsAndLinesAreWrittenWithTheMovement) {
    warehouseDocument(900, 3);
    warehouseDocument(901, 4);
    auto f = form(eOperationInsert, -1, 1);
    f->PaginaFornitore()->SetId(7);
    // Without a registered list the user is told.
    click(f.get(), F::IDC_DOCVUOTO_AGGIUNGI_DOC);
    EXPECT_EQ(m_boxes.LastText(), QString("Funzione non ancora disponibile in questa versione."));
    chooser({900, 901});
    click(f.get(), F::IDC_DOCVUOTO_AGGIUNGI_DOC);
    const int before = m_boxes.Count();
    chooser({901});
    click(f.get(), F::IDC_DOCVUOTO_AGGIUNGI_DOC);
    EXPECT_EQ(m_boxes.Count(), before + 1);
    EXPECT_TRUE(m_boxes.LastText().contains(QString::fromUtf8("è già associato al movimento corrente")))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_chooserCalls, QStringList({"2/7/1", "2/7/1"}));
    EXPECT_EQ(f->Documenti()->GetItemCount(), 2);
    // Documents added together stand in reverse order.
    EXPECT_EQ(f->Documenti()->GetItemText(0, 1), QString("04/02/2026"));
    EXPECT_EQ(f->Documenti()->GetItemText(1, 1), QString("03/02/2026"));
    // One line through the cart's own store.
    f->Carrello()->m_List->InsertItem(0, "CASSA");
    for (int c = 1; c <= 5; ++c)
        f->Carrello()->m_List->SetItemText(0, c,
                                           QStringList({"", "Cassa", "3", "2.00000", "6.00000", "22.00"})[c]);
    click(f.get(), IDOK);
    ASSERT_FALSE(f->isVisible()) << m_boxes.LastText().toStdString();
    const long id = f->GetId();
    EXPECT_EQ(
        rows("SELECT ID_DOCUMENTO_REF FROM DOC_VUOTO_REFERENZIA_DOCS WHERE ID_DOCUMENTO_VUOTO = ? ORDER BY 1",
             {qlonglong(id)}),
        QStringList({"900", "901"}));
    EXPECT_EQ(rows("SELECT ID_VUOTO, QUANTITA FROM VOCI_DOCUMENTO_VUOTO WHERE ID_DOCUMENTO_VUOTO = ?",
                   {qlonglong(id)}),
              QStringList({"CASSA|3"}));

    // Modify: the references and the lines come back; an emptied list clears the references.
    auto m = form(eOperationModify, id);
    EXPECT_EQ(f->GetId(), id);
    EXPECT_EQ(m->Documenti()->GetItemCount(), 2);
    EXPECT_EQ(m->Carrello()->m_List->GetItemCount(), 1);
    EXPECT_EQ(m->PaginaFornitore()->GetId(), 7);
    EXPECT_FALSE(CDialogItem::Find(m.get(), F::IDC_DOCVUOTO_CAUSALE)->isEnabled());
    for (int i = 0; i < 2; ++i) {
        m->Documenti()->UnselectAllItems();
        m->Documenti()->SelectItem(0, true);
        click(m.get(), F::IDC_DOCVUOTO_RIMUOVI_DOC);
    }
    click(m.get(), IDOK);
    ASSERT_FALSE(m->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOC_VUOTO_REFERENZIA_DOCS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO_VUOTO"), 1);
}

// A generated movement shows its document; view changes nothing; a save that fails leaves
// neither header, references nor lines.
TEST_F(ContainerMovementForm, GeneratedViewAndAFailedSave) {
    warehouseDocument(900, 3);
    movement(60, 2, 2026, 1);
    sql("UPDATE DOCUMENTO_VUOTO SET ID_DOC_VUOTO_GENERATO = 900 WHERE ID = 60");
    auto g = form(eOperationModify, 60);
    EXPECT_TRUE(CDialogItem::Find(g.get(), F::IDC_DOCVUOTO_GENERATO_LABEL)->isVisible());
    EXPECT_EQ(qobject_cast<QLineEdit*>(CDialogItem::Find(g.get(), F::IDC_DOCVUOTO_GENERATO))->text(),
              QString("900"));
    g->reject();
    auto v = form(eOperationView, 60);
    EXPECT_EQ(numero(*v), QString("1"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(CDialogItem::Find(v.get(), F::IDC_DOCVUOTO_NUMERO))->isReadOnly());
    EXPECT_FALSE(CDialogItem::Find(v.get(), F::IDC_DOCVUOTO_AGGIUNGI_DOC)->isEnabled());
    EXPECT_FALSE(v->Carrello()->m_btnAggiungi->isEnabled());
    click(v.get(), IDOK);
    EXPECT_FALSE(v->isVisible());

    // A line naming a container deleted meanwhile: nothing of the movement is stored.
    auto f = form(eOperationInsert, -1, 2);
    chooser({900});
    click(f.get(), F::IDC_DOCVUOTO_AGGIUNGI_DOC);
    f->Carrello()->m_List->InsertItem(0, "SPARITO");
    for (int c = 1; c <= 5; ++c)
        f->Carrello()->m_List->SetItemText(
            0, c, QStringList({"", "Sparito", "1", "1.00000", "1.00000", "22.00"})[c]);
    const long movimenti = count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO");
    click(f.get(), IDOK);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO"), movimenti);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOC_VUOTO_REFERENZIA_DOCS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO_VUOTO"), 0);
    EXPECT_EQ(f->GetId(), -1);
    m_boxes.Answer(IDYES);
    f->reject();
}

// Request 17/155 opens a new movement of the causal; OK gives its id.
TEST_F(ContainerMovementForm, TheRequestOpensANewMovementOfTheCausal) {
    ContainerWindows::Registra();
    const auto* request = CDorvoShellRegistry::GetRequest(17, 155);
    ASSERT_TRUE(request && *request);
    whenShown<F>([](F* f) {
        EXPECT_EQ(f->GetIdCausale(), 2);
        click(f, IDOK);
    });
    CDorvoShellCall call;
    call.database = &db();
    call.section = 17;
    call.operation = 155;
    call.info = 2;
    EXPECT_EQ((*request)(call), 1);
    EXPECT_EQ(rows("SELECT ID_CAUSALE_VUOTO, NUMERO FROM DOCUMENTO_VUOTO"), QStringList({"2|1"}));
    ContainerWindows::Rimuovi();
}
