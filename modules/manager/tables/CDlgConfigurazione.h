#pragma once
// "Configurazione campi aggiuntivi": the label and the mandatory flag of one additional field
// of a table, changed in place (modify only: a definition is never added here, and its type
// never changes). OK rewrites the definition's row; a row gone meanwhile is reported and the
// window stays.
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class QCheckBox;
class QLineEdit;

class CDlgConfigurazione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgConfigurazione)
public:
    enum { IDD = 10180 };
    static constexpr int kMaxLabel = 100;
    static constexpr int kMaxField = 128;

    explicit CDlgConfigurazione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgConfigurazione() override;

    void SetField(const CConfigAdministrator::CAdditionalParam& field) { m_field = field; }
    const CConfigAdministrator::CAdditionalParam& GetField() const { return m_field; }

    bool OnEventLoad() override;
    bool OnEventNew() override { return false; }
    bool OnEventUpdate() override;

    QLineEdit* m_editTabella;
    QLineEdit* m_editCampo;
    QLineEdit* m_editEtichetta;
    QCheckBox* m_checkObbligatorio;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CConfigAdministrator::CAdditionalParam m_field;
};
