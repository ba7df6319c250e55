#pragma once
// "Ordina colonne": the user picks the visible columns of a report list and their order.
// Removable hidden columns stand in "Colonne disponibili", removable visible ones in
// "Colonne visibili"; OK shows and hides them and sets the order (the chosen visible
// columns first, then the columns that cannot be removed, the hidden ones last).
#include <QDialog>
#include <vector>

class CDorvoListCtrl;
class QLabel;
class QListWidget;
class QPushButton;

class CDlgDorvoListCtrlColumns : public QDialog {
    Q_OBJECT

public:
    CDlgDorvoListCtrlColumns(QWidget* parent, CDorvoListCtrl* list);

    // The column indexes of a list box, top to bottom.
    static std::vector<int> Columns(const QListWidget* box);

    QLabel* m_labelAvailable;     // 3575
    QListWidget* m_listAvailable; // 3577: hidden columns
    QPushButton* m_btnShow;       // 3569
    QPushButton* m_btnHide;       // 3570
    QLabel* m_labelVisible;       // 3576
    QListWidget* m_listVisible;   // 3568: visible columns
    QPushButton* m_btnTop;        // 3571
    QPushButton* m_btnUp;         // 3572
    QPushButton* m_btnDown;       // 3573
    QPushButton* m_btnBottom;     // 3574
    QPushButton* m_btnOK;         // 1
    QPushButton* m_btnCancel;     // 2

public slots:
    void OnShowColumns();
    void OnHideColumns();
    void OnTop();
    void OnUp();
    void OnDown();
    void OnBottom();
    void OnOK();

private:
    void fill();
    // The row of the single selected visible column; -1 (after the message when more
    // than one is selected) otherwise.
    int singleSelectedRow();
    void moveVisible(int from, int to);

    CDorvoListCtrl* m_list;
    std::vector<int> m_fixed; // columns that cannot be removed
};
