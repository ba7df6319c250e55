/*
 * Prepares the data and the windows that the catalogue tests share. SetUp registers the carts and
 * the catalogue panes and fills the lookup tables; a test then adds its articles with item(),
 * opens a pane with open() and, where adding is tested, builds a cart with cart(). Articles come
 * before the pane, because a pane may search as soon as it is created. The pane is a raw pointer
 * that TearDown deletes, while the cart and its document sit in unique pointers.
 */
#pragma once
// The fixture of the catalogue tests: a private database with departments, categories,
// families and groups, articles made for the cases, the panes opened on a host window, and
// the agent cart of a real document where the panes add articles.
#include "DocumentProcessFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "data/core/CDomainAzienda.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/articles/CCataloghiArticoli.h"
#include "warehouse/articles/CCatalogoFinestre.h"
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CChildListaArticoliThumb2.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QListWidget>
#include <QTest>

namespace catalogue_test {

using namespace document_process_test;

class Catalogue : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CCarrelliDocumento::Registra();
        CCataloghiArticoli::Registra();
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R1', 'Alimentari')");
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R2', 'Bevande')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO) VALUES ('C1', 'Pasta', 'R1')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO) VALUES ('C2', 'Vini', 'R2')");
        // C3 belongs to no department, so a test can tell such a category from those of R1 and R2.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C3', 'Varie')");
        sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Lunga', 'C1')");
        sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G1', 'Spaghetti', 'F1')");
    }
    void TearDown() override {
        // The pane goes before the cart, because tests hand it a pointer to that cart. Deleting
        // null is harmless when a test has closed its pane already.
        delete m_pane;
        m_pane = nullptr;
        m_cart.reset();
        CCataloghiArticoli::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        // An empty handler replaces the one a test registered, whose lambda refers to local
        // variables of that test.
        CCatalogoFinestre::RegisterSalvaOrdine({});
        DocumentProcessFixture::TearDown();
    }
    // An article: code, description, type, department, category, family, group, EAN, price,
    // cost, published.
    void item(const char* id, const char* descr, long type = 1, const char* dept = nullptr,
              const char* cat = nullptr, const char* fam = nullptr, const char* grp = nullptr,
              const char* ean = nullptr, const char* price = "10", const char* cost = "7", long pub = 1) {
        // A null pointer becomes a null QVariant, so the column is stored as NULL and not as an
        // empty text.
        const auto t = [](const char* s) {
            return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType::fromType<QString>());
        };
        // The price is bound twice, to PREZZO_PZ_EURO and PREZZO_PZ_EURO_IVATO, so the two are
        // equal until a test updates one.
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, ID_TIPO_ARTICOLO, ID_REPARTO, ID_CATEGORIA, "
            "ID_FAMIGLIA, ID_GRUPPO, CODICE_EAN, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, F_PUBBLICA, "
            "PREZZO_PZ_EURO_IVATO, PEZZI_X_CONFEZIONE) VALUES (?, ?, '22', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "'1')",
            {t(id), t(descr), qlonglong(type), t(dept), t(cat), t(fam), t(grp), t(ean), t(price), t(cost),
             qlonglong(pub), t(price)});
    }
    template <class T> T& open(int module = 5, bool ownOrder = false) {
        auto* pane = new T(&m_host, &db(), module);
        // Set before Create, which needs it to build the pane with its own cart.
        if (ownOrder)
            pane->SetOpzione(IChildListaArticoli::eOrdineProprio, true);
        m_pane = pane;
        EXPECT_TRUE(pane->Create(&m_host));
        m_host.resize(1200, 800);
        m_host.show();
        return *pane;
    }
    // A document of the agent's order causal with its agent cart, for the pane.
    CChildDlgCarrello& cart() {
        // The causal must be in the database before a document is made from it.
        causal(15, "F_ORDINE_DA_CLIENTE", "1");
        m_doc = document(15);
        m_cart.reset(CProcessMagazzino::GetChildCarrello(&m_host, &db(), m_doc.get(), 5));
        m_cart->SetIdSocieta(1);
        m_cart->SetSaveListState(false);
        m_cart->SetOperation(eOperationModify);
        m_cart->Create(&m_host);
        m_cart->Load();
        return *m_cart;
    }
    static QStringList codes(CDorvoListCtrl& list) { return column(list, 0); }
    static QStringList codes(CChildListaArticoliThumb2& p) {
        QStringList out;
        for (int i = 0; i < p.GetList()->GetItemCount(); ++i)
            out << p.GetList()->GetItemText(i, CChildListaArticoliThumb2::COL_CODICE);
        return out;
    }

    // Owned. A test that deletes its pane early sets this back to null, or TearDown would delete
    // it twice.
    IChildListaArticoli* m_pane = nullptr;
    std::unique_ptr<CDomainDocumentoMagazzino> m_doc;
    // Declared after m_doc and so destroyed before it, as the cart works on that document through
    // a raw pointer.
    std::unique_ptr<CChildDlgCarrello> m_cart;
};

} // namespace catalogue_test
