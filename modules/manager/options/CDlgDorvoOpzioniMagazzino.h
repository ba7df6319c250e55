#pragma once
// Options page "Magazzino": how documents are filled in (default causals, bank, payment terms,
// order state, line type, cart, unit of measure), direct edits on lines, discount bands and
// commissions, the import of documents and the number of packages.
#include "manager/options/COptionsPage.h"

class QCheckBox;

class CDlgDorvoOpzioniMagazzino : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10196 };
    CDlgDorvoOpzioniMagazzino(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniMagazzino() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    // Clicks of "Gestisci fasce sconto" and "Ricalcola prezzi durante l'importazione".
    void OnFasceSconto();
    void OnRicalcolaPrezzi();

    CExtComboBox* m_cbCausaleCliente;
    CExtComboBox* m_cbCausaleFornitore;
    CExtComboBox* m_cbBanca;
    CExtComboBox* m_cbFormulaPagamento;
    CExtComboBox* m_cbStatoOrdine;
    CExtComboBox* m_cbTipoVoce;
    CExtComboBox* m_cbCarrello;
    CExtComboBox* m_cbUnitaMisura;
    CExtComboBox* m_cbProvvigione;
    QCheckBox* m_chkFasceSconto;
    QList<QAbstractButton*> m_radioFasce;
    QList<QAbstractButton*> m_radioColli;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    int m_nColli = 0;
    int m_nColliStored = 0;
};
