#pragma once
// The one-line partner pane of the document windows: the partner's name and "..." to choose
// it. A choice emits soggettoScelto with the partner's id; the host connects it. Hosts that do
// not link this library use the virtual properties "idAzienda" and "tipoRapportoAzienda" (long).
#include "data/core/CDomainAzienda.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class QLineEdit;
class QPushButton;

class CChildClienteSimple : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildClienteSimple)
public:
    enum { IDD = 5517 };

    explicit CChildClienteSimple(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildClienteSimple() override;

    void SetId(long id) { m_Azienda.Set_ID(id); }
    long GetId() const { return m_Azienda.Get_ID(); }
    void SetTipoRapportoAzienda(int relation) { m_nTipoRapporto = relation; }
    int GetTipoRapportoAzienda() const { return m_nTipoRapporto; }
    const CDomainAzienda& GetAzienda() const { return m_Azienda; }

    bool OnEventLoad() override;
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    void OnBnClickedChildSimpleClienteLista();

    QLineEdit* m_editRagioneSociale;
    QPushButton* m_btnLista;

signals:
    void soggettoScelto(long idAzienda);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void LoadDatiAzienda();

private:
    CDomainAzienda m_Azienda;
    int m_nTipoRapporto = 0;
    long m_lIdAzienda = -1;
    long m_lTipoRapporto = 0;
};
