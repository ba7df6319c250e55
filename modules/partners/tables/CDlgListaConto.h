#pragma once
// The list of the accounts of one own company (or of the outside parties: no company), of one
// kind or of all, to manage them or to choose one (operation 6 unless set); and the account
// selector other forms embed.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "partners/tables/CGeographyListDialog.h"
#include <memory>

class CBeanComboSocieta;
class CBeanComboTipoConto;
class CContoCompletoSet;
class CExtComboBox;

class CDlgListaConto : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaConto)
public:
    // The company value of the accounts without company, and the kind value of every kind.
    static constexpr long ID_SOGGETTI_ESTERNI = -1;
    static constexpr long ID_TUTTI = -1;

    explicit CDlgListaConto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaConto() override;

    void SetSocieta(long id);
    void SetTipoConto(long kind);
    void SetLockSocieta(bool lock) { m_bLockSocieta = lock; }
    void SetLockTipoConto(bool lock) { m_bLockTipoConto = lock; }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventPostLoad() override;
    void OnEventLoad() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, long id, bool insert) override;

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboTipoConto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    void Scrivi(int row, CContoCompletoSet& rs, bool insert);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboTipoConto> m_beanTipoConto;
    bool m_bLockSocieta = false;
    bool m_bLockTipoConto = false;
    long m_lId = -1;
    QString m_strDescrizione;
};

class CChildComboSelectConto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectConto)
public:
    explicit CChildComboSelectConto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The company whose accounts are listed from the next Load.
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }

protected:
    QString OnEventQueryWhere() override;
    void OnEventClickSelect() override;

private:
    long m_lIdSocieta;
};
