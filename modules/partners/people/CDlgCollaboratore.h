#pragma once
// The record form of a collaborator: names, sex and title, the own company and site the
// collaborator works for, birth date and town, the home address (address pane), the start and
// end of the working relationship, tax codes, telephones, the two configured info fields and
// the notes. A new form starts on the logged-in user's company and site with today's dates
// and no end date.
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"

class CChildIndirizzo;
class CCollaboratoreSet;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgCollaboratore : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCollaboratore)
public:
    explicit CDlgCollaboratore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCollaboratore() override;

    // The collaborator to modify or show; the company of a new one.
    void SetId(long id) { m_lId = id; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }

    long GetId() const { return m_lId; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    long GetIdSedeSocieta() const { return m_lIdSedeSocieta; }
    const QString& GetCognome() const { return m_strCognome; }
    const QString& GetNome() const { return m_strNome; }
    const QString& GetNomeSocieta() const { return m_strNomeSocieta; }
    const QString& GetTitolo() const { return m_strTitolo; }
    const COleDateTime& GetDataSospensioneRapporto() const { return m_dataSospensione; }
    // An end date is set.
    bool IsRapportoSospeso() const { return m_dataSospensione.GetStatus() == COleDateTime::valid; }
    // Still working on `today`: no end date, or one after that day (the test of the list's
    // "PRESENTI").
    static bool IsPresente(const COleDateTime& fine, const QDate& today);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // Company name, site text and address from the ids; a site of another company is dropped
    // (site id -1). False on a database error (shown).
    bool LoadSedeSocieta();
    // Birth-town name and province from the town code. False on a database error (shown).
    bool LoadComuneNascita();
    void RiempiComboTitolo();

    // The buttons and notifications.
    void OnCollListaTitolo();
    void OnCollListaSocieta();
    void OnCollListaSede();
    void OnCollListaProvinciaNascita();
    void OnCollListaComuneNascita();
    void OnKillfocusCollSiglaProvinciaNascita(QWidget* next);
    void OnSetfocusCollCodiceFiscale();

    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }

    QLineEdit* m_editCognome;
    QLineEdit* m_editNome;
    QRadioButton* m_radioMaschile;
    QRadioButton* m_radioFemminile;
    QComboBox* m_comboTitolo;
    QPushButton* m_btnTitolo;
    QLineEdit* m_editSocieta;
    QPushButton* m_btnSocieta;
    QLineEdit* m_editSede;
    QPushButton* m_btnSede;
    QLineEdit* m_editIndirizzo;
    QLineEdit* m_editSiglaProvincia;
    QLineEdit* m_editNomeProvincia;
    QPushButton* m_btnProvincia;
    QLineEdit* m_editCodiceComune;
    QLineEdit* m_editNomeComune;
    QPushButton* m_btnComune;
    QDateTimeEdit* m_dateNascita;
    QDateTimeEdit* m_dateInserimento;
    QDateTimeEdit* m_dateSospensione;
    QLineEdit* m_editCodEst;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLineEdit* m_editRecapito1;
    QLineEdit* m_editRecapito2;
    QLabel* m_labelInfo1;
    QLineEdit* m_editInfo1;
    QLabel* m_labelInfo2;
    QLineEdit* m_editInfo2;
    QPlainTextEdit* m_editNote;
    QPlainTextEdit* m_editCurriculum;
    QPlainTextEdit* m_editContratto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MemorizzaTitolo();
    void SelezionaTitolo();
    void Scrivi(CCollaboratoreSet& rs) const;
    void MostraSedeSocieta();
    void MostraComuneNascita();
    // Opens the towns of the province code; on OK takes the chosen town.
    void ScegliComune();
    // The warning of a province code shorter than two characters, focus back to the code.
    void SiglaCorta();
    // The info fields' values as the row keeps them (a number as its text).
    static QString InfoText(const CConfigAdministrator::CAdditionalParam& param);
    static void SetInfoText(CConfigAdministrator::CAdditionalParam& param, const QString& text);

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
    long m_lIdTitolo = -1;
    QString m_strTitolo;
    QString m_strCognome, m_strNome, m_strCodiceFiscale, m_strPartitaIva, m_strContratto, m_strCurriculum,
        m_strNote;
    QString m_strNomeSocieta, m_strSede, m_strIndirizzoSede;
    QString m_strNomeProvinciaNascita, m_strNomeComuneNascita, m_strSiglaProvinciaNascita,
        m_strCodiceComuneNascita;
    QString m_strRecapito1, m_strRecapito2, m_strCodEst;
    int m_nSesso = 0; // 0 male, 1 female
    COleDateTime m_dataNascita;
    COleDateTime m_dataInserimento;
    COleDateTime m_dataSospensione;
    CConfigAdministrator::CAdditionalParam m_paramInfo1;
    CConfigAdministrator::CAdditionalParam m_paramInfo2;
};
