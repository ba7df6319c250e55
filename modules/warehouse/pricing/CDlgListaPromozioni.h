#pragma once
// The promotions of one company (the user's until another is picked), all or only those
// running today, the running ones in green; each managed through CDlgPromozione.
#include "framework/lists/CDorvoListDialog.h"

class CDomainPromozione;
class CExtComboBox;
class QCheckBox;

class CDlgListaPromozioni : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPromozioni)
public:
    enum { IDD = 8119, IDC_LISTAPROMO_SOCIETA = 8440, IDC_LISTAPROMO_IN_CORSO = 9641 };

    explicit CDlgListaPromozioni(QWidget* parent = nullptr, CDatabase* database = nullptr);

    CDorvoListCtrl& List() { return m_List; }
    CExtComboBox* ComboSocieta() const { return m_comboSocieta; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    void GestisciElementoLista(int row, const CDomainPromozione& promozione, bool insert);

private:
    void OnSelchangeSocieta(int index);
    void OnInCorso();
    void SelectOnly(int row);

    CExtComboBox* m_comboSocieta;
    QCheckBox* m_checkInCorso;
    long m_lIdSocieta;
    int m_nSoloInCorso = 1;
};
