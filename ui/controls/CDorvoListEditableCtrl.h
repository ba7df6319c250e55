#pragma once
// The report list with in-cell editing. Each column's edit kind chooses the editor that
// opens over a cell (a delegate editor of the view: a text, number, combo, tree combo or
// date box), or the file dialog, the column's callback or the check toggle. The owner is
// asked before (LVN_BEGINLABELEDIT: non-zero refuses) and after (LVN_ENDLABELEDIT:
// non-zero accepts); an accepted value is written into the cell and announced
// (LVN_ITEMCHANGED). Rows are added (an empty row, or the first one never set, reused;
// LVN_ITEMCHANGING may veto a new one) and marked deleted (struck out) until the owner
// stores the list. An optional header shows a command band above the titles with the
// edit-mode check box and the Add and Delete buttons.
#include "controls/CDorvoListCtrl.h"

class CDorvoListEditableChildCtrl;
class CExtComboBox;
class QModelIndex;

class CDorvoListEditableCtrl : public CDorvoListCtrl {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoListEditableCtrl)

public:
    explicit CDorvoListEditableCtrl(QWidget* parent);
    // selectedCell: the current cell of a selected row is highlighted (EnableSelectedCellRGB).
    explicit CDorvoListEditableCtrl(bool showEditableHeader = true, bool addable = true,
                                    bool deletable = true, bool editable = true, bool navigable = false,
                                    bool edit = false, bool selectedCell = true, QWidget* parent = nullptr);
    ~CDorvoListEditableCtrl() override;

    // Starts editing a cell: the in-place editor (deleted by the view when the edit ends,
    // never kept by the list), or null when none was made: editing not allowed, no editor
    // for the column, refused by the owner, or edit kinds 11-13, which finish at once.
    QWidget* EditLabel(int row, int column);
    // Changes a cell as if the user had typed the text: LVN_BEGINLABELEDIT (0 when
    // refused), then LVN_ENDLABELEDIT; no LVN_ITEMCHANGED. 1 unless refused.
    int EditItemText(int row, int column, const QString& text);
    // The first row never set, or a new empty row unless the owner vetoes it, selected and
    // edited.
    void AddNewRow();
    // Marks a row deleted (toggles it; only marks with onlyMark); -1: the first selected row.
    void DelRow(int row, bool onlyMark);

    bool IsEditable() const { return m_editable; }
    bool IsAddable() const { return m_addable; }
    bool IsDeletable() const { return m_deletable; }
    bool IsNavigable() const { return m_navigable; }
    bool IsEditChecked() const { return m_edit; }
    // Editable and in edit mode: every editing path asks it.
    bool CanEdit() const { return m_editable && m_edit; }
    bool IsEditableHeaderShown() const { return m_showEditableHeader; }
    // Never narrower than the command band of its header: "Elimina [F6]" shows whole.
    QSize minimumSizeHint() const override;
    int GetNewRowEditColumn() const { return m_newRowEditColumn; }

    // The band shows the flags: SetEditable and ToggleEdit always repaint it, the others
    // when the value changes.
    void SetEditable(bool editable);
    void SetAddable(bool addable);
    void SetDeletable(bool deletable);
    void SetEdit(bool edit);
    void ToggleEdit();
    void SetNavigable(bool navigable) { m_navigable = navigable; }
    // Read when the header is built.
    void ShowEditableHeader(bool show) { m_showEditableHeader = show; }
    // The column where editing starts on a new row; -1: the current column.
    void SetNewRowEditColumn(int column) { m_newRowEditColumn = column; }

    void InitializeHeaderCtrl() override;

protected:
    // The editors of edit kinds 1-10 over a cell (children of the view), or null.
    QWidget* EditLabelTypeText(int row, int column, bool multiLine);
    QWidget* DrawEditBox(int row, int column, bool multiLine);
    QWidget* DrawNumEditBox(int row, int column, bool keepEmpty);
    QWidget* DrawDateBox(int row, int column, int editKind);
    QWidget* DrawComboBox(int row, int column, bool tree);
    unsigned int ComboBoxCalcHorzExtent(CExtComboBox* combo) const;

    // The notices to the owner and its answers. An exception from the owner is shown and
    // counts as a refusal.
    int SendBeginLabelEditMessage(int row, int column, const QString* text, int length, LPARAM param,
                                  UINT mask = LVIF_TEXT | LVIF_PARAM);
    int SendEndLabelEditMessage(int row, int column, const QString* text, int length, LPARAM param,
                                UINT mask = LVIF_TEXT | LVIF_PARAM);
    void SendItemChangedMessage(int row, int column);
    int SendItemChangingMessage(int row);

    // The next (previous) cell in display order, wrapping to the next (previous) row when
    // asked; the cell becomes current and is repainted or edited. False when nothing moved.
    bool MoveToNextOrderedField(int row, int column, bool wrapRows, bool startEdit);
    bool MoveToPrevOrderedField(int row, int column, bool wrapRows, bool startEdit);

    // Navigation keys (Tab, Shift+Tab, Left, Right, Enter) before anyone else sees them.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CellDelegate;
    friend class CellDelegate;
    friend class CDorvoListEditableChildCtrl;

    // The editor the view asks for while EditLabel opens one (null otherwise).
    QWidget* createCellEditor(const QModelIndex& index);
    void placeCellEditor(QWidget* editor, const QRect& cell) const;
    // An editor's edit ended (text null when cancelled): the view closes it, the owner
    // hears it, the accepted value is written.
    void FinishCellEdit(CDorvoListEditableChildCtrl* editor, const QString* text, DWORD data,
                        bool writesData);
    bool moveToOrderedField(int row, int column, bool next, bool wrapRows, bool startEdit);
    void selectComboItem(CExtComboBox* combo, const QString& text, DWORD data);
    void editFile(int row, int column);
    void editCallback(int row, int column);
    void toggleCheck(int row, int column);
    NMHDR header(int code);
    NMLVDISPINFO dispInfo(int code, int row, int column, const QString* text, int length, LPARAM param,
                          UINT mask);
    void repaintHeader();

    bool m_showEditableHeader;
    bool m_editable;
    bool m_addable;
    bool m_deletable;
    bool m_navigable;
    bool m_edit;
    int m_newRowEditColumn = -1;

    CellDelegate* m_delegate = nullptr;
    // The cell EditLabel is opening an editor over, and the editor made.
    struct Opening {
        int row = -1;
        int column = -1;
        int kind = 0;
        QWidget* editor = nullptr;
    };
    Opening* m_opening = nullptr;
};
