#pragma once
// The suspended counter receipts (documents of causal 45) of one company, of one workstation
// or of all, of one day or of every day; the lines of the highlighted receipt with their
// totals. The counter screen opens it to choose the receipt it resumes (GetId). Filter changes
// take effect at "Aggiorna"; every filter value is bound, a day runs from its midnight to the
// next.
#include "dblib/Decimal.h"
#include "framework/lists/CDorvoListDialog.h"
#include "platform/COleDateTime.h"
#include <memory>

class CBeanComboPostazione;
class CDateTimeCtrlVuoto;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CExtComboBox;
class CListaDocumentoSet;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgListaScontrinoSospeso : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaScontrinoSospeso)
public:
    enum { IDD = 8220 };
    enum EColonna { eColNumero = 0, eColCausale, eColData, eColTotale, eColPostazione };
    enum EColonnaRighe { eRigaDescrizione = 0, eRigaQuantita, eRigaPrezzo };
    static constexpr long kCausaleSospeso = 45;

    explicit CDlgListaScontrinoSospeso(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaScontrinoSospeso() override;

    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    void SetSocietaID(long id) { m_lSocietaID = id; }
    void SetPostazione(const QString& postazione);
    void SetData(const COleDateTime& data) { m_data = data; }
    long GetId() const { return m_lIdDocumento; }
    void* GetVirtualProperty(const QString& name) override;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override {}
    void OnEventUpdate() override {}
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventMultiSelect() override {}
    void OnEventSelect() override;

    void OnListaDocumentoSelezionaSocieta();
    void OnCbnSelchangeListaDocumentoPostazione();

    CDorvoListCtrl& List() { return m_List; }
    CDorvoListCtrl& ListRighe() { return m_ListaRighe; }

    CExtComboBox* m_comboPostazione;    // 9977
    QLineEdit* m_editSocieta;           // 9974
    QPushButton* m_btnSocieta;          // 9975
    CDateTimeCtrlVuoto* m_ctrlData;     // 9976
    CDecimalNumEdit* m_editQuantita;    // 9983
    CDecimalCurrencyEdit* m_editTotale; // 9980
    QLabel* m_labelTotali;              // 9982

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitParser();
    // Shows the lines of the receipt; -1 empties them.
    void CaricaDocumento(long idDocumento);
    void GestisciElementoLista(int row, long idDocumento, bool insert);
    void GestisciElementoLista(int row, const CListaDocumentoSet& rs, bool insert);

private:
    void MostraTotali();
    void OnSelezioneCambiata();

    CDorvoListCtrl m_ListaRighe; // 9531
    std::unique_ptr<CBeanComboPostazione> m_beanPostazione;
    COleDateTime m_data;
    int m_nIdModulo = 20;
    long m_lSocietaID = -1;
    long m_lIdDocumento = -1;
    QString m_strNomeSocieta;
    Decimal m_totaleQuantita;
    Decimal m_totaleImporto;
    int m_nPrecisioneTotali = 2;
    int m_nPrecisioneQuantita = 3;
    long m_lRigheDi = -1; // the receipt whose lines are shown
};
