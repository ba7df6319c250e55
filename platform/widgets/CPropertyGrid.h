#pragma once
// A small property grid: one row per value of its store, the value's name on the left and
// its editor on the right (the description as the row's tip).
#include <QTableWidget>

class CPropertyStore;
class CPropertyValue;

class CPropertyGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CPropertyGrid(QWidget* parent = nullptr);
    ~CPropertyGrid() override;

    // Shows the store's values (not owned), replacing the rows the grid had.
    void SetPropertyStore(CPropertyStore* store);
    CPropertyStore* GetPropertyStore() const { return m_pStore; }
    // Builds the rows again from the store.
    void Refresh();

    // The editor of a row; null outside the rows.
    QWidget* GetEditor(int row) const;
    // Makes the row current and gives its editor the focus.
    void OpenEditor(int row);

private:
    CPropertyStore* m_pStore = nullptr;
};
