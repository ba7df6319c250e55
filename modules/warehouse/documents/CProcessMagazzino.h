#pragma once
// The one place where a module code chooses between the warehouse and the fashion family:
// the document object, the cart pane, the catalogue pane and the article list dialog. The
// document objects are built here; the panes and the article list dialog are built by the
// windows that define them, through a creator each registers for its variant (none
// registered: the factory gives null and the caller says "Funzione non ancora disponibile in
// questa versione."). Whatever the factory hands out belongs to the caller, who gives it
// back through the matching release.
#include "dblib/CProcessClass.h"
#include <QList>
#include <functional>

class CChildDlgCarrello;
class CDomainDocumento;
class IChildListaArticoli;
class IDlgListaArticoli;

// The catalogue pane's kind: -1 the one configured under "default/documento/carrello".
enum ETipoCarrello : int {
    eTipoCarrelloDefault = -1,
    eTipoCarrelloLista = 1,
    eTipoCarrelloThumb = 2,
    eTipoCarrelloThumb2 = 3,
    eTipoCarrelloComanda = 4,
};

class CProcessMagazzino : public CProcessClass {
public:
    CProcessMagazzino(QWidget* parent, CDatabase* database);
    ~CProcessMagazzino() override;
    // The factory has nothing to run.
    bool Run() override { return true; }

    enum EVarianteCarrello {
        eCarrelloMagazzino,
        eCarrelloAgente,
        eCarrelloModa,
        eCarrelloMagaFrutta,
        eCarrelloFatturazione,
    };
    enum EVarianteListaArticoli { eListaArticoli, eListaArticoliModa };
    enum EVarianteChildLista { eChildLista, eChildListaThumb, eChildListaThumb2, eChildListaComanda };
    // The photo display a catalogue pane gets after construction.
    enum EFoto { eFotoSpenta = 0, eFotoAccesa = 1, eFotoDellaPane = -1 };

    // The choices, as functions of the module code and the modules the installation runs.
    // Codes 19 and 21 are the fashion family; a negative code (none given) is fashion when
    // module 19 or 21 runs.
    static bool IsModa(int idModulo, const QList<int>& moduliAttivi);
    static EVarianteCarrello VarianteCarrello(int idModulo);
    // The kind after -1 was replaced by the configured one.
    static EVarianteChildLista VarianteChildLista(int tipo);
    static EFoto FotoChildLista(EVarianteChildLista variante);
    // IsModa on the modules the application runs.
    static bool IsModa(int idModulo);

    // A new fashion or warehouse document on the database.
    static CDomainDocumento* GetDocumento(CDatabase* database, int idModulo);
    // New panes and dialogs of the variant; null while no creator is registered for it.
    // The list dialog of the warehouse family is built with the code (-1 for a negative one).
    static IDlgListaArticoli* GetListaArticoli(QWidget* parent, CDatabase* database, int idModulo);
    static IChildListaArticoli* GetChildListaArticoli(QWidget* parent, CDatabase* database, int codice,
                                                      ETipoCarrello tipo);
    // The cart keeps the module code.
    static CChildDlgCarrello* GetChildCarrello(QWidget* parent, CDatabase* database,
                                               CDomainDocumento* documento, int idModulo);

    // Delete the object (a null pointer is left as it is) and leave the pointer null.
    static void ReleaseDocumento(CDomainDocumento*& documento);
    static void ReleaseListaArticoli(IDlgListaArticoli*& lista);
    static void ReleaseChildListaArticoli(IChildListaArticoli*& lista);
    static void ReleaseChildCarrello(CChildDlgCarrello*& carrello);

    // Registered by the windows that define the variants: the creator and how to delete what
    // it made. A later registration replaces the earlier one; an empty creator removes it.
    using ListaArticoliCreator = std::function<IDlgListaArticoli*(QWidget*, CDatabase*, int idModulo)>;
    using ChildListaCreator =
        std::function<IChildListaArticoli*(QWidget*, CDatabase*, int codice, EFoto foto)>;
    using CarrelloCreator =
        std::function<CChildDlgCarrello*(QWidget*, CDatabase*, CDomainDocumento*, int idModulo)>;
    static void RegisterListaArticoli(EVarianteListaArticoli variante, ListaArticoliCreator creator,
                                      std::function<void(IDlgListaArticoli*)> release);
    static void RegisterChildListaArticoli(EVarianteChildLista variante, ChildListaCreator creator,
                                           std::function<void(IChildListaArticoli*)> release);
    static void RegisterChildCarrello(EVarianteCarrello variante, CarrelloCreator creator,
                                      std::function<void(CChildDlgCarrello*)> release);
};
