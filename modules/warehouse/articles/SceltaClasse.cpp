/*
 * Lets the user pick one entry of a classification table and returns its code. Scegli builds the
 * list that matches the requested class, and a shared generic lambda runs it and copies the
 * result. A cancelled list leaves the caller's texts unchanged.
 */
#include "warehouse/articles/SceltaClasse.h"

#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaReparto.h"

namespace scelta_classe {

bool Scegli(QWidget* parent, CDatabase* database, EClasse classe, QString& codice, QString* descrizione,
            const QString* categoria, const QString* famiglia) {
    bool scelto = false;
    auto scegli = [&](auto& lista) {
        lista.SetOperation(eOperationSelect);
        scelto = lista.DoModal() == IDOK;
        if (!scelto)
            return;
        codice = lista.GetId();
        // Checked at compile time for each list type: a list without GetDescrizione still
        // compiles, and descrizione then keeps its old content.
        if constexpr (requires { lista.GetDescrizione(); }) {
            if (descrizione)
                *descrizione = lista.GetDescrizione();
        }
    };
    switch (classe) {
    case eReparto: {
        CDlgListaReparto lista(parent, database);
        scegli(lista);
        break;
    }
    case eCategoria: {
        CDlgListaCategorie lista(parent, database);
        scegli(lista);
        break;
    }
    case eFamiglia: {
        CDlgListaFamiglia lista(parent, database);
        // A null category sets no filter; the same holds for the family of a group below.
        if (categoria)
            lista.SetCategoriaID(*categoria);
        scegli(lista);
        break;
    }
    case eGruppo: {
        CDlgListaGruppo lista(parent, database);
        if (famiglia)
            lista.SetFamiglia(*famiglia);
        scegli(lista);
        break;
    }
    case eIva: {
        CDlgListaIva lista(parent, database);
        scegli(lista);
        break;
    }
    }
    return scelto;
}

} // namespace scelta_classe
