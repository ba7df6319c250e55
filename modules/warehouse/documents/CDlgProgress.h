#pragma once
// A small modal progress dialog: a bar run once from the minimum to the maximum, one step at
// a time, when the dialog opens; "OK" closes it.
#include <QDialog>

class QProgressBar;

class CDlgProgress : public QDialog {
public:
    explicit CDlgProgress(QWidget* parent = nullptr);
    ~CDlgProgress() override;

    void SetMin(int value) { m_nMin = value; }
    void SetMax(int value) { m_nMax = value; }
    // Kept; the bar always moves by one.
    void SetIncrement(int value) { m_nIncrement = value; }
    int GetIncrement() const { return m_nIncrement; }
    void AvviaProgressBar();
    QProgressBar* GetProgressBar() const { return m_pBar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nIncrement = 0;
    bool m_bAvviata = false;
    QProgressBar* m_pBar = nullptr;
};
