#pragma once
// One voucher issue rule of a company: its period, threshold and ceiling, the causals of the
// sales it applies to, the kind of voucher (discount, amount, goods, points) with its worth,
// the article scope with its categories, families and groups, and the three texts printed on
// the voucher. The four lists are written back with the rule, in one transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainEmissioneBuono.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class CDorvoListCtrl;
class CDorvoListEditableCtrl;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CDlgEmissioneBuono : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEmissioneBuono)
public:
    enum { IDD = 8019 };
    enum {
        IDC_TESTO1 = 8473,
        IDC_TESTO2 = 8474,
        IDC_TESTO3 = 8475,
        IDC_DATA_INIZIO = 8482,
        IDC_DATA_FINE = 8483,
        IDC_SOGLIA = 8476,
        IDC_MASSIMO = 9986,
        IDC_LISTA_CAUSALI = 8481,
        IDC_TIPO_SCONTO = 8477,
        IDC_TIPO_IMPORTO = 8478,
        IDC_TIPO_BENE = 9360,
        IDC_TIPO_PUNTI = 9365,
        IDC_SCONTO = 8479,
        IDC_IMPORTO = 8480,
        IDC_PUNTI = 8852,
        IDC_ARTICOLI_TUTTI = 8415,
        IDC_ARTICOLI_INDICATI = 8484,
        IDC_LISTA_CATEGORIE = 9364,
        IDC_CATEGORIA_ADD = 8418,
        IDC_CATEGORIA_DEL = 8419,
        IDC_LISTA_FAMIGLIE = 8416,
        IDC_FAMIGLIA_ADD = 8843,
        IDC_FAMIGLIA_DEL = 8845,
        IDC_LISTA_GRUPPI = 8422,
        IDC_GRUPPO_ADD = 8847,
        IDC_GRUPPO_DEL = 8849,
    };
    // The three article lists, in the order of their groups.
    enum EListaArticoli { eCategorie = 0, eFamiglie = 1, eGruppi = 2 };

    CDlgEmissioneBuono(QWidget* parent, CDatabase* database);
    ~CDlgEmissioneBuono() override;

    void SetId(long id) { m_buono.Set_ID(id); }
    long GetId() const { return m_buono.Get_ID(); }
    void SetIdSocieta(long id) { m_idSocieta = id; }
    long GetIdSocieta() const { return m_idSocieta; }
    const CDomainEmissioneBuono& GetDomainEmissioneBuono() const { return m_buono; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The controls' values into the rule, then the edits of the kind (the Add and Delete
    // buttons of the scope) enabled.
    void AggiornaTipoEmissioneBuono();
    void AggiornaTipoArticoli();
    // A discount rule's discount lies within 0-100.
    bool CheckFields();

    // The in-place drop-down of the causal column: the counter-sale causals.
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // Add opens the level's list for a choice; Delete removes the selected rows after asking.
    void OnBnClickedArticoliAdd(EListaArticoli lista);
    void OnBnClickedArticoliDel(EListaArticoli lista);

    QLineEdit* m_editTesto[3];
    QCheckBox* m_checkInizio;
    QDateEdit* m_dataInizio;
    QCheckBox* m_checkFine;
    QDateEdit* m_dataFine;
    CDecimalCurrencyEdit* m_editSoglia;
    CDecimalCurrencyEdit* m_editMassimo;
    CDorvoListEditableCtrl* m_listCausali;
    QRadioButton* m_radioTipo[4];
    CDecimalPercentageEdit* m_editSconto;
    CDecimalCurrencyEdit* m_editImporto;
    QSpinBox* m_editPunti;
    QRadioButton* m_radioArticoli[2];
    CDorvoListCtrl* m_listArticoli[3];
    QPushButton* m_btnAdd[3];
    QPushButton* m_btnDel[3];

protected:
    void OnEventInsertColumns();
    void CaricaCausali();
    void CaricaCategorie();
    void CaricaFamiglie();
    void CaricaGruppi();
    void SaveIDCausali();
    void SaveIDCategorie();
    void SaveIDFamiglie();
    void SaveIDGruppi();

private:
    void LeggiControlli();
    void ScriviControlli();
    void CaricaArticoli(EListaArticoli lista, const QStringList& codici);
    QStringList CodiciArticoli(EListaArticoli lista) const;
    bool Memorizza(bool nuovo);

    CDomainEmissioneBuono m_buono;
    long m_idSocieta;
    int m_nPrecisioneSconti;
    int m_nPrecisioneTotali;
};
