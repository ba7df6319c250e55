#pragma once
// The form of one user (table CC_USER): the login name, the password with its confirmation,
// whom the user stands for (a collaborator of the own company or an external partner; a
// person of an external company is a stored type only) and whether it may log in.
//
// The password is stored as its hash (CPasswordHash) and never read back: in modify mode
// both password edits start empty, and left empty they keep the stored password.
#include "framework/dialogs/CDorvoFormDialog.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDlgUtente : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgUtente)
public:
    static constexpr UINT IDD = 5571;
    enum {
        IDC_UTENTE_USERNAME = 1001,
        IDC_UTENTE_PASSWORD = 1002,
        IDC_UTENTE_CONFERMA = 1003,
        IDC_UTENTE_COLLABORATORE = 1004,
        IDC_UTENTE_AZIENDA = 1005,
        IDC_UTENTE_PERSONA = 1006,
        IDC_UTENTE_ATTIVO = 1007,
        IDC_UTENTE_NON_ATTIVO = 1008,
        IDC_UTENTE_COLLABORATORE_CODICE = 1009,
        IDC_UTENTE_COLLABORATORE_NOME = 1010,
        IDC_UTENTE_COLLABORATORE_LISTA = 1011,
        IDC_UTENTE_AZIENDA_CODICE = 1012,
        IDC_UTENTE_AZIENDA_NOME = 1013,
        IDC_UTENTE_AZIENDA_LISTA = 1014,
        IDC_UTENTE_PERSONA_CODICE = 1015,
        IDC_UTENTE_PERSONA_NOME = 1016,
        IDC_UTENTE_PERSONA_LISTA = 1017,
    };
    // The type radios' values.
    enum { eTipoCollaboratore = 0, eTipoAzienda = 1, eTipoPersona = 2 };

    CDlgUtente();
    CDlgUtente(QWidget* parent, CDatabase* database);
    ~CDlgUtente() override;

    long GetID() const { return m_lID; }
    void SetID(long id) { m_lID = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool OnEventCheckFields() override { return ControllaCampi(); }

    // No active user would be left once user `id` is no longer active (nobody could log in).
    static bool UltimoUtenteAttivo(CDatabase* database, long id);

    // The checks before a save, in order; each refusal says why and puts the focus on the field.
    bool ControllaCampi();
    // Enable (1) or disable (0) the partner group or the collaborator group: code, name, "...".
    void AbilitaTipoAzienda(int enable);
    void AbilitaTipoCollaboratore(int enable);

    // The controls' handlers.
    void OnChangeUtenteCollaboratoreCodice();
    void OnChangeUtenteAziendaCodice();
    void OnChangeUtentePersonaCodice() {}
    void OnUtenteCollaboratoreLista();
    void OnUtenteAziendaLista();
    void OnUtentePersonaLista() {}
    void OnUtenteCollaboratore();
    void OnUtenteAzienda();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Build();
    // The name of the collaborator or partner whose code is typed; empty when none has it.
    QString CercaCollaboratore(const QString& codice);
    QString CercaAzienda(const QString& codice);
    QString CercaPersona(const QString& codice);
    // The code edit's text into `codice`, its name (by `cerca`) into `nome` and the name edit.
    void CercaNome(QLineEdit* codeEdit, QString& codice, QString& nome, QLineEdit* nameEdit,
                   QString (CDlgUtente::*cerca)(const QString&));
    // The type and the code the user refers to, as stored.
    QString TipoUtente() const;
    QString CodiceRiferimento() const;
    // A user other than `id` already has the login name.
    bool UsernameUsato(const QString& username, long id);
    // Refuses with the message (an information box unless told), the focus on the field.
    bool Rifiuta(const QString& message, QWidget* focus, UINT icon = 0x40 /* MB_ICONINFORMATION */);

    QLineEdit* m_editUsername;
    QLineEdit* m_editPassword;
    QLineEdit* m_editConferma;
    QRadioButton* m_radioCollaboratore;
    QRadioButton* m_radioAzienda;
    QRadioButton* m_radioPersona;
    QRadioButton* m_radioAttivo;
    QRadioButton* m_radioNonAttivo;
    QLineEdit* m_editCollaboratoreCodice;
    QLineEdit* m_editCollaboratoreNome;
    QPushButton* m_btnCollaboratoreLista;
    QLineEdit* m_editAziendaCodice;
    QLineEdit* m_editAziendaNome;
    QPushButton* m_btnAziendaLista;
    QLineEdit* m_editPersonaCodice;
    QLineEdit* m_editPersonaNome;
    QPushButton* m_btnPersonaLista;

    long m_lID = -1;
    QString m_strUsername;
    QString m_strPassword;
    QString m_strConferma;
    int m_nTipo = eTipoCollaboratore;
    int m_nNonAttivo = 0;
    QString m_strCollaboratoreCodice;
    QString m_strCollaboratoreNome;
    QString m_strAziendaCodice;
    QString m_strAziendaNome;
    QString m_strPersonaCodice;
    QString m_strPersonaNome;
};
