#pragma once
// The list of the fashion lines with their mark-up and supplier, by description; filtered on
// one supplier or not. Managed through CDlgLinea, or one chosen (GetId, GetDescrizione and
// GetIdFornitore after OK).
#include "framework/lists/CDorvoListDialog.h"

class CRecordset;
class QLineEdit;

class CDlgListaLinee : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaLinee)
public:
    enum {
        IDD = 8114,
        IDC_LISTALINEE_FORNITORE = 9178,
        IDC_LISTALINEE_DESELEZ = 9179,
        IDC_LISTALINEE_SELEZ = 9180
    };

    explicit CDlgListaLinee(QWidget* parent = nullptr, CDatabase* database = nullptr);

    QString GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    long GetIdFornitore() const { return m_lIdFornitore; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void OnListagliaSelezFornitore();
    void OnListagliaDeselezFornitore();

private:
    QLineEdit* m_editFornitore;
    int m_nPrecisione;
    QString m_strDescFornitore;
    long m_lIdFornitore = -1;
    QString m_strDescrizione;
    QString m_strId;
};
