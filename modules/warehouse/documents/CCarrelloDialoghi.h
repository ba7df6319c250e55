#pragma once
// The dialogs the cart's bulk commands open, built elsewhere: the withholding dialog, the
// catalogue cart dialog and the open-order remainder picker. Whoever builds one registers it
// here (a later registration replaces the earlier one, an empty one removes it); until then
// the command tells the user "Funzione non ancora disponibile in questa versione." and
// changes nothing.
#include "dblib/Decimal.h"
#include <QString>
#include <functional>

class CDatabase;
class CDomainAzienda;
class CDomainDettaglioDocumento;
class CDomainDocumento;
class QWidget;

class CCarrelloDialoghi {
public:
    CCarrelloDialoghi() = delete;

    // The withholding dialog in insert mode on the taxable amount: after OK its description,
    // amount (positive) and VAT code.
    struct STrattenuta {
        QString descrizione;
        Decimal importo;
        QString idIva;
    };
    using Trattenuta = std::function<bool(QWidget* parent, CDatabase* database, const Decimal& imponibile,
                                          STrattenuta& esito)>;

    // The catalogue cart and the remainder picker, modal on the cart: the document (the
    // catalogue works on a copy of it with no lines), its partner and module; after OK the
    // chosen lines appended to `righe`, an empty set of the document's kind of lines.
    struct SRigheCall {
        QWidget* parent = nullptr;
        CDatabase* database = nullptr;
        const CDomainDocumento* documento = nullptr;
        const CDomainAzienda* azienda = nullptr;
        int idModulo = 0;
    };
    using Righe = std::function<bool(const SRigheCall& call, CDomainDettaglioDocumento& righe)>;

    static void RegisterTrattenuta(Trattenuta dialogo);
    static const Trattenuta* GetTrattenuta();
    static void RegisterCarrello2(Righe dialogo);
    static const Righe* GetCarrello2();
    static void RegisterResiduoOrdini(Righe dialogo);
    static const Righe* GetResiduoOrdini();
};
