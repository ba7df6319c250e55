#pragma once
// The address pane that branch, shipping-address, person, collaborator and site forms embed:
// province (typed by its code, or chosen from its list), town or postal zone with its CAP
// (from the postal-zone list) and street. The owner gives it its operation, creates it over
// a placeholder, sets postal zone and street before it loads, runs its field exchange inside
// its own and stores GetZonaPostaleId and GetVia.
#include "framework/dialogs/CDorvoChildDialog.h"

class QLineEdit;
class QPushButton;

class CChildIndirizzo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildIndirizzo)
public:
    explicit CChildIndirizzo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildIndirizzo() override;

    void SetZonaPostaleId(long id) { m_lIdZonaPostale = id; }
    void SetVia(const QString& via) { m_strVia = via; }
    // 0: province code and street are optional (painted so).
    void SetObbligatorio(int obbligatorio);

    long GetZonaPostaleId() const { return m_lIdZonaPostale; }
    const QString& GetVia() const { return m_strVia; }
    const QString& GetZonaPostaleNome() const { return m_strZonaPostale; }
    const QString& GetZonaPostaleCap() const { return m_strCap; }
    const QString& GetProvinciaSigla() const { return m_strSigla; }
    const QString& GetProvinciaNome() const { return m_strProvincia; }
    const QString& GetRegioneNome() const { return m_strRegione; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    void SetReadOnly(bool readOnly) override;

    QLineEdit* m_editSigla;
    QPushButton* m_btnProvincia;
    QLineEdit* m_editProvincia;
    QLineEdit* m_editRegione;
    QLineEdit* m_editZona;
    QLineEdit* m_editCap;
    QPushButton* m_btnZona;
    QLineEdit* m_editVia;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnChangeSigla();
    void OnListaProvince();
    // The postal-zone list on the province code; its choice becomes the pane's address.
    void OnListaZone();
    void ShowFields();
    void PaintFields();

    QString m_strSigla;
    QString m_strProvincia;
    QString m_strRegione;
    QString m_strZonaPostale;
    QString m_strCap;
    QString m_strVia;
    long m_lIdZonaPostale = -1;
    unsigned char m_bObbligatorio = 1;
    bool m_bReadOnly = false;
};
