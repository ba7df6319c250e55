#pragma once
// The windows the catalogue opens that are built elsewhere in this library: the cart dialog
// of the own order, the new-document process that saves it and the article card. Whoever
// builds one registers it here (a later registration replaces the earlier one, an empty one
// removes it); until then the command says "Funzione non ancora disponibile in questa
// versione." and changes nothing.
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <QString>
#include <functional>

class CChildDlgCarrello;
class CDatabase;
class CDomainDocumento;
class QWidget;

class CCatalogoFinestre {
public:
    CCatalogoFinestre() = delete;

    // Shows the cart dialog of the own order, maximised.
    using MostraOrdine =
        std::function<void(QWidget* parent, CDatabase* database, CChildDlgCarrello* carrello)>;
    // Runs the new-document process of the module on a copy of the order: true when it ran.
    using SalvaOrdine = std::function<bool(QWidget* parent, CDatabase* database, int idModulo,
                                           const CDomainDocumento& ordine)>;
    // The article card, modal: the operation (1 new, 2 modify, 3 view), the code (in; after
    // OK the card's code), the presets of a new card (type, department, category, family,
    // group; type -1 none). True when it was closed with OK.
    struct SScheda {
        EDorvoWindowOperation operazione = eOperationView;
        QString codice;
        long tipo = -1;
        QString reparto, categoria, famiglia, gruppo;
    };
    using SchedaArticolo = std::function<bool(QWidget* parent, CDatabase* database, SScheda& scheda)>;

    static void RegisterMostraOrdine(MostraOrdine creator);
    static const MostraOrdine* GetMostraOrdine();
    static void RegisterSalvaOrdine(SalvaOrdine creator);
    static const SalvaOrdine* GetSalvaOrdine();
    static void RegisterSchedaArticolo(SchedaArticolo creator);
    static const SchedaArticolo* GetSchedaArticolo();
};
