#pragma once
// Combo boxes that list the records of one table and keep the key of the chosen record. A
// concrete combo (one per table) only adds the items in CaricaElementi; these classes keep
// the key, select the item of a key, read the key back from the selection, offer an optional
// null element and bind to a dialog's combo box through data exchange.
//
// The combo box belongs to the dialog; the bean attaches to it at its first exchange
// (DDX_BeanComboControl / DDX_BeanComboText) and every operation that needs it does nothing
// (or answers -1 or an empty text) while it is not attached or after the box has gone.
#include "framework/autowindows/CBeanClass.h"
#include <QPointer>

class CDataExchange;
class CExtComboBox;
class QWidget;
class QFont;

class CBeanCombo : public CBeanClass {
public:
    explicit CBeanCombo(CDatabase* database = nullptr);
    ~CBeanCombo() override;

    // The box the bean works on; null when none is attached.
    CExtComboBox* GetComboBox() const;

    virtual BOOL EnableWindow(BOOL enable = TRUE);
    virtual BOOL IsWindowEnabled() const;
    virtual void ShowDropDown(BOOL show = TRUE);
    virtual int GetCurSel() const;
    virtual int SetCurSel(int index);
    virtual int SelectString(int startAfter, const QString& text);
    virtual QWidget* SetFocus();
    // Fills the items.
    virtual void Carica() = 0;
    // Empties the box.
    virtual void Scarica();
    // Takes the key from the selection.
    virtual void Memorizza() = 0;
    // Selects the item of the key; the result of SetCurSel, -1 without a box.
    virtual int Seleziona() = 0;
    // The text of the selected item; empty without a box or a selection.
    virtual QString GetSelLBText() const;

    // The font of the box; null: the application's font.
    void SetFont(const QFont* font, BOOL redraw = TRUE);
    // The item's text; -1 without a box (or for an index outside the items).
    int GetLBText(int index, QString& text) const;

protected:
    // Takes the application connection's database when the bean has none, attaches the box,
    // then loading selects the key (Seleziona) and saving reads it (Memorizza).
    virtual void DDX_Bean(CDataExchange* pDX, CExtComboBox* control);
    friend void DDX_BeanComboControl(CDataExchange*, CExtComboBox*, CBeanCombo&);

    QPointer<CExtComboBox> m_pCombo;
};

// Items carry their record id as item data.
class CBeanComboLongData : public CBeanCombo {
public:
    static constexpr long DEFAULT_NULL_DATA = -1;

    explicit CBeanComboLongData(CDatabase* database = nullptr);

    long GetID() const { return m_lID; }
    void SetID(long id) { m_lID = id; }
    // The null element is enabled and the key is its key.
    bool IsNullID() const { return m_bNullElement && m_lID == m_lNullID; }
    long GetNullID() const { return m_lNullID; }
    void AggiungiElementoNull(bool enable, const QString& text, long key);

    void Carica() override;
    void Memorizza() override;
    int Seleziona() override;
    // The key becomes the null element's (enabled) or -1, then it is selected.
    virtual void Cancella();
    // Reloads; mode 1 then selects `key`, any other mode the key selected before.
    virtual void CaricaESeleziona(int mode, long key);

protected:
    // Adds the table's items (AggiungiElemento for each row).
    virtual void CaricaElementi() = 0;
    // Appends an item showing `text` for the record `id`; its index.
    int AggiungiElemento(const QString& text, long id);

    long m_lID = -1;
    QString m_strNullText;
    long m_lNullID = -1;
    bool m_bNullElement = false;
};

// Items carry their key text (kept by the item; the box's items own it).
class CBeanComboStringData : public CBeanCombo {
public:
    static const QString DEFAULT_NULL_DATA; // empty

    explicit CBeanComboStringData(CDatabase* database = nullptr);

    const QString& GetID() const { return m_strID; }
    void SetID(const QString& id) { m_strID = id; }
    // The null element is enabled and the key is its key (case counts).
    bool IsNullID() const { return m_bNullElement && m_strID == m_strNullID; }
    const QString& GetNullID() const { return m_strNullID; }
    void AggiungiElementoNull(bool enable, const QString& text, const QString& key);

    void Carica() override;
    void Memorizza() override;
    int Seleziona() override;
    virtual void Cancella();
    virtual void CaricaESeleziona(int mode, const QString& key);

    // The key text an item carries; false for an item without one.
    bool GetItemKey(int index, QString& key) const;

protected:
    virtual void CaricaElementi() = 0;
    int AggiungiElemento(const QString& text, const QString& key);

    QString m_strID;
    QString m_strNullText;
    QString m_strNullID;
    bool m_bNullElement = false;
};

// --- Data exchange of bean combos --------------------------------------------------------
// Runs the bean's binding over the box.
void DDX_BeanComboControl(CDataExchange* pDX, CExtComboBox* control, CBeanCombo& bean);
// The key as a member: loading gives the bean the value and selects its item; saving reads the
// selection into the bean and gives its key to the value.
void DDX_BeanComboText(CDataExchange* pDX, CExtComboBox* control, CBeanComboLongData& bean, long& value);
void DDX_BeanComboText(CDataExchange* pDX, CExtComboBox* control, CBeanComboStringData& bean, QString& value);
