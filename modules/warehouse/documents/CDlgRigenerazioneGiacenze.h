#pragma once
// "Rigenerazione giacenze": rebuilds the stock of a company for a year with the stock
// procedure of the warehouse module in use, optionally after recomputing the unit
// coefficients of the year's document lines. Request 3/12 of the warehouse command trees.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgRigenerazioneGiacenze : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRigenerazioneGiacenze)
public:
    enum { IDD = 8150 };
    static constexpr int IDC_SOCIETA = 9570;
    static constexpr int IDC_SCEGLI_SOCIETA = 9569;
    static constexpr int IDC_TOGLI_SOCIETA = 9568;
    static constexpr int IDC_ANNO = 9567;
    static constexpr int IDC_RICALCOLA_UM = 9992;

    CDlgRigenerazioneGiacenze(QWidget* parent, CDatabase* database);
    ~CDlgRigenerazioneGiacenze() override;

    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    int GetIdModulo() const { return m_nIdModulo; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    // The installation's running modules (taken from the application when the dialog is made).
    void ImpostaModuli(const QList<int>& moduli) { m_moduli = moduli; }

    // The stock procedure of a module; empty for the containers (8) and unknown modules.
    static QString Procedura(int idModulo);

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnRigenerazioneGiacenzeSelezionaSocieta();
    void OnRigenerazioneGiacenzeDeselezionaSocieta();

    // Request 3/12 of the shell.
    static void Registra();
    static void Rimuovi();

    QLineEdit* m_editSocieta;
    QPushButton* m_btnScegliSocieta;
    QPushButton* m_btnTogliSocieta;
    QLineEdit* m_editAnno;
    QCheckBox* m_chkRicalcolaUm;

private:
    // The procedures in one transaction on a connection of the progress dialog's worker; the
    // database's error text, empty when all went through.
    QString Rigenera(const QString& procedura, int anno);

    QString m_strAnno;
    QString m_strSocieta;
    bool m_bRicalcolaUm = false;
    int m_nIdModulo = -1;
    long m_lIdSocieta = -1;
    QList<int> m_moduli;
};
