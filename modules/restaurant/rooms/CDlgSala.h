#pragma once
// The form of a dining room: its description and its tables (number and seats) edited
// together and written in one transaction. Rows struck out are deleted at save; a new table
// takes the free state.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/restaurant/CDomainSala.h"

class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CDlgSala : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgSala)
public:
    enum EColonna { eColNumero = 0, eColCoperti = 1 };

    explicit CDlgSala(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSala() override;

    long GetId() const { return m_lId; }
    void SetId(long id) { m_lId = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT id) override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void OnAggiungiTavolo();
    void OnEliminaTavolo();

    QLineEdit* m_editDescrizione;
    CDorvoListEditableCtrl* m_List;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool Salva(bool nuova);
    // Refuses, with a message, a list that cannot be written: a number repeated or outside
    // 1-65535, seats that are no number, a table an open ticket holds renumbered or struck out.
    bool VerificaTavoli();
    // The rows as the room's save writes them.
    QList<CDomainSala::STavolo> Tavoli() const;

    long m_lId = -1;
    QString m_strDescrizione;
};
