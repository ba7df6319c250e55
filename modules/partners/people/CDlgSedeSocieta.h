#pragma once
// The form of a site ("sede o deposito") of an own company: the company's names, the code,
// the site type (with its list), the invoicing flag and the address. A new site goes to the
// company its opener gives; the code of a stored site never changes.
#include "framework/dialogs/CDorvoFormDialog.h"

class CChildIndirizzo;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class CDlgSedeSocieta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSedeSocieta)
public:
    explicit CDlgSedeSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSedeSocieta() override;

    // The site (modify, view); after an insert the new site's key.
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    // The company of a new site; after the load the site's company.
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnPListaTipoSede();
    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }

    QLineEdit* m_editNome;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editCodice;
    QComboBox* m_comboTipoSede;
    QPushButton* m_btnTipoSede;
    QCheckBox* m_checkFatturazione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void RiempiTipi();

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lCodice = 0;
    long m_lCodiceProposto = 0;
    long m_lIdSocieta = -1;
    long m_lIdTipoSede = -1;
    bool m_bFatturazione = false;
};
