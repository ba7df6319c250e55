#pragma once
// The departments (REPARTO_COMPLETO) by description, with the company column where
// departments are held per company: managed through CDlgReparto or one chosen (GetId and
// GetDescrizione after OK). Delete asks nothing.
#include "framework/lists/CDorvoListDialog.h"

class CRepartoCompletoSet;

class CDlgListaReparto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaReparto)
public:
    enum { IDD = 8120 };

    explicit CDlgListaReparto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, CRepartoCompletoSet& rs, bool insert);
    void GestisciElementoLista(int row, const QString& id, bool insert);

private:
    int m_nPrecisioneIva;
    int m_nPrecisionePrezzi;
    QString m_strDescrizione;
    QString m_strId;
    bool m_bAssociaSocieta;
};
