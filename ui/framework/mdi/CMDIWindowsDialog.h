#pragma once
// "Finestre": the list of the MDI windows of a frame, to activate one or close several.
#include <QDialog>

class QListWidget;
class QMdiArea;
class QPushButton;

class CMDIWindowsDialog : public QDialog {
    Q_OBJECT
public:
    CMDIWindowsDialog(QMdiArea* area, QWidget* parent = nullptr);

    QListWidget* GetList() const { return m_list; }
    QPushButton* GetActivateButton() const { return m_activate; }
    QPushButton* GetCloseWindowsButton() const { return m_closeWindows; }

    // Activates the selected window (the first selected) and closes the dialog.
    void OnActivate();
    // Closes the selected windows and lists the remaining ones.
    void OnCloseWindows();

private:
    void Fill();
    void UpdateButtons();

    QMdiArea* m_area;
    QListWidget* m_list;
    QPushButton* m_activate;
    QPushButton* m_closeWindows;
};
