#pragma once
// A multi-column combo box that fills itself from one table or view with a single query:
// every row becomes an item whose cells show the chosen columns and whose data word is the
// row's record id (the data column). Before the rows it can show a null item (no record) and
// extra items given by the caller. It keeps the id of the chosen record (SetID / Save) and
// shows it (Select); when the user picks an item it stores its id and tells the listeners.
//
//   Load: SELECT <columns>,<data column> FROM <table> [WHERE <filter>] [ORDER BY <sort>];
//         a database error is shown (the box owning the message) and Load answers false; the
//         items added before the error stay.
//
// The table, filter and sort are the program's own texts, never the user's.
#include "controls/CExtComboBox.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CDatabase;
class QPainter;

class CDorvoAutoComboBox : public CExtComboBox {
    Q_OBJECT

public:
    enum EColumnAlign { alignLeft = 0 };

    // A shown column: width in pixels, alignment (kept, not drawn), SQL column name.
    class CColumnInfo {
    public:
        CColumnInfo(int width, EColumnAlign align, const QString& name)
            : m_nWidth(width), m_align(align), m_strName(name) {}
        virtual ~CColumnInfo() = default;
        int m_nWidth;
        EColumnAlign m_align;
        QString m_strName;
    };

    // An extra item: record id and text.
    class CItem {
    public:
        long m_nID = -1;
        QString m_strText;
    };

    static constexpr int ItemHeight = 20;

    explicit CDorvoAutoComboBox(CDatabase* database = nullptr, const QString& tableName = QString(),
                                QWidget* parent = nullptr);
    ~CDorvoAutoComboBox() override;

    void SetTableName(const QString& name) { m_strTableName = name; }
    const QString& GetTableName() const { return m_strTableName; }
    void SetDataColumnName(const QString& name) { m_strDataColumnName = name; }
    const QString& GetDataColumnName() const { return m_strDataColumnName; }
    void SetTableFilter(const QString& filter) { m_strFilter = filter; }
    const QString& GetTableFilter() const { return m_strFilter; }
    void SetTableSort(const QString& sort) { m_strSort = sort; }
    const QString& GetTableSort() const { return m_strSort; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetID(long id) { m_nID = id; }
    long GetID() const { return m_nID; }
    long GetNullItemId() const { return m_nNullItemId; }
    bool GetEnableNullItem() const { return m_bNullItem; }
    // A row whose first cell repeats an item's text is left out; the item keeps its id.
    void SetFirstColumnUnique(bool unique) { m_bFirstColumnUnique = unique; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    // On: the null item (label, id) comes first from the next Load. Off: none, id -1, no label.
    void EnableNullItem(bool enable, const QString& label = QString(), long id = -1);
    // Appends a shown column; its index.
    int InsertColumn(int width, EColumnAlign align, const QString& name);
    // An extra item shown after the null item from the next Load.
    void AddAdditionalItem(const QString& label, long id);
    // Appends the null item now, when it is on (for callers that fill the list themselves).
    void InsertNullItem();

    // Refills the list; false after a database error (shown).
    bool Load();
    // Selects the first item carrying the stored id; none when no item does.
    void Select();
    // The id of the selected item (the null item's id when none) becomes the stored id.
    long Save();
    // The first item carrying the id; -1 when none.
    int FindItem(long id) const;
    // The text of the item's cell and its length; empty and 0 when the item or cell is missing.
    int GetLBText(int item, QString& text, int column) const;
    using CExtComboBox::GetLBText;
    // The query Load sends.
    QString GetSqlQuery();

    // Draws an item: its cells side by side at the columns' widths.
    void DrawItem(QPainter* painter, const QRect& rect, int item, bool selected) const;

    // Told with the stored id after the user picked an item; never owned.
    CDorvoSelectionChangedListenerArray m_arrSelectionChangedListener;

protected:
    // The select list: the shown columns and the data column, joined by ",".
    virtual QString GetSqlColumns();
    void OnReflectedNotify(int code) override;
    // The selection field shows the selected item's cells, on the box's Base colour.
    void paintEvent(QPaintEvent* event) override;

private:
    void AddItem(const QString& text, long id);
    // The first item whose text is exactly this one, case included; -1 when none.
    int FindStringExactCase(const QString& text) const;

    QList<CItem> m_arrAdditionalItems;
    QString m_strTableName;
    QString m_strDataColumnName;
    QString m_strSort;
    QString m_strFilter;
    bool m_bFirstColumnUnique = false;
    bool m_bNullItem = false;
    long m_nNullItemId = -1;
    QString m_strNullItemText;
    long m_nID = -1;
    std::vector<std::unique_ptr<CColumnInfo>> m_columns;
    CDatabase* m_pDatabase;
};
