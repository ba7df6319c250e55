// The module-code factory: which document, cart, catalogue pane and article list each module
// code gets, with and without the fashion modules running; the plug-in entry's actions.
#include "DocumentProcessFixture.h"
#include "LoadedPlugin.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/CObject.h"
#include "warehouse/documents/CDlgProgress.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QProgressBar>

namespace document_factory_test {

using namespace document_process_test;
using F = CProcessMagazzino;

// Creators are registered through static calls on the factory, so they outlive the test that
// installed them. This fixture adds the cleanup for that and a log the creators write to.
class DocumentFactory : public DocumentProcessFixture {
protected:
    // The creators registered in the pane test capture this. Leaving one behind would let a later
    // test call into a destroyed fixture, and would break the checks that an unregistered variant
    // yields null. Registering empty functions puts each slot back to that state.
    void TearDown() override {
        // Walks the enum by value, so a cart variant added outside these two bounds would not be
        // reset.
        for (int v = F::eCarrelloMagazzino; v <= F::eCarrelloFatturazione; ++v)
            F::RegisterChildCarrello(F::EVarianteCarrello(v), {}, {});
        for (int v = F::eChildLista; v <= F::eChildListaComanda; ++v)
            F::RegisterChildListaArticoli(F::EVarianteChildLista(v), {}, {});
        F::RegisterListaArticoli(F::eListaArticoli, {}, {});
        F::RegisterListaArticoli(F::eListaArticoliModa, {}, {});
        // The base teardown comes last, so the registry is emptied while the rest of the fixture
        // is still standing.
        DocumentProcessFixture::TearDown();
    }
    // One entry per creator call, in call order.
    QStringList m_made;
};

// The active list counts only when the code is -1: {-1, {4, 19}} is moda because 19 is running,
// while {20, {19}} and {99, {19, 21}} are not. The cart is chosen from the code alone, so -1 gives
// eCarrelloFatturazione even when IsModa is true.
TEST_F(DocumentFactory, TheModuleCodeChoosesDocumentAndCart) {
    const struct {
        int code;
        QList<int> active;
        bool moda;
        F::EVarianteCarrello cart;
    } cases[] = {
        {4, {}, false, F::eCarrelloMagazzino},         {5, {}, false, F::eCarrelloAgente},
        {6, {}, false, F::eCarrelloFatturazione},      {19, {}, true, F::eCarrelloModa},
        {20, {19}, false, F::eCarrelloMagazzino},      {21, {}, true, F::eCarrelloModa},
        {25, {}, false, F::eCarrelloMagazzino},        {27, {}, false, F::eCarrelloMagaFrutta},
        {29, {}, false, F::eCarrelloFatturazione},     {99, {19, 21}, false, F::eCarrelloFatturazione},
        {-1, {4, 6}, false, F::eCarrelloFatturazione}, {-1, {4, 19}, true, F::eCarrelloFatturazione},
        {-1, {21}, true, F::eCarrelloFatturazione},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(F::IsModa(c.code, c.active), c.moda);
        EXPECT_EQ(F::VarianteCarrello(c.code), c.cart);
    }
    // The document object itself, for codes that need no module configuration.
    for (int code : {4, 19, 21, 99}) {
        CDomainDocumento* d = F::GetDocumento(&db(), code);
        const bool moda = dynamic_cast<CDomainDocumentoModa*>(d) != nullptr;
        EXPECT_EQ(moda, code == 19 || code == 21) << code;
        // Together with the check above, this demands exactly one of the two types. A null
        // document fails too, since both casts would then give null.
        EXPECT_EQ(dynamic_cast<CDomainDocumentoMagazzino*>(d) != nullptr, !moda) << code;
        F::ReleaseDocumento(d);
        EXPECT_EQ(d, nullptr);
    }
    // A named variable is needed because ReleaseDocumento sets its argument to null; releasing an
    // already null document must leave it null.
    CDomainDocumento* none = nullptr;
    F::ReleaseDocumento(none);
    EXPECT_EQ(none, nullptr);
}

// The null checks have to run before any registration below. Afterwards each creator logs its
// variant and arguments and returns null, so the log, not the return value, shows which one was
// picked.
TEST_F(DocumentFactory, PanesAreBuiltByTheRegisteredCreatorOfTheirVariant) {
    // Nothing registered: null, for the caller to say the function is not there yet.
    EXPECT_EQ(F::GetChildCarrello(&m_host, &db(), nullptr, 4), nullptr);
    EXPECT_EQ(F::GetChildListaArticoli(&m_host, &db(), 4, eTipoCarrelloLista), nullptr);
    EXPECT_EQ(F::GetListaArticoli(&m_host, &db(), 4), nullptr);

    for (int v = F::eCarrelloMagazzino; v <= F::eCarrelloFatturazione; ++v)
        F::RegisterChildCarrello(F::EVarianteCarrello(v),
                                 [this, v](QWidget*, CDatabase*, CDomainDocumento*, int code) {
                                     m_made << QStringLiteral("carrello %1 modulo %2").arg(v).arg(code);
                                     return nullptr;
                                 },
                                 {});
    for (int v = F::eChildLista; v <= F::eChildListaComanda; ++v)
        F::RegisterChildListaArticoli(
            F::EVarianteChildLista(v),
            [this, v](QWidget*, CDatabase*, int code, F::EFoto foto) {
                m_made << QStringLiteral("catalogo %1 codice %2 foto %3").arg(v).arg(code).arg(foto);
                return nullptr;
            },
            {});
    for (auto v : {F::eListaArticoli, F::eListaArticoliModa})
        F::RegisterListaArticoli(v,
                                 [this, v](QWidget*, CDatabase*, int code) {
                                     m_made << QStringLiteral("lista %1 codice %2").arg(v).arg(code);
                                     return nullptr;
                                 },
                                 {});

    F::GetChildCarrello(&m_host, &db(), nullptr, 30);
    F::GetChildCarrello(&m_host, &db(), nullptr, 21);
    // Kind -1 is the configured one: 3 the paged thumbnails, 7 (no such kind) the list.
    setting("default/documento/carrello", "3");
    F::GetChildListaArticoli(&m_host, &db(), 8, eTipoCarrelloDefault);
    setting("default/documento/carrello", "7");
    // The same call as before now reaches variant 0 instead of 2, so the setting must be read on
    // each call and not remembered from the first.
    F::GetChildListaArticoli(&m_host, &db(), 8, eTipoCarrelloDefault);
    // Explicit kinds ignore the setting, still 7 here: they reach variants 3 and 1.
    F::GetChildListaArticoli(&m_host, &db(), 8, eTipoCarrelloComanda);
    F::GetChildListaArticoli(&m_host, &db(), 8, eTipoCarrelloThumb);
    F::GetListaArticoli(&m_host, &db(), 19);
    F::GetListaArticoli(&m_host, &db(), 6);
    EXPECT_EQ(m_made,
              QStringList({"carrello 1 modulo 30", "carrello 2 modulo 21", "catalogo 2 codice 8 foto -1",
                           "catalogo 0 codice 8 foto 1", "catalogo 3 codice 8 foto 0",
                           "catalogo 1 codice 8 foto -1", "lista 1 codice 19", "lista 0 codice 6"}));
}

TEST_F(DocumentFactory, TheEntryRegistersTheSameActionsAgain) {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const char* actions[] = {"listaiva", "listaarticoli", "modificadocumento", "visualizzadocumento"};
    const auto pairs = [&] {
        QStringList out;
        for (const char* a : actions) {
            const CRuntimeClass* c =
                module->GetAction(CDorvoActionString(QStringLiteral("?module=magazzino&action=%1").arg(a)));
            // An action that is not found yields an entry such as "listaiva=", so the comparison
            // fails with a readable list instead of dereferencing null.
            out << QStringLiteral("%1=%2").arg(a, c ? QString::fromLatin1(c->m_lpszClassName) : QString());
        }
        return out;
    };
    CLoadedPlugin plugin;
    const QStringList first = pairs();
    EXPECT_EQ(first, QStringList({"listaiva=CDlgListaIva", "listaarticoli=CDlgListaArticoli",
                                  "modificadocumento=CActionModificaDocumento",
                                  "visualizzadocumento=CActionVisualizzaDocumento"}));
    // Running the entry again must leave each action resolving to the same class name.
    DorvoPluginInitDLL();
    EXPECT_EQ(pairs(), first);
}

TEST_F(DocumentFactory, TheProgressDialogRunsItsBarOnce) {
    CDlgProgress dialog(&m_host);
    EXPECT_EQ(dialog.windowTitle(), "Progress Bar");
    dialog.SetMin(2);
    dialog.SetMax(9);
    dialog.SetIncrement(4);
    dialog.show();
    EXPECT_EQ(dialog.GetProgressBar()->minimum(), 2);
    // Steps of 4 from 2 give 6 and then 10, beyond the maximum. QProgressBar ignores values out of
    // range, so ending on 9 needs the last step held to the maximum. The test runs no event loop
    // of its own, so the bar must be full by the time show() returns.
    EXPECT_EQ(dialog.GetProgressBar()->value(), 9);
    dialog.close();
}

} // namespace document_factory_test
