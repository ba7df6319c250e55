#pragma once
// The record selectors of banks, bank branches and payment formulas: a combo box over the
// table, "..." to search, insert and choose in the table's list window, "X" to clear.
//   banks: BANCA, ABI and name; branches: BANCA_AGENZIA_COMPLETA limited to one bank (none
//   chosen: an empty list), ABI, CAB and name; SetID of a branch finds its bank;
//   payment formulas: FORMULA_PAGAMENTO by description.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectBanca : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectBanca)
public:
    explicit CChildComboSelectBanca(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // Column 0 (ABI) and 1 (name) of the selected item; empty when nothing is selected.
    QString GetABI() const { return GetSelectedLBText(0); }
    QString GetDescrizione() const { return GetSelectedLBText(1); }
};

class CChildComboSelectBancaAgenzia : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectBancaAgenzia)
public:
    // The bank id that stands for no bank: the list is empty.
    static constexpr long NESSUNA_BANCA = -1;

    explicit CChildComboSelectBancaAgenzia(QWidget* parent = nullptr, CDatabase* database = nullptr);

    QString GetABI() const { return GetSelectedLBText(0); }
    QString GetCAB() const { return GetSelectedLBText(1); }
    QString GetDescrizione() const { return GetSelectedLBText(2); }
    // The bank whose branches are listed from the next Load.
    void SetIdBanca(long id) { m_lIdBanca = id; }
    long GetIdBanca() const { return m_lIdBanca; }

    // The bank of a branch; -1 when the branch does not exist. Database errors pass.
    static long BancaDellAgenzia(CDatabase* database, long idAgenzia);

    // An id above 0 takes the branch's bank first (a database error is shown and the bank
    // stays), then the id is stored.
    void SetID(long id) override;

protected:
    QString OnEventQueryWhere() override;
    void OnSetupListDialog(CDorvoAutoListDialog* dialog) override;

private:
    long m_lIdBanca = NESSUNA_BANCA;
};

class CChildComboSelectFormulaPagamento : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectFormulaPagamento)
public:
    explicit CChildComboSelectFormulaPagamento(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    // The payment-formula list as a picker; OK takes its choice and tells the listeners.
    void OnEventClickSelect() override;
};
