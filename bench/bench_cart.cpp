// The document line cart against the document's own line collection, in one run on a database
// made from the shipped schema, with equal lines merged ("default/documento/raggruppavoci" 1):
//   add_merge_vs_domain   1,000 lines over 500 articles (each twice, equal prices) added to the
//                         shown cart one by one with merging, then the document written from
//                         the rows with its totals, vs CDomainDettaglioDocumento::Add(line,
//                         true) of the same lines and the six totals
//   load_vs_domain        the 1,000-line document shown in the cart with its totals vs its
//                         lines copied into a new collection and the six totals
//   add_merge_warehouse_vs_domain, load_warehouse_vs_domain   the same with the warehouse
//                         cart (31 columns)
// Interleaved, best of five; prints "name: value" lines, the ratios last. The cart is a small
// variant of the bench's own (four columns), like the tests'.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDlgCarrelloMagazzino.h"
#include "warehouse/tests/TestCart.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr const char* kName = "bench_cart";
constexpr int kLines = 1000;
constexpr int kArticles = 500;
constexpr int kRounds = 5;

using CCarrelloBench = test_cart::CCarrelloSoloDocumento;

Decimal totali(const CDomainDettaglioDocumento& righe) {
    const Decimal zero(0);
    Decimal somma = righe.Get_TOTALE_IMPORTO(false);
    somma += righe.Get_TOTALE_SCONTO(zero, false);
    somma += righe.Get_TOTALE_OMAGGIO(false);
    somma += righe.Get_TOTALE_IMPONIBILE(zero);
    somma += righe.Get_TOTALE_IVA(zero);
    somma += righe.Get_TOTALE(zero);
    return somma;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    bench::WarehouseRows(kName, db);
    bench::Exec(
        kName, db,
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/raggruppavoci', "
        "'1') MATCHING (CHIAVE)");
    bench::Exec(kName, db,
                "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (901, 'Vendita', 'FA')");
    CConfigReader::SetApplicationDatabase(&db);
    CLoggedUser user;
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);

    // Each article twice at the same price.
    std::vector<CDomainVoceDocumentoMagazzino> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const int article = i % kArticles;
        CDomainVoceDocumentoMagazzino v(&db);
        v.Set_ID_ARTICOLO(QStringLiteral("ART%1").arg(article, 5, 10, QLatin1Char('0')));
        v.Set_DESCRIZIONE(QStringLiteral("Articolo numero %1").arg(article));
        v.Set_QUANTITA(Decimal(1 + article % 7));
        v.Set_ID_IVA(QStringLiteral("22"));
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_PREZZO_PZ(Decimal(QStringLiteral("12.50"), LOCALE_INVARIANT), true);
        v.Set_SCONTO1(Decimal(10));
        lines.push_back(v);
    }

    QWidget host;
    host.resize(900, 600);
    CDomainDocumentoMagazzino documento(&db);
    if (!documento.SetCausale(901))
        bench::Fail(kName, "causal not loaded");
    CCarrelloBench cart(&host, &db, &documento);
    cart.SetIdSocieta(1);
    cart.Create(&host);
    cart.resize(900, 600);
    host.show();
    cart.show();

    // The document of 1,000 lines the load side shows.
    CDomainDocumentoMagazzino pieno(&db);
    pieno.SetCausale(901);
    for (const auto& v : lines)
        pieno.Ref_DETTAGLIO()->Add(&v, false);
    CCarrelloBench loadCart(&host, &db, &pieno);
    loadCart.Create(&host);
    loadCart.show();

    // The warehouse cart, on documents of its own.
    CDomainDocumentoMagazzino documentoMag(&db);
    documentoMag.SetCausale(901);
    std::unique_ptr<CChildDlgCarrello> cartMag(CChildDlgCarrelloMagazzino::New(&host, &db, &documentoMag));
    cartMag->SetIdSocieta(1);
    cartMag->SetSaveListState(false);
    cartMag->Create(&host);
    cartMag->show();
    std::unique_ptr<CChildDlgCarrello> loadMag(CChildDlgCarrelloMagazzino::New(&host, &db, &pieno));
    loadMag->SetSaveListState(false);
    loadMag->Create(&host);
    loadMag->show();

    double add = 1e9, addDomain = 1e9, load = 1e9, loadDomain = 1e9, addMag = 1e9, loadMagazzino = 1e9;
    Decimal checkCart, checkDomain;
    for (int round = 0; round < kRounds; ++round) {
        cart.DeleteDettaglio();
        app.processEvents();
        add = std::min(add, bench::Seconds([&] {
                           for (const auto& v : lines)
                               cart.AggiungiRiga(-1, &v, false);
                           cart.FromDialogToDomain();
                       }));
        checkCart = cart.GetTotale();
        if (cart.m_List->GetItemCount() != kArticles)
            bench::Fail(kName, QStringLiteral("the cart kept %1 rows").arg(cart.m_List->GetItemCount()));
        addDomain = std::min(addDomain, bench::Seconds([&] {
                                 CDomainDettaglioDocumentoMagazzino righe(&db);
                                 for (const auto& v : lines)
                                     righe.Add(&v, true);
                                 checkDomain = totali(righe);
                             }));
        cartMag->DeleteDettaglio();
        app.processEvents();
        addMag = std::min(addMag, bench::Seconds([&] {
                              for (const auto& v : lines)
                                  cartMag->AggiungiRiga(-1, &v, false);
                              cartMag->FromDialogToDomain();
                          }));
        if (cartMag->m_List->GetItemCount() != kArticles || cartMag->GetTotale() != checkCart)
            bench::Fail(kName, "the warehouse cart merged differently");
        load = std::min(load, bench::Seconds([&] { loadCart.FromDomainToDialog(); }));
        loadMagazzino = std::min(loadMagazzino, bench::Seconds([&] { loadMag->FromDomainToDialog(); }));
        if (loadMag->m_List->GetItemCount() != kLines)
            bench::Fail(kName, "the loaded warehouse cart lost rows");
        if (loadCart.m_List->GetItemCount() != kLines)
            bench::Fail(kName, "the loaded cart lost rows");
        loadDomain = std::min(loadDomain, bench::Seconds([&] {
                                  CDomainDettaglioDocumentoMagazzino copia(&db);
                                  for (int i = 0; i < pieno.Get_DETTAGLIO()->GetSize(); ++i)
                                      copia.Add(pieno.Get_DETTAGLIO()->GetAt(i), false);
                                  checkDomain = totali(copia);
                              }));
        app.processEvents();
    }
    if (checkCart == Decimal(0))
        bench::Fail(kName, "no totals");

    std::printf("lines: %d\narticles: %d\n", kLines, kArticles);
    std::printf("add_merge_ms: %.1f\nadd_merge_domain_ms: %.1f\n", add * 1000, addDomain * 1000);
    std::printf("load_ms: %.1f\nload_domain_ms: %.1f\n", load * 1000, loadDomain * 1000);
    std::printf("add_merge_vs_domain: %.2f\n", add / addDomain);
    std::printf("load_vs_domain: %.2f\n", load / loadDomain);
    std::printf("add_merge_warehouse_ms: %.1f\nload_warehouse_ms: %.1f\n", addMag * 1000,
                loadMagazzino * 1000);
    std::printf("add_merge_warehouse_vs_domain: %.2f\n", addMag / addDomain);
    std::printf("load_warehouse_vs_domain: %.2f\n", loadMagazzino / loadDomain);
    cartMag.reset();
    loadMag.reset();
    CConfigReader::SetApplicationDatabase(nullptr);
    CLoggedUser::Reset();
    return 0;
}
