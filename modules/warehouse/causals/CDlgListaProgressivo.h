#pragma once
// The numbering counters of one company and year that belong to a warehouse module: managed
// through CDlgProgressivo, reset to one past their documents' highest number (the selected
// rows, top first), or one chosen (operation 6: GetId, GetSerie, GetNumero and
// IsAzzeraFineAnno after OK). Every value reaches the database bound.
#include "framework/lists/CDorvoListDialog.h"

class CExtComboBox;
class CODBCRecordset;
class QLineEdit;
class QPushButton;

class CDlgListaProgressivo : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaProgressivo)
public:
    enum { IDD = 8320 };

    explicit CDlgListaProgressivo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaProgressivo() override;

    void SetIdModulo(int id) { m_nIdModulo = id; }
    void SetSocieta(long id) { m_lIdSocieta = id; }
    long GetSocieta() const { return m_lIdSocieta; }
    void SetAnno(int anno) { m_nAnno = anno; }
    int GetAnno() const { return m_nAnno; }
    const QString& GetId() const { return m_strId; }
    const QString& GetSerie() const { return m_strSerie; }
    const QString& GetNumero() const { return m_strNumero; }
    bool IsAzzeraFineAnno() const { return m_bAzzeraFineAnno; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Reads the counter (code, the list's company and year) into the row; a database error is
    // shown and the row stays as it was.
    void GestisciElementoLista(int row, const QString& codice, bool insert);
    void CaricaSocieta();
    void CaricaAnni();

    void OnLisprogSocietaSel();
    void OnBnClickedLisprogReimposta();
    void OnCbnSelchangeLisprogAnno();

    QLineEdit* m_editNome;
    QLineEdit* m_editRagioneSociale;
    QPushButton* m_btnSocieta;
    QPushButton* m_btnReimposta;
    CExtComboBox* m_comboAnno;

private:
    // The row from the record (ID, SERIE, NUMERO, RESET_NEW_YEAR).
    void WriteRow(int row, CODBCRecordset& rs, bool insert);

    bool m_bAzzeraFineAnno = false;
    int m_nIdModulo = -1;
    QString m_strId;
    QString m_strSerie;
    QString m_strNumero;
    long m_lIdSocieta;
    int m_nAnno;
};
