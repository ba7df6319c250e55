#pragma once
// The tables of one open ticket: free tables added (a group that sits together), tables
// removed, each table's state chosen. OK writes, in one transaction: the removed tables
// released, any other open ticket on a listed table merged into this one (its orders, bills,
// tables and covers moved, its pre-bill deleted, then the ticket), the new tables linked and
// the states written.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <memory>

class CDorvoListEditableCtrl;
class CListaTavoliComanda;
class QPushButton;

class CDlgComandaTavoli : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComandaTavoli)
public:
    enum { IDD = 12024 };

    explicit CDlgComandaTavoli(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgComandaTavoli() override;

    void SetTavolo(long sala, long numero) {
        m_lIdSala = sala;
        m_lNumeroTavolo = numero;
    }
    void SetComanda(long comanda) { m_lIdComanda = comanda; }
    long GetComanda() const { return m_lIdComanda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool CheckFields();
    void CaricaTavoli();
    bool CercaTavolo(long sala, long numero) const;
    void AggiungiTavolo();
    void ImpostaStatoTavoli(long stato);
    void AggiornaTavoli();
    void OnBnClickedComandaTavoliAdd();
    void OnBnClickedComandaTavoliDel();
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl* m_listTavoli; // 12156
    QPushButton* m_btnAggiungi;           // 12157
    QPushButton* m_btnElimina;            // 12158

private:
    long m_lIdComanda = -1;
    long m_lIdSala = -1;
    long m_lNumeroTavolo = -1;
    std::unique_ptr<CListaTavoliComanda> m_tavoli;
};
