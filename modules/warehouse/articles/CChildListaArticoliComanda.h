#pragma once
// The restaurant list pane of the catalogue: the article list in a large bold font for touch
// use, without ribbon, with its own combos (type, department, category, family, group) and
// search fields; a click on a row puts the article into the order.
#include "controls/CDorvoListOwner.h"
#include "warehouse/articles/IChildListaArticoli.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include <QFont>

class CDorvoListCtrl;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CChildListaArticoliComanda : public IChildListaArticoli, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListaArticoliComanda)
public:
    enum {
        IDD = 8046,
        IDC_LISTA = 8681,
        IDC_CODICE = 9539,
        IDC_EAN = 9535,
        IDC_DESCRIZIONE = 9536,
        IDC_AVVIA = 9537,
        IDC_CANCELLA = 9538,
        IDC_TIPO = 9651,
        IDC_REPARTO = 9657,
        IDC_CATEGORIA = 9532,
        IDC_FAMIGLIA = 9658,
        IDC_GRUPPO = 9534,
        IDC_LABEL_REPARTO = 9530,
    };

    CChildListaArticoliComanda(QWidget* parent, CDatabase* database, int idModulo);
    ~CChildListaArticoliComanda() override;

    BOOL Create(QWidget* parent) override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;

    // The search over the combos and the three texts.
    void Ricerca();
    void OnCancella();
    void OnSelTipo();
    void OnSelReparto();
    void OnSelCategoria();
    void OnSelFamiglia();
    void OnSelGruppo();

    CDorvoListCtrl* GetList() const { return m_List; }
    CExtComboBox* GetCombo(int id) const;
    QLineEdit* m_editCodice;
    QLineEdit* m_editEAN;
    QLineEdit* m_editDescrizione;

    QString m_strCodice, m_strEAN, m_strDescrizione;
    CBeanComboTipoArticolo m_comboTipo;
    CBeanComboReparto m_comboReparto;
    CBeanComboCategoria m_comboCategoria;
    CBeanComboFamiglia m_comboFamiglia;
    CBeanComboGruppo m_comboGruppo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void CascataReparto();
    void CascataCategoria();
    void CascataFamiglia();
    // The name column takes the list's width the others leave.
    void AdattaColonne();

    CDorvoListCtrl* m_List;
    CExtComboBox* m_cbTipo;
    CExtComboBox* m_cbReparto;
    CExtComboBox* m_cbCategoria;
    CExtComboBox* m_cbFamiglia;
    CExtComboBox* m_cbGruppo;
    QWidget* m_labelReparto;
    QFont m_fontGrande;
    QList<int> m_larghezzeColonne;
    int m_nPrecisioneSconti = 0;
};
