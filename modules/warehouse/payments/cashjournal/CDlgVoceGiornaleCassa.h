#pragma once
// One entry of the cash journal: money in ("ENTRATA") or out ("USCITA") at a date and time,
// with its company, payment type, account, partner, collaborator, description, note and four
// configurable extra fields. It writes the row itself (the year taken from the date; the
// payment an entry came from is kept).
#include "dblib/Decimal.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QDateTime>

class CDecimalCurrencyEdit;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgVoceGiornaleCassa : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceGiornaleCassa)
public:
    enum { IDD = 7985 };

    CDlgVoceGiornaleCassa(QWidget* parent, CDatabase* database);
    ~CDlgVoceGiornaleCassa() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIDSocieta(long id) { m_lIdSocieta = id; }
    void SetIdSoggetto(long id) { m_lIdSoggetto = id; }
    long GetIdSoggetto() const { return m_lIdSoggetto; }
    void SetIDConto(long id) { m_lIdConto = id; }
    void SetIDCollaboratore(long id) { m_lIdCollaboratore = id; }
    void SetAttivo(bool attivo) { m_nAttivo = attivo ? 1 : 0; }
    int GetAttivo() const { return m_nAttivo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override { return OnEventNew(); }

    void OnCambiaSocieta();
    void OnSelezionaSoggetto();
    void OnDeselezionaSoggetto();
    void OnListaConto();
    void OnListaTipoPagamento();
    void OnListaCollaboratore();

    QComboBox* m_comboSocieta;
    QDateTimeEdit* m_data;
    CDecimalCurrencyEdit* m_editImporto;
    QRadioButton* m_radioUscita;
    QRadioButton* m_radioEntrata;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnSoggettoX;
    QPlainTextEdit* m_editDescrizione;
    QComboBox* m_comboConto;
    QPushButton* m_btnConto;
    QComboBox* m_comboTipo;
    QPushButton* m_btnTipo;
    QComboBox* m_comboCollaboratore;
    QPushButton* m_btnCollaboratore;
    QPlainTextEdit* m_editNota;
    QLabel* m_labelInfo[4];
    QLineEdit* m_editInfo[4];

private:
    void RiempiComboConto();
    void RiempiComboTipo();
    void RiempiComboCollaboratore();
    void Seleziona(QComboBox* combo, long id);
    long Memorizzato(QComboBox* combo) const;
    void LeggiSoggetto();
    // False when the entry is not stored or could not be read.
    bool LeggiVoce();
    bool SaveVoceGiornaleCassa();

    long m_lId = -1;
    long m_lIdSocieta;
    long m_lIdSoggetto = -1;
    long m_lIdTipoPagamento = -1;
    long m_lIdCollaboratore = -1;
    long m_lIdConto = -1;
    int m_nAttivo = -1;
    QString m_strSoggetto;
    CConfigAdministrator::CAdditionalParam m_info[4];
    int m_nPrecisione = 2;
};
