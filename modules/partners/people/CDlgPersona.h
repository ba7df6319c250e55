#pragma once
// The record form of a person at a partner's site: surname and name, title and function, the
// site (picked among the partner's branches), fiscal and bank data, telephones, e-mail and an
// optional home address in the embedded address pane.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"

class CChildIndirizzo;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;

class CDlgPersona : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPersona)
public:
    explicit CDlgPersona(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgPersona() override;

    void SetId(long id) { m_lId = id; }
    void SetSede(long idSede) { m_lIdSede = idSede; }
    void SetAziendaId(long idAzienda) { m_lIdAzienda = idAzienda; }
    void SetAziendaRagioneSociale(const QString& name) { m_strRagioneSociale = name; }
    long GetId() const { return m_lId; }
    long GetIdSede() const { return m_lIdSede; }
    long GetIdAzienda() const { return m_lIdAzienda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The partner, its name and the site shown; reads them again. False on a database error.
    bool LoadSede();
    void OnPListaSede();
    void OnPListaTitolo();
    void OnPListaFunzione();

    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }

    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editSede;
    QPushButton* m_btnSede;
    QLineEdit* m_editCognome;
    QLineEdit* m_editNome;
    QComboBox* m_comboTitolo;
    QPushButton* m_btnTitolo;
    QComboBox* m_comboFunzione;
    QPushButton* m_btnFunzione;
    QLineEdit* m_editCodiceFiscale;
    QLineEdit* m_editPartitaIva;
    QDateTimeEdit* m_dateInserimento;
    QLineEdit* m_editCCBancario;
    QLineEdit* m_editCCPostale;
    QLineEdit* m_editMobile1;
    QLineEdit* m_editMobile2;
    QLineEdit* m_editDirettoUfficio;
    QLineEdit* m_editCasa;
    QLineEdit* m_editFax;
    QLineEdit* m_editEmail;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The code table's rows by name into the combo (item data the id).
    void Riempi(QComboBox* combo, const QString& table);
    static void Seleziona(QComboBox* combo, long id);
    void Scrivi(class CPersonaSet& rs) const;

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lIdSede = -1;
    long m_lIdAzienda = 0;
    QString m_strRagioneSociale;
    QString m_strSede;
    long m_lIdTitolo = -1;
    long m_lIdFunzione = -1;
    QString m_strCognome, m_strNome, m_strCodiceFiscale, m_strPartitaIva, m_strCCBancario, m_strCCPostale;
    QString m_strMobile1, m_strMobile2, m_strDirettoUfficio, m_strCasa, m_strFax, m_strDescrizioneFax,
        m_strEmail;
    QString m_strCurriculum, m_strNote;
    COleDateTime m_dataInserimento;
};
