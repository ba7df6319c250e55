#pragma once
// The record form of one contact with a business partner: who of the own company made it,
// with whom (partner and optionally one of its persons), when, of which type and internal
// area, how long, the estimated value and the probability of business; and optionally the
// next contact: by whom, of which type, in which state and when. The partner can be locked
// (the code read-only and its picker disabled) in insert and modify mode.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class CDlgContatto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgContatto)
public:
    explicit CDlgContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgContatto() override;

    void SetId(int id) { m_lId = id; }
    int GetId() const { return int(m_lId); }
    void SetAzienda(int id) { m_strIdAzienda = QString::number(id); }
    void SetAzienda(const QString& code) { m_strIdAzienda = code; }
    void SetLockAzienda(int lock) { m_bLockAzienda = lock != 0; }
    // The contact date and the next-contact date of the last successful save,
    // "dd/MM/yyyy HH:mm:ss"; the next one empty when no next contact was saved.
    QString GetDataContatto() const { return m_strDataContatto; }
    QString GetDataProssimoContatto() const { return m_strDataProssimoContatto; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The "..." buttons.
    void OnCSocietaLista();
    void OnCCollaboratore1Lista();
    void OnCCollaboratore2Lista();
    void OnCPersonaLista();
    void OnCTipoCotattoLista();
    void OnCTipoProssimoContattoLista();
    void OnCAreaContattoLista();
    void OnCStatoContattoLista();
    void OnCSoggettoLista();
    // The partner code changed: its business name is looked up.
    void OnChangeCIdAzienda();
    void OnRegistrazioneProssimoContatto();
    // The period was left: the next date is the contact date plus the days, past a weekend.
    void OnKillfocusTra();
    void OnCStatoProbabilita();
    void OnProbabilita025();
    void OnProbabilita2550();
    void OnProbabilita5075();
    void OnProbabilita75100();

    // The icon resource the probability button shows; 0 none.
    UINT GetIconaProbabilita() const { return m_nIconaProbabilita; }
    QMenu* GetMenuProbabilita() const { return m_menuProbabilita; }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboCollaboratore1;
    QComboBox* m_comboPersona;
    QComboBox* m_comboTipoContatto;
    QComboBox* m_comboAreaContatto;
    QComboBox* m_comboCollaboratore2;
    QComboBox* m_comboTipoProssimoContatto;
    QComboBox* m_comboStato;
    QPushButton* m_btnSocieta;
    QPushButton* m_btnCollaboratore1;
    QPushButton* m_btnPersona;
    QPushButton* m_btnTipoContatto;
    QPushButton* m_btnAreaContatto;
    QPushButton* m_btnCollaboratore2;
    QPushButton* m_btnTipoProssimoContatto;
    QPushButton* m_btnStato;
    QPushButton* m_btnSoggetto;
    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QDateTimeEdit* m_dataContatto;
    QLineEdit* m_editDurata;
    QLineEdit* m_editPreventivo;
    QPushButton* m_btnProbabilita;
    QLabel* m_staticProbabilita;
    QPlainTextEdit* m_editDescrizione;
    QCheckBox* m_checkProssimoContatto;
    QLineEdit* m_editPeriodo;
    QDateTimeEdit* m_dataProssimoContatto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the eight choices; with `check` it stops at the first missing one with its
    // message and the focus on its combo (false). Without, it selects them again.
    bool UpdateComboData(bool check);
    void CaricaCombo();
    void CaricaComboSocieta();
    void CaricaComboCollaboratore(QComboBox* combo);
    void CaricaComboPersona();
    void CaricaComboTipoContatto(QComboBox* combo);
    void CaricaComboAreaContatto();
    void CaricaComboStato();
    void EnableProssimoContatto();
    void SetProbabilita(long value);
    // The partner of the code, when it exists (its id); -1 otherwise.
    long AziendaEsistente();
    bool Controlla();
    void Scrivi(class CContattoSet& rs);
    // The two date texts of a save.
    void DateSalvate();

    long m_lId = -1;
    QString m_strIdAzienda;
    QString m_strRagioneSociale;
    bool m_bLockAzienda = true;
    bool m_bProssimoContatto = false;
    long m_lIdSocieta = -1;
    long m_lIdCollaboratore1 = -1;
    long m_lIdPersona = -1;
    long m_lIdTipoContatto = -1;
    long m_lIdAreaContatto = -1;
    long m_lIdCollaboratore2 = -1;
    long m_lIdTipoProssimoContatto = -1;
    long m_lIdStatoContatto = -1;
    QString m_strProbabilita;
    QString m_strDescrizione;
    QString m_strDurata;
    Decimal m_preventivo;
    QString m_strPeriodo;
    QDateTime m_dtContatto;
    QDateTime m_dtProssimoContatto;
    QString m_strDataContatto;
    QString m_strDataProssimoContatto;
    UINT m_nIconaProbabilita = 0;
    QMenu* m_menuProbabilita;
    bool m_bCombo = false; // the combos hold their rows
};
