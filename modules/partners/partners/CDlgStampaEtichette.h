#pragma once
// "Stampa delle etichette": the options of a label print (model, heading, first position,
// copies, first and last row of the sheet, preview, printer margins). The last choices are
// kept per user under the window's class; the heading per user and per company.
#include "framework/dialogs/CDorvoDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class CDlgStampaEtichette : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStampaEtichette)
public:
    explicit CDlgStampaEtichette(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgStampaEtichette() override;

    void SetQuantitaEtichette(int quantita) { m_nQuantitaEtichette = quantita; }
    void SetCategoria(const QString& categoria) { m_strCategoria = categoria; }
    void SetAbilitaIntestazione(bool abilita) { m_bAbilitaIntestazione = abilita; }

    long GetNumeroReport() const { return m_lNumeroReport; }
    int GetStampaDalNumero() const { return m_nStampaDalNumero; }
    int GetNumeroCopie() const { return m_nNumeroCopie; }
    const QString& GetIntestazione() const { return m_strIntestazione; }
    bool GetStampaPrimaRiga() const { return m_bStampaPrimaRiga; }
    bool GetStampaUltimaRiga() const { return m_bStampaUltimaRiga; }
    bool GetAnteprima() const { return m_bAnteprima; }
    bool GetUsaMarginiStampante() const { return m_bUsaMarginiStampante; }

    bool OnEventLoad() override;
    bool OnEventOK() override;

    QComboBox* m_comboModello;
    QLineEdit* m_editIntestazione;
    QSpinBox* m_spinDalNumero;
    QSpinBox* m_spinCopie;
    QLineEdit* m_editQuantita;
    QCheckBox* m_checkPrimaRiga;
    QCheckBox* m_checkUltimaRiga;
    QCheckBox* m_checkAnteprima;
    QCheckBox* m_checkMargini;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void MostraQuantita();
    // "IntestazioneEtichetta%03d" of the logged-in user's company.
    static QString ChiaveIntestazione();

    int m_nQuantitaEtichette = 0;
    QString m_strCategoria = QStringLiteral("etichette");
    bool m_bAbilitaIntestazione = true;
    long m_lNumeroReport = 0;
    int m_nStampaDalNumero = 1;
    int m_nNumeroCopie = 1;
    QString m_strIntestazione;
    bool m_bStampaPrimaRiga = true;
    bool m_bStampaUltimaRiga = true;
    bool m_bAnteprima = false;
    bool m_bUsaMarginiStampante = false;
};
