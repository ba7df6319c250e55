#pragma once
// The form of a fashion line: code, description, mark-up and, optionally, its supplier (typed
// as a partner code or picked among the suppliers).
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalPercentageEdit;
class Decimal;
class QLineEdit;

class CDlgLinea : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgLinea)
public:
    enum {
        IDD = 8094,
        IDC_LINEA_DESCRIZIONE = 9147,
        IDC_LINEA_DESC_FORNITORE = 9149,
        IDC_LINEA_DESELEZ_FORNITORE = 9151,
        IDC_LINEA_ID = 9153,
        IDC_LINEA_ID_FORNITORE = 9154,
        IDC_LINEA_RICARICO = 9155,
        IDC_LINEA_SELEZ_FORNITORE = 9156,
    };

    explicit CDlgLinea(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgLinea() override;

    void SetId(const QString& id) { m_strId = id; }
    QString GetId() const { return m_strId; }
    QString GetDescrizione() const { return m_strDescrizione; }
    // The mark-up as the table keeps it.
    QString GetRicarico() const;
    void SetIdFornitore(long id) { m_strIdFornitore = QString::number(id); }
    void SetIdFornitore(const QString& id) { m_strIdFornitore = id; }
    // -1 without a supplier.
    long GetIdFornitore() const;
    QString GetDescFornitore() const { return m_strDescFornitore; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnLineaSelezFornitore();
    void OnLineaDeselezFornitore();
    void OnChangeLineaIdFornitore();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the supplier's company name; true when the code names a partner.
    bool GetFornitore();

private:
    bool Scrivi(bool insert);

    CDecimalPercentageEdit* m_editRicarico;
    QLineEdit* m_editId;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editIdFornitore;
    QLineEdit* m_editDescFornitore;
    Decimal* m_pRicarico;
    QString m_strId;
    QString m_strDescrizione;
    QString m_strDescFornitore;
    QString m_strIdFornitore;
};
