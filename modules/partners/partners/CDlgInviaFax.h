#pragma once
// "Invia Fax": an operator completes one fax request to a partner and queues it on the fax
// server (CFax). The caller gives the partner, optionally the person and the number, and the
// kind of fax with its template folder; where the caller gives no kind (the dialog opened as
// the action "anagrafica"/"inviafax") the fax server's folder, host and port are read from
// the configuration keys "fax/modelli", "fax/host" and "fax/porta".
//
// The request goes out on a worker thread: up to 15 attempts, a pause (one second) between
// them, while the window stays usable; the "Invia" button becomes "Interrompi" meanwhile and
// stops the attempts that have not started.
#include "framework/dialogs/CDorvoDialog.h"
#include "partners/partners/CFax.h"
#include <QTimer>

class CDlgSelInfoAzienda;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QThread;

class CDlgInviaFax : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgInviaFax)
public:
    enum { kTipoServerFax = 1, kTipoDoc2000 = 2, kTipoDocXP = 3 };
    static constexpr int kTentativi = 15;

    explicit CDlgInviaFax(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgInviaFax() override;

    void SetIdAzienda(long id) { m_strIdAzienda = QString::number(id); }
    void SetIdPersona(long id) { m_strIdPersona = QString::number(id); }
    void SetRecapitoFax(const QString& recapito) { m_strRecapitoFax = recapito; }
    void SetServerFaxType(const QString& cartellaModelli, const QString& host, short porta);
    void SetDoc2000FaxType(const QString& cartellaModelli);
    void SetDocXPFaxType(const QString& cartellaModelli);

    long GetIdAzienda() const { return m_strIdAzienda.toLong(); }
    long GetIdPersona() const { return m_strIdPersona.toLong(); }
    QString GetRecapitoFax() const { return m_strRecapitoFax; }

    // The pause between two attempts (1000 ms unless a test shortens it).
    void SetPausaTentativi(int ms) { m_nPausaMs = ms; }
    // Attempts made by the last (or the running) sending.
    int GetTentativi() const { return m_nTentativi; }
    bool IsInvioInCorso() const { return m_pThread != nullptr || m_timerPausa.isActive(); }

    BOOL OnInitDialog() override;
    void OnCancel() override;

    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editIdPersona;
    QLineEdit* m_editCognomePersona;
    QLineEdit* m_editNomePersona;
    QLineEdit* m_editTitoloPersona;
    QLineEdit* m_editRecapito;
    QLineEdit* m_editCognomeOperatore;
    QLineEdit* m_editNomeOperatore;
    QLineEdit* m_editIdOperatore;
    QRadioButton* m_radioModello;
    QRadioButton* m_radioFile;
    QComboBox* m_comboModello;
    QLineEdit* m_editFile;
    QPushButton* m_btnFile;
    QComboBox* m_comboSocieta;
    QPushButton* m_btnPersona;
    QPushButton* m_btnRecapito;
    QPushButton* m_btnOperatore;
    QPushButton* m_btnInvia;
    QPushButton* m_btnChiudi;

signals:
    // One attempt ended (its number, 1 to 15, and whether it sent the request).
    void tentativoConcluso(int numero, bool inviato);
    // The sending ended: sent, or failed after the last attempt, or stopped.
    void invioConcluso(bool inviato);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The partner's detail picker in its mode (1 channel, 2 person); true after OK.
    bool ScegliDaAzienda(int tipo, CDlgSelInfoAzienda& picker);
    void OnPersona();
    void OnRecapito();
    void OnOperatore();
    void OnInvia();
    void Interrompi();
    // Fills the companies, the partner and the person; false after a database error (shown).
    bool CaricaDati();
    void CaricaModelli();
    void Mostra();
    void AvviaTentativo();
    void TentativoConcluso(bool inviato);
    void FineInvio(bool inviato);

    int m_nTipo = 0;
    QString m_strCartellaModelli;
    QString m_strHost;
    unsigned short m_nPorta = 0;

    QString m_strIdAzienda;
    QString m_strRagioneSociale;
    QString m_strIdPersona;
    QString m_strCognomePersona;
    QString m_strNomePersona;
    QString m_strTitoloPersona;
    QString m_strRecapitoFax;
    QString m_strCognomeOperatore;
    QString m_strNomeOperatore;
    QString m_strIdOperatore;
    QString m_strModello;

    CFax m_fax;
    QThread* m_pThread = nullptr;
    QTimer m_timerPausa;
    int m_nPausaMs = 1000;
    int m_nTentativi = 0;
    bool m_bInterrotto = false;
    bool m_bChiudiDopo = false;
};
