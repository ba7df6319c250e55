#pragma once
// The list of the users who log in to the program (view CC_REAL_USER), with their form for
// insert, modify and view, and deletion. The stored passwords are never read into it.
#include "framework/lists/CDorvoListDialog.h"

class CODBCRecordset;

class CDlgListaUtenti : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaUtenti)
public:
    static constexpr UINT IDD = 5561;
    // The texts of column "Tipo".
    static inline const QString USER_TYPE_AZIENDA = QStringLiteral("Soggetto");
    static inline const QString USER_TYPE_COLLABORATORE = QStringLiteral("Collaboratore");
    static inline const QString USER_TYPE_PERSONA = QStringLiteral("Persona");

    CDlgListaUtenti();
    CDlgListaUtenti(QWidget* parent, CDatabase* database);
    ~CDlgListaUtenti() override;

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // Writes `row` from the set's current user (the row inserted there first when `insert`).
    void GestisciElementoLista(int row, CODBCRecordset& set, bool insert);
    // The same from the user `id`; false when there is none.
    bool GestisciElementoLista(int row, long id, bool insert);

private:
    void Build();
    // The user's row: the set opened on CC_REAL_USER without the password column.
    void OpenUsers(CODBCRecordset& set, long id);
    // The user form on the operation; the user's id after OK, -1 after Annulla.
    long RunForm(EDorvoWindowOperation operation, long id);
    // Selects the row and scrolls it into view.
    void ShowRow(int row);
};
