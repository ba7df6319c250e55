#pragma once
// Asks what to do with each line of a sales document whose price differs from the master
// data: two rows per line, the line's own against the official price (code "UFF") and below
// it the line's current price list, each with an arrow when the line's net price is lower
// (red, down) or higher (green, up); the operation in the last column of the line's row,
// chosen in the cell or set on many lines at once (the current-list operations only on a
// line with a list). OK hands each line's operation back to the process and remembers the
// operation chosen for all ("OperazioneTutti").
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "warehouse/pricing/CInfoVariazionePrezzi.h"

class CDorvoListEditableCtrl;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class CDlgVariazionePrezzi : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVariazionePrezzi)
public:
    enum EColumn {
        eCodice = 0,
        eDescrizione = 1,
        eListino = 2,
        ePrezzoListino = 3,
        eSconto1 = 4,
        ePrezzo = 8,
        eScontoVoce1 = 9,
        eOperazione = 13,
        eColonne = 14
    };
    enum ECommand {
        eImpostaTutti = 100,
        eAumentoUfficiale = 101,
        eDecrementoUfficiale = 102,
        eAumentoCorrente = 103,
        eDecrementoCorrente = 104,
        eChiudiMenu = 99
    };

    CDlgVariazionePrezzi(QWidget* parent, CDatabase* database, CInfoVariazionePrezziArray* variazioni);
    ~CDlgVariazionePrezzi() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void OnBnClickedImpostaTutti();
    void OnBnClickedModificaArticolo();
    QMenu* CreateMenuImposta(QWidget* parent) const;
    void EseguiImposta(int command);

    QLabel* m_lblLegenda;
    QPushButton* m_btnModifica;
    QPushButton* m_btnImposta;
    QComboBox* m_comboOperazioni;
    CDorvoListEditableCtrl* m_List;

private:
    void ImpostaOperazione(int row, long codice);
    // Whether the line whose own row is `row` has a current list.
    bool HaListino(int row) const;

    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;
    int m_nNumeroSconti = 4;
    CInfoVariazionePrezziArray* m_pVariazioni;
};
