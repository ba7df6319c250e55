#pragma once
// The general data of a partner on its card: company name, code, VAT number and fiscal code
// with their check switches, sector and subsector, relation (customer, supplier) and specific
// activity, viewed and edited in place (the card panes' edit cycle). A save that succeeds
// announces itself with AggiornaScheda(1), on which the card refreshes what depends on the
// general data (connect it queued: the pane is still finishing its save).
#include "partners/partners/CChildAziendaCardPane.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CChildAziendaInfo : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaInfo)
public:
    explicit CChildAziendaInfo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaInfo() override;

    void SetIdAzienda(long id) override { m_strId = QString::number(id); }
    void SetIdAzienda(const QString& id) { m_strId = id; }
    // The relation: bit 0 customer, bit 1 supplier.
    int GetClienteFornitore() const { return m_nClienteFornitore; }
    // The subsector chosen, -1 for none.
    long GetIdSottosettore() const { return m_lIdSottosettore; }

    bool OnEventLoad() override;
    bool OnEventUpdate() override;
    // Besides the card pane's: "clienteFornitore" (int*), the loaded relation.
    void* GetVirtualProperty(const QString& name) override;

    void OnBnClickedAzinfoModifica() { OnBnClickedModifica(); }
    void OnBnClickedAzinfoAnnulla() { OnBnClickedAnnulla(); }
    void OnBnClickedAzinfoSottosettoreSel();
    void OnBnClickedAzinfoSottosettoreCanc();
    void OnBnClickedAzinfoCkCliente();
    void OnBnClickedAzinfoCkFornitore();

    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editCodice;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QCheckBox* m_ckControllaPartitaIva;
    QCheckBox* m_ckControllaCodiceFiscale;
    QLineEdit* m_editSettore;
    QLineEdit* m_editSottosettore;
    QPushButton* m_btnSottosettoreSel;
    QPushButton* m_btnSottosettoreCanc;
    QCheckBox* m_ckCliente;
    QCheckBox* m_ckFornitore;
    QLineEdit* m_editAttivita;

signals:
    // The card's refresh notice: 1 after the general data were saved.
    void AggiornaScheda(int what);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool CheckFields() override;
    void OnEditingChanged(bool editing) override;
    void OnSaved() override;

private:
    void ClearFields();
    void AggiornaRapporto();
    QString m_strId;
    QString m_strRagioneSociale;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    int m_nControllaPartitaIva = 1;
    int m_nControllaCodiceFiscale = 1;
    QString m_strSettore;
    QString m_strSottosettore;
    long m_lIdSottosettore = -1;
    int m_nCliente = 0;
    int m_nFornitore = 0;
    QString m_strAttivita;
    int m_nClienteFornitore = 0;
};
