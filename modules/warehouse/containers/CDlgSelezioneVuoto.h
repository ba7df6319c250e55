#pragma once
// Picks a container by its code (typed or chosen in the container list) and a count: OK is
// enabled once the code names a container.
#include "platform/widgets/CDialog.h"

class CDatabase;
class QLineEdit;
class QPushButton;

class CDlgSelezioneVuoto : public CDialog {
    Q_OBJECT
public:
    enum {
        IDD = 8155,
        IDC_SELVUOTO_LISTA = 9625,
        IDC_SELVUOTO_CODICE = 9632,
        IDC_SELVUOTO_DESCRIZIONE = 9633,
        IDC_SELVUOTO_NUMERO = 9634,
    };

    CDlgSelezioneVuoto(QWidget* parent, CDatabase* database);

    const QString& GetCodice() const { return m_strCodice; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    const QString& GetNumero() const { return m_strNumero; }

    void OnOK() override;
    void OnSelezionaListaVuoti();
    void OnChangeSelvuotoCodice();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QPushButton* m_btnOk;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editNumero;
    QString m_strCodice;
    QString m_strDescrizione;
    QString m_strNumero = QStringLiteral("1");
    CDatabase* m_pDatabase;
};
