#pragma once
// The customer pane of the document windows: the document's partner, chosen with "...", and the
// partner data printed on the document (name, VAT number, fiscal code) with the address chosen
// among the partner's branches. Texts the host already gave are kept. When the user chooses
// another partner the pane emits soggettoScelto with its id (unless the partner is locked);
// the host connects it and makes that partner the document's. Hosts that do not link this
// library reach the pane through its virtual properties: "idAzienda", "idSede" (long),
// "clienteFornitore" (long), "lockSelezioneSoggetto" (bool), "docRagioneSociale",
// "docPartitaIva", "docCodiceFiscale", "docIndirizzo1", "docIndirizzo2" (QString).
#include "data/core/CDomainAzienda.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoComboBox;
class QLineEdit;
class QPushButton;

class CChildCliente : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildCliente)
public:
    enum { IDD = 5513 };

    explicit CChildCliente(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildCliente() override;

    // Another partner than the current one empties both document address lines.
    void SetId(long id);
    long GetId() const { return m_Azienda.Get_ID(); }
    void SetClienteFornitore(int relation) { m_nClienteFornitore = relation; }
    int GetClienteFornitore() const { return m_nClienteFornitore; }
    void LockSelezioneSoggetto(bool lock) { m_bLock = lock; }
    void SetDocRagioneSociale(const QString& text) { m_strDocRagioneSociale = text; }
    void SetDocPartitaIva(const QString& text) { m_strDocPartitaIva = text; }
    void SetDocCodiceFiscale(const QString& text) { m_strDocCodiceFiscale = text; }
    void SetDocIndirizzo1(const QString& text) { m_strDocIndirizzo1 = text; }
    void SetDocIndirizzo2(const QString& text) { m_strDocIndirizzo2 = text; }
    const QString& GetDocRagioneSociale() const { return m_strDocRagioneSociale; }
    const QString& GetDocPartitaIva() const { return m_strDocPartitaIva; }
    const QString& GetDocCodiceFiscale() const { return m_strDocCodiceFiscale; }
    const QString& GetDocIndirizzo1() const { return m_strDocIndirizzo1; }
    const QString& GetDocIndirizzo2() const { return m_strDocIndirizzo2; }
    // The branch of the chosen address: -1 none, 0 an address that is no branch.
    int GetIdSede() const { return int(m_lIdSede); }
    const CDomainAzienda& GetAzienda() const { return m_Azienda; }

    // The framework's switch; the name stays read-only in every case.
    void SetReadOnly(bool readOnly) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    void OnCmCliente();
    void OnSelchangeChchildclienteSede();
    void OnBnClickedChchildclienteReloadListaSedi();
    void OnBnClickedChchildclienteListaSedi();

    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QPushButton* m_btnCliente;
    CDorvoComboBox* m_comboSede;
    QPushButton* m_btnReload;
    QPushButton* m_btnListaSedi;

signals:
    void soggettoScelto(long idAzienda);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void CaricaDatiAzienda();
    void GetDatiAzienda(long id);
    void LoadComboIndirizzi();
    void SelectIndirizzo();

private:
    bool SoggettoPresente();
    void PaintFields();

    CDomainAzienda m_Azienda;
    QString m_strDocRagioneSociale;
    QString m_strDocPartitaIva;
    QString m_strDocCodiceFiscale;
    QString m_strDocIndirizzo1;
    QString m_strDocIndirizzo2;
    bool m_bLock = false;
    int m_nClienteFornitore = 0;
    long m_lIdSede = -1;
    // The virtual properties' copies of the numbers.
    long m_lIdAzienda = -1;
    long m_lClienteFornitore = 0;
};
