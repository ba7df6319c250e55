#pragma once
// The payments of one company, filtered by payment date, partner, direction, payment type and
// account; inserts, modifies, shows and deletes them through the payment processes, and in
// operation 7 answers the chosen payments' keys. Every value of the filter is bound.
#include "framework/lists/CDorvoListDialog.h"
#include <QDate>
#include <QList>

class CDomainEffetto;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CDlgListaEffetti : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaEffetti)
public:
    enum { IDD = 8109 };
    enum { COL_DATA_REG, COL_DATA_PAG, COL_NUM_SCADENZE, COL_TIPO, COL_IMPORTO, COL_CONTO, COL_SOGGETTO };

    CDlgListaEffetti(QWidget* parent, CDatabase* database);
    ~CDlgListaEffetti() override;

    void SetIDSocieta(long id) { m_lIdSocieta = id; }
    void SetIDTipoPagamento(long id) { m_lIdTipoPagamento = id; }
    void SetTipo(long tipo) { m_lTipo = tipo; }
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    const QList<quint32>& GetSelectedIds() const { return m_arrSelectedIds; }
    long GetSelectedSocieta() const;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventMultiSelect() override;

    void OnCambiaSocieta();
    void OnCodiceSoggetto();
    void OnSelezionaSoggetto();
    void OnDeselezionaSoggetto();
    void GestisciElementoLista(int row, const CDomainEffetto& effetto, bool insert);

    // The partner preset: its key as text and its name.
    QString m_strCodiceSoggetto;
    QString m_strSoggetto;
    QDate m_dataDa;
    QDate m_dataA;

    QComboBox* m_comboSocieta;
    QComboBox* m_comboAttivo;
    QCheckBox* m_chkDa;
    QDateEdit* m_dataEditDa;
    QCheckBox* m_chkA;
    QDateEdit* m_dataEditA;
    QLineEdit* m_editCodice;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnSoggettoX;
    QComboBox* m_comboTipo;
    QComboBox* m_comboConto;
    QPushButton* m_btnAggiorna;
    CDorvoListCtrl& List() { return m_List; }

private:
    void RiempiComboConto();
    long Selezionato(QComboBox* combo, long nessuno) const;

    long m_lIdSocieta;
    long m_lIdTipoPagamento = 0;
    long m_lTipo = 0;
    long m_lId = -1;
    int m_nPrecisione = 2;
    QList<quint32> m_arrSelectedIds;
};
