#pragma once
// The record form of a payment type: its names, external code and what the counter sale does
// with it (offered or not, register code, default print). An empty register code, external
// code or default print is stored as NULL.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CBeanComboTipoStampaBanco;
class CExtComboBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class CDlgTipoPagamento : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTipoPagamento)
public:
    enum { IDD = 5443 };
    CDlgTipoPagamento(QWidget* parent, CDatabase* database);
    ~CDlgTipoPagamento() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editDescrizione;
    QLineEdit* m_editDescrizioneRidotta;
    QLineEdit* m_editCodiceEsterno;
    QGroupBox* m_groupBanco;
    QCheckBox* m_checkBanco;
    QLineEdit* m_editCodiceCassa;
    CExtComboBox* m_comboStampa;
    std::unique_ptr<CBeanComboTipoStampaBanco> m_beanStampa;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Inserts (with a new key) or updates the row; false after an error (shown).
    bool Memorizza(bool insert);

    long m_lId = 0;
    QString m_strDescrizione;
    QString m_strDescrizioneRidotta;
    QString m_strCodiceEsterno;
    bool m_bBanco = false;
    QString m_strCodiceCassa;
};
