#pragma once
// The accounting page of a business partner: the chart of accounts and, in it, the partner's
// customer and supplier ledger accounts, either chosen or generated as sub-accounts of the
// chart's customers' and suppliers' accounts ("parent code.partner id"). One row per partner
// and chart: the page reads and writes the row of the chart it shows. Embedded by the partner
// editor (which saves it with the partner) and by the partner card (self-editing, with its
// own "Modifica"/"Salva" and "Annulla").
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "partners/partners/CChildAziendaCardPane.h"

class QLabel;

class CChildAziendaContabilita : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaContabilita)
public:
    enum {
        IDD = 2472,
        IDC_CONTO_CLIENTE = 2612,
        IDC_CONTO_FORNITORE = 2613,
        IDC_PIANO_DEI_CONTI = 2614,
        IDC_MODIFICA = 2616,
        IDC_ANNULLA = 2623,
    };
    static constexpr long kNessunConto = -1;
    static constexpr long kGeneraConto = -2;
    static constexpr long kGenerazioneFallita = -3;

    class CPianoDeiContiSelchangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CPianoDeiContiSelchangedListener(CChildAziendaContabilita* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnSelchangePainoDeiConti(id); }

    private:
        CChildAziendaContabilita* m_pOwner;
    };

    explicit CChildAziendaContabilita(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaContabilita() override;

    void SetIdAzienda(long id) override { m_lIdAzienda = id; }
    void SetRagioneSocialeAzienda(const QString& nome) { m_strRagioneSociale = nome; }
    // Bit 0 customer, bit 1 supplier; the selectors follow at once once the page is made.
    void SetClienteFornitore(int ruoli);
    void EnableCliente(bool enable);
    void EnableFornitore(bool enable);
    void ReloadCombo();
    void SetContoClienteID(long id) { m_selCliente.SetID(id); }
    long GetContoClienteID() const { return m_selCliente.GetID(); }
    void SetContoFornitoreID(long id) { m_selFornitore.SetID(id); }
    long GetContoFornitoreID() const { return m_selFornitore.GetID(); }
    void OnSelchangePainoDeiConti(long id);
    // "idAzienda", "enableUpdate" (the pane's) and "clienteFornitore" (int*).
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    CChildComboSelectPianoDeiConti m_selPianoDeiConti;
    CChildComboSelectContoDiMastro m_selCliente;
    CChildComboSelectContoDiMastro m_selFornitore;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableClienteFornitore(bool enable);
    void OnEditingChanged(bool editing) override;
    // The row of the partner and the chart shown; throws CDBException.
    void StoreAziendaConto();
    // The generated account's id, or -1 when the chart has no parent account for it (the
    // user is told); throws CDBException.
    long GeneraContoCliente();
    long GeneraContoFornitore();
    void ImpostaContiClienteFornitore();

private:
    long GeneraConto(int contoMagazzino, const QString& ruolo);
    // Generation of the accounts asked for, then the row, in one transaction.
    bool Salva();
    void LeggiConti(long piano);

    CPianoDeiContiSelchangedListener m_listenerPiano;
    QLabel* m_placeholderPiano;
    QLabel* m_placeholderCliente;
    QLabel* m_placeholderFornitore;
    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    int m_nClienteFornitore = 0;
    bool m_bCreato = false;
};
