// The plug-in entries of the master-data windows, called by the application administrator's
// walks over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "partners/editor/CProcessInserisciAzienda.h"
#include "partners/editor/CProcessModificaAzienda.h"
#include "partners/views/CRicercaContattiView.h"
#include "partners/views/CViewAzienda.h"
#include "partners/views/CViewContattiTreeCtrl.h"
#include "partners/views/CViewAziendeTreeCtrl.h"
#include "partners/views/CViewGeografiaTreeCtrl.h"
#include "partners/views/CViewRicercaAzienda.h"
#include "partners/views/CViewSettoreTreeCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildAziendaScontoInfo.h"
#include "partners/partners/CChildAziendaTipo.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildClienteSimple.h"
#include "partners/partners/CChildTreeAzienda.h"
#include "partners/partners/CDlgInviaFax.h"
#include "partners/partners/CDlgListaAreaContatto.h"
#include "partners/partners/CDlgListaCentroDiCosto.h"
#include "partners/partners/CDlgListaEtichetteAziende.h"
#include "partners/partners/CDlgListaFormaGiuridica.h"
#include "partners/partners/CDlgListaFunzione.h"
#include "partners/partners/CDlgListaQualifica.h"
#include "partners/partners/CDlgListaStatoContatto.h"
#include "partners/partners/CDlgListaTipoAzienda.h"
#include "partners/partners/CDlgListaTipoContatto.h"
#include "partners/partners/CDlgListaTipoRecapito.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/CDlgListaTitolo.h"
#include "partners/partners/CDlgListaUfficio.h"
#include "partners/partners/CDlgParserAzienda.h"
#include "partners/partners/CDlgParserStampeContatto.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/CDlgTreeCollection.h"
#include "partners/people/CChildListaContatti.h"
#include "partners/people/CDlgContatto.h"
#include "partners/people/CDlgCollaboratoriSocieta.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgListaPersona.h"
#include "partners/people/CDlgListaPostazioni.h"
#include "partners/people/CDlgListaUtenti.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"
#include "partners/tables/CDlgListaBanca.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "partners/tables/CDlgListaListino.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaRegione.h"
#include "partners/tables/CDlgListaSconti.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "partners/tables/CDlgSettoreSottosettore.h"

namespace {

// The table lists of the main program's list requests, by operation.
template <class TDialog> CDorvoShellRegistry::ListCreator listCreator() {
    // Makes a fresh window on each call and returns it as the base pointer that the registry
    // expects. TDialog therefore has to derive from CDorvoListWindow and have a constructor taking
    // parent and database, or the instantiation does not compile.
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* { return new TDialog(call.parent, call.database); };
}

// Pairs an operation number with the way to get its creator.
struct SListEntry {
    int operation;
    // This is the address of a listCreator instantiation, not a finished creator. The table stays
    // plain constant data, and the ListCreator object is made when DorvoPluginInitDLL calls the
    // pointer.
    CDorvoShellRegistry::ListCreator (*creator)();
};

// One table drives both registration and removal, so a new list needs a single row here. Each
// operation number appears once, and a new row should keep it so. The order of the rows has no
// effect, since they are registered one by one.
const SListEntry kLists[] = {
    {61, &listCreator<CDlgListaBanca>},         {62, &listCreator<CDlgListaBancaAgenzia>},
    {63, &listCreator<CDlgListaConto>},         {94, &listCreator<CDlgListaFormulaPagamento>},
    {101, &listCreator<CDlgListaListino>},      {113, &listCreator<CDlgListaProvincia>},
    {116, &listCreator<CDlgListaRegione>},      {121, &listCreator<CDlgListaSconti>},
    {136, &listCreator<CDlgListaTipoPagamento>}, {148, &listCreator<CDlgListaZonaPostale>},
    {81, &listCreator<CDlgListaCollaboratori>},
    {123, &listCreator<CDlgSettoreSottosettore>},
    {122, &listCreator<CDlgListaSedeSocieta>},  {124, &listCreator<CDlgListaSocieta>},
    {58, &listCreator<CDlgListaAreaContatto>},  {77, &listCreator<CDlgListaCentroDiCosto>},
    {93, &listCreator<CDlgListaFormaGiuridica>}, {95, &listCreator<CDlgListaFunzione>},
    {114, &listCreator<CDlgListaQualifica>},    {127, &listCreator<CDlgListaStatoContatto>},
    {134, &listCreator<CDlgListaTipoAzienda>},  {135, &listCreator<CDlgListaTipoContatto>},
    {137, &listCreator<CDlgListaTipoRecapito>}, {138, &listCreator<CDlgListaTipoSede>},
    {139, &listCreator<CDlgListaTitolo>},       {141, &listCreator<CDlgListaUfficio>},
    {149, &listCreator<CDlgListaPostazioni>},
};

// The partner editor's processes: the new partner's id (-1 when none), whether it was saved.
long InserisciAzienda(QWidget* owner, CDatabase* database, long relation) {
    // The process object lives just for this call, so the id has to be fetched before the function
    // returns.
    CProcessInserisciAzienda process(owner, database);
    process.SetClienteFornitore(int(relation));
    // The id is read after Run has succeeded; on failure GetIdAzienda is not called at all.
    return process.Run() ? process.GetIdAzienda() : -1;
}

bool ModificaAzienda(QWidget* owner, CDatabase* database, long idAzienda) {
    // Same pattern as the insertion, but the partner is known beforehand and is set before Run.
    CProcessModificaAzienda process(owner, database);
    process.SetIdAzienda(int(idAzienda));
    return process.Run();
}

} // namespace

// Announces this plug-in's windows through three channels: the broker for the partner editor, the
// shell registry for numbered requests, lists and parsers, and the module administrator for named
// actions. Every broker and shell registry entry made here has its counterpart in
// DorvoPluginTerminateDLL, so a new request or parser needs a matching line there.
extern "C" void DorvoPluginInitDLL() {
    // The partner editor: the program's insert request (1/2) and every window that inserts or
    // modifies a partner through the main window.
    IDorvoMainFrameBroker::SetPartnerEditor(&InserisciAzienda, &ModificaAzienda);
    // The request calls the same function that the broker was given, so both routes run the same
    // insertion and give the same result: the new id, or -1.
    CDorvoShellRegistry::RegisterRequest(1, 2, [](const CDorvoShellCall& call) -> long {
        // A negative partnerKind means no relation was given and becomes 0: -1 is passed on as 0,
        // while 2 stays 2.
        return InserisciAzienda(call.parent, call.database, call.partnerKind < 0 ? 0 : call.partnerKind);
    });
    // The partner search view, the partner card and the explorers, made by the program's
    // templates by class name.
    (void)RUNTIME_CLASS(CViewRicercaAzienda);
    (void)RUNTIME_CLASS(CViewAzienda);
    (void)RUNTIME_CLASS(CViewAziendeTreeCtrl);
    (void)RUNTIME_CLASS(CViewGeografiaTreeCtrl);
    (void)RUNTIME_CLASS(CViewSettoreTreeCtrl);
    (void)RUNTIME_CLASS(CViewContattiTreeCtrl);
    (void)RUNTIME_CLASS(CRicercaContattiView);
    // The creator is built here by calling the stored pointer, and the registry then calls it
    // whenever the list is requested.
    for (const SListEntry& entry : kLists)
        CDorvoShellRegistry::RegisterList(entry.operation, entry.creator());
    // The registrations by name below go through this one module administrator, so the application
    // administrator must already have it when the plug-in is initialised.
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString sistema = QStringLiteral("sistema");
    // An action is known by a module name and an action name, the two parts that appear in an
    // action string such as "?module=contabilita&action=childaziendacontabilita". Callers depend
    // on the exact spelling, so renaming one here means changing them as well.
    module->RegisterAction(sistema, QStringLiteral("postazione"), RUNTIME_CLASS(CDlgPostazione));
    module->RegisterAction(sistema, QStringLiteral("configurazioneiniziale"), RUNTIME_CLASS(CWzdConfigurazioneIniziale));
    // The lists other modules open through the framework's list action.
    const QString anagrafica = QStringLiteral("anagrafica");
    // The same dialog is also operation 81 in kLists, so a replacement class has to be entered in
    // both places.
    module->RegisterAction(anagrafica, QStringLiteral("listacollaboratori"), RUNTIME_CLASS(CDlgListaCollaboratori));
    // Just the class is registered, so no operation mode is chosen here; the request that follows
    // sets modify mode itself.
    module->RegisterAction(anagrafica, QStringLiteral("collaboratorisocieta"), RUNTIME_CLASS(CDlgCollaboratoriSocieta));
    // The main program's request for the collaborators of the own companies (section 12,
    // operation 53): the association window, modal, in modify mode.
    CDorvoShellRegistry::RegisterRequest(12, 53, [](const CDorvoShellCall& call) -> long {
        // The dialog is on the stack because DoModal returns after it has been closed.
        CDlgCollaboratoriSocieta dlg(call.parent, call.database);
        dlg.SetOperation(eOperationModify);
        // The request reports 1 for OK and 0 for every other way of closing.
        return dlg.DoModal() == IDOK ? 1 : 0;
    });
    // From here to the postal zones, the dialogs are also in kLists. CDlgListaBanca, for example,
    // answers both to operation 61 and to "listabanche", and the two entries have to name the same
    // class to stay consistent.
    module->RegisterAction(anagrafica, QStringLiteral("listabanche"), RUNTIME_CLASS(CDlgListaBanca));
    module->RegisterAction(anagrafica, QStringLiteral("listaagenzie"), RUNTIME_CLASS(CDlgListaBancaAgenzia));
    module->RegisterAction(anagrafica, QStringLiteral("listaformulepagamento"), RUNTIME_CLASS(CDlgListaFormulaPagamento));
    module->RegisterAction(anagrafica, QStringLiteral("listatipipagamento"), RUNTIME_CLASS(CDlgListaTipoPagamento));
    module->RegisterAction(anagrafica, QStringLiteral("listaconti"), RUNTIME_CLASS(CDlgListaConto));
    module->RegisterAction(anagrafica, QStringLiteral("listaregioni"), RUNTIME_CLASS(CDlgListaRegione));
    module->RegisterAction(anagrafica, QStringLiteral("listaprovince"), RUNTIME_CLASS(CDlgListaProvincia));
    module->RegisterAction(anagrafica, QStringLiteral("listazonepostali"), RUNTIME_CLASS(CDlgListaZonaPostale));
    // Unlike its neighbours this list belongs to "sistema", so it has to be requested under that
    // module name. In kLists it is operation 149.
    module->RegisterAction(sistema, QStringLiteral("listapostazioni"), RUNTIME_CLASS(CDlgListaPostazioni));
    // The users who log in.
    module->RegisterAction(sistema, QStringLiteral("listautenti"), RUNTIME_CLASS(CDlgListaUtenti));
    // The pricing tables.
    module->RegisterAction(anagrafica, QStringLiteral("listalistini"), RUNTIME_CLASS(CDlgListaListino));
    // The action name speaks of discount bands, but the class is CDlgListaSconti, the one behind
    // operation 121.
    module->RegisterAction(anagrafica, QStringLiteral("listafascesconto"), RUNTIME_CLASS(CDlgListaSconti));
    // Not to be confused with CDlgListaFormulaPagamento, registered above as
    // "listaformulepagamento". This one has no row in kLists and is registered by name alone.
    module->RegisterAction(anagrafica, QStringLiteral("listaformule"), RUNTIME_CLASS(CDlgListaFormula));
    // The persons, and the partner explorer pane that the card view builds by name.
    module->RegisterAction(anagrafica, QStringLiteral("listapersone"), RUNTIME_CLASS(CDlgListaPersona));
    // A pane and not a list: it is meant to be placed inside another window by whoever asks for
    // it.
    module->RegisterAction(anagrafica, QStringLiteral("childtreeazienda"), RUNTIME_CLASS(CChildTreeAzienda));
    // The card's payment, discount and type panes, and the document windows' customer panes.
    module->RegisterAction(anagrafica, QStringLiteral("childaziendapagamentoinfo"),
                           RUNTIME_CLASS(CChildAziendaPagamentoInfo));
    // The partner form in CDlgAziendaBase creates this pane, the type pane and the payment pane
    // directly with new. A change to one of these classes therefore reaches both that form and the
    // windows that build it by name.
    module->RegisterAction(anagrafica, QStringLiteral("childaziendascontoinfo"), RUNTIME_CLASS(CChildAziendaScontoInfo));
    module->RegisterAction(anagrafica, QStringLiteral("childaziendatipo"), RUNTIME_CLASS(CChildAziendaTipo));
    // Two separate customer panes are offered, and the action name chosen by the document window
    // decides which one it gets.
    module->RegisterAction(anagrafica, QStringLiteral("childcliente"), RUNTIME_CLASS(CChildCliente));
    module->RegisterAction(anagrafica, QStringLiteral("childclientesimple"), RUNTIME_CLASS(CChildClienteSimple));
    // The partner picker of the main program.
    module->RegisterAction(anagrafica, QStringLiteral("selezioneazienda"), RUNTIME_CLASS(CDlgSelezioneAzienda));
    // The own companies and their sites.
    module->RegisterAction(anagrafica, QStringLiteral("listasocieta"), RUNTIME_CLASS(CDlgListaSocieta));
    // Also operation 122 in kLists, as the list of companies above is operation 124.
    module->RegisterAction(anagrafica, QStringLiteral("listasedisocieta"), RUNTIME_CLASS(CDlgListaSedeSocieta));
    // Sectors and subsectors, and the card's general and additional panes.
    module->RegisterAction(anagrafica, QStringLiteral("listasettori"), RUNTIME_CLASS(CDlgSettoreSottosettore));
    module->RegisterAction(anagrafica, QStringLiteral("childaziendainfo"), RUNTIME_CLASS(CChildAziendaInfo));
    // The partner form uses this class too, as its "Info addizionali" page, and constructs it
    // without going through the action.
    module->RegisterAction(anagrafica, QStringLiteral("childaziendaadditionalinfo2"),
                           RUNTIME_CLASS(CChildAziendaAdditionalInfo2));
    // The code tables of partners, persons and contacts.
    const struct {
        // Plain ASCII names, which is what makes the fromLatin1 conversion in the loop below
        // exact.
        const char* action;
        // The runtime class is stored by pointer, so no dialog exists until an action is asked
        // for.
        const CRuntimeClass* list;
    } codeTables[] = {
        {"listatipisoggetto", RUNTIME_CLASS(CDlgListaTipoAzienda)},
        {"listaformegiuridiche", RUNTIME_CLASS(CDlgListaFormaGiuridica)},
        {"listatipisede", RUNTIME_CLASS(CDlgListaTipoSede)},
        {"listatipirecapito", RUNTIME_CLASS(CDlgListaTipoRecapito)},
        {"listatitoli", RUNTIME_CLASS(CDlgListaTitolo)},
        {"listafunzioni", RUNTIME_CLASS(CDlgListaFunzione)},
        {"listaqualifiche", RUNTIME_CLASS(CDlgListaQualifica)},
        {"listauffici", RUNTIME_CLASS(CDlgListaUfficio)},
        {"listacentridicosto", RUNTIME_CLASS(CDlgListaCentroDiCosto)},
        {"listaareecontatto", RUNTIME_CLASS(CDlgListaAreaContatto)},
        {"listastaticontatto", RUNTIME_CLASS(CDlgListaStatoContatto)},
        {"listatipicontatto", RUNTIME_CLASS(CDlgListaTipoContatto)},
    };
    // The loop does what the single RegisterAction lines do, with the module name "anagrafica"
    // fixed for the whole table. Each of these dialogs also has an operation number in kLists:
    // "listatitoli", for example, is operation 139.
    for (const auto& entry : codeTables)
        module->RegisterAction(anagrafica, QString::fromLatin1(entry.action), entry.list);
    // The contact form (the program's contacts request and search view), the card's
    // "Contatti" page and the tree collection of the explorer panel.
    module->RegisterAction(anagrafica, QStringLiteral("contatto"), RUNTIME_CLASS(CDlgContatto));
    module->RegisterAction(anagrafica, QStringLiteral("childlistacontatti"), RUNTIME_CLASS(CChildListaContatti));
    module->RegisterAction(anagrafica, QStringLiteral("alberi"), RUNTIME_CLASS(CDlgTreeCollection));
    // The address labels (the partner commands' request 1/7), the report filters and the fax.
    module->RegisterAction(anagrafica, QStringLiteral("etichetteaziende"), RUNTIME_CLASS(CDlgListaEtichetteAziende));
    // The two report filters are registered twice: here as actions, by class, and further down as
    // parsers, by a factory that returns the parser base type.
    module->RegisterAction(anagrafica, QStringLiteral("parserazienda"), RUNTIME_CLASS(CDlgParserAzienda));
    module->RegisterAction(anagrafica, QStringLiteral("parsercontatto"), RUNTIME_CLASS(CDlgParserStampeContatto));
    module->RegisterAction(anagrafica, QStringLiteral("inviafax"), RUNTIME_CLASS(CDlgInviaFax));
    // Opens the same dialog as the action "etichetteaziende", but runs it modally at once and
    // reports 1 for OK or 0 otherwise.
    CDorvoShellRegistry::RegisterRequest(1, 7, [](const CDorvoShellCall& call) -> long {
        CDlgListaEtichetteAziende dialog(call.parent, call.database);
        return dialog.DoModal() == IDOK ? 1 : 0;
    });
    // The contacts' "Nuovo contatto" (5/16): the contact form, modal, inserting, any partner.
    CDorvoShellRegistry::RegisterRequest(5, 16, [](const CDorvoShellCall& call) -> long {
        // Lock and operation are both set before DoModal, so that the form starts up already
        // knowing them.
        CDlgContatto dialog(call.parent, call.database);
        dialog.SetLockAzienda(0);
        dialog.SetOperation(eOperationInsert);
        // On OK the caller receives the contact's id and otherwise 0. This differs from request
        // 1/2, where -1 stands for no record, so the two results cannot be tested in the same way.
        return dialog.DoModal() == IDOK ? dialog.GetId() : 0;
    });
    // The key repeats the action name, but it lives in the parser registry and is removed from
    // there separately.
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parserazienda"), [](QWidget* parent, CDatabase* database) {
        // The cast sets the lambda's return type to the base class; without it the type would be
        // deduced as CDlgParserAzienda*. The dialog is newly allocated and handed to the caller.
        return static_cast<CDorvoParserDialog*>(new CDlgParserAzienda(parent, database));
    });
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parsercontatto"), [](QWidget* parent, CDatabase* database) {
        return static_cast<CDorvoParserDialog*>(new CDlgParserStampeContatto(parent, database));
    });
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

// Undoes the broker and shell registry entries by registering an empty callable under the same
// key. Those callables are code of this plug-in, so they must not be called once it has been shut
// down.
extern "C" void DorvoPluginTerminateDLL() {
    // Walking kLists again guarantees that the numbers cleared are exactly the ones registered as
    // lists.
    for (const SListEntry& entry : kLists)
        CDorvoShellRegistry::RegisterList(entry.operation, {});
    // The four requests are cleared by the same pair of numbers they were registered with; their
    // order does not matter.
    CDorvoShellRegistry::RegisterRequest(1, 7, {});
    CDorvoShellRegistry::RegisterRequest(5, 16, {});
    CDorvoShellRegistry::RegisterRequest(1, 2, {});
    // Both editor functions are withdrawn together, as they were set together.
    IDorvoMainFrameBroker::SetPartnerEditor({}, {});
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parserazienda"), {});
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parsercontatto"), {});
    CDorvoShellRegistry::RegisterRequest(12, 53, {});
}
