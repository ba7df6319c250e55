#pragma once
// The form of one workstation (table POSTAZIONE): its name, the station key of its computer,
// the fiscal printer (model, port, parameters), the receipt printer and the customer display.
// The start-up opens it in insert mode with the computer's name and station key, the key
// locked, and reads the saved name back ("id").
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CBeanComboCustomerDisplay;
class CBeanComboPortaStampanteFiscale;
class CBeanComboStampanteFiscale;
class CBeanComboStampanteWindows;
class CExtComboBox;
class CPostazioneSet;
class QLineEdit;

class CDlgPostazione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPostazione)
public:
    static constexpr UINT IDD = 5562;
    enum {
        IDC_NOME = 1001,
        IDC_PRODOTTO = 1002,
        IDC_MODELLO = 1003,
        IDC_PORTA = 1004,
        IDC_PARAMETRI = 1005,
        IDC_STAMPANTE = 1006,
        IDC_STAMPANTE_PARAMETRI = 1007,
        IDC_DISPLAY = 1008,
        IDC_DISPLAY_PARAMETRI = 1009,
    };

    CDlgPostazione();
    CDlgPostazione(QWidget* parent, CDatabase* database);
    ~CDlgPostazione() override;

    void SetNumero(const QString& name) { m_strNome = name; }
    const QString& GetNumero() const { return m_strNome; }
    void SetProdotto(const QString& key) { m_strProdotto = key; }
    const QString& GetProdotto() const { return m_strProdotto; }
    void SetLockProdotto(bool lock) { m_bLockProdotto = lock; }

    // "prodotto" (QString*), "nome" (QString*), "lockProdotto" (its first byte); "id" reads
    // the workstation's name.
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool OnEventCheckFields() override { return CheckFields(); }

    bool CheckFields();
    void ToRecordset(CPostazioneSet& set) const;

    // The choices of the four combos.
    void OnSelchangeModello();
    void OnSelchangePorta();
    void OnSelchangeStampante();
    void OnSelchangeDisplay();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Build();
    // The device's parameter edit editable (and the port combo usable) or read-only.
    void EnableParametri(QLineEdit* edit, bool enable, bool clear);

    QLineEdit* m_editNome;
    QLineEdit* m_editProdotto;
    CExtComboBox* m_comboModello;
    CExtComboBox* m_comboPorta;
    QLineEdit* m_editParametri;
    CExtComboBox* m_comboStampante;
    QLineEdit* m_editStampanteParametri;
    CExtComboBox* m_comboDisplay;
    QLineEdit* m_editDisplayParametri;

    std::unique_ptr<CBeanComboStampanteFiscale> m_beanModello;
    std::unique_ptr<CBeanComboPortaStampanteFiscale> m_beanPorta;
    std::unique_ptr<CBeanComboStampanteWindows> m_beanStampante;
    std::unique_ptr<CBeanComboCustomerDisplay> m_beanDisplay;

    QString m_strNomeCaricato;
    QString m_strNome;
    QString m_strProdotto;
    bool m_bLockProdotto = false;
    QString m_strModello;
    long m_lPorta = -1;
    QString m_strParametri;
    QString m_strStampante;
    QString m_strStampanteParametri;
    long m_lDisplay = -1;
    QString m_strDisplayParametri;
};
