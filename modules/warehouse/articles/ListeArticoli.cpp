/*
 * Connects the article, lot and garment lists to the code that opens them through registered
 * functions. Registra installs creators in CProcessMagazzino and in the shell's registry, and
 * hands the pickers above it to the dialogs and the label queue that call them. Each picker runs
 * its dialog modally on the stack and passes back plain values, so its callers need not know the
 * list classes. Shell request 59 asks CProcessMagazzino for its list, and therefore depends on the
 * creators registered there. Rimuovi withdraws what Registra installed, except for the fashion
 * list.
 */
#include "warehouse/articles/ListeArticoli.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "warehouse/articles/CDlgEtichettaModa.h"
#include "warehouse/articles/CDlgListaArticoliModa.h"
#include "warehouse/articles/CDlgListaCapo.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "warehouse/articles/CDlgLotto.h"
#include "warehouse/articles/CodaEtichette.h"
#include "dblib/CDBField.h"
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace ListeArticoli {

namespace {

// A new lot of the line's article: its code, empty when cancelled.
QString CreaLottoPerRiga(QWidget* parent, CDatabase* database, const QString& articolo,
                         const QString& descrizione) {
    CDlgLotto dlg(parent, database);
    // The operation and the article are set before DoModal, so that the dialog opens as a new lot
    // already tied to the line's article.
    dlg.SetOperation(eOperationInsert);
    dlg.m_lotto.Set_ARTICOLO_ID(articolo);
    dlg.m_lotto.Set_ARTICOLO_DESCRIZIONE(descrizione);
    return dlg.DoModal() == IDOK ? dlg.GetCodice() : QString();
}

// One of the article's lots, listed at once.
bool ScegliLottoPerRiga(QWidget* parent, CDatabase* database, const QString& articolo, long* anno,
                        long* numero) {
    CDlgListaLotti lista(parent, database);
    lista.SetArticoloId(articolo);
    lista.SetOperation(eOperationSelect);
    lista.SetLoadOnInitDialog(true);
    // A year below 1 counts as no choice even after OK. The caller's year and number are written
    // only on success.
    if (lista.DoModal() != IDOK || lista.GetAnno() < 1)
        return false;
    *anno = lista.GetAnno();
    *numero = lista.GetNumero();
    return true;
}

// Lots picked for the lot label queue: code, article and its description of each.
bool ScegliLottiPerEtichette(QWidget* parent, CDatabase* database, QList<CodaEtichette::SLottoScelto>& lotti) {
    CDlgListaLotti lista(parent, database);
    lista.SetOperation(eOperationMultiSelect);
    if (lista.DoModal() != IDOK)
        return false;
    // Cleared only after OK, so a cancelled choice leaves the caller's earlier lots in place.
    lotti.clear();
    for (const auto* riga : lista.GetMultiSelect()) {
        auto testo = [riga](const char* chiave) {
            // A column missing from the row gives a null field, which becomes an empty text.
            const CDBField* campo = riga->value(QString::fromLatin1(chiave));
            return campo ? campo->AsString() : QString();
        };
        lotti.append({testo(CDlgListaLotti::LOTTO_CODICE), testo(CDlgListaLotti::ARTICOLO_CODICE),
                      testo(CDlgListaLotti::ARTICOLO_DESCRIZIONE)});
    }
    // OK with no row selected is reported as no choice, and the caller's list is then empty.
    return !lotti.isEmpty();
}

// One garment of the article for a fashion label.
bool ScegliCapoPerEtichetta(QWidget* parent, CDatabase* database, const QString& articolo,
                            CDlgEtichettaModa::SCapo& capo) {
    CDlgListaCapo lista(parent, database);
    lista.SetArticoloId(articolo);
    lista.SetOperation(eOperationSelect);
    // A garment without an EAN code is refused even after OK, and capo keeps its earlier content.
    if (lista.DoModal() != IDOK || lista.GetCodiceEAN().isEmpty())
        return false;
    // The values follow the field order of SCapo: EAN, size, colour code, colour.
    capo = {lista.GetCodiceEAN(), lista.GetTaglia(), lista.GetCodiceColore(), lista.GetColore()};
    return true;
}

} // namespace

// Each article-list creator is registered with the function that deletes its lists. An entry added
// here needs its counterpart in Rimuovi.
void Registra() {
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoli,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoli(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoliModa,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoliModa(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CDorvoShellRegistry::RegisterList(59, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        IDlgListaArticoli* lista =
            CProcessMagazzino::GetListaArticoli(call.parent, call.database, call.moduleCode);
        // The factory may have no list to give; the user is then told, and the shell receives a
        // null window.
        if (!lista)
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return lista;
    });
    CDorvoShellRegistry::RegisterList(66, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* lista = new CDlgListaArticoliSemplice(call.parent, call.database);
        // The type comes from the shell's call and is locked, so the user cannot widen the list to
        // other types.
        lista->SetTipoArticolo(call.articleType);
        lista->LockSelezioneTipoArticolo(true);
        return lista;
    });
    CDorvoShellRegistry::RegisterList(102, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new CDlgListaLotti(call.parent, call.database);
    });
    // The document line dialog receives both ways to fill its lot: creating a new one or choosing
    // among the article's lots.
    CDlgVoceDocumentoMagazzino::SetFinestreLotto(&CreaLottoPerRiga, &ScegliLottoPerRiga);
    CodaEtichette::RegistraSceltaLotti(&ScegliLottiPerEtichette);
    CDlgEtichettaModa::RegistraSceltaCapo(&ScegliCapoPerEtichetta);
}

// Empty functions replace the registered ones, so that nothing keeps calling into these lists
// afterwards.
void Rimuovi() {
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
    // The fashion entry is not emptied but registered again with the same creator and deleter as
    // in Registra, so that list stays available after the removal.
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoliModa,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoliModa(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CDorvoShellRegistry::RegisterList(59, {});
    CDorvoShellRegistry::RegisterList(66, {});
    CDorvoShellRegistry::RegisterList(102, {});
    CDlgVoceDocumentoMagazzino::SetFinestreLotto({}, {});
    CodaEtichette::RegistraSceltaLotti({});
    CDlgEtichettaModa::RegistraSceltaCapo({});
}

} // namespace ListeArticoli
