#pragma once
// The list of the price lists, to manage them or to choose one (operation 6 unless set).
#include "framework/lists/CDorvoListDialog.h"

class CDomainListino;

class CDlgListaListino : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaListino)
public:
    CDlgListaListino();
    CDlgListaListino(QWidget* parent, CDatabase* database);
    ~CDlgListaListino() override;

    QString GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Writes the list into the row (inserted there first when asked).
    void GestisciElementoLista(int row, const CDomainListino& listino, bool insert);
    // Reads the list of that code into the row; false when it is gone.
    bool GestisciElementoLista(int row, const QString& id, bool insert);

private:
    void Build();
    // Runs the form on the code; true after OK.
    bool RunForm(EDorvoWindowOperation operation, const QString& id, QString& stored);

    QString m_strId;
    QString m_strDescrizione;
};
