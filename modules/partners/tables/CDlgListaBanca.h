#pragma once
// The lists of the banks and of the bank branches, on the automatic list: they declare the
// table, the columns and the form. The branch list shows the branches of the bank chosen in
// its bank selector ("*** Tutte le agenzie ***": every branch), and a branch inserted there
// starts on that bank. A bank or branch that partners, documents or accounts still use is
// not deleted.
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "partners/partners/CChildComboSelectBanca.h"

class QLabel;

class CDlgListaBanca : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaBanca)
public:
    CDlgListaBanca();
    CDlgListaBanca(QWidget* parent, CDatabase* database);

    void OnEventDelete() override;
    // The branches that go with the selected banks.
    QString OnEventDeleteAlso() override;

private:
    void Build();
};

class CDlgListaBancaAgenzia : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaBancaAgenzia)
public:
    enum { IDC_BANCA = 1001 };

    class CBancaChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CBancaChangedListener(CDlgListaBancaAgenzia* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnBancaSelectionChanged(id); }

    private:
        CDlgListaBancaAgenzia* m_pOwner;
    };

    CDlgListaBancaAgenzia();
    CDlgListaBancaAgenzia(QWidget* parent, CDatabase* database);
    ~CDlgListaBancaAgenzia() override;

    // The bank whose branches are shown (-1: all).
    void SetBancaID(long id);
    long GetBancaID() const { return m_selBanca.GetID(); }
    // "idBanca" (a long*): the bank shown.
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    void OnEventPreLoad() override;
    QString OnEventQueryWhere() override;
    void OnEventSetFormOnNew(CDorvoAutoFormDialog* form) override;
    void OnEventDelete() override;
    void OnBancaSelectionChanged(long id);

    CChildComboSelectBanca m_selBanca;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Build();

    CBancaChangedListener m_listenerBanca;
    QLabel* m_placeholderBanca = nullptr;
    long m_lIdBanca = -1;
};
