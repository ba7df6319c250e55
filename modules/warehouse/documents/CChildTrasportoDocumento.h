#pragma once
// The transport data of a document: start date and time of the transport (may be empty), its
// reason, who carries it out, the terms of carriage, the carrier, the vehicle plate, the
// appearance of the goods and the packaging units. The owner copies the document's fields into
// the pane before it is created and reads them back when saving; the five choices come from
// their tables, each with a blank first item (no choice) and a "..." button that opens the
// table's list to pick (or add) a row.
#include "framework/dialogs/CDorvoChildDialog.h"
#include "platform/COleDateTime.h"
#include <QString>

class CDateTimeCtrlVuoto;
class CDomainDocumento;
class CExtComboBox;
class QLineEdit;
class QPushButton;
struct TIMESTAMP_STRUCT;

class CChildTrasportoDocumento : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTrasportoDocumento)
public:
    enum { IDD = 8070 };
    // The blank item every combo starts with.
    static const QString kVoceVuota;

    explicit CChildTrasportoDocumento(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildTrasportoDocumento() override;

    const COleDateTime& GetDataInizioTrasporto() const { return m_dataInizioTrasporto; }
    long GetIdCausaleTrasporto() const { return m_lIdCausaleTrasporto; }
    long GetIdCuraTrasporto() const { return m_lIdCuraTrasporto; }
    long GetIdPorto() const { return m_lIdPorto; }
    long GetIdVettore() const { return m_lIdVettore; }
    long GetIdAspettoBeni() const { return m_lIdAspettoBeni; }
    long GetImballi() const { return m_lImballi; }
    const QString& GetTargaAutomezzo() const { return m_strTargaAutomezzo; }

    void SetIdCausaleTrasporto(long id) { m_lIdCausaleTrasporto = id; }
    void SetIdCuraTrasporto(long id) { m_lIdCuraTrasporto = id; }
    void SetIdPorto(long id) { m_lIdPorto = id; }
    void SetIdVettore(long id) { m_lIdVettore = id; }
    void SetIdAspettoBeni(long id) { m_lIdAspettoBeni = id; }
    void SetImballi(long imballi) { m_lImballi = imballi; }
    void SetTargaAutomezzo(const QString& targa) { m_strTargaAutomezzo = targa; }
    // `empty`: no start date-time; otherwise the date and time of `t`.
    void SetDataInizioTrasporto(const TIMESTAMP_STRUCT& t, bool empty);

    // The document's transport fields into the pane's members (a start date-time counts only
    // when both its date and its time are valid), and the members back into the document (an
    // empty start date-time as none).
    void DaDocumento(const CDomainDocumento& documento);
    void InDocumento(CDomainDocumento& documento) const;

    void CaricaCausaleTrasporto();
    void CaricaCuraTrasporto();
    void CaricaPorto();
    void CaricaVettore();
    void CaricaAspettoBeni();
    void SelectIdCausaleTrasporto();
    void SelectIdCuraTrasporto();
    void SelectIdPorto();
    void SelectIdVettore();
    void SelectIdAspettoBeni();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    void OnCmCaustrasporto();
    void OnCmTrasporto();
    void OnCmPorto();
    void OnCmVettore();
    void OnCmAspettoBeni();
    void OnSelchangeCbCaustrasporto();
    void OnSelchangeCbTrasporto();
    void OnSelchangeCbPorto();
    void OnSelchangeCbVettore();
    void OnSelchangeCbAspettoBeni();

    CDateTimeCtrlVuoto* m_dtInizioTrasporto; // 8965
    CExtComboBox* m_cbCausaleTrasporto;      // 8961
    QPushButton* m_btnCausaleTrasporto;      // 8962
    CExtComboBox* m_cbCuraTrasporto;         // 8963
    QPushButton* m_btnCuraTrasporto;         // 8964
    CExtComboBox* m_cbPorto;                 // 8967
    QPushButton* m_btnPorto;                 // 8968
    CExtComboBox* m_cbVettore;               // 8969
    QPushButton* m_btnVettore;               // 8970
    QLineEdit* m_editTarga;                  // 8971
    CExtComboBox* m_cbAspettoBeni;           // 8959
    QPushButton* m_btnAspettoBeni;           // 8960
    QLineEdit* m_editImballi;                // 8966

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The rows of the set (sorted) in the combo after the blank item.
    template <class Set> void Carica(CExtComboBox* combo, const QString& sort, QString Set::*text);
    static void Seleziona(CExtComboBox* combo, long id);
    static void Scelta(CExtComboBox* combo, long& id);
    // The list of the table in select mode; on OK the id, the combo reloaded and selected.
    template <class List> void Scegli(long& id, void (CChildTrasportoDocumento::*carica)(), CExtComboBox* combo);

    long m_lImballi = 0;
    long m_lIdCausaleTrasporto = -1;
    long m_lIdCuraTrasporto = -1;
    long m_lIdVettore = -1;
    long m_lIdAspettoBeni = -1;
    long m_lIdPorto = -1;
    COleDateTime m_dataInizioTrasporto;
    QString m_strTargaAutomezzo;
};
