#pragma once
// The drop-down list combo box the controls and forms are written with. Its items carry
// several text cells (cell 0 is the item's text, the one the box shows) and a data word;
// it answers the class library's combo operations by index (CB_ERR, -1, for none or an
// error) and gives the combo notices (CBN_*) through comboNotify, after its own handling
// of them (OnReflectedNotify). The in-place, tree, multi-column, icon and automatic combos
// derive from it; the tree combo answers the same operations with tree items.
#include "platform/WinTypes.h"
#include <QComboBox>

constexpr int CB_ERR = -1;

// The combo notices.
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DROPDOWN = 7;
constexpr int CBN_CLOSEUP = 8;
constexpr int CBN_SELENDOK = 9;
constexpr int CBN_SELENDCANCEL = 10;

class CExtComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CExtComboBox(QWidget* parent = nullptr);
    ~CExtComboBox() override;

    // --- Items (indexes; CB_ERR for an index outside the items) --------------------------
    // At the end; the index. A new item is not selected.
    virtual int AddString(const QString& text);
    // Before `index` (-1: at the end); the index.
    virtual int InsertString(int index, const QString& text);
    // The number of items left.
    virtual int DeleteString(int index);
    virtual void ResetContent();
    virtual int GetCount() const;
    // The text of cell 0 and its length.
    virtual int GetLBText(int index, QString& text) const;
    virtual int GetLBTextLen(int index) const;
    // CB_ERR as a word (0xFFFFFFFF) for an index outside the items.
    virtual DWORD GetItemData(int index) const;
    virtual int SetItemData(int index, DWORD data);
    virtual void* GetItemDataPtr(int index) const;
    virtual int SetItemDataPtr(int index, void* data);

    // Cells: cell 0 is the item's text; a cell never set is empty.
    int SetItemText(int index, int cell, const QString& text);
    QString GetItemText(int index, int cell) const;
    int GetItemCellCount(int index) const;

    // --- Selection --------------------------------------------------------------------
    virtual int GetCurSel() const;
    // -1 or an index outside the items clears the selection and answers CB_ERR.
    virtual int SetCurSel(int index);
    // The first item after `startAfter` (-1: from the first), going round to the top,
    // whose text begins with (FindString, SelectString) or equals (FindStringExact) the
    // text, without regard to case; an empty text finds nothing. SelectString selects it
    // and leaves the selection alone when none is found.
    virtual int FindString(int startAfter, const QString& text) const;
    virtual int FindStringExact(int startAfter, const QString& text) const;
    virtual int SelectString(int startAfter, const QString& text);

    // --- Drop-down --------------------------------------------------------------------
    virtual BOOL GetDroppedState() const;
    virtual void ShowDropDown(BOOL show = TRUE);
    // The least width of the drop-down list, in pixels.
    void SetHorizontalExtent(UINT extent) { m_horizontalExtent = extent; }
    UINT GetHorizontalExtent() const { return m_horizontalExtent; }

    void showPopup() override;
    void hidePopup() override;

signals:
    // CBN_SELCHANGE when the user chose another item, CBN_DROPDOWN, CBN_CLOSEUP (posted: it comes
    // after the choice the closing list made).
    void comboNotify(int code);

protected:
    // The box's own handling of a notice, before the listeners hear it.
    virtual void OnReflectedNotify(int code);
    // The box's own handling, then the notice.
    void SendNotify(int code);
    int findText(int startAfter, const QString& text, bool exact) const;
    bool validIndex(int index) const { return index >= 0 && index < count(); }

private:
    bool m_popupShown = false;
    UINT m_horizontalExtent = 0;
};
