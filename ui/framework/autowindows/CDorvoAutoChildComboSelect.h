#pragma once
// The framework's record selector: an automatic combo box over the table, a "..." button that
// opens the table's automatic list dialog to search and pick a record, and an "X" button that
// clears the choice (shown only when the combo box has a null item). A concrete selector's
// constructor only configures the table, the id column, the shown columns, the sort and the
// list dialog class.
//
//   initialisation (as a child dialog): OnEventPreLoad arranges the buttons and colours;
//       OnEventLoad sets the filter from OnEventQueryWhere (when not empty) and, when loading
//       on initialisation is on, fills the combo box; the form's exchange then Selects.
//   the user picks an item / "..." ends with OK / "X": the selector's listeners hear the id.
#include "framework/autowindows/CDorvoAutoChildSelect.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"

class CDorvoAutoListDialog;
class QPushButton;
struct CRuntimeClass;

class CDorvoAutoChildComboSelect : public CDorvoAutoChildSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoAutoChildComboSelect)
public:
    enum { IDD = 6632, IDC_COMBO = 100, IDC_SELECT = 101, IDC_CLEAR = 102 };

    // Forwards the combo box's selection changes to the selector's listeners.
    class CComboSelectionChangedListener : public CDorvoSelectionChangedListener {
    public:
        explicit CComboSelectionChangedListener(CDorvoAutoChildComboSelect* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnComboSelectionChanged(id); }

    private:
        CDorvoAutoChildComboSelect* m_pOwner;
    };

    // Fire the combo box's listeners when SetCurSel selects an item (off; for the whole program).
    static inline bool s_fireSelectionChangeOnSetCurSel = false;

    explicit CDorvoAutoChildComboSelect(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDorvoAutoChildComboSelect() override;

    // --- Configuration, for the combo box ----------------------------------------------------
    void SetTableName(const QString& name) { m_combo->SetTableName(name); }
    void SetTableFilter(const QString& filter) { m_combo->SetTableFilter(filter); }
    void SetTableSort(const QString& sort) { m_combo->SetTableSort(sort); }
    void SetDataColumnName(const QString& name) { m_combo->SetDataColumnName(name); }
    void SetFirstColumnUnique(bool unique) { m_combo->SetFirstColumnUnique(unique); }
    void EnableNullItem(bool enable, const QString& label = QString(), long id = -1) {
        m_combo->EnableNullItem(enable, label, id);
    }
    int AddColumn(int width, CDorvoAutoComboBox::EColumnAlign align, const QString& name) {
        return m_combo->InsertColumn(width, align, name);
    }
    void AddAdditionalItem(const QString& label, long id) { m_combo->AddAdditionalItem(label, id); }
    // The automatic list dialog class "..." opens (a CDorvoAutoListDialog).
    void SetListRuntimeClass(const CRuntimeClass* listClass) { m_pListRuntimeClass = listClass; }
    // Whether the initialisation fills the combo box (on).
    void SetLoadOnInitDialog(bool load) { m_bLoadComboOnInit = load; }

    void SetDatabase(CDatabase* database) override;
    using CDorvoAutoChildSelect::Create;
    bool Create(QWidget* parent) override;
    long GetID() const override { return m_combo->GetID(); }
    void SetID(long id) override { m_combo->SetID(id); }
    // Shows the stored id (and the mandatory or optional colour).
    void Select() override;
    long Save() override { return m_combo->Save(); }
    // The filter becomes OnEventQueryWhere's text (an empty one clears it), then the combo
    // box reloads; false after a database error.
    bool Load() override;

    int FindItem(long id) const { return m_combo->FindItem(id); }
    int GetCurSel() const { return m_combo->GetCurSel(); }
    void ResetContent() { m_combo->ResetContent(); }
    void ShowDropDown(bool show) { m_combo->ShowDropDown(show); }
    // The cell's text; empty when missing.
    QString GetLBText(int item, int column) const;
    // The selected item's cell text; empty when nothing is selected.
    QString GetSelectedLBText(int column) const;
    // Selects by index (-1 before the selector is created).
    int SetCurSel(int index);
    // Enables or disables the combo box, "..." (only with a list dialog class), "X" and the
    // selector; non-zero when the selector was disabled before. 0 before it is created.
    int EnableWindow(bool enable);

    CDorvoAutoComboBox* GetComboBox() const { return m_combo; }
    QPushButton* GetSelectButton() const { return m_btnSelect; }
    QPushButton* GetClearButton() const { return m_btnClear; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

protected:
    // An extra WHERE condition for the combo box's query; empty by default.
    virtual QString OnEventQueryWhere() { return QString(); }
    // Hands the picker what it needs (filters, properties) before it runs.
    virtual void OnSetupListDialog(CDorvoAutoListDialog* dialog) {}
    // "...": the list dialog as a picker.
    virtual void OnEventClickSelect();
    // "X": no record.
    void OnEventClickClear();
    void OnComboSelectionChanged(long id);

private:
    void ApplyColours();

    CComboSelectionChangedListener m_selectionListener;
    const CRuntimeClass* m_pListRuntimeClass = nullptr;
    bool m_bLoadComboOnInit = true;
    CDorvoAutoComboBox* m_combo;
    QPushButton* m_btnSelect;
    QPushButton* m_btnClear;
};
