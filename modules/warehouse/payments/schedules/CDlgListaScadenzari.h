#pragma once
// The payment schedules of one own company, filtered by year, subject and direction
// (receivable or payable), latest first. In list mode it inserts, modifies, shows and deletes
// them through the schedule processes; in selection mode (operation 6) it hands back the
// chosen schedule's key and description. Year and subject code are read as whole numbers and
// bound: a code that is no number finds no subject.
#include "framework/lists/CDorvoListDialog.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class CScadenzarioCompletoSet;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgListaScadenzari : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaScadenzari)
public:
    enum {
        IDD = 8121,
        IDC_SOCIETA = 9630,
        IDC_ANNO = 9631,
        IDC_SOGGETTO_CODICE = 9632,
        IDC_SOGGETTO_X = 9633,
        IDC_SOGGETTO_NOME = 9634,
        IDC_SOGGETTO_SEL = 9635,
        IDC_ATTIVO = 9636,
    };

    explicit CDlgListaScadenzari(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaScadenzari() override;

    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetTipoScadenzario(long tipo) { m_lTipo = tipo; }
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    // The caller presets the subject directly.
    QString m_strAnno;
    QString m_strCodiceSoggetto;
    QString m_strSoggetto;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void OnChangeAnno();
    void OnChangeCodiceSoggetto();
    void OnSoggettoSel();
    void OnSoggettoX();

    CDorvoListCtrl& List() { return m_List; }
    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editAnno;
    QLineEdit* m_editCodice;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnNoSoggetto;
    QComboBox* m_comboAttivo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void GestisciElementoLista(int row, CScadenzarioCompletoSet& rs, bool insert);
    // Rereads the schedule and writes it in the row (inserted first when asked); false when
    // it is no longer there.
    bool GestisciElementoLista(int row, long id, bool insert);
    void SelezionaSolo(int row);
    long IdRiga(int row) const;

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    QString m_strDescrizione;
    long m_lId = -1;
    long m_lIdSocieta = -1;
    int m_nPrecisione = 2;
    long m_lTipo = 0;
    bool m_bCaricamento = false;
};
