#pragma once
// The dialogs the cart's bulk commands open, built elsewhere: the withholding dialog, the
// catalogue cart dialog and the open-order remainder picker. Whoever builds one registers its
// creator here (a later registration replaces the earlier one, an empty one removes it); until
// then the command tells the user "Funzione non ancora disponibile in questa versione." and
// changes nothing.
#include <functional>
#include <memory>

class CDatabase;
class CDomainDocumento;
class IDlgCarrello2;
class IDlgResiduoOrdini;
class IDlgTrattenuta;
class QWidget;

class CCarrelloDialoghi {
public:
    CCarrelloDialoghi() = delete;

    using CreatorTrattenuta =
        std::function<std::unique_ptr<IDlgTrattenuta>(QWidget* parent, CDatabase* database)>;
    // The catalogue cart works on a copy of `documento` with no lines.
    using CreatorCarrello2 = std::function<std::unique_ptr<IDlgCarrello2>(
        QWidget* parent, CDatabase* database, const CDomainDocumento* documento)>;
    using CreatorResiduoOrdini =
        std::function<std::unique_ptr<IDlgResiduoOrdini>(QWidget* parent, CDatabase* database)>;

    static void RegisterTrattenuta(CreatorTrattenuta creator);
    static void RegisterCarrello2(CreatorCarrello2 creator);
    static void RegisterResiduoOrdini(CreatorResiduoOrdini creator);
    // A new dialog; null when none is registered.
    static std::unique_ptr<IDlgTrattenuta> NewTrattenuta(QWidget* parent, CDatabase* database);
    static std::unique_ptr<IDlgCarrello2> NewCarrello2(QWidget* parent, CDatabase* database,
                                                       const CDomainDocumento* documento);
    static std::unique_ptr<IDlgResiduoOrdini> NewResiduoOrdini(QWidget* parent, CDatabase* database);
};
