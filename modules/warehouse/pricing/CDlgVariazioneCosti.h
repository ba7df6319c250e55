#pragma once
// Asks what to do with each line of a purchase document whose cost differs from its
// article's: one row per line with the article's and the line's cost and discounts, an arrow
// when the line's net cost is higher (red, up) or lower (green, down), and the operation in
// the last column, chosen in the cell or set on many lines at once. OK hands each line's
// operation back to the process; the amounts stay the process's own.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "warehouse/pricing/CInfoVariazioneCosto.h"

class CDorvoListEditableCtrl;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class CDlgVariazioneCosti : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVariazioneCosti)
public:
    enum EColumn {
        eCodice = 0,
        eDescrizione = 1,
        eCostoListino = 2,
        eSconto1 = 3,
        ePrezzo = 7,
        eScontoVoce1 = 8,
        eOperazione = 12,
        eColonne = 13
    };
    enum ECommand { eImpostaTutti = 100, eImpostaAumento = 101, eImpostaDecremento = 102, eChiudiMenu = 99 };

    CDlgVariazioneCosti(QWidget* parent, CDatabase* database, CInfoVariazioneCostoArray* variazioni);
    ~CDlgVariazioneCosti() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void OnBnClickedImpostaTutti();
    void OnBnClickedModificaArticolo();
    // The menu of "Imposta operazione per tutti", each entry's data its command; the caller
    // deletes it.
    QMenu* CreateMenuImposta(QWidget* parent) const;
    void EseguiImposta(int command);

    QLabel* m_lblLegenda;
    QPushButton* m_btnModifica;
    QPushButton* m_btnImposta;
    QComboBox* m_comboOperazioni;
    CDorvoListEditableCtrl* m_List;

private:
    void ImpostaOperazione(int row, long codice);

    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;
    int m_nNumeroSconti = 4;
    QString m_strLegenda;
    CInfoVariazioneCostoArray* m_pVariazioni;
};
