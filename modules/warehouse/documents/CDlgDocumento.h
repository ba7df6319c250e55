#pragma once
// The document dialog of every warehouse, sales and purchase document outside the restaurant:
// the header of the base plus four pages, the partner ("Testata"), the associated documents
// ("Documenti correlati"), the lines ("Corpo", the module's cart) and the footer ("Fondo").
// It carries a chosen partner's payment terms, agent, notes and information into the
// document, keeps the footer totals in step with the lines and adds the checks that need the
// partner, the footer and the payment data; a failed check brings its page to the front.
//
// The partner pane tells of a chosen partner through a queued signal, so that the choice is
// answered after the pane has finished its own work.
#include "framework/application/CDorvoActionPerformedListener.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "warehouse/documents/CDlgDocumentoBase.h"
#include <memory>

class CChildDocClienteFornitore;
class CChildDocListaDocumenti;
class CChildDocFondo;
class CChildDocumentoAdditionalInfo;
class CChildFormulaPagamentoDocumento;
class CChildTrasportoDocumento;
class CDorvoChildDialog;
class CDorvoTabCtrl;

class CDlgDocumento : public CDlgDocumentoBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDocumento)
public:
    enum { IDD = 8200 };
    // The page titles.
    static const QString kPaginaTestata;
    static const QString kPaginaDocumenti;
    static const QString kPaginaCorpo;
    static const QString kPaginaFondo;

    CDlgDocumento(QWidget* parent, CDatabase* database, CDomainDocumento& documento);
    ~CDlgDocumento() override;

    void SetIdFornitore(long id);
    void SetIdClienteFatturazione(long id);

    // A partner chosen in the partner pane (or preset on a new document).
    void OnDorvoDocumentoSetAzienda(long idAzienda);
    void OnModificaCarrello();
    void ImpostaAgente();
    void OnSelchangeFormulaPamaneto(long idFormula);
    virtual void AggiornaImpostazioniTab();

    int AllocaCarrello() override;
    void FromDialogToDomain() override;
    void AggiornaImpostazioniCarrello() override;
    void AggiornaImpostazioni() override;
    bool CheckFields() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    CDorvoTabCtrl* m_tabCtrl; // 8445
    CChildDocClienteFornitore* GetChildClienteFornitore() const { return m_pChildClienteFornitore.get(); }
    CChildDocFondo* GetChildFondo() const { return m_pChildFondo.get(); }
    CChildDocListaDocumenti* GetChildListaDocumenti() const { return m_pChildListaDocumenti.get(); }
    // The panes of the footer and of the partner pane, null until built.
    CChildDocumentoAdditionalInfo* GetChildInfoAggiuntive() const;
    CChildTrasportoDocumento* GetChildTrasporto() const;
    CChildFormulaPagamentoDocumento* GetChildPagamento() const;
    // The title of the page shown, empty when none.
    QString GetPaginaAttiva() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    class CModicaCarrelloListener : public CDorvoActionPerformedListener {
    public:
        explicit CModicaCarrelloListener(CDlgDocumento* owner) : m_pOwner(owner) {}
        void OnActionPerformed() override { m_pOwner->OnModificaCarrello(); }

    private:
        CDlgDocumento* m_pOwner;
    };
    class CChangeFormulaPagamentoListener : public CDorvoSelectionChangedListener {
    public:
        explicit CChangeFormulaPagamentoListener(CDlgDocumento* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangeFormulaPamaneto(id); }

    private:
        CDlgDocumento* m_pOwner;
    };

    static bool Creato(const QWidget* pane);
    // The page brought to the front; false, for the checks to return.
    bool Pagina(const QString& titolo);
    // The note of the document (the additional-information pane's, when it exists) read,
    // changed and written back to both.
    template <class Change> void CambiaNota(Change change);

    std::unique_ptr<CChildDocClienteFornitore> m_pChildClienteFornitore;
    std::unique_ptr<CChildDocListaDocumenti> m_pChildListaDocumenti;
    std::unique_ptr<CChildDocFondo> m_pChildFondo;
    CModicaCarrelloListener m_listenerCarrello;
    CChangeFormulaPagamentoListener m_listenerFormula;
};
