#pragma once
// The payment schedules of one business partner for one own company, optionally of one year,
// latest first, with amounts signed by direction (payables negative); inserts, modifies, shows,
// deletes and prints them through the schedule processes and rereads a changed row by its key.
// The partner card holds it as its "Scadenzari" tab (built by name, given "idAzienda").
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CBeanComboSocieta;
class CDorvoListCtrl;
class CExtComboBox;
class CScadenzarioCompletoSet;
class QComboBox;
class QPushButton;

class CChildListaScadenzari : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaScadenzari)
public:
    enum { IDD = 8122, IDC_LSCAD_LISTA = 9214 };

    explicit CChildListaScadenzari(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildListaScadenzari() override;

    void SetIdAzienda(long id) { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }
    void SetSocieta(long id);
    void SetVirtualProperty(const QString& name, void* value) override;
    void* GetVirtualProperty(const QString& name) override;
    void SetDatabase(CDatabase* database) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

    void OnLscadNuovo();
    void OnLscadModifica();
    void OnLscadVisualizza();
    void OnLscadElimina();
    void OnLscadStampa();

    CExtComboBox* m_comboSocieta;
    QComboBox* m_comboAnno;
    QPushButton* m_btnInserisci;
    QPushButton* m_btnModifica;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;
    QPushButton* m_btnStampa;
    QPushButton* m_btnAggiorna;
    CDorvoListCtrl* m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InserisciColonne();
    void GestisciElementoLista(int row, CScadenzarioCompletoSet& rs, bool insert);
    bool GestisciElementoLista(int row, long id, bool insert);
    int RigaSelezionata() const;
    void SelezionaSolo(int row);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    long m_lIdAzienda = -1;
    int m_nPrecisione = 2;
};
