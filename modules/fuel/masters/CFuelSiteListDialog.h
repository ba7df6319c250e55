#pragma once
// The base of the fuel-station lists kept per company and depot: the two selectors above the
// list (the user's company and site to start with), the depot that an opener may lock, and
// the list read again on every change of either.
#include "framework/lists/CDorvoListDialog.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordset.h"
#include "platform/widgets/CWaitCursor.h"

class QComboBox;

class CFuelSiteListDialog : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CFuelSiteListDialog)
public:
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetIdDeposito(long id) { m_lIdDeposito = id; }
    void LockDeposito(bool lock) { m_bLockDeposito = lock; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    long GetIdDeposito() const { return m_lIdDeposito; }

    CDorvoListCtrl& List() { return m_List; }
    QComboBox* ComboSocieta() const { return m_comboSocieta; }
    QComboBox* ComboDeposito() const { return m_comboDeposito; }

    void OnEventPreLoad() override;
    void OnSelchangeSocieta();
    void OnSelchangeDeposito();

protected:
    // `listFilter`: the view's condition on company and depot, in that order.
    CFuelSiteListDialog(UINT nIDTemplate, int companyId, int depotId, CFuelSiteSelectors::EDepotText text,
                        const QString& listFilter, QWidget* parent, CDatabase* database);

    // Selects only the row and brings it into view.
    void SelectOnly(int row);
    // The error's own text with the exclamation icon.
    void ShowError(const CDBException& e);
    // Reads the record of the company, depot and code into the row (inserted there, or
    // replacing it); false when it is not there.
    virtual bool GestisciElementoLista(int row, long company, long depot, const QString& code,
                                       bool insert) = 0;
    // "Eliminare l'elemento selezionato ?", No the default.
    bool ConfermaEliminazione();

    // Reads the records of the filter (in the order given) into the rows, each written by
    // `write`; a database error is shown and the rows read so far stay.
    template <class TSet, class TWrite>
    bool LeggiElementi(int row, const QString& filter, const QVariantList& params, const QString& sort,
                       bool insert, TWrite write) {
        bool found = false;
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = filter;
            rs.setFilterParams(params);
            rs.m_strSort = sort;
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext(), ++row) {
                found = true;
                write(row, rs, insert);
            }
            rs.Close();
        } catch (const CDBException& e) {
            ShowError(e);
        }
        return found;
    }
    // The whole list of the company and depot, marked sorted on the code.
    template <class TSet, class TWrite> void CaricaElementi(const QString& sort, TWrite write) {
        CWaitCursor wait;
        m_List.DeleteAllItems();
        LeggiElementi<TSet>(0, m_strFiltroLista, {qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito)}, sort,
                            true, write);
        m_List.SetSortedColumn(0, 1);
        // The list opens on its first row, so that its commands have an element at once.
        if (m_List.GetItemCount() > 0 && GetListSelectedItem() < 0) {
            m_List.SelectItem(0, true);
            m_List.EnsureVisible(0, false);
        }
    }

    // The record's form: a new one of the list's company and depot (the depot locked) comes on
    // top; a modified one is read again into its row; a shown one is selected again after OK.
    template <class TForm> void NuovoElemento() {
        TForm form(this, GetDatabase());
        form.SetOperation(eOperationInsert);
        form.SetIDSocieta(m_lIdSocieta);
        form.SetIDDeposito(m_lIdDeposito);
        form.LockDeposito(true);
        if (form.DoModal() == IDOK &&
            GestisciElementoLista(0, form.GetIDSocieta(), form.GetIDDeposito(), form.GetID(), true))
            SelectOnly(0);
    }
    template <class TForm> void ApriElemento(EDorvoWindowOperation operation) {
        const int row = GetListSelectedItem();
        if (row < 0)
            return;
        TForm form(this, GetDatabase());
        form.SetOperation(operation);
        form.SetID(m_List.GetItemText(row, 0));
        form.SetIDSocieta(m_lIdSocieta);
        form.SetIDDeposito(m_lIdDeposito);
        form.LockDeposito(operation == eOperationModify);
        if (form.DoModal() != IDOK)
            return;
        if (operation == eOperationModify)
            GestisciElementoLista(row, form.GetIDSocieta(), form.GetIDDeposito(), form.GetID(), false);
        SelectOnly(row);
    }
    // Deletes the selected row's record of the list's company and depot after asking; one gone
    // meanwhile goes silently; a refusal (a record others name) is shown and the row stays.
    template <class TSet> void EliminaElemento() {
        const int row = GetListSelectedItem();
        if (row < 0 || !ConfermaEliminazione())
            return;
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( ID = ? )");
            rs.setFilterParams(
                {qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), m_List.GetItemText(row, 0)});
            rs.Open();
            if (!rs.IsEOF())
                rs.Delete();
            rs.Close();
        } catch (const CDBException& e) {
            ShowError(e);
            return;
        }
        m_List.DeleteItem(row);
    }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    CFuelSiteSelectors m_selectors;
    long m_lIdSocieta;
    long m_lIdDeposito;
    bool m_bLockDeposito = false;
    QString m_strFiltroLista;
};
