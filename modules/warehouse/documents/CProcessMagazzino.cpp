/*
 * Turns a module code into the warehouse or fashion variant of a document, cart, catalogue pane or
 * article list. Documents are constructed here directly, while panes and list dialogs come from
 * creators held in registries, one for each kind of object. A request works out the variant, looks
 * up its creator and calls it at once; the matching release goes back to the same registry for the
 * deleter. A variant therefore has to be registered before it is first requested, or the caller
 * gets null.
 */
#include "warehouse/documents/CProcessMagazzino.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CApplicationAdministrator.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include <QMap>

namespace process_magazzino {

template <class T, class Creator> struct SVarianti {
    QMap<int, Creator> creators;
    // How to delete what a creator made (one per kind of object: the windows of every
    // variant derive from the same base).
    std::function<void(T*)> release;

    // An empty creator removes only the variant's entry. The shared deleter stays, so objects
    // handed out earlier can still be released.
    void Register(int variante, Creator creator, std::function<void(T*)> rilascio) {
        if (creator) {
            creators.insert(variante, std::move(creator));
            // A registration without a deleter keeps the one set before; one that brings a deleter
            // replaces it for every variant of this registry.
            if (rilascio)
                release = std::move(rilascio);
        } else {
            creators.remove(variante);
        }
    }
    // The pointer refers to the entry inside the map, so it must be used before the next
    // registration or removal and not stored.
    const Creator* Get(int variante) const {
        auto it = creators.constFind(variante);
        return it == creators.cend() ? nullptr : &it.value();
    }
    // Taking the pointer by reference lets it be cleared for the caller, so a second release finds
    // null and does nothing.
    void Release(T*& object) {
        if (object && release)
            release(object);
        object = nullptr;
    }
};

// Being a function-local static, the registry is built on first use, so a registration made during
// another source file's static initialisation already finds it ready.
SVarianti<IDlgListaArticoli, CProcessMagazzino::ListaArticoliCreator>& liste() {
    static SVarianti<IDlgListaArticoli, CProcessMagazzino::ListaArticoliCreator> v;
    return v;
}
SVarianti<IChildListaArticoli, CProcessMagazzino::ChildListaCreator>& cataloghi() {
    static SVarianti<IChildListaArticoli, CProcessMagazzino::ChildListaCreator> v;
    return v;
}
SVarianti<CChildDlgCarrello, CProcessMagazzino::CarrelloCreator>& carrelli() {
    static SVarianti<CChildDlgCarrello, CProcessMagazzino::CarrelloCreator> v;
    return v;
}

} // namespace process_magazzino

using namespace process_magazzino;

CProcessMagazzino::CProcessMagazzino(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

CProcessMagazzino::~CProcessMagazzino() = default;

bool CProcessMagazzino::IsModa(int idModulo, const QList<int>& moduliAttivi) {
    if (idModulo == 19 || idModulo == 21)
        return true;
    // A given code decides alone: 5 is not fashion even while module 19 runs. Only a negative code
    // falls through to the active modules, so -1 with modules 4 and 21 is fashion.
    if (idModulo >= 0)
        return false;
    return moduliAttivi.contains(19) || moduliAttivi.contains(21);
}

bool CProcessMagazzino::IsModa(int idModulo) {
    return IsModa(idModulo, CApplicationAdministrator::GetInstance()->GetActiveModules());
}

// Looks at the code alone, not at the active modules, so -1 and every code without a case give
// eCarrelloFatturazione.
CProcessMagazzino::EVarianteCarrello CProcessMagazzino::VarianteCarrello(int idModulo) {
    switch (idModulo) {
    case 4:
    case 20:
    case 25:
        return eCarrelloMagazzino;
    case 5:
    case 30:
        return eCarrelloAgente;
    case 19:
    case 21:
        return eCarrelloModa;
    case 27:
        return eCarrelloMagaFrutta;
    default:
        return eCarrelloFatturazione;
    }
}

// Kind 1 has no case of its own: it shares the default with unknown values, so a configured 0 or 9
// still gives the plain list.
CProcessMagazzino::EVarianteChildLista CProcessMagazzino::VarianteChildLista(int tipo) {
    switch (tipo) {
    case eTipoCarrelloThumb:
        return eChildListaThumb;
    case eTipoCarrelloThumb2:
        return eChildListaThumb2;
    case eTipoCarrelloComanda:
        return eChildListaComanda;
    default:
        return eChildLista;
    }
}

CProcessMagazzino::EFoto CProcessMagazzino::FotoChildLista(EVarianteChildLista variante) {
    switch (variante) {
    case eChildLista:
        return eFotoAccesa;
    case eChildListaComanda:
        return eFotoSpenta;
    default:
        return eFotoDellaPane;
    }
}

CDomainDocumento* CProcessMagazzino::GetDocumento(CDatabase* database, int idModulo) {
    if (IsModa(idModulo))
        return new CDomainDocumentoModa(database);
    return new CDomainDocumentoMagazzino(database);
}

IDlgListaArticoli* CProcessMagazzino::GetListaArticoli(QWidget* parent, CDatabase* database, int idModulo) {
    const bool moda = IsModa(idModulo);
    const ListaArticoliCreator* creator = liste().Get(moda ? eListaArticoliModa : eListaArticoli);
    if (!creator)
        return nullptr;
    // The fashion creator gets the code as received, even when a negative one was resolved through
    // the active modules. The warehouse creator sees one value for no code: -5 becomes -1, while 4
    // stays 4.
    return (*creator)(parent, database, moda ? idModulo : (idModulo < 0 ? -1 : idModulo));
}

IChildListaArticoli* CProcessMagazzino::GetChildListaArticoli(QWidget* parent, CDatabase* database,
                                                              int codice, ETipoCarrello tipo) {
    // Held as an int because the configured value may lie outside the enumeration. A configured 2,
    // for example, leads to eChildListaThumb and eFotoDellaPane.
    int kind = tipo;
    if (kind == eTipoCarrelloDefault)
        kind = CConfigReader::GetParamAsInt(database, QStringLiteral("default/documento/carrello"));
    const EVarianteChildLista variante = VarianteChildLista(kind);
    const ChildListaCreator* creator = cataloghi().Get(variante);
    return creator ? (*creator)(parent, database, codice, FotoChildLista(variante)) : nullptr;
}

CChildDlgCarrello* CProcessMagazzino::GetChildCarrello(QWidget* parent, CDatabase* database,
                                                       CDomainDocumento* documento, int idModulo) {
    const CarrelloCreator* creator = carrelli().Get(VarianteCarrello(idModulo));
    // The creator receives the module code besides the cart being chosen by it, since codes such
    // as 4, 20 and 25 share one variant and could not be told apart afterwards.
    return creator ? (*creator)(parent, database, documento, idModulo) : nullptr;
}

// Documents come from a plain new in GetDocumento, so they are deleted directly and need no
// registered deleter.
void CProcessMagazzino::ReleaseDocumento(CDomainDocumento*& documento) {
    delete documento;
    documento = nullptr;
}

void CProcessMagazzino::ReleaseListaArticoli(IDlgListaArticoli*& lista) {
    liste().Release(lista);
}

void CProcessMagazzino::ReleaseChildListaArticoli(IChildListaArticoli*& lista) {
    cataloghi().Release(lista);
}

void CProcessMagazzino::ReleaseChildCarrello(CChildDlgCarrello*& carrello) {
    carrelli().Release(carrello);
}

void CProcessMagazzino::RegisterListaArticoli(EVarianteListaArticoli variante, ListaArticoliCreator creator,
                                              std::function<void(IDlgListaArticoli*)> release) {
    liste().Register(variante, std::move(creator), std::move(release));
}

void CProcessMagazzino::RegisterChildListaArticoli(EVarianteChildLista variante, ChildListaCreator creator,
                                                   std::function<void(IChildListaArticoli*)> release) {
    cataloghi().Register(variante, std::move(creator), std::move(release));
}

void CProcessMagazzino::RegisterChildCarrello(EVarianteCarrello variante, CarrelloCreator creator,
                                              std::function<void(CChildDlgCarrello*)> release) {
    carrelli().Register(variante, std::move(creator), std::move(release));
}
