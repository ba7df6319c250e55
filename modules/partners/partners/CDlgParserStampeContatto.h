#pragma once
// "Parser Stampe Contatto": the filter of the contact reports (parser "parsercontatto"). The
// print model's enable flags say which choices are offered; the condition always names the
// company and holds "?" markers whose values go to the report bound (dates as timestamps).
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboAreaContatto.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboStatoContatto.h"
#include "partners/partners/CBeanComboTipoContatto.h"

class CExtComboBox;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CDlgParserStampeContatto : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserStampeContatto)
public:
    // The enable bits of the print model (bit numbers).
    enum {
        eBitCollaboratore = 1,
        eBitAzienda = 2,
        eBitPersona = 3,
        eBitTipo = 4,
        eBitArea = 5,
        eBitProbabilita = 6,
        eBitDal = 7,
        eBitAl = 8,
        eBitStato = 14
    };

    explicit CDlgParserStampeContatto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserStampeContatto() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    // The partner and the person as the pickers leave them (-1: none).
    void SetAzienda(long id, const QString& nome);
    void SetPersona(long id, const QString& testo);
    // "0", "25", "50", "75" or empty.
    void SetProbabilita(const QString& valore);
    void OnSocietaChanged();

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboCollaboratore;
    CExtComboBox* m_comboTipo;
    CExtComboBox* m_comboArea;
    CExtComboBox* m_comboStato;
    QPushButton* m_btnCollaboratore;
    QPushButton* m_btnCancellaCollaboratore;
    QLineEdit* m_editAzienda;
    QPushButton* m_btnAzienda;
    QPushButton* m_btnCancellaAzienda;
    QLineEdit* m_editPersona;
    QPushButton* m_btnPersona;
    QPushButton* m_btnCancellaPersona;
    QPushButton* m_btnTipo;
    QPushButton* m_btnCancellaTipo;
    QPushButton* m_btnArea;
    QPushButton* m_btnCancellaArea;
    QPushButton* m_btnStato;
    QPushButton* m_btnCancellaStato;
    QPushButton* m_btnProbabilita;
    QLineEdit* m_editProbabilita;
    QCheckBox* m_checkDal;
    QDateEdit* m_dateDal;
    QCheckBox* m_checkAl;
    QDateEdit* m_dateAl;

    CBeanComboSocieta m_beanSocieta;
    CBeanComboCollaboratore m_beanCollaboratore;
    CBeanComboTipoContatto m_beanTipo;
    CBeanComboAreaContatto m_beanArea;
    CBeanComboStatoContatto m_beanStato;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnCollaboratore();
    void OnAzienda();
    void OnPersona();
    void OnProbabilita();
    template <class TList> void ScegliDaLista(CBeanComboLongData& bean);

    long m_lIdAzienda = -1;
    QString m_strAzienda;
    long m_lIdPersona = -1;
    QString m_strPersona;
    QString m_strProbabilita;
};
