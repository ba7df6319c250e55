#pragma once
// The returnable containers (VUOTO) by code with their prices: managed through CDlgVuoto, or
// one chosen (GetCodiceVuoto and GetDescrizione after OK).
#include "framework/lists/CDorvoListDialog.h"

class CVuotoSet;

class CDlgListaVuoto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaVuoto)
public:
    enum { IDD = 8133 };

    explicit CDlgListaVuoto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetCodiceVuoto() const { return m_strCodiceVuoto; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, CVuotoSet& rs, bool insert);
    // False when the container is not (any longer) there.
    bool GestisciElementoLista(int row, const QString& code, bool insert);

private:
    // The first selected row; without one the user is asked for a selection and -1 returned.
    int RigaScelta();

    QString m_strCodiceVuoto;
    QString m_strDescrizione;
    int m_nPrecisionePrezzi = 2;
};
