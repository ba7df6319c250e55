// The plug-in entries of the warehouse windows, called by the application administrator's
// walks over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/CDlgListaTaglie.h"
#include "warehouse/tables/CDlgListaVariantiArticolo.h"
#include "warehouse/pricing/CDlgGestioneCondizioniVendita.h"
#include "warehouse/pricing/CDlgListaPromozioni.h"
#include "warehouse/tables/CDlgListaReparto.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/articles/CProcessGeneraCodiciEAN.h"
#include "warehouse/articles/CDlgListaArticoli2.h"
#include "warehouse/articles/CDlgListaArticoliModa2.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildListaDocumenti.h"
#include "warehouse/documents/CChildListaOrdini.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "warehouse/articles/CCataloghiArticoli.h"
#include "warehouse/articles/CDlgListaArticoliModa.h"
#include "warehouse/articles/ListeArticoli.h"
#include "warehouse/articles/ListeEtichette.h"
#include "warehouse/documents/CActionModificaDocumento.h"
#include "warehouse/documents/CChiusuraAreaMagazzino.h"
#include "warehouse/documents/CDlgRigenerazioneGiacenze.h"
#include "warehouse/documents/CDlgCarrello2.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"
#include "warehouse/documents/CActionVisualizzaDocumento.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/reports/CDlgParserEsportazioneArticolo.h"
#include "warehouse/reports/CDlgParserListaDocumenti.h"
#include "warehouse/reports/ParametriStampa.h"
#include "warehouse/containers/ContainerWindows.h"
#include "warehouse/causals/CDlgListaProgressivo.h"
#include "warehouse/counter/CChildDeskAgente.h"
#include "warehouse/counter/CDlgListaEmissioneBuoni.h"
#include "warehouse/counter/CProcessEmettiBuono.h"
#include "warehouse/counter/CDlgVenditaMisuratore.h"
#include "warehouse/counter/CDlgVenditaRepartoMisuratore.h"
#include "warehouse/tables/CDlgListaAspettoBeni.h"
#include "warehouse/tables/CDlgListaCartaCredito.h"
#include "warehouse/tables/CDlgListaCausaleTrasporto.h"
#include "warehouse/tables/CDlgListaColori.h"
#include "warehouse/tables/CDlgListaImballi.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaMezzoTrasporto.h"
#include "warehouse/tables/CDlgListaPortoMerci.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "warehouse/tables/CDlgListaTessuti.h"
#include "warehouse/tables/CDlgListaTrasporto.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"
#include "warehouse/tables/CDlgListaVettore.h"
#include "warehouse/counter/PagineBanco.h"
#include "warehouse/payments/schedules/CDlgListaScadenzari.h"
#include "warehouse/payments/bills/Effetti.h"
#include "warehouse/payments/schedules/Scadenzari.h"

namespace {

// The table lists of the main program's list requests, by operation.
template <class TDialog> CDorvoShellRegistry::ListCreator listCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new TDialog(call.parent, call.database);
    };
}

// The causal and counter lists take the request's module.
CDorvoShellRegistry::ListCreator causaleCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* list = new CDlgListaCausale(call.parent, call.database);
        list->SetIdModulo(call.moduleCode);
        return list;
    };
}

CDorvoShellRegistry::ListCreator progressivoCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* list = new CDlgListaProgressivo(call.parent, call.database);
        list->SetIdModulo(call.moduleCode);
        return list;
    };
}

struct SListEntry {
    int operation;
    CDorvoShellRegistry::ListCreator (*creator)();
};

const SListEntry kLists[] = {
    {99, &listCreator<CDlgListaIva>},
    {60, &listCreator<CDlgListaAspettoBeni>},
    {67, &listCreator<CDlgListaCartaCredito>},
    {75, &listCreator<CDlgListaCausaleTrasporto>},
    {97, &listCreator<CDlgListaImballi>},
    {104, &listCreator<CDlgListaMezzoTrasporto>},
    {110, &listCreator<CDlgListaPortoMerci>},
    {130, &listCreator<CDlgListaStatoOrdine>},
    {140, &listCreator<CDlgListaTrasporto>},
    {142, &listCreator<CDlgListaUnitaMisura>},
    {144, &listCreator<CDlgListaVettore>},
    {82, &listCreator<CDlgListaColori>},
    {125, &listCreator<CDlgListaStagioni>},
    {133, &listCreator<CDlgListaTessuti>},
    {83, &listCreator<CDlgGestioneCondizioniVendita>},
    {119, &listCreator<CDlgListaScaleTaglie>},
    {132, &listCreator<CDlgListaTaglie>},
    {100, &listCreator<CDlgListaLinee>},
    {143, &listCreator<CDlgListaVariantiArticolo>},
    {70, &causaleCreator},
    {111, &progressivoCreator},
    {112, &listCreator<CDlgListaPromozioni>},
    {117, &listCreator<CDlgListaReparto>},
    {120, &listCreator<CDlgListaScadenzari>},
    {68, &listCreator<CDlgListaCategorie>},
    {92, &listCreator<CDlgListaFamiglia>},
    {96, &listCreator<CDlgListaGruppo>},
    {105, &listCreator<CDlgListaArticoli2>},
    {106, &listCreator<CDlgListaArticoliModa2>},
    {88, &listCreator<CDlgListaEmissioneBuoni>},
};

// The actions the other windows open by name: "listaiva" (the VAT codes, opened as a
// picker), the promotions and the departments (the workstation list and the article windows
// open them), then any window opens a document by its id for editing or viewing; the sales
// a cash register's control panel read back.
struct SActionEntry {
    const char* module;
    const char* action;
    const CRuntimeClass* runtimeClass;
};

const SActionEntry kActions[] = {
    {"magazzino", "listaiva", RUNTIME_CLASS(CDlgListaIva)},
    {"magazzino", "listaarticoli", RUNTIME_CLASS(CDlgListaArticoli)},
    {"magazzinomoda", "listaarticoli", RUNTIME_CLASS(CDlgListaArticoliModa)},
    {"magazzino", "listapromozioni", RUNTIME_CLASS(CDlgListaPromozioni)},
    {"magazzino", "listareparti", RUNTIME_CLASS(CDlgListaReparto)},
    {"magazzino", "listacategorie", RUNTIME_CLASS(CDlgListaCategorie)},
    {"magazzino", "listafamiglie", RUNTIME_CLASS(CDlgListaFamiglia)},
    {"magazzino", "listagruppi", RUNTIME_CLASS(CDlgListaGruppo)},
    {"magazzino", "modificarapidaarticoli", RUNTIME_CLASS(CDlgListaArticoli2)},
    {"magazzinomoda", "modificarapidaarticoli", RUNTIME_CLASS(CDlgListaArticoliModa2)},
    {"magazzino", "modificadocumento", RUNTIME_CLASS(CActionModificaDocumento)},
    {"magazzino", "visualizzadocumento", RUNTIME_CLASS(CActionVisualizzaDocumento)},
    {"magazzino", "listadocumento", RUNTIME_CLASS(CDlgListaDocumento)},
    {"magazzino", "childlistadocumenti", RUNTIME_CLASS(CChildListaDocumenti)},
    {"magazzino", "childlistaordini", RUNTIME_CLASS(CChildListaOrdini)},
    {"magazzino", "venditamisuratore", RUNTIME_CLASS(CDlgVenditaMisuratore)},
    {"magazzino", "venditarepartomisuratore", RUNTIME_CLASS(CDlgVenditaRepartoMisuratore)},
    // The document lists' report parameters, for the print action (PARSER an action string).
    {"magazzino", "parserlistadocumenti", RUNTIME_CLASS(CDlgParserListaDocumenti)},
    // The article export's categories.
    {"magazzino", "parserexparticoli", RUNTIME_CLASS(CDlgParserEsportazioneArticolo)},
    // The agent's order screen: no window of the program opens it.
    {"magazzino", "deskagente", RUNTIME_CLASS(CChildDeskAgente)},
};

} // namespace

extern "C" void DorvoPluginInitDLL() {
    for (const SListEntry& entry : kLists)
        CDorvoShellRegistry::RegisterList(entry.operation, entry.creator());
    // The actions, in their fixed order (each window adds its row where it belongs).
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    for (const SActionEntry& entry : kActions)
        module->RegisterAction(QString::fromLatin1(entry.module), QString::fromLatin1(entry.action), entry.runtimeClass);
    // The EAN generation of the main program's maintenance request (the question before and
    // the outcome after are the program's).
    CDorvoShellRegistry::RegisterRequest(3, 11, [](const CDorvoShellCall& call) -> long {
        CProcessGeneraCodiciEAN process(call.parent, call.database);
        process.SetModulo(call.moduleCode);
        return process.Run() ? 1 : 0;
    });
    // The warehouse's and the containers' parts of the year-end close.
    CChiusuraAreaMagazzino::Registra();
    // The document line carts of the warehouse factory.
    CCarrelliDocumento::Registra();
    // The payment and transport panes of the document dialog.
    CPannelliDocumento::Registra();
    CProcessGestisciDocumento::Registra();
    // The new-schedule requests (11/47-49) and the schedule modify of the document processes.
    Scadenzari::Registra();
    // The stock regeneration of the warehouse trees (3/12).
    CDlgRigenerazioneGiacenze::Registra();
    // The document list: the associated documents' chooser, the counter sale's list (14/86).
    CDlgListaDocumento::Registra();
    // The catalogue cart of the document carts.
    CDlgCarrello2::Registra();
    // The line editors the carts open.
    CEditoriVoceDocumento::Registra();
    // The catalogue panes of the warehouse factory.
    CCataloghiArticoli::Registra();
    // The article lists.
    ListeArticoli::Registra();
    // The returnable containers' lists.
    ContainerWindows::Registra();
    // The label print queues.
    ListeEtichette::Registra();
    // The counter screens of the "Banco" tab.
    PagineBanco::Registra();
    // The report-parameter dialogs by parser name.
    ParametriStampa::Registra();
    // The vouchers a counter sale earns.
    CProcessEmettiBuono::Registra();
    // The payments: their list (14/87), the new-payment and new-cash-entry requests (11/39-40,
    // 11/42-43), the instalment dialog's payments, a document schedule's closing payment and
    // the counter sale's cash-journal entries.
    Effetti::Registra();
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

extern "C" void DorvoPluginTerminateDLL() {
    for (const SListEntry& entry : kLists)
        CDorvoShellRegistry::RegisterList(entry.operation, {});
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    for (const SActionEntry& entry : kActions)
        module->WithdrawAction(QString::fromLatin1(entry.module), QString::fromLatin1(entry.action));
    CDorvoShellRegistry::RegisterRequest(3, 11, {});
    CDorvoChiusuraAreaRegistry::Register(IDorvoChiusuraArea::eMagazzino, {});
    CDorvoChiusuraAreaRegistry::Register(IDorvoChiusuraArea::eVuoti, {});
    CProcessEmettiBuono::Rimuovi();
    Effetti::Rimuovi();
    CCarrelliDocumento::Rimuovi();
    CPannelliDocumento::Rimuovi();
    Scadenzari::Rimuovi();
    CProcessGestisciDocumento::Rimuovi();
    CDlgListaDocumento::Rimuovi();
    CDlgCarrello2::Rimuovi();
    CEditoriVoceDocumento::Rimuovi();
    CCataloghiArticoli::Rimuovi();
    ListeArticoli::Rimuovi();
    ContainerWindows::Rimuovi();
    ListeEtichette::Rimuovi();
    PagineBanco::Rimuovi();
    ParametriStampa::Rimuovi();
}
