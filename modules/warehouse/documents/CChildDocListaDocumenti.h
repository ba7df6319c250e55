#pragma once
// The page "Documenti correlati" of the document dialog: the documents associated with the
// current one, a read-only preview of the selected one's lines, and the commands to
// associate documents, show one and dissociate them. Associating changes the document in
// memory only (its list of associated documents and, when asked, its lines); the dialog
// writes it on OK. The owner sets the document, the module code, its cart and its footer
// before creating the pane.
//
// Documents whose causal already took their goods out of stock, associated with a new
// document whose causal would take them out again (delivery notes into an invoice): the pane
// proposes once, before their lines come in, the deferred invoice "FATTURA DIFFERITA" (value,
// no quantity) found by its description among the causals the window offers, and on Yes the
// window takes it as its causal as when the user chooses it in the header.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QList>
#include <memory>

class CChildDlgCarrello;
class CChildDocFondo;
class CDomainDocumento;
class CDomainDocumentoAssociato;
class CDorvoListCtrl;
class QPushButton;

class CChildDocListaDocumenti : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDocListaDocumenti)
public:
    enum { IDD = 8202 };

    explicit CChildDocListaDocumenti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDocListaDocumenti() override;

    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    void SetIdModulo(int id) { m_nIdModulo = id; }
    void SetCarrello(CChildDlgCarrello* carrello) { m_pCarrello = carrello; }
    void SetFondo(CChildDocFondo* fondo) { m_pFondo = fondo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    void AggiungiRiga(const CDomainDocumentoAssociato& documento, bool append);
    void OnAggiungi();
    void OnMostra();
    void OnElimina();
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListItemChanged(CDorvoListCtrl* list, const NMLISTVIEW& info) override;

    QPushButton* m_btnAggiungi; // 8946
    QPushButton* m_btnMostra;   // 8948
    QPushButton* m_btnElimina;  // 8947
    CDorvoListCtrl* m_List;     // 8945
    CChildDlgCarrello* GetCarrelloAnteprima() const { return m_pCarrelloAnteprima.get(); }
    CDomainDocumento* GetDocumentoAnteprima() const { return m_pDocumentoAnteprima; }

private:
    int RigaSelezionata() const;
    void AggiornaAnteprima();
    void ProponiFatturaDifferita(const QList<long>& ids);

    CDomainDocumento* m_pDocumento = nullptr;
    int m_nIdModulo = -1;
    CChildDlgCarrello* m_pCarrello = nullptr;
    CChildDocFondo* m_pFondo = nullptr;
    CDomainDocumento* m_pDocumentoAnteprima = nullptr;
    std::unique_ptr<CChildDlgCarrello> m_pCarrelloAnteprima;
    long m_lIdAnteprima = -1;
    bool m_bFatturaDifferitaProposta = false;
};
