#include "warehouse/articles/ListeArticoli.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "warehouse/articles/CDlgListaArticoliModa.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "warehouse/articles/CDlgLotto.h"
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace ListeArticoli {

namespace {

// A new lot of the line's article: its code, empty when cancelled.
QString CreaLottoPerRiga(QWidget* parent, CDatabase* database, const QString& articolo,
                         const QString& descrizione) {
    CDlgLotto dlg(parent, database);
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
    if (lista.DoModal() != IDOK || lista.GetAnno() < 1)
        return false;
    *anno = lista.GetAnno();
    *numero = lista.GetNumero();
    return true;
}

} // namespace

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
        if (!lista)
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return lista;
    });
    CDorvoShellRegistry::RegisterList(66, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* lista = new CDlgListaArticoliSemplice(call.parent, call.database);
        lista->SetTipoArticolo(call.articleType);
        lista->LockSelezioneTipoArticolo(true);
        return lista;
    });
    CDorvoShellRegistry::RegisterList(102, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new CDlgListaLotti(call.parent, call.database);
    });
    CDlgVoceDocumentoMagazzino::SetFinestreLotto(&CreaLottoPerRiga, &ScegliLottoPerRiga);
}

void Rimuovi() {
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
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
}

} // namespace ListeArticoli
